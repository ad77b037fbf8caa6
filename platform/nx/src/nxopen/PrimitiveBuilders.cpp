// Primitive builders: cylinder, cone, sphere, tube and associative arc, each with its own
// expressions (and axis or path section), committed as a feature of the part.
#include "NXOpen/Features/PrimitiveBuilders.h"
#include "NXOpen/Expression.h"
#include "NXOpen/Features/Feature.h"
#include "NXOpen/Section.h"
#include "NXOpen/SmartObject.h"
#include "geom/featureEngine.h"
#include "geom/geomObjects.h"
#include "geom/smartFollow.h"
#include "geom/vectorMath.h"
#include "nxopen/featureBuilderSupport.h"
#include "nxopen/geomValues.h"
#include "nxopen/proxies.h"
#include "session/entryGuard.h"

#include <cmath>

using namespace nxstandin;

namespace {

NXOpen::Expression* value(tag_t part, const char* rhs, valueKindE kind = valueKindE::Length) {
    return builderExpression(sessionC::instance(), part, rhs, kind);
}

NXOpen::Axis* newAxis(tag_t part) {
    sessionC& session = sessionC::instance();
    smartDataC axis;
    axis.role = smartDataC::roleE::Axis;
    return proxyAs<NXOpen::Axis>(session, makeSmart(session, part, axis));
}

// The axis as it is now; the feature follows the point and direction the axis was given.
void putAxis(const sessionC& session, tag_t part, const NXOpen::Axis* axis, featureDataC& feature) {
    const smartDataC& data = smartOf(session, axis, "axis");
    if (norm(data.vector) < 1e-12) {
        fail(NX_ERR_FEATURE_PARAMETER, "the axis has no direction");
    }
    feature.params["axisPoint"] = paramC::ofVector(data.origin);
    feature.params["axisDirection"] = paramC::ofVector(unit(data.vector));
    const auto tagOfId = [&](uint32_t id) { return id ? tagOfLocal(session, part, id) : NULL_TAG; };
    followObject(session, part, feature, "axisPoint", tagOfId(data.point),
                 followedAspectE::Position);
    followObject(session, part, feature, "axisDirection", tagOfId(data.direction),
                 followedAspectE::Direction);
}

// The feature of a primitive with the builder's boolean; answers its tag.
tag_t commitPrimitive(sessionC& session, tag_t part, featureDataC& feature,
                      const NXOpen::GeometricUtilities::BooleanOperation& boolean,
                      const std::vector<ruleC>& rules = {}) {
    std::vector<uint32_t> targets;
    putBoolean(session, part, boolean, feature.params, targets);
    feature.parents = parentFeatures(*session.part(part).state, rules, targets);
    return commitFeature(session, part, feature);
}

tag_t featureTag(NXOpen::Features::FeatureBuilder& builder) {
    return builder.GetFeature() ? builder.GetFeature()->Tag() : NULL_TAG;
}

} // namespace

