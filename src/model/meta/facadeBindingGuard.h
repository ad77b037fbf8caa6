// The binding guard: points a façade (a per-thread prototype of the model-class registry) at a
// node for one call and points it back at the node it viewed before when the call ends, also
// when the call throws.
#pragma once

#include "model/meta/metaObjectVirtualDataBaseC.h"

/// Holds {façade, previous node, armed}. Made armed by bindFacadeToNode; restore (and the
/// destructor) bind an armed guard's façade back to the previous node, once. The previous node
/// is never released on the way: a façade that owned it owns it again afterwards.
/// An unarmed guard or one without façade does nothing. A local of one call on the façade's
/// thread; the façade must outlive the guard.
class facadeBindingGuard {
public:
    /// An unarmed guard.
    facadeBindingGuard() = default;
    /// Records the façade's node and owns bit, then binds the façade to the node without
    /// ownership. Nothing for a null façade (the guard stays unarmed).
    facadeBindingGuard(metaObjectVirtualDataBaseC* facade, metaTreePtrT node);
    facadeBindingGuard(const facadeBindingGuard&) = delete;
    facadeBindingGuard& operator=(const facadeBindingGuard&) = delete;
    ~facadeBindingGuard() { restore(); }

    void restore();
    bool isArmed() const { return m_armed; }

private:
    metaObjectVirtualDataBaseC* m_facade = nullptr;
    metaTreePtrT m_previous = 0;
    bool m_previousOwned = false;
    bool m_armed = false;
};

/// Binds the prototype to the node for one call; the guard answered binds it back.
inline facadeBindingGuard bindFacadeToNode(metaObjectVirtualDataBaseC& prototype,
                                           metaTreePtrT node) {
    return facadeBindingGuard(&prototype, node);
}
