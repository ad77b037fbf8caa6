// The proxy factory: which class of the object interface represents which object.
#include "nxopen/proxies.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/DisplayableObject.h"
#include "NXOpen/Expression.h"
#include "NXOpen/Unit.h"
#include "session/entryGuard.h"

namespace nxstandin {

namespace {

using makeProxyT = NXOpen::TaggedObject* (*)(tag_t tag);

template <class T> NXOpen::TaggedObject* make(tag_t tag) {
    return new T(tag);
}

struct proxyRowC {
    int type;
    makeProxyT make;
};

// clang-format off
const proxyRowC kProxyRows[] = {
    {UF_stand_in_expression_type, make<NXOpen::Expression>},
    {UF_stand_in_category_type,   make<NXOpen::NXObject>},
};
// clang-format on

makeProxyT makerFor(const sessionC& session, tag_t tag, const tagEntryC& entry) {
    if (entry.kind == tagEntryC::kindE::Part) {
        return make<NXOpen::Part>;
    }
    if (entry.kind == tagEntryC::kindE::SessionObject) {
        for (const unitC& unit : session.units) {
            if (unit.tag == tag) {
                return make<NXOpen::Unit>;
            }
        }
        return nullptr; // lists have no class in the object interface
    }
    if (session.status(tag) != UF_OBJ_ALIVE) {
        return make<NXOpen::NXObject>; // a dead object keeps a proxy whose calls throw
    }
    int type = session.object(tag).type;
    for (const proxyRowC& row : kProxyRows) {
        if (row.type == type) {
            return row.make;
        }
    }
    return isDisplayableType(type) ? make<NXOpen::DisplayableObject> : make<NXOpen::NXObject>;
}

} // namespace

NXOpen::TaggedObject* proxyOf(sessionC& session, tag_t tag) {
    auto found = session.proxies.find(tag);
    if (found != session.proxies.end()) {
        return found->second.get();
    }
    const tagEntryC* entry = session.tagEntry(tag);
    if (!entry) {
        return nullptr;
    }
    makeProxyT maker = makerFor(session, tag, *entry);
    if (!maker) {
        return nullptr;
    }
    NXOpen::TaggedObject* proxy = maker(tag);
    session.proxies.emplace(tag, std::unique_ptr<NXOpen::TaggedObject>(proxy));
    return proxy;
}

tag_t tagOf(const NXOpen::TaggedObject* object, const char* argument) {
    if (!object) {
        fail(NX_ERR_INVALID_ARGUMENT, std::string(argument) + " is null");
    }
    return object->Tag();
}

} // namespace nxstandin

NXOpen::TaggedObject* NXOpen::NXObjectManager::Get(tag_t tag) {
    return nxstandin::openCall("NXObjectManager::Get", [&](nxstandin::sessionC& session) {
        return nxstandin::proxyOf(session, tag);
    });
}
