// metaObjectC: whole trees in and out of neutral model files and texts (see metaObjectC.h).

#include "model/meta/metaObjectC.h"

#include "model/meta/metaTreeApi.h"

namespace {

// The façade over a freshly parsed root. An owning façade takes the parsed chain itself: the
// copy the copy rule would make holds the same content, costs a second tree and loses the
// siblings of the root, while the parsed chain is released with the root all the same.
metaObjectC facadeOverParsed(metaTreePtrT root, int32_t owns) {
    return metaObjectC(root, root != 0 ? owns : 0);
}

} // namespace

metaObjectC metaObjectC::loadFromFile(const mzComStringC& path, int32_t owns, int32_t /*pass*/) {
    return facadeOverParsed(metaApi::loadFile(path), owns);
}

metaObjectC metaObjectC::loadFromString(const mzComStringC& text, int32_t owns, int32_t /*pass*/) {
    return facadeOverParsed(metaApi::parseText(text), owns);
}

int32_t metaObjectC::saveToFile(const mzComStringC& path, uint32_t mode, int32_t flag) const {
    if (hasNode() == 0) {
        return 0;
    }
    return metaApi::saveFile(getNodeHandle(), path, mode, flag);
}

mzComStringC metaObjectC::toText(uint32_t mode, int32_t flag) const {
    mzComStringC text;
    (void)metaApi::renderText(getNodeHandle(), text, mode, flag);
    return text;
}

int32_t metaObjectC::toText(mzComStringC& text, uint32_t mode, int32_t flag) const {
    if (hasNode() == 0) {
        return 0;
    }
    (void)text.clear();
    (void)metaApi::renderText(getNodeHandle(), text, mode, flag);
    return 1;
}
