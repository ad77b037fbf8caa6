// The triangles of the STL writer: NX's faceted models of a part and, recursively, of its
// components, placed in the top part's coordinates. Level-of-detail models are preferred, then
// facets made for the call (deleted again once read), then the bodies' existing models.
#include "vormlib/ugexports.h"

#include "vormlib/internal/ugTracedCall.h"
#include "vormlib/ugtools.h"

#include "buildercommon/nxText.h"

#include "link/creationWarning.h"
#include "link/globalOptionsC.h"
#include "link/linkState.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/Body.h"
#include "NXOpen/DisplayableObject.h"
#include "NXOpen/PartLoadStatus.h"
#include "NXOpen/View.h"
#include "NXOpen/ViewCollection.h"
#include "uf.h"
#include "uf_assem.h"
#include "uf_facet.h"
#include "uf_layer.h"
#include "uf_obj.h"
#include "uf_part.h"
#include "uf_view.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Compared with the matrix elements one by one, so it bounds the translation (in part units) as
// well as the rotation.
constexpr double kIdentityTolerance = 1e-6;
// Serves as the required facet size and as the length of the corner arrays in findVerts.
constexpr int kTriangle = 3;
// The two subtypes facetedModelVisibleInContext accepts; a faceted model of another subtype is not
// exported.
constexpr int kModelledSubtype = 0;
constexpr int kImportedSubtype = 3;
constexpr size_t kPartNameSize = 3469;
constexpr size_t kObjectNameSize = 513;
// Compared with case: "QTR_LOD_1" matches, "qtr_lod_1" does not.
constexpr const char* kLodPrefix = "QTR_LOD_";

// The display part and work occurrence (or work part) of the caller, made current again when
// the scope ends, also on an exception. NX's thread only; never copied.
class displayPartScopeC {
public:
    // The initialiser list records the caller's state before the body switches the display part;
    // recording it later would restore the wrong part. No switch is made when the part is
    // displayed already.
    explicit displayPartScopeC(tag_t part)
        : m_display(UF_PART_ask_display_part()), m_workOccurrence(UF_ASSEM_ask_work_occurrence()),
          m_workPart(UF_ASSEM_ask_work_part()) {
        if (part != m_display) {
            (void)UF_CALL_CARE(UF_PART_set_display_part(part));
        }
    }
    // The display part is restored first, because work occurrence and work part belong to the
    // displayed assembly and a change of display part can change them.
    ~displayPartScopeC() {
        if (m_display != NULL_TAG && UF_PART_ask_display_part() != m_display) {
            (void)UF_CALL_CARE(UF_PART_set_display_part(m_display));
        }
        // A recorded work occurrence takes precedence, as it names the place in the assembly and
        // not just the part. The work part is used when there was no occurrence.
        if (m_workOccurrence != NULL_TAG) {
            (void)UF_CALL_CARE(UF_ASSEM_set_work_occurrence(m_workOccurrence));
        } else if (m_workPart != NULL_TAG && UF_ASSEM_ask_work_part() != m_workPart) {
            (void)UF_CALL_CARE(UF_ASSEM_set_work_part(m_workPart));
        }
    }
    // A copy would restore the same state a second time, at a moment nobody expects.
    displayPartScopeC(const displayPartScopeC&) = delete;
    displayPartScopeC& operator=(const displayPartScopeC&) = delete;

private:
    // The three tags may be NULL_TAG when NX had nothing current; the destructor then skips the
    // matching step.
    tag_t m_display;
    tag_t m_workOccurrence;
    tag_t m_workPart;
};

// Gives null when the object is of another class, so callers test the result before using it.
template <class T> T* objectOf(tag_t tag) {
    return dynamic_cast<T*>(NXOpen::NXObjectManager::Get(tag));
}

// Matrix product for row vectors: a point is moved by a first and by b second. The sums are added
// onto the fresh product, which therefore has to start out as zeros.
mat4x4d multiplied(const mat4x4d& a, const mat4x4d& b) {
    mat4x4d product;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            for (int k = 0; k < 4; ++k) {
                product.m[row][column] += a.m[row][k] * b.m[k][column];
            }
        }
    }
    return product;
}

bool isIdentity(const mat4x4d& matrix) {
    const mat4x4d unit = mat4x4d::identity();
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            if (std::fabs(matrix.m[row][column] - unit.m[row][column]) > kIdentityTolerance) {
                return false;
            }
        }
    }
    return true;
}

