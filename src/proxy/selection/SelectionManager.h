// KivoCadProxies::UGNX::SelectionManager, the NX selection manager: the catalogue's registry of
// selection contexts, queries and filters ("iface.cadselectionmanagerbase") with NX's own part
// (new selections, NX's global selection list as preselections, the query callbacks), and the
// one process-wide instance that the interactive-session root creates, hands out and releases.
#pragma once

#include "proxy/selection/cadSelectionManagerImplT.h"

#include "proxies/cadSelectionManagerC.h"

#include "runtime/com/mzIIDS.h"

#include <cstdint>

namespace KivoCadProxies::UGNX {

/// Construction builds the base object through the catalogue's object factory (what the
/// factory throws leaves the constructor). Class record "SelectionManager" (parent
/// cadSelectionManagerC, no rows of its own); identities "SelectionManager" and
/// "cadSelectionManagerC". Reference counted; the thread that delivers the catalogue's calls.
class SelectionManager : public cadSelectionManagerImplT<cadSelectionManagerC> {
public:
    SelectionManager();

    static const proxyClassInfo* staticClassInfo();
    const proxyClassInfo* classInfo() const override { return staticClassInfo(); }
    uint32_t QueryInterface(const mzIIDS& iid, mzComCellS& out) override;

    /// Creates the process-wide manager when there is none and answers a new reference to it;
    /// what the construction throws reaches the caller, and nothing is stored.
    static ProxyPtrT<KivoCadProxies::cadSelectionManagerC> InitInstance();
    /// A new reference to the process-wide manager, or null; never creates one.
    static ProxyPtrT<KivoCadProxies::cadSelectionManagerC> Instance();
    /// Empties the process-wide store and releases the manager it held (nothing when empty).
    static void Teardown();

protected:
    /// A new empty selection each time.
    ProxyPtrT<cadSelectionC> onCreateSelection() override;
    /// A new callback each time; the base type does not matter (the query's counts).
    ProxyPtrT<cadSelectionQueryCallbackC>
    onGetSelectionQueryCallback(mzComStringC baseType) override;
    /// One new selection per component, solid object or feature of NX's global selection list,
    /// in NX's order; a component assembly gives its root component; other objects are left
    /// out. The list NX holds is not changed.
    mzComVariantArrayC onGetPreselections() override;
    /// Empties NX's global selection list when it holds anything; 1.
    int32_t onClearPreselections() override;
    /// Fail cadExceptionC "Unsupported function".
    int32_t onAddPreselection(ProxyPtrT<cadSelectionC> selection) override;
    int32_t onRemovePreselection(ProxyPtrT<cadSelectionC> selection) override;
};

/// Makes the registrars of the "Selection", "SelectionCallback" and "SelectionManager" classes
/// (priority 80), once; they live until the module is unloaded. Called by the module's
/// load-time initialisation.
void makeSelectionLoadObjects();

} // namespace KivoCadProxies::UGNX
