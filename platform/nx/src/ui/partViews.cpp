// The views of parts and what they show.
#include "ui/partViews.h"

#include "assembly/assemblyTree.h"
#include "session/nxErrorC.h"
#include "session/standardViews.h"
#include "uf_defs.h"

namespace nxstandin {

namespace {

// The order matters: viewsOf falls back to the last entry as the work view, so TFR-TRI has to stay
// at the end.
const char* const kStandardViews[] = {"TOP",   "BOTTOM", "FRONT",   "BACK",
                                      "RIGHT", "LEFT",   "TFR-ISO", "TFR-TRI"};

// part must be the part that owns the record, because the layer number is looked up in that part's
// own layer table. Any layer status other than inactive counts as showing.
bool shows(const sessionC& session, tag_t part, const objectRecordC& record) {
    if (!isDisplayableType(record.type) || record.blanked) {
        return false;
    }
    if (record.type == UF_solid_type && record.subtype != UF_solid_body_subtype) {
        return false; // faces and edges show as part of their body
    }
    int layer = record.layer;
    return session.part(part).state->layers.statusOf(layer) != UF_LAYER_INACTIVE_LAYER;
}

// Handles a single component; visibleObjects calls it for each one in the tree. A suppressed or
// hidden component adds neither itself nor its occurrences.
void addComponent(const sessionC& session, tag_t component, std::vector<tag_t>& visible) {
    if (isSuppressedInTree(session, component)) {
        return;
    }
    tag_t instance = instanceOfComponent(session, component);
    if (instance != NULL_TAG) {
        // Blanking and layer come from the instance record, judged by the layers of the part that
        // owns the instance. A component without an instance skips this test.
        const objectRecordC& record = session.object(instance);
        const layerStateC& layers = session.part(session.owningPart(instance)).state->layers;
        if (record.blanked || layers.statusOf(record.layer) == UF_LAYER_INACTIVE_LAYER) {
            return;
        }
    }
    // Pushed ahead of its occurrences, and also when it has no prototype part to take occurrences
    // from.
    visible.push_back(component);
    tag_t prototypePart = prototypePartOf(session, component);
    if (prototypePart == NULL_TAG) {
        return;
    }
    for (tag_t occurrence : occurrencesShownBy(session, component)) {
        tag_t prototype = prototypeOf(session, occurrence);
        // The prototype's blanking and its layer in the prototype part decide, but the tag that
        // goes into the list is the occurrence's.
        if (shows(session, prototypePart, session.object(prototype))) {
            visible.push_back(occurrence);
        }
    }
}

} // namespace

partViewsC& viewsOf(sessionC& session, tag_t part) {
    session.part(part); // a loaded part
    // The index operator creates an empty entry on the first request, and the empty list is what
    // triggers building the views below. Later calls find them filled and keep their tags and
    // matrices.
    partViewsC& views = session.ui.interactive.views[part];
    if (views.views.empty()) {
        for (const char* name : kStandardViews) {
            viewC view;
            view.tag = session.newTag({tagEntryC::kindE::SessionObject, NULL_TAG, 0});
            view.part = part;
            view.name = name;
            standardViewOrientation(name, view.matrix);
            // The reverse entry lets partOfView get from a view tag to its part without searching
            // the views of every part.
            session.ui.interactive.viewParts[view.tag] = part;
            views.views.push_back(view);
        }
        // The part names its work view (its file keeps the name); the trimetric view otherwise.
        const std::string& work = session.part(part).state->workView;
        // Starts at the last view, index 7 of the eight. A part whose work view is named "FRONT"
        // then gets index 2; an empty or unmatched name leaves 7.
        views.work = views.views.size() - 1;
        for (size_t i = 0; i < views.views.size(); ++i) {
            if (views.views[i].name == work) {
                views.work = i;
            }
        }
    }
    return views;
}

viewC& workViewOf(sessionC& session, tag_t part) {
    partViewsC& views = viewsOf(session, part);
    return views.views[views.work];
}

tag_t displayWorkView(sessionC& session) {
    if (session.displayPart == NULL_TAG || !session.isLoadedPart(session.displayPart)) {
        return NULL_TAG;
    }
    return workViewOf(session, session.displayPart).tag;
}

// Makes the standard views first when the part has none yet. The name must match exactly, and the
// pointer leads into the session's own list, so changes through it stay.
viewC* findView(sessionC& session, tag_t part, const std::string& name) {
    for (viewC& view : viewsOf(session, part).views) {
        if (view.name == name) {
            return &view;
        }
    }
    return nullptr;
}

tag_t partOfView(const sessionC& session, tag_t view) {
    auto found = session.ui.interactive.viewParts.find(view);
    return found == session.ui.interactive.viewParts.end() ? NULL_TAG : found->second;
}

viewC& viewOfTag(sessionC& session, tag_t view) {
    tag_t part = partOfView(session, view);
    if (part == NULL_TAG) {
        fail(NX_ERR_INVALID_TAG, "tag " + std::to_string(view) + " is no view");
    }
    // Tested before viewsOf, which needs a loaded part. The tag's entry in viewParts is what tells
    // a closed part's view from a tag that was no view at all.
    if (!session.isLoadedPart(part)) {
        fail(NX_ERR_OBJECT_DEAD, "the part of view " + std::to_string(view) + " was closed");
    }
    for (viewC& candidate : viewsOf(session, part).views) {
        if (candidate.tag == view) {
            return candidate;
        }
    }
    fail(NX_ERR_INVALID_TAG, "tag " + std::to_string(view) + " is no view");
}

bool displayViewOrientation(const sessionC& session, const std::string& name,
                            std::array<double, 9>& rows) {
    if (!session.isLoadedPart(session.displayPart)) {
        return false;
    }
    // Uses find rather than viewsOf, so asking for an orientation creates no views in the const
    // session. rows is left untouched whenever the answer is false.
    auto views = session.ui.interactive.views.find(session.displayPart);
    if (views == session.ui.interactive.views.end()) {
        return false;
    }
    for (const viewC& view : views->second.views) {
        if (view.name == name) {
            rows = view.matrix;
            return true;
        }
    }
    return false;
}

// The part's own objects come first, in record order, then the components in the order
// componentsOfTree gives them. Records with localId 0 are left out.
std::vector<tag_t> visibleObjects(const sessionC& session, tag_t part) {
    std::vector<tag_t> visible;
    for (const auto& record : session.part(part).state->objects) {
        if (record->localId != 0 && shows(session, part, *record)) {
            visible.push_back(record->tag);
        }
    }
    for (tag_t component : componentsOfTree(session, part)) {
        addComponent(session, component, visible);
    }
    return visible;
}

} // namespace nxstandin
