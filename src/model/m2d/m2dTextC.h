// m2dTextC, a text of a drawing ("TEXT"), registered among the 2D shapes so that the family's
// operations reach texts too.
#pragma once

#include "model/m2d/m2dShapeBaseC.h"
#include "model/m2d/mBaseShape2dC.h"

#include "model/meta/metaObjPoint3dC.h"
#include "model/meta/metaObjectInterfaceHlpC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// A drawing text; its drawing part and its shape part view one node. Its children: "TEXT" the
/// content, "POINT" the reference point (x, y), "ANGLE", "HEIGHT" (character height), "TEXTBH"
/// and "TEXTBW" (height and width of the text's box) and "TEXTRELPOS" (position code relative
/// to the point). Each reader appends its child empty when it is missing and reads it as 0,
/// (0, 0) or the empty text; found (may be null) is 1 when a number was there. A text has no
/// points: length, box, sampling, ends and conversion are the family defaults (0, nothing
/// written). Owns bit and copy rule as metaObjectC; default-constructed it views no node and owns
/// none, as the registry makes its prototypes.
class m2dTextC : public m2dShapeBaseC, public mBaseShape2dC {
public:
    m2dTextC() = default;
    /// Views (owns 0) or owns the node.
    m2dTextC(metaTreePtrT node, int32_t owns)
        : m2dShapeBaseC(node, owns), mBaseShape2dC(node, owns) {}
    /// Over the node of another view, by the copy rule with the owns override (-1 keeps the
    /// bit the copy produced).
    m2dTextC(const metaObjectC& other, int32_t ownsOverride)
        : metaObjectVirtualDataBaseC(other, ownsOverride), m2dShapeBaseC(other, ownsOverride),
          mBaseShape2dC(other.getNodeHandle(), 0) {}
    ~m2dTextC() override = default;

    /// "TEXT", the tag of its nodes.
    static mzComStringC getClassName() { return mzComStringC("TEXT"); }
    static mzComStringC keyword() { return getClassName(); }

    /// Writes the content "TEXT" into the text and answers it.
    mzComStringC& getText(mzComStringC& text);
    /// "POINT" as a 2D point: (0, 0) unless it holds exactly two numbers.
    void getPosition(vec2d* position);
    /// A view (not owning) of "POINT".
    mObjPoint2dC getPoint();
    double getAngle(int32_t* found = nullptr);
    double getHeight(int32_t* found = nullptr);
    double getBoxHeight(int32_t* found = nullptr);
    double getBoxWidth(int32_t* found = nullptr);
    int32_t getRelPos(int32_t* found = nullptr);
    void setHeight(double height);
    void setBoxHeight(double height);

    /// Moves "POINT" as the row vector (x, y, 1) times the matrix, written back as exactly two
    /// numbers; angle, height and box stay, so a rotation moves the text but does not turn it.
    /// 1.
    int32_t transform(const mat3x3d& matrix) override;
    /// Multiplies "TEXTBH", "TEXTBW" and "HEIGHT" by the factor and writes "POINT" as
    /// (factor x, factor y), exactly two numbers; "ANGLE" and "TEXTRELPOS" stay. The box width
    /// scales with the height, so the width factor a builder derives from the two keeps across
    /// a change of unit. 1.
    int32_t scale(double factor) override;
};

template <> inline constexpr const char* metaObjectClassKeyword<m2dTextC> = "TEXT";
