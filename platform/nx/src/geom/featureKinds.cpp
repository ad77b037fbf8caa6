// The table of feature kinds, and the names parameters and rules have in the part file.
#include "geom/featureDataC.h"

#include <cstring>

namespace nxstandin {

void buildExtrude(featureBuildC& build);
void buildRevolve(featureBuildC& build);
void buildHole(featureBuildC& build);
void buildBlend(featureBuildC& build);
void buildChamfer(featureBuildC& build);
void buildRuled(featureBuildC& build);
void buildBoolean(featureBuildC& build);
void buildPattern(featureBuildC& build);
void buildInstanceSet(featureBuildC& build);
void buildBrep(featureBuildC& build);
void buildCylinder(featureBuildC& build);
void buildCone(featureBuildC& build);
void buildSphere(featureBuildC& build);
void buildTube(featureBuildC& build);
void buildUdf(featureBuildC& build); // records/udfReplay.cpp

namespace {

// clang-format off
const featureKindC kFeatureKinds[] = {
    {"DATUM_CSYS",  "Datum Coordinate System", false, nullptr},
    {"DATUM_AXIS",  "Datum Axis",              false, nullptr},
    {"DATUM_PLANE", "Datum Plane",             false, nullptr},
    {"ABSOLUTE_DATUM_AXIS",  "Datum Axis",     false, nullptr}, // made by test controls only
    {"ABSOLUTE_DATUM_PLANE", "Datum Plane",    false, nullptr},
    {"SKETCH",      "Sketch",                  false, nullptr},
    {"EXTRUDE",     "Extrude",                 true,  buildExtrude},
    {"REVOLVED",    "Revolve",                 true,  buildRevolve},
    {"HOLE PACKAGE", "Hole",                   true,  buildHole},
    {"BLEND",       "Edge Blend",              true,  buildBlend},
    {"CHAMFER",     "Chamfer",                 true,  buildChamfer},
    {"RULED",       "Ruled",                   true,  buildRuled},
    {"UNITE",       "Unite",                   true,  buildBoolean},
    {"SUBTRACT",    "Subtract",                true,  buildBoolean},
    {"INTERSECT",   "Intersect",               true,  buildBoolean},
    {"SYMBOLIC_THREAD", "Symbolic Thread",     false, nullptr},
    {"Pattern Feature", "Pattern Feature",     true,  buildPattern},
    {"Instance Feature", "Instance Feature",   true,  nullptr},
    {"linear_iset", "Linear Instance Set",     true,  buildInstanceSet},
    {"circular_iset", "Circular Instance Set", true,  buildInstanceSet},
    {"INSTANCE",    "Instance",                true,  nullptr},
    {"BREP",        "Body",                    true,  buildBrep},
    {"EXTRACT_BODY", "Extract Body",           true,  buildBrep},
    {"UNPARAMETERIZED_FEATURE", "Body",        true,  buildBrep},
    {"CYLINDER",    "Cylinder",                true,  buildCylinder},
    {"CONE",        "Cone",                    true,  buildCone},
    {"SPHERE",      "Sphere",                  true,  buildSphere},
    {"TUBE",        "Tube",                    true,  buildTube},
    {"ASSOCIATIVE_ARC", "Arc",                 false, nullptr},
    {"FACE_COLOR",  "Color",                   false, nullptr},
    {"FSET",        "Feature Set",             false, nullptr},
    {"UDF_DEF",     "UDF Definition",          false, nullptr},
    {"UDF",         "User Defined Feature",    false, buildUdf},
    {"PORT",        "Port",                    false, nullptr}, // a routing port's feature
};

const char* const kParamKindNames[] = {
    "number", "integer", "text", "vector", "expression", "ids", "rules"};

const char* const kRuleKindNames[] = {
    "curveDumb", "curveFeature", "curveDumbFromPoints", "bodyDumb", "faceDumb", "edgeFace",
    "edgeIntersect", "edgeDumb"};
// clang-format on

template <class E, size_t N>
bool kindFromName(const char* const (&names)[N], const std::string& name, E& kind) {
    for (size_t i = 0; i < N; ++i) {
        if (name == names[i]) {
            kind = static_cast<E>(i);
            return true;
        }
    }
    return false;
}

} // namespace

const featureKindC* featureKind(const std::string& type) {
    for (const featureKindC& kind : kFeatureKinds) {
        if (type == kind.type) {
            return &kind;
        }
    }
    return nullptr;
}

const paramC* featureDataC::param(const std::string& key) const {
    auto it = params.find(key);
    return it == params.end() ? nullptr : &it->second;
}

const std::vector<uint32_t>& featureDataC::ids(const std::string& key) const {
    static const std::vector<uint32_t> kNone;
    const paramC* found = param(key);
    return found && found->kind == paramC::kindE::Ids ? found->ids : kNone;
}

const char* paramKindName(paramC::kindE kind) {
    return kParamKindNames[static_cast<size_t>(kind)];
}

bool paramKindFromName(const std::string& name, paramC::kindE& kind) {
    return kindFromName(kParamKindNames, name, kind);
}

const char* ruleKindName(ruleC::kindE kind) {
    return kRuleKindNames[static_cast<size_t>(kind)];
}

bool ruleKindFromName(const std::string& name, ruleC::kindE& kind) {
    return kindFromName(kRuleKindNames, name, kind);
}

paramC paramC::ofNumber(double value) {
    paramC param;
    param.kind = kindE::Number;
    param.number = value;
    return param;
}

paramC paramC::ofInteger(int64_t value) {
    paramC param;
    param.kind = kindE::Integer;
    param.integer = value;
    return param;
}

paramC paramC::ofText(std::string value) {
    paramC param;
    param.kind = kindE::Text;
    param.text = std::move(value);
    return param;
}

paramC paramC::ofVector(const vec3T& value) {
    paramC param;
    param.kind = kindE::Vector;
    param.vector = value;
    return param;
}

paramC paramC::ofExpression(uint32_t expression) {
    paramC param;
    param.kind = kindE::Expression;
    param.expression = expression;
    return param;
}

paramC paramC::ofIds(std::vector<uint32_t> ids) {
    paramC param;
    param.kind = kindE::Ids;
    param.ids = std::move(ids);
    return param;
}

paramC paramC::ofRules(std::vector<ruleC> rules) {
    paramC param;
    param.kind = kindE::Rules;
    param.rules = std::move(rules);
    return param;
}

} // namespace nxstandin
