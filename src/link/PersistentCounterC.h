// PersistentCounterC, an integer counter kept in a configuration file of the catalogue's
// configuration tool ("qtrtools.config"), so that it survives the process.
#pragma once

#include "runtime/com/mzComPathC.h"
#include "runtime/com/mzComStringC.h"
#include "runtime/com/mzIDispatchC.h"

#include <cstdint>

namespace KivoCadComm {

/// The counter stored under section and entry of a configuration file, as the decimal text
/// of the integer. Holds no configuration object between operations: each opens its own.
/// Copies address the same stored value. Failures are not reported: a missing tool, an
/// unreadable file or a failed call leaves the stored value unchanged, and a value that cannot
/// be read counts as 0.
class PersistentCounterC {
public:
    /// Expands environment references in file and creates the stored value with
    /// initialValue unless the entry exists (an answer of "EntryExists" that is no integer
    /// counts as absent). Writes "PersistentCounterC CTOR" at the trace level.
    PersistentCounterC(const mzComStringC& file, const mzComStringC& section,
                       const mzComStringC& entry, int32_t initialValue);

    /// The stored value. Traced as "getExecutionCounter()".
    int32_t getExecutionCounter() const;
    /// Stores newValue. Traced as "setExecutionCounter( newValue )".
    void setExecutionCounter(int32_t newValue) const;
    /// Stores the stored value plus 1.
    void incrementExecutionCounter() const;
    /// True when the stored value is at least limit.
    bool isCounterAtLeast(int32_t limit) const;

    // The configuration tool's methods, each a typed call by name with strict result reads.
    static int32_t setConfigName(const mzIDispatchC& config, const mzComStringC& name);
    static int32_t loadConfig(const mzIDispatchC& config);
    static int32_t saveConfig(const mzIDispatchC& config);
    static int32_t entryExists(const mzIDispatchC& config, const mzComStringC& section,
                               const mzComStringC& entry);
    /// The entry's text; empty when the answer is no text.
    static mzComStringC getEntry(const mzIDispatchC& config, const mzComStringC& section,
                                 const mzComStringC& entry);
    static int32_t addEntry(const mzIDispatchC& config, const mzComStringC& section,
                            const mzComStringC& entry, const mzComStringC& value);

private:
    /// A new configuration object named for the file (empty when the tool cannot be made).
    mzIDispatchC open() const;
    int32_t read() const;
    void write(int32_t value) const;

    mzComPathC m_file;
    mzComStringC m_section;
    mzComStringC m_entry;
};

} // namespace KivoCadComm
