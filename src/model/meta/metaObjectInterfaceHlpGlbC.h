// The model-class registry: families of model classes named after their base class, the
// factories registered in each, the tag maps built from them on first lookup, and the dispatch
// of a base-class operation to the class registered for a node's tag through the calling
// thread's prototype of that class.
#pragma once

#include "model/meta/facadeBindingGuard.h"
#include "model/meta/metaObjectInterfaceHlpC.h"
#include "model/meta/metaTreeApi.h"

#include "runtime/base/mzSingletonT.h"
#include "runtime/base/spinRWLock.h"
#include "runtime/com/mzComServerStateEventC.h"
#include "runtime/com/mzComStringC.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

class metaObjectC;

/// The registry. instance() is the process's registry, which every registration and dispatch
/// uses; it is built on first use (the plug-in builds it at its load step) with every
/// registration row of the module taken in, and destroyed by the process clean-up list
/// (priority -5000). A registry of one's own may be built, e.g. by a test.
/// Family names are never removed; a family's index is its place among them. Each family holds
/// its factories in registration order and, once built, a map from tag (compared exactly) to
/// one helper per tag, the helper of the latest factory with that keyword.
/// As a server-state observer (priority -5000) it clears its tag maps when the server stops;
/// the next lookup builds them afresh with new helpers, so new prototypes. Helpers that leave
/// the maps while a prototype is in use on some thread (counted by the leases below) are kept
/// until no prototype is in use any more; a helper replaced by a later registration of the same
/// keyword is deleted. Any thread may call: structure changes run under the exclusive spin
/// lock, lookups under the shared one; the in-use count is atomic.
class metaObjectInterfaceHlpGlbC : public mzComServerStateEventC,
                                   public mzSingletonT<metaObjectInterfaceHlpGlbC, -5000> {
public:
    static constexpr int32_t kObserverPriority = -5000;

    metaObjectInterfaceHlpGlbC();
    metaObjectInterfaceHlpGlbC(const metaObjectInterfaceHlpGlbC&) = delete;
    metaObjectInterfaceHlpGlbC& operator=(const metaObjectInterfaceHlpGlbC&) = delete;
    /// Deletes every helper (their prototypes with them) and forgets the families.
    ~metaObjectInterfaceHlpGlbC() override;

    /// Does nothing; 0.
    uint32_t serverInit() override;
    /// clearTagMaps; 0.
    uint32_t serverDone() override;

    /// The index of the family (exact comparison); a new name is appended as an empty family
    /// and gets the previous number of families.
    int32_t findFamilyIndex(const char* familyName);
    /// Appends the factory to the family's factories; false (nothing registered) for an index
    /// outside 0 .. number of families - 1 or a null factory.
    bool registerInterfaceHelper(int32_t familyIndex, metaObjectInterfaceFactoryT factory);
    /// Registers the rows in the order of their family names, then of their keywords (a fixed
    /// order, whatever order the linker placed them in); rows equal in both keep their order.
    /// Answers how many were registered.
    size_t registerRows(const metaObjectClassRowS* const* begin,
                        const metaObjectClassRowS* const* end);
    /// Unless built: calls every factory of every family in order (a factory registered in two
    /// families once for each), files each helper under its keyword in its family's map, the
    /// later replacing (and deleting) an earlier one, and marks the maps built. What a factory
    /// throws propagates; the maps then stay unbuilt.
    void buildTagMaps();
    /// The calling thread's prototype of the class registered for the tag in the family, built
    /// maps first when needed; null when the tag has no class there or the index is no family's.
    /// The prototype stays valid until the next server stop; a caller that may overlap one
    /// holds a metaObjectPrototypeLeaseC instead.
    metaObjectC* findInterfaceHelper(int32_t familyIndex, const mzComStringC& tag);
    /// Unless cleared: empties the maps and retires their helpers, which are deleted at once
    /// when no prototype is in use, else when the last use ends. Families and factories stay.
    void clearTagMaps();

    // ---- inspection --------------------------------------------------------------------------
    int32_t familyCount() const;
    /// The family's name; empty for an index that is no family's.
    std::string familyName(int32_t familyIndex) const;
    /// The family's factories in registration order; empty for an index that is no family's.
    std::vector<metaObjectInterfaceFactoryT> factoriesOf(int32_t familyIndex) const;
    bool mapsBuilt() const;
    /// Prototypes handed out under a lease and not yet given back, on all threads.
    int32_t prototypesInUse() const;
    /// Helpers that left the maps and wait for the prototypes in use to be given back.
    size_t retiredHelperCount() const;

private:
    friend class metaObjectPrototypeLeaseC;
    friend mzSingletonT<metaObjectInterfaceHlpGlbC, -5000>;

    // The process registry: a new registry with the module's rows registered.
    static metaObjectInterfaceHlpGlbC* makeSingletonInstance();

    struct familyS {
        std::vector<metaObjectInterfaceFactoryT> m_factories;
        std::map<mzComStringC, metaObjectInterfaceHlpC*> m_helpersByTag;
    };

    // The lookup of findInterfaceHelper; counts the prototype as in use when asked to.
    metaObjectC* lookUp(int32_t familyIndex, const mzComStringC& tag, bool countUse);
    // Ends one counted use; the last one deletes the retired helpers.
    void endUse();
    // Deletes the retired helpers when no prototype is in use (exclusive lock held).
    void deleteRetiredIfUnused();
    bool isFamily(int32_t familyIndex) const;

    mutable spinRWLock m_lock;
    std::vector<std::string> m_familyNames; // parallel to m_families
    std::deque<familyS> m_families;
    bool m_mapsBuilt = false;
    std::vector<metaObjectInterfaceHlpC*> m_retired;
    std::atomic<int32_t> m_inUse{0};
    std::atomic<bool> m_hasRetired{false};
};

