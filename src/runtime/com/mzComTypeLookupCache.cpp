// Short type names and their cache.
#include "runtime/com/mzComTypeLookupCache.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <string_view>

namespace {

// Each search starts again at the front, so a match formed by an erasure goes too. The word must
// not be empty, or the loop would not end.
void removeAll(mzComTextC& text, std::u16string_view word) {
    for (size_t at = text.find(word); at != mzComTextC::npos; at = text.find(word)) {
        text.erase(at, word.size());
    }
}

// The compiler's readable form of a run-time type name (namespaces, template arguments).
mzComTextC readableName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence the deleter free.
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return mzComTextFromLatin1(status == 0 && demangled ? demangled.get() : type.name());
}

} // namespace

mzComTextC typeIdName(const mzComTextC& fullTypeName) {
    mzComTextC name = fullTypeName;
    // The words end in a blank, so they must go before the blanks do.
    removeAll(name, u"class ");
    removeAll(name, u"struct ");
    removeAll(name, u"const ");
    removeAll(name, u" ");
    const size_t qualifier = name.rfind(u"::");
    if (qualifier == mzComTextC::npos) {
        return name;
    }
    // At qualifier 0, subtracting 1 would wrap and search the whole name.
    const size_t bracket = qualifier == 0 ? mzComTextC::npos : name.rfind(u'<', qualifier - 1);
    if (bracket == mzComTextC::npos) {
        return name.substr(qualifier + 2);
    }
    // For "mzComPtrT<ns::mzIException>" bracket is 9 and qualifier 12, so 4 units from 10 are
    // erased, leaving "mzComPtrT<mzIException>".
    name.erase(bracket + 1, qualifier + 2 - (bracket + 1));
    return name;
}

mzComTextC mzComTypeLookupCache::lookup(const std::type_info& type) {
    return instance()->find(type);
}

mzComTextC mzComTypeLookupCache::find(const std::type_info& type) {
    const char* key = type.name();
    {
        // The block ends the shared hold before the exclusive lock is requested.
        spinRWLockGuardC shared(&m_lock, spinRWLockModeE::Shared);
        const auto hit = m_names.find(key);
        if (hit != m_names.end()) {
            return hit->second;
        }
    }
    spinRWLockGuardC exclusive(&m_lock, spinRWLockModeE::Exclusive);
    // Another thread may have filled the entry between the two locks.
    const auto entry = m_names.try_emplace(key).first;
    // An empty text marks an entry not yet computed.
    if (entry->second.empty()) {
        entry->second = typeIdName(readableName(type));
    }
    // Returned as a copy made under the lock.
    return entry->second;
}