// The key an occurrence is entered under: the instance of its part occurrence.
tag_t instanceKeyOf(tag_t basePart) {
    // A part occurrence names its instance directly. An occurrence of a body has to go through the
    // part occurrence that contains it, so the body and its component end up under the same key.
    if (UF_ASSEM_is_part_occurrence(basePart)) {
        return static_cast<tag_t>(UG_TRACED_CALL(UF_ASSEM_ask_inst_of_part_occ(basePart)));
    }
    return static_cast<tag_t>(
        UG_TRACED_CALL(UF_ASSEM_ask_inst_of_part_occ(UF_ASSEM_ask_part_occurrence(basePart))));
}

// The components, solid bodies and faceted models the display part's work view shows.
visibilitySetT visibleObjects(tag_t displayPart) {
    visibilitySetT visible;
    auto* part = objectOf<NXOpen::BasePart>(displayPart);
    if (part == nullptr) {
        // An empty set makes facetedModelVisibleInContext refuse every model of this part.
        return visible;
    }
    for (NXOpen::DisplayableObject* object :
         part->ModelingViews()->WorkView()->AskVisibleObjects()) {
        int type = 0;
        int subtype = 0;
        (void)UF_OBJ_ask_type_and_subtype(object->Tag(), &type, &subtype);
        if (type != UF_component_type && type != UF_solid_type && type != UF_faceted_model_type) {
            continue;
        }
        tag_t key = object->Tag();
        // Occurrences are entered under their instance because facetedModelVisibleInContext looks
        // up the instance of its context occurrence. Faceted models, and objects that are no
        // occurrence, keep their own tag.
        if (type != UF_faceted_model_type && UF_ASSEM_is_occurrence(key)) {
            key = instanceKeyOf(key);
            // An occurrence without an instance has no key the later lookup could find.
            if (key == NULL_TAG) {
                continue;
            }
        }
        // Several bodies of one component share a key; emplace keeps the first type, and the
        // lookup asks only whether the key exists.
        visible.emplace(key, type);
    }
    return visible;
}

// Builds the warning from the instance, since the child's part is not loaded and cannot be asked
// for its name. The owner is the part that holds the occurrence.
void warnMissingComponent(tag_t childOccurrence) {
    tag_t owningPart = NULL_TAG;
    (void)UF_CALL_CARE_TEXTS("UF_OBJ_ask_owning_part(childOccs[i], &owningPart)",
                             "UF_OBJ_ask_owning_part(childOccs[i], &owningPart)",
                             UF_OBJ_ask_owning_part(childOccurrence, &owningPart));
    // Zeroed buffers keep the message valid, with an empty name, if NX fills nothing in.
    char childName[kPartNameSize] = {};
    char ownerName[kPartNameSize] = {};
    (void)UF_ASSEM_ask_part_name_of_child(UF_ASSEM_ask_inst_of_part_occ(childOccurrence),
                                          childName);
    (void)UF_PART_ask_part_name(owningPart, ownerName);
    MZ_CREATION_WARNING(KivoCadXchg::warnLevelLost, "STL engine",
                        mzComStringC("Missing part file '") + utf8ToString(childName) +
                            "' referenced in assembly '" + utf8ToString(ownerName) + "'!");
}

// Recursive half of the walk: each loaded child goes back into findFacets, which reads that part
// and calls this function for its children in turn.
void collectComponents(const std::vector<tag_t>& children, stlFaceListT& faces,
                       const mat4x4d& matrix) {
    for (tag_t child : children) {
        double transform[4][4] = {};
        (void)UF_ASSEM_ask_transform_of_occ(child, transform);
        // The child's own placement stands on the left, so it acts before the parent's. With a
        // child at x = 10 in an assembly that is itself at x = 100, the child's origin goes from 0
        // to 10 to 110.
        mat4x4d childMatrix = multiplied(nxTransformToMatrix(transform), matrix);
        // No prototype means the component's part is not loaded: it is reported, and the export
        // goes on with the next child.
        const tag_t prototype = UF_ASSEM_ask_prototype_of_occ(child);
        if (prototype != NULL_TAG) {
            // The occurrence goes along as context, so the visibility test can fall back to its
            // instance when a faceted model has no solid.
            findFacets(prototype, faces, childMatrix, child);
        } else {
            warnMissingComponent(child);
        }
    }
}

