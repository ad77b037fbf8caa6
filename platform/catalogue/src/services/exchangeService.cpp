// "iface.xchgservice": creation hooks run by code text (a test's handler or failure, or a
// "standin:" directive for scenario files: ok, fail <text>, return <token>, set <KEY>=<text>),
// and the recording members of the exchange (seamless dialog, check-in, data manager export).
// A hook's code is content of a model file: the journal keeps its first 60 characters and its
// length, never the whole code.

#include "internal/exchangeService.h"

#include "internal/coreBridge.h"
#include "internal/metaObjects.h"
#include "internal/services.h"
#include "internal/treeApi.h"

namespace kivocat::internal {

namespace {

constexpr size_t kJournaledCode = 60;
constexpr std::u16string_view kDirective = u"standin:";

std::vector<std::u16string> hookArgs(const std::vector<variantC>& args) {
    std::vector<std::u16string> out;
    for (size_t i = 0; i < args.size(); ++i) {
        std::u16string code;
        if (i == 0 && args[0].toText(&code)) {
            const size_t length = code.size();
            const std::u16string shown = code.substr(0, kJournaledCode);
            out.push_back(variantC(shown).render() + (length > kJournaledCode ? u"…" : u"") +
                          u" (" + fromUtf8(std::to_string(length)) + u" characters)");
            continue;
        }
        out.push_back(args[i].render());
    }
    return out;
}

variantC itemOf(const variantC& dictionary, const char16_t* key) {
    variantC value;
    std::optional<errorS> error;
    if (dictionary.object() == nullptr ||
        invokeObject(dictionary.object(), u"Item", kDispatchPropertyGet, {variantC(key)}, &value,
                     &error) != 0) {
        return {};
    }
    return value;
}

std::u16string labelText(const variantC& v) {
    if (v.kind() != kindE::Obj) {
        return v.render();
    }
    return scriptObjectC::labelOf(v.object()).value_or(u"<obj>");
}

bool isActive(const variantC& context) {
    variantC depth;
    std::optional<errorS> error;
    return context.object() != nullptr &&
           invokeObject(context.object(), u"ActiveDepth", kDispatchPropertyGet, {}, &depth,
                        &error) == 0 &&
           depth.kind() == kindE::I4 && depth.i4() > 0;
}

// The first child of parent tagged tag, made (at the end) when there is none.
metaTreePtrT childTagged(IMetaTreeApi& api, metaTreePtrT parent, const std::u16string& tag) {
    for (metaTreePtrT child : childrenOf(api, parent)) {
        if (tagOf(api, child) == tag) {
            return child;
        }
    }
    mzStringHandle name = makeText(tag);
    metaTreePtrT made = 0;
    (void)api.createNamedChild(parent, name, -1, &made);
    freeText(&name);
    return made;
}

// Sets the value node (one string) of a KEY or VAL node.
void setValue(IMetaTreeApi& api, metaTreePtrT holder, const std::u16string& text) {
    (void)api.removeChildren(holder);
    mzStringHandle value = makeText(text);
    metaTreePtrT token = 0;
    (void)api.newStringToken(value, &token);
    freeText(&value);
    (void)api.appendChildren(token, holder);
}

// The creation option KEY (upper-cased) of the document node set to text.
void setCreationOption(callS& c, metaTreePtrT node, std::u16string key,
                       const std::u16string& text) {
    std::string error;
    IMetaTreeApi* api = treeApi(&error);
    if (api == nullptr || node == 0) {
        c.fail(u"standin:set needs a meta object with a node");
    }
    for (char16_t& unit : key) {
        unit = unit >= u'a' && unit <= u'z' ? char16_t(unit - 32) : unit;
    }
    const metaTreePtrT settings =
        childTagged(*api, childTagged(*api, node, u"CREAOPTS"), u"CREAOPTSETS");
    metaTreePtrT setting = 0;
    for (metaTreePtrT candidate : childrenOf(*api, settings)) {
        variantC value;
        const std::vector<metaTreePtrT> keys =
            childrenOf(*api, childTagged(*api, candidate, u"KEY"));
        if (!keys.empty() && tokenValue(*api, keys[0], &value) && value.kind() == kindE::Str &&
            value.text() == key) {
            setting = candidate;
            break;
        }
    }
    if (setting == 0) {
        mzStringHandle tag = makeText(u"CREAOPTSET");
        (void)api->createNamedChild(settings, tag, -1, &setting);
        freeText(&tag);
        setValue(*api, childTagged(*api, setting, u"KEY"), key);
    }
    setValue(*api, childTagged(*api, setting, u"VAL"), text);
}

variantC runDirective(callS& c, const std::u16string& directive, const testctl::hookCallS& hook) {
    const size_t blank = directive.find(u' ');
    const std::u16string verb = directive.substr(0, blank);
    const std::u16string rest = blank == std::u16string::npos ? u"" : directive.substr(blank + 1);
    if (verb == u"ok") {
        return {};
    }
    if (verb == u"fail") {
        c.fail(rest);
    }
    if (verb == u"return") {
        variantC value;
        if (!parseToken(rest, &value)) {
            c.fail(u"standin:return needs a value token, got '" + rest + u"'");
        }
        return value;
    }
    if (verb == u"set") {
        const size_t equals = rest.find(u'=');
        if (equals == std::u16string::npos || equals == 0) {
            c.fail(u"standin:set needs KEY=text");
        }
        setCreationOption(c, hook.node, rest.substr(0, equals), rest.substr(equals + 1));
        return {};
    }
    c.fail(u"unknown standin directive '" + verb + u"'");
}

variantC executeCallback(callS& c) {
    const std::u16string code = c.textArg(0);
    testctl::hookCallS hook{code, 0, itemOf(c.args[1], u"metaobj"), itemOf(c.args[1], u"sysobj"),
                            itemOf(c.args[1], u"context")};
    hook.node = metaNodeOf(hook.metaobj.object());
    hookState().m_runs.push_back(
        {code, labelText(hook.metaobj), labelText(hook.sysobj), isActive(hook.context)});
    if (const auto failure = hookState().m_failures.find(code);
        failure != hookState().m_failures.end()) {
        throw callFailureS{failure->second};
    }
    if (const auto handler = hookState().m_handlers.find(code);
        handler != hookState().m_handlers.end()) {
        return handler->second(hook);
    }
    if (code.compare(0, kDirective.size(), kDirective) == 0) {
        return runDirective(c, code.substr(kDirective.size()), hook);
    }
    return {};
}

} // namespace

hookStateS& hookState() {
    static hookStateS* const instance = new hookStateS;
    return *instance;
}

objectRefC makeExchangeService() {
    objectRefC x = makeObject(u"iface.xchgservice");
    x->method(u"ExecuteCallback", &executeCallback, 2);
    x->journalArgs(u"ExecuteCallback", &hookArgs);
    x->method(
        u"GetServerApplicationWrapper",
        [](callS& c) {
            objectRefC wrapper = makeObject(nextLabel(u"serverappwrapper"));
            wrapper->value(u"Application", c.args[0]);
            return variantC(wrapper);
        },
        1);
    x->method(
        u"ExportFileFromLedgerion", [](callS&) { return variantC::ofBool(false); }, 4);
    x->method(
        u"StartSeamlessDialog",
        [](callS&) {
            hookState().m_seamlessOpen = true;
            return variantC(int32_t(1));
        },
        0);
    x->method(
        u"CloseSeamlessDialog",
        [](callS&) {
            hookState().m_seamlessOpen = false;
            return variantC(int32_t(1));
        },
        0);
    x->method(
        u"NativeCheckin", [](callS&) { return variantC::ofBool(true); }, 1);
    x->method(
        u"postProcessNativeCheckin", [](callS&) { return variantC::ofBool(true); }, 2);
    x->method(
        u"startFormSeek", [](callS&) { return variantC::ofBool(true); }, 2);
    return x;
}

} // namespace kivocat::internal
