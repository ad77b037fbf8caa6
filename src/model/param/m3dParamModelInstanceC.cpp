// m3dParamModelInstanceC: the registrations of the classes of "PMODELI", "PPARTI", "PASMI" nodes
// (see m3dParamModelInstanceC.h).

#include "model/param/m3dParamModelInstanceC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC m3dParamModelInstanceC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dParamModelInstanceC>);
}

mzComStringC m3dParamPartInstanceC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dParamPartInstanceC>);
}

mzComStringC m3dParamAssemblyInstanceC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dParamAssemblyInstanceC>);
}

namespace {

[[maybe_unused]] const bool kM3dParamModelInstanceCInM3dParamEntityC =
    metaObjectInterfaceHelperC<m3dParamModelInstanceC,
                               m3dParamEntityC>::registerHelper<m3dParamEntityC>();

[[maybe_unused]] const bool kM3dParamPartInstanceCInM3dParamModelInstanceC =
    metaObjectInterfaceHelperC<m3dParamPartInstanceC,
                               m3dParamModelInstanceC>::registerHelper<m3dParamModelInstanceC>();

[[maybe_unused]] const bool kM3dParamAssemblyInstanceCInM3dParamModelInstanceC =
    metaObjectInterfaceHelperC<m3dParamAssemblyInstanceC,
                               m3dParamModelInstanceC>::registerHelper<m3dParamModelInstanceC>();

} // namespace
