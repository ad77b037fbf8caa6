// The feature commands' shared helpers (see featureBuilderUtils.h).
#include "geomcore/features/featureBuilderUtils.h"

#include "buildercommon/errorC.h"
#include "buildercommon/nxText.h"
#include "buildercommon/readCreationOptions.h"

#include "vormlib/ugPartC.h"
#include "vormlib/ugtools.h"

#include "link/creationWarning.h"
#include "link/linkState.h"

#include "model/doc/mDocumentCreationOptionsC.h"
#include "model/features/m3dSketchC.h"
#include "model/m2d/mDocumentC.h"
#include "model/meta/metaTreeApi.h"

#include "buildercommon/creationOptionReaders.h"
#include "geomcore/internal/build3dSteps.h"
#include "geomcore/internal/buildSupport.h"
#include "geomcore/ugReader3dC.h"
#include "geomcore/unreadNodes.h"

#include "NXOpen/Features/Feature.h"
#include "NXOpen/NXException.h"
#include "uf_disp.h"

#include <cmath>

namespace {

// The sketch point the direction is measured to, as the pattern creators have always used it.
constexpr double kSketchVectorScale = 5.0;

} // namespace

ugPartC& featurePart(void* data, const char* keyword) {
    // The cast from void* is unchecked and adjusts no base class offset. The caller must have
    // passed a ugPartC pointer as such, not a pointer to one of its bases; only null is detected
    // here.
    if (data == nullptr) {
        throw errorC(mzComStringC(keyword) + " command run without the part being built");
    }
    return *static_cast<ugPartC*>(data);
}

metaTreePtrT commandNode(metaTreePtrT firstChild) {
    return firstChild != 0 ? metaApi::getParent(firstChild) : metaTreePtrT(0);
}

void failWithDisplayOn(const errorC& error) {
    (void)UF_CALL(UF_DISP_set_display(kDisplayOn));
    // The display is switched on first because nothing in this function runs after the throw. The
    // throw copies the error by its declared type, errorC.
    throw error;
}

mDocumentCreationOptionSettingsC partCreationSettings(ugPartC& part) {
    mDocumentCreationOptionsC options = readCreationOptions(static_cast<mDocumentC&>(part));
    return options.getSettings();
}

bool isSettingOn(mDocumentCreationOptionSettingsC& settings, const char* key) {
    return getValueAsInt(settings.getSetting(mzComStringC(key), 0)) != 0;
}

mzComStringC featureWarningSource(ugPartC& part) {
    return "Geometry engine; part '" + static_cast<mDocumentC&>(part).getName(-1) + "'";
}

int32_t lookupSketch(metaReaderC& reader, ugPartC& part, m3dGeomOpBaseC& feature,
                     const mzComStringC& name, featureLookupC& out) {
    // The recorded sketches are asked first, so a sketch that several features use is built once
    // and found again by the later ones.
    if (part.findSketchTags(name, out) != 0) {
        return 1;
    }
    m3dSketchC sketch = feature.findFeatureSketch();
    const metaTreePtrT node = static_cast<m3dSketchBaseC&>(sketch).getNodeHandle();
    if (node == 0 || metaObjectC(node, 0).hasTag(mzComStringC("SKETCH")) == 0) {
        return 0;
    }
    // The outcome of the run is not examined; the second lookup decides. It searches for name
    // again, so a sketch that recorded itself under another name still gives 0.
    reader.exeNode(node, &part, 0);
    return part.findSketchTags(name, out);
}

mzComStringC modelPlaceText(const metaReaderC& reader, metaTreePtrT node) {
    // For another kind of reader the cast gives null and the file name stays empty. The node can
    // still be described, since describe is called on the class and needs no reader object.
    const auto* build = dynamic_cast<const ugReader3dC*>(&reader);
    const mzComStringC file = build != nullptr && build->ctrl != nullptr
                                  ? build->ctrl->options.input.modelFile
                                  : mzComStringC();
    return build3dSteps::modelLocationText(ugReader3dC::describe(node), file);
}

void warnLostCurves(const metaReaderC& reader, ugPartC& part, const mzComStringC& sketchName,
                    const sketchCurveLossesT& losses) {
    for (const sketchCurveLossS& loss : losses) {
        // A curve lost for a keyword it lacks: the node standing for that keyword first.
        tellNearMissesBelow(loss.node);
        MZ_CREATION_WARNING(KivoCadXchg::warnLevelLost, featureWarningSource(part),
                            "Sketch '" + sketchName + "': " + loss.text + "\n" +
                                modelPlaceText(reader, loss.node));
    }
}

void nameFeature(NXOpen::Features::Feature* feature, const mzComStringC& name, ugPartC& part,
                 const mzComStringC& place) {
    // Only NX's own exception is turned into a warning; any other type passes through to the
    // caller. The name is shortened for the message alone, while SetName gets the name
    // makeNXObjectName derives from the full text.
    try {
        feature->SetName(makeNXObjectName(name));
    } catch (const NXOpen::NXException& error) {
        MZ_CREATION_WARNING(KivoCadXchg::warnLevelSubstituted, featureWarningSource(part),
                            "Failed to set feature name '" + name.left(kQuotedNameLength) +
                                "': " + utf8ToString(error.Message()) + "\n" + place);
    }
}

void sketchVectorToModelDirection(vectorC3d<double>& out, const vectorC2d<double>& sketchVector,
                                  const matrixC4x4<double>& placement) {
    // Subtracting the image of the origin removes the translation. With unrotated axes and an
    // origin at (100, 0, 0), the vector (0, 2) gives the end (100, 10, 0), the difference (0, 10,
    // 0) and the result (0, 1, 0).
    const vec3d origin = transformPoint(vec3d(0.0, 0.0, 0.0), placement);
    const vec3d end = transformPoint(
        vec3d(kSketchVectorScale * sketchVector.x, kSketchVectorScale * sketchVector.y, 0.0),
        placement);
    const vec3d d = end - origin;
    const double length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // The scale of the vector and of the placement drops out in the division. A length of zero or
    // NaN fails the comparison and avoids dividing by it, so a caller that cannot rule these out
    // must test the result.
    out = length > 0.0 ? vec3d(d.x / length, d.y / length, d.z / length) : vec3d();
}

bool pageMemContains(const pageMemC<int32_t>& list, int32_t value) {
    for (uint64_t i = 0; i < list.count(); ++i) {
        if (list.at(i) == value) {
            return true;
        }
    }
    return false;
}
