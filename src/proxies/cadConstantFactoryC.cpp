// cadConstantFactoryC's method table, and cadConstantFactoryVBSC: the constant reads (a failed
// call throws, an answer that is no number gives 0) and the lists of names.

#include "proxies/cadConstantFactoryC.h"

#include "proxies/cadConstantFactoryVBSC.h"

#include "runtime/com/mzLogChannel.h"

namespace KivoCadProxies {

const proxyClassInfo* cadConstantFactoryC::staticClassInfo() {
    using F = cadConstantFactoryC;
    // clang-format off
    static const proxyMethodEntry kMethods[] = {
        proxyMethod<&F::GetAttributeClasses>          ("GetAttributeClasses"),
        proxyMethod<&F::GetAttributeTypes>            ("GetAttributeTypes"),
        proxyMethod<&F::GetFeatureStates>             ("GetFeatureStates"),
        proxyMethod<&F::GetModelTypes>                ("GetModelTypes"),
        proxyMethod<&F::GetRepresentationTypes>       ("GetRepresentationTypes"),
        proxyMethod<&F::GetAttributeClassConstant>    ("GetAttributeClassConstant"),
        proxyMethod<&F::GetAttributeTypeConstant>     ("GetAttributeTypeConstant"),
        proxyMethod<&F::GetFeatureStatusConstant>     ("GetFeatureStatusConstant"),
        proxyMethod<&F::GetModelTypeConstant>         ("GetModelTypeConstant"),
        proxyMethod<&F::GetRepresentationTypeConstant>("GetRepresentationTypeConstant"),
        proxyMethodEnd(),
    };
    // clang-format on
    static const proxyClassInfo record =
        proxyClassRecord("cadConstantFactoryC", proxyParents<proxyObjectC>(), kMethods);
    return &record;
}

cadConstantFactoryVBSC::cadConstantFactoryVBSC()
    : m_script(mzIDispatchC::getObject("iface.cadconstantfactory", 0)) {}

// 0 is itself a constant of several kinds, so a fallback to it is written to the log.
int32_t cadConstantFactoryVBSC::constant(const char* method, const mzComStringC& name) const {
    // A failed call throws by the failure rule of script calls; only the answer reads leniently.
    const mzComVariantC answer = forwardCall<mzComVariantC>(m_script, method, name);
    int32_t number = 0;
    if (!answer.isEmpty() && answer.toInt(&number) == 0) {
        return number;
    }
    MZ_LOG_INFO(mzComStringC("constant '%1' of %2 could not be read, 0 is used")
                    .arg(name)
                    .arg(mzComStringC(method)));
    return 0;
}

textListT cadConstantFactoryVBSC::names(const char* method) const {
    return arrayToTextList(forwardCall<mzComVariantArrayC>(m_script, method));
}

int32_t cadConstantFactoryVBSC::GetAttributeClassConstant(mzComStringC name) {
    return constant("GetAttributeClassConstant", name);
}
int32_t cadConstantFactoryVBSC::GetAttributeTypeConstant(mzComStringC name) {
    return constant("GetAttributeTypeConstant", name);
}
int32_t cadConstantFactoryVBSC::GetFeatureStatusConstant(mzComStringC name) {
    return constant("GetFeatureStatusConstant", name);
}
int32_t cadConstantFactoryVBSC::GetModelTypeConstant(mzComStringC name) {
    return constant("GetModelTypeConstant", name);
}
int32_t cadConstantFactoryVBSC::GetRepresentationTypeConstant(mzComStringC name) {
    return constant("GetRepresentationTypeConstant", name);
}
textListT cadConstantFactoryVBSC::GetAttributeClasses() {
    return names("GetAttributeClasses");
}
textListT cadConstantFactoryVBSC::GetAttributeTypes() {
    return names("GetAttributeTypes");
}
textListT cadConstantFactoryVBSC::GetFeatureStates() {
    return names("GetFeatureStates");
}
textListT cadConstantFactoryVBSC::GetModelTypes() {
    return names("GetModelTypes");
}
textListT cadConstantFactoryVBSC::GetRepresentationTypes() {
    return names("GetRepresentationTypes");
}

} // namespace KivoCadProxies
