// m3dPartC, the part document ("PART"), registered for its tag among the documents and the
// geometry operations.
#pragma once

#include "model/m3d/m3dDocumentC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"
#include "model/meta/pageMemC.h"

#include <cstdint>

/// A part document. Owns bit and copy rule as metaObjectC; default-constructed it views no node and
/// owns none, as the registry makes its prototypes.
class m3dPartC : public m3dDocumentC {
public:
    m3dPartC() = default;
    /// Views (owns 0) or owns the node.
    m3dPartC(metaTreePtrT node, int32_t owns) : m3dDocumentC(node, owns) {}
    /// Over the node of another façade by the copy rule (-1 keeps the bit the copy produced).
    m3dPartC(const metaObjectC& other, int32_t ownsOverride) : m3dDocumentC(other, ownsOverride) {}
    ~m3dPartC() override = default;

    /// Slot 2: a part is its own only leaf: a list holding its node (empty for an empty view).
    pageMemC<metaTreePtrT> collectLeafDocuments() override;
    /// Slot 3: a part is the only document of its tree: a list holding its node (empty for an
    /// empty view).
    pageMemC<metaTreePtrT> collectAllDocuments() override;
};

template <> inline constexpr const char* metaObjectClassKeyword<m3dPartC> = "PART";
