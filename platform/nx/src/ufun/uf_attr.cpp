// C interface: attributes (assignment, and the part attributes of a file not loaded).
#include "uf_attr.h"

#include "partfile/partFileC.h"
#include "records/pdmDatabase.h"
#include "session/entryGuard.h"

#include <cstring>

using namespace nxstandin;

namespace {

// The C interface's attribute types in the object interface's numbering.
int openType(int cType) {
    switch (cType) {
    case UF_ATTR_integer:
        return kAttrInteger;
    case UF_ATTR_real:
        return kAttrReal;
    case UF_ATTR_time:
        return kAttrTime;
    case UF_ATTR_null:
        return kAttrNull;
    case UF_ATTR_string:
        return kAttrString;
    case UF_ATTR_reference:
        return kAttrReference;
    case UF_ATTR_bool:
        return kAttrBoolean;
    default:
        fail(NX_ERR_INVALID_ARGUMENT, "attribute type " + std::to_string(cType));
    }
}

attributeValueC valueOf(const UF_ATTR_value_t& value) {
    attributeValueC out;
    switch (value.type) {
    case UF_ATTR_integer:
        out.integer = value.value.integer;
        break;
    case UF_ATTR_real:
        out.real = value.value.real;
        break;
    case UF_ATTR_bool:
        out.boolean = value.value.boolean;
        break;
    case UF_ATTR_null:
        break;
    default:
        out.text = required(value.value.string, "value.value");
        break;
    }
    return out;
}

} // namespace

extern "C" {

int UF_ATTR_assign(tag_t object, const char* title, UF_ATTR_value_t value) {
    return ufCall("UF_ATTR_assign", [&](sessionC& session) {
        attributeC shape;
        shape.title = required(title, "title");
        shape.type = openType(value.type);
        attributeValueC stored = valueOf(value);
        session.writeUserAttribute(object, shape, -1, stored);
        return 0;
    });
}

int UF_ATTR_ask_part_attrs_in_file(const char* file_name, int* count,
                                   UF_ATTR_part_attr_t** attributes) {
    return ufCall("UF_ATTR_ask_part_attrs_in_file", [&](sessionC& session) {
        required(count, "count");
        required(attributes, "attributes");
        std::string name = required(file_name, "file_name");
        std::optional<std::string> vault = pdmExistingFileOfName(session, name);
        std::vector<attributeC> found = readPartFileAttributes(vault ? *vault : name);
        UF_ATTR_part_attr_t* array = nullptr;
        if (!found.empty()) {
            array = static_cast<UF_ATTR_part_attr_t*>(
                session.allocate(found.size() * sizeof(UF_ATTR_part_attr_t)));
            for (size_t i = 0; i < found.size(); ++i) {
                copyToBuffer(found[i].title, array[i].title, sizeof array[i].title);
                copyToBuffer(attributeValueText(found[i].type, found[i].values.front()),
                             array[i].string_value, sizeof array[i].string_value);
            }
        }
        *count = static_cast<int>(found.size());
        *attributes = array;
        return 0;
    });
}

} // extern "C"
