// C interface: features made through the C interface (symbolic threads, instance sets, feature
// sets) and the active body of a part.
#include "uf_modl_feat.h"

#include "geom/bsurfSheet.h"
#include "geom/featureEngine.h"
#include "geom/geomObjects.h"
#include "geom/patternFeature.h"
#include "geom/threadFeature.h"
#include "session/entryGuard.h"
#include "session/expressionC.h"

#include <algorithm>

using namespace nxstandin;

namespace {

std::string textOf(const char* text) {
    return text ? text : "";
}

bool isInstanceSet(const featureDataC& feature) {
    return feature.type == "linear_iset" || feature.type == "circular_iset";
}

// The features of a list (of one part) as the base features of an instance set.
std::vector<uint32_t> basesOf(sessionC& session, uf_list_p_t features, tag_t& part) {
    std::vector<uint32_t> bases;
    part = NULL_TAG;
    for (tag_t feature : session.listItems(features)) {
        featureOf(session, feature);
        const tagEntryC* entry = session.tagEntry(feature);
        if (part != NULL_TAG && entry->part != part) {
            fail(NX_ERR_INVALID_ARGUMENT, "the features belong to more than one part");
        }
        part = entry->part;
        bases.push_back(entry->localId);
    }
    if (bases.empty()) {
        fail(NX_ERR_INVALID_ARGUMENT, "the feature list is empty");
    }
    return bases;
}

// A system expression of the text, owned by the instance set.
void putText(sessionC& session, tag_t part, featureDataC& iset, const char* key, const char* text) {
    tag_t expression =
        addExpression(session, part, "Number", nextSystemExpressionName(*session.part(part).state),
                      required(text, key), true);
    uint32_t id = session.tagEntry(expression)->localId;
    iset.params[key] = paramC::ofExpression(id);
    iset.owned.push_back(id);
}

tag_t commitInstanceSet(sessionC& session, tag_t part, featureDataC& iset) {
    try {
        return commitPattern(session, part, iset, true);
    } catch (...) {
        for (uint32_t id : iset.owned) { // the texts of a refused set go with it
            session.deleteObject(tagOfLocal(session, part, id));
        }
        throw;
    }
}

// The members of a feature set: features (sets among them) of one part, each once.
std::vector<uint32_t> setMembersOf(sessionC& session, const tag_t* features, int count,
                                   tag_t& part) {
    if (count < 1 || features == nullptr) {
        fail(NX_ERR_INVALID_ARGUMENT, "a feature set needs at least one feature");
    }
    std::vector<uint32_t> members;
    part = NULL_TAG;
    for (int i = 0; i < count; ++i) {
        featureOf(session, features[i]);
        const tagEntryC* entry = session.tagEntry(features[i]);
        if (part != NULL_TAG && entry->part != part) {
            fail(NX_ERR_INVALID_ARGUMENT, "the features belong to more than one part");
        }
        part = entry->part;
        if (std::find(members.begin(), members.end(), entry->localId) == members.end()) {
            members.push_back(entry->localId);
        }
    }
    return members;
}

} // namespace

