// m2dDocumentC: the document operations handed to the class registered for the node's tag, the
// children that drawings and figures share, and the unit base change both run (see
// m2dDocumentC.h).

#include "model/m2d/m2dDocumentC.h"

#include "model/m2d/m2dDimBaseC.h"

#include "model/meta/metaObjStrC.h"

#include "runtime/com/mzLogChannel.h"

#include <cmath>

namespace {

// A document operation without a result: the dispatch carries a dummy.
template <class Call> void dispatchWithoutResult(const m2dDocumentC& self, Call&& call) {
    constexpr int32_t kNoResult = 0;
    (void)dispatchByTag(self, kNoResult, [&](m2dDocumentC& p) {
        call(p);
        return kNoResult;
    });
}

// A unit base that can divide lengths: a finite number above 0.
bool isUsableUnitBase(double unitBase) {
    return std::isfinite(unitBase) && unitBase > 0.0;
}

} // namespace

int32_t m2dDocumentC::convertItemsToLinesAndArcs(int32_t mode, const mShapeKeywordListT& keywords) {
    return dispatchByTag(*this, int32_t{0}, [&](m2dDocumentC& p) {
        return p.convertItemsToLinesAndArcs(mode, keywords);
    });
}

void m2dDocumentC::setUnitBase(double unitBase) {
    dispatchWithoutResult(*this, [&](m2dDocumentC& p) { p.setUnitBase(unitBase); });
}

pageMemC<metaTreePtrT> m2dDocumentC::collectDocuments() {
    return dispatchByTag(*this, pageMemC<metaTreePtrT>(),
                         [](m2dDocumentC& p) { return p.collectDocuments(); });
}

int32_t m2dDocumentC::getBoundingBox(vectorC2d<double>* lower, vectorC2d<double>* upper) {
    return dispatchByTag(*this, int32_t{0},
                         [&](m2dDocumentC& p) { return p.getBoundingBox(lower, upper); });
}

void m2dDocumentC::scale(double factor) {
    dispatchWithoutResult(*this, [&](m2dDocumentC& p) { p.scale(factor); });
}

m2dDocAttrC m2dDocumentC::getAttributes() {
    return dispatchByTag(*this, m2dDocAttrC(), [](m2dDocumentC& p) { return p.getAttributes(); });
}

m2dDocPrefsC m2dDocumentC::getPreferences() {
    return dispatchByTag(*this, m2dDocPrefsC(), [](m2dDocumentC& p) { return p.getPreferences(); });
}

m2dDimsC m2dDocumentC::getDims() {
    return m2dDimsC(object().childByKey(m2dDimsC::keyword()), 0);
}

m2dExplodedDimsC m2dDocumentC::getExplodedDims() {
    return m2dExplodedDimsC(object().childByKey(m2dExplodedDimsC::keyword()), 0);
}

bool m2dDocumentC::acceptsUnitBase(double unitBase) const {
    if (unitBase == 0.0) {
        return false; // a document without design unit keeps its values
    }
    if (isUsableUnitBase(unitBase)) {
        return true;
    }
    MZ_LOG_ERROR(mzComStringC("m2dDocumentC::setUnitBase: the unit base ") +
                 mzComStringC::number(unitBase) + " is not a finite number above 0; the " +
                 object().typeName() + " is left unchanged");
    return false;
}

void m2dDocumentC::rescaleUnitBase(mDocumentPrefsC& preferences, double unitBase) {
    const double stored = preferences.getUnitBase();
    // A missing or zero unit base stands for millimetres; so does a stored one that could only
    // mirror or wipe out every length.
    const double current = isUsableUnitBase(stored) ? stored : 1.0;
    if (current == unitBase) {
        return;
    }
    scale(current / unitBase);
    preferences.setUnitBaseValue(unitBase);
}
