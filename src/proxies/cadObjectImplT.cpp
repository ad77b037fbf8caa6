// The attribute filters behind the default filter hooks of cadObjectImplT.

#include "proxies/cadObjectImplT.h"

namespace KivoCadProxies {

namespace {

// The attribute behind an element of an attribute list; null for one that is no attribute.
ProxyPtrT<cadAttributeC> attributeOf(const mzComVariantC& element) {
    // The cast works on the raw pointer and gives null both for a null object and for an object
    // that is no attribute, so callers need only one test.
    const ProxyPtrT<cadObjectC> object = variantToObject(element);
    return ProxyPtrT<cadAttributeC>(dynamic_cast<cadAttributeC*>(object.get()));
}

// Shared loop of both filters. keep is called only with a real attribute, and the original element
// is appended, not a new wrapper of it, so order and duplicates carry over. With nothing kept the
// result is an empty array.
template <class Keep>
mzComVariantArrayC keptAttributes(const mzComVariantArrayC& attributes, Keep&& keep) {
    mzComVariantArrayC kept;
    for (int32_t i = 0; i < attributes.count(); ++i) {
        const mzComVariantC element = attributes[i];
        const ProxyPtrT<cadAttributeC> attribute = attributeOf(element);
        if (attribute && keep(*attribute)) {
            (void)kept.append(element);
        }
    }
    return kept;
}

} // namespace

bool matchesAttributeFlags(int32_t attributeClass, int32_t requiredFlags, int32_t excludedFlags,
                           int32_t atLeastOneFlags) {
    // A zero mask switches its own test off. Example: class 6 with required 2, excluded 1 and
    // at-least-one 12 passes, since 6 & 12 is 4, 6 & 2 is 2 and 6 & 1 is 0; with excluded 4 it
    // fails. A bit set in both required and excluded lets nothing pass.
    const bool sharesOne = atLeastOneFlags == 0 || (attributeClass & atLeastOneFlags) != 0;
    return sharesOne && (attributeClass & requiredFlags) == requiredFlags &&
           (attributeClass & excludedFlags) == 0;
}

mzComVariantArrayC filterAttributesByFlags(const mzComVariantArrayC& attributes,
                                           int32_t requiredFlags, int32_t excludedFlags,
                                           int32_t atLeastOneFlags) {
    // Capturing by reference is fine because the loop finishes before this function returns.
    return keptAttributes(attributes, [&](cadAttributeC& attribute) {
        return matchesAttributeFlags(attribute.GetAttributeClass(), requiredFlags, excludedFlags,
                                     atLeastOneFlags);
    });
}

mzComVariantArrayC filterAttributesByName(const mzComVariantArrayC& attributes,
                                          const mzComStringC& name) {
    return keptAttributes(attributes,
                          [&](cadAttributeC& attribute) { return attribute.GetName() == name; });
}

} // namespace KivoCadProxies
