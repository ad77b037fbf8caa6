// Native objects of the implementation templates for the tests of the scripting model's frame: a
// model object and an attribute over cadObjectImplT, an object of another module (it refuses the
// native pointer to this module and counts its calls), and a view of what a native call threw.
#pragma once

#include "proxies/KivoCadProxiesCPP.h"
#include "proxies/cadAttributeC.h"

#include "runtime/com/mzComVariantArrayC.h"
#include "runtime/com/mzIDispatchC.h"

#include <functional>
#include <string>
#include <vector>

#include "proxyTestObjects.h"

namespace proxiesTest {

/// An attribute over cadObjectImplT named m_name with the class bits m_class.
class classedAttributeC : public KivoCadProxies::cadObjectImplT<cadAttributeC> {
public:
    classedAttributeC(const mzComStringC& name, int32_t attributeClass)
        : m_name(name), m_class(attributeClass) {}

    mzComStringC GetObjectType() override { return mzComStringC(u"cadAttributeC"); }
    int32_t GetAttributeClass() override { return m_class; }
    int32_t GetAttributeType() override { return 6; }
    bool IsReadOnly() override { return false; }
    mzComVariantC GetValue() override { return {}; }
    int32_t SetValue(mzComVariantC) override { return 1; }

protected:
    ProxyPtrT<cadScriptingRootC> onGetScriptingRoot() override { return {}; }
    bool onIsValid() override { return true; }
    mzComStringC onGetName() override { return m_name; }
    mzComVariantArrayC onGetAttributes() override { return {}; }

private:
    mzComStringC m_name;
    int32_t m_class;
};

/// A model object over cadObjectImplT named "A" whose attributes are m_attributes; what its
/// hooks throw can be set (m_throw), and the five-argument AddAttribute records its fifth
/// argument when m_recordFifth is set (else the default hook runs).
class frameObjectC : public KivoCadProxies::cadObjectImplT<KivoCadProxies::cadObjectC> {
public:
    mzComVariantArrayC m_attributes;
    std::function<void()> m_throw;
    bool m_recordFifth = false;
    std::vector<std::string> m_calls;

protected:
    ProxyPtrT<cadScriptingRootC> onGetScriptingRoot() override;
    bool onIsValid() override;
    mzComStringC onGetName() override;
    mzComVariantArrayC onGetAttributes() override;
    ProxyPtrT<cadAttributeC> onAddAttribute(mzComStringC name, int32_t attributeClass,
                                            int32_t attributeType, mzComVariantC value,
                                            mzIDispatchC scriptObject) override;
    using cadObjectImplT::onAddAttribute;
};

/// A script object of another module: it answers mzIComNativePointer but refuses every key of
/// this module; "GetObjectType" answers m_type. Counts the calls it gets by name.
mzIDispatchC newForeignObject(const char16_t* type, std::vector<std::string>* calls);

/// "source|description|code" of what call threw (an execute error, an error pointer or a
/// cadExceptionC), "runtime_error|what" for a standard error, "nothing" when nothing was thrown.
std::string thrownByCall(const std::function<void()>& call);

/// A variant array of the attributes' script objects.
mzComVariantArrayC attributesOf(const std::vector<ProxyPtrT<cadAttributeC>>& attributes);

} // namespace proxiesTest
