// UGNX::DisplayDocumentCommand, the command "DisplayDocument": the part a catalogue document,
// model definition or model representation stands for made NX's displayed part, its file opened
// or its part-family member made when needed.
#pragma once

#include "proxy/commands/Command.h"

namespace KivoCadProxies::UGNX {

/// Parameters "CadDocument", "CadDocumentFileName", "CadModelDefinition",
/// "CadModelDefinitionName", "CadModelRepresentation", "CadModelRepresentationName",
/// "NewWindow" (never read); no results. The representation shown is, in this order: the valid
/// representation given; the named (else default) representation of the valid model definition
/// given; that of the named (else root) model definition of the valid document given; that of
/// the part file opened from "CadDocumentFileName". A representation of a part displays that
/// part; one of a family member that is not a loaded part displays the member, found loaded by
/// the representation's name or made from its family row in the pool folder (the folder of the
/// document's file, else of the representation's owner part) and saved. Answers 1. Refusals,
/// cadExceptionC(-1, "NX", ...): a representation of a script ("Given Model Representation Is
/// Invalid"), an invalid representation ("Konnte Familientabelleninstanz nicht finden."), no
/// model definition, a member that cannot be found or made, or no pool folder ("Konnte Modell im
/// Dokument nicht finden."), a file NX cannot open ("Konnte Dokumentendatei nicht öffnen." and
/// NX's message), a member made that NX cannot save ("Failed to save part family instance
/// '<name>': " and NX's reason; the member part is closed again and the file it wrote removed,
/// nothing is displayed). NX's other errors leave it unchanged. Takes no lock; NX's thread.
class DisplayDocumentCommand : public Command {
public:
    DisplayDocumentCommand();

protected:
    ProxyPtrT<cadCommandC> onClone() override;
    uint32_t onExecute() override;
};

} // namespace KivoCadProxies::UGNX
