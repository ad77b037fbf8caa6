// mDocumentCreationOptionsC: the settings, the attribute map and its first attribute list (see
// mDocumentCreationOptionsC.h).

#include "model/doc/mDocumentCreationOptionsC.h"

// Answers non-owning views of the settings and the attribute map, and reaches the attribute list
// through the map's first pair.
mDocumentCreationOptionSettingsC mDocumentCreationOptionsC::getSettings() {
    return mDocumentCreationOptionSettingsC(childByKey(mDocumentCreationOptionSettingsC::keyword()),
                                            0);
}

mDocumentCreationOptionAttrMapC mDocumentCreationOptionsC::getAttributeMap() {
    return mDocumentCreationOptionAttrMapC(childByKey(mDocumentCreationOptionAttrMapC::keyword()),
                                           0);
}

mExtAttrListC mDocumentCreationOptionsC::getAttributeList() {
    auto first = getAttributeMap().pairAt(0);
    // A map without pairs stays so, yet getAttributeMap may already have appended the map node
    // itself, so even this path can change the tree.
    if (first.hasNode() == 0) {
        return mExtAttrListC();
    }
    return first.getValue();
}
