// The class chain of the NX attribute objects: cadAttributeImplT (the attribute level of the
// implementation templates: public thunks over protected hooks through the invoker) and
// nxAttributeC, the base of the five NX attribute classes, with the owner hook last; beside
// them the attribute class and type constants by name and the attribute error.
#pragma once

#include "proxies/getActiveScriptingRoot.h"

#include "proxies/cadAttributeC.h"
#include "proxies/cadObjectImplT.h"
#include "proxies/proxyInvokers.h"

#include <cstdint>
#include <initializer_list>

namespace KivoCadProxies {

/// The attribute level over cadObjectImplT<I>: GetObjectType answers "cadAttributeC"; the
/// five attribute operations call their hooks "on" + name through the invoker, so a hook's
/// cadExceptionC reaches the script with its code, source and description. No state.
template <class I> class cadAttributeImplT : public cadObjectImplT<I> {
public:
    mzComStringC GetObjectType() override { return mzComStringC(u"cadAttributeC"); }
    int32_t GetAttributeClass() override {
        return invokeMemberHook(*this, &cadAttributeImplT::onGetAttributeClass);
    }
    int32_t GetAttributeType() override {
        return invokeMemberHook(*this, &cadAttributeImplT::onGetAttributeType);
    }
    bool IsReadOnly() override { return invokeMemberHook(*this, &cadAttributeImplT::onIsReadOnly); }
    mzComVariantC GetValue() override {
        return invokeMemberHook(*this, &cadAttributeImplT::onGetValue);
    }
    int32_t SetValue(mzComVariantC value) override {
        return invokeMemberHook(*this, &cadAttributeImplT::onSetValue, std::move(value));
    }

protected:
    virtual int32_t onGetAttributeClass() = 0;
    virtual int32_t onGetAttributeType() = 0;
    virtual bool onIsReadOnly() = 0;
    virtual mzComVariantC onGetValue() = 0;
    virtual int32_t onSetValue(mzComVariantC value) = 0;
};

} // namespace KivoCadProxies

namespace KivoCadProxies::UGNX {

/// The base of the NX attribute objects: GetScriptingRoot answers the active root; the owner
/// hook comes last and no script operation calls it (the owners and tests do). Made anew on
/// every request of an owner, reference counted, NX's thread.
class nxAttributeC : public activeRootHookT<cadAttributeImplT<cadAttributeC>> {
public:
    /// The object the attribute belongs to (a new owner object, or the one given at creation).
    virtual ProxyPtrT<cadObjectC> onGetOwner() = 0;
};

/// The attribute-class constants of the names, combined with OR, as the root fetched them.
int32_t attributeClassOf(std::initializer_list<const char*> names);
/// The attribute-type constant of the name, as the root fetched it.
int32_t attributeTypeOf(const char* name);
/// Whether attributeClass holds every bit of the class constant of the name (false while the
/// constant is 0, before a root fetched it).
bool classContains(int32_t attributeClass, const char* name);

/// The text a script's value stands for: its string after a wrapped object gave its default
/// value ("" for a value without text).
mzComStringC attributeValueText(const mzComVariantC& value);

/// cadExceptionC {-1, "Proxies", text}: every failure of the attribute objects.
[[noreturn]] void throwAttributeError(const mzComStringC& text);
/// The refusal of every read-only attribute's SetValue: "Cannot modify a readonly attribute.".
[[noreturn]] void throwReadOnlyAttribute();

} // namespace KivoCadProxies::UGNX
