// The node handle with its owns bit and the copy rule (see metaObjectVirtualDataBaseC.h).

#include "model/meta/metaObjectVirtualDataBaseC.h"

#include "model/meta/metaTreeApi.h"

metaObjectVirtualDataBaseC::metaObjectVirtualDataBaseC(metaTreePtrT node, int32_t owns)
    : m_flags(owns != 0 ? kOwns : 0), m_node(node) {}

metaObjectVirtualDataBaseC::metaObjectVirtualDataBaseC(const metaObjectVirtualDataBaseC& source,
                                                       int32_t ownsOverride) {
    if (source.m_node == 0) {
        return;
    }
    assign(source);
    if (ownsOverride != -1) {
        setOwns(ownsOverride);
    }
}

metaObjectVirtualDataBaseC::~metaObjectVirtualDataBaseC() {
    letGo();
}

void metaObjectVirtualDataBaseC::assign(const metaObjectVirtualDataBaseC& source) {
    if (&source == this) {
        return;
    }
    letGo();
    if (source.m_node == 0) {
        return;
    }
    m_node = source.owns() ? metaApi::cloneTree(source.m_node) : source.m_node;
    // A deep copy that the service could not make leaves this façade empty, not owning.
    m_flags = m_node != 0 ? source.m_flags & kOwns : 0;
}

metaObjectVirtualDataBaseC&
metaObjectVirtualDataBaseC::operator=(const metaObjectVirtualDataBaseC& source) {
    assign(source);
    return *this;
}

void metaObjectVirtualDataBaseC::bindNode(metaTreePtrT node, int32_t owns) {
    letGo();
    m_node = node;
    setOwns(owns);
}

void metaObjectVirtualDataBaseC::reset() {
    letGo();
}

void metaObjectVirtualDataBaseC::assignIfEmpty(const metaObjectVirtualDataBaseC& source,
                                               int32_t ownsOverride) {
    if (m_node != 0 || source.m_node == 0) {
        return;
    }
    assign(source);
    if (ownsOverride != -1) {
        setOwns(ownsOverride);
    }
}

void metaObjectVirtualDataBaseC::bindIfEmpty(metaTreePtrT node, int32_t owns) {
    if (m_node != 0) {
        return;
    }
    m_node = node;
    setOwns(owns);
}

void metaObjectVirtualDataBaseC::setOwns(int32_t owns) {
    m_flags = owns != 0 ? (m_flags | kOwns) : (m_flags & ~kOwns);
}

void metaObjectVirtualDataBaseC::letGo() {
    if (owns() && m_node != 0) {
        metaApi::releaseNode(m_node);
    }
    m_node = 0;
    m_flags &= ~kOwns;
}
