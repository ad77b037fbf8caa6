// The pieces every script interface shares: its identity and QueryInterface override, its
// class record accessor and the accessors of its id, its method table and the boolean result
// store, given once as a base template between the interface and its parent.
#pragma once

#include "runtime/com/mzComPtrT.h"
#include "runtime/com/mzIIDS.h"
#include "runtime/com/proxyClassInfo.h"
#include "runtime/com/proxyMethodStubT.h"
#include "runtime/com/proxyObjectC.h"

#include "kivocore/mzIDispatch.h"

#include <cstdint>

namespace KivoCadProxies {

/// Base of interface Self derived from Base (proxyObjectC, or the parent interface). Self
/// gives `static const proxyClassInfo* staticClassInfo()`; its identity is its class name,
/// compared without case. No state of its own.
template <class Self, class Base> class proxyInterfaceT : public Base {
public:
    using Base::Base;

    /// The interface id: a name record of the class name.
    static const mzIIDS& interfaceId() { return proxyClassIdentity<Self>(); }
    /// The first row of the interface's own method table.
    static const proxyMethodEntry* methodTable() { return Self::staticClassInfo()->m_methods; }
    /// Stores a boolean result into the holder's value, as the stubs of boolean rows do.
    static void storeBoolResult(proxyAutoTypeCastC& holder, bool value) {
        proxyResultT<bool>::store(holder, value);
    }

    /// The own id gives this object (a reference added); every other id goes to the base.
    uint32_t QueryInterface(const mzIIDS& iid, mzComCellS& out) override {
        if (iid == interfaceId()) {
            mzComCellAssign(out, static_cast<mzIDispatch*>(this));
            return 0;
        }
        return Base::QueryInterface(iid, out);
    }

    const proxyClassInfo* classInfo() const override { return Self::staticClassInfo(); }
};

} // namespace KivoCadProxies
