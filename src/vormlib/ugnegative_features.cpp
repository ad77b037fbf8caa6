// The cut-out features of a negative part: the frame of the target face at the placement point,
// each BASE and CUT item's sketch mirrored and placed on the face (or on a datum plane standing
// on it), the extrude or revolve united with or cut from the face's body, and the neutral model
// put back after every item.
#include "vormlib/ugnegative.h"

#include "vormlib/ugcomponents.h"
#include "vormlib/uggeomtools.h"
#include "vormlib/uglayer.h"
#include "vormlib/ugtools.h"

#include "buildercommon/readCreationOptions.h"

#include "link/creationWarning.h"
#include "link/linkState.h"

#include "model/doc/mDocumentCreationOptionsC.h"
#include "model/features/m3dFeatBodyC.h"
#include "model/features/m3dPartItemsC.h"
#include "model/features/m3dSketchC.h"
#include "model/m3d/matrixC4x4.h"
#include "model/meta/metaObjStrC.h"
#include "model/meta/metaTreeApi.h"

#include "NXOpen/Datum.h"
#include "NXOpen/Features/Feature.h"
#include "NXOpen/ISurface.h"
#include "NXOpen/Sketch.h"
#include "NXOpen/TaggedObject.h"
#include "uf_modl_feat.h"
#include "uf_modl_topo.h"
#include "uf_obj.h"

#include <cmath>

using booleanT = NXOpen::GeometricUtilities::BooleanOperation;

namespace {

constexpr double kFrameTolerance = 1e-8;

struct targetFaceS {
    tag_t face = NULL_TAG;
    vectorC3d<double> point;
    vectorC3d<double> direction;
};

targetFaceS targetFace(tag_t targetObject) {
    targetFaceS target;
    int type = -1;
    int subtype = -1;
    (void)UF_OBJ_ask_type_and_subtype(targetObject, &type, &subtype);
    if (type != UF_solid_type) {
        return target;
    }
    double point[3] = {};
    double direction[3] = {};
    if (subtype == UF_solid_face_subtype) {
        target.face = getPlanarFace(targetObject, point, direction);
    } else if (subtype == UF_solid_edge_subtype) {
        target.face = getCircularEdgePlane(targetObject, point, direction);
    }
    target.point = {point[0], point[1], point[2]};
    target.direction = {direction[0], direction[1], direction[2]};
    return target;
}

// a · b in row-vector form: a point goes through a first, then through b.
matrixC4x4<double> featureTimes(const matrixC4x4<double>& a, const matrixC4x4<double>& b) {
    matrixC4x4<double> out;
    (void)matrixProduct4x4(b, a, out);
    return out;
}

matrixC4x4<double> frameMatrix(const vectorC3d<double>& x, const vectorC3d<double>& y,
                               const vectorC3d<double>& z, const vectorC3d<double>& origin) {
    matrixC4x4<double> frame = matrixC4x4<double>::identity();
    setMatrixRow(frame, 0, x);
    setMatrixRow(frame, 1, y);
    setMatrixRow(frame, 2, z);
    setTranslationRow(frame, origin);
    return frame;
}

// The reflection in the plane through the sketch's origin normal to its first axis.
matrixC4x4<double> mirrorInOwnX(const matrixC4x4<double>& sketchMat) {
    const vectorC3d<double> a{sketchMat.m[0][0], sketchMat.m[0][1], sketchMat.m[0][2]};
    const vectorC3d<double> o{sketchMat.m[3][0], sketchMat.m[3][1], sketchMat.m[3][2]};
    const double av[3] = {a.x, a.y, a.z};
    matrixC4x4<double> mirror = matrixC4x4<double>::identity();
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            mirror.m[r][c] -= 2.0 * av[r] * av[c];
        }
    }
    setTranslationRow(mirror, scaledVector(a, 2.0 * dot3(a, o)));
    return mirror;
}

// Puts the sketch's MAT and the item back as the neutral model had them, on every way out of
// one item: an exception from a builder must not leave the negative part's model changed.
class neutralItemScopeC {
public:
    neutralItemScopeC(m3dSketchC& sketch, m3dFeatGenC& item)
        : m_sketch(static_cast<m3dFeatGenC&>(sketch)), m_item(item),
          m_sketchMat(getTransformMatrix(m_sketch)) {}
    ~neutralItemScopeC() {
        try {
            restoreItem();
            restoreSketch();
        } catch (...) {
            // The model's own writes do not fail on a live node; nothing may leave here.
        }
    }
    neutralItemScopeC(const neutralItemScopeC&) = delete;
    neutralItemScopeC& operator=(const neutralItemScopeC&) = delete;

