// m3dAnnotationThreadC, the thread annotation ("ANNOTATIONTHREAD"), which holds its thread
// specification.
#pragma once

#include "model/m3d/m3dAnnotationC.h"
#include "model/m3d/m3dAnnotationThreadKindHolder.h"
#include "model/m3d/m3dAnnotationThreadKinds.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// A thread annotation: its "ANNOTATIONTHREADSPEC" child holds the thread specification. Owns bit
/// and copy rule as metaObjectC; default-constructed it views no node and owns none, as the
/// registry makes its prototypes.
class m3dAnnotationThreadC : public m3dAnnotationC {
public:
    m3dAnnotationThreadC() = default;
    /// Views (owns 0) or owns the node.
    m3dAnnotationThreadC(metaTreePtrT node, int32_t owns) : m3dAnnotationC(node, owns) {}
    /// Over the node of another façade by the copy rule (-1 keeps the bit the copy produced).
    m3dAnnotationThreadC(const metaObjectC& other, int32_t ownsOverride)
        : m3dAnnotationC(other, ownsOverride) {}
    ~m3dAnnotationThreadC() override = default;

    /// "ANNOTATIONTHREAD", the tag of its nodes.
    static mzComStringC keyword();
    /// Writes that tag into out and answers out.
    static mzComStringC& typeKeyword(mzComStringC& out) { return out = keyword(); }

    /// The "ANNOTATIONTHREADSPEC" child, appended empty when missing (not owning).
    m3dAnnotationThreadSpecificationContainerC getSpecificationContainer();
    /// The container's thread specification (see m3dAnnotationThreadSpecificationContainerC).
    m3dAnnotationThreadSpecificationC getSpecification();

    /// Slot 0: the thread specification's own scale, its result answered.
    int32_t scale(double factor) override;
    /// Slot 1: the thread specification's own transform, its result answered.
    int32_t transform(const matrixC4x4<double>& matrix) override;
};

template <>
inline constexpr const char* metaObjectClassKeyword<m3dAnnotationThreadC> = "ANNOTATIONTHREAD";
