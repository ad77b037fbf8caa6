// m3dAnnotationCustomDimP2PC, the custom dimension between two points ("ANNOCUSTDIMP2P").
#pragma once

#include "model/m3d/m3dAnnotationCustomDimBaseC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// A point-to-point custom dimension; its reference points, views, scale and transform are those of
/// every custom dimension (m3dAnnotationCustomDimBaseC). Owns bit and copy rule as metaObjectC;
/// default-constructed it views no node and owns none, as the registry makes its prototypes.
class m3dAnnotationCustomDimP2PC : public m3dAnnotationCustomDimBaseC {
public:
    m3dAnnotationCustomDimP2PC() = default;
    /// Views (owns 0) or owns the node.
    m3dAnnotationCustomDimP2PC(metaTreePtrT node, int32_t owns)
        : m3dAnnotationCustomDimBaseC(node, owns) {}
    ~m3dAnnotationCustomDimP2PC() override = default;

    /// "ANNOCUSTDIMP2P", the tag of its nodes.
    static mzComStringC keyword();
};

template <>
inline constexpr const char* metaObjectClassKeyword<m3dAnnotationCustomDimP2PC> = "ANNOCUSTDIMP2P";
