// m3dAnnotationThreadSpecificationContainerC, the holder of a thread's specification
// ("ANNOTATIONTHREADSPEC"), whose first child is the thread specification.
#pragma once

#include "model/m3d/m3dAnnotationThreadKinds.h"
#include "model/m3d/m3dGeomOpBaseC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// The holder of a thread specification: its first child, cylindrical
/// ("ANNOTATIONCYLTHREADSPEC") or conical ("ANNOTATIONCONTHREADSPEC"), is the thread specification;
/// later children are not read. Owns bit and copy rule as metaObjectC; default-constructed it views
/// no node and owns none, as the registry makes its prototypes.
class m3dAnnotationThreadSpecificationContainerC : public m3dGeomOpBaseC {
public:
    m3dAnnotationThreadSpecificationContainerC() = default;
    /// Views (owns 0) or owns the node.
    m3dAnnotationThreadSpecificationContainerC(metaTreePtrT node, int32_t owns)
        : m3dGeomOpBaseC(node, owns) {}
    ~m3dAnnotationThreadSpecificationContainerC() override = default;

    /// "ANNOTATIONTHREADSPEC", the tag of its nodes.
    static mzComStringC keyword();
    /// Writes that tag into out and answers out.
    static mzComStringC& typeKeyword(mzComStringC& out) { return out = keyword(); }

    /// A view (not owning) of the first child, whatever its tag; an empty view when there is none.
    m3dAnnotationThreadSpecificationC getSpecification() const;

    /// Slot 0: the thread specification's own scale (the same for both kinds), its result answered;
    /// 0 when there is no specification.
    int32_t scale(double factor) override;
    /// Slot 1: the thread specification's own transform, its result answered; 0 when there is none.
    int32_t transform(const matrixC4x4<double>& matrix) override;
};

template <>
inline constexpr const char* metaObjectClassKeyword<m3dAnnotationThreadSpecificationContainerC> =
    "ANNOTATIONTHREADSPEC";
