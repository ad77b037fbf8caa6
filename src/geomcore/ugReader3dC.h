// ugReader3dC, the reader of a 3D build: the tree reader whose every node, nested ones included,
// first gives the catalogue a chance to run, which carries the build data to the commands, and
// which remembers where in the model the node stands whose command failed.
#pragma once

#include "geomcore/nxCreation3dS.h"

#include "model/meta/metaReaderC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// Owns its commands (deleted with the reader). Made, filled and run by the driver within one
/// build, on the build's thread; a command receives it as its metaReaderC and reaches the build
/// data through ctrl.
class ugReader3dC : public metaReaderC {
public:
    ugReader3dC() = default;
    ~ugReader3dC() override = default;

    /// pingCatalogue with ctrl->options (none while ctrl is null), then the reader's own
    /// exeNode with the same arguments. The catalogue is pinged once per node, also when the
    /// reader traces the node.
    void exeNode(metaTreePtrT node, void* data, int32_t forceClass) override;

    /// The build data; set by the driver before the first node runs.
    localData3dC* ctrl = nullptr;

    /// Where the node stands whose command failed last: the innermost node an exception left,
    /// read when it left (a node that starts running clears it, so a failure a command caught
    /// and got over is not reported).
    struct failedNodeS {
        bool failed = false;
        /// The node's line in the text it was parsed from (0: not parsed from a text).
        uint32_t line = 0;
        mzComStringC keyword;
        /// The text of the node's NAME child ("" without one).
        mzComStringC name;
        /// The node itself (valid while the tree is).
        metaTreePtrT node = 0;
    };
    const failedNodeS& failedNode() const { return m_failedNode; }
    /// The node as failedNode() would record it (line, keyword, NAME; failed set): the place of
    /// a node a command reports without failing.
    static failedNodeS describe(metaTreePtrT node) noexcept;

private:
    // The node's place in the model when its tag has a command here, else the place of the
    // node around it.
    mzComStringC placeOfCommandNode(metaTreePtrT node) const noexcept;

    // The node whose ping was sent and whose base exeNode is running: the reader's traced shell
    // runs the node through this operation once more, which must not ping again.
    metaTreePtrT m_pingedNode = 0;
    failedNodeS m_failedNode;
};
