// Definitions and instances of user-defined features.
#include "records/udfRecords.h"

#include "records/udfReplay.h"

#include "geom/featureEngine.h"
#include "geom/geomObjects.h"
#include "session/expressionC.h"
#include "session/nxErrorC.h"

#include <filesystem>

namespace nxstandin {

namespace {

// Each line, the last too, gets its own newline, so that splitLines gives back the same list,
// empty lines included: {"a", ""} becomes "a\n\n" and comes back as two lines. A line must not
// hold a newline itself, or it comes back as two.
std::string joinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

// A parameter that is missing or of another kind throws, so callers need no check of their own.
// The reference points into feature and lives no longer than its parameter.
const std::string& textOf(const featureDataC& feature, const char* key) {
    const paramC* param = feature.param(key);
    if (!param || param->kind != paramC::kindE::Text) {
        fail(NX_ERR_FEATURE_PARAMETER, std::string("'") + key + "' of " + feature.type);
    }
    return param->text;
}

std::vector<tag_t> tagsOf(const sessionC& session, tag_t part, const std::vector<uint32_t>& ids) {
    std::vector<tag_t> tags;
    for (uint32_t id : ids) {
        tags.push_back(tagOfLocal(session, part, id));
    }
    return tags;
}

// The local id of each tag in the part, in order.
std::vector<uint32_t> idsIn(const sessionC& session, tag_t part, const std::vector<tag_t>& tags,
                            const char* what) {
    std::vector<uint32_t> ids;
    for (tag_t tag : tags) {
        ids.push_back(localIdIn(session, part, tag, what));
    }
    return ids;
}

} // namespace

namespace {

// The "UDF_DEF" feature over objects of the part (local ids), committed at the end of its
// feature list.
void commitDefinition(sessionC& session, tag_t part, const std::vector<uint32_t>& parentIds,
                      const std::vector<std::string>& parentPrompts,
                      const std::vector<uint32_t>& expressionIds,
                      const std::vector<std::string>& expressionPrompts,
                      const std::vector<uint32_t>& memberIds) {
    // Parents and their prompts are matched by position alone, as are expressions and theirs, so
    // each pair of lists must have equal length and order. The ids are local ones because tags
    // belong to the session, while the definition is read again from its part file.
    featureDataC feature;
    feature.type = "UDF_DEF";
    feature.params["parents"] = paramC::ofIds(parentIds);
    feature.params["parentPrompts"] = paramC::ofText(joinLines(parentPrompts));
    feature.params["expressions"] = paramC::ofIds(expressionIds);
    feature.params["expressionPrompts"] = paramC::ofText(joinLines(expressionPrompts));
    feature.params["members"] = paramC::ofIds(memberIds);
    commitFeature(session, part, feature);
}

// Saves and closes the definition part; the display and work parts stay as they were.
void saveAndClose(sessionC& session, tag_t part, tag_t display, tag_t work) {
    try {
        session.savePart(part, std::nullopt);
    } catch (...) {
        // A failed save still closes the part before the error goes on; the display and work parts
        // are not set again on this path.
        session.closePart(part);
        throw;
    }
    session.closePart(part);
    // Set again only if there was one, it is not the part just closed, and it is still loaded.
    if (display != NULL_TAG && display != part && session.isLoadedPart(display)) {
        session.setDisplayPart(display);
    }
    if (work != NULL_TAG && work != part && session.isLoadedPart(work)) {
        session.setWorkPart(work);
    }
}

} // namespace

void writeUdfDefinition(sessionC& session, const std::string& partFile,
                        const std::vector<udfParentC>& parents,
                        const std::vector<std::string>& expressions) {
    // Noted before newPart, so that saveAndClose can bring back the parts that were current before
    // the new one existed.
    tag_t display = session.displayPart;
    tag_t work = session.workPart;
    tag_t part = session.newPart(partFile, UF_PART_METRIC);
    // From here the new part is open, so an error while it is being filled closes it unsaved and
    // goes on to the caller.
    try {
        std::vector<uint32_t> parentIds;
        std::vector<std::string> parentPrompts;
        for (const udfParentC& parent : parents) {
            // The object carries only type, subtype and prompt, no geometry; it gives the
            // definition a local id to name.
            objectRecordC record;
            record.type = parent.type;
            record.subtype = parent.subtype;
            record.name = parent.prompt;
            parentIds.push_back(
                session.tagEntry(session.addObject(part, std::move(record)))->localId);
            parentPrompts.push_back(parent.prompt);
        }
        std::vector<uint32_t> expressionIds;
        std::vector<std::string> expressionPrompts;
        for (const std::string& text : expressions) {
            auto [name, rhs] = splitExpressionText(text);
            tag_t expression = addExpression(session, part, "Number", name, rhs, false);
            expressionIds.push_back(session.tagEntry(expression)->localId);
            expressionPrompts.push_back(name);
        }
        commitDefinition(session, part, parentIds, parentPrompts, expressionIds, expressionPrompts,
                         {});
    } catch (...) {
        session.closePart(part);
        throw;
    }
    // Outside the try, because saveAndClose closes the part itself when the save fails, and the
    // catch above would close it a second time.
    saveAndClose(session, part, display, work);
}

void defineUdf(sessionC& session, tag_t part, const std::vector<udfPromptedC>& parents,
               const std::vector<udfPromptedC>& expressions, const std::vector<tag_t>& members) {
    tag_t display = session.displayPart;
    tag_t work = session.workPart;
    session.part(part);
    std::vector<uint32_t> parentIds;
    std::vector<std::string> parentPrompts;
    for (const udfPromptedC& parent : parents) {
        parentIds.push_back(localIdIn(session, part, parent.object, "a parent of the UDF"));
        parentPrompts.push_back(parent.prompt);
    }
    std::vector<uint32_t> expressionIds;
    std::vector<std::string> expressionPrompts;
    for (const udfPromptedC& expression : expressions) {
        if (!session.object(expression.object).as<expressionDataC>()) {
            fail(NX_ERR_INVALID_ARGUMENT, "an expression of the UDF is no expression");
        }
        expressionIds.push_back(
            localIdIn(session, part, expression.object, "an expression of the UDF"));
        expressionPrompts.push_back(expression.prompt);
    }
    std::vector<uint32_t> memberIds;
    for (tag_t member : members) {
        featureOf(session, member);
        memberIds.push_back(localIdIn(session, part, member, "a member of the UDF"));
    }
    // All ids have been gathered by now, so an error in the loops above leaves the part without a
    // new feature and still open.
    commitDefinition(session, part, parentIds, parentPrompts, expressionIds, expressionPrompts,
                     memberIds);
    saveAndClose(session, part, display, work);
}

udfDefinitionC udfDefinitionOf(const sessionC& session, tag_t feature) {
    const featureDataC& data = featureOf(session, feature);
    if (data.type != "UDF_DEF") {
        fail(NX_ERR_WRONG_OBJECT_TYPE, "a " + data.type + " feature is no UDF definition");
    }
    // The stored ids mean something only within the part that holds the feature, so that part is
    // looked up first to turn them into tags.
    tag_t part = session.tagEntry(feature)->part;
    udfDefinitionC definition;
    definition.parents = tagsOf(session, part, data.ids("parents"));
    definition.parentPrompts = splitLines(textOf(data, "parentPrompts"));
    definition.expressions = tagsOf(session, part, data.ids("expressions"));
    definition.expressionPrompts = splitLines(textOf(data, "expressionPrompts"));
    definition.members = tagsOf(session, part, data.ids("members"));
    return definition;
}

// Checks the request and gathers the parameters in a local feature before the commit, so a request
// refused on the way leaves the work part unchanged.
tag_t instantiateUdf(sessionC& session, const udfRequestC& request) {
    if (session.workPart == NULL_TAG) {
        fail(NX_ERR_UDF_NO_WORK_PART);
    }
    tag_t work = session.workPart;
    udfDefinitionC definition = udfDefinitionOf(session, request.definition);
    // The parents must match in content and order, since newParents[i] replaces parents[i]. Two
    // parents with one new parent are refused here, which lets the later code index both lists
    // with one i.
    if (request.parents != definition.parents ||
        request.newParents.size() != definition.parents.size()) {
        fail(NX_ERR_INVALID_ARGUMENT, "the parents are not those of the definition");
    }
    if (request.expressions != definition.expressions ||
        request.rightHandSides.size() != definition.expressions.size()) {
        fail(NX_ERR_INVALID_ARGUMENT, "the expressions are not those of the definition");
    }
    for (size_t i = 0; i < request.newParents.size(); ++i) {
        if (request.newParents[i] == NULL_TAG) {
            fail(NX_ERR_UDF_PARENT_MISSING, "new parent " + std::to_string(i));
        }
    }
    // With an error code is_regular_file does not throw: a path that cannot be examined gives
    // false and is reported as not found, and so is a directory.
    std::error_code error;
    if (!std::filesystem::is_regular_file(request.cgm, error)) {
        fail(NX_ERR_UDF_CGM_NOT_FOUND, "'" + request.cgm + "'");
    }
    featureDataC feature;
    feature.type = "UDF";
    // Kept as a path, since the tag of the definition part would mean nothing in a later session.
    feature.params["definitionPart"] =
        paramC::ofText(session.part(session.tagEntry(request.definition)->part).fullPath);
    feature.params["cgm"] = paramC::ofText(request.cgm);
    feature.params["parents"] =
        paramC::ofIds(idsIn(session, work, request.newParents, "a new parent of the UDF"));
    std::vector<std::string> values;
    for (size_t i = 0; i < request.expressions.size(); ++i) {
        // The values are stored one per line, so "10\n5" would come back from splitLines as two
        // entries and shift those after it.
        if (request.rightHandSides[i].find('\n') != std::string::npos) {
            fail(NX_ERR_INVALID_ARGUMENT, "right-hand side " + std::to_string(i) + " spans lines");
        }
        values.push_back(session.object(request.expressions[i]).name + "=" +
                         request.rightHandSides[i]);
    }
    feature.params["expressions"] = paramC::ofText(joinLines(values));
    feature.params["positioned"] = paramC::ofInteger(session.udfPositioning != nullptr ? 1 : 0);
    if (definition.members.empty()) {
        return commitFeature(session, work, feature);
    }
    // The tags here belong to two parts: newParents to the work part, and parents, expressions and
    // members to the definition part. Old and new are paired by index, which the checks above have
    // made possible.
    udfReplayInputC replay;
    replay.definitionPart = session.tagEntry(request.definition)->part;
    replay.parents = definition.parents;
    replay.newParents = request.newParents;
    replay.expressions = definition.expressions;
    replay.rightHandSides = request.rightHandSides;
    replay.members = definition.members;
    // Everything the replay makes is part of the commit: a member that fails leaves nothing.
    return commitFeature(session, work, feature,
                         [&](uint32_t id) { return replayUdfMembers(session, work, id, replay); });
}

std::vector<udfInstanceC> udfInstancesOf(const sessionC& session, tag_t part) {
    std::vector<udfInstanceC> instances;
    for (const objectRecordC* record : orderedFeatures(*session.part(part).state)) {
        const featureDataC& feature = featureData(record);
        if (feature.type != "UDF") {
            continue;
        }
        udfInstanceC instance;
        instance.feature = record->tag;
        // textOf throws when a text is missing, so one incomplete "UDF" feature fails the whole
        // call instead of being left out of the list.
        instance.definitionPart = textOf(feature, "definitionPart");
        instance.cgm = textOf(feature, "cgm");
        // These are the new parents in this part, not the ones the UDF was defined on.
        instance.parents = tagsOf(session, part, feature.ids("parents"));
        instance.expressions = splitLines(textOf(feature, "expressions"));
        // Optional, unlike the texts above: an instance without this parameter counts as not
        // positioned.
        const paramC* positioned = feature.param("positioned");
        instance.positioned = positioned && positioned->integer != 0;
        instances.push_back(std::move(instance));
    }
    return instances;
}

} // namespace nxstandin
