// m3dLoopC, a closed loop of sketch shapes ("LOOP"), and m3dLoopsC, the loops of a sketch: their
// scaling and the replacement of a loop made of one full circle by two half arcs.
#pragma once

#include "model/features/m3dShapesC.h"

#include "model/m3d/m3dBaseObjC.h"

#include "model/meta/metaObjKeyContainerTemplateC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>
#include <vector>

/// A loop: its children, any tag, are its shapes in contour order; nothing checks that they
/// meet. Rules as m3dShapesC.
class m3dLoopC : public m3dShapesC {
public:
    m3dLoopC() = default;
    /// Views (owns 0) or owns the node.
    m3dLoopC(metaTreePtrT node, int32_t owns) : m3dShapesC(node, owns) {}
    ~m3dLoopC() override = default;

    /// "LOOP", the tag of loops in a sketch.
    static mzComStringC keyword() { return mzComStringC("LOOP"); }

    /// When the loop holds exactly one child and it is a "CIRCLE" of a radius other than 0, puts
    /// two new "ARC" children in its place: the upper half from (cx + r, cy) through (cx, cy + r)
    /// to (cx − r, cy), then the lower half back through (cx, cy − r), so the loop runs once
    /// counter-clockwise around the circle. The circle node is released. Any other loop, and a
    /// circle without radius (whose halves would have no centre), stay as they are. 1.
    int32_t splitLoneCircle();
    /// Joins each run of collinear lines into one line (m3dLoopC_merge.cpp): lines of no length
    /// (end within 1e-8 of start per coordinate) are removed first while another shape remains;
    /// then, walking the loop once and wrapping to its first shape, a line C that follows a line
    /// P, parallel to it (1e-10 rule) with its start on P's line within 1e-8, takes P's start and
    /// P is removed, so the later node stays. Another shape between two lines keeps them apart;
    /// the walk never removes the line it stands on.
    void mergeCollinearLines();
};

/// The "LOOP" children of a sketch node, in order (its other children are skipped). It holds two
/// metaObjectC parts, its keyed container and its 3D object part, over the sketch node. Owns bit,
/// copy rule, child-node cache and threads as metaObjKeyContainerC.
class m3dLoopsC : public metaObjKeyContainerTemplateC<m3dLoopC>, public m3dBaseObjC {
public:
    /// Views (owns 0) or owns the node.
    m3dLoopsC(metaTreePtrT node, int32_t owns)
        : metaObjKeyContainerTemplateC<m3dLoopC>(node, owns), m3dBaseObjC(node, owns) {}
    /// Over the node of another façade by the copy rule (-1 keeps the bit the copy produced);
    /// both parts view the one node so made.
    m3dLoopsC(const metaObjectC& other, int32_t ownsOverride)
        : metaObjectVirtualDataBaseC(other, ownsOverride), metaObjKeyContainerTemplateC<m3dLoopC>(
                                                               other, ownsOverride),
          m3dBaseObjC(other.getNodeHandle(), 0) {}
    ~m3dLoopsC() override = default;

    /// The number of "LOOP" children.
    int32_t getLoopCount() const;
    /// A view (not owning) of the index-th "LOOP" child; an empty view when there is none.
    m3dLoopC getLoop(int32_t index) const;
    /// The first "LOOP" child; an empty view when there is none.
    m3dLoopC getFirstLoop() const { return getLoop(0); }
    /// The nodes of the "LOOP" children, in order, found in one walk: a loop over getLoop(i)
    /// that edits any tree walks again from the first loop at each step.
    std::vector<metaTreePtrT> loopNodes() const;
    /// Scales every shape of every loop, last loop first, through its class's scale; a factor of
    /// 0 changes nothing.
    void scale(double factor);
    /// splitLoneCircle on every loop, first to last; 1.
    int32_t splitCircles();
    /// The number of shapes of all loops together; 0 without loops.
    int32_t countShapes() const;
    /// Appends the loop's node as the last child (a copy of it when copy is set, else the node
    /// itself, which then leaves its parent) and answers a view (not owning) of what was
    /// appended; an empty view when this list or the loop has no node. A node appended itself
    /// belongs to this list's tree: the loop's façade must not own it.
    m3dLoopC attachLoop(const m3dLoopC& loop, bool copy);
};
