// metaObjectC: whole trees in and out of neutral model files and texts (see metaObjectC.h).

#include "model/meta/metaObjectC.h"

#include "model/meta/metaObjectCustomStorageC.h"
#include "model/meta/metaTreeApi.h"

namespace {

// The façade over a freshly parsed root. An owning façade takes the parsed chain itself: the
// copy the copy rule would make holds the same content, costs a second tree and loses the
// siblings of the root, while the parsed chain is released with the root all the same.
metaObjectC facadeOverParsed(metaTreePtrT root, int32_t owns) {
    return metaObjectC(root, root != 0 ? owns : 0);
}

// The parsed root with the custom-storage records of its chain in memory form when asked. A
// record operation that throws leaves no parsed tree behind.
metaTreePtrT afterLoad(metaTreePtrT root, int32_t pass) {
    if (root == 0 || pass == 0) {
        return root;
    }
    try {
        metaObjectCustomStorageC::afterLoadPass(root, 0);
    } catch (...) {
        metaApi::releaseNode(root);
        throw;
    }
    return root;
}

// What a save or rendering of the node writes: the before-save pass's copy, released with
// this object, or the node itself when its tree holds no record.
class writtenTreeC {
public:
    explicit writtenTreeC(metaTreePtrT node)
        // The tree service writes a node without parent with the siblings after it, whatever
        // the mode: the pass covers exactly that, so no record is written in memory form and
        // no written sibling is left out of the copy.
        : m_node(node), m_copy(metaObjectCustomStorageC::beforeSavePass(
                            node, metaApi::getParent(node) != 0 ? 1 : 0, &m_failed)) {}
    writtenTreeC(const writtenTreeC&) = delete;
    writtenTreeC& operator=(const writtenTreeC&) = delete;
    ~writtenTreeC() {
        if (m_copy != 0) {
            metaApi::releaseNode(m_copy);
        }
    }
    metaTreePtrT node() const { return m_copy != 0 ? m_copy : m_node; }
    // The pass could not make the copy (it logged what): nothing may be written.
    bool failed() const { return m_failed; }

private:
    bool m_failed = false; // set by the pass in the member initialisers below
    metaTreePtrT m_node;
    metaTreePtrT m_copy;
};

} // namespace

metaObjectC metaObjectC::loadFromFile(const mzComStringC& path, int32_t owns, int32_t pass) {
    return facadeOverParsed(afterLoad(metaApi::loadFile(path), pass), owns);
}

metaObjectC metaObjectC::loadFromString(const mzComStringC& text, int32_t owns, int32_t pass) {
    return facadeOverParsed(afterLoad(metaApi::parseText(text), pass), owns);
}

int32_t metaObjectC::saveToFile(const mzComStringC& path, uint32_t mode, int32_t flag) const {
    if (hasNode() == 0) {
        return 0;
    }
    const writtenTreeC written(getNodeHandle());
    if (written.failed()) {
        return 0;
    }
    return metaApi::saveFile(written.node(), path, mode, flag);
}

mzComStringC metaObjectC::toText(uint32_t mode, int32_t flag) const {
    mzComStringC text;
    (void)toText(text, mode, flag);
    return text;
}

int32_t metaObjectC::toText(mzComStringC& text, uint32_t mode, int32_t flag) const {
    if (hasNode() == 0) {
        return 0;
    }
    (void)text.clear();
    const writtenTreeC written(getNodeHandle());
    if (written.failed()) {
        return 0;
    }
    (void)metaApi::renderText(written.node(), text, mode, flag);
    return 1;
}
