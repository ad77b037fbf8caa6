// The environment store: its tables, the environment lock and the setters.

#include "runtime/base/mzSysTables.h"

#include "runtime/base/internal/textConversion.h"
#include "runtime/base/modulesGlobal.h"
#include "runtime/base/textSearch.h"

namespace {

// Keeps named text values in small tables searched from front to back, with names lower-cased on
// the way in and on lookup. The free setters pick the predefined or the override table of the
// single store and write to it through setUnderLock, which holds the one environment lock for the
// write. The 8-bit setters convert both texts first and then pass through the 16-bit ones, so
// there is one write path per table.
mzCriticalSectionC s_environmentLock; // zero-filled: initialised on first enter

std::u16string loweredName(std::u16string_view name) {
    std::u16string result(name);
    lowerCaseText(&result);
    return result;
}

// table.set does no locking of its own, so the guard must live until it returns. The store is
// fetched by the caller, before the lock is taken.
void setUnderLock(mzVariableTableC& table, std::u16string_view name, std::u16string_view value) {
    mzCriticalSectionGuardC guard(environmentLock());
    table.set(name, value);
}

} // namespace

// Setting "OsName" after "OSNAME" finds the key "osname" and overwrites that entry in place, so
// the table keeps its order and holds a name once.
void mzVariableTableC::set(std::u16string_view name, std::u16string_view value) {
    std::u16string key = loweredName(name);
    for (auto& entry : m_entries) {
        if (entry.first == key) {
            entry.second = value;
            return;
        }
    }
    m_entries.emplace_back(std::move(key), std::u16string(value));
}

bool mzVariableTableC::get(std::u16string_view name, std::u16string* value) const {
    std::u16string key = loweredName(name);
    for (const auto& entry : m_entries) {
        if (entry.first == key) {
            *value = entry.second;
            return true;
        }
    }
    return false;
}

mzSysTables::mzSysTables() {
    m_predefined.set(u"OSNAME", platformArchName());
    m_predefined.set(u"OSSIZE", u"64");
    m_predefined.set(u"OSDLLEXT", platformLibraryExtension());
}

mzCriticalSectionC* environmentLock() {
    return &s_environmentLock;
}

void setPredefinedVariable(std::u16string_view name, std::u16string_view value) {
    setUnderLock(mzSysTables::instance()->predefinedTable(), name, value);
}

void setPredefinedVariable(std::string_view name, std::string_view value) {
    setPredefinedVariable(baseText::fromPlatform(name), baseText::fromPlatform(value));
}

void setOverrideVariable(std::u16string_view name, std::u16string_view value) {
    setUnderLock(mzSysTables::instance()->overrideTable(), name, value);
}

void setOverrideVariable(std::string_view name, std::string_view value) {
    setOverrideVariable(baseText::fromPlatform(name), baseText::fromPlatform(value));
}
