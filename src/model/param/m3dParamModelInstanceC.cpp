// m3dParamModelInstanceC: its attribute searches, its ident,
// and the registrations of the classes of "PMODELI", "PPARTI", "PASMI" nodes (see
// m3dParamModelInstanceC.h).

#include "model/param/m3dParamModelInstanceC.h"

#include "model/param/internal/paramReferenceAccess.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

// Finds the attribute instances of a model instance by name and reads its ident through that same
// search. Both the lookup by attribute and the ident lookup reduce to findAttributeInstanceByName,
// so its exact comparison and first-match rule hold for them too.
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

VORMNX_MODEL_CLASS_ROW(kM3dParamModelInstanceCInM3dParamEntityC, m3dParamModelInstanceC,
                       m3dParamEntityC, m3dParamEntityC);

VORMNX_MODEL_CLASS_ROW(kM3dParamPartInstanceCInM3dParamModelInstanceC, m3dParamPartInstanceC,
                       m3dParamModelInstanceC, m3dParamModelInstanceC);

VORMNX_MODEL_CLASS_ROW(kM3dParamAssemblyInstanceCInM3dParamModelInstanceC,
                       m3dParamAssemblyInstanceC, m3dParamModelInstanceC, m3dParamModelInstanceC);

} // namespace

namespace refs = paramReferenceAccess;

m3dParamAttributeInstanceC
m3dParamModelInstanceC::findAttributeInstanceByName(const mzComStringC& name) {
    return refs::firstMatching<m3dParamAttributeInstanceC>(
        [&] { return getAttributeInstanceRefCount(); },
        [&](int32_t i) { return getAttributeInstance(i); },
        [&](m3dParamAttributeInstanceC& instance) { return instance.getName() == name; });
}

// Matches by the attribute's name and not by its node, so two attributes of equal name lead to the
// same attribute instance.
m3dParamAttributeInstanceC
m3dParamModelInstanceC::findAttributeInstance(m3dGeomOpBaseC& attribute) {
    mzComStringC name;
    return findAttributeInstanceByName(attribute.getName(name, &metaValueValid));
}

mzComStringC m3dParamModelInstanceC::getIdent() {
    m3dParamAttributeInstanceC ident = findAttributeInstanceByName(mzComStringC("MIDENT"));
    // Tells a missing ident attribute apart before its value is read. The caller cannot see that
    // difference, since an ident with an empty value gives the same text.
    if (ident.hasNode() == 0) {
        return mzComStringC();
    }
    return ident.getValue();
}
