// The reader of 3D builds: the catalogue ping before each node, and the record of the node whose
// command failed.
#include "geomcore/ugReader3dC.h"

#include "model/meta/metaTreeApi.h"

namespace {

// Puts the marker back when the node's run ends, also when a command throws.
class pingedNodeScopeC {
public:
    pingedNodeScopeC(metaTreePtrT& marker, metaTreePtrT node) : m_marker(marker) {
        m_marker = node;
    }
    pingedNodeScopeC(const pingedNodeScopeC&) = delete;
    pingedNodeScopeC& operator=(const pingedNodeScopeC&) = delete;
    ~pingedNodeScopeC() { m_marker = 0; }

private:
    metaTreePtrT& m_marker;
};

} // namespace

void ugReader3dC::exeNode(metaTreePtrT node, void* data, int32_t forceClass) {
    if (node != 0 && node == m_pingedNode) {
        // The nested call of the base's traced shell for the node just pinged. A command never
        // runs its own node again (it is handed the node's first child), so this is that call.
        m_pingedNode = 0;
        metaReaderC::exeNode(node, data, forceClass);
        return;
    }
    if (ctrl != nullptr) {
        (void)pingCatalogue(ctrl->options);
    }
    m_failedNode = failedNodeS();
    try {
        const pingedNodeScopeC scope(m_pingedNode, node);
        metaReaderC::exeNode(node, data, forceClass);
    } catch (...) {
        // The innermost named node records itself (a token the reader refused is placed by the
        // node around it); the nodes around it leave the record as it is.
        if (!m_failedNode.failed && metaApi::isNameNode(node)) {
            m_failedNode = describe(node);
        }
        throw;
    }
}
