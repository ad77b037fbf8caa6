// Attribute lookup, element access and the write rule (locked attributes are refused).
#include "session/attributeC.h"

#include "session/nxErrorC.h"

#include "uf_defs.h"

#include <cstdio>

namespace nxstandin {

const attributeC* findAttribute(const std::vector<attributeC>& attributes, const std::string& title,
                                int type) {
    for (const attributeC& attribute : attributes) {
        if (attribute.title == title && (type == kAttrAny || attribute.type == type)) {
            return &attribute;
        }
    }
    return nullptr;
}

const attributeValueC* attributeElement(const attributeC& attribute, int index) {
    if (index < -1 || attribute.values.empty()) {
        return nullptr;
    }
    size_t at = index < 0 ? 0 : static_cast<size_t>(index);
    if (at >= attribute.values.size()) {
        return nullptr;
    }
    return &attribute.values[at];
}

void writeAttribute(std::vector<attributeC>& attributes, const attributeC& shape, int index,
                    const attributeValueC& value) {
    if (shape.title.empty()) {
        fail(NX_ERR_ATTRIBUTE_TITLE_INVALID, "empty title");
    }
    if (index < -1) {
        fail(NX_ERR_INVALID_ARGUMENT, "array index " + std::to_string(index));
    }
    attributeC* target = nullptr;
    for (attributeC& attribute : attributes) {
        if (attribute.title == shape.title) {
            target = &attribute;
        }
    }
    if (target && target->locked) {
        fail(NX_ERR_ATTRIBUTE_LOCKED, shape.title);
    }
    if (!target) {
        attributes.push_back(attributeC{});
        target = &attributes.back();
        target->title = shape.title;
    }
    bool array = shape.isArray || index > 0 || (target->isArray && target->type == shape.type);
    if (target->type != shape.type || !array) {
        target->values.clear();
    }
    target->type = shape.type;
    target->isArray = array;
    target->category = shape.category;
    target->unit = shape.unit;
    target->expression = shape.expression;
    target->locked = shape.locked;
    size_t at = index < 0 ? 0 : static_cast<size_t>(index);
    if (target->values.size() <= at) {
        target->values.resize(at + 1);
    }
    target->values[at] = value;
}

std::string attributeValueText(int type, const attributeValueC& value) {
    switch (type) {
    case kAttrBoolean:
        return value.boolean ? "TRUE" : "FALSE";
    case kAttrInteger:
        return std::to_string(value.integer);
    case kAttrReal: {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.14g", value.real);
        return buffer;
    }
    case kAttrNull:
        return "";
    default:
        return value.text;
    }
}

} // namespace nxstandin
