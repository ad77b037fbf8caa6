// cadOptionManagerVBST<I>: the option manager that stands for a script object of the catalogue.
#pragma once

#include "proxies/cadOptionManagerC.h"

#include "link/metaObjectDispatch.h"

namespace KivoCadProxies {

/// Holds its script object from construction to destruction (a class derived from it may make
/// it empty and fill it while it is constructed); forwards every operation by its own name:
/// booleans as the integers 0 or 1, the callback and providers as their script objects, a node
/// as a new catalogue meta object of it (the empty value when none can be made). Answers are
/// read strictly as the operation's kind (the typed creation getters' answers by the converting
/// readers, since the catalogue answers them as text; texts of a collection in array order,
/// providers through variantToOptionsProvider; a provider answer without an object is null).
/// Failures throw by the failure rule of script calls; with an empty script object every call fails
/// with the runtime's "Call on NULL object". Bound to its creator thread.
template <class I> class cadOptionManagerVBST : public I {
public:
    using typename I::callbackT;
    using typename I::providerListT;
    using typename I::providerT;

    explicit cadOptionManagerVBST(const mzIDispatchC& script) : m_script(script) {}

    mzIDispatchC getScriptObject() override { return m_script; }
    mzComStringC GetConfigKey() override {
        return forwardCall<mzComStringC>(m_script, "GetConfigKey");
    }
    int32_t SetConfigKey(mzComStringC key) override {
        return forwardCall<int32_t>(m_script, "SetConfigKey", key);
    }
    int32_t SetCadCallback(callbackT callback) override {
        // The script object keeps its own reference through the value; this one goes here.
        return forwardCall<int32_t>(m_script, "SetCadCallback", objectToVariant(callback));
    }
    mzComStringC GetStringOption(mzComStringC section, mzComStringC key) override {
        return forwardCall<mzComStringC>(m_script, "GetStringOption", section, key);
    }
    int32_t GetIntegerOption(mzComStringC section, mzComStringC key) override {
        return forwardCall<int32_t>(m_script, "GetIntegerOption", section, key);
    }
    double GetDoubleOption(mzComStringC section, mzComStringC key) override {
        return forwardCall<double>(m_script, "GetDoubleOption", section, key);
    }
    bool GetBooleanOption(mzComStringC section, mzComStringC key) override {
        return forwardFlagCall(m_script, "GetBooleanOption", section, key);
    }
    int32_t SetStringOption(mzComStringC section, mzComStringC key, mzComStringC value) override {
        return forwardCall<int32_t>(m_script, "SetStringOption", section, key, value);
    }
    int32_t SetIntegerOption(mzComStringC section, mzComStringC key, int32_t value) override {
        return forwardCall<int32_t>(m_script, "SetIntegerOption", section, key, value);
    }
    int32_t SetDoubleOption(mzComStringC section, mzComStringC key, double value) override {
        return forwardCall<int32_t>(m_script, "SetDoubleOption", section, key, value);
    }
    int32_t SetBooleanOption(mzComStringC section, mzComStringC key, bool value) override {
        return forwardCall<int32_t>(m_script, "SetBooleanOption", section, key, value);
    }
    textListT GetOptionCollection(mzComStringC section, mzComStringC key) override {
        return arrayToTextList(
            forwardCall<mzComVariantArrayC>(m_script, "GetOptionCollection", section, key));
    }
    int32_t InitCreationOptions(metaTreePtrT node) override {
        return forwardCall<int32_t>(m_script, "InitCreationOptions", metaObjectOf(node));
    }
    // All four typed getters send "GetStringCreationOption": the catalogue keeps a creation
    // option as the text of its node, which each getter reads as its own kind.
    mzComStringC GetStringCreationOption(metaTreePtrT node, mzComStringC key) override {
        return forwardCall<mzComStringC>(m_script, kCreationGetter, metaObjectOf(node), key);
    }
    int32_t GetIntegerCreationOption(metaTreePtrT node, mzComStringC key) override {
        return readConvertedAnswer(m_script, kCreationGetter, creationAnswer(node, key),
                                   &mzComVariantC::toInt);
    }
    double GetDoubleCreationOption(metaTreePtrT node, mzComStringC key) override {
        return readConvertedAnswer(m_script, kCreationGetter, creationAnswer(node, key),
                                   &mzComVariantC::toDouble);
    }
    bool GetBooleanCreationOption(metaTreePtrT node, mzComStringC key) override {
        return readConvertedAnswer(m_script, kCreationGetter, creationAnswer(node, key),
                                   &mzComVariantC::toBool);
    }
    int32_t RegisterOptionsProvider(providerT provider) override {
        return forwardCall<int32_t>(m_script, "RegisterOptionsProvider", objectToVariant(provider));
    }
    int32_t UnregisterOptionsProvider(providerT provider) override {
        return forwardCall<int32_t>(m_script, "UnregisterOptionsProvider",
                                    objectToVariant(provider));
    }
    providerListT GetOptionsProviders() override {
        return arrayToProxyList<cadOptionsProviderC>(
            forwardCall<mzComVariantArrayC>(m_script, "GetOptionsProviders"),
            [](const mzComVariantC& element, int32_t) {
                return variantToOptionsProvider(element);
            });
    }
    providerT GetOptionsProvider(mzComStringC name) override {
        return variantToOptionsProvider(
            forwardCall<mzComVariantC>(m_script, "GetOptionsProvider", name));
    }

protected:
    static constexpr const char* kCreationGetter = "GetStringCreationOption";

    /// The catalogue's answer to kCreationGetter for node and key, as it comes.
    mzComVariantC creationAnswer(metaTreePtrT node, const mzComStringC& key) {
        return forwardCall<mzComVariantC>(m_script, kCreationGetter, metaObjectOf(node), key);
    }

    /// A catalogue meta object of node, as a value.
    static mzComVariantC metaObjectOf(metaTreePtrT node) {
        return dispatchToVariant(KivoCadXchg::getDispatchFromMetaObject(node, 0));
    }

    mzIDispatchC m_script;
};

} // namespace KivoCadProxies
