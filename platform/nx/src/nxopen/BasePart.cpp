// BasePart (save, close, state, history, collections) and the load and save status objects.
#include "NXOpen/BasePart.h"

#include "NXOpen/Expression.h"
#include "NXOpen/PartLoadStatus.h"
#include "NXOpen/Unit.h"
#include "assembly/componentOps.h"
#include "nxopen/proxies.h"
#include "records/pdmDatabase.h"
#include "session/entryGuard.h"

using namespace nxstandin;

namespace NXOpen {

namespace {

// Gives a part its save, close, load, display and history calls, and gives callers indexed access
// to the load and save results. The BasePart methods work from the object's tag and look the part
// up in the session anew, so they hold no part data of their own. Save and SaveAs share this
// helper, which saves the component parts first if asked, then the part itself, and gathers write
// failures as entries of a new PartSaveStatus instead of throwing. The status getters share one
// bounds check.
PartSaveStatus* save(const char* callName, tag_t tag, const std::optional<std::string>& newName,
                     bool saveComponents, bool closeAfterSave) {
    return openCall(callName, [&](sessionC& session) {
        session.part(tag); // a closed or unknown part throws; a failed write is a status entry
        std::vector<PartSaveStatus::Entry> problems;
        if (saveComponents) {
            for (const auto& [part, code] : saveComponentParts(session, tag)) {
                problems.push_back({part, code});
            }
        }
        // A failed write of the part is added to the component failures, so one status can report
        // both. Only nxErrorC is turned into an entry; other exceptions pass through.
        try {
            session.savePart(tag, newName);
        } catch (const nxErrorC& error) {
            problems.push_back({tag, error.code()});
        }
        // Any problem, even in a component alone, keeps the part open, so changes that were not
        // written stay in the session. The loaded test comes last because closePart needs a part
        // that is still there.
        if (problems.empty() && closeAfterSave && session.isLoadedPart(tag)) {
            session.closePart(tag);
        }
        return new PartSaveStatus(std::move(problems));
    });
}

} // namespace

PartSaveStatus* BasePart::Save(bool saveComponents, bool closeAfterSave) {
    return save("BasePart::Save", Tag(), std::nullopt, saveComponents, closeAfterSave);
}

PartSaveStatus* BasePart::SaveAs(const NXString& newFileName) {
    // An empty newName, as Save passes, means no new name; here the text is handed on as given,
    // without components and without closing.
    return save("BasePart::SaveAs", Tag(), newFileName.str(), false, false);
}

void BasePart::Close(bool wholeTree, bool closeModified) {
    openCall("BasePart::Close",
             [&](sessionC& session) { closePartTree(session, Tag(), wholeTree, closeModified); });
}

bool BasePart::IsModified() const {
    return openCall("BasePart::IsModified",
                    [&](sessionC& session) { return session.part(Tag()).state->modified; });
}

bool BasePart::IsReadOnly() const {
    return openCall("BasePart::IsReadOnly",
                    [&](sessionC& session) { return session.part(Tag()).readOnly; });
}

bool BasePart::IsFullyLoaded() const {
    return openCall("BasePart::IsFullyLoaded", [&](sessionC& session) {
        return session.part(Tag()).loadState == UF_PART_FULLY_LOADED;
    });
}

PartLoadStatus* BasePart::LoadFully() {
    return openCall("BasePart::LoadFully", [&](sessionC& session) {
        // Loading comes down to setting the state that IsFullyLoaded compares against; the
        // returned status is default-built, with no entry added here.
        session.part(Tag()).loadState = UF_PART_FULLY_LOADED;
        return new PartLoadStatus();
    });
}

PartLoadStatus* BasePart::LoadThisPartFully() {
    return openCall("BasePart::LoadThisPartFully", [&](sessionC& session) {
        session.part(Tag()).loadState = UF_PART_FULLY_LOADED;
        return new PartLoadStatus();
    });
}

void BasePart::Undisplay() {
    openCall("BasePart::Undisplay", [&](sessionC& session) {
        session.part(Tag()); // a closed or unknown part throws
        // Undisplaying a part that is not on display changes nothing, not even the work part.
        if (session.displayPart != Tag()) {
            return;
        }
        // Picks the first other part in the order of session.parts. With no other part the value
        // stays NULL_TAG and the session ends up without a display part.
        tag_t next = NULL_TAG;
        for (const auto& [tag, slot] : session.parts) {
            if (tag != Tag()) {
                next = tag;
                break;
            }
        }
        session.displayPart = next;
        // The work part moves along only if it was this part. Its occurrence is reset with it,
        // since the old one belonged to the previous work part.
        if (session.workPart == Tag()) {
            session.workPart = next;
            session.workOccurrence = NULL_TAG;
        }
    });
}

NXString BasePart::FullPath() const {
    // The name comes from pdmPartName, whereas Leaf reads the part's own leaf field.
    return openCall("BasePart::FullPath",
                    [&](sessionC& session) { return NXString(pdmPartName(session, Tag())); });
}

NXString BasePart::Leaf() const {
    return openCall("BasePart::Leaf",
                    [&](sessionC& session) { return NXString(session.part(Tag()).leaf); });
}

BasePart::UnitsType BasePart::Units() const {
    return openCall("BasePart::Units", [&](sessionC& session) {
        // Any unit value other than UF_PART_ENGLISH is reported as millimeters.
        return session.part(Tag()).state->units == UF_PART_ENGLISH ? UnitsInches : UnitsMillimeters;
    });
}

void BasePart::AssignPermanentName(const NXString& newFileName) {
    openCall("BasePart::AssignPermanentName",
             [&](sessionC& session) { session.renamePart(Tag(), newFileName.str()); });
}

std::vector<BasePart::HistoryEventInformation> BasePart::GetHistoryInformation() const {
    return openCall("BasePart::GetHistoryInformation", [&](sessionC& session) {
        // The events are copied out, so the returned list does not change when the part's history
        // grows.
        std::vector<HistoryEventInformation> events;
        for (const historyEventC& event : session.part(Tag()).state->history) {
            events.push_back({event.version, event.time, event.user, event.event});
        }
        return events;
    });
}

ExpressionCollection* BasePart::Expressions() {
    // The part keeps ownership; the pointer must not be deleted and is valid only as long as this
    // object holds the collection. The same goes for UnitCollection.
    return m_expressions.get();
}

NXOpen::UnitCollection* BasePart::UnitCollection() {
    return m_units.get();
}

// ---- status objects ----

namespace {

template <class E> const E& entryAt(const std::vector<E>& entries, int index) {
    // The sign is tested before the cast, as -1 turned into size_t would be a huge number. With
    // two entries, 0 and 1 pass while -1 and 2 throw; an empty list refuses every index.
    if (index < 0 || static_cast<size_t>(index) >= entries.size()) {
        throw nxException(NX_ERR_LIST_INDEX, std::to_string(index));
    }
    return entries[static_cast<size_t>(index)];
}

} // namespace

int PartLoadStatus::GetStatus(int index) const {
    return entryAt(m_entries, index).Status;
}

NXString PartLoadStatus::GetStatusDescription(int index) const {
    return entryAt(m_entries, index).Description;
}

NXString PartLoadStatus::GetPartName(int index) const {
    return entryAt(m_entries, index).PartName;
}

int PartSaveStatus::GetStatus(int index) const {
    return entryAt(m_entries, index).Status;
}

BasePart* PartSaveStatus::GetPart(int index) const {
    // The index is checked before the session is entered; only the tag is stored, and the proxy is
    // looked up on request.
    tag_t part = entryAt(m_entries, index).Part;
    return openCall("PartSaveStatus::GetPart",
                    [&](sessionC& session) { return proxyAs<BasePart>(session, part); });
}

} // namespace NXOpen
