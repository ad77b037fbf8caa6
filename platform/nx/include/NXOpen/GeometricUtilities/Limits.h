// Limits of an extrude or revolve: a start and an end, each a value expression the builder owns
// (distances, or angles in degrees). Set a value through its expression's right-hand side.
#pragma once

namespace NXOpen {

class Expression;

namespace GeometricUtilities {

class Extend {
public:
    explicit Extend(Expression* value) : m_value(value) {}
    Expression* Value() const { return m_value; }

private:
    Expression* m_value;
};

class Limits {
public:
    Limits(Expression* start, Expression* end) : m_start(start), m_end(end) {}
    Extend* StartExtend() { return &m_start; }
    Extend* EndExtend() { return &m_end; }

private:
    Extend m_start;
    Extend m_end;
};

// The draft of an extrude's sides: none, from the section's plane, or from the start limit,
// by the front angle (degrees; positive tapers inward along the extrusion).
class SimpleDraft {
public:
    enum SimpleDraftType {
        SimpleDraftTypeNoDraft = 0,
        SimpleDraftTypeSimpleFromProfile = 1,
        SimpleDraftTypeSimpleFromStart = 2
    };

    explicit SimpleDraft(Expression* frontAngle) : m_frontAngle(frontAngle) {}
    SimpleDraftType DraftOption() const { return m_option; }
    void SetDraftOption(SimpleDraftType option) { m_option = option; }
    Expression* FrontDraftAngle() const { return m_frontAngle; }

private:
    SimpleDraftType m_option = SimpleDraftTypeNoDraft;
    Expression* m_frontAngle;
};

} // namespace GeometricUtilities
} // namespace NXOpen
