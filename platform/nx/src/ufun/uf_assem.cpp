// C interface: assemblies (work part and occurrence, occurrences, instances, transforms,
// reference sets) and clearance datasets.
#include "uf_assem.h"
#include "uf_clear.h"

#include "assembly/assemblyFiles.h"
#include "assembly/assemblyTree.h"
#include "assembly/componentOps.h"
#include "assembly/componentPatterns.h"
#include "session/entryGuard.h"

#include <algorithm>
#include <cstring>

using namespace nxstandin;

namespace {

// An NX-allocated copy of the tags (NULL for none); answers their count.
int answerArray(sessionC& session, const std::vector<tag_t>& tags, tag_t** out) {
    required(out, "array");
    *out = copyTagArray(session, tags);
    return static_cast<int>(tags.size());
}

// A C function answering a count and an array: 0 (and the array untouched) on failure.
template <class F> int countCall(const char* callName, tag_t** out, F&& tags) {
    int count = 0;
    ufCall(callName, [&](sessionC& session) {
        std::vector<tag_t> found = tags(session);
        count = answerArray(session, found, out);
        return 0;
    });
    return count;
}

bool isObjectOccurrence(const sessionC& session, tag_t tag) {
    return partOccurrenceOfObject(session, tag) != NULL_TAG;
}

} // namespace

