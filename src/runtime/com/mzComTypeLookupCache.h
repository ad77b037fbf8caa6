// Type ids: the short text key of a native type by which script objects hand out their native
// pointers and script signatures name object types, computed once per type and cached.
#pragma once

#include "runtime/com/mzComText.h"

#include "runtime/base/mzSingletonT.h"
#include "runtime/base/spinRWLock.h"

#include <map>
#include <typeinfo>

/// The short name of a readable type name: the words "class ", "struct ", "const " and all
/// blanks are removed; then, behind the last "::", only the part after it is kept, unless a
/// "<" comes before that "::", in which case just the qualifier of the last template argument
/// goes ("class mzComPtrT<struct mzIException>" gives "mzComPtrT<mzIException>").
mzComTextC typeIdName(const mzComTextC& fullTypeName);

/// The process-wide cache of short type names, keyed by the identity of the type. Created on
/// first use, destroyed by the process clean-up list (priority 0), created again by a later
/// use. Any thread may look up: readers share the lock, a miss fills under the exclusive lock.
class mzComTypeLookupCache : public mzSingletonT<mzComTypeLookupCache, 0> {
public:
    /// The short name of type (typeIdName of its readable name), computed once per type.
    static mzComTextC lookup(const std::type_info& type);

    mzComTypeLookupCache(const mzComTypeLookupCache&) = delete;
    mzComTypeLookupCache& operator=(const mzComTypeLookupCache&) = delete;

private:
    friend mzSingletonT<mzComTypeLookupCache, 0>;
    mzComTypeLookupCache() = default;
    ~mzComTypeLookupCache() = default;

    mzComTextC find(const std::type_info& type);

    spinRWLock m_lock;
    std::map<const char*, mzComTextC> m_names; // by the address of the run-time type name
};
