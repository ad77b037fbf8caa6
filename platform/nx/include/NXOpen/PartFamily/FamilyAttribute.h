// A column of a part family's table as an object of the template part (named after the
// column): its type and the value it has in the row applied to the template last.
#pragma once

#include "../NXObject.h"

namespace NXOpen {
namespace PartFamily {

class FamilyAttribute : public NXObject {
public:
    enum AttrType {
        AttrTypeAttribute = 6,  // a user attribute of the part
        AttrTypeKey = 7,        // a key of the member identifier
        AttrTypeExpression = 9, // an expression of the part
        AttrTypeFeature = 12    // a feature, "Name(timestamp)"
    };

    using NXObject::NXObject;

    AttrType AttrType() const;
    /* The cell of the row applied to the template last; "" before any. */
    NXString Value() const;
};

} // namespace PartFamily
} // namespace NXOpen
