// KivoCadProxies::UGNX::SelectionCallback, the NX selection query callback: the query's base
// type made into NX selection masks, NX's pick dialog for one object or several, and every
// picked object added to the query as a new selection; with its strategy.
#pragma once

#include "proxy/selection/cadSelectionQueryCallbackImplT.h"

#include "runtime/com/mzIIDS.h"

#include "NXOpen/Selection.h"

#include <memory>
#include <vector>

namespace KivoCadProxies::UGNX {

class SelectionCallback;

/// The masks NX's pick dialog takes for a base type: (63, -1, 0) for "component", "model" or
/// "part", then (70, 2, 20) "face", (70, 3, 1) "edge", (2, 0, 0) "point", (70, 0, 0) "body",
/// each word looked for with case in the base type; (-1, -1, 0) when none is in it.
std::vector<NXOpen::Selection::MaskTriple> selectionMasksOf(const mzComStringC& baseType);

/// The pick itself. Owned by its SelectionCallback; no state between calls; NX's thread.
class SelectionQueryCallbackImplC {
public:
    explicit SelectionQueryCallbackImplC(SelectionCallback& owner) : m_owner(owner) {}
    virtual ~SelectionQueryCallbackImplC() = default;
    SelectionQueryCallbackImplC(const SelectionQueryCallbackImplC&) = delete;
    SelectionQueryCallbackImplC& operator=(const SelectionQueryCallbackImplC&) = delete;

    /// Without a work part: the translated "Kein aktives Teil gefunden!" shown, "abort", the
    /// query not asked. Else the query's base type, prompt, help text and maximum are read; a
    /// maximum of 1 or less runs NX's single pick, more the multiple pick (help text as the
    /// message, prompt as the title, scope 0, action 3, no features, nothing kept
    /// highlighted); an NX error there is a creation warning (25, "Selection Proxy") and counts
    /// as a cancel. A response of 3 or more with objects adds one new selection per object to
    /// the query, in NX's order: "end"; otherwise "abort". A UI found unlocked is unlocked
    /// again on every way out, also when a call on the query fails (that error passes on). A
    /// missing query fails cadExceptionC "No selection query given".
    virtual mzComStringC execute(const ProxyPtrT<cadSelectionQueryC>& query,
                                 const mzComVariantC& userData);
    /// The callback the strategy works for.
    SelectionCallback& owner() const { return m_owner; }

private:
    SelectionCallback& m_owner;
};

/// The NX implementation of cadSelectionQueryCallbackC; one is made for every request of the
/// selection manager. Reference counted; NX's thread. Class record "SelectionCallback" (parent
/// cadSelectionQueryCallbackC, no rows of its own); identities "SelectionCallback" and
/// "cadSelectionQueryCallbackC".
class SelectionCallback : public cadSelectionQueryCallbackImplT<cadSelectionQueryCallbackC> {
public:
    /// The base type given is not kept: the query's own base type counts when it runs.
    explicit SelectionCallback(const mzComStringC& baseType);
    ~SelectionCallback() override;

    static const proxyClassInfo* staticClassInfo();
    const proxyClassInfo* classInfo() const override { return staticClassInfo(); }
    uint32_t QueryInterface(const mzIIDS& iid, mzComCellS& out) override;

protected:
    mzComStringC onExecute(ProxyPtrT<cadSelectionQueryC> query, mzComVariantC userData) override;

private:
    std::unique_ptr<SelectionQueryCallbackImplC> m_strategy;
};

} // namespace KivoCadProxies::UGNX
