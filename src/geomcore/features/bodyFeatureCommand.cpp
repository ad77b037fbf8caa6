// The body of BASE and CUT (see bodyFeatureCommand.h): the sketch found or built, the extrusion
// or revolution with the boolean of the role and the part's state (a TYP of neither kind is
// revolved with a warning), then name, record and threads.
#include "geomcore/features/bodyFeatureCommand.h"

#include "buildercommon/errorC.h"
#include "buildercommon/featureLookupC.h"
#include "buildercommon/nxText.h"
#include "geomcore/features/cutToolReach.h"
#include "geomcore/features/featureBuilderUtils.h"
#include "geomcore/features/featureLimits.h"
#include "geomcore/unreadNodes.h"

#include "vormlib/ugPartC.h"
#include "vormlib/ugbodies.h"
#include "vormlib/uggeomtools.h"
#include "vormlib/uglayer.h"

#include "link/creationWarning.h"
#include "link/linkState.h"
#include "link/scriptModules.h"

#include "model/features/m3dFeatBaseC.h"
#include "model/features/m3dFeatCutC.h"
#include "model/features/m3dSketchC.h"

#include "model/meta/metaObjStrC.h"
#include "model/meta/metaObjectC.h"
#include "model/meta/metaTreeApi.h"

#include "runtime/com/mzLogChannel.h"

#include "NXOpen/Features/Feature.h"
#include "NXOpen/GeometricUtilities/BooleanOperation.h"
#include "uf_assem.h"

#include <cmath>
#include <vector>

namespace {

using booleanT = NXOpen::GeometricUtilities::BooleanOperation;

// A centre line shorter than this has no direction to revolve about.
constexpr double kAxisLengthMinimum = 1e-12;

// Why a body feature fails when NX's commit answers no feature and no exception.
constexpr char kNoFeatureText[] = "NX made no feature of it";

// The boolean handed to the creators: BASE makes the body first and unites afterwards, CUT
// always subtracts.
booleanT::BooleanType booleanTypeOf(const bodyFeatureRoleS& role, const ugPartC& part) {
    if (role.removesMaterial) {
        return booleanT::BooleanTypeSubtract;
    }
    return part.firstBody != 0 ? booleanT::BooleanTypeCreate : booleanT::BooleanTypeUnite;
}

// Why the sketch gives no axis to revolve about, "" when it does: no CENTER, or CENTER points
// that coincide or are no numbers.
mzComStringC revolveAxisFault(m3dSketchC& sketch) {
    m3dSketchBaseC& base = static_cast<m3dSketchBaseC&>(sketch);
    mzComStringC name;
    (void)m3dFeatGenC(base.getNodeHandle(), 0).getName(name);
    if (!base.hasCenterLine()) {
        return "the sketch '" + name + "' has no CENTER line to revolve about";
    }
    vec3d start;
    vec3d end;
    (void)base.getCenterLineAxis3d(&start, &end);
    const vec3d d = end - start;
    if (std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) > kAxisLengthMinimum) {
        return mzComStringC();
    }
    vec2d first;
    vec2d second;
    (void)base.getCenterLinePoints(&first, &second);
    const auto point = [](const vec2d& p) {
        return "(" + mzComStringC::number(p.x, 'g', 14) + " " + mzComStringC::number(p.y, 'g', 14) +
               ")";
    };
    return "the CENTER line of the sketch '" + name + "' runs from " + point(first) + " to " +
           point(second) +
           ": its points coincide or are missing, so there is no axis to "
           "revolve about";
}

// A cut needs a body to cut from: the part's target body, else a solid of the work part.
bool hasBodyToCut(const ugPartC& part) {
    return part.targetBody != 0 || !getAllBodiesfromPart(UF_ASSEM_ask_work_part()).empty();
}

// The text of TYP's value: its tag word, else the token as written ("" without a value).
mzComStringC typeValueText(metaTreePtrT type) {
    int32_t found = 0;
    const mzComStringC word = metaObjKeyC(type, 0).getName(&found);
    if (found != 0 && !word.isEmpty()) {
        return word;
    }
    mzComStringC token;
    (void)metaApi::writeTokenText(metaApi::getFirstChild(type), token);
    return token;
}

