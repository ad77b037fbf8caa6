// Dependency records and the operations on their list node (see mDllIfaceOptDepInfoC.h).

#include "model/iface/mDllIfaceOptDepInfoC.h"

#include "model/iface/internal/optionIds.h"

#include "model/meta/metaObjKeyContainerTemplateC.h"

namespace {

// The dependency list seen as a list of records, every child a record.
using depListC = metaObjListObjectCommonBaseTemplateC<mDllIfaceOptDepInfoC>;

// The typed list is a non-owning view of the container's node, so the lookups work on its real
// children and leave them in place when the temporary ends.
depListC recordsOf(const metaObjListContainerC& list) {
    return depListC(list.getNodeHandle(), 0);
}

} // namespace

mzComStringC mDllIfaceOptDepInfoC::getId() {
    return optionIds::read(*this);
}

void mDllIfaceOptDepInfoC::setId(const mzComStringC& id) {
    optionIds::write(*this, id);
}

mDllIfaceOptDepInfoC mDllIfaceOptDepInfoC::getAt(const metaObjListContainerC& list, int32_t index) {
    return recordsOf(list).at(index);
}

mDllIfaceOptDepInfoC mDllIfaceOptDepInfoC::findDepInfo(const metaObjListContainerC& list,
                                                       const mzComStringC& id) {
    // Although the list is const, the search appends an empty "ID" to each visited record lacking
    // one, and such a record matches an empty text.
    return optionIds::find(recordsOf(list), id, optionIds::kExact);
}

bool mDllIfaceOptDepInfoC::hasDepInfo(const metaObjListContainerC& list, const mzComStringC& id) {
    return findDepInfo(list, id).hasNode() != 0;
}

mDllIfaceOptDepInfoC mDllIfaceOptDepInfoC::addDepInfo(metaObjListContainerC& list,
                                                      const mzComStringC& id) {
    // Searching first keeps repeated calls with one ID from adding a second record; an existing
    // one is returned unchanged.
    mDllIfaceOptDepInfoC found = findDepInfo(list, id);
    if (found.hasNode() != 0) {
        return found;
    }
    mDllIfaceOptDepInfoC added = appendDepInfo(list, keyword());
    // The appended child starts empty, so until this write a search for the ID would not find it.
    added.setId(id);
    return added;
}

mDllIfaceOptDepInfoC mDllIfaceOptDepInfoC::appendDepInfo(metaObjListContainerC& list,
                                                         const mzComStringC& tag) {
    // No duplicate check happens here; addDepInfo does that beforehand.
    return mDllIfaceOptDepInfoC(list.addChild(tag), 0);
}
