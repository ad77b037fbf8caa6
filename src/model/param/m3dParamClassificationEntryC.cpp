// m3dParamClassificationEntryC: its class id, its value search, the models naming it, and its
// registration as the class of "PCLASSENTRY" nodes (see
// m3dParamClassificationEntryC.h).

#include "model/param/m3dParamClassificationEntryC.h"

#include "model/param/internal/paramReferenceAccess.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

// Looks up data of one classification entry: its class id, a value among those it refers to, and
// the models that name it. Both searches pass small accessors to shared helpers and keep no result
// between calls, so later changes to the document are seen by the next call.
mzComStringC m3dParamClassificationEntryC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dParamClassificationEntryC>);
}

namespace {

VORMNX_MODEL_CLASS_ROW(kM3dParamClassificationEntryCInM3dParamEntityC, m3dParamClassificationEntryC,
                       m3dParamEntityC, m3dParamEntityC);

} // namespace

namespace refs = paramReferenceAccess;

mzComStringC m3dParamClassificationEntryC::getClassId(int32_t* found) {
    return refs::readText(*this, "CLASSID", found);
}

m3dParamClassificationValueC
m3dParamClassificationEntryC::findClassificationValueById(const mzComStringC& valueId) {
    // The lambdas capture by reference, valueId included, which holds because they are used only
    // during this call. With duplicate ids the earliest reference wins.
    return refs::firstMatching<m3dParamClassificationValueC>(
        [&] { return getClassificationValueRefCount(); },
        [&](int32_t i) { return getClassificationValue(i); },
        [&](m3dParamClassificationValueC& value) { return value.getValueId() == valueId; });
}

pageMemC<m3dParamModelC>&
m3dParamClassificationEntryC::getReferencingModels(pageMemC<m3dParamModelC>& out) {
    // The result is the caller's own list, not a copy, so the returned reference is valid only as
    // long as out lives.
    return refs::collectReferencingOwners(
        *this, out, [](m3dParamDocumentC& d) { return d.getModelCount(); },
        [](m3dParamDocumentC& d, int32_t i) { return d.getModel(i); },
        [](m3dParamModelC& m) { return m.getClassificationEntryRefCount(); },
        [](m3dParamModelC& m, int32_t j) { return m.getClassificationEntry(j); });
}
