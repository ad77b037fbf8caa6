// The catalogue's process-wide state: its one recursive lock, the scripted answers and
// failures tests set per object label or class, the label counters, the live objects, and the
// running objects and classes it registers with the engine.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "kivocat/ScriptObject.h"
#include "kivocat/Variant.h"

namespace kivocat::internal {

/// The catalogue's one lock: every call, store and test control takes it.
std::recursive_mutex& lock();

/// What a test scripted for one member of one label (or class).
struct ruleS {
    std::optional<variantC> m_answer;
    std::vector<variantC> m_sequence;
    size_t m_next = 0;
    handlerT m_handler;
    std::optional<errorS> m_failure;
    int m_failures = 0; // -1: always
};

/// The rule of (label or class, member), made when new.
ruleS& rule(std::u16string_view owner, std::u16string_view member);
/// The rule in force for a call of member on an object, its label first, then its class;
/// null when none.
ruleS* ruleFor(const scriptObjectC& object, std::u16string_view member);
void clearRules();

/// Live objects (for labels and the live count).
void addLive(const mzIUnknown* object, const std::u16string& label);
void removeLive(const mzIUnknown* object);
std::optional<std::u16string> liveLabel(const mzIUnknown* object);
int liveCount();
void resetLabels();

/// A class the catalogue creates by name: a fresh object per creation.
using classMakerT = std::function<objectRefC()>;

/// The running objects and classes of the catalogue, filled at install.
struct inventoryS {
    std::vector<std::pair<std::u16string, objectRefC>> m_running;
    std::vector<std::pair<std::u16string, classMakerT>> m_classes;
    std::set<std::u16string> m_absent; // folded names made absent by a test
};
inventoryS& inventory();

/// Whether name (folded compare) is made absent.
bool isAbsent(std::u16string_view name);

} // namespace kivocat::internal
