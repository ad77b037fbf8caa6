// The input check of the parametric primitives: one row of rules per primitive, applied to a
// feature instance before anything of it is made, and the check of a whole document that the
// part-family builder runs before it makes a part.
#include "geomcore/parametric/buildparametricfeatures.h"

#include "geomcore/parametric/internal/primitiveSupport.h"

#include "geomcore/features/featureLimits.h"

#include "model/meta/metaValueValid.h"
#include "model/param/m3dParamDocumentC.h"
#include "model/param/m3dParamFeatureC.h"
#include "model/param/m3dParamFeatureVectorC.h"
#include "model/param/m3dParamLocationC.h"

#include <cmath>

// Not file-local: primitiveChecksS, which other files name, holds them.
enum class sizeRuleE {
    Positive,     // finite and above 0
    SegmentAngle, // in (0, 360] degrees
};

// One double element of the feature vector and what it must hold.
struct sizeCheckS {
    int32_t element;
    const char* label;
    sizeRuleE rule;
};

// What one primitive refuses: its sizes, a tube not thinner than its path, a zero axis.
struct primitiveChecksS {
    sizeCheckS sizes[3];
    int32_t sizeCount;
    bool tubeBelowPath; // element 0 (the tube radius) below element 1 (the path radius)
    bool needsZAxis;    // row 2 of the placement
    bool needsXAxis;    // row 0 of the placement
};

namespace {

constexpr sizeRuleE kPositive = sizeRuleE::Positive;

} // namespace

// clang-format off
const primitiveChecksS kCubeChecks          = {{{0, "edge", kPositive}}, 1, false, true, true};
const primitiveChecksS kSphereChecks        = {{{0, "radius", kPositive}}, 1, false, false, false};
const primitiveChecksS kCuboidChecks        = {{{0, "width", kPositive}, {1, "length", kPositive},
                                                {2, "height", kPositive}}, 3, false, true, true};
const primitiveChecksS kCylinderChecks      = {{{0, "radius", kPositive}, {1, "height", kPositive}},
                                               2, false, true, false};
const primitiveChecksS kConeChecks          = {{{0, "radius", kPositive}, {1, "height", kPositive}},
                                               2, false, true, false};
// A truncated cone's top radius is above 0 as well: NX builds it from its half angle, and at 0
// the cone closes on its apex within rounding of its height, which NX refuses (a cone with an
// apex is a Cone).
const primitiveChecksS kTruncatedConeChecks = {{{0, "base radius", kPositive},
                                                {1, "top radius", kPositive},
                                                {2, "height", kPositive}}, 3, false, true, false};
const primitiveChecksS kTorusChecks         = {{{0, "tube radius", kPositive},
                                                {1, "path radius", kPositive}}, 2, true, true, false};
const primitiveChecksS kTorusSegmentChecks  = {{{0, "tube radius", kPositive},
                                                {1, "path radius", kPositive},
                                                {2, "angle", sizeRuleE::SegmentAngle}}, 3, true, true,
                                               false};
// clang-format on

namespace {

bool holds(sizeRuleE rule, double value) {
    switch (rule) {
    case sizeRuleE::Positive:
        return std::isfinite(value) && value > 0.0;
    case sizeRuleE::SegmentAngle:
        return std::isfinite(value) && value > 0.0 && value <= 360.0;
    }
    return false;
}

const char* ruleText(sizeRuleE rule) {
    switch (rule) {
    case sizeRuleE::Positive:
        return "a finite number above 0";
    case sizeRuleE::SegmentAngle:
        return "an angle above 0 and at most 360";
    }
    return "";
}

mzComStringC elementText(const sizeCheckS& size) {
    return mzComStringC("the ") + size.label + " (double element " +
           mzComStringC::number(size.element) + ")";
}

bool isZeroRow(const matrixC4x4<double>& m, int32_t row) {
    return m.m[row][0] == 0.0 && m.m[row][1] == 0.0 && m.m[row][2] == 0.0;
}

void checkSizes(const primitiveChecksS& checks, m3dParamFeatureVectorC& vector,
                const mzComStringC& name, const mzComStringC& member) {
    for (int32_t i = 0; i < checks.sizeCount; ++i) {
        const sizeCheckS& size = checks.sizes[i];
        const double value = vector.getDoubleElement(size.element);
        if (metaValueValid == 0) {
            refuseFeatureInstance(vector.getNodeHandle(), name, member,
                                  elementText(size) + " is missing");
        }
        if (!holds(size.rule, value)) {
            refuseFeatureInstance(vector.getNodeHandle(), name, member,
                                  elementText(size) + " must be " + ruleText(size.rule) + ", not " +
                                      mzComStringC::number(value, 'g', 17));
        }
    }
    if (!checks.tubeBelowPath) {
        return;
    }
    const double tube = vector.getDoubleElement(0);
    const double path = vector.getDoubleElement(1);
    if (!(tube < path)) {
        refuseFeatureInstance(vector.getNodeHandle(), name, member,
                              "the tube radius " + mzComStringC::number(tube, 'g', 17) +
                                  " must be below the path radius " +
                                  mzComStringC::number(path, 'g', 17));
    }
}

void checkPlacement(const primitiveChecksS& checks, m3dParamLocationC& location,
                    const mzComStringC& name, const mzComStringC& member) {
    if (!checks.needsZAxis && !checks.needsXAxis) {
        return;
    }
    const matrixC4x4<double> placement = location.computeTransform();
    if (checks.needsZAxis && isZeroRow(placement, 2)) {
        refuseFeatureInstance(location.getNodeHandle(), name, member,
                              "the location (TYPE " + mzComStringC::number(location.getType()) +
                                  ") gives the zero vector as Z direction");
    }
    if (checks.needsXAxis && isZeroRow(placement, 0)) {
        refuseFeatureInstance(location.getNodeHandle(), name, member,
                              "the location (TYPE " + mzComStringC::number(location.getType()) +
                                  ") gives the zero vector as X direction");
    }
}

// Whether the instance names a feature (the walk warns about those that do not).
bool resolvesFeature(m3dParamFeatureInstanceC& featureInstance) {
    m3dParamFeatureC feature = featureInstance.getFeature();
    return metaValueValid != 0 && feature.hasNode() != 0;
}

} // namespace

