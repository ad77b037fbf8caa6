// cadModelRepresentationC: the stubs whose arguments convert in their own way, the class record
// and the typed wrap of script representations.

#include "proxies/cadModelRepresentationC.h"

#include "proxies/cadFeatureDefinitionC.h"
#include "proxies/cadGeometryC.h"
#include "proxies/cadModelDefinitionC.h"
#include "proxies/cadModelRepresentationVBST.h"

#include "runtime/com/proxyAutoTypeCastExceptionC.h"

#include <cmath>
#include <limits>
#include <utility>

namespace KivoCadProxies {

namespace {

// The axis number of a script: its double truncated toward zero; a value that fits no int
// (also NaN) is refused as a type mismatch instead of being converted undefined.
int32_t truncatedAxisNumber(double axisNr) {
    const double truncated = std::trunc(axisNr);
    if (!(truncated >= std::numeric_limits<int32_t>::min() &&
          truncated <= std::numeric_limits<int32_t>::max())) {
        throwTypeCastError();
    }
    return static_cast<int32_t>(truncated);
}

} // namespace

int32_t exportToFileStub(cadModelRepresentationC& self, const mzComStringC& filename,
                         const mzComStringC& format, const mzComVariantC& parameters) {
    return self.ExportToFile(filename, format, variantToDispatch(parameters));
}

ProxyPtrT<cadPlaneFeatureDefinitionC>
createCsysOffsetPlaneStub(cadModelRepresentationC& self, const mzComStringC& name,
                          ProxyPtrT<cadCsysFeatureDefinitionC> csysFeatureDefinition, double axisNr,
                          double offset) {
    return self.CreateCsysOffsetPlane(name, std::move(csysFeatureDefinition),
                                      truncatedAxisNumber(axisNr), offset);
}

mzComVariantArrayC searchComponentsStub(cadModelRepresentationC& self,
                                        ProxyPtrT<cadSelectionC> selection,
                                        ProxyPtrT<cadModelRepresentationC> representation,
                                        int32_t depth, const mzComVariantC& callback) {
    return self.SearchComponents(std::move(selection), std::move(representation), depth,
                                 variantToDispatch(callback));
}

KV_CLASS_RECORD(cadModelRepresentationC, cadObjectC, CAD_MODEL_REPRESENTATION_ROWS)

template <>
ProxyPtrT<cadModelRepresentationC>
wrapScriptObject<cadModelRepresentationC>(const mzIDispatchC& script) {
    return wrapAsModelObject<cadModelRepresentationC,
                             cadModelRepresentationVBST<cadModelRepresentationC>>(script);
}

ProxyPtrT<cadModelRepresentationC> variantToModelRepresentation(const mzComVariantC& variant) {
    return variantToProxy<cadModelRepresentationC>(variant);
}

} // namespace KivoCadProxies
