// What the feature builders share: reading sections, smart objects and points handed to them,
// turning their expressions and booleans into feature parameters, the sections and collectors
// a builder makes for itself, and freeing what a destroyed builder leaves unused.
#pragma once

#include "NXOpen/GeometricUtilities/BooleanOperation.h"
#include "geom/featureDataC.h"
#include "session/sessionC.h"

#include <initializer_list>
#include <vector>

namespace NXOpen {
class Expression;
class Point;
class ScCollector;
class Section;
class TaggedObject;
} // namespace NXOpen

namespace nxstandin {

/* The rules of a section handed to a builder; a section without rules throws
   NX_ERR_SECTION_DEGENERATE. */
const ruleSetDataC& sectionOf(const sessionC& session, const NXOpen::Section* section);
/* The rules of a collector (edges, faces or bodies); without rules NX_ERR_FEATURE_PARAMETER. */
const ruleSetDataC& collectorOf(const sessionC& session, const NXOpen::ScCollector* collector);
const smartDataC& smartOf(const sessionC& session, const NXOpen::TaggedObject* object,
                          const char* what);
vec3T pointOf(const sessionC& session, const NXOpen::Point* point, const char* what);
uint32_t expressionId(const sessionC& session, tag_t part, const NXOpen::Expression* expression);

/* Makes the expression a parameter of the feature, which then owns it. */
void putExpression(const sessionC& session, tag_t part, featureDataC& feature, const char* key,
                   const NXOpen::Expression* expression);
/* The boolean's type and targets as feature parameters. */
void putBoolean(const sessionC& session, tag_t part,
                const NXOpen::GeometricUtilities::BooleanOperation& boolean, featureParamsT& params,
                std::vector<uint32_t>& targets);

/* The names of the edges the rules select, one a line, for a feature that keeps its edges by
   name; every edge must belong to the same body (returned in body). */
std::string edgeNamesOf(const partStateC& state, const std::vector<ruleC>& rules, uint32_t& body);

/* Makes the parent sketches of a feature internal (hidden from browsing). */
void hideParents(sessionC& session, tag_t part, const std::vector<uint32_t>& parents);
/* Deletes the builder's own expressions that the committed feature does not use. */
void releaseExpressions(sessionC& session, tag_t part,
                        const std::vector<const NXOpen::Expression*>& expressions, tag_t feature);
/* Deletes an object a builder made for itself (a section, collector or axis) when it still
   exists. */
void releaseObject(sessionC& session, const NXOpen::TaggedObject* set);

/* A new section or collector of the part (Sections.cpp). */
tag_t makeRuleSet(sessionC& session, tag_t part, bool collector, double chaining, double distance);

} // namespace nxstandin
