// The Teamcenter side of parts: check-ins and the database attributes of their items.
#include "NXOpen/PDM/PdmPart.h"

#include "nxopen/proxies.h"
#include "records/recordStore.h"
#include "session/entryGuard.h"

using namespace nxstandin;

namespace nxstandin {

// Links a loaded part to its item in the active PDM database. PDMPart hands out one PdmPart for
// each part, which logs check-ins and creates attribute managers. A manager finds its item anew on
// each call from the part's encoded name and buffers writes in m_pending. Reads prefer the
// buffered value, and the item changes only when StoreAttributes copies the buffer over and
// persists the database.
void pdmPartDeleterC::operator()(NXOpen::PDM::PdmPart* part) const {
    delete part;
}

namespace {

// The item of a vault part; a part outside the vault throws NX_ERR_PDM_NOT_FOUND.
pdmItemC& itemOfPart(sessionC& session, tag_t part, std::string* revision = nullptr) {
    pdmDatabaseC& pdm = activePdm(session);
    std::string name = pdmPartName(session, part);
    std::optional<encodedNameC> encoded = decodeEncodedName(name);
    // A name that cannot be decoded and a number without an item both end as null, so they share
    // one failure below.
    pdmItemC* item = encoded ? pdm.findItem(encoded->number) : nullptr;
    if (!item) {
        fail(NX_ERR_PDM_NOT_FOUND, "part '" + name + "' is not in the vault");
    }
    // Written only on success; a found item implies that the name was decoded, so reading it here
    // is valid.
    if (revision) {
        *revision = encoded->revision;
    }
    return *item;
}

// These two titles are answered from the item number and the part name instead of the attribute
// map, which is why SetAttribute refuses them.
bool identityTitle(const std::string& title) {
    return title == "DB_PART_NO" || title == "DB_PART_REV";
}

} // namespace

} // namespace nxstandin

namespace NXOpen {

PDM::PdmPart* BasePart::PDMPart() {
    return openCall("BasePart::PDMPart", [&](sessionC& session) -> PDM::PdmPart* {
        session.part(Tag());
        // Checked before the slot is touched, so asking without an active PDM creates no entry.
        if (!pdmActive(session)) {
            return nullptr;
        }
        auto& parts = recordsOf(session).pdmParts;
        // The first call makes an empty slot and fills it; later calls for the same tag return the
        // same pointer, which the session's records own.
        auto& slot = parts[Tag()];
        if (!slot) {
            slot.reset(new PDM::PdmPart(Tag()));
        }
        return slot.get();
    });
}

namespace PDM {

ErrorList* PdmPart::CheckinParts(const std::vector<BasePart*>& parts, const CheckinInput& input) {
    return openCall("PdmPart::CheckinParts", [&](sessionC& session) {
        pdmDatabaseC& pdm = activePdm(session);
        // Held by a unique_ptr so that a failure in the loop does not leak the list; ownership
        // passes to the caller at the final release.
        auto errors = std::make_unique<ErrorList>();
        pdmCheckinC checkin;
        checkin.flags = {input.SaveParts, input.CheckinComponents, input.KeepCheckedOut};
        for (BasePart* part : parts) {
            tag_t tag = tagOf(part, "part");
            // A part that is not loaded is reported and skipped without stopping the rest: of
            // three parts with the second unloaded, two names are logged and one error comes back.
            if (!session.isLoadedPart(tag)) {
                errors->Append(tag, NX_ERR_OBJECT_DEAD, "the part is not loaded");
                continue;
            }
            checkin.parts.push_back(pdmPartName(session, tag));
        }
        pdm.checkins.push_back(std::move(checkin));
        return errors.release();
    });
}

DatabaseAttributeManager* PdmPart::NewDatabaseAttributeManager() {
    return openCall("PdmPart::NewDatabaseAttributeManager", [&](sessionC& session) {
        session.part(m_part);
        // The PdmPart owns its managers. Each lives in its own allocation, so growing the vector
        // leaves pointers handed out earlier valid.
        m_managers.push_back(std::make_unique<DatabaseAttributeManager>(m_part));
        return m_managers.back().get();
    });
}

// Looks in order at the identity titles, the buffer and the stored attributes. With "A" stored and
// "B" set but not yet stored, this manager returns "B", while another manager of the same part
// still returns "A".
NXString DatabaseAttributeManager::GetAttribute(const NXString& title) {
    return openCall("DatabaseAttributeManager::GetAttribute", [&](sessionC& session) {
        std::string revision;
        pdmItemC& item = itemOfPart(session, m_part, &revision);
        if (title.str() == "DB_PART_NO") {
            return NXString(item.number);
        }
        if (title.str() == "DB_PART_REV") {
            return NXString(revision);
        }
        auto pending = m_pending.find(title.str());
        if (pending != m_pending.end()) {
            return NXString(pending->second);
        }
        auto stored = item.attributes.find(title.str());
        if (stored == item.attributes.end()) {
            fail(NX_ERR_PDM_NOT_FOUND, "item '" + item.number + "' has no '" + title.str() + "'");
        }
        return NXString(stored->second);
    });
}

void DatabaseAttributeManager::SetAttribute(const NXString& title, const NXString& value) {
    openCall("DatabaseAttributeManager::SetAttribute", [&](sessionC& session) {
        // Called for its check alone: a part outside the vault fails here, before anything is
        // buffered.
        itemOfPart(session, m_part);
        if (title.str().empty()) {
            fail(NX_ERR_ATTRIBUTE_TITLE_INVALID, "empty title");
        }
        if (identityTitle(title.str())) {
            fail(NX_ERR_ATTRIBUTE_LOCKED, title.str() + " is the item's identity");
        }
        m_pending[title.str()] = value.str();
    });
}

void DatabaseAttributeManager::StoreAttributes() {
    openCall("DatabaseAttributeManager::StoreAttributes", [&](sessionC& session) {
        pdmItemC& item = itemOfPart(session, m_part);
        for (const auto& [title, value] : m_pending) {
            // Adds or overwrites only the titles that were set; other attributes of the item stay
            // as they are.
            item.attributes[title] = value;
        }
        m_pending.clear();
        activePdm(session).persist();
    });
}

// With refresh, buffered changes are dropped and reads fall back to the item. Nothing needs
// copying in, because GetAttribute reads the item directly; without refresh only the vault check
// remains.
void DatabaseAttributeManager::LoadAttributes(bool refresh) {
    openCall("DatabaseAttributeManager::LoadAttributes", [&](sessionC& session) {
        itemOfPart(session, m_part);
        if (refresh) {
            m_pending.clear();
        }
    });
}

} // namespace PDM

} // namespace NXOpen
