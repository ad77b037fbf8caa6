// How a pattern lays out its copies: rectangular (a grid along one or two directions),
// circular (about an axis), general (from one point to others) or a reference to another
// pattern, with grid places marked deleted. The definition's expressions, point section and
// face collector belong to the builder that made it and are freed with it when unused.
#pragma once

#include "../../uf_defs.h"

#include <set>
#include <utility>

namespace NXOpen {

class Axis;
class Direction;
class Expression;
class NXObject;
class Point;
class ScCollector;
class Section;

namespace GeometricUtilities {

// The number of copies along one direction (or around the axis) and their pitch.
class PatternSpacing {
public:
    PatternSpacing(Expression* copies, Expression* pitch) : m_copies(copies), m_pitch(pitch) {}
    Expression* NCopies() const { return m_copies; }
    /* The distance between copies (rectangular patterns). */
    Expression* PitchDistance() const { return m_pitch; }
    /* The angle between copies in degrees (circular patterns). */
    Expression* PitchAngle() const { return m_pitch; }

private:
    Expression* m_copies;
    Expression* m_pitch;
};

class RectangularPattern {
public:
    RectangularPattern(PatternSpacing x, PatternSpacing y) : m_x(x), m_y(y) {}
    PatternSpacing* XSpacing() { return &m_x; }
    PatternSpacing* YSpacing() { return &m_y; }
    void SetXDirection(Direction* direction) { m_xDirection = direction; }
    Direction* XDirection() const { return m_xDirection; }
    void SetYDirection(Direction* direction) { m_yDirection = direction; }
    Direction* YDirection() const { return m_yDirection; }
    /* Without the y direction the grid is one row along x. */
    void SetUseYDirectionToggle(bool use) { m_useY = use; }
    bool UseYDirectionToggle() const { return m_useY; }
    void SetYFlip(bool flip) { m_yFlip = flip; }
    bool YFlip() const { return m_yFlip; }

private:
    PatternSpacing m_x;
    PatternSpacing m_y;
    Direction* m_xDirection = nullptr;
    Direction* m_yDirection = nullptr;
    bool m_useY = false;
    bool m_yFlip = false;
};

class CircularPattern {
public:
    explicit CircularPattern(PatternSpacing angular) : m_angular(angular) {}
    PatternSpacing* AngularSpacing() { return &m_angular; }
    void SetRotationAxis(Axis* axis) { m_axis = axis; }
    Axis* RotationAxis() const { return m_axis; }
    /* The point the axis runs through (the axis's own point when unset). */
    void SetRotationCenter(Point* center) { m_center = center; }
    Point* RotationCenter() const { return m_center; }

private:
    PatternSpacing m_angular;
    Axis* m_axis = nullptr;
    Point* m_center = nullptr;
};

class GeneralPattern {
public:
    explicit GeneralPattern(Section* to) : m_to(to) {}
    void SetFromLocationPoint(Point* from) { m_from = from; }
    Point* FromLocationPoint() const { return m_from; }
    /* The points the copies go to. */
    Section* ToPoints() const { return m_to; }

private:
    Point* m_from = nullptr;
    Section* m_to;
};

// How copies are oriented; recorded (copies keep the base's orientation).
class PatternOrientation {
public:
    explicit PatternOrientation(ScCollector* faces) : m_faces(faces) {}
    void SetGeneralOrientationOption(int option) { m_option = option; }
    int GeneralOrientationOption() const { return m_option; }
    void SetFollowFaceToggle(bool follow) { m_followFace = follow; }
    bool FollowFaceToggle() const { return m_followFace; }
    void SetFollowFaceProjDirOption(int option) { m_projection = option; }
    ScCollector* FollowFaceSelection() const { return m_faces; }

private:
    int m_option = 0;
    bool m_followFace = false;
    int m_projection = 0;
    ScCollector* m_faces;
};

// A pattern that follows another one (component patterns): the pattern and the instance of it
// that stands for the pattern's base.
class ReferencePattern {
public:
    void SetReferencedPattern(NXObject* pattern) { m_pattern = pattern; }
    NXObject* ReferencedPattern() const { return m_pattern; }
    void SetBaseInstance(int row, int column) { m_base = {row, column}; }
    std::pair<int, int> BaseInstance() const { return m_base; }

private:
    NXObject* m_pattern = nullptr;
    std::pair<int, int> m_base{0, 0};
};

class PatternDefinition {
public:
    enum PatternEnum {
        PatternEnumLinear = 0,
        PatternEnumCircular = 1,
        PatternEnumGeneral = 5,
        PatternEnumReference = 6
    };

    /* Makes its expressions, section and collector in the part. */
    explicit PatternDefinition(tag_t part);
    PatternDefinition(const PatternDefinition&) = delete;
    PatternDefinition& operator=(const PatternDefinition&) = delete;

    void SetPatternType(PatternEnum type) { m_type = type; }
    PatternEnum PatternType() const { return m_type; }
    RectangularPattern* RectangularDefinition() { return &m_rectangular; }
    CircularPattern* CircularDefinition() { return &m_circular; }
    GeneralPattern* GeneralDefinition() { return &m_general; }
    GeometricUtilities::PatternOrientation* PatternOrientation() { return &m_orientation; }
    ReferencePattern* ReferenceDefinition() { return &m_reference; }
    /* Marks the place x, y of the grid (k, 0 around a circle) as left out or back in. */
    void SetDeleteState(int x, int y, bool deleted);
    const std::set<std::pair<int, int>>& DeletedPlaces() const { return m_deleted; }
    /* Frees what the definition made and the committed feature does not use (for the builder
       that owns it, when it is destroyed). */
    void ReleaseUnused(tag_t committedFeature);

private:
    tag_t m_part;
    PatternEnum m_type = PatternEnumLinear;
    RectangularPattern m_rectangular;
    CircularPattern m_circular;
    GeneralPattern m_general;
    GeometricUtilities::PatternOrientation m_orientation;
    ReferencePattern m_reference;
    std::set<std::pair<int, int>> m_deleted;
};

class PatternService {
public:
    explicit PatternService(tag_t part) : m_definition(part) {}
    GeometricUtilities::PatternDefinition* PatternDefinition() { return &m_definition; }

private:
    GeometricUtilities::PatternDefinition m_definition;
};

} // namespace GeometricUtilities
} // namespace NXOpen
