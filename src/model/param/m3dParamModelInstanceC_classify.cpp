// m3dParamModelInstanceC: the searches for its classification entry instances and the export of
// its classification into document classification records (see m3dParamModelInstanceC.h).

#include "model/param/internal/paramReferenceAccess.h"

#include "model/param/m3dParamModelInstanceC.h"

#include "model/doc/mDocClassifyIdInfoC.h"
#include "model/doc/mDocClassifyIdListC.h"
#include "model/doc/mDocClassifyInfoC.h"
#include "model/doc/mDocClassifyVarInfoC.h"
#include "model/doc/mDocClassifyVarListC.h"

namespace refs = paramReferenceAccess;

namespace {

// The first "DOCCLASSIFYINFO" of the list whose NAME is the name exactly (the count read again
// after each comparison), or a new one appended with that NAME.
mDocClassifyInfoC infoNamed(mDocClassifyListC& list, const mzComStringC& name) {
    for (int32_t i = 0; i < list.count(); ++i) {
        mDocClassifyInfoC info = list.getInfoAt(i);
        if (info.getName() == name) {
            return info;
        }
    }
    mDocClassifyInfoC info = list.add();
    info.setName(name);
    return info;
}

// One "DOCCLASSIFYVARINFO" per value instance of the entry instance, in list order.
void exportValues(m3dParamClassificationEntryInstanceC& entryInstance,
                  mDocClassifyVarListC& variables) {
    for (int32_t i = 0; i < entryInstance.getClassificationValueInstanceRefCount(); ++i) {
        m3dParamClassificationValueInstanceC valueInstance =
            entryInstance.getClassificationValueInstance(i);
        mDocClassifyVarInfoC variable = variables.add();
        variable.setVarId(valueInstance.getValueId());
        variable.setVarName(valueInstance.getValueName());
        variable.setValue(valueInstance.getValue());
        variable.setUnit(valueInstance.getUnit());
    }
}

} // namespace

m3dParamClassificationEntryInstanceC
m3dParamModelInstanceC::findClassificationEntryInstance(const m3dParamClassificationEntryC& entry) {
    const metaTreePtrT wanted = entry.getNodeHandle();
    return refs::firstMatching<m3dParamClassificationEntryInstanceC>(
        [&] { return getClassificationEntryInstanceRefCount(); },
        [&](int32_t i) { return getClassificationEntryInstance(i); },
        [&](m3dParamClassificationEntryInstanceC& instance) {
            return wanted != 0 && instance.getClassificationEntry().getNodeHandle() == wanted;
        });
}

m3dParamClassificationEntryInstanceC m3dParamModelInstanceC::findClassificationEntryInstance(
    const m3dParamClassificationC& classification, const mzComStringC& classId) {
    m3dParamModelC model = getModel();
    return findClassificationEntryInstance(model.findClassificationEntry(classification, classId));
}

m3dParamClassificationEntryInstanceC
m3dParamModelInstanceC::findClassificationEntryInstance(const mzComStringC& classificationName,
                                                        const mzComStringC& classId) {
    m3dParamDocumentC document = ownerDocument();
    return findClassificationEntryInstance(document.getClassification(classificationName), classId);
}

mDocClassifyListC m3dParamModelInstanceC::getDocClassifyList() {
    // Owned while it is filled, so a throw on the way releases it; then handed to the answer.
    mDocClassifyListC list = mDocClassifyListC::create(1);
    fillDocClassifyList(list);
    const metaTreePtrT node = list.getNodeHandle();
    list.clearOwns();
    return mDocClassifyListC(node, 1);
}

void m3dParamModelInstanceC::fillDocClassifyList(mDocClassifyListC& list) {
    if (list.hasNode() == 0) {
        return;
    }
    for (int32_t i = 0; i < getClassificationEntryInstanceRefCount(); ++i) {
        m3dParamClassificationEntryInstanceC entryInstance = getClassificationEntryInstance(i);
        m3dParamClassificationEntryC entry = entryInstance.getClassificationEntry();
        m3dParamClassificationC classification = entry.getClassification();
        mzComStringC name;
        classification.getName(name);
        mDocClassifyInfoC info = infoNamed(list, name);
        mDocClassifyIdListC ids(info);
        mDocClassifyIdInfoC id = ids.add();
        id.setClassId(entry.getClassId());
        id.setInstId(entryInstance.getInstanceId());
        mDocClassifyVarListC variables(id);
        exportValues(entryInstance, variables);
    }
}
