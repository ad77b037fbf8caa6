// The catalogue attributes a built part, component or port carries: the creation options'
// extended-attribute list written onto one NX object, each attribute with the directives its
// data type and unit ask for.
#pragma once

#include "model/doc/mExtAttrListC.h"

#include <cstdint>

/// Writes every attribute of the list (its NAME, value text and directives: the lower-cased
/// CUSTOM text, plus "type.number" for DATATYPE 1 and "units." + the lower-cased UNIT unless the
/// text has such a directive already) with mapAttribute onto the object. True when the object
/// carried every attribute already; otherwise NX's model is updated once and false is answered.
/// NX Open's errors pass on. Traced as "mapAttributes(attributeList,ugObject)".
bool mapAttributes(mExtAttrListC attributeList, uint32_t& ugObject);
