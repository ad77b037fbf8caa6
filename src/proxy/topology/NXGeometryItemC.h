// NXGeometryItemC, the factory of the NX topology objects for scripts: an NX tag, edge or face
// made into a proxy of its kind, and a proxy turned back into its NX tag.
#pragma once

#include "proxies/cadEdgeC.h"
#include "proxies/cadFaceC.h"
#include "proxies/cadGeometryItemC.h"

#include "NXOpen/Body.h"
#include "uf_defs.h"

namespace KivoCadProxies::UGNX {

/// No instances. Every call makes new proxies: two proxies over one NX object are related only
/// by their NX tag. The calling thread (NX's).
class NXGeometryItemC {
public:
    NXGeometryItemC() = delete;

    /// A face (solid type 70, subtype 2) or edge (subtype 3) proxy whose owner is the part
    /// owning the object; empty for a body, any other object and a tag NX does not know.
    static ProxyPtrT<cadGeometryItemC> createGeometryItem(const tag_t& tag);
    /// NXEdgeC::createEdge.
    static ProxyPtrT<cadEdgeC> createEdge(const tag_t& owner, NXOpen::Edge* edge);
    /// NXFaceC::createFace.
    static ProxyPtrT<cadFaceC> createFace(const tag_t& owner, NXOpen::Face* face);
    /// The NX tag of an edge or face this module made, by the item's GetGeometryItemType
    /// ("cadEdgeC", "cadFaceC"); 0 for a vertex, an empty reference and an item another
    /// implementation gives.
    static tag_t getNativeHandle(const ProxyPtrT<cadGeometryItemC>& item);
};

} // namespace KivoCadProxies::UGNX
