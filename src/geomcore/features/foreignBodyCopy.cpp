// The copy of an opened foreign part's solid bodies into the part being built: each body's
// features pasted together into the displayed part, and moved into its component's system when
// the body lies in a component.
#include "geomcore/meta3dCommands.h"

#include "buildercommon/restoreDisplayAndWorkPart.h"
#include "geomcore/features/featureCommandFrame.h"

#include "vormlib/ugcomponents.h"
#include "vormlib/ugtools.h"

#include "uf.h"
#include "uf_assem.h"
#include "uf_modl.h"
#include "uf_modl_feat.h"
#include "uf_obj.h"
#include "uf_part.h"

#include <array>
#include <optional>
#include <set>
#include <vector>

namespace {

// UF_MODL_move_feature: from one coordinate system into another.
constexpr int kSystemToSystem = 2;
// UF_MODL_copy_paste_features: expressions and parents as NX's paste dialog does them.
constexpr int kExpressionTransferMode = 1;
constexpr int kParentMode = 1;

// The system a copy is moved into: the component's origin and orientation.
struct componentSystemS {
    std::array<double, 3> origin{};
    std::array<double, 9> rows{};
};

// Puts back the display part and work occurrence when an exception leaves the copy.
class displayRestoreOnThrowC {
public:
    displayRestoreOnThrowC() : m_saved(currentDisplayAndWorkPart()) {}
    ~displayRestoreOnThrowC() {
        if (!m_done) {
            restoreDisplayAndWorkPart(m_saved);
        }
    }
    displayRestoreOnThrowC(const displayRestoreOnThrowC&) = delete;
    displayRestoreOnThrowC& operator=(const displayRestoreOnThrowC&) = delete;

    // The normal way out: display part and work occurrence as before, checked.
    void restore() {
        m_done = true;
        (void)UF_CALL_CARE(UF_PART_set_display_part(m_saved.displayPart));
        (void)UF_CALL_CARE(UF_ASSEM_set_work_occurrence(m_saved.workOccurrence));
    }

private:
    displayAndWorkPartS m_saved;
    bool m_done = false;
};

std::optional<componentSystemS> componentSystemOf(tag_t body) {
    tag_t component = NULL_TAG;
    if (UF_CALL_CARE(UF_ASSEM_ask_parent_component(body, &component)) != 0 ||
        component == NULL_TAG) {
        return std::nullopt;
    }
    char partName[3469] = {};
    char refsetName[513] = {};
    char instanceName[513] = {};
    double transform[4][4] = {};
    componentSystemS system;
    if (UF_CALL_CARE(UF_ASSEM_ask_component_data(component, partName, refsetName, instanceName,
                                                 system.origin.data(), system.rows.data(),
                                                 transform)) != 0) {
        return std::nullopt;
    }
    return system;
}

std::vector<tag_t> bodyFeatures(tag_t body) {
    std::vector<tag_t> features;
    uf_list_p_t list = NULL_TAG;
    if (UF_CALL_CARE(UF_MODL_ask_body_feats(body, &list)) != 0) {
        return features;
    }
    int count = 0;
    (void)UF_CALL_CARE(UF_MODL_ask_list_count(list, &count));
    for (int i = 0; i < count; ++i) {
        tag_t feature = NULL_TAG;
        if (UF_CALL_CARE(UF_MODL_ask_list_item(list, i, &feature)) == 0) {
            features.push_back(feature);
        }
    }
    (void)UF_CALL_CARE(UF_MODL_delete_list(&list));
    return features;
}

// The copies, once each, moved from the absolute system into the component's.
void moveIntoComponent(const std::vector<tag_t>& copies, const componentSystemS& system) {
    std::array<double, 24> systems = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1};
    for (size_t i = 0; i < 3; ++i) {
        systems[12 + i] = system.origin[i];
    }
    for (size_t i = 0; i < 9; ++i) {
        systems[15 + i] = system.rows[i];
    }
    uf_list_p_t list = NULL_TAG;
    if (UF_CALL_CARE(UF_MODL_create_list(&list)) != 0) {
        return;
    }
    std::set<tag_t> listed;
    for (tag_t copy : copies) {
        if (copy != NULL_TAG && listed.insert(copy).second) {
            (void)UF_CALL_CARE(UF_MODL_put_list_item(list, copy));
        }
    }
    (void)UF_CALL_CARE(UF_MODL_move_feature(list, kSystemToSystem, systems.data()));
    (void)UF_CALL_CARE(UF_MODL_delete_list(&list));
}

// Every feature of the body in one paste into the displayed part; a failed call is reported
// and the body left out.
void copyBody(tag_t body) {
    const std::optional<componentSystemS> system = componentSystemOf(body);
    int type = 0;
    int subtype = 0;
    if (UF_CALL_CARE(UF_OBJ_ask_type_and_subtype(body, &type, &subtype)) != 0 ||
        subtype != UF_solid_body_subtype) {
        return;
    }
    std::vector<tag_t> features = bodyFeatures(body);
    if (features.empty()) {
        return;
    }
    tag_t* parents = nullptr;
    char** parentNames = nullptr;
    int parentCount = 0;
    if (UF_CALL_CARE(UF_MODL_ask_references_of_features(features.data(),
                                                        static_cast<int>(features.size()), &parents,
                                                        &parentNames, &parentCount)) != 0) {
        return;
    }
    std::vector<tag_t> newParents(static_cast<size_t>(parentCount), NULL_TAG);
    tag_t* copies = nullptr;
    if (UF_CALL_CARE(UF_MODL_copy_paste_features(
            features.data(), static_cast<int>(features.size()), parents, newParents.data(),
            parentCount, kExpressionTransferMode, kParentMode, &copies)) == 0 &&
        copies != nullptr) {
        if (system.has_value()) {
            moveIntoComponent(std::vector<tag_t>(copies, copies + features.size()), *system);
        }
    }
    UF_free(copies);
    if (parentCount > 0) {
        UF_free_string_array(parentCount, parentNames);
        UF_free(parents);
    }
}

void copyBodies(tag_t sourcePart, tag_t targetPart) {
    fullyLoadComponents(sourcePart);
    displayRestoreOnThrowC display;
    (void)UF_CALL_CARE(UF_PART_set_display_part(targetPart));
    tag_t body = NULL_TAG;
    while (UF_CALL_CARE(UF_OBJ_cycle_objs_in_part(sourcePart, UF_solid_type, &body)) == 0 &&
           body != NULL_TAG) {
        copyBody(body);
    }
    display.restore();
}

} // namespace

void meta3dComFeatForeignC::copyBodyFeatures(uint32_t sourcePart, uint32_t targetPart) {
    runFeatureCommand(__PRETTY_FUNCTION__, __LINE__, "copyBodyFeatures( sourcePart, targetPart )",
                      [&]() { copyBodies(sourcePart, targetPart); });
}
