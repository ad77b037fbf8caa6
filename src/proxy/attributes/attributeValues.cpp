// What the NX attribute objects share: the attribute class and type constants by name as the
// root keeps them, the attribute error and the scope that closes a template loaded for a read.

#include "proxy/attributes/attributeImplT.h"

#include "proxy/ScriptingRoot.h"
#include "proxy/attributes/internal/loadedTemplateGuardC.h"

#include "proxies/cadExceptionC.h"

#include "vormlib/ugtools.h"

#include "runtime/com/mzIDispatchC.h"

#include "uf_part.h"

namespace KivoCadProxies::UGNX {

int32_t attributeClassOf(std::initializer_list<const char*> names) {
    int32_t value = 0;
    for (const char* name : names) {
        value |= ScriptingRoot::constant(rootConstantTableE::AttributeClass, name);
    }
    return value;
}

int32_t attributeTypeOf(const char* name) {
    return ScriptingRoot::constant(rootConstantTableE::AttributeType, name);
}

bool classContains(int32_t attributeClass, const char* name) {
    const int32_t bits = attributeClassOf({name});
    // Before a root fetched the constants every bit set is 0 and contains nothing.
    return bits != 0 && (attributeClass & bits) == bits;
}

loadedTemplateGuardC::~loadedTemplateGuardC() {
    if (m_template != NULL_TAG) {
        (void)UF_CALL_CARE(UF_PART_close(m_template, 1, 1));
    }
}

mzComStringC attributeValueText(const mzComVariantC& value) {
    mzComStringC text;
    (void)resolveDefaultValue(value).toString(&text); // a value without text stays ""
    return text;
}

void throwAttributeError(const mzComStringC& text) {
    throw cadExceptionC(-1, mzComStringC(u"Proxies"), text);
}

void throwReadOnlyAttribute() {
    throwAttributeError(mzComStringC(u"Cannot modify a readonly attribute."));
}

} // namespace KivoCadProxies::UGNX
