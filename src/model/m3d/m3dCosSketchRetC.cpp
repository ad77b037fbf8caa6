// The collected cosmetic sketches under a container (see m3dCosSketchRetC.h).

#include "model/m3d/m3dCosSketchRetC.h"

int32_t countCosmeticSketchResults(const metaObjKeyContainerC& container) {
    return container.countByKey(m3dAnnotationCosSketchC::keyword());
}

m3dCosSketchRetC getCosmeticSketchResult(const metaObjKeyContainerC& container, int32_t index) {
    return m3dCosSketchRetC(container.childByKeyAt(m3dAnnotationCosSketchC::keyword(), index), 0);
}
