// The Parasolid export: the visible solid bodies of the part, as NX's work part, handed to
// UF_PS_export_data inside an undo mark that is rolled back on every path; and the visible
// layers of a part that hold objects.
#include "vormlib/ugexports.h"

#include "vormlib/exportTargetC.h"
#include "vormlib/internal/undoRollbackScopeC.h"
#include "vormlib/ugbodies.h"
#include "vormlib/ugtools.h"
#include "vormlib/workPartSwitchC.h"

#include "buildercommon/nxText.h"

#include "NXOpen/Body.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/Session.h"
#include "uf_layer.h"
#include "uf_modl.h"
#include "uf_ps.h"

#include <string>
#include <vector>

namespace {

void writeXt(const mzComStringC& outputFile) {
    uf_list_p_t list = 0;
    (void)UF_MODL_create_list(&list);
    for (NXOpen::Body* body :
         getAllBodiesInModel(NXOpen::Session::GetSession()->Parts()->Work(), false, false)) {
        (void)UF_MODL_put_list_item(list, body->Tag());
    }
    const std::string name = Str2NXStr(outputFile).str();
    (void)UF_PS_export_data(list, name.c_str());
    (void)UF_MODL_delete_list(&list);
}

int32_t savePartAsXTBody(tag_t partTag, const mzComStringC& fileName) {
    exportTargetC target(fileName);
    if (!checkExportTarget(target, fileName, "x_t", "Parasolid")) {
        return 0;
    }
    workPartSwitchC workPart(partTag);
    undoRollbackScopeC mark;
    writeXt(target.temporaryName());
    mark.rollBack();
    return target.replaceTarget() ? 1 : 0;
}

std::vector<int> visibleLayersBody(NXOpen::Part* part) {
    std::vector<int> layers;
    if (part == nullptr) {
        return layers;
    }
    // NX's layer calls answer for the work part: the part asked about is made the work part.
    workPartSwitchC workPart(part->Tag());
    for (int layer = 1; layer <= UF_LAYER_MAX_LAYER; ++layer) {
        int status = 0;
        (void)UF_LAYER_ask_status(layer, &status);
        if (status == UF_LAYER_INACTIVE_LAYER) {
            continue;
        }
        tag_t object = NULL_TAG;
        (void)UF_LAYER_cycle_by_layer(layer, &object);
        if (object != NULL_TAG) {
            layers.push_back(layer);
        }
    }
    return layers;
}

} // namespace

int32_t savePartAsXT(const unsigned int& partTag, mzComStringC fileName) {
    return UG_PUBLIC_FUNCTION("savePartAsXT(partTag, fileName)",
                              savePartAsXTBody(partTag, fileName));
}

std::vector<int> getVisibleLayersWithObjects(NXOpen::Part* part) {
    return visibleLayersBody(part);
}

std::vector<int> collectVisibleLayers(NXOpen::Part* part) {
    std::vector<int> layers = visibleLayersBody(part);
    std::erase_if(layers, [](int layer) { return layer > 255; });
    return layers;
}