    const matrixC4x4<double>& sketchMat() const { return m_sketchMat; }
    void placeSketch(const matrixC4x4<double>& placed) {
        setTransformMatrix(m_sketch, placed);
        m_sketchPlaced = true;
    }
    void restoreSketch() {
        if (m_sketchPlaced) {
            setTransformMatrix(m_sketch, m_sketchMat);
            m_sketchPlaced = false;
        }
    }
    void transformItem(const matrixC4x4<double>& placement) {
        (void)m_item.transform(placement);
        m_itemPlacement = placement;
        m_itemPlaced = true;
    }
    void restoreItem() {
        if (m_itemPlaced) {
            matrixC4x4<double> inverse;
            (void)m_item.transform(invertRigidMatrix4x4(m_itemPlacement, inverse));
            m_itemPlaced = false;
        }
    }

private:
    m3dFeatGenC& m_sketch;
    m3dFeatGenC& m_item;
    matrixC4x4<double> m_sketchMat;
    matrixC4x4<double> m_itemPlacement;
    bool m_sketchPlaced = false;
    bool m_itemPlaced = false;
};

struct negItemCallS {
    ugPartC& part;
    mDocumentCreationOptionSettingsC& settings;
    const targetFaceS& target;
    const matrixC4x4<double>& faceFrame; // F = [x; y; z; point]
};

mzComStringC textOf(const metaObjectC& item, const char* key) {
    return metaObjStrC(item.childNamedAt(mzComStringC(key)), 0).getString();
}

// The sketch frame and its support: the face for an extrusion, a datum plane through the face
// point whose first axis is the face normal for a revolution.
NXOpen::ISurface* sketchSupport(const negItemCallS& call, bool rotate, matrixC4x4<double>& frame) {
    if (!rotate) {
        frame = call.faceFrame;
        return dynamic_cast<NXOpen::ISurface*>(NXOpen::NXObjectManager::Get(call.target.face));
    }
    const auto& f = call.faceFrame.m;
    const vectorC3d<double> x{f[0][0], f[0][1], f[0][2]};
    const vectorC3d<double> y{f[1][0], f[1][1], f[1][2]};
    const vectorC3d<double> z{f[2][0], f[2][1], f[2][2]};
    const vectorC3d<double> point{f[3][0], f[3][1], f[3][2]};
    frame = frameMatrix(z, y, x, point);
    const ugSaveLayerC layer(mzComStringC("plane"), call.settings);
    return createNXDatumPlane(mzComStringC(), point, x);
}

// The extrusion or revolution of the item; what NX refuses of a revolution's centre line is
// appended to centreLosses.
NXOpen::Features::Feature* buildFeature(const negItemCallS& call, m3dFeatGenC& item,
                                        m3dSketchC& sketch, pageMemC<unsigned int>& tags,
                                        booleanT::BooleanType mode,
                                        sketchCurveLossesT& centreLosses) {
    tag_t body = NULL_TAG;
    (void)UF_MODL_ask_face_body(call.target.face, &body);
    if (body != NULL_TAG) {
        (void)UF_MODL_active_part(body, 0);
        call.part.targetBody = body;
    }
    if (!item.isRotate()) {
        m3dFeatExtrudeC extrude(item, -1);
        return ugFeatureExtrude(extrude, sketch, tags, &call.part, mode);
    }
    m3dFeatRotateC rotate(item, -1);
    NXOpen::Features::Feature* feature = ugFeatureRevolve(rotate, sketch, tags, &call.part, mode);
    if (feature != nullptr) {
        const ugSaveLayerC layer(mzComStringC("centerline"), call.settings);
        featureLookupC find;
        find.tags.append(call.part.ugActivePart);
        find.feature = m3dFeatGenC(sketch.getNodeHandle(), 0);
        (void)ugCreateCenterLine(rotate, find, &centreLosses);
    }
    return feature;
}

void recordFeature(const negItemCallS& call, neutralItemScopeC& scope, m3dFeatGenC& item,
                   const mzComStringC& used, const NXOpen::Features::Feature& feature,
                   const matrixC4x4<double>& placement) {
    scope.transformItem(placement);
    {
        const ugSaveLayerC layer(mzComStringC("thread"), call.settings);
        call.part.addFeatureTag(feature.Tag(), item);
        (void)call.part.createNativeThread(used, item);
    }
    scope.restoreItem();
}

// The sketch the item's USED names; none (a warning written) when the part has no such feature.
bool findSketch(const negItemCallS& call, const metaObjectC& item, m3dSketchC& sketch) {
    const mzComStringC used = textOf(item, "USED");
    const m3dFeatGenC found = call.part.getPartItems().findFeatureByName(used);
    if (found.hasNode()) {
        sketch = m3dSketchC(found.getNodeHandle(), 0);
        return true;
    }
    const mzComStringC partName = static_cast<mDocumentC&>(call.part).getName(-1);
    MZ_CREATION_WARNING(KivoCadXchg::warnLevelLost,
                        mzComStringC("Geometry engine; part '") + partName + "'",
                        mzComStringC("No sketch '") + used + "' for the feature '" +
                            textOf(item, "NAME") + "': the feature is skipped");
    return false;
}

