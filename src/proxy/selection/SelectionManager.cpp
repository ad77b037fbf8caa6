// The NX selection manager: construction over the catalogue's base, identities and class
// record, the hooks that touch NX, and the process-wide instance.

#include "proxy/selection/SelectionManager.h"

#include "proxy/model/nxModelObjects.h"
#include "proxy/processInstanceT.h"
#include "proxy/selection/Selection.h"
#include "proxy/selection/SelectionCallback.h"
#include "proxy/selection/internal/nxObjectType.h"

#include "proxies/cadObjectFactoryVBSC.h"
#include "proxies/proxyConversions.h"

#include "runtime/com/proxyAutoRegisterT.h"

#include "NXOpen/Assemblies/Component.h"
#include "NXOpen/Assemblies/ComponentAssembly.h"
#include "NXOpen/Selection.h"
#include "NXOpen/TaggedObject.h"
#include "NXOpen/UI.h"
#include "uf.h"
#include "uf_ui.h"

namespace KivoCadProxies::UGNX {

namespace {

// A local static is made on first use, so it does not depend on load order. InitInstance, Instance
// and Teardown all reach the one manager through this cell.
processInstanceT<SelectionManager>& processSelectionManager() {
    static processInstanceT<SelectionManager> cell;
    return cell;
}

// The object of a global selection entry that a preselection is made from; null to leave the
// entry out.
NXOpen::TaggedObject* preselectedObject(tag_t tag) {
    // Only the type decides, not the subtype, so a face or an edge passes under the solid type
    // just as a body does.
    switch (nxObjectTypeOf(tag, -2).m_type) {
    case kComponentType:
    case kSolidType:
    case kFeatureType:
        return NXOpen::NXObjectManager::Get(tag);
    // An entry without a C type counts only when it is a component assembly, and its root
    // component then takes its place. The cast gives null for other objects, and an assembly
    // without a root gives null as well, so both are left out.
    case kNoCType: {
        auto* assembly =
            dynamic_cast<NXOpen::Assemblies::ComponentAssembly*>(NXOpen::NXObjectManager::Get(tag));
        return assembly != nullptr ? assembly->RootComponent() : nullptr;
    }
    default:
        return nullptr;
    }
}

} // namespace

// The base is built through the object factory under this interface name; if that throws, there is
// no manager for InitInstance to store.
SelectionManager::SelectionManager()
    : cadSelectionManagerImplT(
          buildWithObjectFactory(mzComStringC(u"iface.cadselectionmanagerbase"))) {}

const proxyClassInfo* SelectionManager::staticClassInfo() {
    static const proxyMethodEntry kMethods[] = {proxyMethodEnd()};
    static const proxyClassInfo record =
        proxyClassRecord("SelectionManager", proxyParents<cadSelectionManagerC>(), kMethods);
    return &record;
}

uint32_t SelectionManager::QueryInterface(const mzIIDS& iid, mzComCellS& out) {
    // Answers the manager's own identity and leaves the rest to the base class.
    if (iid == proxyClassIdentity<SelectionManager>()) {
        mzComCellAssign(out, static_cast<mzIDispatch*>(this));
        return 0;
    }
    return cadSelectionManagerC::QueryInterface(iid, out);
}

// The selection starts without a picked object; its setObject fails as long as no context is set.
ProxyPtrT<cadSelectionC> SelectionManager::onCreateSelection() {
    return KV_TRACED_HOOK("onCreateSelection()", ProxyPtrT<cadSelectionC>(new Selection));
}

// Each request gets a new callback. The base type is passed along but not kept there: the masks
// come from the query when it runs.
ProxyPtrT<cadSelectionQueryCallbackC>
SelectionManager::onGetSelectionQueryCallback(mzComStringC baseType) {
    return KV_TRACED_HOOK("onGetSelectionQueryCallback(baseType)",
                          ProxyPtrT<cadSelectionQueryCallbackC>(new SelectionCallback(baseType)));
}

// The list can be shorter than NX's: five entries, two of them of other types, give three
// selections in NX's order. The lambda is called on the spot so that the whole body is one
// expression for the trace macro.
mzComVariantArrayC SelectionManager::onGetPreselections() {
    return KV_TRACED_HOOK("onGetPreselections()", [] {
        int count = 0;
        tag_t* tags = nullptr;
        // An unavailable list leaves the count at 0: no preselections.
        (void)UF_UI_ask_global_sel_object_list(&count, &tags);
        mzComVariantArrayC selections;
        // The pointer is tested as well as the count, so a list that was never delivered is not
        // read.
        for (int i = 0; i < count && tags != nullptr; ++i) {
            if (NXOpen::TaggedObject* object = preselectedObject(tags[i])) {
                (void)selections.append(
                    objectToVariant(ProxyPtrT<cadSelectionC>(new Selection(object))));
            }
        }
        // UF allocates the array and the caller has to free it, which must wait until the last tag
        // has been read.
        UF_free(tags);
        return selections;
    }());
}

int32_t SelectionManager::onClearPreselections() {
    return KV_TRACED_HOOK("onClearPreselections()", [] {
        NXOpen::Selection* selection = NXOpen::UI::GetUI()->SelectionManager();
        // The list is cleared only while global selection is active; otherwise NX is left alone,
        // and the answer is 1 in both cases.
        if (selection->IsGlobalSelectionActive()) {
            selection->ClearGlobalSelectionList();
        }
        return int32_t(1);
    }());
}

int32_t SelectionManager::onAddPreselection(ProxyPtrT<cadSelectionC> /*selection*/) {
    // The return type is spelled out because a lambda without a return statement would give void,
    // while the hook has to yield an int32_t. The call ends in the error each time.
    return KV_TRACED_HOOK("onAddPreselection(selection.iface())", [&]() -> int32_t {
        throwProxyError(mzComStringC(u"Unsupported function"));
    }());
}

int32_t SelectionManager::onRemovePreselection(ProxyPtrT<cadSelectionC> /*selection*/) {
    return KV_TRACED_HOOK("onRemovePreselection(selection.iface())", [&]() -> int32_t {
        throwProxyError(mzComStringC(u"Unsupported function"));
    }());
}

// The lambda runs only when the cell is empty, so later calls give a new reference to the same
// manager.
ProxyPtrT<cadSelectionManagerC> SelectionManager::InitInstance() {
    const ProxyPtrT<SelectionManager> manager = processSelectionManager().getOrMake(
        [] { return ProxyPtrT<SelectionManager>(new SelectionManager); });
    return ProxyPtrT<cadSelectionManagerC>(manager.get());
}

ProxyPtrT<cadSelectionManagerC> SelectionManager::Instance() {
    return ProxyPtrT<cadSelectionManagerC>(processSelectionManager().current().get());
}

// Taking the manager out empties the cell first, and dropping the result then gives up the cell's
// reference. The object itself lives on while others still hold one.
void SelectionManager::Teardown() {
    // The last release calls the catalogue; it happens here, outside the guard.
    (void)processSelectionManager().take();
}

// The static locals register the three classes on the first call, in the order written; further
// calls do nothing.
void makeSelectionLoadObjects() {
    static const proxyAutoRegisterT<Selection> selection;
    static const proxyAutoRegisterT<SelectionManager> manager;
    static const proxyAutoRegisterT<SelectionCallback> callback;
    (void)selection;
    (void)callback;
    (void)manager;
}

} // namespace KivoCadProxies::UGNX
