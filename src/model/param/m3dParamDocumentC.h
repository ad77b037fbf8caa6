// m3dParamDocumentC, the parametric catalogue document ("PDOC"), a 3D document registered among the
// documents.
#pragma once

#include "model/m3d/m3dDocumentC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"
#include "model/meta/pageMemC.h"

/// A parametric catalogue document. Owns bit and copy rule as metaObjectC; default-constructed it
/// views no node and owns none, as the registry makes its prototypes.
class m3dParamDocumentC : public m3dDocumentC {
public:
    m3dParamDocumentC() = default;
    ~m3dParamDocumentC() override = default;

    /// Slot 3: a parametric document is the only document of its tree: a list holding its node
    /// (empty for an empty view).
    pageMemC<metaTreePtrT> collectAllDocuments() override;
};

template <> inline constexpr const char* metaObjectClassKeyword<m3dParamDocumentC> = "PDOC";
