// cadModelRepresentationC: the stubs whose arguments convert in their own way, the class record
// and the typed wrap of script representations.

#include "proxies/cadModelRepresentationC.h"

#include "proxies/cadFeatureDefinitionC.h"
#include "proxies/cadGeometryC.h"
#include "proxies/cadModelDefinitionC.h"
#include "proxies/cadModelRepresentationVBST.h"
#include "proxies/scriptWrap.h"

#include "runtime/com/proxyAutoTypeCastExceptionC.h"

#include <cmath>
#include <limits>
#include <utility>

namespace KivoCadProxies {

namespace {

// The export's parameters: none for an empty value, else a dictionary. A model object answers
// its type; a dictionary does not, and the question's failure is not left behind as the
// thread's last error.
mzIDispatchC exportParameters(const mzComVariantC& parameters) {
    if (parameters.isEmpty()) {
        return mzIDispatchC();
    }
    const mzIDispatchC dictionary = variantToDispatch(parameters);
    if (!dictionary.isValid() || !scriptObjectType(dictionary).isEmpty()) {
        throwTypeCastError();
    }
    (void)mzIDispatchC::checkValid(dictionary);
    return dictionary;
}

} // namespace

int32_t exportToFileStub(cadModelRepresentationC& self, fileNameS filename,
                         const mzComStringC& format, const mzComVariantC& parameters) {
    return self.ExportToFile(filename.m_value, format, exportParameters(parameters));
}

ProxyPtrT<cadPlaneFeatureDefinitionC>
createCsysOffsetPlaneStub(cadModelRepresentationC& self, const mzComStringC& name,
                          ProxyPtrT<cadCsysFeatureDefinitionC> csysFeatureDefinition,
                          axisNumberS axisNr, double offset) {
    return self.CreateCsysOffsetPlane(name, std::move(csysFeatureDefinition), axisNr.m_value,
                                      offset);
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

KivoCadProxies::axisNumberS proxyArgT<KivoCadProxies::axisNumberS>::read(proxyAutoParaListC& list,
                                                                         int32_t i, bool relaxed) {
    // Truncated here, so that a value that fits no int (also NaN) is refused as this argument's
    // mismatch instead of being converted undefined.
    const double truncated = std::trunc(proxyArgT<double>::read(list, i, relaxed));
    if (!(truncated >= std::numeric_limits<int32_t>::min() &&
          truncated <= std::numeric_limits<int32_t>::max())) {
        throwTypeCastError();
    }
    return {static_cast<int32_t>(truncated)};
}
