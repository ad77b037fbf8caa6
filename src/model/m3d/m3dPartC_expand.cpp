// m3dPartC: the requests to expand the part's features, handed on to its tool documents when
// asked (see m3dPartC.h).

#include "model/m3d/m3dPartC.h"

#include "model/m3d/m3dToolDocumentsC.h"

#include "model/features/m3dPartItemsC.h"

namespace {

// The same document operation on the document of every tool document, in list order; the count
// is read again after every one, since an expansion may add tool documents. The list is a local
// view: a nested dispatch to the part class rebinds the prototype that runs this loop and binds
// it back before it returns.
template <class Operation> void forEachToolDocument(m3dPartC& part, Operation operation) {
    const m3dToolDocumentsC tools = part.getToolDocuments();
    for (int32_t i = 0; i < tools.count(); ++i) {
        m3dDocumentC document = tools.at(i).getDocument();
        operation(document);
    }
}

} // namespace

void m3dPartC::expandPatterns(bool recursive) {
    (void)getPartItems().applyPatternAlternates();
    if (recursive) {
        forEachToolDocument(*this, [](m3dDocumentC& document) { document.expandPatterns(true); });
    }
}

void m3dPartC::expandBodyFeatures(bool recursive) {
    constexpr uint32_t kEveryExtrudeAndRevolve = 1;
    (void)getPartItems().convertBodyFeatures(kEveryExtrudeAndRevolve);
    if (recursive) {
        forEachToolDocument(*this,
                            [](m3dDocumentC& document) { document.expandBodyFeatures(true); });
    }
}

void m3dPartC::expandSweeps(bool recursive) {
    (void)getPartItems().convertSweeps();
    if (recursive) {
        forEachToolDocument(*this, [](m3dDocumentC& document) { document.expandSweeps(true); });
    }
}

void m3dPartC::expandDraftedExtrudes(bool recursive) {
    // The drafted extrudes of the tool documents are left as they are, whatever the flag.
    (void)recursive;
    (void)getPartItems().replaceDraftedExtrudes();
}
