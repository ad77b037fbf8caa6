// C interface: objects (types, status, names, owning part, deletion, display properties,
// cycling).
#include "uf_obj.h"

#include "assembly/assemblyTree.h"
#include "assembly/componentOps.h"
#include "assembly/positioning.h"
#include "geom/featureEngine.h"
#include "geom/topologyQueries.h"
#include "session/entryGuard.h"
#include "ui/partViews.h"

#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

using namespace nxstandin;

namespace {

// Bodies, faces and edges share type 70: cycling by type 70 gives bodies only.
bool matchesCycleType(const objectRecordC& record, int type) {
    // Subtype 0 marks a body within the solid type; for other types any subtype matches.
    return record.type == type && (type != UF_solid_type || record.subtype == 0);
}

// The part's solid bodies, then the body occurrences its components show.
std::vector<tag_t> solidsWithOccurrences(const sessionC& session, tag_t part) {
    // The list is rebuilt on each step of a cycle, so its order must be the same from call to call
    // for nextAfter to find its place.
    std::vector<tag_t> solids;
    for (const auto& record : session.part(part).state->objects) {
        if (matchesCycleType(*record, UF_solid_type)) {
            solids.push_back(record->tag);
        }
    }
    for (tag_t component : componentsOfTree(session, part)) {
        for (tag_t shown : occurrencesShownBy(session, component)) {
            // Components can show faces, edges or curves as well; comparing type and subtype
            // together lets through bodies only.
            if (session.typeOf(shown) == std::pair<int, int>{UF_solid_type, 0}) {
                solids.push_back(shown);
            }
        }
    }
    return solids;
}

// The tag after current in tags (the first for NULL_TAG), NULL_TAG at the end; a current tag
// that is not among them throws.
tag_t nextAfter(const std::vector<tag_t>& tags, tag_t current) {
    // NULL_TAG both starts a cycle and ends it, so an empty list ends at once.
    if (current == NULL_TAG) {
        return tags.empty() ? NULL_TAG : tags.front();
    }
    auto it = std::find(tags.begin(), tags.end(), current);
    if (it == tags.end()) {
        fail(NX_ERR_INVALID_TAG, "tag " + std::to_string(current) + " is not of this cycle");
    }
    // For the tags {5, 8, 9}, current 5 gives 8 and current 9 gives NULL_TAG. The increment comes
    // first, so the end is tested before the iterator is read.
    return ++it == tags.end() ? NULL_TAG : *it;
}

// Shared path of the simple display setters: look up the tag, get the editable record, then let
// change modify it. A change that rejects its value throws before assigning, so the property keeps
// its old value.
template <class F> int setProperty(const char* callName, tag_t object, F&& change) {
    return ufCall(callName, [&](sessionC& session) {
        session.object(object); // checks the tag before anything is copied
        change(session.editObject(object));
        return 0;
    });
}

} // namespace