// Each curve of the negative's sketch that is not made, and a loop left with none: a level-25
// warning naming the part, the sketch, what is lost and why, with the node's line.
void warnLostNegativeCurves(const negItemCallS& call, const mzComStringC& used,
                            const sketchCurveLossesT& losses) {
    const mzComStringC partName = static_cast<mDocumentC&>(call.part).getName(-1);
    for (const sketchCurveLossS& loss : losses) {
        MZ_CREATION_WARNING(KivoCadXchg::warnLevelLost,
                            mzComStringC("Geometry engine; part '") + partName + "'",
                            "Sketch '" + used + "': " + loss.text + " (line " +
                                mzComStringC::number(metaApi::getLocation(loss.node)) + ": " +
                                metaApi::getTag(loss.node) + ")");
    }
}

NXOpen::Features::Feature* buildItem(const negItemCallS& call, m3dFeatGenC& item,
                                     m3dSketchC& sketch, bool base) {
    const mzComStringC used = textOf(item, "USED");
    const booleanT::BooleanType mode =
        base ? booleanT::BooleanTypeUnite : booleanT::BooleanTypeSubtract;
    matrixC4x4<double> frame;
    NXOpen::ISurface* support = sketchSupport(call, item.isRotate(), frame);
    neutralItemScopeC scope(sketch, item);
    const matrixC4x4<double> placement = featureTimes(mirrorInOwnX(scope.sketchMat()), frame);
    scope.placeSketch(placement);
    int32_t sketchCount = 0;
    pageMemC<unsigned int> tags;
    sketchCurveLossesT losses;
    if (NXOpen::Sketch* made = nxCreateSketch(sketch, support, 0, call.settings, sketchCount, tags,
                                              nullptr, &losses)) {
        tags.append(made->Tag());
    }
    warnLostNegativeCurves(call, used, losses);
    sketchCurveLossesT centreLosses;
    NXOpen::Features::Feature* feature = buildFeature(call, item, sketch, tags, mode, centreLosses);
    warnLostNegativeCurves(call, used, centreLosses);
    scope.restoreSketch();
    if (feature != nullptr) {
        recordFeature(call, scope, item, used, *feature, placement);
    }
    return feature;
}

NXOpen::Features::Feature* createNegFeatureBody(ugPartC& ugInsPart, tag_t targetObject,
                                                const vectorC3d<double>& point) {
    const targetFaceS target = targetFace(targetObject);
    if (NXOpen::NXObjectManager::Get(target.face) == nullptr) {
        return nullptr;
    }
    vectorC3d<double> origin;
    double axes[3][3] = {};
    planeFrameFromPointAndNormal(point, target.direction, origin, axes, kFrameTolerance);
    const matrixC4x4<double> faceFrame =
        frameMatrix({axes[0][0], axes[0][1], axes[0][2]}, {axes[1][0], axes[1][1], axes[1][2]},
                    {axes[2][0], axes[2][1], axes[2][2]}, point);
    mDocumentCreationOptionSettingsC settings =
        readCreationOptions(ugInsPart.object()).getSettings();
    const negItemCallS call{ugInsPart, settings, target, faceFrame};
    m3dPartItemsC items = ugInsPart.getPartItems();
    const metaObjectC& list = static_cast<m3dGeomOpBaseC&>(items);
    NXOpen::Features::Feature* result = nullptr;
    for (int32_t i = 0; i < list.childCount(); ++i) {
        m3dFeatGenC item(list.childAtPosition(static_cast<uint32_t>(i)), 0);
        const bool base = item.hasTag(mzComStringC("BASE")) != 0;
        m3dSketchC sketch;
        if ((base || item.hasTag(mzComStringC("CUT")) != 0) && findSketch(call, item, sketch)) {
            result = buildItem(call, item, sketch, base);
        }
    }
    return result;
}

} // namespace

void planeFrameFromPointAndNormal(const vectorC3d<double>& point, const vectorC3d<double>& normal,
                                  vectorC3d<double>& origin, double axes[3][3], double tolerance) {
    origin = scaledVector(normal, dot3(point, normal));
    const vectorC3d<double> candidates[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    vectorC3d<double> a;
    for (int i = 0; i < 3; ++i) {
        const vectorC3d<double>& q = candidates[i];
        const vectorC3d<double> projected =
            addVectors(q, scaledVector(normal, dot3(point - q, normal)));
        a = projected - origin;
        const double length = vectorLength(a);
        if (i == 2 ||
            (length >= tolerance && std::fabs(dot3(a, normal)) / length <= 1 - tolerance)) {
            break;
        }
    }
    vectorC3d<double> x = a;
    setVectorLength(x, 1.0);
    vectorC3d<double> y = crossProduct(normal, a);
    setVectorLength(y, 1.0);
    const vectorC3d<double> rows[3] = {x, y, normal};
    for (int r = 0; r < 3; ++r) {
        axes[r][0] = rows[r].x;
        axes[r][1] = rows[r].y;
        axes[r][2] = rows[r].z;
    }
}

NXOpen::Features::Feature* createNegFeature(ugPartC& ugInsPart, tag_t targetObject,
                                            vectorC3d<double> point) {
    return UG_PUBLIC_FUNCTION("createNegFeature(ugInsPart, targetObject, point)",
                              createNegFeatureBody(ugInsPart, targetObject, point));
}
