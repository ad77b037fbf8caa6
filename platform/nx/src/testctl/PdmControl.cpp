// Test controls and inspectors of Teamcenter and of weight records.
#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"

#include "records/pdmParts.h"
#include "records/recordStore.h"
#include "testctl/internal/controlCall.h"

namespace nxstandin {

namespace {

// Writes a part file of the attributes at path (the display and work parts stay).
void writeAttributePart(sessionC& session, const std::string& path,
                        const std::vector<std::pair<std::string, std::string>>& attributes) {
    // Noted before newPart and put back at the end, since making and closing a part can change
    // both.
    tag_t display = session.displayPart;
    tag_t work = session.workPart;
    tag_t part = session.newPart(path, UF_PART_METRIC);
    try {
        for (const auto& [title, value] : attributes) {
            attributeC shape;
            shape.title = title;
            shape.type = kAttrString;
            attributeValueC text;
            text.text = value;
            session.writeUserAttribute(part, shape, -1, text);
        }
        session.savePart(part, std::nullopt);
    } catch (...) {
        // The part is closed on failure too, so it does not stay loaded; the exception then goes
        // on to the caller.
        session.closePart(part);
        throw;
    }
    session.closePart(part);
    // Skipped if there was no display part before, or if it is no longer loaded.
    if (display && session.isLoadedPart(display)) {
        session.setDisplayPart(display);
    }
    // The work part comes after the display part, so that setting the display part cannot override
    // it.
    if (work && session.isLoadedPart(work)) {
        session.setWorkPart(work);
    }
}

} // namespace

namespace testctl {

void setTeamcenterActive(bool active) {
    control([&](sessionC& session) { pdmOf(session).active = active; });
}

void setVaultFolder(const std::string& folder) {
    control([&](sessionC& session) { pdmOf(session).setVaultFolder(folder); });
}

// Makes an item with one named revision, adds an altrep dataset for each given name, writes a part
// file for each dataset and then stores the database. The result is the tag of the item;
// addPdmRevision gives that of the revision.
tag_t makePdmItem(const std::string& number, const std::string& revision,
                  const std::vector<std::pair<std::string, std::string>>& partAttributes,
                  const std::vector<std::string>& altreps, const std::string& itemType) {
    return control([&](sessionC& session) {
        pdmDatabaseC& pdm = pdmOf(session);
        pdmItemC& item = pdm.createItem(number, revision, itemType);
        tag_t tag = item.tag;
        // Relies on createItem having put the new revision at the end of the list.
        pdmRevisionC& made = item.revisions.back();
        for (const std::string& name : altreps) {
            // The file is left empty here; the path to write to is asked of vaultPathOf below.
            made.datasets.push_back({"altrep", name, ""});
        }
        // Goes over the whole list, so datasets that createItem itself added get a part file as
        // well as the altreps. Each file carries the same attributes.
        for (pdmDatasetC& dataset : made.datasets) {
            writeAttributePart(session, pdm.vaultPathOf(dataset), partAttributes);
        }
        // Comes last, so a part that cannot be written throws before this call is reached.
        pdm.persist();
        return tag;
    });
}

// Adds a revision to an item that must exist already. Unlike makePdmItem it only enters the altrep
// datasets and calls nothing here to write their part files.
tag_t addPdmRevision(const std::string& number, const std::string& revision,
                     const std::vector<std::string>& altreps) {
    return control([&](sessionC& session) {
        pdmDatabaseC& pdm = pdmOf(session);
        pdmItemC* item = pdm.findItem(number);
        if (!item) {
            fail(NX_ERR_INVALID_ARGUMENT, "no item '" + number + "'");
        }
        pdmRevisionC& made = pdm.addRevision(*item, revision);
        for (const std::string& name : altreps) {
            made.datasets.push_back({"altrep", name, ""});
        }
        tag_t tag = made.tag;
        pdm.persist();
        return tag;
    });
}

// Replaces the whole list of rules and the current one together. The current rule is not looked up
// in the list.
void setConfigRules(const std::vector<std::string>& rules, const std::string& current) {
    control([&](sessionC& session) {
        pdmDatabaseC& pdm = pdmOf(session);
        pdm.configRules = rules;
        pdm.configRule = current;
        pdm.persist();
    });
}

tag_t makeFolder(const std::string& path) {
    return control([&](sessionC& session) {
        pdmDatabaseC& pdm = pdmOf(session);
        tag_t folder = pdm.makeFolderPath(path);
        pdm.persist();
        return folder;
    });
}

tag_t makeFolderTwin(const std::string& path) {
    return control([&](sessionC& session) {
        pdmDatabaseC& pdm = pdmOf(session);
        tag_t folder = pdm.addFolderTwin(path);
        pdm.persist();
        return folder;
    });
}

} // namespace testctl

namespace script {

// Answers are appended, so several calls before the server is used queue up in the order given.
void pdmServer(int code, const std::string& output) {
    control([&](sessionC& session) { pdmOf(session).serverAnswers.emplace_back(code, output); });
}

} // namespace script

namespace inspect {

// Copies the database into nested structs: items hold revisions and revisions hold datasets,
// followed by the check-ins, server calls and project assignments recorded so far. Each inner list
// is filled before its owner is moved into the outer one.
pdmInfoC pdm() {
    return control([&](sessionC& session) {
        pdmDatabaseC& pdm = pdmOf(session);
        pdmInfoC info;
        info.active = pdm.active;
        info.vault = pdm.vaultFolder();
        info.autolock = pdm.autolock;
        info.configRule = pdm.configRule;
        // Without a default folder the text is empty and no path is looked up.
        info.defaultFolder = pdm.defaultFolder ? pdm.folderPath(pdm.defaultFolder) : "";
        for (const pdmItemC& item : pdm.items()) {
            pdmItemInfoC entry{
                item.number, item.type, item.attributes, {}, pdm.folderPathOf(item.tag)};
            for (const pdmRevisionC& revision : item.revisions) {
                pdmRevisionInfoC made{revision.id, {}};
                for (const pdmDatasetC& dataset : revision.datasets) {
                    // Datasets keep their file relative to the vault. Vault "/v" and file "a.prt"
                    // give "/v/a.prt", while a dataset without a file gives an empty text and not
                    // the bare folder.
                    std::string file =
                        dataset.file.empty() ? "" : pdm.vaultFolder() + "/" + dataset.file;
                    made.datasets.push_back({dataset.type, dataset.name, file});
                }
                entry.revisions.push_back(std::move(made));
            }
            info.items.push_back(std::move(entry));
        }
        for (const pdmCheckinC& checkin : pdm.checkins) {
            info.checkins.push_back({checkin.parts, checkin.flags});
        }
        // Taken from the session's preferences; the other values here come from the database.
        info.synchroniseOnLoadAtLoads = session.pdmPreferences.synchroniseOnLoadAtLoads;
        for (const pdmServerCallC& call : pdm.serverCalls) {
            info.serverCalls.push_back({call.function, call.input});
        }
        for (const pdmProjectAssignmentC& assignment : pdm.projectAssignments) {
            info.projects.push_back(
                {assignment.objects, assignment.types, assignment.projects, assignment.states});
        }
        return info;
    });
}

// An empty result means that no weight was asserted, which a caller can tell from an asserted
// weight of zero. The lookup uses find, so asking adds no entry.
std::optional<UF_WEIGHT_properties_t> assertedWeight(tag_t part) {
    return control([&](sessionC& session) -> std::optional<UF_WEIGHT_properties_t> {
        recordStoreC& store = recordsOf(session);
        auto it = store.assertedWeights.find(part);
        if (it == store.assertedWeights.end()) {
            return std::nullopt;
        }
        return it->second;
    });
}

} // namespace inspect

} // namespace nxstandin
