// m2dFigureC: the document operations of a figure but its conversion, its children and its group
// flag, and its registration as the class of "FIGURE" nodes (see m2dFigureC.h).

#include "model/m2d/m2dFigureC.h"

#include "model/m2d/m2dDimBaseC.h"
#include "model/m2d/m2dHatchesC.h"

#include "model/meta/metaObjStrC.h"
#include "model/meta/metaObjectInterfaceHelperC.h"

namespace {

// Handed out through the m2dBaseObjC part, which document callers convert back to
// m2dDocumentC.
VORMNX_MODEL_CLASS_ROW(kM2dFigureCInM2dDocumentC, m2dFigureC, m2dBaseObjC, m2dDocumentC);

// One constant serves both reader and writer of the flag, so they meet at the same child.
const char kGroupKey[] = "GROUP";
// Written by setGroupFlag and compared by isGroup, so both must keep this one spelling.
const char kGroupYes[] = "YES";

} // namespace

bool m2dFigureC::isFigure(const metaObjectC& object) {
    return object.hasTag(typeKeyword()) != 0;
}

void m2dFigureC::setUnitBase(double unitBase) {
    // The test comes first because getFigurePrefs would append a missing "FIGUREPREFS" even for a
    // refused value.
    if (!acceptsUnitBase(unitBase)) {
        return;
    }
    m2dFigureDocPrefsC preferences = getFigurePrefs();
    rescaleUnitBase(preferences, unitBase);
}

pageMemC<metaTreePtrT> m2dFigureC::collectDocuments() {
    pageMemC<metaTreePtrT> documents;
    // A figure without a node answers an empty list, so callers never receive a null handle from
    // here.
    if (hasNode() != 0) {
        documents.append(getNodeHandle());
    }
    return documents;
}

int32_t m2dFigureC::getBoundingBox(vectorC2d<double>* lower, vectorC2d<double>* upper) {
    // Only the items count: hatches and dimensions do not widen the box, and the insert point is
    // not applied to it.
    return getBoundingBoxShapes2d(getFigureItems().object(), lower, upper);
}

void m2dFigureC::scale(double factor) {
    scaleShapes2d(getExplodedDims().object(), factor);
    (void)getDims().scaleDims(factor);
    scaleShapes2d(getFigureItems().object(), factor);
    (void)getConnections().scale(factor);
    (void)getInsertPoint().scale(factor);
    // Asked first because getHatches appends an empty "M2DHATCHES" when there is none, and scaling
    // should not add one.
    if (hasHatches()) {
        getHatches().scale(factor);
    }
}

m2dDocAttrC m2dFigureC::getAttributes() {
    // The same child as getFigureAttr, seen through another type, so a change through one view
    // shows in the other.
    return m2dDocAttrC(object().childByKey(m2dFigureAttrC::keyword()), 0);
}

m2dDocPrefsC m2dFigureC::getPreferences() {
    return m2dDocPrefsC(object().childByKey(m2dFigureDocPrefsC::keyword()), 0);
}

m2dFigurItemsC m2dFigureC::getFigureItems() {
    // Fetch this again after convertItemsToLinesAndArcs, which replaces the child; a view taken
    // before still refers to the old list.
    return m2dFigurItemsC(object().childByKey(m2dFigurItemsC::keyword()), 0);
}

m2dFigureAttrC m2dFigureC::getFigureAttr() {
    return m2dFigureAttrC(object().childByKey(m2dFigureAttrC::keyword()), 0);
}

m2dFigureDocPrefsC m2dFigureC::getFigurePrefs() {
    return m2dFigureDocPrefsC(object().childByKey(m2dFigureDocPrefsC::keyword()), 0);
}

m2dInsertPointC m2dFigureC::getInsertPoint() {
    return m2dInsertPointC(object().childByKey(m2dInsertPointC::keyword()), 0);
}

m2dConnectionsC m2dFigureC::getConnections() {
    return m2dConnectionsC(object().childByKey(m2dConnectionsC::keyword()), 0);
}

m2dHatchesC m2dFigureC::getHatches() {
    return m2dHatchesC(object().childByKey(m2dHatchesC::keyword()), 0);
}

bool m2dFigureC::hasHatches() const {
    return object().hasChildNamed(m2dHatchesC::keyword()) != 0;
}

mzComStringC m2dFigureC::getGroup() {
    return metaObjStrC(object().childByName(kGroupKey), 0).getString();
}

void m2dFigureC::setGroup(const char* text) {
    metaObjStrC(object().childByName(kGroupKey), 0).setString(text);
}

void m2dFigureC::setGroupFlag(int32_t flag) {
    // A flag of 0 stores "NO" and leaves the child in place; 1 and -1 both store "YES".
    setGroup(flag != 0 ? kGroupYes : "NO");
}

bool m2dFigureC::isGroup() {
    return getGroup() == mzComStringC(kGroupYes);
}
