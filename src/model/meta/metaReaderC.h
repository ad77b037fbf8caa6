// metaReaderC, the walker of a neutral model: it hands each keyword node of a tree to the
// command registered for its keyword. Builders fill a reader with their commands and run it on
// a document's root; the commands run child nodes through the same reader.
#pragma once

#include "model/meta/metaComC.h"
#include "model/meta/pageMemC.h"

#include "metatree/IMetaTreeApi.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// Holds the commands in registration order, which is search order: of two commands for one
/// keyword the first registered runs. Owns the commands (deletes them when destroyed) unless
/// made with ownsCommands 0. Failures of a walk are thrown as metaApiErrorC with the texts
/// "Run to empty Node", "Exe to a NULL node", "non name token" and "unknown commando:" + tag;
/// what a command throws passes through unchanged and ends the run. Runs log "ExeNode Start
/// Name '...' at location N" and "ExeNode End Name ..." at level 10000 and, while tracing, put
/// trace frames around execute and exeNode. Made, filled and run by one thread; not locked.
/// Derived readers (of the 2D and 3D builders) override locationChanged, and may override
/// execute and exeNode.
class metaReaderC {
public:
    /// An empty table; the reader owns its commands.
    metaReaderC() = default;
    /// An empty table; the reader owns its commands when ownsCommands is not 0.
    explicit metaReaderC(int32_t ownsCommands) : m_ownsCommands(ownsCommands) {}
    metaReaderC(const metaReaderC&) = delete;
    metaReaderC& operator=(const metaReaderC&) = delete;
    /// Deletes the commands (each once, also when registered twice) when it owns them.
    virtual ~metaReaderC();

    /// Appends the command to the table (nothing for null). When the table cannot grow, an
    /// owned command is deleted and std::bad_alloc is thrown.
    void addCommand(metaComC* command);
    /// The first registered command whose name equals the tag exactly; null when none.
    metaComC* findCommand(const mzComStringC& tag) const;
    /// The command at the index in registration order; null beyond the last.
    metaComC* commandAt(uint32_t index) const;
    uint32_t commandCount() const { return static_cast<uint32_t>(m_commands.count()); }
    int32_t ownsCommands() const { return m_ownsCommands; }

    /// The node's location in its text (the 1-based line; 0 when it has none).
    static uint32_t nodeLocation(metaTreePtrT node);
    /// When the node's location differs from the last one handled, keeps it and calls
    /// locationChanged with it.
    void checkLocation(metaTreePtrT node);
    /// The location of the last node handled; 0 before the first.
    uint32_t lastLocation() const { return m_lastLocation; }

    /// Runs exeNode (through the virtual call, with forceClass 0) on the root and on every
    /// sibling that follows it, in order. Throws "Run to empty Node" for root 0.
    virtual void execute(metaTreePtrT root, void* data);
    /// Runs the command of the node's tag on the node's first child with data. Throws
    /// "Exe to a NULL node" for node 0 and "non name token" for a value token; a tag without
    /// command is skipped silently with forceClass 0 and thrown as "unknown commando:" + tag
    /// otherwise.
    virtual void exeNode(metaTreePtrT node, void* data, int32_t forceClass);
    /// Told each new location the walk reaches; does nothing here.
    virtual void locationChanged(uint32_t location);

private:
    // The bodies of execute and exeNode, below their traced shells.
    void runChain(metaTreePtrT root, void* data);
    void runNode(metaTreePtrT node, void* data, int32_t forceClass);

    pageMemC<metaComC*, 8> m_commands;
    uint32_t m_lastLocation = 0;
    int32_t m_ownsCommands = 1;
};
