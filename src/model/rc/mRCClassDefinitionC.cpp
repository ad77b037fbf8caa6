// mRCClassDefinitionC: the records of a definition, the definition container's lookups and the
// derivation test (see mRCClassDefinitionC.h).

#include "model/rc/mRCClassDefinitionC.h"

#include "model/rc/internal/rcFields.h"
#include "model/rc/internal/rcNestingChainC.h"

#include "model/meta/metaTreeApi.h"

namespace {

// Looks up class definitions by name among a container's tagged children and tests whether one
// class derives from another. Base entries store names only, so the derivation test resolves each
// one through the container again and recurses into the definition found. A chain of the nodes
// being walked, made anew for each top-level test, keeps that recursion finite.
const char kKeyword[] = "RCCDEF";

bool derives(mRCClassDefinitionC& definition, const metaObjectC& container,
             const mzComStringC& baseName, rcNestingChainC& chain) {
    // The scope takes the node off the chain again on return, so the chain holds the current path
    // and not every class seen. A base shared by two branches is therefore walked in both.
    const rcNestingScopeC scope(chain, definition.getNodeHandle());
    if (!scope.entered()) {
        return false;
    }
    mRCBaseClassDefinitionEntriesC entries = definition.getBaseClasses();
    const int32_t count = entries.count();
    for (int32_t i = 0; i < count; ++i) {
        mRCBaseClassDefinitionEntryC entry = entries.entryAt(i);
        const mzComStringC entryName = rcFields::nameOf(entry);
        mRCClassDefinitionC base = mRCClassDefinitionC::findDefinition(container, entryName);
        if (base.hasNode() == 0) {
            continue;
        }
        // The name is compared before descending. If A lists B and B lists C, asking A for C fails
        // on B, enters B and matches there. A class that lists itself counts as derived from
        // itself, because the match comes before the chain would refuse it.
        if (entryName == baseName || derives(base, container, baseName, chain)) {
            return true;
        }
    }
    return false;
}

} // namespace

mzComStringC mRCClassDefinitionC::keyword() {
    return mzComStringC(kKeyword);
}

mRCClassDefinitionPropertiesC mRCClassDefinitionC::getProperties() {
    return mRCClassDefinitionPropertiesC(childByKey(mRCClassDefinitionPropertiesC::keyword()), 0);
}

mRCBaseClassDefinitionEntriesC mRCClassDefinitionC::getBaseClasses() {
    return mRCBaseClassDefinitionEntriesC(childByKey(mRCBaseClassDefinitionEntriesC::keyword()), 0);
}

bool mRCClassDefinitionC::isClassDefinition() const {
    return isClassDefinition(getNodeHandle());
}

bool mRCClassDefinitionC::isClassDefinition(metaTreePtrT node) {
    // The order matters: the handle is tested before the tree is asked about it, and the tag is
    // read from name nodes only.
    return node != 0 && metaApi::isNameNode(node) && metaApi::getTag(node) == keyword();
}

int32_t mRCClassDefinitionC::countDefinitions(const metaObjectC& container) {
    return container.countChildrenByKey(keyword());
}

mRCClassDefinitionC mRCClassDefinitionC::definitionAt(const metaObjectC& container, int32_t index) {
    if (index < 0) {
        return mRCClassDefinitionC();
    }
    return mRCClassDefinitionC(container.childByKeyNr(index, keyword()), 0);
}

mRCClassDefinitionC mRCClassDefinitionC::findDefinition(const metaObjectC& container,
                                                        const mzComStringC& name) {
    // The container's own cache is not used: a view by handle never copies an owning container.
    const metaObjKeyContainerC definitions(container.getNodeHandle(), 0);
    const mzComStringC key = keyword();
    const int32_t count = definitions.countByKey(key);
    for (int32_t i = 0; i < count; ++i) {
        mRCClassDefinitionC definition(definitions.childByKeyAt(key, i), 0);
        if (rcFields::nameOf(definition) == name) {
            // The first match ends the search, so a later definition of the same name is not
            // reachable by name and its bases play no part in the derivation test.
            return mRCClassDefinitionC(definition.getNodeHandle(), 0);
        }
    }
    return mRCClassDefinitionC();
}

bool mRCClassDefinitionC::derivesFrom(const metaObjectC& container, const mzComStringC& baseName) {
    // The starting class is entered first and counts towards the chain's limit of 64.
    rcNestingChainC chain;
    return derives(*this, container, baseName, chain);
}