void checkFeatureInstance(const m3dParamFeatureInstanceC& featureInstance,
                          const mzComStringC& memberName) {
    m3dParamFeatureInstanceC view(featureInstance, 0);
    const primitiveTypeS* row = findPrimitiveType(createFeatureByTypeMap(), view.getFeatureType());
    if (row == nullptr) {
        return;
    }
    const mzComStringC name = view.getFeatureName();
    m3dParamFeatureVectorC vector = view.getFeatureVector();
    checkSizes(*row->checks, vector, name, memberName);
    m3dParamLocationC location = view.getLocation();
    checkPlacement(*row->checks, location, name, memberName);
}

void checkFeatureInstanceInModelRange(const m3dParamFeatureInstanceC& featureInstance,
                                      const mzComStringC& memberName, double millimetresPerUnit) {
    m3dParamFeatureInstanceC view(featureInstance, 0);
    const primitiveTypeS* row = findPrimitiveType(createFeatureByTypeMap(), view.getFeatureType());
    if (row == nullptr) {
        return;
    }
    // No point of the solid lies farther from its offset than its lengths together.
    m3dParamFeatureVectorC vector = view.getFeatureVector();
    double reach = 0.0;
    for (int32_t i = 0; i < row->checks->sizeCount; ++i) {
        const sizeCheckS& size = row->checks->sizes[i];
        reach += size.rule == kPositive ? std::fabs(vector.getDoubleElement(size.element)) : 0.0;
    }
    m3dParamLocationC location = view.getLocation();
    const double offset[3] = {location.getX(), location.getY(), location.getZ()};
    const double range = kModelRangeMillimetres / millimetresPerUnit;
    for (double value : offset) {
        if (!(std::fabs(value) + reach <= range)) {
            refuseFeatureInstance(location.getNodeHandle(), view.getFeatureName(), memberName,
                                  "the solid at (" + mzComStringC::number(offset[0], 'g', 17) +
                                      ", " + mzComStringC::number(offset[1], 'g', 17) + ", " +
                                      mzComStringC::number(offset[2], 'g', 17) + ") reaches " +
                                      mzComStringC::number(reach, 'g', 17) +
                                      " from it, outside NX's modelling range of +-500000 mm");
        }
    }
}

void checkParametricDocument(m3dParamDocumentC& document) {
    const primitiveTypeMapT& map = createFeatureByTypeMap();
    firstUseCheckC firstUse(false);
    for (int32_t i = 0; i < document.getModelInstanceCount(); ++i) {
        m3dParamModelInstanceC member = document.getModelInstance(i);
        mzComStringC memberName;
        member.getName(memberName);
        for (int32_t j = 0; j < member.getFeatureInstanceRefCount(); ++j) {
            m3dParamFeatureInstanceC featureInstance = member.getFeatureInstance(j);
            if (!resolvesFeature(featureInstance) ||
                findPrimitiveType(map, featureInstance.getFeatureType()) == nullptr) {
                continue;
            }
            checkFeatureInstance(featureInstance, memberName);
            firstUse.check(featureInstance, memberName, false);
        }
    }
}
