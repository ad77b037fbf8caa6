// The object interface's selection: scripted picks checked against the masks, and the global
// selection list.
#include "NXOpen/Selection.h"

#include "NXOpen/UI.h"
#include "nxopen/proxies.h"
#include "session/entryGuard.h"
#include "ui/scriptedDialogs.h"

namespace NXOpen {

namespace {

using namespace nxstandin;

// Answers selection requests from scripted answers instead of a live user. SelectTaggedObject and
// SelectTaggedObjects bundle their arguments into a promptC for pick, which logs the request,
// takes an answer, checks its tags against the masks and returns response, tags and cursor. The
// two callers then turn tags into proxies and write their output arguments only for an accepting
// response. The global selection list is separate session state that pick does not use directly.
std::vector<maskTripleC> maskList(const std::vector<Selection::MaskTriple>& masks) {
    std::vector<maskTripleC> list;
    for (const Selection::MaskTriple& mask : masks) {
        list.push_back({mask.Type, mask.Subtype, mask.SolidBodySubtype});
    }
    return list;
}

// What the action lets the user pick: everything, everything and the masks, everything but the
// masks, only the masks.
pickFilterT filterOf(Selection::SelectionAction action, const std::vector<maskTripleC>& masks,
                     bool includeFeatures) {
    // The action and the masks are captured by copy, so the filter does not depend on the caller's
    // list staying alive.
    return [action, masks, includeFeatures](int type, int subtype) {
        // Tested before the action, so without includeFeatures a feature is refused even under
        // EnableAll or when a mask names its type.
        if (!includeFeatures && type == UF_feature_type) {
            return false;
        }
        switch (action) {
        case Selection::SelectionActionEnableAll:
        case Selection::SelectionActionEnableSpecific:
            // EnableSpecific adds its masks to what is already allowed, which is everything, so
            // the masks cannot narrow the choice here.
            return true;
        case Selection::SelectionActionDisableSpecific:
        case Selection::SelectionActionAllAndDisableSpecific:
            return !matchesMask(masks, type, subtype);
        case Selection::SelectionActionClearAndEnableSpecific:
            return matchesMask(masks, type, subtype);
        }
        // Reached for an action outside the listed enumerators; such an action lets nothing be
        // picked.
        return false;
    };
}

// The defaults describe a cancelled selection without tags, and the early returns in pick rely on
// them.
struct pickC {
    Selection::Response response = Selection::ResponseCancel;
    std::vector<tag_t> tags;
    Point3d cursor;
};

// Holds references to the caller's strings and masks, so it must not outlive the call it is built
// for. It is filled by position, and the two neighbouring bools would swap unnoticed if their
// order changed.
struct promptC {
    const char* call;
    const NXString& message;
    const NXString& title;
    Selection::SelectionScope scope;
    Selection::SelectionAction action;
    bool includeFeatures;
    bool keepHighlighted;
    const std::vector<Selection::MaskTriple>& masks;
};

pickC pick(sessionC& session, const promptC& prompt) {
    inspect::selectionInfoC info;
    info.call = prompt.call;
    info.title = prompt.title.str();
    info.message = prompt.message.str();
    info.scope = prompt.scope;
    info.action = prompt.action;
    info.includeFeatures = prompt.includeFeatures;
    info.keepHighlighted = prompt.keepHighlighted;
    std::vector<maskTripleC> masks = maskList(prompt.masks);
    info.masks = maskRows(masks);
    // Logged before an answer is looked for, so requests that end up cancelled or refused are
    // recorded as well.
    session.ui.interactive.selections.push_back(info);

    pickC result;
    std::optional<script::selectTaggedC> answer =
        takeAnswer(session, session.ui.interactive.taggedSelections);
    // A request with no scripted answer counts as cancelled, not as an error.
    if (!answer) {
        return result;
    }
    // The hook runs before the tags are worked out, so a resolver sees whatever the hook has
    // changed. The fixed tags are used when there is no resolver.
    runHook(answer->hook);
    std::vector<tag_t> tags = answer->resolver ? answer->resolver() : answer->tags;
    // Picks are checked only when the response accepts them. If acceptPicks refuses, the whole
    // request becomes a cancel; no partial selection is returned.
    if (answer->response >= Selection::ResponseOk &&
        !acceptPicks(session, tags, filterOf(prompt.action, masks, prompt.includeFeatures))) {
        return result;
    }
    // Comes after the check, so refused picks are not highlighted.
    if (answer->response >= Selection::ResponseOk && prompt.keepHighlighted) {
        highlightAll(session, tags);
    }
    result.response = static_cast<Selection::Response>(answer->response);
    result.tags = std::move(tags);
    result.cursor = {answer->cursor[0], answer->cursor[1], answer->cursor[2]};
    return result;
}

} // namespace

Selection* UI::SelectionManager() {
    static Selection selection;
    return &selection;
}

Selection::Response Selection::SelectTaggedObject(const NXString& message, const NXString& title,
                                                  SelectionScope scope, SelectionAction action,
                                                  bool includeFeatures, bool keepHighlighted,
                                                  const std::vector<MaskTriple>& masks,
                                                  TaggedObject** object, Point3d* cursor) {
    return openCall("Selection::SelectTaggedObject", [&](sessionC& session) {
        // Checked before pick, because pick logs the request and takes an answer from the script.
        required(object, "object");
        pickC result = pick(session, {"SelectTaggedObject", message, title, scope, action,
                                      includeFeatures, keepHighlighted, masks});
        bool selected = result.response >= ResponseObjectSelectedByName && !result.tags.empty();
        // A response that claims an object but brings no tag would leave the caller's pointer
        // unset, so it is reported as a cancel.
        if (result.response >= ResponseObjectSelectedByName && result.tags.empty()) {
            return ResponseCancel;
        }
        if (selected) {
            *object = proxyOf(session, result.tags.front());
            // The cursor is optional and may be null, unlike object. When several tags come back,
            // the first one is used.
            if (cursor) {
                *cursor = result.cursor;
            }
        }
        return result.response;
    });
}

Selection::Response Selection::SelectTaggedObjects(const NXString& message, const NXString& title,
                                                   SelectionScope scope, SelectionAction action,
                                                   bool includeFeatures, bool keepHighlighted,
                                                   const std::vector<MaskTriple>& masks,
                                                   std::vector<TaggedObject*>& objects) {
    return openCall("Selection::SelectTaggedObjects", [&](sessionC& session) {
        pickC result = pick(session, {"SelectTaggedObjects", message, title, scope, action,
                                      includeFeatures, keepHighlighted, masks});
        if (result.response >= ResponseOk) {
            // Cleared only for an accepting response, so a cancel leaves the caller's list
            // untouched. An accepted answer without tags gives an empty list.
            objects.clear();
            for (tag_t tag : result.tags) {
                objects.push_back(proxyOf(session, tag));
            }
        }
        return result.response;
    });
}

bool Selection::IsGlobalSelectionActive() {
    return openCall("Selection::IsGlobalSelectionActive", [](sessionC& session) {
        return !session.ui.interactive.globalSelection.empty();
    });
}

void Selection::ClearGlobalSelectionList() {
    openCall("Selection::ClearGlobalSelectionList",
             [](sessionC& session) { session.ui.interactive.globalSelection.clear(); });
}

} // namespace NXOpen