namespace NXOpen {
namespace Features {

CylinderBuilder::CylinderBuilder(tag_t part)
    : PrimitiveBuilder(part), m_diameter(value(part, "10")), m_height(value(part, "10")),
      m_axis(newAxis(part)) {}

tag_t CylinderBuilder::Build() {
    sessionC& session = sessionC::instance();
    featureDataC feature;
    feature.type = "CYLINDER";
    putAxis(session, Part(), m_axis, feature);
    putExpression(session, Part(), feature, "diameter", m_diameter);
    putExpression(session, Part(), feature, "height", m_height);
    return commitPrimitive(session, Part(), feature, m_boolean);
}

void CylinderBuilder::Release() {
    sessionC& session = sessionC::instance();
    releaseExpressions(session, Part(), {m_diameter, m_height}, featureTag(*this));
    releaseObject(session, m_axis);
}

ConeBuilder::ConeBuilder(tag_t part)
    : PrimitiveBuilder(part), m_base(value(part, "10")), m_top(value(part, "0")),
      m_height(value(part, "10")), m_halfAngle(value(part, "10", valueKindE::Angle)),
      m_axis(newAxis(part)) {}

tag_t ConeBuilder::Build() {
    sessionC& session = sessionC::instance();
    if (m_type != TypesDiametersAndHeight && m_type != TypesBaseDiameterHeightAndHalfAngle) {
        fail(NX_ERR_FEATURE_PARAMETER, "cone type " + std::to_string(m_type));
    }
    featureDataC feature;
    feature.type = "CONE";
    feature.params["coneType"] = paramC::ofInteger(m_type);
    putAxis(session, Part(), m_axis, feature);
    putExpression(session, Part(), feature, "baseDiameter", m_base);
    putExpression(session, Part(), feature, "height", m_height);
    if (m_type == TypesDiametersAndHeight) {
        putExpression(session, Part(), feature, "topDiameter", m_top);
    } else {
        putExpression(session, Part(), feature, "halfAngle", m_halfAngle);
    }
    return commitPrimitive(session, Part(), feature, m_boolean);
}

void ConeBuilder::Release() {
    sessionC& session = sessionC::instance();
    releaseExpressions(session, Part(), {m_base, m_top, m_height, m_halfAngle}, featureTag(*this));
    releaseObject(session, m_axis);
}

SphereBuilder::SphereBuilder(tag_t part) : PrimitiveBuilder(part), m_diameter(value(part, "10")) {}

tag_t SphereBuilder::Build() {
    sessionC& session = sessionC::instance();
    featureDataC feature;
    feature.type = "SPHERE";
    feature.params["center"] = paramC::ofVector(pointOf(session, m_center, "center point"));
    followObject(session, Part(), feature, "center", m_center->Tag(), followedAspectE::Position);
    putExpression(session, Part(), feature, "diameter", m_diameter);
    return commitPrimitive(session, Part(), feature, m_boolean);
}

void SphereBuilder::Release() {
    releaseExpressions(sessionC::instance(), Part(), {m_diameter}, featureTag(*this));
}

TubeBuilder::TubeBuilder(tag_t part)
    : PrimitiveBuilder(part),
      m_path(proxyAs<Section>(sessionC::instance(),
                              makeRuleSet(sessionC::instance(), part, false, 0, 0))),
      m_outer(value(part, "10")), m_inner(value(part, "0")) {}

tag_t TubeBuilder::Build() {
    sessionC& session = sessionC::instance();
    const ruleSetDataC& path = sectionOf(session, m_path);
    featureDataC feature;
    feature.type = "TUBE";
    feature.params["path"] = paramC::ofRules(path.rules);
    putExpression(session, Part(), feature, "outerDiameter", m_outer);
    putExpression(session, Part(), feature, "innerDiameter", m_inner);
    return commitPrimitive(session, Part(), feature, m_boolean, path.rules);
}

void TubeBuilder::Release() {
    sessionC& session = sessionC::instance();
    releaseExpressions(session, Part(), {m_outer, m_inner}, featureTag(*this));
    releaseObject(session, m_path);
}

AssociativeArcBuilder::AssociativeArcBuilder(tag_t part)
    : FeatureBuilder(part),
      m_limits(value(part, "0", valueKindE::Angle), value(part, "360", valueKindE::Angle)),
      m_diameter(value(part, "10")) {}

tag_t AssociativeArcBuilder::Build() {
    sessionC& session = sessionC::instance();
    tag_t part = Part();
    if (m_type != TypesArcFromCenter) {
        fail(NX_ERR_FEATURE_PARAMETER, "only arcs from a centre are offered");
    }
    vec3T center = pointOf(session, m_center, "center point");
    const smartDataC& plane = smartOf(session, m_support.SupportPlane(), "support plane");
    mat3T frame{};
    if (!frameFromZX(plane.vector, {1, 0, 0}, frame)) {
        fail(NX_ERR_FEATURE_PARAMETER, "the support plane has no normal");
    }
    featureDataC feature;
    feature.type = "ASSOCIATIVE_ARC";
    feature.params["center"] = paramC::ofVector(center);
    feature.params["normal"] = paramC::ofVector(row(frame, 2));
    feature.params["xDirection"] = paramC::ofVector(row(frame, 0));
    feature.params["full"] = paramC::ofInteger(m_full ? 1 : 0);
    followObject(session, part, feature, "center", m_center->Tag(), followedAspectE::Position);
    followObject(session, part, feature, "normal", m_support.SupportPlane()->Tag(),
                 followedAspectE::Direction);
    putExpression(session, part, feature, "diameter", m_diameter);
    putExpression(session, part, feature, "startAngle", m_limits.StartLimit()->Distance());
    putExpression(session, part, feature, "endAngle", m_limits.EndLimit()->Distance());
    double start = m_full ? 0.0 : m_limits.StartLimit()->Distance()->Value() * M_PI / 180;
    double end = m_full ? 2 * M_PI : m_limits.EndLimit()->Distance()->Value() * M_PI / 180;
    double radius = m_diameter->Value() / 2;
    if (!(radius > 0) || !(end > start)) {
        fail(NX_ERR_FEATURE_PARAMETER, "the arc needs a diameter above 0 and increasing limits");
    }
    // The arc the feature owns, as it is now (a tube along the feature follows its values).
    curveDataC arc;
    arc.shape = curveDataC::shapeE::Arc;
    arc.matrix = frame;
    arc.center = toFrame(frame, center);
    arc.radius = radius;
    arc.startAngle = start;
    arc.endAngle = end;
    return commitFeature(session, part, feature, [&](uint32_t) {
        arc.matrixId = session.tagEntry(matrixObjectFor(session, part, frame))->localId;
        return std::vector<uint32_t>{session.tagEntry(makeCurve(session, part, arc))->localId};
    });
}

void AssociativeArcBuilder::Release() {
    releaseExpressions(
        sessionC::instance(), Part(),
        {m_limits.StartLimit()->Distance(), m_limits.EndLimit()->Distance(), m_diameter},
        featureTag(*this));
}

} // namespace Features
} // namespace NXOpen
