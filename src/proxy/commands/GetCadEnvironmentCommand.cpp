// The command "GetCadEnvironment" (see GetCadEnvironmentCommand.h).

#include "proxy/commands/GetCadEnvironmentCommand.h"

#include "proxy/ScriptingRoot.h"
#include "proxy/getActiveScriptingRoot.h"

#include "proxies/cadAttributeC.h"
#include "proxies/cadDocumentC.h"
#include "proxies/cadModelDefinitionC.h"
#include "proxies/cadModelRepresentationC.h"

#include "uf_mb.h"

namespace KivoCadProxies::UGNX {

namespace {

bool assembliesInactive() {
    int button = 0;
    int state = 0;
    (void)UF_MB_ask_button_id("UG_APP_ASSEMBLIES", &button);
    (void)UF_MB_ask_toggle_state(button, &state);
    return state == 1;
}

bool hasReadOnlyIdent(const ProxyPtrT<cadModelDefinitionC>& definition) {
    const ProxyPtrT<cadModelRepresentationC> representation =
        definition->GetDefaultRepresentation();
    if (!representation) {
        return false;
    }
    const mzComVariantArrayC attributes =
        representation->GetAttributesFilteredByName(mzComStringC(u"MIdent"));
    if (attributes.count() == 0) {
        return false;
    }
    const ProxyPtrT<cadAttributeC> first = variantToProxy<cadAttributeC>(attributes[0]);
    mzComStringC ident;
    return first && first->GetValue().toString(&ident) == 0 && !ident.isEmpty();
}

} // namespace

mzComStringC cadEnvironment() {
    const ProxyPtrT<cadScriptingRootC> root = getActiveScriptingRoot();
    const ProxyPtrT<cadDocumentC> document =
        root ? root->GetActiveDocument() : ProxyPtrT<cadDocumentC>();
    if (!document) {
        return mzComStringC(u"APP");
    }
    if (assembliesInactive()) {
        return mzComStringC(u"PART");
    }
    const ProxyPtrT<cadModelDefinitionC> definition = document->GetRootModelDefinition();
    const int32_t type = definition ? definition->GetModelType() : 0;
    const auto modelType = [](std::string_view name) {
        return ScriptingRoot::constant(rootConstantTableE::ModelType, name);
    };
    if (definition && (type == modelType("PART") || type == modelType("ASSEMBLY"))) {
        return mzComStringC(hasReadOnlyIdent(definition) ? u"ASMREADONLY" : u"ASM");
    }
    return mzComStringC(definition && type == modelType("DRAWING") ? u"DRAW" : u"APP");
}

GetCadEnvironmentCommand::GetCadEnvironmentCommand()
    : Command(u"GetCadEnvironment", {}, {u"Environment"}) {}

ProxyPtrT<cadCommandC> GetCadEnvironmentCommand::onClone() {
    return newCommand<GetCadEnvironmentCommand>();
}

uint32_t GetCadEnvironmentCommand::onExecute() {
    return KV_TRACED_HOOK("onExecute()", [this] {
        setResult(u"Environment", mzComVariantC(cadEnvironment()));
        return 1U;
    }());
}

} // namespace KivoCadProxies::UGNX
