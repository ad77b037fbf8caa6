// m3dAnnotationThreadSpecificationContainerC, the holder of a thread's specification
// ("ANNOTATIONTHREADSPEC"), whose first child is the specification.
#pragma once

#include "model/m3d/m3dGeomOpBaseC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// The holder of a thread specification. Owns bit and copy rule as metaObjectC; default-constructed
/// it views no node and owns none, as the registry makes its prototypes.
class m3dAnnotationThreadSpecificationContainerC : public m3dGeomOpBaseC {
public:
    m3dAnnotationThreadSpecificationContainerC() = default;
    /// Views (owns 0) or owns the node.
    m3dAnnotationThreadSpecificationContainerC(metaTreePtrT node, int32_t owns)
        : m3dGeomOpBaseC(node, owns) {}
    ~m3dAnnotationThreadSpecificationContainerC() override = default;

    /// "ANNOTATIONTHREADSPEC", the tag of its nodes.
    static mzComStringC keyword();
};

template <>
inline constexpr const char* metaObjectClassKeyword<m3dAnnotationThreadSpecificationContainerC> =
    "ANNOTATIONTHREADSPEC";