// Gives an empty list for a part without a root occurrence, that is, one that is no assembly.
std::vector<tag_t> childOccurrencesOf(tag_t partTag) {
    const tag_t root = static_cast<tag_t>(UG_TRACED_CALL(UF_ASSEM_ask_root_part_occ(partTag)));
    std::vector<tag_t> children;
    if (root == NULL_TAG) {
        return children;
    }
    tag_t* childOccs = nullptr;
    const int count = UF_ASSEM_ask_part_occ_children(root, &childOccs);
    // NX allocates the array and the caller frees it, so the tags are copied out first. A negative
    // count is treated as zero.
    if (childOccs != nullptr) {
        children.assign(childOccs, childOccs + std::max(count, 0));
        UF_free(childOccs);
    }
    return children;
}

// A non-zero option bypasses both the level-of-detail models and the reuse of existing facets in
// findFacets. Without an entry the default "0" applies.
bool forceNewFacets() {
    int32_t force = 0;
    (void)KivoCadComm::getGlobalOptions(mzComStringC("vormnx"))
        .getOption(mzComStringC("INTERFACE"), mzComStringC("ForceCreateNew3DPreviews"),
                   mzComVariantC(mzComStringC("0")))
        .toInt(&force);
    return force != 0;
}

// An object that is not displayable counts as not blanked.
bool isBlanked(tag_t object) {
    const auto* displayable = objectOf<NXOpen::DisplayableObject>(object);
    return displayable != nullptr && displayable->IsBlanked();
}

bool hasLodName(tag_t model) {
    char name[kObjectNameSize] = {};
    // A model whose name cannot be read, for example an unnamed one, is no level-of-detail model.
    if (UF_OBJ_ask_name(model, name) != 0) {
        return false;
    }
    return std::strncmp(name, kLodPrefix, std::strlen(kLodPrefix)) == 0;
}

// The first visible, unblanked "QTR_LOD_" model of the part is read; true when there was one.
bool readLodModel(tag_t partTag, stlFaceListT& faces, mat4x4d& matrix, tag_t context,
                  const visibilitySetT& visible) {
    // NULL_TAG starts the cycle and also marks its end, hence both tests in the loop condition.
    tag_t model = NULL_TAG;
    while (UF_OBJ_cycle_objs_in_part(partTag, UF_faceted_model_type, &model) == 0 &&
           model != NULL_TAG) {
        if (facetedModelVisibleInContext(model, context, visible) && !isBlanked(model) &&
            hasLodName(model)) {
            // The search ends with the first match: further level-of-detail models show the same
            // part and would add its surface again.
            findVerts(model, faces, matrix);
            return true;
        }
    }
    return false;
}

// Whether the part's existing facets may be taken as they are: its first faceted model is
// visible and the part is unchanged since it was loaded.
bool existingFacetsCurrent(tag_t partTag, tag_t context, const visibilitySetT& visible) {
    tag_t model = NULL_TAG;
    const int code = UF_OBJ_cycle_objs_in_part(partTag, UF_faceted_model_type, &model);
    // Facets of a part changed since loading may no longer match its solids, so they are not
    // reused. Without a model there is nothing to reuse.
    if (model == NULL_TAG || UF_PART_is_modified(partTag)) {
        return false;
    }
    return code != 0 || facetedModelVisibleInContext(model, context, visible);
}

// Facets made for the export are read and deleted again: the user's part keeps only its own
// faceted models. True when any was made.
bool readNewFacets(tag_t partTag, stlFaceListT& faces, mat4x4d& matrix) {
    // Every model in this list was created by the call below, so deleting it cannot remove one the
    // user's part had before.
    const std::vector<unsigned int> models = facetVisibleBodies(partTag);
    for (unsigned int model : models) {
        findVerts(model, faces, matrix);
        (void)UF_CALL_CARE(UF_OBJ_delete_object(model));
    }
    // False tells findFacets that nothing could be faceted, and it then turns to the bodies'
    // existing models.
    return !models.empty();
}

void readExistingFacets(tag_t partTag, stlFaceListT& faces, mat4x4d& matrix, tag_t context,
                        const visibilitySetT& visible) {
    auto* part = objectOf<NXOpen::Part>(partTag);
    if (part == nullptr) {
        return;
    }
    // Takes at most one model per body, so a body with several faceted models is not written more
    // than once.
    for (NXOpen::Body* body : part->Bodies()->ToArray()) {
        if (body->IsBlanked()) {
            continue;
        }
        int count = 0;
        tag_t* models = nullptr;
        (void)UF_FACET_ask_models_of_solid(body->Tag(), &count, &models);
        // The last entry of NX's list is chosen. Its tag is copied before the array is freed
        // below.
        const tag_t last = models != nullptr && count > 0 ? models[count - 1] : NULL_TAG;
        if (models != nullptr) {
            UF_free(models);
        }
        if (last != NULL_TAG && facetedModelVisibleInContext(last, context, visible)) {
            findVerts(last, faces, matrix);
        }
    }
}

