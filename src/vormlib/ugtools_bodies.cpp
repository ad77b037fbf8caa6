// The bodies and objects of a part: its solid bodies, the visible bodies of a part or an
// assembly (through the clearance data set), its first body, the objects of an NX type and
// those of a kind word.
#include "vormlib/ugbodies.h"

#include "vormlib/ugpart.h"
#include "vormlib/ugtools.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/Body.h"
#include "NXOpen/PartLoadStatus.h"
#include "NXOpen/TaggedObject.h"
#include "uf.h"
#include "uf_clear.h"
#include "uf_layer.h"
#include "uf_modl_feat.h"
#include "uf_modl_topo.h"
#include "uf_obj.h"
#include "uf_undo.h"

#include <cctype>
#include <functional>
#include <string>

namespace {

std::vector<tag_t> getAllBodiesfromPartBody(tag_t partTag) {
    std::vector<tag_t> bodies;
    if (partTag == NULL_TAG) {
        return bodies;
    }
    auto* part = dynamic_cast<NXOpen::Part*>(NXOpen::NXObjectManager::Get(partTag));
    if (part == nullptr) {
        return bodies;
    }
    for (NXOpen::Body* body : *part->Bodies()) {
        if (body->IsSolidBody()) {
            bodies.push_back(body->Tag());
        }
    }
    return bodies;
}

// Visible: not blanked (object and display properties), alive, with faces, on a visible layer
// of NX's range. None of the questions is checked: an unanswered one leaves its default.
bool isVisibleBody(NXOpen::Body& body) {
    UF_OBJ_disp_props_t properties{};
    (void)UF_OBJ_ask_display_properties(body.Tag(), &properties);
    const int status = UF_OBJ_ask_status(body.Tag());
    int layerStatus = 0;
    (void)UF_LAYER_ask_status(properties.layer, &layerStatus);
    return !body.IsBlanked() && status == UF_OBJ_ALIVE && !body.GetFaces().empty() &&
           properties.blank_status != UF_OBJ_BLANKED && layerStatus != UF_LAYER_INACTIVE_LAYER &&
           properties.layer <= UF_LAYER_MAX_LAYER;
}

void takeBody(NXOpen::Body* body, bool allBodies, bool hiddenBodies,
              std::vector<NXOpen::Body*>& bodies) {
    if (body == nullptr || (!allBodies && !body->IsSolidBody())) {
        return;
    }
    if (hiddenBodies || isVisibleBody(*body)) {
        bodies.push_back(body);
    }
}

// The tags of list 1 of the part's clearance data set: an existing set is read and kept, one
// made here is deleted again under the caller's undo mark.
std::vector<tag_t> assemblyBodyTags(NXOpen::Part* targetPart, UF_UNDO_mark_id_t mark) {
    tag_t bodiesInPart = NULL_TAG;
    (void)UF_CLEAR_find_dataset(targetPart->Tag(), kBodyCountDataset, &bodiesInPart);
    bool created = false;
    if (bodiesInPart == NULL_TAG) {
        created = UF_CALL_CARE(UF_CLEAR_create_dataset(targetPart->Tag(), "BodyCountDataset",
                                                       &bodiesInPart)) == 0;
    }
    int list_type = 0;
    int list_size = 0;
    tag_t* tag_array = nullptr;
    (void)UF_CALL_CARE(UF_CLEAR_ask_obj_list(bodiesInPart, 1, &list_type, &list_size, &tag_array));
    std::vector<tag_t> tags;
    if (tag_array != nullptr) {
        tags.assign(tag_array, tag_array + list_size);
        UF_free(tag_array);
    }
    if (created) {
        (void)UF_CALL_CARE(UF_CLEAR_delete_dataset(bodiesInPart));
        if (mark != 0) {
            (void)UF_UNDO_undo_to_mark(mark, nullptr);
        }
    }
    return tags;
}

void assemblyBodies(NXOpen::Part& targetPart, bool allBodies, bool hiddenBodies,
                    std::vector<NXOpen::Body*>& bodies) {
    NXOpen::PartLoadStatus* status = targetPart.LoadFully();
    if (status != nullptr) {
        status->Dispose();
    }
    UF_UNDO_mark_id_t mark = 0;
    (void)UF_UNDO_set_mark(UF_UNDO_visible, nullptr, &mark);
    for (const tag_t tag : assemblyBodyTags(&targetPart, mark)) {
        takeBody(dynamic_cast<NXOpen::Body*>(NXOpen::NXObjectManager::Get(tag)), allBodies,
                 hiddenBodies, bodies);
    }
    if (mark != 0) {
        (void)UF_UNDO_delete_mark(mark, nullptr);
    }
}

void cycleObjectsInPartBody(tag_t part, int32_t type, pageMemC<unsigned int>& objs) {
    tag_t object = NULL_TAG;
    (void)UF_OBJ_cycle_objs_in_part(part, type, &object);
    while (object != NULL_TAG) {
        objs.append(object);
        (void)UF_OBJ_cycle_objs_in_part(part, type, &object);
    }
}

// Removes, from the last element down to the first, every element the predicate rejects.
void keepOnly(pageMemC<unsigned int>& objects, const std::function<bool(tag_t)>& keep) {
    for (uint64_t i = objects.count(); i > 0; --i) {
        if (!keep(objects.at(i - 1))) {
            objects.removeAt(i - 1);
        }
    }
}

bool isSolidBodyObject(tag_t object) {
    int bodyType = -1;
    (void)UF_MODL_ask_body_type(object, &bodyType);
    return bodyType == UF_MODL_SOLID_BODY;
}

bool isCentreLine(tag_t object) {
    UF_OBJ_disp_props_t properties{};
    (void)UF_OBJ_ask_display_properties(object, &properties);
    return properties.font == UF_OBJ_FONT_CENTERLINE;
}

// The feature's type name in lower case; empty when NX cannot name it.
std::string featureTypeName(tag_t feature) {
    char* type = nullptr;
    std::string name;
    if (UF_MODL_ask_feat_type(feature, &type) == 0 && type != nullptr) {
        name = type;
    }
    if (type != nullptr) {
        UF_free(type);
    }
    for (char& c : name) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return name;
}

void featuresOfType(tag_t part, const char* typeName, pageMemC<unsigned int>& objects) {
    cycleObjectsInPartBody(part, UF_feature_type, objects);
    keepOnly(objects, [typeName](tag_t feature) { return featureTypeName(feature) == typeName; });
}

using objectCollectorT = void (*)(tag_t part, pageMemC<unsigned int>& objects);

void axes(tag_t part, pageMemC<unsigned int>& objects) {
    cycleObjectsInPartBody(part, UF_datum_axis_type, objects);
}
void planes(tag_t part, pageMemC<unsigned int>& objects) {
    cycleObjectsInPartBody(part, UF_datum_plane_type, objects);
}
void sketches(tag_t part, pageMemC<unsigned int>& objects) {
    cycleObjectsInPartBody(part, UF_sketch_type, objects);
}
void curves(tag_t part, pageMemC<unsigned int>& objects) {
    cycleObjectsInPartBody(part, UF_circle_type, objects);
    cycleObjectsInPartBody(part, UF_line_type, objects);
    cycleObjectsInPartBody(part, UF_spline_type, objects);
}
void solids(tag_t part, pageMemC<unsigned int>& objects) {
    cycleObjectsInPartBody(part, UF_solid_type, objects);
    keepOnly(objects, isSolidBodyObject);
    cycleObjectsInPartBody(part, UF_rigid_body_type, objects);
}
void centreLines(tag_t part, pageMemC<unsigned int>& objects) {
    cycleObjectsInPartBody(part, UF_line_type, objects);
    keepOnly(objects, isCentreLine);
}
void threads(tag_t part, pageMemC<unsigned int>& objects) {
    featuresOfType(part, "symbolic_thread", objects);
}
void patterns(tag_t part, pageMemC<unsigned int>& objects) {
    featuresOfType(part, "pattern feature", objects);
}
void ports(tag_t part, pageMemC<unsigned int>& objects) {
    cycleObjectsInPartBody(part, UF_route_port_type, objects);
}

// The kind words and what each collects. Threads and patterns are named both by their short
// words and by NX's feature type names, the words feature-group options use.
struct objectKindS {
    const char* word;
    objectCollectorT collect;
};
// clang-format off
constexpr objectKindS kObjectKinds[] = {
    {"axis",            axes},
    {"plane",           planes},
    {"sketch",          sketches},
    {"curve",           curves},
    {"solid",           solids},
    {"centerline",      centreLines},
    {"thread",          threads},
    {"symbolic_thread", threads},
    {"pattern",         patterns},
    {"pattern feature", patterns},
    {"port",            ports},
    {"fittingport",     ports},
};
// clang-format on

uint64_t getObjectsByTypeBody(tag_t part, const mzComStringC& name,
                              pageMemC<unsigned int>& ugObjects) {
    const std::string word = name.toUtf8();
    for (const objectKindS& kind : kObjectKinds) {
        if (word == kind.word) {
            kind.collect(part, ugObjects);
            break;
        }
    }
    return ugObjects.count();
}

} // namespace

