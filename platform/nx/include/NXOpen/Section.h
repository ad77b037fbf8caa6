// Sections (the profiles of extrudes and revolves) and collectors (the edges or faces of blends),
// the selection rules they are filled with, and the part's factories for all three.
#pragma once

#include "NXMathTypes.h"
#include "NXObject.h"

#include <memory>
#include <vector>

namespace NXOpen {

namespace Features {
class Feature;
}
class Body;
class Curve;
class Edge;
class Face;
class Point;

// A rule names the objects it selects; it is copied into a section or collector when added.
// Rules are owned by the factory that made them.
class SelectionIntentRule {
public:
    enum RuleType {
        RuleTypeCurveDumb = 0,
        RuleTypeCurveFeature = 1,
        RuleTypeCurveDumbFromPoints = 2,
        RuleTypeBodyDumb = 3,
        RuleTypeFaceDumb = 4,
        RuleTypeEdgeFace = 5,
        RuleTypeEdgeIntersect = 6
    };

    SelectionIntentRule(RuleType type, std::vector<tag_t> objects, std::vector<tag_t> others,
                        bool includeSheets)
        : m_type(type), m_objects(std::move(objects)), m_others(std::move(others)),
          m_includeSheets(includeSheets) {}
    virtual ~SelectionIntentRule() = default;

    RuleType Type() const { return m_type; }
    const std::vector<tag_t>& Objects() const { return m_objects; }
    const std::vector<tag_t>& OtherObjects() const { return m_others; }
    bool IncludeSheets() const { return m_includeSheets; }

private:
    RuleType m_type;
    std::vector<tag_t> m_objects;
    std::vector<tag_t> m_others;
    bool m_includeSheets;
};

class Section : public NXObject {
public:
    enum Mode { ModeCreate = 0, ModeEdit = 1 };
    enum AllowTypes {
        AllowTypesOnlyCurves = 1,
        AllowTypesOnlyPoints = 2,
        AllowTypesCurvesAndPoints = 3
    };

    using NXObject::NXObject;

    void AllowSelfIntersection(bool allow);
    /* Appends copies of the rules; the other arguments are taken as NX takes them and do not
       change what the rules select. */
    void AddToSection(const std::vector<SelectionIntentRule*>& rules, NXObject* seed,
                      NXObject* startConnector, NXObject* endConnector, const Point3d& helpPoint,
                      Mode mode, bool chainWithinFeature);
    void SetDistanceTolerance(double tolerance);
    void SetChainingTolerance(double tolerance);
    void SetAllowedEntityTypes(AllowTypes types);
    /* Deletes the section; features made from it keep their copy of its rules. */
    void Destroy();
};

class SectionCollection {
public:
    explicit SectionCollection(tag_t part) : m_part(part) {}
    Section* CreateSection();
    Section* CreateSection(double chainingTolerance, double distanceTolerance,
                           double angleTolerance);

private:
    tag_t m_part;
};

class ScCollector : public NXObject {
public:
    using NXObject::NXObject;
    void ReplaceRules(const std::vector<SelectionIntentRule*>& rules, bool createRulesWoUpdate);
    /* The bodies, faces or edges the rules select now. */
    std::vector<NXObject*> GetObjects() const;
    void Destroy();
};

class ScCollectorCollection {
public:
    explicit ScCollectorCollection(tag_t part) : m_part(part) {}
    ScCollector* CreateCollector();

private:
    tag_t m_part;
};

class ScRuleFactory {
public:
    explicit ScRuleFactory(tag_t part);
    ~ScRuleFactory();
    ScRuleFactory(const ScRuleFactory&) = delete;
    ScRuleFactory& operator=(const ScRuleFactory&) = delete;

    SelectionIntentRule* CreateRuleCurveDumb(const std::vector<Curve*>& curves);
    /* Every curve of the features (the curves of a sketch). */
    SelectionIntentRule* CreateRuleCurveFeature(const std::vector<Features::Feature*>& features);
    SelectionIntentRule* CreateRuleCurveDumbFromPoints(const std::vector<Point*>& points);
    SelectionIntentRule* CreateRuleBodyDumb(const std::vector<Body*>& bodies, bool includeSheets);
    SelectionIntentRule* CreateRuleFaceDumb(const std::vector<Face*>& faces);
    /* Every edge of the faces. */
    SelectionIntentRule* CreateRuleEdgeFace(const std::vector<Face*>& faces);
    /* The edges where a face of the first list meets one of the second. */
    SelectionIntentRule* CreateRuleEdgeIntersect(const std::vector<Face*>& faces,
                                                 const std::vector<Face*>& otherFaces);

private:
    SelectionIntentRule* add(SelectionIntentRule::RuleType type, std::vector<tag_t> objects,
                             std::vector<tag_t> others, bool includeSheets);

    tag_t m_part;
    std::vector<std::unique_ptr<SelectionIntentRule>> m_rules;
};

} // namespace NXOpen
