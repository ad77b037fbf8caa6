// metaObjListValContainerT, the list of number tokens under one node (a point's coordinates, a
// matrix's entries, a list of identifiers), and getDoubleList, which reads such a list whole.
#pragma once

#include "model/meta/metaObjListContainerC.h"
#include "model/meta/pageMemC.h"

#include <cstdint>

/// The children of the list node are number tokens, in order, read and written as T (int32_t or
/// double; an integer read truncates toward zero and saturates to the 32-bit range). Element
/// access goes through the list's child-node cache (see metaObjListContainerC for the owns bit,
/// the copy rule, found flags and threads). A child that is not a number reads as 0 with found 0
/// and is never overwritten by setAt.
template <class T> class metaObjListValContainerT : public metaObjListContainerC {
public:
    metaObjListValContainerT() = default;
    metaObjListValContainerT(metaTreePtrT node, int32_t owns) : metaObjListContainerC(node, owns) {}
    metaObjListValContainerT(const metaObjectC& other, int32_t ownsOverride)
        : metaObjListContainerC(other, ownsOverride) {}

    /// The index-th element; 0 with found 0 when there is none or it is no number.
    T at(int32_t index, int32_t* found = nullptr) const;
    /// Overwrites the index-th element; found is 0 (nothing written) when there is no such
    /// number token.
    void setAt(int32_t index, T value, int32_t* found = nullptr);
    /// Appends a new number token as the last child; nothing for an empty façade.
    void append(T value);
    /// Makes the list hold exactly the n values: a list of n number tokens is overwritten in
    /// place, any other list is replaced by n new tokens. Nothing for an empty façade.
    void setValues(const T* values, int32_t n);
};

extern template class metaObjListValContainerT<int32_t>;
extern template class metaObjListValContainerT<double>;

/// The values of all number tokens among the façade node's children, in child order (other
/// children are skipped); empty for an empty façade or a node without numbers.
pageMemC<double> getDoubleList(const metaObjectC& facade);
