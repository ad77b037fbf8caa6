// mBaseShapes2dC, an ordered list of 2D shapes, and the operations on any container of shapes:
// moving, scaling and boxing all its shapes through the classes registered for their keywords.
#pragma once

#include "model/m2d/mBaseShape2dC.h"

#include "model/meta/geometryValues.h"
#include "model/meta/metaObjKeyContainerTemplateC.h"
#include "model/meta/pageMemC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// A list whose children, any keyword, are shape nodes in order (a hatch loop's geometry, a
/// sketch's shapes or loop); the owner decides the list node's keyword. Owns bit, copy rule,
/// child-node cache and threads as metaObjListContainerC.
class mBaseShapes2dC : public metaObjListObjectCommonBaseTemplateC<mBaseShape2dC> {
public:
    mBaseShapes2dC() = default;
    /// Views (owns 0) or owns the node.
    mBaseShapes2dC(metaTreePtrT node, int32_t owns)
        : metaObjListObjectCommonBaseTemplateC(node, owns) {}
    /// Over the node of another view, by the copy rule with the owns override.
    mBaseShapes2dC(const metaObjectC& other, int32_t ownsOverride)
        : metaObjListObjectCommonBaseTemplateC(other, ownsOverride) {}
    ~mBaseShapes2dC() override = default;

    /// A view (not owning) of the index-th child, whatever its keyword; found is 1 when it
    /// exists, else 0 and the view has no node.
    mBaseShape2dC getShapeAt(int32_t index, int32_t* found) const;
    /// A new empty child with the tag appended as the last child, viewed (not owning); an empty
    /// view for a list without node.
    mBaseShape2dC addShape(const mzComStringC& tag);
    /// Appends the shape's node (a clone of it when clone is set) as the last child; nothing for
    /// a shape without node.
    void appendShapeNode(const metaObjectC& shape, int32_t clone);
};

// The container operations take any view whose node's children are shapes (shape lists, loops,
// figure item lists). Each child goes through the class registered for its keyword in the family
// "mBaseShape2dC"; children without one (or without a name) are skipped.

/// Transforms every shape by the matrix; the single results are ignored.
void transformShapes2d(const metaObjectC& container, const mat3x3d& matrix);
/// Scales every shape by the factor; a factor equal to 0 changes nothing.
void scaleShapes2d(const metaObjectC& container, double factor);
/// The box over the boxes of all shapes that produce one, starting from min (1e10, 1e10) and
/// max (-1e10, -1e10); 1 when at least one shape produced a box, else 0 with those start values.
int32_t getBoundingBoxShapes2d(const metaObjectC& container, vec2d* min, vec2d* max);

/// Keywords compared exactly with the children's keywords by convertShapes2d.
using mShapeKeywordListT = pageMemC<mzComStringC>;

/// Converts or copies the source's children, in order, into the target after its children.
/// Whether a child is converted follows from the mode and whether its keyword (the empty text
/// for a node without a name) is one of the keywords: mode 0 converts the listed ones, mode 1
/// those not listed, any other mode none; the others are copied (a deep copy, inserted directly
/// after the node placed last). A converted child is viewed as a plain shape and written as
/// lines, arcs and circles by its class's convertToLinesAndArcs with the step and the tolerance;
/// one that yields nothing (a point shape, a text, a keyword without a class) is dropped.
/// Answers the number of shape nodes the conversions wrote (copies are not counted); 0 and
/// nothing changed for a target without node, and for a tolerance that is not a finite number
/// above 0 (with an error line in the log).
int32_t convertShapes2d(const metaObjectC& source, int32_t mode, const mShapeKeywordListT& keywords,
                        double step, double tolerance, metaObjectC& target);
