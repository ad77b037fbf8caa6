// The circular creator of FEATPATTERN: a circular NX pattern feature about the axis through the
// detected centre along the pattern sketch's normal, with the steps that have no instance
// deleted, or, for a base feature that makes its own body, a circular instance set whose missing
// steps the command suppresses afterwards.
#include "geomcore/meta3dCommands.h"

#include "geomcore/features/featureBuilderUtils.h"
#include "geomcore/features/featurePatternSupport.h"

#include "vormlib/ugtools.h"

#include "model/features/featPatternGeomCircleC.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/Expression.h"
#include "NXOpen/Features/FeatureCollection.h"
#include "NXOpen/Features/PatternFeatureBuilder.h"
#include "NXOpen/SmartObject.h"
#include "uf_modl_feat.h"

#include <string>
#include <vector>

using namespace featurePattern;

namespace {

using patternDefinitionT = NXOpen::GeometricUtilities::PatternDefinition;

// The circle as the detector found it, in the part.
struct circularLayoutS {
    int32_t count = 0;
    double angle = 0.0;
    vec3d center;
    // The rotation axis: the sketch normal, reversed for a clockwise layout.
    vec3d sNormal;
    pageMemC<int32_t> indices;
    // Some step has no instance.
    bool hasHoles = false;
};

circularLayoutS circularLayout(const featPatternGeomCircleC& detector, const mat4x4d& placement) {
    circularLayoutS layout;
    layout.count = detector.getInstanceCount();
    layout.angle = detector.stepAngle();
    layout.center = mapSketchPoint(detector.centre(), placement);
    // The pattern turns counter-clockwise about its axis: a layout detected clockwise in the
    // sketch turns about the reversed normal, so its copies land on the points.
    const vec3d normal = matrixRow(placement, 2);
    layout.sNormal =
        detector.counterClockwise() != 0 ? normal : vec3d{-normal.x, -normal.y, -normal.z};
    (void)detector.getInstanceIndices(layout.indices);
    layout.hasHoles = !detector.isComplete(&layout.indices);
    return layout;
}

// The steps 0 to count − 1 without an instance, in order.
std::vector<int32_t> missingSteps(const circularLayoutS& layout) {
    std::vector<int32_t> missing;
    if (!layout.hasHoles) {
        return missing;
    }
    for (int32_t step = 0; step < layout.count; ++step) {
        if (!pageMemContains(layout.indices, step)) {
            missing.push_back(step);
        }
    }
    return missing;
}

void defineCircle(NXOpen::Features::PatternFeatureBuilder& builder, NXOpen::Part* part,
                  const circularLayoutS& layout, uf_list_p_t featList) {
    patternDefinitionT* definition = builder.PatternService()->PatternDefinition();
    definition->SetPatternType(patternDefinitionT::PatternEnumCircular);
    NXOpen::GeometricUtilities::CircularPattern* circle = definition->CircularDefinition();
    circle->AngularSpacing()->NCopies()->SetRightHandSide(countText(layout.count));
    circle->AngularSpacing()->PitchAngle()->SetRightHandSide(realText(layout.angle));
    NXOpen::Direction* along =
        part->Directions()->CreateDirection(toPoint3d(layout.center), toVector3d(layout.sNormal),
                                            NXOpen::SmartObject::UpdateOptionDontUpdate);
    circle->SetRotationAxis(
        part->Axes()->CreateAxis(nullptr, along, NXOpen::SmartObject::UpdateOptionDontUpdate));
    circle->SetRotationCenter(part->Points()->CreatePoint(toPoint3d(layout.center)));
    addBaseFeatures(builder, featList);
    for (const int32_t step : missingSteps(layout)) {
        definition->SetDeleteState(step, 0, true);
    }
}

int32_t circularPatternFeature(uf_list_p_t featList, const circularLayoutS& layout,
                               NXOpen::Part* part, tag_t* result) {
    NXOpen::Features::PatternFeatureBuilder* builder =
        part->Features()->CreatePatternFeatureBuilder(nullptr);
    try {
        defineCircle(*builder, part, layout, featList);
        *result = commitAndAccept(*builder);
    } catch (...) {
        builder->Destroy();
        throw;
    }
    builder->Destroy();
    return *result != NULL_TAG ? 0 : -1;
}

int32_t circularInstanceSet(uf_list_p_t featList, const circularLayoutS& layout, NXOpen::Part* part,
                            tag_t* result) {
    warnInstanceSetInstead(featList, part);
    const double center[3] = {layout.center.x, layout.center.y, layout.center.z};
    const double sNormal[3] = {layout.sNormal.x, layout.sNormal.y, layout.sNormal.z};
    const std::string count = countText(layout.count).GetUTF8Text();
    const std::string angle = realText(layout.angle).GetUTF8Text();
    tag_t ugCirPatternObj = NULL_TAG;
    const int32_t code =
        UF_CALL(UF_MODL_create_circular_iset(kInstanceSetMethod, center, sNormal, count.c_str(),
                                             angle.c_str(), featList, &ugCirPatternObj));
    *result = ugCirPatternObj;
    return code;
}

unsigned int createCircular(uf_list_p_t& featList, const mat4x4d& patternMatrix,
                            featPatternGeomCircleC& detector,
                            pageMemC<int32_t>& suppressedInstances) {
    const circularLayoutS layout = circularLayout(detector, patternMatrix);
    bool instanceSet = false;
    const tag_t made = runInUndoMark([&](tag_t* result) {
        NXOpen::Part* part = workPart();
        instanceSet = firstFeatureBoolean(featList) == kBooleanCreate;
        return instanceSet ? circularInstanceSet(featList, layout, part, result)
                           : circularPatternFeature(featList, layout, part, result);
    });
    if (made != NULL_TAG && instanceSet) {
        for (const int32_t step : missingSteps(layout)) {
            suppressedInstances.append(step);
        }
    }
    return made;
}

} // namespace

unsigned int meta3dComFeatPatC::createCircularPattern(uf_list_p_t& featList,
                                                      const matrixC4x4<double>& patternMatrix,
                                                      featPatternGeomCircleC& detector,
                                                      pageMemC<int32_t>& suppressedInstances) {
    return UG_PUBLIC_FUNCTION(
        "createCircularPattern",
        createCircular(featList, patternMatrix, detector, suppressedInstances));
}
