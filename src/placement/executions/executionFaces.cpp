// The faces a pick stands for (see executionFaces.h).

#include "placement/executions/executionFaces.h"

#include "vormlib/ugbodies.h"
#include "vormlib/ugtools.h"

#include "uf_assem.h"
#include "uf_modl.h"
#include "uf_modl_topo.h"
#include "uf_obj.h"
#include "uf_part.h"

#include <vector>

namespace PlacementStrategies {

// Resolves what the user picked to one face tag, using NX's modelling and assembly queries and
// keeping nothing between calls. One function walks the faces next to an edge; the other branches
// on the type of the pick and, where needed, searches again by the picked point. Failure shows
// only as NULL_TAG, so callers test for it before they use the face.
tag_t planarFaceOfEdge(tag_t edge) {
    uf_list_p_t faces = NULL_TAG;
    if (UF_CALL(UF_MODL_ask_edge_faces(edge, &faces)) != 0) {
        return NULL_TAG;
    }
    // A count that cannot be read stays 0, so the loop is skipped and the answer is NULL_TAG.
    int count = 0;
    (void)UF_MODL_ask_list_count(faces, &count);
    tag_t planar = NULL_TAG;
    for (int i = 0; i < count; ++i) {
        tag_t face = NULL_TAG;
        int type = 0;
        (void)UF_MODL_ask_list_item(faces, i, &face);
        if (UF_CALL(UF_MODL_ask_face_type(face, &type)) == 0 && type == UF_MODL_PLANAR_FACE) {
            // There is no break, so a later planar face replaces an earlier one.
            planar = face;
        }
    }
    (void)UF_CALL(UF_MODL_delete_list(&faces));
    return planar;
}

tag_t pickedSurface(const PointObjS& pick) {
    int type = 0;
    int subtype = 0;
    (void)UF_OBJ_ask_type_and_subtype(pick.tag, &type, &subtype);
    if (type == UF_solid_type && subtype == UF_solid_face_subtype) {
        if (UF_ASSEM_is_occurrence(pick.tag) &&
            UF_ASSEM_ask_work_part() != UF_PART_ask_display_part()) {
            const tag_t prototype = UF_ASSEM_ask_prototype_of_occ(pick.tag);
            return prototype != NULL_TAG ? findFaceAtPoint(prototype, pick.point) : NULL_TAG;
        }
        return pick.tag;
    }
    if (type == UF_point_type) {
        const std::vector<tag_t> hits =
            getAllObjOccsAlongVector(UF_ASSEM_ask_work_part(), pick.point, 0.0, 1, 0);
        return hits.empty() ? NULL_TAG : findFaceAtPoint(hits.front(), pick.point);
    }
    return NULL_TAG;
}

} // namespace PlacementStrategies
