// The environment store: the plug-in's own variables, read from start.env files, set as
// overrides or predefined, and the loading of the start.env files with their grammar.
#pragma once

#include "runtime/base/mzCriticalSectionC.h"
#include "runtime/base/mzSingletonT.h"

#include <atomic>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// An ordered table of variables. Names are stored lower-cased, so names that differ only in
// letter case are one variable; a later set of a name replaces its value. Values are kept as
// given. Not locked itself: the environment lock guards the store's tables.
class mzVariableTableC {
public:
    void set(std::u16string_view name, std::u16string_view value);
    // Copies the value out and answers true when the name is there; else leaves it alone.
    bool get(std::u16string_view name, std::u16string* value) const;
    void clear() { m_entries.clear(); }

private:
    std::vector<std::pair<std::u16string, std::u16string>> m_entries;
};

// The process-wide environment store. Its tables are used under environmentLock(). The store
// reads the start.env files at most once, on the first lookup that asks for them.
class mzSysTables : public mzSingletonT<mzSysTables, -1000001> {
public:
    mzVariableTableC& startEnvTable() { return m_startEnv; }
    mzVariableTableC& overrideTable() { return m_override; }
    mzVariableTableC& predefinedTable() { return m_predefined; }
    bool isStartEnvLoaded() const { return m_startEnvLoaded.load(); }
    // The start.env file that last defined QUENTAR (empty when none did). Read under the
    // environment lock.
    const std::u16string& quentarSource() const { return m_quentarSource; }

private:
    friend mzSingletonT<mzSysTables, -1000001>;
    friend void loadStartEnvironmentFrom(mzSysTables* store, std::u16string_view pluginPath);
    friend class startEnvParserC;

    mzSysTables();
    ~mzSysTables() = default;
    mzSysTables(const mzSysTables&) = delete;
    mzSysTables& operator=(const mzSysTables&) = delete;

    mzVariableTableC m_startEnv;
    mzVariableTableC m_override;
    mzVariableTableC m_predefined; // OSNAME, OSSIZE, OSDLLEXT and setPredefinedVariable
    std::atomic<bool> m_startEnvLoaded{false};
    std::u16string m_quentarSource; // the start.env file that last set QUENTAR
};

// The environment lock: guards the store's tables, the loading of the start.env files and the
// expansion of variable references. Re-entered by its holder.
mzCriticalSectionC* environmentLock();

// Set a variable of the predefined or the override table under the environment lock. The 8-bit
// forms take UTF-8 text of any length.
void setPredefinedVariable(std::u16string_view name, std::u16string_view value);
void setPredefinedVariable(std::string_view name, std::string_view value);
void setOverrideVariable(std::u16string_view name, std::u16string_view value);
void setOverrideVariable(std::string_view name, std::string_view value);

// Reads the start.env files once per store (mzSysTables_startEnv.cpp): the one found upward
// from the plug-in's own file, then the one found upward from QUENTAR_INSTALLDIR as the first
// file defined it; neither when QUENTAR_NOSTARTENV is 1. Notes (level 10000) which file
// defined QUENTAR.
void loadStartEnvironment(mzSysTables* store);
// The same, searching from the given path in place of the plug-in's own.
void loadStartEnvironmentFrom(mzSysTables* store, std::u16string_view pluginPath);
// Searches upward from the folder holding the path's last component for the nearest
// start.env, sets DirOfThisFile to its folder and reads it. Answers whether one was read. A
// start.env that others than its owner may write, or that belongs to another user than the
// administrator or the current user, is skipped with a note (level 40000), and the search ends.
bool loadStartEnvFromPath(std::u16string_view path, mzSysTables* store);
// Reads one start.env file into the start.env table (includes too). Answers false when the
// file could not be read or was skipped as untrusted.
bool parseStartEnvFile(std::u16string_view filePath, mzSysTables* store);
// Reads the next line of a start.env text from position on: carriage returns are dropped, a
// line feed ends the line, lines may be of any length. Answers false at the end of the text
// when nothing (no byte, no line feed) was left.
bool readStartEnvLine(std::string_view bytes, size_t* position, std::string* line);
