// "iface.configservice": configuration objects over the option stores of the applications
// ("<application>.ini" in the catalogue's folder). A value stays as the file gives it; an
// absent key answers the empty variant and a key set to nothing the empty text.

#include "internal/services.h"

#include "kivocat/Journal.h"

namespace kivocat::internal {

namespace {

struct configStateS {
    bool m_opened = false;
    std::u16string m_application;
};

// The store the configuration object opened; fails the call when it is not opened.
iniFileC& openedStore(callS& c) {
    const configStateS& state = c.self.state<configStateS>();
    if (!state.m_opened) {
        c.fail(u"configuration not opened");
    }
    std::string error;
    iniFileC* store = optionStore(state.m_application, &error);
    if (store == nullptr) {
        c.fail(fromUtf8(error));
    }
    return *store;
}

void open(callS& c, std::u16string application) {
    std::string error;
    if (optionStore(application, &error) == nullptr) {
        c.fail(fromUtf8(error));
    }
    configStateS& state = c.self.state<configStateS>();
    state.m_opened = true;
    state.m_application = std::move(application);
}

variantC globalOption(callS& c) {
    const iniEntryS* entry = openedStore(c).find(c.textArg(0), c.textArg(1));
    if (entry == nullptr) {
        return {};
    }
    return entry->isArray ? variantC(entry->elements) : entry->value;
}

variantC globalOptionArray(callS& c) {
    const iniEntryS* entry = openedStore(c).find(c.textArg(0), c.textArg(1));
    if (entry == nullptr) {
        return {};
    }
    // A single value is not an array: it answers as it is stored.
    return entry->isArray ? variantC(entry->elements) : entry->value;
}

variantC globalOptionKeys(callS& c) {
    std::vector<variantC> keys;
    for (std::u16string& key : openedStore(c).keys(c.textArg(0), c.textArg(1))) {
        keys.emplace_back(std::move(key));
    }
    return variantC(std::move(keys));
}

objectRefC makeConfig() {
    objectRefC config = makeObject(nextLabel(u"config"));
    config->method(
        u"Open",
        [](callS& c) {
            open(c, installation().m_application);
            return variantC();
        },
        0);
    config->method(
        u"OpenWithConfigName",
        [](callS& c) {
            open(c, c.textArg(0));
            return variantC();
        },
        1);
    config->method(u"GetGlobalOption", &globalOption, 2);
    config->method(u"GetGlobalOptionArray", &globalOptionArray, 2);
    config->method(u"GetGlobalOptionKeys", &globalOptionKeys, 2);
    return config;
}

} // namespace

objectRefC makeConfigService() {
    objectRefC service = makeObject(u"iface.configservice");
    service->method(
        u"GetConfig", [](callS&) { return variantC(makeConfig()); }, 0);
    return service;
}

} // namespace kivocat::internal