// NX hands the load status to the caller, who has to dispose of it; null is accepted.
void disposeStatus(NXOpen::PartLoadStatus* status) {
    if (status != nullptr) {
        status->Dispose();
    }
}

void loadFully(tag_t partTag) {
    auto* part = objectOf<NXOpen::BasePart>(partTag);
    if (part != nullptr && !part->IsFullyLoaded()) {
        disposeStatus(part->LoadFully());
    }
}

} // namespace

// Order matters: the part is displayed, its visible objects are collected, the components are read
// recursively, and then one source is chosen for the part's own triangles. Component triangles
// therefore come before the part's own in faces. The sources are tried in turn and the function
// returns once one has delivered, so the same bodies are not read from two of them.
void findFacets(unsigned int partTag, stlFaceListT& faces, matrixC4x4<double>& matrix,
                unsigned int contextOccurrence) {
    const std::vector<tag_t> children = childOccurrencesOf(partTag);
    // Must live until the function returns: visibility and facets are asked of the displayed part.
    displayPartScopeC display(partTag);
    (void)UF_VIEW_fit_view(NULL_TAG, 1.0);
    logical isFamilyInstance = false;
    (void)UF_PART_is_family_instance(partTag, &isFamilyInstance);
    // Collected before the recursion, while this part's work view is current.
    const visibilitySetT visible = visibleObjects(partTag);
    // Each nested call displays its own component and restores the display on return, so this part
    // is current again for the steps below.
    collectComponents(children, faces, matrix);
    const bool force = forceNewFacets();
    tag_t firstModel = NULL_TAG;
    (void)UF_OBJ_cycle_objs_in_part(partTag, UF_faceted_model_type, &firstModel);
    // Tried before loadFully, so a part with a suitable level-of-detail model is exported without
    // being loaded fully.
    if (!force && firstModel != NULL_TAG &&
        readLodModel(partTag, faces, matrix, contextOccurrence, visible)) {
        return;
    }
    loadFully(partTag);
    tag_t solid = NULL_TAG;
    (void)UF_OBJ_cycle_objs_in_part(partTag, UF_solid_type, &solid);
    // A pure assembly has no geometry of its own; its components have been read already.
    if (!children.empty() && solid == NULL_TAG) {
        return;
    }
    const bool reuse = !force && existingFacetsCurrent(partTag, contextOccurrence, visible);
    // New facets are made when the existing ones cannot be reused. A family instance is left out
    // of that and, like a part where no body could be faceted, gets by with the existing models.
    if (!reuse && !isFamilyInstance && readNewFacets(partTag, faces, matrix)) {
        return;
    }
    readExistingFacets(partTag, faces, matrix, contextOccurrence, visible);
}

