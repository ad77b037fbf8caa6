// m2dDrawingC: the document operations of a drawing, its children, and its registration as the
// class of "DRAWING" nodes (see m2dDrawingC.h).

#include "model/m2d/m2dDrawingC.h"

#include "model/m2d/internal/forEachChild.h"
#include "model/m2d/m2dDimBaseC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

namespace {

// Handed out through the m2dBaseObjC part, which document callers convert back to
// m2dDocumentC.
VORMNX_MODEL_CLASS_ROW(kM2dDrawingCInM2dDocumentC, m2dDrawingC, m2dBaseObjC, m2dDocumentC);

} // namespace

int32_t m2dDrawingC::convertItemsToLinesAndArcs(int32_t mode, const mShapeKeywordListT& keywords) {
    int32_t made = 0;
    forEachChild(getDrawingItems(), [&](metaTreePtrT child) {
        // The plain m2dDocumentC view is what starts the dispatch by tag, so a nested "DRAWING"
        // child would run this same method on its own items.
        made += m2dDocumentC(child, 0).convertItemsToLinesAndArcs(mode, keywords);
    });
    return made;
}

void m2dDrawingC::setUnitBase(double unitBase) {
    // Checked before the preferences are fetched, because fetching appends a missing
    // "DRAWINGPREFS"; a refused unit base thus leaves the tree as it was.
    if (!acceptsUnitBase(unitBase)) {
        return;
    }
    m2dDrawingDocPrefsC preferences = getDrawingPrefs();
    // Calls back into scale below before storing the new base: with 1 stored and 25.4 asked for,
    // the factor is 1 / 25.4 and a length of 254 becomes 10.
    rescaleUnitBase(preferences, unitBase);
}

pageMemC<metaTreePtrT> m2dDrawingC::collectDocuments() {
    pageMemC<metaTreePtrT> documents;
    // Without this check an empty façade would put a null handle at the head of the list.
    if (hasNode() == 0) {
        return documents;
    }
    documents.append(getNodeHandle());
    const m2dDrawingItemsC figures = getDrawingItems();
    const int32_t count = figures.count();
    for (int32_t i = 0; i < count; ++i) {
        m2dDocumentC figure(figures.getFigure(i).getNodeHandle(), 0);
        documents.appendAll(figure.collectDocuments());
    }
    return documents;
}

int32_t m2dDrawingC::getBoundingBox(vectorC2d<double>* lower, vectorC2d<double>* upper) {
    return getDrawingItems().getBoundingBox(lower, upper);
}

void m2dDrawingC::scale(double factor) {
    // All three blocks must take the same factor, since setUnitBase records one unit base for the
    // whole drawing; a block left out would keep lengths in the old unit.
    getDrawingItems().scale(factor);
    scaleShapes2d(getExplodedDims().object(), factor);
    (void)getDims().scaleDims(factor);
}

m2dDocAttrC m2dDrawingC::getAttributes() {
    // Views the same node as getDrawingAttr, so a change made through either is seen by both.
    return m2dDocAttrC(object().childByKey(m2dDrawingAttrC::keyword()), 0);
}

m2dDocPrefsC m2dDrawingC::getPreferences() {
    return m2dDocPrefsC(object().childByKey(m2dDrawingDocPrefsC::keyword()), 0);
}

m2dDrawingItemsC m2dDrawingC::getDrawingItems() {
    return m2dDrawingItemsC(object().childByKey(m2dDrawingItemsC::keyword()), 0);
}

m2dDrawingAttrC m2dDrawingC::getDrawingAttr() {
    return m2dDrawingAttrC(object().childByKey(m2dDrawingAttrC::keyword()), 0);
}

m2dDrawingDocPrefsC m2dDrawingC::getDrawingPrefs() {
    return m2dDrawingDocPrefsC(object().childByKey(m2dDrawingDocPrefsC::keyword()), 0);
}
