// The identifiers of option pages, groups, types, items and dependency records ("ID"), and the
// lookup of an element by its identifier in a list, shared by the option classes.
#pragma once

#include "model/meta/metaObjStrC.h"
#include "model/meta/metaObjectC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

namespace optionIds {

/// String compare modes of mzComStringC: identifiers of pages, groups, types and items ignore
/// case; those of dependency records, groups' and types' texts compare exactly.
constexpr int32_t kIgnoreCase = 0;
constexpr int32_t kExact = 1;

/// The element's "ID" text; an element without one gains an empty "ID".
inline mzComStringC read(metaObjectC& element) {
    return metaObjStrC(element.childByName("ID"), 0).getString();
}

inline void write(metaObjectC& element, const mzComStringC& id) {
    metaObjStrC(element.childByName("ID"), 0).setString(id);
}

/// The "ID" text of an element that has one, read without creating anything.
inline mzComStringC readExisting(const metaObjectC& element) {
    return metaObjStrC(element.childNamedAt(mzComStringC("ID")), 0).getString();
}

/// The position of the first element of the list (its count() and at(i)) whose ID equals the
/// wanted text under the compare mode; -1 when none. Every element visited gains an "ID" when
/// it lacks one, so an element without ID matches the empty text.
template <class List>
int32_t indexOf(const List& list, const mzComStringC& wanted, int32_t caseMode) {
    const int32_t n = list.count();
    for (int32_t i = 0; i < n; ++i) {
        auto element = list.at(i);
        if (read(element).compare(wanted, caseMode) == 0) {
            return i;
        }
    }
    return -1;
}

/// The first element with the ID as a view; an empty view when none.
template <class List>
auto find(const List& list, const mzComStringC& wanted, int32_t caseMode) -> decltype(list.at(0)) {
    const int32_t index = indexOf(list, wanted, caseMode);
    return index >= 0 ? list.at(index) : decltype(list.at(0))();
}

} // namespace optionIds
