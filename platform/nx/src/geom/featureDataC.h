// The feature record (205): type, timestamp and place in the feature list, suppression, the
// parameters it is rebuilt from, the objects it owns, the body it made or changed, and the
// messages of its last rebuild. Also the table of feature kinds.
#pragma once

#include "geom/geomPayloads.h"

#include <map>
#include <string>
#include <vector>

namespace nxstandin {

// One parameter of a feature. Numbers the user can drive are expressions (by local id).
struct paramC {
    enum class kindE { Number, Integer, Text, Vector, Expression, Ids, Rules };

    kindE kind = kindE::Number;
    double number = 0.0;
    int64_t integer = 0;
    std::string text;
    vec3T vector{};
    uint32_t expression = 0;
    std::vector<uint32_t> ids;
    std::vector<ruleC> rules;

    static paramC ofNumber(double value);
    static paramC ofInteger(int64_t value);
    static paramC ofText(std::string value);
    static paramC ofVector(const vec3T& value);
    static paramC ofExpression(uint32_t expression);
    static paramC ofIds(std::vector<uint32_t> ids);
    static paramC ofRules(std::vector<ruleC> rules);
};

using featureParamsT = std::map<std::string, paramC>;

/* The file name of a parameter kind ("number" ...), and back. */
const char* paramKindName(paramC::kindE kind);
bool paramKindFromName(const std::string& name, paramC::kindE& kind);

class featureDataC : public objectPayloadC {
public:
    const char* kind() const override { return "feature"; }

    std::string type;  // "EXTRUDE", "DATUM_PLANE" ...
    int timestamp = 0; // creation order, kept by a reorder
    int order = 0;     // place in the feature list
    bool suppressed = false;
    bool browseable = true;
    bool internal = false;
    featureParamsT params;
    std::vector<uint32_t> parents; // features this one is built from
    std::vector<uint32_t> owned;   // objects the feature made and deletes with itself
    uint32_t body = 0;             // the body it made or changed, 0 when none
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
    std::string builtFrom; // the evaluated inputs of its last build ("" before the first)

    const paramC* param(const std::string& key) const;
    /* The ids of an Ids parameter, empty when there is none. */
    const std::vector<uint32_t>& ids(const std::string& key) const;
};

class featureBuildC;

// What the engine knows of a feature type: its display name (feature names), whether it makes
// or changes solid geometry, and how it is rebuilt (nullptr: nothing to rebuild, e.g. datums
// and sketches whose objects are fixed when they are made).
struct featureKindC {
    const char* type;
    const char* displayName;
    bool bodyFeature;
    void (*build)(featureBuildC& build);
};

/* The kind of a type text, nullptr for a type the engine does not know. */
const featureKindC* featureKind(const std::string& type);

} // namespace nxstandin
