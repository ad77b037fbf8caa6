// UGNX::PlaceDocumentCommand, the command "PlaceDocument": a catalogue drawing built in NX, or
// a catalogue part placed into NX's work assembly by the plug-in's own placement (the NX
// placement dialog or the placement macro) after the catalogue's place-manager dialog closed.
#pragma once

#include "proxy/commands/Command.h"

#include "metatree/IMetaTreeApi.h"

namespace KivoCadProxies::UGNX {

/// Parameters "MetaDocument", "CadDocument", "CadDocumentFileName", "CadModelDefinition",
/// "CadModelDefinitionName", "CadModelRepresentation", "CadModelRepresentationName" (the last
/// five never read); no results. A "FIGURE" or "DRAWING" meta document is built as an NX drawing
/// (a shown drawing switched to display state 2 first): 1, or cadExceptionC(-1, "Export",
/// "'<file>': <build message>"). Any other is a 3D document (a shown drawing switched to the
/// model, state 1): outside the assemblies application a level-90 warning and 0; the open
/// place-manager dialog is closed; a negative part gets a level-25 warning and 0; otherwise the
/// part file of "CadDocument" is placed: 1, or a level-0 warning and cadExceptionC(-1,
/// "Platzierung", "'<file>': <Msg_placement_016> <reason>"). An empty "MetaDocument" or one that
/// is no catalogue meta object, and on the 3D road an empty "CadDocument", are refused with
/// cadExceptionC(-1, "NX", ...) naming the parameter. Takes no lock; NX's thread.
class PlaceDocumentCommand : public Command {
public:
    PlaceDocumentCommand();

protected:
    ProxyPtrT<cadCommandC> onClone() override;
    uint32_t onExecute() override;

private:
    uint32_t placePart(metaTreePtrT node);
};

} // namespace KivoCadProxies::UGNX
