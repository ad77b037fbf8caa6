// User attributes as the session stores them on objects and parts, with the lookup and write
// rules every interface (C, object interface, builder) shares.
#pragma once

#include "NXOpen/NXObject.h"

#include <cstdint>
#include <string>
#include <vector>

namespace nxstandin {

// Attribute types are the object interface's numbers (NXObject::AttributeType).
enum : int {
    kAttrNull = NXOpen::NXObject::AttributeTypeNull,
    kAttrBoolean = NXOpen::NXObject::AttributeTypeBoolean,
    kAttrInteger = NXOpen::NXObject::AttributeTypeInteger,
    kAttrReal = NXOpen::NXObject::AttributeTypeReal,
    kAttrString = NXOpen::NXObject::AttributeTypeString,
    kAttrTime = NXOpen::NXObject::AttributeTypeTime,
    kAttrReference = NXOpen::NXObject::AttributeTypeReference,
    kAttrAny = NXOpen::NXObject::AttributeTypeAny
};

struct attributeValueC {
    bool boolean = false;
    int32_t integer = 0;
    double real = 0.0;
    std::string text; // string, time (ISO text) and reference values
};

struct attributeC {
    std::string title; // exact compare
    int type = kAttrString;
    bool isArray = false;
    std::vector<attributeValueC> values; // one value, or the array elements
    std::string category;
    std::string unit;       // unit type name, empty for none
    std::string expression; // name of the linked expression, empty for none
    bool locked = false;
    bool reserved = false;
};

/* The attribute of that title in attributes (type kAttrAny matches all), nullptr when none. */
const attributeC* findAttribute(const std::vector<attributeC>& attributes, const std::string& title,
                                int type = kAttrAny);

/* The element index denotes: -1 and 0 the value (or first element), i the i-th element;
   nullptr when the attribute has no such element. */
const attributeValueC* attributeElement(const attributeC& attribute, int index);

/* Writes value as element index of the attribute (creating it or replacing its type).
   A locked attribute is refused with NX_ERR_ATTRIBUTE_LOCKED. index > 0 makes an array. */
void writeAttribute(std::vector<attributeC>& attributes, const attributeC& shape, int index,
                    const attributeValueC& value);

/* The value as text: reals as %.14g, booleans "TRUE"/"FALSE". */
std::string attributeValueText(int type, const attributeValueC& value);

} // namespace nxstandin
