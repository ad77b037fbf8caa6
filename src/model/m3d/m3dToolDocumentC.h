// m3dToolDocumentC, a tool document ("TOOLDOC"): a reference to another document with a placement.
#pragma once

#include "model/m3d/m3dDocumentContainerC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

#include "runtime/com/mzComStringC.h"

/// A tool document. Owns bit and copy rule as metaObjectC; default-constructed it views no node and
/// owns none, as the registry makes its prototypes.
class m3dToolDocumentC : public m3dDocumentContainerC {
public:
    m3dToolDocumentC() = default;
    /// Views (owns 0) or owns the node.
    m3dToolDocumentC(metaTreePtrT node, int32_t owns) : m3dDocumentContainerC(node, owns) {}
    ~m3dToolDocumentC() override = default;

    /// "TOOLDOC", the tag of its nodes.
    static mzComStringC keyword();
};

template <> inline constexpr const char* metaObjectClassKeyword<m3dToolDocumentC> = "TOOLDOC";
