// m3dGeomOpBaseC: the parameter record of a body feature and the lookup of the sketch whose
// profile it extrudes or revolves (see m3dGeomOpBaseC.h).

#include "model/m3d/m3dGeomOpBaseC.h"

#include "model/features/m3dFeatParamFieldC.h"
#include "model/features/m3dFeatureBaseCollectionC.h"
#include "model/features/m3dPartItemsC.h"
#include "model/features/m3dSketchC.h"

// Reads and writes a body feature's extent and axis index through a temporary façade over its
// parameter child. The sketch is found by the name the feature uses, searched for in the
// collection that holds the feature.
m3dFeatParamFieldC m3dGeomOpBaseC::getParamField() {
    return m3dFeatParamFieldC(childByKey(m3dFeatParamFieldC::keyword()), 0);
}

metaObjDoubleNodeC m3dGeomOpBaseC::getParam() {
    return getParamField().firstValue();
}

int32_t m3dGeomOpBaseC::getParamAxisIndex() {
    return getParamField().getAxisIndex();
}

void m3dGeomOpBaseC::setParamValue(double extent) {
    getParamField().setValue(extent);
}

void m3dGeomOpBaseC::setParamAxisIndex(int32_t mode) {
    getParamField().setAxisIndex(mode);
}

m3dSketchC m3dGeomOpBaseC::findFeatureSketch() {
    const m3dPartItemsC items(getParentCollection().getNodeHandle(), 0);
    return findSketchInCollection(items);
}

m3dSketchC m3dGeomOpBaseC::findSketchInCollection(const m3dFeatureBaseCollectionC& collection) {
    const mzComStringC used = getUsed();
    // The parameter is const, so the search runs on a second, non-owning façade over the same
    // node; findFeatureByName can append an empty NAME to features it passes.
    m3dFeatureBaseCollectionC search(collection.getNodeHandle(), 0);
    return m3dSketchC(search.findFeatureByName(used).getNodeHandle(), 0);
}
