// Any other NX feature for scripts (see UnknownFeatureDefinition.h).

#include "proxy/features/UnknownFeatureDefinition.h"

namespace KivoCadProxies::UGNX {

ProxyPtrT<cadFeatureDefinitionC> UnknownFeatureDefinition::make(tag_t owner, tag_t tag) {
    return ProxyPtrT<cadFeatureDefinitionC>(new UnknownFeatureDefinition(owner, tag));
}

mzComStringC UnknownFeatureDefinition::onGetFeatureType() {
    return mzComStringC(u"cadUnknownFeatureDefinitionC");
}

int32_t UnknownFeatureDefinition::addToProductInterface() {
    throw cadExceptionC(mzComStringC(u"Invalid Operation"));
}

int32_t UnknownFeatureDefinition::setReferenceSet(mzComStringC) {
    throw cadExceptionC(mzComStringC(u"Invalid Operation"));
}

} // namespace KivoCadProxies::UGNX
