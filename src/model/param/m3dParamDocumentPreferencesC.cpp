// m3dParamDocumentPreferencesC: the values of a parametric document's preferences (see
// m3dParamDocumentPreferencesC.h).

#include "model/param/m3dParamDocumentPreferencesC.h"

#include "model/meta/metaObjStrC.h"

double m3dParamDocumentPreferencesC::getUnitBase() {
    const double unitBase = mDocumentPrefsC::getUnitBase();
    return unitBase == 0.0 ? 1.0 : unitBase;
}

mzComStringC m3dParamDocumentPreferencesC::getRootModelName() {
    return metaObjStrC(childByName("ROOTMODEL"), 0).getString();
}

mzComStringC m3dParamDocumentPreferencesC::getSelectedInstanceName() {
    return metaObjStrC(childByName("SELECTEDINSTANCE"), 0).getString();
}
