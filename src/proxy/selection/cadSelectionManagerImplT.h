// cadSelectionManagerImplT<I>, the implementation template of the plug-in's selection managers:
// the registry operations and result texts forwarded by name to a catalogue base object, the
// operations that touch the CAD system called as protected hooks through the shared invokers.
#pragma once

#include "proxies/cadSelectionManagerVBST.h"
#include "proxies/cadSelectionQueryC.h"
#include "proxies/proxyInvokers.h"

#include "runtime/com/mzIDispatchC.h"

#include <cstdint>

namespace KivoCadProxies {

/// Derives from the script wrapper of I, which forwards Reset, the contexts, queries and
/// filters and the three result texts ("resultSucceeded", "resultAborted", "resultFailed") to
/// the base object given at construction (failures by the rule of script calls; an empty base
/// fails every forward with the runtime's null-object error). CreateSelection,
/// GetPreselections, ClearPreselections, AddPreselection, RemovePreselection and
/// GetSelectionQueryCallback call their hooks; a hook's cadExceptionC reaches the script with
/// its own values. Scripts see the manager itself. The calling thread.
template <class I> class cadSelectionManagerImplT : public cadSelectionManagerVBST<I> {
public:
    explicit cadSelectionManagerImplT(const mzIDispatchC& base)
        : cadSelectionManagerVBST<I>(base) {}

    mzIDispatchC getScriptObject() override {
        return mzIDispatchC(static_cast<proxyObjectC*>(this));
    }
    ProxyPtrT<cadSelectionC> CreateSelection() final {
        return invokeMemberHook(*this, &cadSelectionManagerImplT::onCreateSelection);
    }
    mzComVariantArrayC GetPreselections() final {
        return invokeMemberHook(*this, &cadSelectionManagerImplT::onGetPreselections);
    }
    int32_t ClearPreselections() final {
        return invokeMemberHook(*this, &cadSelectionManagerImplT::onClearPreselections);
    }
    int32_t AddPreselection(ProxyPtrT<cadSelectionC> selection) final {
        return invokeMemberHook(*this, &cadSelectionManagerImplT::onAddPreselection,
                                std::move(selection));
    }
    int32_t RemovePreselection(ProxyPtrT<cadSelectionC> selection) final {
        return invokeMemberHook(*this, &cadSelectionManagerImplT::onRemovePreselection,
                                std::move(selection));
    }
    ProxyPtrT<cadSelectionQueryCallbackC> GetSelectionQueryCallback(mzComStringC baseType) final {
        return invokeMemberHook(*this, &cadSelectionManagerImplT::onGetSelectionQueryCallback,
                                std::move(baseType));
    }

    /// The base object the registry operations go to (empty when the catalogue gave none).
    const mzIDispatchC& baseObject() const { return this->m_script; }

protected:
    virtual ProxyPtrT<cadSelectionC> onCreateSelection() = 0;
    virtual ProxyPtrT<cadSelectionQueryCallbackC> onGetSelectionQueryCallback(mzComStringC) = 0;
    virtual mzComVariantArrayC onGetPreselections() = 0;
    virtual int32_t onClearPreselections() = 0;
    virtual int32_t onAddPreselection(ProxyPtrT<cadSelectionC> selection) = 0;
    virtual int32_t onRemovePreselection(ProxyPtrT<cadSelectionC> selection) = 0;
};

} // namespace KivoCadProxies
