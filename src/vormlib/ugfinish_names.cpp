// Systematic names of the faces and edges of a built part: after the feature that made them, or
// after the face's type.
#include "vormlib/ugfinish.h"

#include "vormlib/ugbodies.h"
#include "vormlib/ugtools.h"

#include "buildercommon/nxText.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/Body.h"
#include "NXOpen/Features/Feature.h"
#include "NXOpen/Features/FeatureCollection.h"
#include "uf_modl.h"
#include "uf_modl_topo.h"
#include "uf_obj.h"

#include <map>
#include <vector>

namespace {

using namespace NXOpen;

// clang-format off
struct faceWordS {
    // NX's face type number, as UF_MODL_ask_face_type gives it.
    int type;
    const char* prefix;
};
// Each prefix must stand here once: createFaceNamesBody counts by the address of the text, not by
// its letters.
const faceWordS kFaceWords[] = {
    {16, "CYL_FACE"},   {17, "CON_FACE"},   {18, "SPHERE_FACE"}, {19, "TOR_FACE"},
    {20, "SWEPT_FACE"}, {22, "PLAN_FACE"},  {23, "BLEND_FACE"},  {43, "PAR_FACE"},
    {65, "OFF_FACE"},   {66, "FOR_FACE"},
};
// clang-format on
const char* const kUnknownFace = "UNK_FACE";

// Returns the table's own pointer, so equal types always yield the same counter key. A type not
// listed, such as 21, falls through to the unknown word.
const char* prefixOf(int type) {
    for (const faceWordS& word : kFaceWords) {
        if (word.type == type) {
            return word.prefix;
        }
    }
    return kUnknownFace;
}

// Copies the tags out in list order. The list still belongs to the caller, who deletes it after
// the loop. An item NX does not fill in stays as NULL_TAG, which the callers pass over.
std::vector<tag_t> itemsOf(uf_list_p_t list) {
    int count = 0;
    (void)UF_MODL_ask_list_count(list, &count);
    std::vector<tag_t> items;
    for (int i = 0; i < count; ++i) {
        tag_t item = NULL_TAG;
        (void)UF_MODL_ask_list_item(list, i, &item);
        items.push_back(item);
    }
    return items;
}

// The associated feature with the greatest timestamp, the first among equals; nullptr for none.
Features::Feature* newestOf(const std::vector<Features::Feature*>& features) {
    Features::Feature* newest = nullptr;
    for (Features::Feature* feature : features) {
        // The strict comparison keeps the earlier entry on a tie: timestamps 5, 9, 9 give the
        // second feature. Null entries are skipped.
        if (feature != nullptr &&
            (newest == nullptr || feature->Timestamp() > newest->Timestamp())) {
            newest = feature;
        }
    }
    return newest;
}

using featureCountersT = std::map<Features::Feature*, unsigned int>;

// "<feature><infix><n>" with the feature's next counter, as an NX object name.
NXString nameAfter(Features::Feature* feature, const char* infix, featureCountersT& counters) {
    // A feature seen for the first time starts at 0, as the map creates its counter with that
    // value; the increment comes after the read, so the numbers run 0, 1, 2.
    const unsigned int n = counters[feature]++;
    return makeNXObjectName(NXStr2Str(feature->GetFeatureName()) + mzComStringC(infix) +
                            mzComStringC::number(n));
}

void nameFaces(Part* part, Body* body) {
    uf_list_p_t faceList = NULL_TAG;
    (void)UF_CALL(UF_MODL_ask_body_faces(body->Tag(), &faceList));
    // Local to one call, so numbering restarts on each body: a feature with faces on two bodies
    // gives "_face_0" on both.
    featureCountersT counters;
    for (tag_t tag : itemsOf(faceList)) {
        auto* face = dynamic_cast<Face*>(NXObjectManager::Get(tag));
        Features::Feature* feature =
            face ? newestOf(part->Features()->GetAssociatedFeaturesOfFace(face)) : nullptr;
        // Faces without a feature use up no number.
        if (feature != nullptr) {
            face->SetName(nameAfter(feature, "_face_", counters));
        }
    }
    (void)UF_CALL_CARE(UF_MODL_delete_list(&faceList), "Error while deleting list.");
}

void nameEdges(Part* part, Body* body) {
    uf_list_p_t edgeList = NULL_TAG;
    (void)UF_CALL(UF_MODL_ask_body_edges(body->Tag(), &edgeList));
    // Separate from the face counters, so a feature's edges also start at 0.
    featureCountersT counters;
    for (tag_t tag : itemsOf(edgeList)) {
        auto* edge = dynamic_cast<Edge*>(NXObjectManager::Get(tag));
        Features::Feature* feature =
            edge ? newestOf(part->Features()->GetAssociatedFeaturesOfEdge(edge)) : nullptr;
        if (feature != nullptr) {
            edge->SetName(nameAfter(feature, "_edge_", counters));
        }
    }
    (void)UF_CALL_CARE(UF_MODL_delete_list(&edgeList), "Error while deleting list.");
}

int32_t createFaceAndEdgeNamesBody(Part* part) {
    // Checked inside the traced body, so a call with a null part is still traced.
    if (part == nullptr) {
        return 0;
    }
    for (Body* body : *part->Bodies()) {
        nameFaces(part, body);
        nameEdges(part, body);
    }
    return 0;
}

int32_t createFaceNamesBody(tag_t part) {
    // Declared outside the body loop so that numbers run on across bodies: if the first has six
    // planar faces, PLAN_FACE0 to PLAN_FACE5, the next body's first is PLAN_FACE6.
    std::map<const char*, unsigned int> counters;
    for (tag_t body : getAllBodiesfromPart(part)) {
        if (body == NULL_TAG) {
            continue;
        }
        uf_list_p_t faceList = NULL_TAG;
        (void)UF_CALL(UF_MODL_ask_body_faces(body, &faceList));
        for (tag_t face : itemsOf(faceList)) {
            if (face == NULL_TAG) {
                continue;
            }
            // 0 is not in the table, so a type NX leaves unset leads to the unknown word.
            int type = 0;
            (void)UF_CALL(UF_MODL_ask_face_type(face, &type));
            const char* prefix = prefixOf(type);
            const mzComStringC name =
                mzComStringC(prefix) + mzComStringC::number(counters[prefix]++);
            (void)UF_CALL(UF_OBJ_set_name(face, Str2NXStr(name).GetUTF8Text()));
        }
        (void)UF_CALL_CARE(UF_MODL_delete_list(&faceList), "Error while deleting list.");
    }
    return 0;
}

} // namespace

void createFaceAndEdgeNames(NXOpen::Part* part) {
    (void)UG_PUBLIC_FUNCTION("createFaceAndEdgeNames(thePart)", createFaceAndEdgeNamesBody(part));
}

void createFaceNames(tag_t& part) {
    (void)UG_PUBLIC_FUNCTION("createFaceNames( activePart )", createFaceNamesBody(part));
}
