// What the NX edges and faces share: the owner tag and the NX object's tag, resolved anew on
// every call (so a proxy of a deleted object answers invalid and its getters throw instead of
// touching a dead object), the name through NX Open, the empty attribute list, the refusal of
// attribute creation and the failure texts ending in the object's name.
#pragma once

#include "proxies/getActiveScriptingRoot.h"

#include "proxies/cadAttributeC.h"
#include "proxies/cadExceptionC.h"

#include "runtime/com/mzComStringC.h"

#include "uf_defs.h"

#include <cstdint>

namespace KivoCadProxies::UGNX {

/// The constant answers of one topology class: its name (the source of its errors), the text
/// of its kind (GetEdgeType, GetFaceType) and its refusal of attributes.
struct topologyKindS {
    const char16_t* m_className;
    const char16_t* m_kindType;
    const char16_t* m_refusal;
};

/// True when NX reports the tag's object alive.
bool isLiveObject(tag_t object);
/// The NX Open name of the live object; empty for a dead one.
mzComStringC topologyNameOf(tag_t object);
/// The object whose geometry an object reports: an occurrence's prototype (its geometry in its
/// own part's coordinates), else the object itself.
tag_t geometryOf(tag_t object);

/// The NX object level of an edge or face over Impl (its implementation template): holds the
/// owner tag and the object's tag, never a pointer. Immutable; the calling thread.
template <class Impl> class taggedItemT : public activeRootHookT<Impl> {
public:
    taggedItemT(tag_t owner, tag_t object, const topologyKindS& kind)
        : m_owner(owner), m_object(object), m_kind(kind) {}

    tag_t ownerTag() const { return m_owner; }
    tag_t objectTag() const { return m_object; }
    /// The tag NX's geometry is read from (geometryOf the object).
    tag_t geometryTag() const { return geometryOf(m_object); }
    const topologyKindS& kind() const { return m_kind; }

protected:
    using activeRootHookT<Impl>::onAddAttribute;

    /// The object is alive in NX.
    bool onIsValid() override { return isLiveObject(m_object); }
    mzComStringC onGetName() override { return topologyNameOf(m_object); }
    mzComVariantArrayC onGetAttributes() override { return mzComVariantArrayC(); }
    /// Always throws {-1, class name, the kind's refusal}.
    ProxyPtrT<cadAttributeC> onAddAttribute(mzComStringC, int32_t, int32_t,
                                            mzComVariantC) override {
        throw cadExceptionC(-1, mzComStringC(m_kind.m_className), mzComStringC(m_kind.m_refusal));
    }

    /// Throws {-1, class name, text + name + "'."}; text ends with "'".
    [[noreturn]] void fail(const char16_t* text) {
        throw cadExceptionC(-1, mzComStringC(m_kind.m_className),
                            mzComStringC(text) + topologyNameOf(m_object) + mzComStringC(u"'."));
    }
    /// fail(text) unless the object is alive.
    void requireAlive(const char16_t* text) {
        if (!isLiveObject(m_object)) {
            fail(text);
        }
    }

private:
    tag_t m_owner;
    tag_t m_object;
    const topologyKindS& m_kind;
};

} // namespace KivoCadProxies::UGNX
