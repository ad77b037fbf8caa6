// cadAttributeUtilsC's method table with the adapter of the representation row, and
// cadAttributeUtilsVBSC, the forwards to the catalogue's service.

#include "proxies/cadAttributeUtilsC.h"

#include "proxies/cadAttributeUtilsVBSC.h"

#include <utility>

namespace KivoCadProxies {

namespace {

using U = cadAttributeUtilsC;
using listT = mzComVariantArrayC;
using objectT = U::objectT;

} // namespace

// Publishes the attribute queries to scripts and answers them by calling the catalogue's object. A
// script call reaches a virtual method through the row table; cadAttributeUtilsVBSC implements
// each query as one line that hands the method name and arguments to list(), which makes the call
// and turns the answer into an array. The four filtered queries take two or three integers, so
// each has two rows under one script name, and the casts pick the overload for each row.
const proxyClassInfo* cadAttributeUtilsC::staticClassInfo() {
    using filtered2 = listT (U::*)(objectT, int32_t, int32_t);
    using filtered3 = listT (U::*)(objectT, int32_t, int32_t, int32_t);
    using byName2 = listT (U::*)(objectT, mzComStringC, int32_t, int32_t);
    using byName3 = listT (U::*)(objectT, mzComStringC, int32_t, int32_t, int32_t);
    // clang-format off
    static const proxyMethodEntry kMethods[] = {
        proxyMethod<&U::GetAttributes>                                         ("GetAttributes"),
        proxyMethod<&U::GetAttributesRecursive>                                ("GetAttributesRecursive"),
        proxyMethod<static_cast<filtered2>(&U::GetAttributesFiltered)>         ("GetAttributesFiltered"),
        proxyMethod<static_cast<filtered3>(&U::GetAttributesFiltered)>         ("GetAttributesFiltered"),
        proxyMethod<&U::GetModelRepresentationAttributesCombined>              ("GetModelRepresentationAttributesCombined"),
        proxyMethod<static_cast<filtered2>(&U::GetAttributesFilteredRecursive)>("GetAttributesFilteredRecursive"),
        proxyMethod<static_cast<filtered3>(&U::GetAttributesFilteredRecursive)>("GetAttributesFilteredRecursive"),
        proxyMethod<&U::GetAttributesByName>                                   ("GetAttributesByName"),
        proxyMethod<&U::GetAttributesByNameRecursive>                          ("GetAttributesByNameRecursive"),
        proxyMethod<static_cast<byName2>(&U::GetAttributesByNameFiltered)>     ("GetAttributesByNameFiltered"),
        proxyMethod<static_cast<byName3>(&U::GetAttributesByNameFiltered)>     ("GetAttributesByNameFiltered"),
        proxyMethod<static_cast<byName2>(&U::GetAttributesByNameFilteredRecursive)>
                                                                               ("GetAttributessByNameFilteredRecursive"),
        proxyMethod<static_cast<byName3>(&U::GetAttributesByNameFilteredRecursive)>
                                                                               ("GetAttributessByNameFilteredRecursive"),
        proxyMethodEnd(),
    };
    // clang-format on
    static const proxyClassInfo record =
        proxyClassRecord("cadAttributeUtilsC", proxyParents<proxyObjectC>(), kMethods);
    // The record is static, so this pointer stays valid after the return and each call hands out
    // the same one.
    return &record;
}

// The object found here serves the instance for its whole life; one that starts running later is
// reached only by making a new instance.
cadAttributeUtilsVBSC::cadAttributeUtilsVBSC()
    : m_script(mzIDispatchC::getObject("iface.cadattributeutils", 0)) {}

// The pack carries whatever follows the object, in the order the script method receives it:
// GetAttributesByNameFiltered(object, "W", 1, 2) sends the object's script object, "W", 1 and 2.
template <class... A>
listT cadAttributeUtilsVBSC::list(const char* method, cadObjectC* object, const A&... args) const {
    // A null object still fills the first argument position, so the name and the integers behind
    // it do not shift.
    const mzIDispatchC script = object != nullptr ? object->getScriptObject() : mzIDispatchC();
    mzComVariantC answer;
    if (KivoCadComm::invoke(m_script, mzComStringC(method), kDispatchMethod, &answer, script,
                            args...) != 0) {
        // The status is tested before the answer is looked at, so a failed call never passes for
        // an empty list.
        throwScriptCallFailure();
    }
    listT attributes;
    if (answer.getArray(&attributes) != 0) {
        // A fresh list is returned, not the one handed to getArray. The caller cannot tell this
        // case from an object without attributes.
        return listT(); // an answer that is no array is not reported
    }
    return attributes;
}

listT cadAttributeUtilsVBSC::GetAttributes(objectT object) {
    return list("GetAttributes", object.get());
}
// The descent to the objects below is left to the script: this side makes one call and returns its
// array.
listT cadAttributeUtilsVBSC::GetAttributesRecursive(objectT object) {
    return list("GetAttributesRecursive", object.get());
}
listT cadAttributeUtilsVBSC::GetAttributesFiltered(objectT object, int32_t a, int32_t b) {
    return list("GetAttributesFiltered", object.get(), a, b);
}
listT cadAttributeUtilsVBSC::GetAttributesFilteredRecursive(objectT object, int32_t a, int32_t b) {
    return list("GetAttributesFilteredRecursive", object.get(), a, b);
}
// Uses the same script name as the two-integer form, so the call differs only in its argument
// count: four here, three there.
listT cadAttributeUtilsVBSC::GetAttributesFiltered(objectT object, int32_t a, int32_t b,
                                                   int32_t c) {
    return list("GetAttributesFiltered", object.get(), a, b, c);
}
listT cadAttributeUtilsVBSC::GetAttributesFilteredRecursive(objectT object, int32_t a, int32_t b,
                                                            int32_t c) {
    return list("GetAttributesFilteredRecursive", object.get(), a, b, c);
}
listT cadAttributeUtilsVBSC::GetAttributesByName(objectT object, mzComStringC name) {
    return list("GetAttributesByName", object.get(), name);
}
listT cadAttributeUtilsVBSC::GetAttributesByNameRecursive(objectT object, mzComStringC name) {
    return list("GetAttributesByNameRecursive", object.get(), name);
}
listT cadAttributeUtilsVBSC::GetAttributesByNameFiltered(objectT object, mzComStringC name,
                                                         int32_t a, int32_t b) {
    return list("GetAttributesByNameFiltered", object.get(), name, a, b);
}
// The literal is the name called on the catalogue's object and is independent of the row name in
// the table, which spells it with a double s; changing one does not change the other.
listT cadAttributeUtilsVBSC::GetAttributesByNameFilteredRecursive(objectT object, mzComStringC name,
                                                                  int32_t a, int32_t b) {
    return list("GetAttributesByNameFilteredRecursive", object.get(), name, a, b);
}
listT cadAttributeUtilsVBSC::GetAttributesByNameFiltered(objectT object, mzComStringC name,
                                                         int32_t a, int32_t b, int32_t c) {
    return list("GetAttributesByNameFiltered", object.get(), name, a, b, c);
}
listT cadAttributeUtilsVBSC::GetAttributesByNameFilteredRecursive(objectT object, mzComStringC name,
                                                                  int32_t a, int32_t b, int32_t c) {
    return list("GetAttributesByNameFilteredRecursive", object.get(), name, a, b, c);
}
listT cadAttributeUtilsVBSC::GetModelRepresentationAttributesCombined(
    nativeOnlyPtrT<cadModelRepresentationC> representation, int32_t a, int32_t b) {
    // The representation pointer converts to cadObjectC, so list() sends its script object first,
    // as for any other model object.
    return list("GetModelRepresentationAttributesCombined", representation.get(), a, b);
}

} // namespace KivoCadProxies
