// The session's PDM preferences: numbers stored as given and read back.
#include "NXOpen/Preferences.h"

#include "session/entryGuard.h"

using namespace nxstandin;

namespace NXOpen::Preferences {

// Reads and writes three PDM preferences in the session's pdmPreferences, so separate SessionPdm
// objects see the same values. Each setter stores its enumerator and the matching getter casts the
// stored number back; nothing else happens on a change.
SessionPdm::SynchroniseOnLoadType SessionPdm::SynchroniseOnLoad() const {
    return openCall("SessionPdm::SynchroniseOnLoad", [](sessionC& session) {
        return static_cast<SynchroniseOnLoadType>(session.pdmPreferences.synchroniseOnLoad);
    });
}

void SessionPdm::SetSynchroniseOnLoad(SynchroniseOnLoadType value) {
    // The assignment needs no cast while the enumeration is unscoped. The opposite direction has
    // no implicit conversion in C++, which is why the getters use static_cast.
    openCall("SessionPdm::SetSynchroniseOnLoad",
             [&](sessionC& session) { session.pdmPreferences.synchroniseOnLoad = value; });
}

SessionPdm::SynchroniseOnSaveType SessionPdm::SynchroniseOnSave() const {
    return openCall("SessionPdm::SynchroniseOnSave", [](sessionC& session) {
        return static_cast<SynchroniseOnSaveType>(session.pdmPreferences.synchroniseOnSave);
    });
}

void SessionPdm::SetSynchroniseOnSave(SynchroniseOnSaveType value) {
    openCall("SessionPdm::SetSynchroniseOnSave",
             [&](sessionC& session) { session.pdmPreferences.synchroniseOnSave = value; });
}

SessionPdm::UnpopulatedBehaviourType SessionPdm::UnpopulatedBehaviour() const {
    return openCall("SessionPdm::UnpopulatedBehaviour", [](sessionC& session) {
        return static_cast<UnpopulatedBehaviourType>(session.pdmPreferences.unpopulatedBehaviour);
    });
}

void SessionPdm::SetUnpopulatedBehaviour(UnpopulatedBehaviourType value) {
    // Takes effect for the next read at once, since the getter keeps no copy of its own.
    openCall("SessionPdm::SetUnpopulatedBehaviour",
             [&](sessionC& session) { session.pdmPreferences.unpopulatedBehaviour = value; });
}

} // namespace NXOpen::Preferences
