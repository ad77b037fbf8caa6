// The placement manager's side of the catalogue's place-manager dialog: every request to the
// dialog is a catalogue command run through the scripting root's command manager; the dialog
// calls back "OnDialogClosed". Also the questions about the placed model: its negative parts,
// the connection-point offset, and the two choice questions put through the choice dialog.
#pragma once

#include "placement/xchg/cadPlacementC.h"
#include "placement/xchg/cadPlacementStrategyC.h"

#include "proxies/cadDocumentC.h"
#include "proxies/cadModelDefinitionC.h"
#include "proxies/cadModelRepresentationC.h"
#include "proxies/cadScriptingRootC.h"

#include "model/doc/pShellDocBaseC.h"
#include "model/m3d/m3dDocumentC.h"
#include "model/m3d/m3dPartC.h"
#include "model/meta/pageMemC.h"

#include "runtime/com/mzComObjPtrT.h"
#include "runtime/com/mzComStringC.h"
#include "runtime/com/proxyObjectC.h"

#include <cstdint>

namespace KivoCadXchg {

/// The manager: script class "cadPlacementManager2C" with the one method "OnDialogClosed".
/// Holds the scripting root between InternalInitialize and InternalDeinitialize and nothing
/// else: each operation asks for its command anew. Every dialog operation throws
/// KivoCadProxies::cadExceptionC "Place manager not initialised" without a root and "Unknown
/// place-manager command '<name>'" when the command manager knows no such command, sending
/// nothing; errors of the scripting model pass unchanged. NX's user-interface thread (or the
/// catalogue's call thread); nothing locks.
class cadPlacementManager2C : public proxyObjectC {
public:
    static const proxyClassInfo* staticClassInfo();
    const proxyClassInfo* classInfo() const override { return staticClassInfo(); }

    cadPlacementManager2C();
    ~cadPlacementManager2C() override;

    // ---- the dialog protocol (cadPlacementManager2C.cpp) -------------------------------------
    /// Keeps root (releasing an earlier one) and sends "ConfigurePlaceManagerDialog" with
    /// "AllowAutoRepeat", "NegativePartsHandlingMode", "DisplayPreviewImages" (1 only for the
    /// option Placement/PL_DisplayPreviewImages exactly "1") and "Callback" (this manager). 0.
    uint32_t InternalInitialize(ProxyPtrT<KivoCadProxies::cadScriptingRootC> root,
                                int32_t autoRepeatMode, int32_t negativePartsMode);
    /// Unregisters every strategy the dialog lists, from the last index down, then configures
    /// 0, 0 and an empty "Callback", and releases the root. 0.
    uint32_t InternalDeinitialize();
    /// "RegisterPlacementStrategy"/"UnregisterPlacementStrategy" with the strategy's outer
    /// object. 0.
    uint32_t RegisterStrategy(mzComObjPtrT<cadPlacementStrategyC> strategy);
    uint32_t UnregisterStrategy(mzComObjPtrT<cadPlacementStrategyC> strategy);
    uint32_t LockUI();
    uint32_t UnlockUI();
    /// "ClosePlaceManagerDialog". 0.
    uint32_t EndPlace();
    /// "NotifyPlacementFinished" with "Success" = succeeded. 0.
    uint32_t NotifyPlacementFinished(int32_t succeeded);
    /// "GetPlaceManagerState": "IsOpen" / "IsLocked" not 0 (false when missing).
    bool IsOpen();
    bool IsLocked();

    // ---- the placed document and the target assembly (cadPlacementManager2C_documents.cpp) ----
    ProxyPtrT<KivoCadProxies::cadDocumentC> GetCadPlacedDocument();
    mzComStringC GetCadPlacedDocumentFileName();
    /// "CadModelDefinition", else the root model definition of "CadDocument"; null when
    /// neither gives one.
    ProxyPtrT<KivoCadProxies::cadModelDefinitionC> GetCadPlacedModelDefinition();
    mzComStringC GetCadPlacedModelDefinitionName();
    /// "CadModelRepresentation", else the default representation of the model definition
    /// ("CadModelDefinition", else the root one of "CadDocument"); null when none.
    ProxyPtrT<KivoCadProxies::cadModelRepresentationC> GetCadPlacedModelRepresentation();
    mzComStringC GetCadPlacedModelRepresentationName();
    ProxyPtrT<KivoCadProxies::cadDocumentC> GetCadTargetAssemblyDocument();
    ProxyPtrT<KivoCadProxies::cadModelDefinitionC> GetCadTargetAssemblyModelDefinition();
    ProxyPtrT<KivoCadProxies::cadModelRepresentationC> GetCadTargetAssemblyModelRepresentation();
    /// Views (not owning) of the node of "MetaDocument"; an empty view when it holds no object
    /// answering prxMetaBaseI.
    m3dDocumentC GetM3dDocument();
    pShellDocBaseC GetShellDocument();

    // ---- negative parts, the offset, the choices (cadPlacementManager2C_negative.cpp) --------
    /// Whether the placed model holds a negative part (the walk stops at the first); status.
    uint32_t HasModelNegativeParts(bool* result);
    uint32_t InternalHasModelNegativeParts(const m3dDocumentC& document, bool* result);
    /// Every negative part of the placed model, depth first in member order.
    uint32_t GetModelNegativeParts(pageMemC<m3dPartC>* results);
    uint32_t InternalGetModelNegativeParts(const m3dDocumentC& document,
                                           pageMemC<m3dPartC>* results);
    /// The placed model is a PART whose "MTYP" is "NEG".
    bool IsNegativeObjectPlacement();
    /// The shift of the placed component along the connection direction, in units of
    /// targetUnitFactor millimetres; 0 without negative parts. Status 1 (offset 0) when the
    /// negative walk fails or "UnitBase" cannot be read as a number.
    uint32_t CalculatePartConnectionPlacementOffset(const cadPlacementC& placement,
                                                    double targetUnitFactor, double* result);
    /// The choice dialog's question: 1 (fill / create), 0 (only picked / none), -1 (cancelled,
    /// also when not shown); true when cancelled.
    bool AskFillPatternWithInstances(int32_t* answer);
    bool AskCreateDrillHoles(int32_t* answer);

    /// Called by the dialog (script method "OnDialogClosed", 0 → 1, else the script error
    /// "Error in OnDialogClosed"). The base does nothing and answers 0.
    virtual uint32_t OnDialogClosed();

    /// The root held (null when not initialised).
    const ProxyPtrT<KivoCadProxies::cadScriptingRootC>& root() const { return m_root; }

protected:
    /// Holds root for the dialog commands that follow, sending nothing.
    void adoptRoot(const ProxyPtrT<KivoCadProxies::cadScriptingRootC>& root) { m_root = root; }

private:
    ProxyPtrT<KivoCadProxies::cadScriptingRootC> m_root;
};

} // namespace KivoCadXchg
