// Units of measure by name ("MilliMeter", "Inch", "KiloGram", "Degrees" ...).
#pragma once

#include "NXObject.h"

namespace NXOpen {

class Unit : public NXObject {
public:
    using NXObject::NXObject;

    NXString TypeName() const;
};

// The units a part knows; owned by its part.
class UnitCollection {
public:
    explicit UnitCollection(tag_t part) : m_part(part) {}

    /* Throws NX_ERR_UNKNOWN_UNIT for a name the session does not know. */
    Unit* FindObject(const NXString& name);

private:
    tag_t m_part;
};

} // namespace NXOpen
