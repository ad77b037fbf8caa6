// The owner number of a collected cosmetic sketch and the reading of the results under a container
// (see m3dCosSketchRetC.h).

#include "model/m3d/m3dCosSketchRetC.h"

#include "model/meta/metaObjStrC.h"

namespace {

const char kOwnerPartNumberKey[] = "COSSKETCHOWNERPARTNR";

} // namespace

void m3dCosSketchRetC::setOwnerPartNumber(int32_t number) {
    if (hasNode() == 0) {
        return;
    }
    metaObjIntC(childByName(kOwnerPartNumberKey), 0).setInt(number);
}

int32_t countCosmeticSketchResults(const metaObjKeyContainerC& container) {
    return container.countByKey(m3dAnnotationCosSketchC::keyword());
}

m3dCosSketchRetC getCosmeticSketchResult(const metaObjKeyContainerC& container, int32_t index) {
    return m3dCosSketchRetC(container.childByKeyAt(m3dAnnotationCosSketchC::keyword(), index), 0);
}
