// C interface: Teamcenter.
#include "uf_ugmgr.h"

#include "partfile/partFileC.h"
#include "records/pdmParts.h"
#include "session/entryGuard.h"

#include <filesystem>

using namespace nxstandin;

namespace {

// Serves the C calls on parts kept in the PDM database: translating names, looking up items,
// revisions, datasets and folders, assigning numbers and changing settings. Name translation works
// on text alone, while lookups and settings go through activePdm. The small helpers up front turn
// a bad name or an unknown tag into a failure, so a caller can use the returned record without a
// test of its own. Arrays and texts handed out are made through the session, and calls that change
// the default folder or the autolock flag end with persist.
encodedNameC decodedOrFail(const char* text) {
    std::optional<encodedNameC> name = decodeEncodedName(required(text, "encoded name"));
    if (!name) {
        fail(NX_ERR_INVALID_ENCODED_NAME, text);
    }
    return *name;
}

// The result refers to the record that the database lookup found, not to a copy, so a caller can
// walk its revisions in place. An unknown tag fails with the tag number in the message.
pdmItemC& itemOrFail(pdmDatabaseC& pdm, tag_t tag) {
    pdmItemC* item = pdm.item(tag);
    if (!item) {
        fail(NX_ERR_PDM_NOT_FOUND, "item " + std::to_string(tag));
    }
    return *item;
}

pdmRevisionC& revisionOrFail(pdmDatabaseC& pdm, tag_t tag) {
    pdmRevisionC* revision = pdm.revision(tag);
    if (!revision) {
        fail(NX_ERR_PDM_NOT_FOUND, "item revision " + std::to_string(tag));
    }
    return *revision;
}

// Takes the database as const and returns a const folder, so callers can read its name and
// contents but change neither.
const pdmFolderC& folderOrFail(const pdmDatabaseC& pdm, tag_t tag) {
    const pdmFolderC* folder = pdm.folder(tag);
    if (!folder) {
        fail(NX_ERR_PDM_NOT_FOUND, "folder " + std::to_string(tag));
    }
    return *folder;
}

// Turns a null C string into an empty one, because building a std::string from a null pointer is
// undefined. Used for fields that a caller may leave out.
std::string textOr(const char* text) {
    return text ? text : "";
}

// The encoded name a request stands for: its file name, else its parts.
encodedNameC requestedName(const UF_UGMGR_part_file_info_t& request) {
    // A file name with any text in it wins outright: the number, revision and type fields are then
    // not read, and a name that cannot be decoded fails instead of falling back to them.
    if (request.file_name && *request.file_name) {
        return decodedOrFail(request.file_name);
    }
    encodedNameC name{textOr(request.part_number), textOr(request.part_revision), "", ""};
    std::string type = textOr(request.file_type);
    // A master is marked by an empty type, so an empty file type and the word master both leave
    // type and name empty, and dataset_name is dropped. With file type alt and dataset d1 the
    // result has type alt and name d1.
    if (!type.empty() && type != "master") {
        name.type = type;
        name.name = textOr(request.dataset_name);
    }
    return name;
}

// Returns -1 when the file is absent or cannot be read as a part file, which keeps that case apart
// from 0, a readable file without attributes.
int attributeCountOf(const std::string& path) {
    std::error_code error;
    // The overload with an error_code makes a file system error count as absent. The other
    // overload would throw std::filesystem::filesystem_error, which the catch below does not take.
    if (!std::filesystem::exists(path, error)) {
        return -1;
    }
    try {
        return static_cast<int>(readPartFileAttributes(path).size());
    } catch (const nxErrorC&) {
        return -1;
    }
}

// One result record; its texts are written by the caller's allocation.
struct resolvedC {
    // Slots in order: encoded name, part number, revision, dataset name, type text, file type,
    // item type, vault file. The pointer table in UF_UGMGR_resolve_part_file_infos relies on the
    // same order, so the two must change together.
    std::string texts[8];
    int exists = 0;
    int notAnAlternate = 0;
    int status = 0;
    // Stays at -1 when the request ends before a dataset is found.
    int attributeCount = -1;
};

// Puts a failed name or lookup into the record's status, so that one bad request does not stop the
// rest of the batch. Stages that succeed leave their texts behind: if the item exists but the
// dataset does not, the names and the item type are still reported, with exists at 0.
resolvedC resolveOne(pdmDatabaseC& pdm, const UF_UGMGR_part_file_info_t& request) {
    resolvedC out;
    encodedNameC name;
    try {
        name = requestedName(request);
        out.texts[0] = encodeName(name);
    } catch (const nxErrorC& error) {
        // Reached when either decoding or encoding fails. The encoded text is assigned as the last
        // step of the block, so all eight texts are still empty here.
        out.status = error.code();
        return out;
    }
    bool master = name.type.empty();
    out.texts[1] = name.number;
    out.texts[2] = name.revision;
    out.texts[3] = name.name;
    // The type text is UG followed by the type in upper case, so alt becomes UGALT. The lambda
    // works on a copy because name.type is reported in its own spelling as the file type below.
    out.texts[4] = master ? "UGMASTER" : "UG" + [&] {
        std::string upper = name.type;
        for (char& c : upper) {
            // The inner cast is needed because std::toupper is undefined for negative values other
            // than EOF, and a plain char can be negative for non-ASCII bytes.
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        return upper;
    }();
    out.texts[5] = master ? "master" : name.type;
    out.notAnAlternate = master ? 1 : 0;
    pdmLocationC location = pdm.locate(name);
    if (location.item) {
        out.texts[6] = location.item->type;
    }
    if (!location.dataset) {
        out.status = NX_ERR_PDM_NOT_FOUND;
        return out;
    }
    out.exists = 1;
    out.texts[7] = pdm.vaultPathOf(*location.dataset);
    out.attributeCount = attributeCountOf(out.texts[7]);
    return out;
}

} // namespace

extern "C" {

int UF_is_ugmanager_active(logical* is_active) {
    return ufCall("UF_is_ugmanager_active", [&](sessionC& session) {
        *required(is_active, "is_active") = pdmActive(session);
        return 0;
    });
}

// The buffers come without lengths, so the caller must supply ones of the matching UF_UGMGR sizes.
// All four pointers are checked and the name is decoded before the first copy, so a name that does
// not decode leaves the buffers as they were.
int UF_UGMGR_decode_part_file_name(const char* encoded, char* part_number, char* part_revision,
                                   char* file_type, char* file_name) {
    return ufCall("UF_UGMGR_decode_part_file_name", [&](sessionC&) {
        required(part_number, "part_number");
        required(part_revision, "part_revision");
        required(file_type, "file_type");
        required(file_name, "file_name");
        encodedNameC name = decodedOrFail(encoded);
        copyToBuffer(name.number, part_number, UF_UGMGR_PARTNO_BUFSIZE);
        copyToBuffer(name.revision, part_revision, UF_UGMGR_PARTREV_BUFSIZE);
        copyToBuffer(name.type, file_type, UF_UGMGR_FTYPE_BUFSIZE);
        copyToBuffer(name.name, file_name, UF_UGMGR_FNAME_BUFSIZE);
        return 0;
    });
}

// Number and revision have to be given, while a null file type or file name counts as empty. The
// result buffer must hold NX_FILE_SPEC_BUFSIZE characters.
int UF_UGMGR_encode_part_filename(const char* part_number, const char* part_revision,
                                  const char* file_type, const char* file_name, char* encoded) {
    return ufCall("UF_UGMGR_encode_part_filename", [&](sessionC&) {
        required(encoded, "encoded");
        std::string text = encodeName({textOr(required(part_number, "part_number")),
                                       textOr(required(part_revision, "part_revision")),
                                       textOr(file_type), textOr(file_name)});
        copyToBuffer(text, encoded, NX_FILE_SPEC_BUFSIZE);
        return 0;
    });
}

// Text that does not decode as an encoded name is returned unchanged, so a plain path passes
// through. A decoded name is cut down to number and revision, 1000 and A giving 1000/A. Type and
// dataset name are lost on the way, so converting back cannot restore them.
int UF_UGMGR_convert_file_name_to_cli(const char* file_name, char** cli_name) {
    return ufCall("UF_UGMGR_convert_file_name_to_cli", [&](sessionC& session) {
        required(cli_name, "cli_name");
        std::string text = required(file_name, "file_name");
        if (std::optional<encodedNameC> name = decodeEncodedName(text)) {
            text = name->number + "/" + name->revision;
        }
        *cli_name = session.copyText(text);
        return 0;
    });
}

// Text that reads as a command-line name becomes an encoded name, and other text is returned as it
// came. A return of 0 therefore does not prove that a conversion took place.
int UF_UGMGR_convert_name_from_cli(const char* cli_name, char** file_name) {
    return ufCall("UF_UGMGR_convert_name_from_cli", [&](sessionC& session) {
        required(file_name, "file_name");
        std::string text = required(cli_name, "cli_name");
        if (std::optional<encodedNameC> name = decodeCliName(text)) {
            text = encodeName(*name);
        }
        *file_name = session.copyText(text);
        return 0;
    });
}

// An unknown number is not an error: the call returns 0 and gives NULL_TAG, so callers must test
// the tag as well as the return value.
int UF_UGMGR_ask_part_tag(const char* part_number, tag_t* part) {
    return ufCall("UF_UGMGR_ask_part_tag", [&](sessionC& session) {
        required(part, "part");
        pdmItemC* item = activePdm(session).findItem(required(part_number, "part_number"));
        *part = item ? item->tag : NULL_TAG;
        return 0;
    });
}

// Works in two passes: the requests are first resolved into C++ records, then one array with eight
// texts per entry is copied out in the order of the requests. Failures of single requests sit in
// the status of their entry, so a return of 0 does not mean that the parts were found.
int UF_UGMGR_resolve_part_file_infos(int count, const UF_UGMGR_part_file_info_t* requests,
                                     UF_UGMGR_part_file_info_t** results) {
    return ufCall("UF_UGMGR_resolve_part_file_infos", [&](sessionC& session) {
        required(results, "results");
        std::vector<UF_UGMGR_part_file_info_t> asked = arrayArgument(requests, count, "requests");
        pdmDatabaseC& pdm = activePdm(session);
        std::vector<resolvedC> resolved;
        for (const UF_UGMGR_part_file_info_t& request : asked) {
            resolved.push_back(resolveOne(pdm, request));
        }
        // No requests gives a null array and success, and avoids asking for a block of zero bytes.
        if (resolved.empty()) {
            *results = nullptr;
            return 0;
        }
        auto* array = static_cast<UF_UGMGR_part_file_info_t*>(
            session.allocate(resolved.size() * sizeof(UF_UGMGR_part_file_info_t)));
        size_t filled = 0;
        try {
            for (; filled < resolved.size(); ++filled) {
                UF_UGMGR_part_file_info_t& out = array[filled];
                // Clears the entry before its first text is copied. If a copy then fails midway,
                // the clean-up finds null in the fields not yet set instead of whatever the block
                // held before.
                out = {};
                char** texts[8] = {&out.file_name,    &out.part_number, &out.part_revision,
                                   &out.dataset_name, &out.type_text,   &out.file_type,
                                   &out.item_type,    &out.vault_file};
                for (int i = 0; i < 8; ++i) {
                    *texts[i] = session.copyText(resolved[filled].texts[i]);
                }
                out.exists = resolved[filled].exists;
                out.not_an_alternate = resolved[filled].notAnAlternate;
                out.status = resolved[filled].status;
                out.attribute_count = resolved[filled].attributeCount;
            }
        } catch (...) {
            // Here filled is the index of the entry being written when the copy failed, so the
            // loop has to include it: a failure in the third entry has filled at 2 and releases
            // the texts of entries 0, 1 and 2. Later entries were not cleared yet and must not be
            // read.
            for (size_t i = 0; i <= filled && i < resolved.size(); ++i) {
                for (char* text : {array[i].file_name, array[i].part_number, array[i].part_revision,
                                   array[i].dataset_name, array[i].type_text, array[i].file_type,
                                   array[i].item_type, array[i].vault_file}) {
                    session.memory.release(text);
                }
            }
            session.memory.release(array);
            throw;
        }
        *results = array;
        return 0;
    });
}

// The tag must be that of an item, and the revisions come out in the order the item holds them.
// The array is made before the count is set, so a failed copy leaves the count alone.
int UF_UGMGR_list_part_revisions(tag_t part, int* count, tag_t** revisions) {
    return ufCall("UF_UGMGR_list_part_revisions", [&](sessionC& session) {
        required(count, "count");
        required(revisions, "revisions");
        std::vector<tag_t> tags;
        for (const pdmRevisionC& revision : itemOrFail(activePdm(session), part).revisions) {
            tags.push_back(revision.tag);
        }
        *revisions = copyTagArray(session, tags);
        *count = static_cast<int>(tags.size());
        return 0;
    });
}

int UF_UGMGR_ask_part_revision_id(tag_t revision, char* revision_id) {
    return ufCall("UF_UGMGR_ask_part_revision_id", [&](sessionC& session) {
        required(revision_id, "revision_id");
        copyToBuffer(revisionOrFail(activePdm(session), revision).id, revision_id,
                     UF_UGMGR_PARTREV_BUFSIZE);
        return 0;
    });
}

// The two arrays run in parallel: index i of both describes the same dataset of the revision, and
// the one count covers both.
int UF_UGMGR_list_part_rev_files(tag_t revision, int* count, char*** file_types,
                                 char*** file_names) {
    return ufCall("UF_UGMGR_list_part_rev_files", [&](sessionC& session) {
        required(count, "count");
        required(file_types, "file_types");
        required(file_names, "file_names");
        std::vector<std::string> types;
        std::vector<std::string> names;
        for (const pdmDatasetC& dataset : revisionOrFail(activePdm(session), revision).datasets) {
            types.push_back(dataset.type);
            names.push_back(dataset.name);
        }
        char** typeArray = copyTextArray(session, types);
        char** nameArray = nullptr;
        // Until the outputs are set, the type array is known to this function alone, so it has to
        // be released here if the names cannot be copied.
        try {
            nameArray = copyTextArray(session, names);
        } catch (...) {
            releaseTextArray(session, typeArray, types.size());
            throw;
        }
        *file_types = typeArray;
        *file_names = nameArray;
        *count = static_cast<int>(types.size());
        return 0;
    });
}

int UF_UGMGR_list_config_rules(int* count, char*** rules) {
    return ufCall("UF_UGMGR_list_config_rules", [&](sessionC& session) {
        required(count, "count");
        required(rules, "rules");
        pdmDatabaseC& pdm = activePdm(session);
        *rules = copyTextArray(session, pdm.configRules);
        *count = static_cast<int>(pdm.configRules.size());
        return 0;
    });
}

int UF_UGMGR_ask_config_rule(char** rule) {
    return ufCall("UF_UGMGR_ask_config_rule", [&](sessionC& session) {
        required(rule, "rule");
        *rule = session.copyText(activePdm(session).configRule);
        return 0;
    });
}

// The item type must be given but has no influence on the number. The caller's buffer must hold
// UF_UGMGR_PARTNO_BUFSIZE characters.
int UF_UGMGR_assign_part_number(const char* pattern, const char* item_type, char* part_number,
                                logical* modifiable) {
    return ufCall("UF_UGMGR_assign_part_number", [&](sessionC& session) {
        required(item_type, "item_type");
        required(part_number, "part_number");
        required(modifiable, "modifiable");
        // Null and a pattern with characters in it are refused alike, so the caller has to pass a
        // text that is present but empty.
        if (!pattern || *pattern) {
            fail(NX_ERR_INVALID_ARGUMENT, "a number pattern must be \"\"");
        }
        pdmDatabaseC& pdm = activePdm(session);
        copyToBuffer(pdm.assignNumber(), part_number, UF_UGMGR_PARTNO_BUFSIZE);
        *modifiable = true;
        // Comes after assignNumber so that what the assignment changed in the database is stored
        // with it.
        pdm.persist();
        return 0;
    });
}

// The item type must be given but is not passed on; the revision is worked out from the part
// number.
int UF_UGMGR_assign_part_rev(const char* part_number, const char* item_type, char* revision,
                             logical* modifiable) {
    return ufCall("UF_UGMGR_assign_part_rev", [&](sessionC& session) {
        required(item_type, "item_type");
        required(revision, "revision");
        required(modifiable, "modifiable");
        std::string text = activePdm(session).assignRevision(required(part_number, "part_number"));
        copyToBuffer(text, revision, UF_UGMGR_PARTREV_BUFSIZE);
        *modifiable = true;
        return 0;
    });
}

// The target has to be an encoded name. A plain path fails in decodedOrFail before newVaultPart is
// reached.
int UF_UGMGR_new_part_from_template(const char* target, const char* item_type, const char* seed,
                                    tag_t* part) {
    return ufCall("UF_UGMGR_new_part_from_template", [&](sessionC& session) {
        required(part, "part");
        encodedNameC name = decodedOrFail(target);
        *part = newVaultPart(session, name, textOr(required(item_type, "item_type")),
                             required(seed, "seed"), {});
        return 0;
    });
}

int UF_UGMGR_list_folder_contents(tag_t folder, int* count, tag_t** contents) {
    return ufCall("UF_UGMGR_list_folder_contents", [&](sessionC& session) {
        required(count, "count");
        required(contents, "contents");
        const pdmFolderC& found = folderOrFail(activePdm(session), folder);
        *contents = copyTagArray(session, found.contents);
        *count = static_cast<int>(found.contents.size());
        return 0;
    });
}

int UF_UGMGR_ask_object_type(tag_t object, int* type, int* subtype) {
    return ufCall("UF_UGMGR_ask_object_type", [&](sessionC& session) {
        required(type, "type");
        required(subtype, "subtype");
        int kind = activePdm(session).objectType(object);
        // objectType answers 0 for a tag it cannot place, which becomes a failure here instead of
        // being handed out as a type. Objects that are found get the subtype 0.
        if (kind == 0) {
            fail(NX_ERR_PDM_NOT_FOUND, "object " + std::to_string(object));
        }
        *type = kind;
        *subtype = 0;
        return 0;
    });
}

int UF_UGMGR_ask_folder_name(tag_t folder, char* name) {
    return ufCall("UF_UGMGR_ask_folder_name", [&](sessionC& session) {
        required(name, "name");
        copyToBuffer(folderOrFail(activePdm(session), folder).name, name, UF_UGMGR_NAME_BUFSIZE);
        return 0;
    });
}

int UF_UGMGR_ask_user_folder(const char* user, tag_t* folder) {
    return ufCall("UF_UGMGR_ask_user_folder", [&](sessionC& session) {
        required(folder, "folder");
        std::string who = textOr(required(user, "user"));
        *folder = activePdm(session).userFolder(who.empty() ? session.user : who);
        return 0;
    });
}

int UF_UGMGR_ask_root_folder(tag_t* folder) {
    return ufCall("UF_UGMGR_ask_root_folder", [&](sessionC& session) {
        *required(folder, "folder") = activePdm(session).rootFolder();
        return 0;
    });
}

int UF_UGMGR_set_default_folder(tag_t folder) {
    return ufCall("UF_UGMGR_set_default_folder", [&](sessionC& session) {
        pdmDatabaseC& pdm = activePdm(session);
        // Called for its check alone: a tag that is no folder fails here, before the default is
        // changed and stored.
        folderOrFail(pdm, folder);
        pdm.defaultFolder = folder;
        pdm.persist();
        return 0;
    });
}

int UF_UGMGR_ask_autolock_status(logical* status) {
    return ufCall("UF_UGMGR_ask_autolock_status", [&](sessionC& session) {
        *required(status, "status") = activePdm(session).autolock;
        return 0;
    });
}

int UF_UGMGR_set_autolock_status(logical status) {
    return ufCall("UF_UGMGR_set_autolock_status", [&](sessionC& session) {
        pdmDatabaseC& pdm = activePdm(session);
        pdm.autolock = status;
        pdm.persist();
        return 0;
    });
}

// Replies from the serverAnswers queue instead of contacting a server. A call takes the front
// answer whatever function and input it was given, so the answers must be queued in the order of
// the calls. With an empty queue the output code is 0.
int UF_UGMGR_invoke_pdm_server(int function, const char* input, int* output_code, char** output) {
    return ufCall("UF_UGMGR_invoke_pdm_server", [&](sessionC& session) {
        required(output_code, "output_code");
        required(output, "output");
        pdmDatabaseC& pdm = activePdm(session);
        std::pair<int, std::string> answer{0, ""};
        if (!pdm.serverAnswers.empty()) {
            answer = pdm.serverAnswers.front();
        }
        // The text is copied before the answer leaves the queue and before the call is logged. If
        // the copy fails, the queue and the log stay as they were and the same answer is still in
        // front.
        char* text = session.copyText(answer.second);
        if (!pdm.serverAnswers.empty()) {
            pdm.serverAnswers.pop_front();
        }
        // Logged whether or not an answer was queued; a null input is logged as an empty text.
        pdm.serverCalls.push_back({function, textOr(input)});
        *output_code = answer.first;
        *output = text;
        return 0;
    });
}

} // extern "C"
