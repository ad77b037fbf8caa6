// m3dConnectionsC, the connection points of a document ("CONNECT"), a keyed list of CONNPOINT
// children.
#pragma once

#include "model/m3d/m3dConnPointC.h"
#include "model/m3d/m3dGeomOpBaseC.h"

#include "model/meta/metaObjKeyContainerTemplateC.h"
#include "model/meta/metaObjectInterfaceHlpC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// The connection points, in child order; a point's number is its position among the "CONNPOINT"
/// children (other children are not counted). Its container part and its geometry part view one
/// node. Owns bit and copy rule as metaObjectC; default-constructed it views no node and owns
/// none, as the registry makes its prototypes.
class m3dConnectionsC : public metaObjKeyContainerTemplateC<m3dConnPointC>, public m3dGeomOpBaseC {
public:
    m3dConnectionsC() = default;
    /// Views (owns 0) or owns the node.
    m3dConnectionsC(metaTreePtrT node, int32_t owns)
        : metaObjKeyContainerTemplateC(node, owns), m3dGeomOpBaseC(node, owns) {}
    ~m3dConnectionsC() override = default;

    /// "CONNECT", the tag of its nodes.
    static mzComStringC keyword();
    /// Writes that tag into out and answers out.
    static mzComStringC& typeKeyword(mzComStringC& out) { return out = keyword(); }

    /// The number of "CONNPOINT" children.
    int32_t countConnPoints() const;
    /// A view (not owning) of the index-th "CONNPOINT" child; an empty point when there is none.
    m3dConnPointC getConnPoint(int32_t index) const;
    /// The first "CONNPOINT" child whose "NAME" equals the name, compared case-sensitively (a
    /// point without "NAME" gains an empty one as it is compared); an empty point when none.
    m3dConnPointC findByName(const mzComStringC& name) const;

    /// Slot 0: every "CONNPOINT" child scaled through its class; 1.
    int32_t scale(double factor) override;
    /// Slot 1: every "CONNPOINT" child transformed through its class; 1.
    int32_t transform(const matrixC4x4<double>& matrix) override;
};

template <> inline constexpr const char* metaObjectClassKeyword<m3dConnectionsC> = "CONNECT";
