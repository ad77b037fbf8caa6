// m3dParamModelC: the registrations of the classes of "PMODEL", "PPART", "PASM" nodes (see
// m3dParamModelC.h).

#include "model/param/m3dParamModelC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC m3dParamModelC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dParamModelC>);
}

mzComStringC m3dParamPartC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dParamPartC>);
}

mzComStringC m3dParamAssemblyC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dParamAssemblyC>);
}

namespace {

VORMNX_MODEL_CLASS_ROW(kM3dParamModelCInM3dParamEntityC, m3dParamModelC, m3dParamEntityC,
                       m3dParamEntityC);

VORMNX_MODEL_CLASS_ROW(kM3dParamPartCInM3dParamModelC, m3dParamPartC, m3dParamModelC,
                       m3dParamModelC);

VORMNX_MODEL_CLASS_ROW(kM3dParamAssemblyCInM3dParamModelC, m3dParamAssemblyC, m3dParamModelC,
                       m3dParamModelC);

} // namespace
