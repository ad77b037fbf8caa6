// A material loaded into a part: assigning it sets the density of the part's solid bodies; its
// user attributes (MDS_MATERIAL_NO ...) are kept as given.
#pragma once

#include "NXObject.h"

namespace NXOpen {

class PhysicalMaterial : public NXObject {
public:
    using NXObject::NXObject;

    /* Gives every solid body of the material's part its density. */
    void AssignToAllBodies();
    /* Counted only: the stand-in's materials have no properties beyond the density. */
    void UpdateMaterialProperties();
    /* The material's name in its library. */
    NXString Name() const override;
    /* "1". */
    NXString GetVersion() const;
    /* kg/mm^3. */
    double Density() const;
};

} // namespace NXOpen
