// The component state backup: what it records, and how it puts suppression and reference sets
// back without letting an NX error out of the scope's end.
#include "vormlib/componentArrayStateBackup.h"

#include "buildercommon/nxText.h"

#include "link/creationWarning.h"
#include "link/linkState.h"

#include "runtime/com/mzLogChannel.h"

#include "NXOpen/Assemblies/Component.h"
#include "NXOpen/Assemblies/ComponentAssembly.h"
#include "NXOpen/BasePart.h"
#include "NXOpen/NXException.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/Session.h"

#include <algorithm>

using NXOpen::Assemblies::Component;

namespace {

constexpr const char* kBackupWarningSource = "Placement";

// Null when there is no session or no work part, so callers must expect a null assembly.
NXOpen::Assemblies::ComponentAssembly* workAssembly() {
    NXOpen::Session* session = NXOpen::Session::GetSession();
    NXOpen::BasePart* work = session != nullptr ? session->Parts()->BaseWork() : nullptr;
    return work != nullptr ? work->ComponentAssembly() : nullptr;
}

// Called while a restore error is being handled; a second NX error escaping from here would end
// the loop over the remaining records.
mzComStringC componentName(const Component& component) {
    try {
        return NXStr2Str(component.Name());
    } catch (const NXOpen::NXException&) {
        return mzComStringC(); // a component NX no longer knows has no name to show
    }
}

} // namespace

// With null nothing is recorded and the work part's assembly becomes the owner; components can
// still be added later. Otherwise the component's state is read now, so the object must be made
// before that state is changed.
componentArrayStateBackup::componentArrayStateBackup(Component* component) {
    if (component == nullptr) {
        m_owner = workAssembly();
        return;
    }
    m_owner = component->DirectOwner();
    add(component, component->ReferenceSet(), component->IsSuppressed());
}

componentArrayStateBackup::~componentArrayStateBackup() {
    try {
        restoreAll();
    } catch (...) {
        // restoreAll contains NX's errors; whatever else comes up must not leave a destructor
        // (the scope also ends while an exception passes).
        try {
            MZ_LOG_ERROR("componentArrayStateBackup: the component states could not be restored");
        } catch (...) {
            // Not even the line could be written; the scope still ends quietly.
        }
    }
}

// Records the state to return to, taken from the arguments and not read from the component.
void componentArrayStateBackup::add(Component* component, NXOpen::NXString refSetName,
                                    bool suppressed) {
    const NXOpen::NXString entire = component->EntirePartRefsetName();
    // Empty and differently cased names become NX's own spelling, which the later comparison with
    // ReferenceSet() relies on. If the entire set is called "Entire Part", both "" and "ENTIRE
    // PART" are stored as "Entire Part".
    if (refSetName.empty() || NXStr2Str(refSetName).toUpper() == NXStr2Str(entire).toUpper()) {
        refSetName = entire;
    }
    // The first record of a component wins. Added as unsuppressed and later again as suppressed,
    // it is still restored to unsuppressed.
    const bool known = std::any_of(m_records.begin(), m_records.end(),
                                   [&](const recordS& r) { return r.component == component; });
    if (!known) {
        m_records.push_back({component, std::move(refSetName), suppressed});
    }
}

// After this the restores no longer touch the component's pointer, which matters once the
// component is deleted. An unknown component changes nothing.
void componentArrayStateBackup::forget(Component* component) {
    std::erase_if(m_records, [&](const recordS& r) { return r.component == component; });
}

// NX is asked to change only where the states differ: recorded true and now false suppresses,
// recorded false and now true unsuppresses, equal states do nothing. NX errors go to the caller.
void componentArrayStateBackup::restoreSuppressionOf(const recordS& record) {
    const bool suppressedNow = record.component->IsSuppressed();
    if (record.suppressed && !suppressedNow) {
        record.component->Suppress();
    } else if (!record.suppressed && suppressedNow) {
        record.component->Unsuppress();
    }
}

// An NX error leaves this loop at once, so the records after the failing one stay as they are; the
// contained form below carries on instead.
void componentArrayStateBackup::restoreSuppression() {
    for (const recordS& record : m_records) {
        restoreSuppressionOf(record);
    }
}

// The handler sits inside the loop, so one failing component costs a warning and the next is still
// restored. Exceptions other than NXException pass through.
void componentArrayStateBackup::restoreSuppressionContained() {
    for (const recordS& record : m_records) {
        try {
            restoreSuppressionOf(record);
        } catch (const NXOpen::NXException& error) {
            MZ_CREATION_WARNING(KivoCadXchg::warnLevelSubstituted, kBackupWarningSource,
                                mzComStringC("Failed to restore the suppression of component '") +
                                    componentName(*record.component) +
                                    "': " + utf8ToString(error.Message()));
        }
    }
}

void componentArrayStateBackup::restoreAllRefsets() {
    for (const recordS& record : m_records) {
        try {
            // Suppressed components are left alone, and so are those already showing the recorded
            // set, which spares a needless replacement.
            if (record.component->IsSuppressed() ||
                record.component->ReferenceSet() == record.refSetName) {
                continue;
            }
            // Each component's own direct owner makes the change, since the records may come from
            // different assemblies.
            record.component->DirectOwner()->ReplaceReferenceSet(record.component,
                                                                 record.refSetName);
        } catch (const NXOpen::NXException& error) {
            MZ_CREATION_WARNING(KivoCadXchg::warnLevelLost, kBackupWarningSource,
                                mzComStringC("Failed to set reference set '") +
                                    NXStr2Str(record.refSetName) +
                                    "': " + utf8ToString(error.Message()));
        }
    }
}

// Suppression must come first, because restoreAllRefsets skips suppressed components: one recorded
// as unsuppressed but suppressed now would otherwise not get its reference set back. The records
// are kept, so a repeated call compares the states again.
void componentArrayStateBackup::restoreAll() {
    restoreSuppressionContained();
    restoreAllRefsets();
}