// Every TYP but "EXTRUDE" makes a revolution. A value that is not "ROTATE" either (a misspelt
// "EXTRUD", a lower-case "extrude") is built so all the same, and the user is told where.
void warnUnknownType(ugPartC& part, const m3dFeatGenC& feature, const mzComStringC& place) {
    const metaTreePtrT type = feature.childNamedAt(mzComStringC("TYP"));
    if (type == 0 || feature.isExtrude() || feature.isRotate()) {
        return;
    }
    MZ_CREATION_WARNING(KivoCadXchg::warnLevelSubstituted, featureWarningSource(part),
                        "TYP '" + typeValueText(type) + "' at line " +
                            mzComStringC::number(static_cast<int32_t>(metaApi::getLocation(type))) +
                            " is built as a revolution\n" + place);
}

// Why the sketch lookup of USED found nothing: no sketch of that name among the features, or
// one that was run and recorded nothing.
mzComStringC missingSketchReason(m3dGeomOpBaseC& feature, const mzComStringC& used) {
    if (used.isEmpty()) {
        return mzComStringC("no sketch named: USED is missing or empty");
    }
    m3dSketchC sketch = feature.findFeatureSketch();
    const metaTreePtrT node = static_cast<m3dSketchBaseC&>(sketch).getNodeHandle();
    if (node == 0 || metaObjectC(node, 0).hasTag(mzComStringC("SKETCH")) == 0) {
        return "no SKETCH named '" + used + "' (USED) in the part's items";
    }
    return "the sketch '" + used + "' (USED) made no curves to cut with";
}

// A commit that made no feature without NX saying why (a refusal NX gives a reason for has
// failed as "Part ...; <failure>: 'NAME'. Reason: ..." already): the failure with the feature's
// NAME and what NX did. The build adds the feature's place in the model.
[[noreturn]] void failWithoutFeature(const mzComStringC& failure, const mzComStringC& name) {
    failWithDisplayOn(
        makeErrorLocationText(failure + ": '" + name + "': " + kNoFeatureText, __FILE__, __LINE__));
}

NXOpen::Features::Feature* extrudeFeature(metaTreePtrT node, m3dSketchC& sketch,
                                          featureLookupC& find, ugPartC& part,
                                          const bodyFeatureRoleS& role, const mzComStringC& name) {
    MZ_LOG(mzLogChannelCodetrack, kLogLevelTrace, role.extrudeLogText + name);
    const booleanT::BooleanType type = booleanTypeOf(role, part);
    NXOpen::Features::Feature* made = nullptr;
    if (role.removesMaterial) {
        m3dFeatCutExtrudeC view(node, 0);
        made = ugFeatureExtrude(view, sketch, find.tags, &part, type);
    } else {
        m3dFeatBaseExtrudeC view(node, 0);
        made = ugFeatureExtrude(view, sketch, find.tags, &part, type);
    }
    if (made == nullptr) {
        failWithoutFeature(KivoCadComm::translateStaticResourceText("Extrusion fehlgeschlagen"),
                           name);
    }
    return made;
}

// The centre line drawn on its layer (what NX refuses of it told as a loss of its sketch), then
// the revolution about it.
NXOpen::Features::Feature* revolveWith(const metaReaderC& reader, m3dFeatRotateC& view,
                                       m3dSketchC& sketch, featureLookupC& find, ugPartC& part,
                                       mDocumentCreationOptionSettingsC& settings,
                                       booleanT::BooleanType type) {
    {
        const ugSaveLayerC layer(mzComStringC("centerline"), settings);
        sketchCurveLossesT losses;
        (void)ugCreateCenterLine(view, find, &losses);
        mzComStringC sketchName;
        (void)static_cast<m3dFeatGenC&>(sketch).getName(sketchName);
        warnLostCurves(reader, part, sketchName, losses);
    }
    return ugFeatureRevolve(view, sketch, find.tags, &part, type);
}

