// metaComC, one command of the tree reader: the code that turns the content of the nodes of one
// keyword into what a builder makes of it.
#pragma once

#include "metatree/IMetaTreeApi.h"

#include "runtime/com/mzComStringC.h"

class metaReaderC;

/// A command answers to one keyword (the tag of the nodes it handles, compared exactly).
/// Builders derive their commands from it and hand them to a reader, which owns them unless it
/// was made not to (see metaReaderC). Used by the thread that runs the reader.
class metaComC {
public:
    explicit metaComC(const mzComStringC& name) : m_name(name) {}
    metaComC(const metaComC&) = delete;
    metaComC& operator=(const metaComC&) = delete;
    virtual ~metaComC() = default;

    /// Handles one keyword node: node is its first child (0 when it has none), the content the
    /// command works on; data is what the reader's caller handed to the run. The reader is the
    /// one running the command, for running child nodes in turn. What the command throws ends
    /// the run.
    virtual void execute(metaReaderC& reader, metaTreePtrT node, void* data) = 0;

    /// The keyword the command answers to.
    const mzComStringC& name() const { return m_name; }

protected:
    mzComStringC m_name;
};
