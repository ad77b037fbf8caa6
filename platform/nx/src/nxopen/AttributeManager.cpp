// The attribute builder: collects one attribute and writes it to all its objects at once, after
// checking every object (a locked or reserved attribute on any of them refuses the whole write).
#include "NXOpen/AttributeManager.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/Expression.h"
#include "nxopen/proxies.h"
#include "session/entryGuard.h"

using namespace nxstandin;

namespace NXOpen {

namespace {

// Gathers the title, type, value, unit and expression of one attribute through plain setters, then
// writes them to the chosen objects in one call. CreateAttributePropertiesBuilder checks the part
// and the objects and hands out a builder; the setters change its members without touching the
// session; CreateAttribute checks title, targets and unit before the first write. The session's
// liveBuilders count follows construction and destruction. The limit below is on the title's
// length: 50 passes, 51 is refused.
constexpr size_t kMaxBuilderTitle = 50;

// Data types outside the three named cases, DataTypeString among them, become string attributes.
int attributeTypeOf(int dataType) {
    switch (dataType) {
    case AttributePropertiesBuilder::DataTypeBoolean:
        return kAttrBoolean;
    case AttributePropertiesBuilder::DataTypeInteger:
        return kAttrInteger;
    case AttributePropertiesBuilder::DataTypeNumber:
        return kAttrReal;
    default:
        return kAttrString;
    }
}

// Returns quietly when the object has no attribute of this title, so a new title passes. An
// attribute both locked and reserved is reported as locked, because that test comes first.
void checkTarget(const sessionC& session, tag_t object, const std::string& title) {
    const attributeC* existing = findAttribute(session.attributesOf(object), title);
    if (existing && existing->locked) {
        fail(NX_ERR_ATTRIBUTE_LOCKED, title);
    }
    if (existing && existing->reserved) {
        fail(NX_ERR_ATTRIBUTE_TITLE_INVALID, title + " is a reserved system attribute");
    }
}

} // namespace

// Every builder edits the attributes its objects hold; the operation type changes nothing here.
AttributePropertiesBuilder::AttributePropertiesBuilder(tag_t part, std::vector<tag_t> objects,
                                                       int /*operationType*/)
    : m_part(part), m_objects(std::move(objects)) {
    // Guards the shared counter; the destructor takes the same lock for the matching decrement.
    std::lock_guard<std::recursive_mutex> lock(sessionC::mutex());
    ++sessionC::instance().liveBuilders;
}

AttributePropertiesBuilder::~AttributePropertiesBuilder() {
    std::lock_guard<std::recursive_mutex> lock(sessionC::mutex());
    --sessionC::instance().liveBuilders;
}

void AttributePropertiesBuilder::SetTitle(const NXString& title) {
    m_title = title;
}

void AttributePropertiesBuilder::SetDataType(int dataType) {
    // The range test relies on DataTypeBoolean being the lowest and DataTypeString the highest
    // value of the enumeration.
    if (dataType < DataTypeBoolean || dataType > DataTypeString) {
        throw nxException(NX_ERR_INVALID_ARGUMENT, "data type " + std::to_string(dataType));
    }
    m_dataType = dataType;
}

void AttributePropertiesBuilder::SetBooleanValue(int value) {
    // Any non-zero value counts as true: 2 and -1 store true, 0 stores false.
    m_booleanValue = value != 0;
}
void AttributePropertiesBuilder::SetIntegerValue(int value) {
    m_integerValue = value;
}
void AttributePropertiesBuilder::SetNumberValue(double value) {
    m_numberValue = value;
}
void AttributePropertiesBuilder::SetUnits(const NXString& unitName) {
    m_units = unitName;
}
void AttributePropertiesBuilder::SetStringValue(const NXString& value) {
    m_stringValue = value;
}
void AttributePropertiesBuilder::SetCategory(const NXString& category) {
    m_category = category;
}
void AttributePropertiesBuilder::SetArray(bool isArray) {
    m_array = isArray;
}
void AttributePropertiesBuilder::SetArrayIndex(int index) {
    m_arrayIndex = index;
}

void AttributePropertiesBuilder::SetExpression(Expression* expression) {
    // Keeps the tag, not the pointer. CreateAttribute looks up the name through it, so the name
    // written is the one the expression has at that moment. Null clears the link.
    m_expression = expression ? expression->Tag() : NULL_TAG;
}

bool AttributePropertiesBuilder::CreateAttribute() {
    return openCall("AttributePropertiesBuilder::CreateAttribute", [&](sessionC& session) {
        const std::string& title = m_title.str();
        if (title.empty() || title.size() > kMaxBuilderTitle) {
            fail(NX_ERR_ATTRIBUTE_TITLE_INVALID, "title '" + title + "'");
        }
        // A copy, so the fallback to the part leaves m_objects as it was. The part becomes a
        // target only when no objects were given.
        std::vector<tag_t> targets = m_objects;
        if (targets.empty()) {
            targets.push_back(m_part);
        }
        // This pass must stay apart from the write loop: merged into it, a lock on the second
        // object would be found after the first had been changed.
        for (tag_t object : targets) {
            checkTarget(session, object, title);
        }
        attributeC shape;
        shape.title = title;
        shape.type = attributeTypeOf(m_dataType);
        shape.category = m_category.str();
        shape.isArray = m_array;
        // A unit left set from before is ignored for the other types, even an unknown one.
        if (shape.type == kAttrReal && !m_units.empty()) {
            if (session.unitTag(m_units.str()) == NULL_TAG) {
                fail(NX_ERR_UNKNOWN_UNIT, m_units.str());
            }
            shape.unit = m_units.str();
        }
        if (m_expression != NULL_TAG) {
            shape.expression = session.object(m_expression).name;
        }
        attributeValueC value;
        value.boolean = m_booleanValue;
        value.integer = m_integerValue;
        value.real = m_numberValue;
        value.text = m_stringValue.str();
        // A plain attribute gets -1, whatever index was set. For an array a negative index becomes
        // 0: with m_array true, -3 gives 0 and 4 gives 4; with m_array false, 4 gives -1.
        int index = m_array ? (m_arrayIndex < 0 ? 0 : m_arrayIndex) : -1;
        for (tag_t object : targets) {
            session.writeUserAttribute(object, shape, index, value);
        }
        return true;
    });
}

NXObject* AttributePropertiesBuilder::Commit() {
    // The result can be dropped because the call returns nothing but true; failures leave it as
    // errors.
    CreateAttribute();
    return nullptr; // the builder makes no object of its own
}

// The builder must have been made with new, and the caller's pointer is dead afterwards.
void AttributePropertiesBuilder::Destroy() {
    delete this;
}

AttributePropertiesBuilder* AttributeManager::CreateAttributePropertiesBuilder(
    BasePart* part, const std::vector<NXObject*>& objects, int operationType) {
    return openCall("AttributeManager::CreateAttributePropertiesBuilder", [&](sessionC& session) {
        tag_t partTag = part ? part->Tag() : NULL_TAG;
        if (partTag != NULL_TAG) {
            session.part(partTag);
        }
        std::vector<tag_t> tags;
        for (NXObject* object : objects) {
            tag_t tag = tagOf(object, "object");
            session.attributesOf(tag); // the object must be alive
            tags.push_back(tag);
        }
        // CreateAttribute falls back to the part when the object list is empty, so one of the two
        // has to exist.
        if (tags.empty() && partTag == NULL_TAG) {
            fail(NX_ERR_INVALID_ARGUMENT, "neither a part nor objects");
        }
        return new AttributePropertiesBuilder(partTag, std::move(tags), operationType);
    });
}

} // namespace NXOpen
