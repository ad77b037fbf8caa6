// The persistent counter over the catalogue's configuration tool.

#include "link/PersistentCounterC.h"

#include "link/linkTrace.h"
#include "link/typedCalls.h"

#include "KivoCadSystem/KivoCadSystem.h"

namespace KivoCadComm {

namespace {

// Keeps an integer as a text entry in a configuration file, reached through the automation object
// "qtrtools.config". The C++ object holds only the file, section and entry; the number itself is
// not cached. Each read or write therefore opens a new configuration object, names its file and
// loads it before touching the entry, and a write ends with a save. The static helpers make the
// calls by name and drop the call status, returning just the method's result.
int32_t intCall(const mzIDispatchC& config, const char16_t* method) {
    int32_t result = 0;
    (void)invoke(config, mzComStringC(method), kDispatchMethod, &result);
    return result;
}

} // namespace

PersistentCounterC::PersistentCounterC(const mzComStringC& file, const mzComStringC& section,
                                       const mzComStringC& entry, int32_t initialValue)
    : m_file(KivoCadSystem::resolveEnvironment(file)), m_section(section), m_entry(entry) {
    MZ_LOG_TRACE("PersistentCounterC CTOR");
    const mzIDispatchC config = open();
    const mzComStringC initial = mzComStringC::number(initialValue);
    // If the file is missing, the initial value is added and saved at once. If it exists without
    // the entry, it is loaded first and the same add and save follow.
    if (m_file.exists()) {
        (void)loadConfig(config);
        if (entryExists(config, m_section, m_entry) != 0) {
            return; // a stored value is never overwritten here
        }
    }
    (void)addEntry(config, m_section, m_entry, initial);
    (void)saveConfig(config);
}

// The name must be set before loadConfig or saveConfig, as neither passes a file name.
mzIDispatchC PersistentCounterC::open() const {
    const mzIDispatchC config = mzIDispatchC::createObject("qtrtools.config");
    (void)setConfigName(config, m_file.toString());
    return config;
}

int32_t PersistentCounterC::read() const {
    const mzIDispatchC config = open();
    (void)loadConfig(config);
    return getEntry(config, m_section, m_entry).toInt();
}

void PersistentCounterC::write(int32_t value) const {
    // This is a new object, not the one read used, so the file is loaded again before the entry is
    // changed.
    const mzIDispatchC config = open();
    (void)loadConfig(config);
    (void)addEntry(config, m_section, m_entry, mzComStringC::number(value));
    (void)saveConfig(config);
}

int32_t PersistentCounterC::getExecutionCounter() const {
    return MZ_TRACED_FRAME("getExecutionCounter()", read());
}

void PersistentCounterC::setExecutionCounter(int32_t newValue) const {
    MZ_TRACED_FRAME("setExecutionCounter( newValue )", write(newValue));
}

void PersistentCounterC::incrementExecutionCounter() const {
    // Goes through the file twice: a stored 4 is read by one configuration object and 5 is written
    // by another.
    setExecutionCounter(getExecutionCounter() + 1);
}

// The limit itself counts: with limit 5, a stored 5 gives true and 4 gives false. Each call reads
// the file again.
bool PersistentCounterC::isCounterAtLeast(int32_t limit) const {
    return getExecutionCounter() >= limit;
}

int32_t PersistentCounterC::setConfigName(const mzIDispatchC& config, const mzComStringC& name) {
    int32_t result = 0;
    (void)invoke(config, mzComStringC(u"SetConfigName"), kDispatchMethod, &result, name);
    return result;
}

int32_t PersistentCounterC::loadConfig(const mzIDispatchC& config) {
    return intCall(config, u"LoadConfig");
}

int32_t PersistentCounterC::saveConfig(const mzIDispatchC& config) {
    return intCall(config, u"SaveConfig");
}

int32_t PersistentCounterC::entryExists(const mzIDispatchC& config, const mzComStringC& section,
                                        const mzComStringC& entry) {
    // Starts at 0, so a call that leaves no result reads as "no such entry" in the constructor.
    int32_t result = 0;
    (void)invoke(config, mzComStringC(u"EntryExists"), kDispatchMethod, &result, section, entry);
    return result;
}

mzComStringC PersistentCounterC::getEntry(const mzIDispatchC& config, const mzComStringC& section,
                                          const mzComStringC& entry) {
    mzComStringC result;
    (void)invoke(config, mzComStringC(u"GetEntry"), kDispatchMethod, &result, section, entry);
    return result;
}

int32_t PersistentCounterC::addEntry(const mzIDispatchC& config, const mzComStringC& section,
                                     const mzComStringC& entry, const mzComStringC& value) {
    int32_t result = 0;
    (void)invoke(config, mzComStringC(u"AddEntry"), kDispatchMethod, &result, section, entry,
                 value);
    return result;
}

} // namespace KivoCadComm
