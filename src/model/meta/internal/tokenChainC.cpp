// The chain builder of new children (see tokenChainC.h).

#include "model/meta/internal/tokenChainC.h"

tokenChainC::~tokenChainC() {
    if (m_first != 0) {
        metaApi::releaseNode(m_first);
    }
}

void tokenChainC::add(metaTreePtrT node) {
    if (node == 0) {
        return;
    }
    if (m_last == 0) {
        m_first = m_last = node;
        return;
    }
    // On refusal m_last stays put, so the next node is linked after the last good one: A, refused
    // B, C gives A, C.
    if (!metaApi::insertAfter(node, m_last)) {
        metaApi::releaseNode(node);
        return;
    }
    m_last = node;
}

bool tokenChainC::appendTo(metaTreePtrT parent) {
    if (m_first == 0 || !metaApi::appendChildren(m_first, parent)) {
        return false;
    }
    // Forgetting the chain keeps the destructor from releasing nodes the parent now holds.
    m_first = m_last = 0;
    return true;
}
