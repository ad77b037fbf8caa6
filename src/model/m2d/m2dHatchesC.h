// The hatches of a figure: the container "M2DHATCHES", one hatch "M2DHATCH" and its pattern lines
// "M2DHATCHLINES". A hatch arrives resolved into straight lines plus the loops that bound it
// (m2dHatchLoopsC.h); here they are read, scaled and their loops' shapes marked.
#pragma once

#include "model/m2d/m2dBaseObjC.h"
#include "model/m2d/m2dLineC.h"

#include "model/meta/metaObjKeyContainerTemplateC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

class m2dHatchLoopsC;

/// The pattern lines of one hatch, its "LINE" children in figure coordinates. Owns bit, copy
/// rule, child-node cache and threads as metaObjKeyContainerC.
class m2dHatchLinesC : public m2dBaseObjC, public metaObjKeyContainerTemplateC<m2dLineC> {
public:
    m2dHatchLinesC() = default;
    /// Views (owns 0) or owns the node.
    m2dHatchLinesC(metaTreePtrT node, int32_t owns)
        : m2dBaseObjC(node, owns), metaObjKeyContainerTemplateC(node, owns) {}
    ~m2dHatchLinesC() override = default;

    /// "M2DHATCHLINES", the tag of its nodes.
    static mzComStringC keyword() { return mzComStringC("M2DHATCHLINES"); }

    /// The number of "LINE" children.
    int32_t getCount() const { return count(); }
    /// A view of the index-th "LINE"; a view without node outside 0 .. count - 1.
    m2dLineC getItem(int32_t index) const { return at(index); }
    /// Scales both points of every line by the factor (the lines counted again after each).
    void scale(double factor);
};

/// One hatch: its pattern lines "M2DHATCHLINES" and its boundary loops "M2DHATCHLOOPS", each
/// appended empty when missing. Owns bit and copy rule as metaObjectC; default-constructed it
/// views no node and owns none.
class m2dHatchC : public m2dBaseObjC {
public:
    m2dHatchC() = default;
    /// Views (owns 0) or owns the node.
    m2dHatchC(metaTreePtrT node, int32_t owns) : m2dBaseObjC(node, owns) {}
    /// Over the node of another façade by the copy rule (-1 keeps the bit the copy produced).
    m2dHatchC(const metaObjectC& other, int32_t ownsOverride) : m2dBaseObjC(other, ownsOverride) {}
    ~m2dHatchC() override = default;

    /// "M2DHATCH", the tag of its nodes.
    static mzComStringC keyword() { return mzComStringC("M2DHATCH"); }

    /// A view (not owning) of "M2DHATCHLINES".
    m2dHatchLinesC getLines();
    /// A view (not owning) of "M2DHATCHLOOPS" (include m2dHatchLoopsC.h to use the result).
    m2dHatchLoopsC getLoops();
    /// Scales the lines, then the loops' geometry; references stay.
    void scale(double factor);
    /// Writes the hatch index into "HATCHIDX" of every shape its loops reference.
    void markReferencedShapes(int32_t hatchIndex);
};

/// A figure's hatches, its "M2DHATCH" children in order; a hatch's index is its position among
/// them. Owns bit, copy rule, child-node cache and threads as metaObjKeyContainerC.
class m2dHatchesC : public m2dBaseObjC, public metaObjKeyContainerTemplateC<m2dHatchC> {
public:
    m2dHatchesC() = default;
    /// Views (owns 0) or owns the node.
    m2dHatchesC(metaTreePtrT node, int32_t owns)
        : m2dBaseObjC(node, owns), metaObjKeyContainerTemplateC(node, owns) {}
    ~m2dHatchesC() override = default;

    /// "M2DHATCHES", the tag of its nodes.
    static mzComStringC keyword() { return mzComStringC("M2DHATCHES"); }

    /// The number of "M2DHATCH" children.
    int32_t getCount() const { return count(); }
    /// A view of the index-th "M2DHATCH"; a view without node outside 0 .. count - 1.
    m2dHatchC getItem(int32_t index) const { return at(index); }
    /// Scales every child, whatever its tag, as a hatch.
    void scale(double factor);
    /// Marks the shapes referenced by the loops of every child, whatever its tag, with the
    /// child's position among all children (0, 1, ...): a shape referenced by several hatches
    /// ends with the last one's index. A reference whose target is not found writes nothing.
    /// Answers the number of children visited.
    int32_t markReferencedShapes();
};
