// The solids a cut's tool passes through beside its one target (see cutToolReach.h).
#include "geomcore/features/cutToolReach.h"

#include "geomcore/features/featureBuilderUtils.h"
#include "geomcore/internal/buildSupport.h"

#include "buildercommon/errorC.h"
#include "buildercommon/nxText.h"

#include "vormlib/ugPartC.h"
#include "vormlib/uggeomtools.h"
#include "vormlib/ugtoolreach.h"

#include "model/features/m3dFeatCutC.h"
#include "model/m3d/m3dFeatDrillingC.h"
#include "model/meta/metaTreeApi.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/Body.h"
#include "NXOpen/Expression.h"
#include "NXOpen/Features/Feature.h"
#include "NXOpen/Features/FeatureCollection.h"
#include "NXOpen/Features/PrimitiveBuilders.h"
#include "NXOpen/GeometricUtilities/BooleanOperation.h"
#include "NXOpen/SmartObject.h"
#include "NXOpen/TaggedObject.h"
#include "uf_modl.h"
#include "uf_modl_feat.h"

#include <cmath>

namespace {

using cutBooleanT = NXOpen::GeometricUtilities::BooleanOperation;

// The cut's tool as a body of its own: the same section, depth and direction, no boolean with
// the part. No part object is handed over, so nothing is recorded or linked to expressions.
tag_t makeToolBody(metaTreePtrT cut, m3dSketchC& sketch, featureLookupC& find, bool extrusion) {
    // Both branches pass a null part and the Create boolean; only the node view and the builder
    // function differ. With extrusion set the node is read as an extruded cut, otherwise as a
    // revolved one, so the flag has to match what the node really holds.
    NXOpen::Features::Feature* tool = nullptr;
    if (extrusion) {
        m3dFeatCutExtrudeC view(cut, 0);
        tool = ugFeatureExtrude(view, sketch, find.tags, nullptr, cutBooleanT::BooleanTypeCreate);
    } else {
        m3dFeatCutRotateC view(cut, 0);
        tool = ugFeatureRevolve(view, sketch, find.tags, nullptr, cutBooleanT::BooleanTypeCreate);
    }
    // The status of the query is discarded, so the tag is the only sign of success the caller
    // gets. It is NULL_TAG when no feature came back.
    tag_t body = NULL_TAG;
    if (tool != nullptr) {
        (void)UF_MODL_ask_feat_body(tool->Tag(), &body);
    }
    return body;
}

// The drilling's shaft as a cylinder body of its own (no boolean with the part).
tag_t makeShaftBody(const drillShaftS& shaft) {
    NXOpen::Part* work = workPart();
    if (work == nullptr) {
        return NULL_TAG;
    }
    NXOpen::Features::CylinderBuilder* builder = work->Features()->CreateCylinderBuilder(nullptr);
    // The builder's expressions take text, not doubles. Fifteen significant digits keep nearly all
    // of a double's precision without exposing its binary rounding: 0.1 becomes "0.1", where
    // seventeen digits would give "0.10000000000000001".
    const auto number = [](double value) {
        return Str2NXStr(mzComStringC::number(value, 'g', 15));
    };
    builder->Diameter()->SetRightHandSide(number(shaft.diameter));
    builder->Height()->SetRightHandSide(number(shaft.length));
    // The axis point is the centre of the cylinder's starting face, and the height runs from there
    // along the direction, so a reversed direction would put the shaft on the wrong side of the
    // start point.
    builder->Axis()->SetPoint(work->Points()->CreatePoint(toPoint3d(shaft.start)));
    builder->Axis()->SetDirection(
        work->Directions()->CreateDirection(toPoint3d(shaft.start), toVector3d(shaft.direction),
                                            NXOpen::SmartObject::UpdateOptionWithinModeling));
    builder->BooleanOption()->SetType(cutBooleanT::BooleanTypeCreate);
    tag_t body = NULL_TAG;
    // Commit can throw, and the builder is an NX object that no C++ scope cleans up. It is
    // therefore destroyed on both ways out, and the exception travels on unchanged.
    try {
        NXOpen::NXObject* made = builder->Commit();
        if (made != nullptr) {
            (void)UF_MODL_ask_feat_body(made->Tag(), &body);
        }
    } catch (...) {
        builder->Destroy();
        throw;
    }
    builder->Destroy();
    return body;
}

// A shaft NX can make: some length and some width.
bool isMakeable(const drillShaftS& shaft) {
    // Both comparisons are false for NaN, so a shaft with an undefined size is refused as well as
    // one of zero or negative size. Negative lengths do occur: drillingShaft returns one when the
    // tip is longer than the depth.
    return shaft.length > 0.0 && shaft.diameter > 0.0;
}

} // namespace

