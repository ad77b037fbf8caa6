// The descriptor root: its three groups, the option tree and the format adders (see
// mBaseDllC.h).

#include "model/iface/mBaseDllC.h"

#include "model/iface/mDllIfaceInfoC.h"
#include "model/iface/mDllIfaceOptionsC.h"
#include "model/iface/mFormatListsC.h"

#include "model/meta/metaObjStrC.h"

// Assembles an interface module's descriptor by appending and filling named child nodes. The four
// getters hand out non-owning views of the group nodes, and setInfo and the format adders go
// through those views, so each write lands in the descriptor's own tree. The two protected writers
// at the end put single values under a key for derived views such as the information group.
mDllIfaceInfoC mBaseDllC::getInfo() {
    return mDllIfaceInfoC(childByKey(mDllIfaceInfoC::keyword()), 0);
}

mOutFormatItemsC mBaseDllC::getOutFormats() {
    return mOutFormatItemsC(childByKey(mOutFormatItemsC::keyword()), 0);
}

mIoPairsC mBaseDllC::getIoPairs() {
    return mIoPairsC(childByKey(mIoPairsC::keyword()), 0);
}

mDllIfaceOptionsC mBaseDllC::getOptions() {
    return mDllIfaceOptionsC(childByKey(mDllIfaceOptionsC::keyword()), 0);
}

mDllIfaceInfoC mBaseDllC::setInfo(const mzComStringC& name, const mzComStringC& version,
                                  const mzComStringC& description, const mzComStringC& date) {
    // Each getInfo call makes a new view of the same "INFO" node, appended by the first call if
    // missing, so the four texts end up together.
    getInfo().setName(name);
    getInfo().setVersion(version);
    getInfo().setDesc(description);
    getInfo().setDate(date);
    return getInfo();
}

mOutFormatItemC mBaseDllC::addOutFormat(int32_t mode, const mzComStringC& name,
                                        const mzComStringC& group, const mzComStringC& fileExt,
                                        const mzComStringC& toolbarBmp,
                                        const mzComStringC& description) {
    mOutFormatItemC item = getOutFormats().add();
    item.setName(name);
    item.setGroup(group);
    item.setFileExt(fileExt);
    item.setToolbarBmp(toolbarBmp);
    item.setDesc(description);
    item.setOutMode(mode);
    return item;
}

mIoPairC mBaseDllC::addInFormat(int32_t mode, const mzComStringC& name, const mzComStringC& group,
                                const mzComStringC& fileExt, const mzComStringC& toolbarBmp,
                                const mzComStringC& description) {
    mIoPairC pair = getIoPairs().add();
    // The item is a view inside the pair, so what is written through it shows in the pair that is
    // returned.
    mInFormatItemC item = pair.getInFormat();
    item.setName(name);
    item.setInMode(mode);
    item.setGroup(group);
    item.setFileExt(fileExt);
    item.setToolbarBmp(toolbarBmp);
    item.setDesc(description);
    return pair;
}

void mBaseDllC::writeText(const char* key, const mzComStringC& text) {
    // An empty view has no node to hang the value on, so the write is skipped silently and the
    // caller gets no sign of it.
    if (hasNode() != 0) {
        metaObjStrC(childByName(key), 0).setString(text);
    }
}

void mBaseDllC::writeInt(const char* key, int32_t value) {
    if (hasNode() != 0) {
        metaObjIntC(childByName(key), 0).setInt(value);
    }
}
