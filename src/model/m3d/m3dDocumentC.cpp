// m3dDocumentC: the document operations handed to the class registered for the node's tag, the
// document numbers of a tree, and the prototype lookups of the family (see m3dDocumentC.h).

#include "model/m3d/m3dDocumentC.h"

#include "model/meta/metaObjStrC.h"
#include "model/meta/metaTreeApi.h"

namespace {

const char kDocNumberKey[] = "DOCNR";

// A document operation without a result: the dispatch carries a dummy.
template <class Call> void dispatchWithoutResult(const m3dDocumentC& self, Call&& call) {
    constexpr int32_t kNoResult = 0;
    (void)dispatchByTag(self, kNoResult, [&](m3dDocumentC& p) {
        call(p);
        return kNoResult;
    });
}

} // namespace

pageMemC<metaTreePtrT> m3dDocumentC::collectLeafDocuments() {
    return dispatchByTag(*this, pageMemC<metaTreePtrT>(),
                         [](m3dDocumentC& p) { return p.collectLeafDocuments(); });
}

pageMemC<metaTreePtrT> m3dDocumentC::collectAllDocuments() {
    return dispatchByTag(*this, pageMemC<metaTreePtrT>(),
                         [](m3dDocumentC& p) { return p.collectAllDocuments(); });
}

double m3dDocumentC::storedUnitBaseAt(const metaObjectC& document,
                                      const mzComStringC& preferencesKey) {
    const double stored = mDocumentPrefsC(document.childNamedAt(preferencesKey), 0).readUnitBase();
    return isUsableScaleFactor(stored) ? stored : 1.0;
}

void m3dDocumentC::collectCosmeticSketches(const matrixC4x4<double>& reference,
                                           metaObjKeyContainerC& out) {
    dispatchWithoutResult(*this,
                          [&](m3dDocumentC& p) { p.collectCosmeticSketches(reference, out); });
}

void m3dDocumentC::collectDocumentAxes(const matrixC4x4<double>& reference,
                                       pageMemC<featureAxisS>& out, bool all) {
    dispatchWithoutResult(*this,
                          [&](m3dDocumentC& p) { p.collectDocumentAxes(reference, out, all); });
}

void m3dDocumentC::setUnitBase(double unitBase, bool recursive) {
    dispatchWithoutResult(*this, [&](m3dDocumentC& p) { p.setUnitBase(unitBase, recursive); });
}

void m3dDocumentC::expandPatterns(bool recursive) {
    dispatchWithoutResult(*this, [&](m3dDocumentC& p) { p.expandPatterns(recursive); });
}

void m3dDocumentC::expandBodyFeatures(bool recursive) {
    dispatchWithoutResult(*this, [&](m3dDocumentC& p) { p.expandBodyFeatures(recursive); });
}

void m3dDocumentC::expandSweeps(bool recursive) {
    dispatchWithoutResult(*this, [&](m3dDocumentC& p) { p.expandSweeps(recursive); });
}

void m3dDocumentC::expandDraftedExtrudes(bool recursive) {
    dispatchWithoutResult(*this, [&](m3dDocumentC& p) { p.expandDraftedExtrudes(recursive); });
}

m3dDocAttrC m3dDocumentC::getAttributes() {
    return dispatchByTag(*this, m3dDocAttrC(), [](m3dDocumentC& p) { return p.getAttributes(); });
}

m3dDocPrefsC m3dDocumentC::getPreferences() {
    return dispatchByTag(*this, m3dDocPrefsC(), [](m3dDocumentC& p) { return p.getPreferences(); });
}

int32_t m3dDocumentC::getDocNumber(int32_t* found) {
    return metaObjIntC(object().childByName(kDocNumberKey), 0).getInt(found);
}

void m3dDocumentC::setDocNumber(int32_t number) {
    metaObjIntC(object().childByName(kDocNumberKey), 0).setInt(number);
}

int32_t m3dDocumentC::numberDocuments(int32_t first) {
    const pageMemC<metaTreePtrT> documents = collectAllDocuments();
    // Counted in 64 bits and wrapped into 32 when written: a first number near the top of the
    // range must not overflow (the written numbers then wrap around, as the stored integers do).
    int64_t number = first;
    for (uint64_t i = 0; i < documents.count(); ++i, ++number) {
        m3dDocumentC(documents.at(i), 0).setDocNumber(static_cast<int32_t>(number));
    }
    return static_cast<int32_t>(number - 1);
}

metaTreePtrT m3dDocumentC::findDocumentByNumber(int32_t number) {
    const pageMemC<metaTreePtrT> documents = collectAllDocuments();
    for (uint64_t i = 0; i < documents.count(); ++i) {
        if (m3dDocumentC(documents.at(i), 0).getDocNumber() == number) {
            return documents.at(i);
        }
    }
    return 0;
}

pageMemC<metaTreePtrT> m3dDocumentC::ownNodeList() const {
    pageMemC<metaTreePtrT> documents;
    if (hasNode() != 0) {
        documents.append(getNodeHandle());
    }
    return documents;
}

metaObjectPrototypeLeaseC documentPrototypeForTag(const mzComStringC& keyword) {
    return metaObjectPrototypeLeaseC(m3dDocumentC::familyIndex(m3dDocumentC::kFamilyName), keyword);
}

metaObjectPrototypeLeaseC documentFacadeOfNode(metaTreePtrT node) {
    if (!metaApi::isNameNode(node)) {
        return metaObjectPrototypeLeaseC();
    }
    return documentPrototypeForTag(metaApi::getTag(node));
}
