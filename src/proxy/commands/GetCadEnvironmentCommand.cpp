// The command "GetCadEnvironment" (see GetCadEnvironmentCommand.h).

#include "proxy/commands/GetCadEnvironmentCommand.h"

#include "proxies/getActiveScriptingRoot.h"
#include "proxy/ScriptingRoot.h"
#include "proxy/commands/internal/commandSupport.h"

#include "proxies/cadAttributeC.h"
#include "proxies/cadDocumentC.h"
#include "proxies/cadModelDefinitionC.h"
#include "proxies/cadModelRepresentationC.h"

#include "uf.h"
#include "uf_draw.h"

namespace KivoCadProxies::UGNX {

namespace {

int32_t environmentModelType(std::string_view name) {
    return ScriptingRoot::constant(rootConstantTableE::ModelType, name);
}

// NX shows a drawing sheet of the display part rather than its model.
bool drawingShown() {
    tag_t drawing = NULL_TAG;
    int state = UF_DRAW_MODEL_VIEW;
    return UF_DRAW_ask_current_drawing(&drawing) == 0 && drawing != NULL_TAG &&
           UF_DRAW_ask_display_state(&state) == 0 && state == UF_DRAW_DRAWING_VIEW;
}

// The root model's type as the environment sees it: a drawing while one is shown (NX keeps a
// drawing in its part, whose own type stays part or assembly).
int32_t shownModelType(const ProxyPtrT<cadModelDefinitionC>& definition) {
    if (drawingShown()) {
        return environmentModelType("DRAWING");
    }
    return definition ? definition->GetModelType() : 0;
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
    if (assembliesToggleState() == 1) {
        return mzComStringC(u"PART");
    }
    const ProxyPtrT<cadModelDefinitionC> definition = document->GetRootModelDefinition();
    const int32_t type = shownModelType(definition);
    if (type == environmentModelType("DRAWING")) {
        return mzComStringC(u"DRAW");
    }
    if (definition &&
        (type == environmentModelType("PART") || type == environmentModelType("ASSEMBLY"))) {
        return mzComStringC(hasReadOnlyIdent(definition) ? u"ASMREADONLY" : u"ASM");
    }
    return mzComStringC(u"APP");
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
