// m3dAnnotationSetFeatureC, the set of a feature's attributes ("ANNOTATIONSETFEAT").
#pragma once

#include "model/m3d/m3dAnnotationSetC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// A set of feature annotations. No class is registered for its tag: the set list skips it when
/// it scales or transforms, and its own scale and transform answer 0. Owns bit and copy rule as
/// metaObjectC; default-constructed it views no node and owns none.
class m3dAnnotationSetFeatureC : public m3dAnnotationSetC {
public:
    m3dAnnotationSetFeatureC() = default;
    /// Views (owns 0) or owns the node.
    m3dAnnotationSetFeatureC(metaTreePtrT node, int32_t owns) : m3dAnnotationSetC(node, owns) {}
    /// Over the node of another façade by the copy rule (-1 keeps the bit the copy produced);
    /// the list part's child cache starts empty.
    m3dAnnotationSetFeatureC(const metaObjectC& other, int32_t ownsOverride)
        : metaObjectVirtualDataBaseC(other, ownsOverride), m3dAnnotationSetC(other, ownsOverride) {}
    ~m3dAnnotationSetFeatureC() override = default;

    /// "ANNOTATIONSETFEAT", the tag of its nodes.
    static mzComStringC keyword() { return mzComStringC("ANNOTATIONSETFEAT"); }
    /// Writes that tag into out and answers out.
    static mzComStringC& typeKeyword(mzComStringC& out) { return out = keyword(); }
};
