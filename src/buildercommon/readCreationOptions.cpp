// The builders' access to a document's creation options, and the target folder of a model.
#include "buildercommon/readCreationOptions.h"

#include "model/doc/mDocumentCreationOptionSettingsC.h"

// Reaches creation options as views with owns 0, so the nodes stay with their document;
// setPoolPath repeats this lookup for each collected document and writes the same target into its
// settings.
mDocumentCreationOptionsC readCreationOptions(metaObjectC& document) {
    return mDocumentCreationOptionsC(document.childByKey(mDocumentCreationOptionsC::keyword()), 0);
}

void setPoolPath(m3dDocumentC& document, const mzComStringC& target) {
    const pageMemC<metaTreePtrT> documents = document.collectAllDocuments();
    for (uint64_t i = 0; i < documents.count(); ++i) {
        // Only a view, like the options below: the end of a pass releases no node.
        metaObjectC each(documents.at(i), 0);
        mDocumentCreationOptionsC options(each.childByKey(mDocumentCreationOptionsC::keyword()), 0);
        mDocumentCreationOptionSettingsC settings = options.getSettings();
        settings.getSetting(mzComStringC("PoolPath"), 1).setValue(target);
    }
}
