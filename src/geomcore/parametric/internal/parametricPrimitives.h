// The eight parametric primitives that the type-name map makes by name: each turns a feature
// instance into its part expressions, its NX feature and its family columns, or writes a
// further member's cells. Cones, cylinders and spheres in primitiveCones.cpp, the cube and the
// cuboid in primitiveBlocks.cpp, the tori in primitiveTori.cpp.
#pragma once

#include "geomcore/parametric/buildparametricfeatures.h"

// Declares a primitive class: a temporary of one creator call (see INXFeature).
#define PARAMETRIC_PRIMITIVE(name)                                                                 \
    class name : public INXFeature {                                                               \
    public:                                                                                        \
        void CreateFeature(const m3dParamFeatureInstanceC& featureInstance, NXOpen::Part* part,    \
                           const mzComStringC& memberName,                                         \
                           NXOpen::PartFamily::TemplateManager* manager) override;                 \
        void AddMemberValues(const m3dParamFeatureInstanceC& featureInstance, NXOpen::Part* part,  \
                             const mzComStringC& memberName,                                       \
                             NXOpen::PartFamily::TemplateManager* manager) override;               \
    }

PARAMETRIC_PRIMITIVE(Cone);
PARAMETRIC_PRIMITIVE(Cube);
PARAMETRIC_PRIMITIVE(Cuboid);
PARAMETRIC_PRIMITIVE(Cylinder);
PARAMETRIC_PRIMITIVE(Sphere);
PARAMETRIC_PRIMITIVE(Torus);
PARAMETRIC_PRIMITIVE(TorusSegment);
PARAMETRIC_PRIMITIVE(TruncatedCone);

#undef PARAMETRIC_PRIMITIVE
