// The session's store of recording models.
#include "records/recordStore.h"

#include "session/sessionC.h"

namespace nxstandin {

draftingStateC::draftingStateC() {
    // The stand-in's defaults: text height 3.5 mm, aspect 0.6, horizontal text.
    reals[44] = 3.5;
    reals[45] = 0.6;
    integers[30] = 1;
    integers[89] = 1;
    text1 = "Blockfont";
}

recordStoreC& recordsOf(sessionC& session) {
    if (!session.records) {
        session.records = std::make_shared<recordStoreC>();
    }
    return *session.records;
}

bool recordObjectAlive(const recordStoreC& store, tag_t tag) {
    return (store.pdm && store.pdm->alive(tag)) || store.materials.count(tag) != 0;
}

std::vector<attributeC>* recordObjectAttributes(recordStoreC& store, tag_t tag) {
    auto material = store.materials.find(tag);
    if (material != store.materials.end()) {
        return &material->second.attributes;
    }
    if (!store.pdm) {
        return nullptr;
    }
    auto it = store.pdm->logicalObjects.find(tag);
    return it == store.pdm->logicalObjects.end() ? nullptr : &it->second.attributes;
}

} // namespace nxstandin