/// The family index cached in cache (-1 until looked up): on first use findFamilyIndex of the
/// process registry with the name. Racing first calls store the same index.
int32_t metaObjectFamilyIndex(std::atomic<int32_t>& cache, const char* familyName);

/// The calling thread's prototype of the class registered for a tag in a family, held for one
/// use: while any lease holds a prototype, a server stop retires helpers without deleting them.
/// An empty lease (unregistered tag, no family) holds nothing. Used by one thread; movable.
class metaObjectPrototypeLeaseC {
public:
    metaObjectPrototypeLeaseC() = default;
    /// Looks the tag up in the family of the process registry.
    metaObjectPrototypeLeaseC(int32_t familyIndex, const mzComStringC& tag);
    /// Looks the tag up in the family of the given registry, which must outlive the lease.
    metaObjectPrototypeLeaseC(metaObjectInterfaceHlpGlbC& registry, int32_t familyIndex,
                              const mzComStringC& tag);
    metaObjectPrototypeLeaseC(metaObjectPrototypeLeaseC&& other) noexcept;
    metaObjectPrototypeLeaseC& operator=(metaObjectPrototypeLeaseC&& other) noexcept;
    metaObjectPrototypeLeaseC(const metaObjectPrototypeLeaseC&) = delete;
    metaObjectPrototypeLeaseC& operator=(const metaObjectPrototypeLeaseC&) = delete;
    ~metaObjectPrototypeLeaseC() { release(); }

    /// Gives the prototype back (at most once).
    void release();
    metaObjectC* prototype() const { return m_prototype; }
    /// The prototype converted to the family's class T (the part holding the helper's
    /// metaObjectC part); null when the lease is empty or the prototype is no T.
    template <class T> T* as() const { return dynamic_cast<T*>(m_prototype); }

private:
    metaObjectInterfaceHlpGlbC* m_registry = nullptr;
    metaObjectC* m_prototype = nullptr;
};

/// True when both name the same complete object (possibly through different parts of it).
template <class A, class B> bool isSameFacade(const A& a, const B& b) {
    return dynamic_cast<const void*>(&a) == dynamic_cast<const void*>(&b);
}

/// Dispatch by tag, the body of every dispatching base-class operation of a family class
/// Family (which provides kFamilyName and familyIndex): when self's node is a name node and its
/// tag has a class registered in the family whose prototype is not self itself, binds that
/// prototype to the node (not owning) for the call, answers call(prototype) and binds the
/// prototype back to what it viewed before, also when the call throws. Otherwise answers
/// defaultResult. A concrete class without its own override thus reaches the base version
/// again on its prototype, which finds itself and answers the default.
///
///     int32_t m3dGeomOpBaseC::scale(double factor) {
///         return dispatchByTag(*this, 0, [&](m3dGeomOpBaseC& p) { return p.scale(factor); });
///     }
template <class Family, class R, class Call>
R dispatchByTag(const Family& self, R defaultResult, Call&& call) {
    const metaTreePtrT node = self.getNodeHandle();
    if (!metaApi::isNameNode(node)) {
        return defaultResult;
    }
    metaObjectPrototypeLeaseC lease(Family::familyIndex(Family::kFamilyName),
                                    metaApi::getTag(node));
    Family* prototype = lease.template as<Family>();
    if (prototype == nullptr || isSameFacade(*prototype, self)) {
        return defaultResult;
    }
    facadeBindingGuard binding(prototype, node);
    return call(*prototype);
}
