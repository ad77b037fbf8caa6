// UGNX::OptionManager, the NX side's option manager: a wrapper around a new catalogue option
// manager ("iface.cadoptionmanagerbase") keyed "vormnx", with the NX option callback installed,
// and the one process-wide instance that start-up creates, the root hands out and teardown
// releases.
#pragma once

#include "proxies/cadOptionManagerC.h"
#include "proxies/cadOptionManagerVBST.h"

#include "runtime/com/mzIIDS.h"

#include <cstdint>

namespace KivoCadProxies::UGNX {

/// Overrides no operation: every option query goes to the catalogue's object, which consults the
/// callback as it sees fit. Construction builds the object through the object factory, sends
/// SetConfigKey("vormnx") and SetCadCallback with a new OptionCallback (from then on the
/// catalogue holds the callback's only reference); any failure of these leaves the constructor
/// (a Build without an object fails at SetConfigKey with the runtime's "Call on NULL object").
/// Scripts see the class "OptionManager" (parent "cadOptionManagerC", no rows of its own); its
/// identities are "OptionManager" and "cadOptionManagerC". Bound to its creator thread.
class OptionManager : public cadOptionManagerVBST<cadOptionManagerC> {
public:
    OptionManager();

    static const proxyClassInfo* staticClassInfo();
    const proxyClassInfo* classInfo() const override { return staticClassInfo(); }
    uint32_t QueryInterface(const mzIIDS& iid, mzComCellS& out) override;
};

/// Creates the process-wide option manager when there is none, then answers a new reference to
/// it. What the construction throws reaches the caller, and nothing is stored. Start-up runs it
/// on one thread; the pointer itself is guarded.
ProxyPtrT<OptionManager> createOptionManager();
/// A new reference to the process-wide option manager, or null; never creates one.
ProxyPtrT<OptionManager> currentOptionManager();
/// Empties the process-wide pointer and releases the manager it held (nothing when empty).
void releaseOptionManager();

/// Makes the registrar of the option manager's script class (priority 80), once; it lives until
/// the module is unloaded. Called by the module's load-time initialisation.
void makeOptionManagerLoadObjects();

} // namespace KivoCadProxies::UGNX
