// Paged lists of counted proxy pointers, in which lists of objects travel between the
// interfaces and their implementations: element i at block i >> 3, slot i & 7 of pageMemC. Its
// block, destroy, resize and the pointer's atomic assignment are the page operations; this adds
// append and copy and the two conversions from and to variant arrays.
#pragma once

#include "proxies/proxyConversions.h"

#include "runtime/com/mzComObjPtrT.h"
#include "runtime/com/mzComVariantArrayC.h"
#include "runtime/com/mzComVariantC.h"
#include "runtime/com/proxyMethodStubT.h"

#include "model/meta/pageMemC.h"

#include <cstdint>
#include <utility>

namespace KivoCadProxies {

/// A list of objects of interface X: every slot owns one reference or is null (a null element
/// is a legal entry and keeps its place). A value: copying adds a reference per element,
/// destroying releases each once and leaves it empty (count 0). One thread at a time.
template <class X> using proxyListT = pageMemC<ProxyPtrT<X>>;

/// Makes object the last element (the list takes its own reference; a null object is appended
/// as a null element).
template <class X> void appendProxyList(proxyListT<X>& list, ProxyPtrT<X> object) {
    list.append(std::move(object));
}

/// A new list holding the same objects in the same places, each with a reference of its own
/// (count / 8 + 1 blocks; none for an empty list).
template <class X> proxyListT<X> copyProxyList(const proxyListT<X>& list) {
    return proxyListT<X>(list);
}

/// A variant array of the list's length: element i holds the script object of list element i,
/// or is empty for a null element.
template <class X> mzComVariantArrayC proxyListToArray(const proxyListT<X>& list) {
    mzComVariantArrayC array;
    (void)array.resize(static_cast<int32_t>(list.count()));
    for (uint64_t i = 0; i < list.count(); ++i) {
        array[static_cast<int32_t>(i)] = objectToVariant(list.at(i));
    }
    return array;
}

/// The list of a variant array: element i is frontEnd (the element interface's variant front
/// end) of array element i, also when that is null; the array's order is kept. What frontEnd
/// throws ends the conversion.
template <class X, class F>
proxyListT<X> arrayToProxyList(const mzComVariantArrayC& array, F&& frontEnd) {
    proxyListT<X> list;
    const int32_t count = array.count();
    for (int32_t i = 0; i < count; ++i) {
        appendProxyList<X>(list, frontEnd(array[i], i));
    }
    return list;
}

} // namespace KivoCadProxies

/// A list result: proxyListToArray of it (the stub's list is destroyed with the call).
template <class X> struct proxyResultT<KivoCadProxies::proxyListT<X>> {
    using signatureType = mzComVariantArrayC;
    static void store(proxyAutoTypeCastC& holder, const KivoCadProxies::proxyListT<X>& value) {
        holder.m_value.setArray(KivoCadProxies::proxyListToArray<X>(value));
    }
};
