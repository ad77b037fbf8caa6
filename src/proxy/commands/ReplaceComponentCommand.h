// UGNX::ReplaceComponentCommand, the command "ReplaceComponents": chosen components of NX's
// work assembly made to show another part, then the assembly's constraints solved again.
#pragma once

#include "proxy/commands/Command.h"

#include "proxies/cadDocumentC.h"
#include "proxies/cadModelRepresentationC.h"

#include <vector>

namespace KivoCadProxies::UGNX {

/// Parameters "MetaDocument" (never read), "Components" (an array of selections),
/// "Replacement", "ReplacementFileName", "ReplacementModelDefinition",
/// "ReplacementModelDefinitionName", "ReplacementModelRepresentation",
/// "ReplacementModelRepresentationName"; result "Errors". The replacement is resolved first:
/// the representation given; else of the model definition given; else of the named (else
/// root) model definition of the document given or of the part file opened: the named
/// representation, the default one when the name is empty or unknown (noted at the trace
/// level). With no element in "Components" it answers 1 and sets nothing. Otherwise NX's
/// replace builder gets the replacement's part file (under Teamcenter its command-line name,
/// converted from the resolved document's file, else the part's own), the components of the
/// valid selections (the plug-in's own component objects among them) and commits; then the
/// component patterns load their geometry and the constraints are solved under the undo mark
/// "Create Constraints". NX's errors of naming, adding and committing are collected in
/// "Errors" (with a level-0 "Replace" warning each) and the command goes on; it answers 1 when
/// "Errors" is empty, else 0. Refusals, cadExceptionC(-1, "NX", ...): no model definition, no
/// work part or a replacement that is no part ("Konnte Modell im Dokument nicht finden."), a
/// file that does not open ("Konnte Dokumentendatei nicht öffnen."), no representation
/// ("Konnte Familientabelleninstanz nicht finden."), a script's representation ("Given Model
/// Representation Is Invalid"). Takes no lock; NX's thread.
class ReplaceComponentCommand : public Command {
public:
    ReplaceComponentCommand();

protected:
    ProxyPtrT<cadCommandC> onClone() override;
    uint32_t onExecute() override;

private:
    /// The representation that replaces, and the document it was found in (null when only a
    /// representation or model definition was given).
    struct replacementS {
        ProxyPtrT<cadModelRepresentationC> m_representation;
        ProxyPtrT<cadDocumentC> m_document;
    };
    replacementS resolveReplacement();
};

} // namespace KivoCadProxies::UGNX
