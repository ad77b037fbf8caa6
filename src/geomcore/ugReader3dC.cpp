// The reader of 3D builds: the catalogue ping before each node, the record of the node whose
// command failed, and the near misses of each feature told as soon as it is built.
#include "geomcore/ugReader3dC.h"

#include "geomcore/internal/build3dSteps.h"
#include "geomcore/unreadNodes.h"

#include "link/creationWarning.h"

#include "model/meta/metaTreeApi.h"

namespace {

// The documents and lists whose commands run the features: what they hold is read by many steps,
// some after the command, so their unread nodes are told when the whole build is done.
constexpr const char* kHoldersOfFeatures[] = {"PART", "ASSEMBLY", "MEMBER", "ITEMS", "MATES"};

bool holdsFeatures(metaTreePtrT node) {
    const mzComStringC tag = metaApi::getTag(node);
    for (const char* keyword : kHoldersOfFeatures) {
        if (tag == mzComStringC(keyword)) {
            return true;
        }
    }
    return false;
}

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

mzComStringC ugReader3dC::placeOfCommandNode(metaTreePtrT node) const noexcept {
    try {
        if (node == 0 || !metaApi::isNameNode(node) ||
            findCommand(metaApi::getTag(node)) == nullptr) {
            return KivoCadXchg::currentCreationPlace();
        }
        const mzComStringC file = ctrl != nullptr ? ctrl->options.input.modelFile : mzComStringC();
        return build3dSteps::modelLocationText(describe(node), file);
    } catch (...) {
        // A place that cannot be read leaves the one around it.
        return KivoCadXchg::currentCreationPlace();
    }
}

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
    // What the node's command warns of without telling a place names the node.
    const KivoCadXchg::creationPlaceScopeC place(placeOfCommandNode(node));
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
    // A node of the feature that stands where the command looked for a keyword and found none
    // is the likely cause of what the command made otherwise: told beside its warnings.
    if (node != 0 && metaApi::isNameNode(node) && !holdsFeatures(node)) {
        tellNearMissesBelow(node);
    }
}