std::vector<tag_t> getAllBodiesfromPart(tag_t partTag) {
    return UG_PUBLIC_FUNCTION("getAllBodiesfromPart(partTag)", getAllBodiesfromPartBody(partTag));
}

std::vector<NXOpen::Body*> getAllBodiesInModel(NXOpen::Part* targetPart, bool allBodies,
                                               bool hiddenBodies) {
    std::vector<NXOpen::Body*> bodies;
    if (targetPart == nullptr) {
        return bodies;
    }
    if (isPiecePart(targetPart)) {
        for (NXOpen::Body* body : *targetPart->Bodies()) {
            takeBody(body, allBodies, hiddenBodies, bodies);
        }
    } else {
        assemblyBodies(*targetPart, allBodies, hiddenBodies, bodies);
    }
    return bodies;
}

tag_t getSolidBody(tag_t part) {
    tag_t object = NULL_TAG;
    bool retried = false;
    for (;;) {
        if (UF_OBJ_cycle_objs_in_part(part, UF_solid_type, &object) != 0) {
            // A failed step is tried once more from the object it left; a second failure
            // there ends the walk instead of asking NX forever.
            if (object == NULL_TAG || retried) {
                return NULL_TAG;
            }
            retried = true;
            continue;
        }
        retried = false;
        if (object == NULL_TAG) {
            return NULL_TAG;
        }
        int type = 0;
        int subtype = -1;
        if (UF_OBJ_ask_type_and_subtype(object, &type, &subtype) == 0 &&
            subtype == UF_solid_body_subtype) {
            return object;
        }
    }
}

void cycleObjectsInPart(tag_t part, int32_t type, pageMemC<unsigned int>& objs) {
    UG_PUBLIC_FUNCTION("cycleObjectsInPart( part, type, objs)",
                       cycleObjectsInPartBody(part, type, objs));
}

uint64_t getObjectsByType(tag_t part, const mzComStringC& name, pageMemC<unsigned int>& ugObjects) {
    return UG_PUBLIC_FUNCTION("getObjectsByType(part,name,ugObjects)",
                              getObjectsByTypeBody(part, name, ugObjects));
}
