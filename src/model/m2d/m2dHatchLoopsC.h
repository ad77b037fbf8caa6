// The boundary loops of a hatch: the container "M2DHATCHLOOPS", one loop "M2DHATCHLOOP", the
// loop's own copy of its boundary geometry "M2DHATCHLOOPGEOM" and the references "MOREF" to the
// figure items the loop was made from, with the marking of those items.
#pragma once

#include "model/m2d/m2dBaseObjC.h"
#include "model/m2d/m2dShapeBaseC.h"
#include "model/m2d/mBaseShapes2dC.h"

#include "model/meta/metaObjKeyContainerTemplateC.h"
#include "model/meta/metaObjectRefC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// A shape referenced by a hatch loop; it carries the hatch's index "HATCHIDX". Owns bit and copy
/// rule as metaObjectC; default-constructed it views no node and owns none.
class m2dHatchShapeC : public m2dShapeBaseC {
public:
    m2dHatchShapeC() = default;
    m2dHatchShapeC(metaTreePtrT node, int32_t owns) : m2dShapeBaseC(node, owns) {}
    ~m2dHatchShapeC() override = default;

    /// Writes "HATCHIDX" (appended when missing).
    void setHatchIndex(int32_t hatchIndex);
    /// The "HATCHIDX" integer (appended empty when missing); 0 when none is stored.
    int32_t getHatchIndex(int32_t* found = nullptr);
};

/// One reference of a loop, a reference record "MOREF": the tree service's passes keep its
/// target across saving and loading as for every reference. Owns bit and copy rule as
/// metaObjectC.
class m2dHatchLoopRefListEntryC : public m2dBaseObjC, public metaObjectRefC {
public:
    m2dHatchLoopRefListEntryC() = default;
    m2dHatchLoopRefListEntryC(metaTreePtrT node, int32_t owns)
        : m2dBaseObjC(node, owns), metaObjectRefC(node, owns) {}
    ~m2dHatchLoopRefListEntryC() override = default;

    /// "MOREF", the tag of its nodes.
    static mzComStringC keyword() { return mzComStringC(metaObjectClassKeyword<metaObjectRefC>); }

    /// A view (not owning) of the referenced node; a view without node when the target is not
    /// found.
    m2dShapeBaseC getTargetShape();
};

/// The references of a loop, its "MOREF" children. Owns bit, copy rule, child-node cache and
/// threads as metaObjKeyContainerC.
class m2dHatchLoopRefListC : public m2dBaseObjC,
                             public metaObjKeyContainerTemplateC<m2dHatchLoopRefListEntryC> {
public:
    m2dHatchLoopRefListC() = default;
    m2dHatchLoopRefListC(metaTreePtrT node, int32_t owns)
        : m2dBaseObjC(node, owns), metaObjKeyContainerTemplateC(node, owns) {}
    ~m2dHatchLoopRefListC() override = default;

    /// "M2DHATCHLOOPSHREFS", the tag of its nodes.
    static mzComStringC keyword() { return mzComStringC("M2DHATCHLOOPSHREFS"); }

    /// Writes the hatch index into "HATCHIDX" of the target of every child, whatever its tag,
    /// viewed as a reference; a child whose target is not found is skipped.
    void markReferencedShapes(int32_t hatchIndex);
};

/// The loop's own copy of its boundary geometry: its children, any tag, are 2D shapes. Owns bit,
/// copy rule, child-node cache and threads as metaObjListContainerC.
class m2dHatchLoopShapeListC : public mBaseShapes2dC {
public:
    m2dHatchLoopShapeListC() = default;
    m2dHatchLoopShapeListC(metaTreePtrT node, int32_t owns) : mBaseShapes2dC(node, owns) {}
    /// A new free "M2DHATCHLOOPGEOM" node, viewed, and owned when the flag is set.
    explicit m2dHatchLoopShapeListC(int32_t owns);
    ~m2dHatchLoopShapeListC() override = default;

    /// "M2DHATCHLOOPGEOM", the tag of its nodes.
    static mzComStringC keyword() { return mzComStringC("M2DHATCHLOOPGEOM"); }
};

/// One boundary loop: its geometry "M2DHATCHLOOPGEOM" and its references "M2DHATCHLOOPSHREFS",
/// each appended empty when missing. Owns bit and copy rule as metaObjectC.
class m2dHatchLoopC : public m2dBaseObjC {
public:
    m2dHatchLoopC() = default;
    m2dHatchLoopC(metaTreePtrT node, int32_t owns) : m2dBaseObjC(node, owns) {}
    ~m2dHatchLoopC() override = default;

    /// "M2DHATCHLOOP", the tag of its nodes.
    static mzComStringC keyword() { return mzComStringC("M2DHATCHLOOP"); }

    /// Views (not owning) of "M2DHATCHLOOPGEOM" and "M2DHATCHLOOPSHREFS".
    m2dHatchLoopShapeListC getGeometry();
    m2dHatchLoopRefListC getReferences();
    /// Scales every shape of the geometry through its class; references stay.
    void scale(double factor);
    /// Marks the targets of the references with the hatch index.
    void markReferencedShapes(int32_t hatchIndex);
};

/// The boundary loops of a hatch, its "M2DHATCHLOOP" children. Owns bit, copy rule, child-node
/// cache and threads as metaObjKeyContainerC.
class m2dHatchLoopsC : public m2dBaseObjC, public metaObjKeyContainerTemplateC<m2dHatchLoopC> {
public:
    m2dHatchLoopsC() = default;
    m2dHatchLoopsC(metaTreePtrT node, int32_t owns)
        : m2dBaseObjC(node, owns), metaObjKeyContainerTemplateC(node, owns) {}
    ~m2dHatchLoopsC() override = default;

    /// "M2DHATCHLOOPS", the tag of its nodes.
    static mzComStringC keyword() { return mzComStringC("M2DHATCHLOOPS"); }

    /// The number of "M2DHATCHLOOP" children.
    int32_t getCount() const { return count(); }
    /// A view of the index-th "M2DHATCHLOOP"; a view without node outside 0 .. count - 1.
    m2dHatchLoopC getItem(int32_t index) const { return at(index); }
    /// Scales every child, whatever its tag, as a loop.
    void scale(double factor);
    /// Marks the references of every child, whatever its tag, as a loop.
    void markReferencedShapes(int32_t hatchIndex);
};
