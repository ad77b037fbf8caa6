// UGNX::LoadKV3Command, the command "LoadKV3": a neutral model file turned into NX data in the
// running session, under NX's user-interface lock and with the "ModelSaved" event suspended.
#pragma once

#include "proxy/commands/Command.h"

namespace KivoCadProxies::UGNX {

/// Parameter "FileName"; results "MetaDocument", "CadDocument", "CadDocumentFileName",
/// "CadModelDefinition", "CadModelDefinitionName", "CadModelRepresentation",
/// "CadModelRepresentationName". By the root keyword of the file: "CHECKINOUT" inserts a
/// user-defined feature through the feature library (its answer below 2 ends the run at once,
/// no results set), "FIGURE"/"DRAWING" are accepted as they are (answer 1), "PDOC" builds the
/// part family, a negative 3D document stands for NX's work part (with the alternate histories
/// applied to a PART), anything else is built as a 3D part; every kind but "PDOC" and 2D
/// records an export-history entry first. Answers 1 when a part resulted or a drawing was
/// accepted, else 0; a failed build shows its message and answers 0. NX already locked:
/// cadExceptionC(-1, "NX", "Msg_3dExport_004" text) with nothing else done. On every exit the
/// lock is released and the event enabled again when it was enabled at the start; the display
/// part and work component are put back after a build when the assemblies toggle is 0, and
/// Drafting is left for Modeling. NX's errors become cadExceptionC(code, "NXOpen", message),
/// other errors of the load "Msg_3dExport_001". NX's user-interface thread.
class LoadKV3Command : public Command {
public:
    LoadKV3Command();

protected:
    ProxyPtrT<cadCommandC> onClone() override;
    uint32_t onExecute() override;

private:
    uint32_t runLoad();
};

} // namespace KivoCadProxies::UGNX
