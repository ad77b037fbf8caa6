// m3dConnPointC, a connection point ("CONNPOINT"): a named frame of a document, where other parts
// are attached and where mates refer to.
#pragma once

#include "model/m3d/m3dGeomOpBaseC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

class m3dConnectionsC;

/// A connection point: its "NAME" and its frame "MAT" (rows 0 to 2 the x, y and z axes, row 3 the
/// origin, in document coordinates; the identity unless 16 numbers are stored). Owns bit and copy
/// rule as metaObjectC (a copy of an owning point owns a clone of its node); default-constructed it
/// views no node and owns none, as the registry makes its prototypes.
class m3dConnPointC : public m3dGeomOpBaseC {
public:
    m3dConnPointC() = default;
    /// Views (owns 0) or owns the node.
    m3dConnPointC(metaTreePtrT node, int32_t owns) : m3dGeomOpBaseC(node, owns) {}
    /// A copy by the copy rule with an owns override (-1 keeps the bit the copy produced).
    m3dConnPointC(const m3dConnPointC& source, int32_t ownsOverride)
        : m3dGeomOpBaseC(source, ownsOverride) {}
    m3dConnPointC(const m3dConnPointC& source) = default;
    m3dConnPointC& operator=(const m3dConnPointC& source) = default;
    ~m3dConnPointC() override = default;

    /// "CONNPOINT", the tag of its nodes.
    static mzComStringC keyword();
    /// Writes that tag into out and answers out.
    static mzComStringC& typeKeyword(mzComStringC& out) { return out = keyword(); }

    /// Whether the view's node is a name node tagged "CONNPOINT".
    bool isConnPoint() const;
    /// The list of points it belongs to: the nearest ancestor tagged "CONNECT" (not owning); an
    /// empty view when there is none.
    m3dConnectionsC getConnections() const;

    /// Slot 0: the origin (entries 12, 13, 14 of "MAT", appended when missing) multiplied by the
    /// factor, the axes kept, all 16 values written back. 1.
    int32_t scale(double factor) override;
    /// Slot 1: the frame M ("MAT", appended when missing) becomes N = M·T; when N's axes form a
    /// left-handed frame ((x × y) · z < 0), the three axis values of row 1 are negated, so a
    /// mirrored point keeps a right-handed frame. 1.
    int32_t transform(const matrixC4x4<double>& matrix) override;
};

template <> inline constexpr const char* metaObjectClassKeyword<m3dConnPointC> = "CONNPOINT";

/// Whether the node is a name node tagged "CONNPOINT"; false for node 0.
bool isConnPointNode(metaTreePtrT node);