extern "C" {

tag_t UF_ASSEM_ask_work_part(void) {
    return ufValue<tag_t>("UF_ASSEM_ask_work_part", NULL_TAG,
                          [](sessionC& session) { return session.workPart; });
}

int UF_ASSEM_set_work_part(tag_t part) {
    return ufCall("UF_ASSEM_set_work_part", [&](sessionC& session) {
        setWorkPartInContext(session, part);
        return 0;
    });
}

int UF_ASSEM_set_work_part_quietly(tag_t part, tag_t* previous) {
    return ufCall("UF_ASSEM_set_work_part_quietly", [&](sessionC& session) {
        required(previous, "previous");
        tag_t before = session.workPart;
        setWorkPartInContext(session, part);
        *previous = before;
        return 0;
    });
}

tag_t UF_ASSEM_ask_work_occurrence(void) {
    return ufValue<tag_t>("UF_ASSEM_ask_work_occurrence", NULL_TAG,
                          [](sessionC& session) { return workOccurrence(session); });
}

int UF_ASSEM_set_work_occurrence(tag_t occurrence) {
    return ufCall("UF_ASSEM_set_work_occurrence", [&](sessionC& session) {
        setWorkOccurrence(session, occurrence);
        return 0;
    });
}

logical UF_ASSEM_is_occurrence(tag_t object) {
    return ufValue<logical>("UF_ASSEM_is_occurrence", false, [&](sessionC& session) {
        return isComponent(session, object) || isObjectOccurrence(session, object);
    });
}

logical UF_ASSEM_is_part_occurrence(tag_t object) {
    return ufValue<logical>("UF_ASSEM_is_part_occurrence", false,
                            [&](sessionC& session) { return isComponent(session, object); });
}

logical UF_ASSEM_part_is_descendant(tag_t ancestor, tag_t part) {
    return ufValue<logical>("UF_ASSEM_part_is_descendant", false, [&](sessionC& session) {
        session.part(ancestor);
        if (isComponent(session, part)) {
            // A component lies in the tree when the tree shows it.
            const std::vector<tag_t> tree = componentsOfTree(session, ancestor);
            return std::find(tree.begin(), tree.end(), part) != tree.end();
        }
        session.part(part);
        return ancestor == part || !componentsOfPart(session, ancestor, part).empty();
    });
}

tag_t UF_ASSEM_ask_prototype_of_occ(tag_t occurrence) {
    return ufValue<tag_t>("UF_ASSEM_ask_prototype_of_occ", NULL_TAG, [&](sessionC& session) {
        if (session.status(occurrence) != UF_OBJ_ALIVE) {
            fail(NX_ERR_INVALID_TAG, "tag " + std::to_string(occurrence));
        }
        return prototypeOf(session, occurrence);
    });
}

tag_t UF_ASSEM_ask_part_occurrence(tag_t object_occurrence) {
    return ufValue<tag_t>("UF_ASSEM_ask_part_occurrence", NULL_TAG, [&](sessionC& session) {
        return partOccurrenceOfObject(session, object_occurrence);
    });
}

int UF_ASSEM_ask_parent_component(tag_t occurrence, tag_t* component) {
    return ufCall("UF_ASSEM_ask_parent_component", [&](sessionC& session) {
        required(component, "component");
        if (tag_t seenThrough = partOccurrenceOfObject(session, occurrence)) {
            *component = isComponent(session, seenThrough) ? seenThrough : NULL_TAG;
            return 0;
        }
        if (!isComponent(session, occurrence)) {
            fail(NX_ERR_NOT_AN_OCCURRENCE, "tag " + std::to_string(occurrence));
        }
        tag_t parent = parentOf(session, occurrence);
        *component = isComponent(session, parent) ? parent : NULL_TAG;
        return 0;
    });
}

tag_t UF_ASSEM_ask_inst_of_part_occ(tag_t part_occurrence) {
    return ufValue<tag_t>("UF_ASSEM_ask_inst_of_part_occ", NULL_TAG, [&](sessionC& session) {
        return isComponent(session, part_occurrence) ? instanceOfComponent(session, part_occurrence)
                                                     : NULL_TAG;
    });
}

tag_t UF_ASSEM_ask_part_occ_of_inst(tag_t parent_occurrence, tag_t instance) {
    return ufValue<tag_t>("UF_ASSEM_ask_part_occ_of_inst", NULL_TAG, [&](sessionC& session) {
        tag_t parent = parent_occurrence;
        if (parent == NULL_TAG || session.isPartTag(parent)) {
            // No parent: the instance below the root of its own part.
            parent = assemblyIndex(session).rootOf(session, session.owningPart(instance));
        }
        for (tag_t child : childrenOf(session, parent)) {
            if (instanceOfComponent(session, child) == instance) {
                return child;
            }
        }
        return NULL_TAG;
    });
}

tag_t UF_ASSEM_ask_root_part_occ(tag_t part) {
    return ufValue<tag_t>("UF_ASSEM_ask_root_part_occ", NULL_TAG,
                          [&](sessionC& session) { return rootOccurrenceOf(session, part); });
}

int UF_ASSEM_ask_part_occ_children(tag_t part_occurrence, tag_t** children) {
    return countCall("UF_ASSEM_ask_part_occ_children", children,
                     [&](sessionC& session) { return childrenOf(session, part_occurrence); });
}

int UF_ASSEM_ask_transform_of_occ(tag_t occurrence, double transform[4][4]) {
    return ufCall("UF_ASSEM_ask_transform_of_occ", [&](sessionC& session) {
        required(transform, "transform");
        if (!isPartOccurrence(session, occurrence) && !isObjectOccurrence(session, occurrence)) {
            fail(NX_ERR_NOT_AN_OCCURRENCE, "tag " + std::to_string(occurrence));
        }
        toColumnForm(placementInAssemblyUnits(session, occurrence), transform);
        return 0;
    });
}

int UF_ASSEM_ask_component_data(tag_t component, char part_name[3469], char refset_name[513],
                                char instance_name[513], double origin[3], double csys_matrix[9],
                                double transform[4][4]) {
    return ufCall("UF_ASSEM_ask_component_data", [&](sessionC& session) {
        for (void* output : {static_cast<void*>(part_name), static_cast<void*>(refset_name),
                             static_cast<void*>(instance_name), static_cast<void*>(origin),
                             static_cast<void*>(csys_matrix), static_cast<void*>(transform)}) {
            required(output, "output");
        }
        if (!isComponent(session, component)) {
            fail(NX_ERR_WRONG_OBJECT_TYPE, "tag " + std::to_string(component) + " is no component");
        }
        tag_t instance = instanceOfComponent(session, component);
        const instanceDataC& data = instanceData(session, instance);
        const scaledPlacementC placed = placementInAssemblyUnits(session, component);
        const placementC& placement = placed.placement;
        copyToBuffer(data.file, part_name, NX_FILE_SPEC_BUFSIZE);
        copyToBuffer(data.refset, refset_name, NX_OBJECT_NAME_BUFSIZE);
        copyToBuffer(session.object(instance).name, instance_name, NX_OBJECT_NAME_BUFSIZE);
        std::copy(placement.origin.begin(), placement.origin.end(), origin);
        std::copy(placement.matrix.begin(), placement.matrix.end(), csys_matrix);
        toColumnForm(placed, transform);
        return 0;
    });
}

int UF_ASSEM_ask_part_name_of_child(tag_t instance, char part_name[3469]) {
    return ufCall("UF_ASSEM_ask_part_name_of_child", [&](sessionC& session) {
        required(part_name, "part_name");
        copyToBuffer(instanceData(session, instance).file, part_name, NX_FILE_SPEC_BUFSIZE);
        return 0;
    });
}

int UF_ASSEM_ensure_child_loaded(tag_t instance, int* status) {
    return ufCall("UF_ASSEM_ensure_child_loaded", [&](sessionC& session) {
        required(status, "status");
        std::vector<loadProblemC> problems;
        tag_t child = loadChild(session, instance, problems);
        *status = child != NULL_TAG ? 0 : problems.front().status;
        return *status;
    });
}

int UF_ASSEM_ask_occs_of_part(tag_t parent_part, tag_t part, tag_t** occurrences) {
    return countCall("UF_ASSEM_ask_occs_of_part", occurrences, [&](sessionC& session) {
        session.part(part);
        if (parent_part != NULL_TAG) {
            session.part(parent_part);
        }
        return componentsOfPart(session, parent_part, part);
    });
}

int UF_ASSEM_ask_occs_of_entity(tag_t object, tag_t** occurrences) {
    return countCall("UF_ASSEM_ask_occs_of_entity", occurrences,
                     [&](sessionC& session) { return occurrencesOfObject(session, object); });
}

tag_t UF_ASSEM_get_occ_in_work_occ(tag_t object) {
    return ufValue<tag_t>("UF_ASSEM_get_occ_in_work_occ", NULL_TAG, [&](sessionC& session) {
        return occurrenceInWorkOccurrence(session, object);
    });
}

int UF_ASSEM_create_ref_set(const char* name, const double origin[3], const double matrix[9],
                            const tag_t* members, int count, tag_t* refset) {
    return ufCall("UF_ASSEM_create_ref_set", [&](sessionC& session) {
        required(refset, "refset");
        std::string text = required(name, "name");
        if (count < 0 || (count > 0 && !members)) {
            fail(NX_ERR_INVALID_ARGUMENT, "members");
        }
        vec3T at = {required(origin, "origin")[0], origin[1], origin[2]};
        mat3T axes{};
        std::copy(required(matrix, "matrix"), matrix + 9, axes.begin());
        std::vector<tag_t> objects(members, members + count);
        *refset = createReferenceSet(session, session.workPartOrFail(), text, at, axes, objects);
        return 0;
    });
}

int UF_ASSEM_remove_ref_set_members(tag_t refset, int count, const tag_t* members) {
    return ufCall("UF_ASSEM_remove_ref_set_members", [&](sessionC& session) {
        if (count < 0 || (count > 0 && !members)) {
            fail(NX_ERR_INVALID_ARGUMENT, "members");
        }
        removeReferenceSetMembers(session, refset, std::vector<tag_t>(members, members + count));
        return 0;
    });
}

int UF_ASSEM_ask_ref_set_data(tag_t refset, char name[513], double origin[3], double matrix[9],
                              int* count, tag_t** members) {
    return ufCall("UF_ASSEM_ask_ref_set_data", [&](sessionC& session) {
        required(name, "name");
        required(origin, "origin");
        required(matrix, "matrix");
        required(count, "count");
        required(members, "members");
        const refsetDataC& data = referenceSetData(session, refset);
        std::vector<tag_t> live = referenceSetMembers(session, refset);
        *count = answerArray(session, live, members);
        copyToBuffer(session.object(refset).name, name, NX_OBJECT_NAME_BUFSIZE);
        std::copy(data.origin.begin(), data.origin.end(), origin);
        std::copy(data.matrix.begin(), data.matrix.end(), matrix);
        return 0;
    });
}

int UF_CLEAR_find_dataset(tag_t part, const char* name, tag_t* dataset) {
    return ufCall("UF_CLEAR_find_dataset", [&](sessionC& session) {
        required(dataset, "dataset");
        *dataset = findDataset(session, part, required(name, "name"));
        return 0;
    });
}

int UF_CLEAR_create_dataset(tag_t part, const char* name, tag_t* dataset) {
    return ufCall("UF_CLEAR_create_dataset", [&](sessionC& session) {
        required(dataset, "dataset");
        *dataset = createDataset(session, part, required(name, "name"));
        return 0;
    });
}

int UF_CLEAR_ask_obj_list(tag_t dataset, int list, int* type, int* count, tag_t** objects) {
    return ufCall("UF_CLEAR_ask_obj_list", [&](sessionC& session) {
        required(type, "type");
        required(count, "count");
        required(objects, "objects");
        std::vector<tag_t> bodies = datasetBodies(session, dataset);
        if (list != 1 && list != 2) {
            fail(NX_ERR_NO_DATASET_LIST, "list " + std::to_string(list));
        }
        *count = answerArray(session, list == 1 ? bodies : std::vector<tag_t>{}, objects);
        *type = UF_CLEAR_LIST_BODIES;
        return 0;
    });
}

int UF_CLEAR_delete_dataset(tag_t dataset) {
    return ufCall("UF_CLEAR_delete_dataset", [&](sessionC& session) {
        datasetBodies(session, dataset); // checks it is a dataset
        session.deleteObject(dataset);
        return 0;
    });
}

} // extern "C"
