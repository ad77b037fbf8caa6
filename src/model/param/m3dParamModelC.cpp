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

[[maybe_unused]] const bool kM3dParamModelCInM3dParamEntityC =
    metaObjectInterfaceHelperC<m3dParamModelC, m3dParamEntityC>::registerHelper<m3dParamEntityC>();

[[maybe_unused]] const bool kM3dParamPartCInM3dParamModelC =
    metaObjectInterfaceHelperC<m3dParamPartC, m3dParamModelC>::registerHelper<m3dParamModelC>();

[[maybe_unused]] const bool kM3dParamAssemblyCInM3dParamModelC =
    metaObjectInterfaceHelperC<m3dParamAssemblyC, m3dParamModelC>::registerHelper<m3dParamModelC>();

} // namespace
