// The reader of 3D builds: the catalogue ping before each node.
#include "geomcore/ugReader3dC.h"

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
    const pingedNodeScopeC scope(m_pingedNode, node);
    metaReaderC::exeNode(node, data, forceClass);
}
