// The builders' access to a document's creation options.
#include "geomcore/common/readCreationOptions.h"

mDocumentCreationOptionsC readCreationOptions(metaObjectC& document) {
    return mDocumentCreationOptionsC(document.childByKey(mDocumentCreationOptionsC::keyword()), 0);
}
