// Preferences of a part (modelling settings: curve optimisation, distance tolerance) and of the
// session (sketching, PDM).
#pragma once

#include "../uf_defs.h"

namespace NXOpen {

namespace Preferences {

class AnnotationPreferences;

class PartModeling {
public:
    explicit PartModeling(tag_t part) : m_part(part) {}
    bool OptimizeCurve() const;
    void SetOptimizeCurve(bool optimize);
    double DistanceToleranceData() const;
    /* Must be positive. */
    void SetDistanceToleranceData(double tolerance);

private:
    tag_t m_part;
};

class PartPreferences {
public:
    explicit PartPreferences(tag_t part) : m_modeling(part), m_part(part) {}
    PartModeling* Modeling() { return &m_modeling; }
    /* The part's annotation preferences (Annotations/AnnotationData.h). */
    AnnotationPreferences* Annotation();

private:
    PartModeling m_modeling;
    tag_t m_part;
};

// How the session sketches: kept for the session (not saved with parts, not undone). The
// stand-in infers and dimensions nothing, so they only read back what was set.
class SessionSketch {
public:
    bool CreateInferredConstraints() const;
    void SetCreateInferredConstraints(bool create);
    bool ContinuousAutoDimensioning() const;
    void SetContinuousAutoDimensioning(bool on);
    int DimensionLabel() const;
    void SetDimensionLabel(int label);
};

// How the session loads and saves parts under Teamcenter: NX's numbers, kept for the session
// (not undone) and read back as they were set; the stand-in gives them no meaning.
class SessionPdm {
public:
    enum SynchroniseOnLoadType : int { SynchroniseOnLoadTypeNone = 0 };
    enum SynchroniseOnSaveType : int { SynchroniseOnSaveTypeNone = 0 };
    enum UnpopulatedBehaviourType : int { UnpopulatedBehaviourTypeNone = 0 };

    SynchroniseOnLoadType SynchroniseOnLoad() const;
    void SetSynchroniseOnLoad(SynchroniseOnLoadType value);
    SynchroniseOnSaveType SynchroniseOnSave() const;
    void SetSynchroniseOnSave(SynchroniseOnSaveType value);
    UnpopulatedBehaviourType UnpopulatedBehaviour() const;
    void SetUnpopulatedBehaviour(UnpopulatedBehaviourType value);
};

class SessionPreferences {
public:
    SessionSketch* Sketch() { return &m_sketch; }
    SessionPdm* Pdm() { return &m_pdm; }

private:
    SessionSketch m_sketch;
    SessionPdm m_pdm;
};

} // namespace Preferences
} // namespace NXOpen
