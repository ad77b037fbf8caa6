// Attribute writing through a builder: title, data type, value, units, category and expression
// collected first, then written to every object of the builder at once.
#pragma once

#include "NXObject.h"

#include <vector>

namespace NXOpen {

class BasePart;

// Owned by the caller from creation until Destroy().
class AttributePropertiesBuilder {
public:
    enum DataType {
        DataTypeBoolean = 1,
        DataTypeInteger = 2,
        DataTypeNumber = 3,
        DataTypeString = 4
    };

    AttributePropertiesBuilder(tag_t part, std::vector<tag_t> objects, int operationType);
    AttributePropertiesBuilder(const AttributePropertiesBuilder&) = delete;
    AttributePropertiesBuilder& operator=(const AttributePropertiesBuilder&) = delete;

    void SetTitle(const NXString& title);
    void SetDataType(int dataType);
    void SetBooleanValue(int value);
    void SetIntegerValue(int value);
    void SetNumberValue(double value);
    /* A unit type name ("MilliMeter" ...); an empty text means no unit. */
    void SetUnits(const NXString& unitName);
    void SetStringValue(const NXString& value);
    void SetCategory(const NXString& category);
    void SetExpression(Expression* expression);
    void SetArray(bool isArray);
    void SetArrayIndex(int index);

    /* Writes the attribute to every object. Throws NX_ERR_ATTRIBUTE_LOCKED when an object
       holds it locked, NX_ERR_ATTRIBUTE_TITLE_INVALID for an empty, reserved or over-long
       (> 50 characters) title; nothing is written then. */
    bool CreateAttribute();
    NXObject* Commit();
    void Destroy();

private:
    ~AttributePropertiesBuilder();

    tag_t m_part;
    std::vector<tag_t> m_objects;
    NXString m_title;
    int m_dataType = DataTypeString;
    bool m_booleanValue = false;
    int m_integerValue = 0;
    double m_numberValue = 0.0;
    NXString m_units;
    NXString m_stringValue;
    NXString m_category;
    tag_t m_expression = NULL_TAG;
    bool m_array = false;
    int m_arrayIndex = -1;
};

// One instance, owned by the session.
class AttributeManager {
public:
    /* A builder over objects (with no object: the part itself). part may be nullptr. */
    AttributePropertiesBuilder*
    CreateAttributePropertiesBuilder(BasePart* part, const std::vector<NXObject*>& objects,
                                     int operationType);
};

} // namespace NXOpen
