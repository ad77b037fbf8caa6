// m3dParamClassificationValueC: its id and name, and its registration as the class of "PCLASSVALUE"
// nodes (see m3dParamClassificationValueC.h).

#include "model/param/m3dParamClassificationValueC.h"

#include "model/param/internal/paramReferenceAccess.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC m3dParamClassificationValueC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dParamClassificationValueC>);
}

namespace {

VORMNX_MODEL_CLASS_ROW(kM3dParamClassificationValueCInM3dParamEntityC, m3dParamClassificationValueC,
                       m3dParamEntityC, m3dParamEntityC);

} // namespace

namespace refs = paramReferenceAccess;

mzComStringC m3dParamClassificationValueC::getValueId(int32_t* found) {
    return refs::readText(*this, "VALUEID", found);
}

mzComStringC m3dParamClassificationValueC::getValueName(int32_t* found) {
    return refs::readText(*this, "VALUENAME", found);
}
