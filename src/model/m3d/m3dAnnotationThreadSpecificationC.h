// m3dAnnotationThreadSpecificationC, the thread specification and its two kinds, cylindrical
// ("ANNOTATIONCYLTHREADSPEC") and conical ("ANNOTATIONCONTHREADSPEC"), which differ only in their
// keyword.
#pragma once

#include "model/m3d/m3dGeomOpBaseC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// A thread specification of either kind. Owns bit and copy rule as metaObjectC;
/// default-constructed it views no node and owns none.
class m3dAnnotationThreadSpecificationC : public m3dGeomOpBaseC {
public:
    m3dAnnotationThreadSpecificationC() = default;
    /// Views (owns 0) or owns the node.
    m3dAnnotationThreadSpecificationC(metaTreePtrT node, int32_t owns)
        : m3dGeomOpBaseC(node, owns) {}
    ~m3dAnnotationThreadSpecificationC() override = default;
};

/// A cylindrical thread specification. Owns bit and copy rule as metaObjectC; default-constructed
/// it views no node and owns none, as the registry makes its prototypes.
class m3dAnnotationCylinderThreadSpecificationC : public m3dAnnotationThreadSpecificationC {
public:
    m3dAnnotationCylinderThreadSpecificationC() = default;
    ~m3dAnnotationCylinderThreadSpecificationC() override = default;

    /// "ANNOTATIONCYLTHREADSPEC", the tag of its nodes.
    static mzComStringC keyword();
};

template <>
inline constexpr const char* metaObjectClassKeyword<m3dAnnotationCylinderThreadSpecificationC> =
    "ANNOTATIONCYLTHREADSPEC";

/// A conical thread specification. Owns bit and copy rule as metaObjectC; default-constructed it
/// views no node and owns none, as the registry makes its prototypes.
class m3dAnnotationConicThreadSpecificationC : public m3dAnnotationThreadSpecificationC {
public:
    m3dAnnotationConicThreadSpecificationC() = default;
    ~m3dAnnotationConicThreadSpecificationC() override = default;

    /// "ANNOTATIONCONTHREADSPEC", the tag of its nodes.
    static mzComStringC keyword();
};

template <>
inline constexpr const char* metaObjectClassKeyword<m3dAnnotationConicThreadSpecificationC> =
    "ANNOTATIONCONTHREADSPEC";