extern "C" {

// Tries three kinds of tag in turn: parts, then live session objects, then everything typeOf
// knows. The first two are answered here with subtype 0.
int UF_OBJ_ask_type_and_subtype(tag_t object, int* type, int* subtype) {
    return ufCall("UF_OBJ_ask_type_and_subtype", [&](sessionC& session) {
        required(type, "type");
        required(subtype, "subtype");
        if (session.isPartTag(object)) {
            // Called for its check of the tag; the result is not used.
            session.part(object);
            *type = UF_part_type;
            *subtype = 0;
            return 0;
        }
        const tagEntryC* entry = session.tagEntry(object);
        // A session object that is no longer alive skips this branch and is left to typeOf. Among
        // live ones, lists are recognised first, then views, and whatever remains is reported as a
        // unit.
        if (entry && entry->kind == tagEntryC::kindE::SessionObject &&
            session.status(object) == UF_OBJ_ALIVE) {
            *type = session.lists.count(object)                      ? UF_stand_in_list_type
                    : session.ui.interactive.viewParts.count(object) ? UF_stand_in_view_type
                                                                     : UF_stand_in_unit_type;
            *subtype = 0;
            return 0;
        }
        std::tie(*type, *subtype) = session.typeOf(object);
        return 0;
    });
}

// Returns the status itself rather than an error code, with UF_OBJ_UNKNOWN as the fallback value.
int UF_OBJ_ask_status(tag_t object) {
    return ufValue<int>("UF_OBJ_ask_status", UF_OBJ_UNKNOWN,
                        [&](sessionC& session) { return session.status(object); });
}

int UF_OBJ_ask_owning_part(tag_t object, tag_t* part) {
    return ufCall("UF_OBJ_ask_owning_part", [&](sessionC& session) {
        required(part, "part");
        *part = session.owningPart(object);
        return 0;
    });
}

// The object argument is both input and output: the caller sets it to NULL_TAG to start, passes
// each answer back in, and stops when NULL_TAG returns. The type chooses where the tags come from,
// so it has to stay the same throughout one cycle.
int UF_OBJ_cycle_objs_in_part(tag_t part, int type, tag_t* object) {
    return ufCall("UF_OBJ_cycle_objs_in_part", [&](sessionC& session) {
        required(object, "object");
        if (type == UF_component_type) {
            // Components are the part's tree, not records of it.
            *object = nextAfter(componentsOfTree(session, part), *object);
            return 0;
        }
        // Only with this session setting are body occurrences included; otherwise the cycle runs
        // over the part's own records.
        if (type == UF_solid_type && session.faults.cycleSolidOccurrences) {
            *object = nextAfter(solidsWithOccurrences(session, part), *object);
            return 0;
        }
        *object = session.nextObject(part, *object, [type](const objectRecordC& record) {
            return matchesCycleType(record, type);
        });
        return 0;
    });
}

// Cycles like UF_OBJ_cycle_objs_in_part but filters by name too, and compares the type alone,
// without the subtype test of matchesCycleType.
int UF_OBJ_cycle_by_name_and_type(tag_t part, const char* name, int type,
                                  logical include_occurrences, tag_t* object) {
    return ufCall("UF_OBJ_cycle_by_name_and_type", [&](sessionC& session) {
        required(object, "object");
        std::string wanted = required(name, "name");
        // A preset answer is returned as it stands, whatever name, type or current tag was passed
        // in.
        if (session.faults.nameLookupAnswer != NULL_TAG) {
            *object = session.faults.nameLookupAnswer;
            return 0;
        }
        // The part's objects in creation order, then the occurrences its components show.
        std::vector<tag_t> order;
        for (const auto& record : session.part(part).state->objects) {
            order.push_back(record->tag);
        }
        if (include_occurrences) {
            for (tag_t component : componentsOfTree(session, part)) {
                std::vector<tag_t> shown = occurrencesShownBy(session, component);
                order.insert(order.end(), shown.begin(), shown.end());
            }
        }
        tag_t at = *object;
        // Steps at least once, so the current tag is never answered again. NULL_TAG is tested
        // first because the end of the cycle has no type or name to ask for.
        do {
            at = nextAfter(order, at);
        } while (at != NULL_TAG &&
                 (session.typeOf(at).first != type || session.object(at).name != wanted));
        *object = at;
        return 0;
    });
}

// Searches the work part only, over records of any type, and needs a work part to be set.
int UF_OBJ_cycle_by_name(const char* name, tag_t* object) {
    return ufCall("UF_OBJ_cycle_by_name", [&](sessionC& session) {
        required(object, "object");
        std::string wanted = required(name, "name");
        *object =
            session.nextObject(session.workPartOrFail(), *object,
                               [&](const objectRecordC& record) { return record.name == wanted; });
        return 0;
    });
}

// Parts and views keep their names outside the object records, so both are tested before the
// general lookup.
int UF_OBJ_ask_name(tag_t object, char name[513]) {
    return ufCall("UF_OBJ_ask_name", [&](sessionC& session) {
        required(name, "name");
        std::string text;
        if (session.isPartTag(object)) {
            text = session.part(object).leaf;
        } else if (partOfView(session, object) != NULL_TAG) {
            text = viewOfTag(session, object).name; // a view answers its own name
        } else {
            text = session.object(object).name;
        }
        copyToBuffer(text, name, NX_OBJECT_NAME_BUFSIZE);
        return 0;
    });
}

// The name is checked and the tag looked up before editObject, so a refused name or tag changes
// nothing.
int UF_OBJ_set_name(tag_t object, const char* name) {
    return ufCall("UF_OBJ_set_name", [&](sessionC& session) {
        std::string text = required(name, "name");
        checkObjectName(text);
        session.object(object);
        session.editObject(object).name = text;
        return 0;
    });
}

// The order of the tests decides which deletion runs. Components and constraints have routines of
// their own and must be caught before the general deletion at the end.
int UF_OBJ_delete_object(tag_t object) {
    return ufCall("UF_OBJ_delete_object", [&](sessionC& session) {
        if (session.isPartTag(object)) {
            fail(NX_ERR_WRONG_OBJECT_TYPE, "a part is closed, not deleted");
        }
        if (isComponent(session, object)) {
            removeComponent(session, object);
            return 0;
        }
        if (session.object(object).as<constraintDataC>()) {
            deleteConstraint(session, object); // with its references and expressions
            return 0;
        }
        // Reached only once components are dealt with. An occurrence merely shows an object of
        // another part, so it cannot be deleted by itself.
        if (partOccurrenceOfObject(session, object) != NULL_TAG) {
            fail(NX_ERR_WRONG_OBJECT_TYPE, "an occurrence goes with its prototype");
        }
        deleteModelObject(session, object);
        return 0;
    });
}

int UF_OBJ_set_layer(tag_t object, int layer) {
    return setProperty("UF_OBJ_set_layer", object,
                       [&](objectRecordC& record) { record.layer = checkLayerNumber(layer); });
}

// Does not use setProperty, because setDisplayColor does the editing; both the color and the tag
// are checked before it runs.
int UF_OBJ_set_color(tag_t object, int color) {
    return ufCall("UF_OBJ_set_color", [&](sessionC& session) {
        session.palette.entry(color); // range check
        session.object(object);
        setDisplayColor(session, object, color);
        return 0;
    });
}

int UF_OBJ_set_blank_status(tag_t object, int blank_status) {
    return setProperty("UF_OBJ_set_blank_status", object, [&](objectRecordC& record) {
        // Only the two named values are accepted; another integer is refused rather than read as
        // true.
        if (blank_status != UF_OBJ_NOT_BLANKED && blank_status != UF_OBJ_BLANKED) {
            fail(NX_ERR_INVALID_ARGUMENT, "blank status " + std::to_string(blank_status));
        }
        record.blanked = blank_status == UF_OBJ_BLANKED;
    });
}

int UF_OBJ_set_font(tag_t object, int font) {
    return setProperty("UF_OBJ_set_font", object, [&](objectRecordC& record) {
        // Fonts 1 to 7 are accepted, both ends included, so 0 is refused.
        if (font < 1 || font > 7) {
            fail(NX_ERR_INVALID_ARGUMENT, "font " + std::to_string(font));
        }
        record.font = font;
    });
}

int UF_OBJ_set_line_width(tag_t object, int width) {
    return setProperty("UF_OBJ_set_line_width", object, [&](objectRecordC& record) {
        // Unlike fonts, widths start at 0: the valid values are 0, 1 and 2.
        if (width < 0 || width > 2) {
            fail(NX_ERR_INVALID_ARGUMENT, "line width " + std::to_string(width));
        }
        record.width = width;
    });
}

int UF_OBJ_ask_display_properties(tag_t object, UF_OBJ_disp_props_t* properties) {
    return ufCall("UF_OBJ_ask_display_properties", [&](sessionC& session) {
        required(properties, "properties");
        // The initializer below is positional, so its order has to follow the members of
        // UF_OBJ_disp_props_t.
        const objectRecordC& record = session.object(object);
        *properties = {record.layer, record.color, record.blanked ? 1 : 0,
                       record.width, record.font,  false};
        return 0;
    });
}

// Decided by the object's type alone: a blanked object of a displayable type still answers true.
logical UF_OBJ_is_displayable(tag_t object) {
    return ufValue<logical>("UF_OBJ_is_displayable", false, [&](sessionC& session) {
        return isDisplayableType(session.typeOf(object).first);
    });
}

} // extern "C"
