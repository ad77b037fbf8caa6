// m3dToolDocumentsC, the tool documents of a part ("TOOLDOCS"), a keyed list of TOOLDOC children.
#pragma once

#include "model/m3d/m3dGeomOpBaseC.h"
#include "model/m3d/m3dToolDocumentC.h"

#include "model/meta/metaObjKeyContainerTemplateC.h"
#include "model/meta/metaObjectInterfaceHlpC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// The list of tool documents; its geometry part and its container part view one node. Owns bit and
/// copy rule as metaObjectC; default-constructed it views no node and owns none, as the registry
/// makes its prototypes.
class m3dToolDocumentsC : public m3dGeomOpBaseC,
                          public metaObjKeyContainerTemplateC<m3dToolDocumentC> {
public:
    m3dToolDocumentsC() = default;
    /// Views (owns 0) or owns the node.
    m3dToolDocumentsC(metaTreePtrT node, int32_t owns)
        : m3dGeomOpBaseC(node, owns), metaObjKeyContainerTemplateC(node, owns) {}
    ~m3dToolDocumentsC() override = default;

    /// "TOOLDOCS", the tag of its nodes.
    static mzComStringC keyword();
    /// Writes that tag into out and answers out.
    static mzComStringC& typeKeyword(mzComStringC& out) { return out = keyword(); }

    /// Slot 0: every "TOOLDOC" child scaled through its class (scaleChildren); 1, or 0 with
    /// nothing changed for a refused factor.
    int32_t scale(double factor) override;
    /// Slot 1: every "TOOLDOC" child transformed through its class (transformChildren); 1, or
    /// 0 with nothing changed for a matrix with an element that is not finite.
    int32_t transform(const matrixC4x4<double>& matrix) override;
};

template <> inline constexpr const char* metaObjectClassKeyword<m3dToolDocumentsC> = "TOOLDOCS";
