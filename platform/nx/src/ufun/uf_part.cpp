// C interface: parts and the work part.
#include "uf_part.h"

#include "assembly/componentOps.h"
#include "records/pdmDatabase.h"
#include "session/entryGuard.h"

#include <filesystem>

using namespace nxstandin;

extern "C" {

int UF_PART_ask_units(tag_t part, int* units) {
    return ufCall("UF_PART_ask_units", [&](sessionC& session) {
        required(units, "units");
        *units = session.part(part).state->units;
        return 0;
    });
}

// The result is a load state, not a success code: UF_PART_NOT_LOADED when nothing matches, and an
// error code for a null or empty name.
int UF_PART_is_loaded(const char* name) {
    return ufCall("UF_PART_is_loaded", [&](sessionC& session) {
        if (!name || !*name) {
            return NX_ERR_INVALID_PART_NAME;
        }
        // The name is tried as given first; only when that finds nothing is it turned into a full
        // path. From the directory /work, "sub/../a.prt" becomes "/work/a.prt".
        tag_t part = session.findPart(name);
        if (part == NULL_TAG) {
            // With an error code, absolute reports a failure here instead of throwing, and the
            // part then counts as not loaded.
            std::error_code error;
            auto absolute = std::filesystem::absolute(name, error).lexically_normal();
            part = error ? NULL_TAG : session.findPart(absolute.string());
        }
        return part == NULL_TAG ? UF_PART_NOT_LOADED : session.part(part).loadState;
    });
}

// Looks the name up once, as given, without the second try by full path that UF_PART_is_loaded
// makes.
tag_t UF_PART_ask_part_tag(const char* name) {
    return ufValue<tag_t>("UF_PART_ask_part_tag", NULL_TAG, [&](sessionC& session) {
        return session.findPart(required(name, "name"));
    });
}

// Matches on the leaf name, so no directory is needed.
tag_t UF_PART_find_tag_of_display_name(const char* name) {
    return ufValue<tag_t>("UF_PART_find_tag_of_display_name", NULL_TAG, [&](sessionC& session) {
        return session.findPartByLeaf(required(name, "name"));
    });
}

tag_t UF_PART_ask_display_part(void) {
    return ufValue<tag_t>("UF_PART_ask_display_part", NULL_TAG,
                          [](sessionC& session) { return session.displayPart; });
}

int UF_PART_set_display_part(tag_t part) {
    return ufCall("UF_PART_set_display_part", [&](sessionC& session) {
        session.setDisplayPart(part);
        return 0;
    });
}

int UF_PART_ask_part_name(tag_t part, char name[3469]) {
    return ufCall("UF_PART_ask_part_name", [&](sessionC& session) {
        required(name, "name");
        copyToBuffer(pdmPartName(session, part), name, NX_FILE_SPEC_BUFSIZE);
        return 0;
    });
}

int UF_PART_file_name_for_display(const char* name, char** display_name) {
    return ufCall("UF_PART_file_name_for_display", [&](sessionC& session) {
        required(display_name, "display_name");
        // Works on the text alone, so the file need not exist. The stem drops the directory and
        // the last extension only: "/parts/a.b.prt" gives "a.b".
        std::string leaf = std::filesystem::path(required(name, "name")).stem().string();
        *display_name = session.copyText(leaf);
        return 0;
    });
}

// False is also the fallback value, so it does not prove that the tag named a part.
logical UF_PART_is_modified(tag_t part) {
    return ufValue<logical>("UF_PART_is_modified", false,
                            [&](sessionC& session) { return session.part(part).state->modified; });
}

int UF_PART_set_description(tag_t part, const char* description) {
    return ufCall("UF_PART_set_description", [&](sessionC& session) {
        required(description, "description");
        session.part(part); // checks the tag before anything changes
        session.editPart(part).description = description;
        return 0;
    });
}

// Only the value 1 switches on either flag; any other scope or mode counts as off.
int UF_PART_close(tag_t part, int scope, int mode) {
    return ufCall("UF_PART_close", [&](sessionC& session) {
        closePartTree(session, part, scope == 1, mode == 1);
        return 0;
    });
}

// Closes and frees nothing: it counts the calls in the session and ignores the option.
int UF_PART_cleanup(int option) {
    (void)option;
    return ufCall("UF_PART_cleanup", [](sessionC& session) {
        ++session.cleanupCount;
        return 0;
    });
}

} // extern "C"
