// m3dSketchBaseC, a sketch: loops of 2D shapes in a plane placed by its matrix ("MAT"), with its
// placement reference, centre line and free shapes, its scale and transform, and the queries on
// its profile that the body features ask.
#pragma once

#include "model/features/m3dCenterLineC.h"
#include "model/features/m3dLoopC.h"
#include "model/features/m3dSketchOnC.h"

#include "model/m3d/m3dGeomOpBaseC.h"

#include "model/meta/geometryValues.h"
#include "model/meta/pageMemC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// A sketch of any kind over its node. A sketch point (u, v) lies at (u, v, 0, 1)·MAT; MAT reads
/// as the identity when missing or not 16 numbers. Accessors answer views (not owning); those
/// said to append add their child empty when it is missing, also when called only to read. Owns
/// bit and copy rule as metaObjectC; default-constructed it views no node and owns none. One
/// thread at a time uses one façade.
class m3dSketchBaseC : public m3dGeomOpBaseC {
public:
    m3dSketchBaseC() = default;
    /// Views (owns 0) or owns the node.
    m3dSketchBaseC(metaTreePtrT node, int32_t owns) : m3dGeomOpBaseC(node, owns) {}
    /// Over the node of another façade by the copy rule (-1 keeps the bit the copy produced).
    m3dSketchBaseC(const metaObjectC& other, int32_t ownsOverride)
        : m3dGeomOpBaseC(other, ownsOverride) {}
    ~m3dSketchBaseC() override = default;

    /// "SKETCH", the tag of sketch nodes.
    static mzComStringC keyword() { return mzComStringC("SKETCH"); }

    // ---- loops, placement, centre line (m3dSketchBaseC.cpp) -----------------------------------

    /// The sketch node as its list of "LOOP" children.
    m3dLoopsC getLoops() const;
    int32_t getLoopCount() const;
    /// The index-th "LOOP" child; an empty view when there is none.
    m3dLoopC getLoop(int32_t index) const;
    /// "SKETCHON" (appended when missing).
    m3dSketchOnC getSketchOn();
    /// A "CENTER" / "SKETCHSHAPECOL" child exists (creates nothing).
    bool hasCenterLine() const;
    bool hasShapeCollection() const;
    /// "CENTER" (appended when missing).
    m3dCenterLineC getCenterLine();
    /// Without a "CENTER" child 0, the outputs untouched and nothing created; else its "POINT" 0
    /// and "POINT" 1 ((0, 0) unless 2 numbers; appended when missing) and 1.
    int32_t getCenterLinePoints(vec2d* start, vec2d* end);
    /// "CENTER" (appended when missing) asked for its start and end; its answer.
    int32_t getCenterLineStartEnd(vec2d* start, vec2d* end);
    /// The centre line's start and end (CENTER appended when missing) mapped through MAT; 1.
    int32_t getCenterLinePoints3d(vec3d* start, vec3d* end);
    /// When the placement's "PLANE" string equals oldName exactly: removes a "FACE" of the
    /// placement and sets "PLANE" to newName; 1. Otherwise nothing changes (a "FACE" reference
    /// is never renamed here); 0.
    int32_t renamePlaneReference(const mzComStringC& oldName, const mzComStringC& newName);
    /// Every loop whose only shape is a circle gets two half arcs in its place; 1.
    int32_t splitCircleLoops();

    // ---- loops and the centre line (m3dSketchBaseC_loops.cpp) --------------------------------
    // A centre line of no length (ends within 1e-12) has no direction: no line lies on it and
    // nothing is snapped or rotated to it.

    /// m3dLoopC::mergeCollinearLines on every loop, first to last.
    void mergeCollinearLines();
    /// Every end point of every loop line nearer to the centre line than the tolerance (strictly)
    /// is moved onto it; each line's start and end are written back. 1 (also without a centre
    /// line).
    int32_t snapLinesToCenterLine(double tolerance);
    /// Whether the line is parallel to the centre line (1e-10 rule) with its start within 1e-8
    /// of it; false without a centre line.
    bool isLineOnCenterLine(const m3dLineC& line);
    /// The loop lines that lie on the centre line, in loop and child order; views, not owning.
    pageMemC<m3dLineC> getLinesOnCenterLine();
    /// Every loop whose last line with both ends nearer to the centre line than the tolerance is
    /// child j is turned so that it starts with that line (children j … n − 1, then 0 … j − 1);
    /// other loops stay. 1.
    int32_t rotateLoopsToCenterLine(double tolerance);
    /// Into shapes (emptied first): a view of every child of every loop, then the centre line
    /// when there is one; the count.
    int32_t collectShapes(pageMemC<mBaseShape2dC>& shapes);
    /// Every shape of every loop, then of the shape collection (appended when missing), then the
    /// centre line when there is one, moved by the 2D transform; 1.
    int32_t transformShapes(const mat3x3d& matrix);

    // ---- profile queries (m3dSketchBaseC_profile.cpp) -----------------------------------------

    /// The box over the boxes of all loops; without a loop 0 and the outputs untouched. With
    /// loops it starts from min (1e10, 1e10) and max (-1e10, -1e10) (what an empty loop leaves)
    /// and answers 1.
    int32_t getLoopsBoundingBox(vec2d* min, vec2d* max);
    /// The centre line's ends mapped through MAT; without a "CENTER" child 0, the outputs
    /// untouched and nothing created.
    int32_t getCenterLineAxis3d(vec3d* start, vec3d* end);
    /// 1 when the sketch has exactly one loop and it holds one "CIRCLE" (its centre and radius
    /// are written), or exactly two "ARC"s whose centres differ by at most 1e-6 per coordinate
    /// (the first arc's centre and radius are written); else 0. Null outputs are not written.
    int32_t isCircularProfile(vec2d* center = nullptr, double* radius = nullptr);

    // ---- scale and transform (m3dSketchBaseC.cpp) ---------------------------------------------

    /// MAT's origin (MAT appended as the identity when missing), the centre line when there is
    /// one, and the placement ("SKETCHON" appended) times the factor; 1, or 0 with nothing
    /// changed for a refused factor.
    int32_t scale(double factor) override;
    /// MAT becomes MAT·matrix; when that frame is left-handed its Y row is negated and the
    /// centre line, if any, reflected in y, so that its points keep their place. The placement,
    /// loops and free shapes stay. 1, or 0 with nothing changed for a refused matrix.
    int32_t transform(const matrixC4x4<double>& matrix) override;

    /// (x, y) -> (x, -y), the reflection that keeps a sketch's drawing in place when the Y row of
    /// its frame is negated.
    static mat3x3d reflectionInY();
};

/// The node is a name node tagged "SKETCH".
bool isSketch(const metaObjectC& facade);
/// The frame of rows 0 to 2 is left-handed: (row0 × row1) · row2 < 0.
bool isMirroringMatrix(const matrixC4x4<double>& matrix);
