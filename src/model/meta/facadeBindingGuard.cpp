// The binding guard of one call on a rebound façade (see facadeBindingGuard.h).

#include "model/meta/facadeBindingGuard.h"

facadeBindingGuard::facadeBindingGuard(metaObjectVirtualDataBaseC* facade, metaTreePtrT node)
    : m_facade(facade) {
    if (m_facade == nullptr) {
        return;
    }
    m_previous = m_facade->getNodeHandle();
    m_previousOwned = m_facade->owns();
    m_facade->clearOwns(); // the previous node is kept, not released, while the façade is away
    m_facade->bindNode(node, 0);
    m_armed = true;
}

void facadeBindingGuard::restore() {
    if (!m_armed || m_facade == nullptr) {
        return;
    }
    m_armed = false;
    m_facade->bindNode(m_previous, m_previousOwned ? 1 : 0);
}
