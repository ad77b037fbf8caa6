// The placed document and the target assembly as the dialog gives them: each getter runs its
// command once and reads its results from that command, with the fallbacks to the root model
// definition and its default representation.

#include "placement/cadPlacementManager2C.h"

#include "placement/internal/placeCommand.h"

#include "link/metaObjectDispatch.h"

#include "runtime/com/traceFrameC.h"

namespace KivoCadXchg {

using internal::placeCommandC;

namespace {

using KivoCadProxies::cadDocumentC;
using KivoCadProxies::cadModelDefinitionC;
using KivoCadProxies::cadModelRepresentationC;

// "CadModelDefinition", else the root model definition of "CadDocument".
ProxyPtrT<cadModelDefinitionC> placedModelDefinition(placeCommandC& command) {
    // The caller must have executed the command already, since this helper only reads its results.
    ProxyPtrT<cadModelDefinitionC> definition =
        KivoCadProxies::variantToModelDefinition(command.result("CadModelDefinition"));
    if (definition) {
        return definition;
    }
    // Reached only when the command gave no definition of its own; the document comes from the
    // same results, so no second command is sent.
    ProxyPtrT<cadDocumentC> document =
        KivoCadProxies::variantToDocument(command.result("CadDocument"));
    // A null document is answered with a null definition, which keeps the call from going through
    // a null pointer.
    return document ? document->GetRootModelDefinition() : ProxyPtrT<cadModelDefinitionC>();
}

// Runs the command on every call and unwraps "MetaDocument" in two steps, first to a dispatch
// object and then to its node. GetM3dDocument and GetShellDocument both rest on it.
metaTreePtrT placedMetaNode(const ProxyPtrT<KivoCadProxies::cadScriptingRootC>& root) {
    placeCommandC command(root, "GetPlaceManagerPlacedDocument");
    (void)command.execute();
    return metaNodeOfObject(variantToDispatchC(command.result("MetaDocument")));
}

} // namespace

ProxyPtrT<cadDocumentC> cadPlacementManager2C::GetCadPlacedDocument() {
    MZ_TRACE_FRAME("GetCadPlacedDocument()");
    placeCommandC command(m_root, "GetPlaceManagerPlacedDocument");
    (void)command.execute();
    return KivoCadProxies::variantToDocument(command.result("CadDocument"));
}

// The file name is a result entry of its own, so it is read without going through the document
// proxy.
mzComStringC cadPlacementManager2C::GetCadPlacedDocumentFileName() {
    MZ_TRACE_FRAME("GetCadPlacedDocumentFileName()");
    placeCommandC command(m_root, "GetPlaceManagerPlacedDocument");
    (void)command.execute();
    return command.textResult("CadDocumentFileName");
}

ProxyPtrT<cadModelDefinitionC> cadPlacementManager2C::GetCadPlacedModelDefinition() {
    MZ_TRACE_FRAME("GetCadPlacedModelDefinition()");
    placeCommandC command(m_root, "GetPlaceManagerPlacedDocument");
    (void)command.execute();
    // Both the definition and its fallback document are read from this one command, so they
    // describe the same answer of the dialog.
    return placedModelDefinition(command);
}

// Reads the name entry only. It does not follow the fallback of GetCadPlacedModelDefinition, so it
// does not name a definition found through the document.
mzComStringC cadPlacementManager2C::GetCadPlacedModelDefinitionName() {
    MZ_TRACE_FRAME("GetCadPlacedModelDefinitionName()");
    placeCommandC command(m_root, "GetPlaceManagerPlacedDocument");
    (void)command.execute();
    return command.textResult("CadModelDefinitionName");
}

ProxyPtrT<cadModelRepresentationC> cadPlacementManager2C::GetCadPlacedModelRepresentation() {
    MZ_TRACE_FRAME("GetCadPlacedModelRepresentation()");
    placeCommandC command(m_root, "GetPlaceManagerPlacedDocument");
    (void)command.execute();
    ProxyPtrT<cadModelRepresentationC> representation =
        KivoCadProxies::variantToModelRepresentation(command.result("CadModelRepresentation"));
    if (representation) {
        return representation;
    }
    // The executed command is read again here. When only "CadDocument" is filled, the path is the
    // document, its root model definition, then that definition's default representation; a null
    // at either of the first two steps gives a null representation.
    ProxyPtrT<cadModelDefinitionC> definition = placedModelDefinition(command);
    return definition ? definition->GetDefaultRepresentation()
                      : ProxyPtrT<cadModelRepresentationC>();
}

mzComStringC cadPlacementManager2C::GetCadPlacedModelRepresentationName() {
    MZ_TRACE_FRAME("GetCadPlacedModelRepresentationName()");
    placeCommandC command(m_root, "GetPlaceManagerPlacedDocument");
    (void)command.execute();
    return command.textResult("CadModelRepresentationName");
}

// The target assembly has its own command, but the result names match those of the placed
// document, so the command name alone decides which side is read.
ProxyPtrT<cadDocumentC> cadPlacementManager2C::GetCadTargetAssemblyDocument() {
    MZ_TRACE_FRAME("GetCadTargetAssemblyDocument()");
    placeCommandC command(m_root, "GetPlaceManagerTargetAssembly");
    (void)command.execute();
    return KivoCadProxies::variantToDocument(command.result("CadDocument"));
}

// Unlike the getter for the placed model, this one has no fallback: without "CadModelDefinition"
// the document's root definition is not tried.
ProxyPtrT<cadModelDefinitionC> cadPlacementManager2C::GetCadTargetAssemblyModelDefinition() {
    MZ_TRACE_FRAME("GetCadTargetAssemblyModelDefinition()");
    placeCommandC command(m_root, "GetPlaceManagerTargetAssembly");
    (void)command.execute();
    return KivoCadProxies::variantToModelDefinition(command.result("CadModelDefinition"));
}

// Here too only the direct entry counts; no default representation is looked up.
ProxyPtrT<cadModelRepresentationC>
cadPlacementManager2C::GetCadTargetAssemblyModelRepresentation() {
    MZ_TRACE_FRAME("GetCadTargetAssemblyModelRepresentation()");
    placeCommandC command(m_root, "GetPlaceManagerTargetAssembly");
    (void)command.execute();
    return KivoCadProxies::variantToModelRepresentation(command.result("CadModelRepresentation"));
}

// The node is fetched again on each call, so callers that need one consistent view should keep the
// returned document rather than ask twice.
m3dDocumentC cadPlacementManager2C::GetM3dDocument() {
    MZ_TRACE_FRAME("GetM3dDocument()");
    return m3dDocumentC(placedMetaNode(m_root), 0);
}

// Looks at the same "MetaDocument" node as GetM3dDocument through another view type, without
// checking the node's tag.
pShellDocBaseC cadPlacementManager2C::GetShellDocument() {
    MZ_TRACE_FRAME("GetShellDocument()");
    return pShellDocBaseC(placedMetaNode(m_root), 0);
}

} // namespace KivoCadXchg
