// Small bridges between the program's values and NX: matrix and coordinate-system objects from
// placements, the insertion point the user indicates, and sections filled from curves, sketches
// and features.
#include "vormlib/uggeomtools.h"

#include "vormlib/internal/geomToolsSupport.h"
#include "vormlib/ugtools.h"
#include "vormlib/uiLockScopeC.h"

#include "buildercommon/errorC.h"
#include "buildercommon/nxText.h"

#include "link/creationWarning.h"
#include "link/linkState.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/Curve.h"
#include "NXOpen/Features/Feature.h"
#include "NXOpen/Section.h"
#include "NXOpen/Sketch.h"
#include "NXOpen/TaggedObject.h"
#include "uf_csys.h"
#include "uf_mtx.h"
#include "uf_ui.h"

#include <vector>

namespace {

constexpr int32_t kScreenPositionIndicated = 1;

// The values NX's C calls take from a 4x4 placement: its translation as a point.
struct ugPlacementS {
    const mat4x4d& matrix;
    ugPointS getTVec() const { return ugPointS(matrixRow(matrix, 3)); }
};

tag_t matrixObjectOf(const vec3d& xAxis, const vec3d& yAxis) {
    ugPointS x(xAxis);
    ugPointS y(yAxis);
    double retDoubles[9] = {};
    tag_t matret = NULL_TAG;
    // clang-format off
    (void)UF_CALL_CARE(UF_MTX3_initialize(x.getDataPtr(),y.getDataPtr(),retDoubles),
                       "Error while creating 3x3 Matrix for CSYS.");
    (void)UF_CALL_CARE(UF_CSYS_create_matrix(retDoubles,&matret),
                       "Error while creating 3x3 Matrix for CSYS.");
    // clang-format on
    return matret;
}

// Asks NX for the point under the lock in force. Answers NX's response.
int32_t askScreenPosition(vectorC3d<double>& pos) {
    const mzComStringC prompt = zTR("Einfügepunkt wählen:");
    double position[3] = {0.0, 0.0, 0.0};
    tag_t view = NULL_TAG;
    int response = 0;
    (void)UF_UI_specify_screen_position(Str2NXStr(prompt).GetUTF8Text(), nullptr, nullptr, position,
                                        &view, &response);
    // A cancel gives no point: the caller's value is kept rather than overwritten by zeros.
    if (response == kScreenPositionIndicated) {
        pos = {position[0], position[1], position[2]};
    }
    return response;
}

NXOpen::SelectionIntentRule* ruleOf(NXOpen::Part* part, NXOpen::TaggedObject* object) {
    if (auto* curve = dynamic_cast<NXOpen::Curve*>(object)) {
        return part->ScRuleFactory()->CreateRuleCurveDumb({curve});
    }
    NXOpen::Features::Feature* feature = nullptr;
    if (auto* sketch = dynamic_cast<NXOpen::Sketch*>(object)) {
        feature = sketch->Feature();
    }
    if (feature == nullptr) {
        feature = dynamic_cast<NXOpen::Features::Feature*>(object);
    }
    if (feature == nullptr) {
        throw errorC(mzComStringC("Stupid curve"));
    }
    return part->ScRuleFactory()->CreateRuleCurveFeature({feature});
}

} // namespace

tag_t mat2ugmat(const matrixC3x3<double>& mat) {
    const auto& m = mat.m;
    return matrixObjectOf({m[0][0], m[0][1], m[0][2]}, {m[1][0], m[1][1], m[1][2]});
}

tag_t mat2ugmat(const matrixC4x4<double>& placement) {
    const tag_t matret = matrixObjectOf(matrixRow(placement, 0), matrixRow(placement, 1));
    const ugPlacementS mat{placement};
    tag_t ret = NULL_TAG;
    // clang-format off
    (void)UF_CALL_CARE(UF_CSYS_create_csys(mat.getTVec().getDataPtr(),matret,&ret),
                       "Could not create CSYS.");
    // clang-format on
    return ret;
}

int32_t getScreenPosition(vectorC3d<double>& pos) {
    int32_t response = 0;
    {
        const uiLockScopeC lock;
        if (lock.refused()) {
            return 0;
        }
        if (lock.held()) {
            response = askScreenPosition(pos);
        }
    }
    if (response == kScreenPositionIndicated) {
        return 1;
    }
    MZ_CREATION_WARNING(KivoCadXchg::warnLevelNote, "Creation engine",
                        "Screen position selection aborted.");
    return response;
}

void populateSection(pageMemC<unsigned int> tags, NXOpen::Section* section) {
    NXOpen::Part* part = ugWorkPart();
    section->AllowSelfIntersection(false);
    for (uint64_t i = 0; i < tags.count(); ++i) {
        NXOpen::SelectionIntentRule* rule = ruleOf(part, NXOpen::NXObjectManager::Get(tags.at(i)));
        const std::vector<NXOpen::SelectionIntentRule*> rules{rule};
        section->AddToSection(rules, nullptr, nullptr, nullptr, NXOpen::Point3d{},
                              NXOpen::Section::ModeCreate, false);
    }
}
