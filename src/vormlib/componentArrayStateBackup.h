// componentArrayStateBackup, the scope that remembers the reference set and suppression state of
// assembly components a caller changes for a while (constraints on a component's whole part,
// components suppressed during placement) and puts them back when it ends.
#pragma once

#include "NXOpen/NXString.h"

#include <vector>

namespace NXOpen::Assemblies {
class Component;
class ComponentAssembly;
} // namespace NXOpen::Assemblies

/// Lives on the stack of the operation that changes the components; never copied. The
/// components belong to NX and must outlive the scope. Scopes nest and restore in reverse order
/// of construction. NX's thread only. A component is recorded at most once: the state recorded
/// first is the one put back. Restoring twice is harmless: components that match their record
/// are not touched.
class componentArrayStateBackup {
public:
    /// With a component: the owner is its direct owner and the component is recorded with its
    /// current reference set and suppression. Without one (null): the owner is the work part's
    /// component assembly, or null without a work part; nothing is recorded.
    explicit componentArrayStateBackup(NXOpen::Assemblies::Component* component);
    /// restoreAll; nothing leaves it.
    ~componentArrayStateBackup();
    componentArrayStateBackup(const componentArrayStateBackup&) = delete;
    componentArrayStateBackup& operator=(const componentArrayStateBackup&) = delete;

    /// Records the component unless it is recorded already. An empty name, or the component's
    /// entire-part reference-set name in any letter case, is stored as that NX name.
    void add(NXOpen::Assemblies::Component* component, NXOpen::NXString refSetName,
             bool suppressed);
    /// Drops the record of a component that is going away (removed from its assembly), so that
    /// nothing is put back on it; nothing when it is not recorded.
    void forget(NXOpen::Assemblies::Component* component);
    /// In record order: suppresses a component recorded suppressed that is not, unsuppresses
    /// one recorded unsuppressed that is. NX's errors pass to the caller.
    void restoreSuppression();
    /// In record order: gives each unsuppressed component whose reference set differs from the
    /// recorded name (exact comparison) the recorded set. An NX error on one component is a
    /// level-25 creation warning ("Placement", "Failed to set reference set '<name>': ...")
    /// and the next record follows.
    void restoreAllRefsets();
    /// The suppression, then the reference sets. Never throws: an NX error while one
    /// component's suppression is put back is a level-50 creation warning ("Placement") and the
    /// other components are still restored.
    void restoreAll();

    /// The component assembly the backup was made for (may be null).
    NXOpen::Assemblies::ComponentAssembly* owner() const { return m_owner; }

private:
    struct recordS {
        NXOpen::Assemblies::Component* component;
        NXOpen::NXString refSetName;
        bool suppressed;
    };
    static void restoreSuppressionOf(const recordS& record);
    void restoreSuppressionContained();

    NXOpen::Assemblies::ComponentAssembly* m_owner = nullptr;
    std::vector<recordS> m_records;
};
