// m3dAnnotationSetsC, the annotation sets of a part, an assembly or a feature ("ANNOTATIONSETS"), a
// list of set children of any kinds.
#pragma once

#include "model/m3d/m3dAnnotationSetC.h"
#include "model/m3d/m3dGeomOpBaseC.h"

#include "model/meta/metaObjKeyContainerTemplateC.h"
#include "model/meta/metaObjectInterfaceHlpC.h"
#include "model/meta/pageMemC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// The annotation sets, in document order; count() is their number. Its list part and its
/// geometry part view one node. Owns bit and copy rule as metaObjectC; default-constructed it views
/// no node and owns none, as the registry makes its prototypes.
class m3dAnnotationSetsC : public metaObjListObjectCommonBaseTemplateC<m3dAnnotationSetC>,
                           public m3dGeomOpBaseC {
public:
    m3dAnnotationSetsC() = default;
    /// Views (owns 0) or owns the node.
    m3dAnnotationSetsC(metaTreePtrT node, int32_t owns)
        : metaObjListObjectCommonBaseTemplateC(node, owns), m3dGeomOpBaseC(node, owns) {}
    ~m3dAnnotationSetsC() override = default;

    /// "ANNOTATIONSETS", the tag of its nodes.
    static mzComStringC keyword();
    /// Writes that tag into out and answers out.
    static mzComStringC& typeKeyword(mzComStringC& out) { return out = keyword(); }

    /// A view (not owning) of the index-th set, whatever its kind; an empty view when none.
    m3dAnnotationSetC getSet(int32_t index) const;
    /// A view (not owning) of the first set tagged with the kind; a new empty set of that kind is
    /// appended as the last child when there is none. An empty view for an empty façade.
    m3dAnnotationSetC getSetOfKind(const mzComStringC& kind);
    /// Appends a new empty set of the kind as the last child, also when one exists, and answers
    /// a view (not owning) of it; an empty view for an empty façade.
    m3dAnnotationSetC addSet(const mzComStringC& kind);

    /// The annotations of every set (every child, whatever its kind) whose payload instance is
    /// named className (m3dAnnotationSetC::findByFacdName), the sets in their order; views.
    pageMemC<m3dAnnotationC> findByFacdName(const char* className) const;

    /// Slot 0: every set scaled through the class of its kind (a kind without class is skipped);
    /// 1.
    int32_t scale(double factor) override;
    /// Slot 1: every set transformed through the class of its kind; 1.
    int32_t transform(const matrixC4x4<double>& matrix) override;
};

template <>
inline constexpr const char* metaObjectClassKeyword<m3dAnnotationSetsC> = "ANNOTATIONSETS";
