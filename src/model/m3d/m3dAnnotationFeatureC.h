// m3dAnnotationFeatureC, an attribute of a whole feature ("ANNOTATIONFEAT"), such as its colour,
// carried as a class-instance payload "FACD".
#pragma once

#include "model/m3d/m3dAnnotationC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// A feature annotation. No class is registered for its tag: scaling or transforming it answers 0
/// and changes nothing, as a payload has no geometry. Owns bit and copy rule as metaObjectC;
/// default-constructed it views no node and owns none.
class m3dAnnotationFeatureC : public m3dAnnotationC {
public:
    m3dAnnotationFeatureC() = default;
    /// Views (owns 0) or owns the node.
    m3dAnnotationFeatureC(metaTreePtrT node, int32_t owns) : m3dAnnotationC(node, owns) {}
    /// Over the node of another façade by the copy rule (-1 keeps the bit the copy produced).
    m3dAnnotationFeatureC(const metaObjectC& other, int32_t ownsOverride)
        : m3dAnnotationC(other, ownsOverride) {}
    ~m3dAnnotationFeatureC() override = default;

    /// "ANNOTATIONFEAT", the tag of its nodes.
    static mzComStringC keyword() { return mzComStringC("ANNOTATIONFEAT"); }
    /// Writes that tag into out and answers out.
    static mzComStringC& typeKeyword(mzComStringC& out) { return out = keyword(); }
};