extern "C" {

int UF_MODL_create_symb_thread(UF_MODL_symb_thread_data_p_t thread, tag_t* thread_obj) {
    return ufCall("UF_MODL_create_symb_thread", [&](sessionC& session) {
        required(thread, "thread");
        required(thread_obj, "thread_obj");
        threadInputC input;
        input.cylinderFace = thread->cyl_face;
        input.startFace = thread->start_face;
        input.axis = {thread->axis_direction[0], thread->axis_direction[1],
                      thread->axis_direction[2]};
        input.includeInstances = thread->include_instances;
        input.rotation = thread->rotation;
        input.lengthFlag = thread->length_flag;
        input.tapered = thread->tapered;
        input.starts = thread->num_starts;
        input.length = textOf(thread->length);
        input.form = textOf(thread->form);
        input.method = textOf(thread->method);
        input.callout = textOf(thread->callout);
        input.majorDiameter = textOf(thread->major_dia);
        input.minorDiameter = textOf(thread->minor_dia);
        input.tappedDiameter = textOf(thread->tapped_dia);
        input.pitch = textOf(thread->pitch);
        input.angle = textOf(thread->angle);
        input.internal = thread->internal_thread;
        *thread_obj = createThread(session, input);
        return 0;
    });
}

int UF_MODL_create_bsurf(int num_poles_u, int num_poles_v, int order_u, int order_v,
                         const double* knot_u, const double* knot_v, const double* poles,
                         tag_t* bsurf_obj_id, int* knot_fixup, int* pole_fixup) {
    return ufCall("UF_MODL_create_bsurf", [&](sessionC& session) {
        required(bsurf_obj_id, "bsurf_obj_id");
        required(knot_fixup, "knot_fixup");
        required(pole_fixup, "pole_fixup");
        if (session.workPart == NULL_TAG) {
            fail(NX_ERR_NO_WORK_PART);
        }
        const bsurfInputC input{num_poles_u,
                                num_poles_v,
                                order_u,
                                order_v,
                                required(knot_u, "knot_u"),
                                required(knot_v, "knot_v"),
                                required(poles, "poles")};
        *bsurf_obj_id = createBsurfSheet(session, session.workPart, input);
        *knot_fixup = 0;
        *pole_fixup = 0;
        return 0;
    });
}

int UF_MODL_create_linear_iset(int method, const char* number_in_x, const char* distance_x,
                               const char* number_in_y, const char* distance_y,
                               uf_list_p_t features, tag_t* iset) {
    (void)method;
    return ufCall("UF_MODL_create_linear_iset", [&](sessionC& session) {
        required(iset, "iset");
        tag_t part = NULL_TAG;
        featureDataC set;
        set.type = "linear_iset";
        set.params["bases"] = paramC::ofIds(basesOf(session, features, part));
        set.parents = set.ids("bases");
        const partStateC& state = *session.part(part).state;
        mat3T wcs = state.wcsMatrix;
        set.params["patternType"] = paramC::ofInteger(kRectangularPattern);
        set.params["xDirection"] = paramC::ofVector({wcs[0], wcs[1], wcs[2]});
        set.params["yDirection"] = paramC::ofVector({wcs[3], wcs[4], wcs[5]});
        set.params["useY"] = paramC::ofInteger(1);
        putText(session, part, set, "xCount", number_in_x);
        putText(session, part, set, "xPitch", distance_x);
        putText(session, part, set, "yCount", number_in_y);
        putText(session, part, set, "yPitch", distance_y);
        *iset = commitInstanceSet(session, part, set);
        return 0;
    });
}

int UF_MODL_create_circular_iset(int method, const double origin[3], const double direction[3],
                                 const char* number, const char* angle, uf_list_p_t features,
                                 tag_t* iset) {
    (void)method;
    return ufCall("UF_MODL_create_circular_iset", [&](sessionC& session) {
        required(iset, "iset");
        required(origin, "origin");
        required(direction, "direction");
        tag_t part = NULL_TAG;
        featureDataC set;
        set.type = "circular_iset";
        set.params["bases"] = paramC::ofIds(basesOf(session, features, part));
        set.parents = set.ids("bases");
        set.params["patternType"] = paramC::ofInteger(kCircularPattern);
        set.params["axisPoint"] = paramC::ofVector({origin[0], origin[1], origin[2]});
        set.params["axisDirection"] = paramC::ofVector({direction[0], direction[1], direction[2]});
        putText(session, part, set, "count", number);
        putText(session, part, set, "angle", angle);
        *iset = commitInstanceSet(session, part, set);
        return 0;
    });
}

int UF_MODL_ask_instance(tag_t iset, uf_list_p_t* instances) {
    return ufCall("UF_MODL_ask_instance", [&](sessionC& session) {
        const featureDataC& set = featureOf(session, iset);
        if (!isInstanceSet(set)) {
            fail(NX_ERR_WRONG_OBJECT_TYPE, "tag " + std::to_string(iset) + " is no instance set");
        }
        std::vector<tag_t> members;
        for (uint32_t id : set.owned) {
            tag_t tag = tagOfLocal(session, session.tagEntry(iset)->part, id);
            if (tag != NULL_TAG && session.object(tag).as<featureDataC>()) {
                members.push_back(tag);
            }
        }
        return answerList(session, instances, members);
    });
}

int UF_MODL_ask_instance_iset(tag_t feature, tag_t* iset) {
    return ufCall("UF_MODL_ask_instance_iset", [&](sessionC& session) {
        required(iset, "iset");
        const featureDataC& data = featureOf(session, feature);
        const tagEntryC* entry = session.tagEntry(feature);
        const partStateC& state = *session.part(entry->part).state;
        tag_t found = NULL_TAG;
        if (data.type == "INSTANCE") {
            found = tagOfLocal(session, entry->part, containerOf(data));
        } else {
            for (const objectRecordC* record : orderedFeatures(state)) {
                const featureDataC& set = featureData(record);
                const std::vector<uint32_t>& bases = set.ids("bases");
                if (isInstanceSet(set) &&
                    std::find(bases.begin(), bases.end(), entry->localId) != bases.end()) {
                    found = record->tag;
                    break;
                }
            }
        }
        *iset = found;
        return 0;
    });
}

int UF_MODL_active_part(tag_t body, int flag) {
    (void)flag;
    return ufCall("UF_MODL_active_part", [&](sessionC& session) {
        payloadOf<bodyDataC>(session, body, "a body");
        const tagEntryC* entry = session.tagEntry(body);
        session.editPart(entry->part).activeBody = entry->localId;
        return 0;
    });
}

int UF_MODL_create_set_of_feature(char* name, tag_t* features, int number_of_feature, int hide,
                                  tag_t* set) {
    return ufCall("UF_MODL_create_set_of_feature", [&](sessionC& session) {
        std::string text = required(name, "name");
        required(set, "set");
        checkObjectName(text);
        tag_t part = NULL_TAG;
        featureDataC group;
        group.type = "FSET";
        group.params["members"] =
            paramC::ofIds(setMembersOf(session, features, number_of_feature, part));
        group.browseable = hide == 0;
        tag_t made = commitFeature(session, part, group);
        session.editObject(made).name = text;
        *set = made;
        return 0;
    });
}

int UF_MODL_ask_set_from_name(char* name, tag_t* set) {
    return ufCall("UF_MODL_ask_set_from_name", [&](sessionC& session) {
        std::string text = required(name, "name");
        required(set, "set");
        tag_t part = session.workPartOrFail();
        *set = session.nextObject(part, NULL_TAG, [&](const objectRecordC& record) {
            const auto* data = record.as<featureDataC>();
            return record.type == UF_feature_type && data && data->type == "FSET" &&
                   record.name == text;
        });
        return 0;
    });
}

} // extern "C"