drillShaftS drillingShaft(m3dFeatDrillingC& drilling) {
    drillShaftS shaft;
    shaft.start = drilling.getStartPoint();
    const vec3d d = drilling.getDirection();
    const double length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // The negated comparison catches a NaN length along with zero, and isfinite catches components
    // so large that their squares overflow. The early return leaves diameter and length at 0,
    // which isMakeable then refuses.
    if (!(length > 0.0) || !std::isfinite(length)) {
        return shaft;
    }
    shaft.direction = vec3d{d.x / length, d.y / length, d.z / length};
    shaft.diameter = drilling.getDiameter();
    const double tipAngle = drilling.getSinkAngle();
    // The tip is a cone whose full angle is tipAngle, so its height is the radius over the tangent
    // of half the angle. A diameter of 10 with 118 degrees gives 5 / tan(59), about 3.0, and a
    // depth of 30 leaves a shaft of about 27. Angles of 0 or less, or of 180 or more, count as a
    // flat end.
    const double tip = tipAngle > 0.0 && tipAngle < 180.0
                           ? shaft.diameter / 2 / std::tan(tipAngle / 2 * M_PI / 180.0)
                           : 0.0;
    shaft.length = drilling.getDepth() - tip;
    if (drilling.getConic() == 1) {
        // A tapered hole: no wider than its narrow end, whichever end DIAMETER gives.
        const double coneAngle = drilling.getConeAngle();
        // The taper needs the shaft length, and the tip above needs the untapered diameter, so
        // this step comes last. A diameter of 12 over a length of 20 with a cone angle of 10
        // degrees loses 2 * 20 * tan(5), about 3.5, and becomes 8.5. A steep taper can bring it
        // below zero, which isMakeable refuses.
        shaft.diameter -= 2 * shaft.length * std::tan(coneAngle / 2 * M_PI / 180.0);
    }
    return shaft;
}

tag_t makeSubtractingToolBody(metaReaderC& reader, ugPartC& part, metaTreePtrT feature) {
    const mzComStringC keyword = metaApi::getTag(feature);
    if (keyword == mzComStringC("DRILLING")) {
        m3dFeatDrillingC drilling(feature, 0);
        const drillShaftS shaft = drillingShaft(drilling);
        return isMakeable(shaft) ? makeShaftBody(shaft) : NULL_TAG;
    }
    if (keyword != mzComStringC("CUT")) {
        return NULL_TAG;
    }
    m3dFeatGenC cut(feature, 0);
    featureLookupC find;
    // This is more than a query: when the sketch is not recorded yet, lookupSketch may run its
    // node through the reader and so build it in the part.
    if (lookupSketch(reader, part, cut, cut.getUsed(), find) == 0) {
        return NULL_TAG;
    }
    m3dSketchC sketch(find.feature.getNodeHandle(), 0);
    return makeToolBody(feature, sketch, find, cut.isExtrude());
}

std::vector<tag_t> solidsBesideCutTarget(const ugPartC& part) {
    return solidsBesideTargetBody(workPart(), &part);
}

void warnSolidsTheCutLeftWhole(metaTreePtrT cut, m3dSketchC& sketch, featureLookupC& find,
                               ugPartC& part, bool extrusion, const std::vector<tag_t>& solids,
                               const mzComStringC& place) {
    if (solids.empty()) {
        return;
    }
    // The tool is passed as a callable so that it is made only once solidsMetForAMoment asks for
    // it. It captures the arguments by reference and must not be kept beyond this call.
    const auto tool = [&] { return makeToolBody(cut, sketch, find, extrusion); };
    warnSolidsLeftWhole(&part, featureWarningSource(part), solidsMetForAMoment(tool, solids),
                        place);
}

void warnSolidsTheToolMeets(ugPartC& part, tag_t tool, const std::vector<tag_t>& solids,
                            const mzComStringC& place) {
    if (solids.empty() || tool == NULL_TAG) {
        return;
    }
    // The tool body exists already and still belongs to the caller, so it is checked directly,
    // without being made and undone as in the two functions around this one.
    warnSolidsLeftWhole(&part, featureWarningSource(part), solidsTheToolMeets(tool, solids), place);
}

void warnSolidsTheDrillingMeets(ugPartC& part, const drillShaftS& shaft,
                                const std::vector<tag_t>& solids, const mzComStringC& place) {
    if (solids.empty() || !isMakeable(shaft)) {
        return;
    }
    const auto tool = [&] { return makeShaftBody(shaft); };
    warnSolidsLeftWhole(&part, featureWarningSource(part), solidsMetForAMoment(tool, solids),
                        place);
}
