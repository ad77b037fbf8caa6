// The lists of number tokens for integers and doubles (see metaObjListValContainerT.h).

#include "model/meta/metaObjListValContainerT.h"

#include "model/meta/internal/tokenChainC.h"
#include "model/meta/metaObjStrC.h"
#include "model/meta/metaTreeApi.h"

#include <type_traits>

namespace {

// The branch is chosen at compile time. The two differ on NaN: the integer read goes through
// readInt32, which answers 0 with found 0, while the double read hands the NaN on with found 1.
template <class T> T readNumber(metaTreePtrT token, int32_t& found) {
    if constexpr (std::is_same_v<T, int32_t>) {
        return readInt32(token, found);
    } else {
        found = metaApi::isNumber(token) ? 1 : 0;
        return found != 0 ? metaApi::getDouble(token) : 0.0;
    }
}

template <class T> bool writeNumber(metaTreePtrT token, T value) {
    if constexpr (std::is_same_v<T, int32_t>) {
        return metaApi::setInt(token, value);
    } else {
        return metaApi::setDouble(token, value);
    }
}

template <class T> metaTreePtrT newNumber(T value) {
    if constexpr (std::is_same_v<T, int32_t>) {
        return metaApi::newIntToken(value);
    } else {
        return metaApi::newDoubleToken(value);
    }
}

// True when the node has exactly n children and all are number tokens.
bool holdsNumbers(metaTreePtrT node, int32_t n) {
    int32_t seen = 0;
    for (metaTreePtrT child = metaApi::getFirstChild(node); child != 0;
         child = metaApi::getNext(child)) {
        // Stops at the first surplus child, so for n = 2 a list of five is left at the third. The
        // final comparison catches lists that are too short; a node without children holds exactly
        // 0 numbers.
        if (++seen > n || !metaApi::isNumber(child)) {
            return false;
        }
    }
    return seen == n;
}

} // namespace

template <class T> T metaObjListValContainerT<T>::at(int32_t index, int32_t* found) const {
    int32_t& present = foundCell(found);
    // childAt runs before readNumber's body, so when both write the scratch cell, the number test
    // has the last word.
    return readNumber<T>(childAt(index), present);
}

template <class T> void metaObjListValContainerT<T>::setAt(int32_t index, T value, int32_t* found) {
    const metaTreePtrT token = childAt(index);
    // The kind test guards the write: without it a child of another kind, or no child, would reach
    // writeNumber.
    foundCell(found) = metaApi::isNumber(token) && writeNumber(token, value) ? 1 : 0;
}

template <class T> void metaObjListValContainerT<T>::append(T value) {
    if (hasNode() == 0) {
        return;
    }
    tokenChainC chain;
    chain.add(newNumber(value));
    (void)chain.appendTo(getNodeHandle()); // a refused token is released with the builder
}

template <class T> void metaObjListValContainerT<T>::setValues(const T* values, int32_t n) {
    const metaTreePtrT node = getNodeHandle();
    // A negative n leaves the list as it is, whereas n = 0 goes on and clears a list that has
    // children.
    if (node == 0 || n < 0) {
        return;
    }
    // Overwriting in place keeps the token nodes, so handles to them stay usable. The check has
    // proved that there are exactly n children, which keeps values[i++] within the caller's array.
    if (holdsNumbers(node, n)) {
        int32_t i = 0;
        for (metaTreePtrT child = metaApi::getFirstChild(node); child != 0;
             child = metaApi::getNext(child)) {
            (void)writeNumber(child, values[i++]);
        }
        return;
    }
    removeChildren();
    tokenChainC chain;
    for (int32_t i = 0; i < n; ++i) {
        chain.add(newNumber(values[i]));
    }
    (void)chain.appendTo(node);
}

// The member bodies are in this file and the header declares these two instantiations extern, so a
// list of another T would not link without its own line here.
template class metaObjListValContainerT<int32_t>;
template class metaObjListValContainerT<double>;

pageMemC<double> getDoubleList(const metaObjectC& facade) {
    pageMemC<double> values;
    for (metaTreePtrT child = metaApi::getFirstChild(facade.getNodeHandle()); child != 0;
         child = metaApi::getNext(child)) {
        if (metaApi::isNumber(child)) {
            values.append(metaApi::getDouble(child));
        }
    }
    // Skipped children leave no gap, so positions here can differ from child positions: for 1.5,
    // "a", 2.5 the value 2.5 is entry 1 but child 2.
    return values;
}