// Reads one faceted model into the list. A model whose facets may have more or fewer than three
// vertices adds nothing, because stlFace has room for exactly three.
void findVerts(unsigned int facetedModel, stlFaceListT& faces, matrixC4x4<double>& matrix) {
    int maxVerts = 0;
    if (UF_FACET_ask_max_facet_verts(facetedModel, &maxVerts) != 0 || maxVerts != kTriangle) {
        return;
    }
    const tag_t bodyTag = facetedModel;
    // The value -1 both starts the cycle and marks its end; if the first call finds no facet, the
    // loop is not entered.
    int facet_id = -1;
    (void)UF_CALL_CARE_TEXTS("UF_FACET_cycle_facets( bodyTag, &facet_id )",
                             "UF_FACET_cycle_facets( bodyTag, &facet_id )",
                             UF_FACET_cycle_facets(bodyTag, &facet_id));
    // Decided once per model, which spares the matrix product per vertex for parts in their own
    // coordinates.
    const bool transform = !isIdentity(matrix);
    while (facet_id != -1) {
        double vertices[kTriangle][3] = {};
        int count = 0;
        // A facet that cannot be read is passed over before append, so no half-filled triangle
        // enters the list.
        if (UF_FACET_ask_vertices_of_facet(bodyTag, facet_id, &count, vertices) == 0 &&
            count == kTriangle) {
            stlFace& face = faces.append();
            double* corners[kTriangle] = {face.v1, face.v2, face.v3};
            for (int i = 0; i < kTriangle; ++i) {
                vec3d point(vertices[i][0], vertices[i][1], vertices[i][2]);
                if (transform) {
                    point = transformPoint(point, matrix);
                }
                corners[i][0] = point.x;
                corners[i][1] = point.y;
                corners[i][2] = point.z;
            }
            // The normal is the cross product of two edges from the first corner, taken after the
            // transformation so that it fits the placed triangle. Corners (0,0,0), (2,0,0),
            // (0,3,0) give n = (0,0,6) with length 6, hence (0,0,1). Its side follows from the
            // order of the corners.
            const double a[3] = {face.v2[0] - face.v1[0], face.v2[1] - face.v1[1],
                                 face.v2[2] - face.v1[2]};
            const double b[3] = {face.v3[0] - face.v1[0], face.v3[1] - face.v1[1],
                                 face.v3[2] - face.v1[2]};
            const double n[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2],
                                 a[0] * b[1] - a[1] * b[0]};
            const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
            // A triangle of zero area has no direction; (0, 0, 0) is what STL readers accept.
            const double scale = length > 0.0 ? 1.0 / length : 0.0;
            for (int i = 0; i < 3; ++i) {
                face.normal[i] = n[i] * scale;
            }
        }
        // After an error the id may not have advanced; leaving the loop prevents an endless run on
        // the same facet.
        if (UF_FACET_cycle_facets(bodyTag, &facet_id) != 0) {
            break;
        }
    }
}

// Tests run from the model's own state to its owner: displayable, layer and blanking, subtype, and
// last the lookup in the set from visibleObjects.
bool facetedModelVisibleInContext(unsigned int object, unsigned int contextOccurrence,
                                  visibilitySetT visible) {
    if (!UF_OBJ_is_displayable(object)) {
        return false;
    }
    UF_OBJ_disp_props_t properties{};
    (void)UF_OBJ_ask_display_properties(object, &properties);
    int layerStatus = 0;
    (void)UF_LAYER_ask_status(properties.layer, &layerStatus);
    if (properties.blank_status == UF_OBJ_BLANKED || layerStatus == UF_LAYER_INACTIVE_LAYER ||
        properties.layer > UF_LAYER_MAX_LAYER) {
        return false;
    }
    int type = 0;
    // Starts at a value that is not accepted, so a failed query leads to a refusal.
    int subtype = -1;
    (void)UF_OBJ_ask_type_and_subtype(object, &type, &subtype);
    if (subtype != kModelledSubtype && subtype != kImportedSubtype) {
        return false;
    }
    const tag_t facetBodyTag = object;
    tag_t targetObject = NULL_TAG;
    (void)UF_CALL_CARE(UF_FACET_ask_available_solid(facetBodyTag, &targetObject));
    // The lookup key is found in three steps: the model's solid, else the instance of the context
    // occurrence, else the model itself. They match the kinds of keys visibleObjects enters.
    if (targetObject == NULL_TAG && contextOccurrence != NULL_TAG &&
        UF_ASSEM_is_part_occurrence(contextOccurrence)) {
        targetObject = UF_ASSEM_ask_inst_of_part_occ(contextOccurrence);
    }
    if (targetObject == NULL_TAG) {
        targetObject = object;
    }
    return visible.count(targetObject) != 0;
}

// Creates one model per suitable body in the part. They stay there until the caller deletes them,
// as readNewFacets does.
std::vector<unsigned int> facetVisibleBodies(unsigned int partTag) {
    std::vector<unsigned int> models;
    auto* part = objectOf<NXOpen::Part>(partTag);
    if (part == nullptr) {
        return models;
    }
    if (!part->IsFullyLoaded()) {
        disposeStatus(part->LoadThisPartFully());
    }
    for (NXOpen::Body* body : part->Bodies()->ToArray()) {
        const int layer = body->Layer();
        if (layer < 1 || layer > UF_LAYER_MAX_LAYER || body->IsBlanked()) {
            continue;
        }
        tag_t model = NULL_TAG;
        // A null parameter block selects NX's defaults. A body that cannot be faceted is left out
        // and the others continue.
        if (UF_FACET_facet_solid(body->Tag(), nullptr, &model) == 0 && model != NULL_TAG) {
            models.push_back(model);
        }
    }
    return models;
}
