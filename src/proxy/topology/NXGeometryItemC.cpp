// The factory of the NX topology objects and the lookup of their NX tags.

#include "proxy/topology/NXGeometryItemC.h"

#include "proxy/topology/NXEdgeC.h"
#include "proxy/topology/NXFaceC.h"

#include "buildercommon/nxText.h"

#include "runtime/com/traceFrameC.h"

#include "NXOpen/TaggedObject.h"
#include "uf_assem.h"
#include "uf_obj.h"

namespace KivoCadProxies::UGNX {

// Turns an NX tag into an edge or face proxy and a proxy back into its tag, and gives the tag
// checks that edge and face proxies build on. createGeometryItem reads owner and type from NX,
// resolves the tag to an NX Open object and passes both to createFace or createEdge, which forward
// to the face and edge classes; getNativeHandle goes the other way, led by the item's type text.
// Nothing is stored between calls, so an answer holds only for the moment NX gave it.
bool isLiveObject(tag_t object) {
    return object != NULL_TAG && UF_OBJ_ask_status(object) == UF_OBJ_ALIVE;
}

mzComStringC topologyNameOf(tag_t object) {
    if (!isLiveObject(object)) {
        return mzComStringC();
    }
    // A cast of null gives null, so a tag without an NX Open object and an object that is no
    // NXObject both end in the empty name.
    const auto* nxObject = dynamic_cast<NXOpen::NXObject*>(NXOpen::NXObjectManager::Get(object));
    return nxObject != nullptr ? NXStr2Str(nxObject->Name()) : mzComStringC();
}

tag_t geometryOf(tag_t object) {
    if (object == NULL_TAG || !UF_ASSEM_is_occurrence(object)) {
        return object;
    }
    // An occurrence without a prototype falls back to its own tag, so the result is 0 only when
    // the tag passed in was 0.
    const tag_t prototype = UF_ASSEM_ask_prototype_of_occ(object);
    return prototype != NULL_TAG ? prototype : object;
}

ProxyPtrT<cadGeometryItemC> NXGeometryItemC::createGeometryItem(const tag_t& tag) {
    MZ_TRACE_FRAME(u"NXGeometryItemC::createGeometryItem(unsigned int&)");
    tag_t owner = NULL_TAG;
    (void)UF_OBJ_ask_owning_part(tag, &owner); // no owner stays 0
    int type = -3;
    int subtype = -3;
    (void)UF_OBJ_ask_type_and_subtype(tag, &type, &subtype); // unknown stays -3
    if (type != UF_solid_type) {
        return ProxyPtrT<cadGeometryItemC>();
    }
    NXOpen::TaggedObject* object = NXOpen::NXObjectManager::Get(tag);
    // The typed proxy lasts until the end of the return statement, so its raw pointer still holds
    // while the base-typed proxy is built from it.
    if (subtype == UF_solid_face_subtype) {
        return ProxyPtrT<cadGeometryItemC>(
            createFace(owner, dynamic_cast<NXOpen::Face*>(object)).get());
    }
    if (subtype == UF_solid_edge_subtype) {
        return ProxyPtrT<cadGeometryItemC>(
            createEdge(owner, dynamic_cast<NXOpen::Edge*>(object)).get());
    }
    return ProxyPtrT<cadGeometryItemC>();
}

ProxyPtrT<cadEdgeC> NXGeometryItemC::createEdge(const tag_t& owner, NXOpen::Edge* edge) {
    MZ_TRACE_FRAME(u"NXGeometryItemC::createEdge(unsigned int&, NXOpen::Edge*)");
    return NXEdgeC::createEdge(owner, edge);
}

ProxyPtrT<cadFaceC> NXGeometryItemC::createFace(const tag_t& owner, NXOpen::Face* face) {
    MZ_TRACE_FRAME(u"NXGeometryItemC::createFace(unsigned int&, NXOpen::Face*)");
    return NXFaceC::createFace(owner, face);
}

tag_t NXGeometryItemC::getNativeHandle(const ProxyPtrT<cadGeometryItemC>& item) {
    if (!item) {
        return NULL_TAG;
    }
    const mzComStringC type = item->GetGeometryItemType();
    if (type == mzComStringC(u"cadEdgeC")) {
        return NXEdgeC::getNativeHandle(ProxyPtrT<cadEdgeC>(dynamic_cast<cadEdgeC*>(item.get())));
    }
    if (type == mzComStringC(u"cadFaceC")) {
        return NXFaceC::getNativeHandle(ProxyPtrT<cadFaceC>(dynamic_cast<cadFaceC*>(item.get())));
    }
    return NULL_TAG;
}

} // namespace KivoCadProxies::UGNX