NXOpen::Features::Feature* revolveFeature(const metaReaderC& reader, metaTreePtrT node,
                                          m3dSketchC& sketch, featureLookupC& find, ugPartC& part,
                                          mDocumentCreationOptionSettingsC& settings,
                                          const bodyFeatureRoleS& role, const mzComStringC& name) {
    MZ_LOG(mzLogChannelCodetrack, kLogLevelTrace, role.rotateLogText + name);
    // Without a centre line there is nothing to revolve about: the revolution fails as one,
    // saying why.
    const mzComStringC axisFault = revolveAxisFault(sketch);
    if (!axisFault.isEmpty()) {
        failWithDisplayOn(makeErrorLocationText(
            zTR(role.revolveFailureText) + ": '" + name + "': " + axisFault, __FILE__, __LINE__));
    }
    const booleanT::BooleanType type = booleanTypeOf(role, part);
    NXOpen::Features::Feature* made = nullptr;
    if (role.removesMaterial) {
        m3dFeatCutRotateC view(node, 0);
        made = revolveWith(reader, view, sketch, find, part, settings, type);
    } else {
        m3dFeatBaseRotateC view(node, 0);
        made = revolveWith(reader, view, sketch, find, part, settings, type);
    }
    if (made == nullptr) {
        failWithoutFeature(zTR(role.revolveFailureText), name);
    }
    return made;
}

} // namespace

void warnCutSkipped(ugPartC& part, metaTreePtrT node, const mzComStringC& name,
                    const mzComStringC& reason, const mzComStringC& place) {
    // Told as left out whole: what it holds is not told again as read by nothing.
    tellLeftOut(node);
    MZ_CREATION_WARNING(KivoCadXchg::warnLevelNotMade, featureWarningSource(part),
                        "Error on creating cut feature '" + name + "'");
    MZ_CREATION_WARNING(KivoCadXchg::warnLevelNotMade, featureWarningSource(part),
                        reason + "; the cut is left out\n" + place);
}

void buildBodyFeature(metaReaderC& reader, metaTreePtrT firstChild, void* data,
                      const bodyFeatureRoleS& role) {
    ugPartC& part = featurePart(data, role.keyword);
    const metaTreePtrT node = commandNode(firstChild);
    m3dFeatGenC feature(node, 0);
    const mzComStringC used = feature.getUsed();
    mzComStringC name;
    (void)feature.getName(name);
    mDocumentCreationOptionSettingsC settings = partCreationSettings(part);
    const ugSaveLayerC solidLayer(mzComStringC("solid"), settings);

    featureLookupC find;
    if (lookupSketch(reader, part, feature, used, find) == 0) {
        if (!role.removesMaterial) {
            failWithDisplayOn(makeErrorLocationText(used + " " + zTR("Kein gültiger Sketch") + "!",
                                                    __FILE__, __LINE__));
        }
        // Nothing to cut with: the cut is left out rather than made of an empty section.
        warnCutSkipped(part, node, name, missingSketchReason(feature, used),
                       modelPlaceText(reader, node));
        return;
    }
    if (role.removesMaterial && !hasBodyToCut(part)) {
        warnCutSkipped(part, node, name, "no body to cut from yet", modelPlaceText(reader, node));
        return;
    }
    m3dSketchC sketch(find.feature.getNodeHandle(), 0);
    if (booleanTypeOf(role, part) != booleanT::BooleanTypeCreate) {
        mzComStringC sketchName;
        (void)static_cast<m3dFeatGenC&>(sketch).getName(sketchName);
        refuseOversizedCombinedSketch(sketch.getNodeHandle(), sketchName, node, role.keyword, name,
                                      role.removesMaterial);
    }
    const bool extrusion = feature.isExtrude();
    warnUnknownType(part, feature, modelPlaceText(reader, node));
    const std::vector<tag_t> solidsBeside =
        role.removesMaterial ? solidsBesideCutTarget(part) : std::vector<tag_t>();
    NXOpen::Features::Feature* made =
        extrusion ? extrudeFeature(node, sketch, find, part, role, name)
                  : revolveFeature(reader, node, sketch, find, part, settings, role, name);
    warnSolidsTheCutLeftWhole(node, sketch, find, part, extrusion, solidsBeside,
                              modelPlaceText(reader, node));
    // A cut revolution leaves the body state as it was.
    if (!role.removesMaterial || extrusion) {
        part.firstBody = 0;
    }
    nameFeature(made, name, part, modelPlaceText(reader, node));

    const ugSaveLayerC threadLayer(mzComStringC("thread"), settings);
    part.addFeatureTag(made->Tag(), feature);
    const KivoCadXchg::creationPlaceScopeC threadPlace(modelPlaceText(reader, node));
    (void)part.createNativeThread(used, feature);
}
