// How a built part looks: the display orientation the neutral document stores, and object
// colours from RGB values.
#include "vormlib/ugfinish.h"

#include "buildercommon/nxText.h"

#include "model/m3d/m3dDocumentDisplayC.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/Body.h"
#include "NXOpen/Features/ColorFeatureBuilder.h"
#include "NXOpen/Features/Feature.h"
#include "NXOpen/Features/FeatureCollection.h"
#include "NXOpen/NXColor.h"
#include "NXOpen/NXException.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/Session.h"
#include "NXOpen/View.h"
#include "NXOpen/ViewCollection.h"
#include "uf.h"
#include "uf_disp.h"
#include "uf_obj.h"

namespace {

using namespace NXOpen;

constexpr int kComponentType = 63;
constexpr int kRgbModel = 0;
constexpr int kClosestByDistance = 1;

// The palette index closest to rgb; false when NX finds none.
bool closestColor(const double rgb[3], int& index) {
    return UF_DISP_ask_closest_color(kRgbModel, rgb, kClosestByDistance, &index) == 0;
}

// Destroys the builder on every way out.
struct destroyBuilderS {
    Features::ColorFeatureBuilder* builder;
    ~destroyBuilderS() { builder->Destroy(); }
};

bool colorFeature(tag_t feature, const double rgb[3]) {
    int index = 0;
    if (!closestColor(rgb, index)) {
        return false;
    }
    char* colorName = nullptr;
    double paletteRgb[3] = {0.0, 0.0, 0.0};
    (void)UF_DISP_ask_color(index, kRgbModel, &colorName, paletteRgb);
    const NXString name(colorName != nullptr ? colorName : "");
    UF_free(colorName);
    tag_t partTag = NULL_TAG;
    (void)UF_OBJ_ask_owning_part(feature, &partTag);
    auto* part = dynamic_cast<BasePart*>(NXObjectManager::Get(partTag));
    auto* target = dynamic_cast<Features::Feature*>(NXObjectManager::Get(feature));
    if (part == nullptr || target == nullptr) {
        return false;
    }
    try {
        Features::ColorFeatureBuilder* builder =
            part->Features()->CreateColorFeatureBuilder(nullptr);
        const destroyBuilderS destroy{builder};
        builder->SetSpecifyColor(0);
        NXColor* color = nullptr;
        try {
            color = part->Colors()->Find(name);
        } catch (const NXException&) {
            return false; // the palette entry has no name the part's colours know
        }
        builder->SetColor(color);
        (void)builder->SelectFeature()->Add(target);
        (void)builder->Commit();
        return true;
    } catch (const NXException&) {
        return false;
    }
}

// The object that takes the colour of a component or any other object: the component itself,
// else the first body of the owning part.
tag_t colorTarget(tag_t object, int type) {
    if (type == kComponentType) {
        return object;
    }
    tag_t partTag = NULL_TAG;
    (void)UF_OBJ_ask_owning_part(object, &partTag);
    auto* part = dynamic_cast<Part*>(NXObjectManager::Get(partTag));
    if (part == nullptr) {
        return NULL_TAG;
    }
    const std::vector<Body*> bodies = part->Bodies()->ToArray();
    return bodies.empty() ? NULL_TAG : bodies.front()->Tag();
}

bool colorObject(tag_t object, int type, const double rgb[3]) {
    const tag_t target = colorTarget(object, type);
    if (target == NULL_TAG || !UF_OBJ_is_displayable(target)) {
        return false;
    }
    int index = 0;
    if (!closestColor(rgb, index)) {
        return false;
    }
    return UF_OBJ_set_color(target, index) == 0;
}

} // namespace

bool applyDisplayOrientation(m3dPartC& document) {
    if (!document.hasDisplayPlacement()) {
        return false;
    }
    m3dDocumentDisplayC placement = document.getDisplayPlacement();
    if (!placement.hasMatrix()) {
        return false;
    }
    // Values 1 to 16 in storage order are m[0][0] ... m[3][3]; the view takes the columns of
    // the upper-left block as its rows.
    const mat4x4d mat = placement.getMatrixNode().getMatrix();
    Matrix3x3 orientation;
    orientation.Xx = mat.m[0][0];
    orientation.Xy = mat.m[1][0];
    orientation.Xz = mat.m[2][0];
    orientation.Yx = mat.m[0][1];
    orientation.Yy = mat.m[1][1];
    orientation.Yz = mat.m[2][1];
    orientation.Zx = mat.m[0][2];
    orientation.Zy = mat.m[1][2];
    orientation.Zz = mat.m[2][2];
    Part* display = Session::GetSession()->Parts()->Display();
    if (display == nullptr) {
        return false;
    }
    View* view = display->Views()->WorkView();
    if (view == nullptr) {
        return false;
    }
    view->SetRotationTranslationScale(orientation, view->Origin(), view->Scale());
    return true;
}

bool setObjectColor(tag_t object, const double rgb[3]) {
    int type = -3;
    int subtype = 0;
    (void)UF_OBJ_ask_type_and_subtype(object, &type, &subtype);
    if (type == UF_feature_type) {
        return colorFeature(object, rgb);
    }
    return colorObject(object, type, rgb);
}

void nxRgbOfModelColour(const double model[3], double rgb[3]) {
    constexpr double kModelFull = 255.0;
    const bool none = model[0] <= -1.0;
    for (int i = 0; i < 3; ++i) {
        rgb[i] = none ? model[i] : model[i] / kModelFull;
    }
}
