// SKETCH: a neutral sketch becomes the curves of its loops and, unless the part wants curves
// only, an NX sketch holding them on the planar object it is placed on: a face found by a ray,
// a plane feature of the part (built first when it is not yet), or a datum plane made from the
// sketch's own placement. The tags go into the part's sketch list under the sketch. A curve
// that is not made, and a loop left with none, is told at its line.
#include "geomcore/meta3dCommands.h"

#include "buildercommon/errorC.h"

#include "geomcore/features/featureBuilderUtils.h"
#include "geomcore/features/featureCommandFrame.h"
#include "geomcore/features/featureLimits.h"
#include "geomcore/internal/buildSupport.h"

#include "vormlib/ugPartC.h"
#include "vormlib/ugbodies.h"
#include "vormlib/uggeomtools.h"
#include "vormlib/uglayer.h"
#include "vormlib/ugtools.h"

#include "link/creationWarning.h"
#include "link/linkState.h"

#include "model/features/m3dFeatureBaseCollectionC.h"
#include "model/features/m3dSketchC.h"
#include "model/m3d/matrixC4x4.h"
#include "model/meta/nodeReadRecord.h"

#include "NXOpen/Body.h"
#include "NXOpen/Datum.h"
#include "NXOpen/Features/Feature.h"
#include "NXOpen/Sketch.h"
#include "NXOpen/TaggedObject.h"
#include "uf_modl.h"

#include <cmath>
#include <vector>

namespace {

double length(const vec3d& v) {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

// The face the placement's ray meets first: from the point along the direction, faces only,
// orthogonal hits only. Null for a direction not longer than NX's distance tolerance, or no hit.
NXOpen::ISurface* faceOfPlacement(ugPartC& part, m3dSketchOnC& on) {
    const vec3d start = on.getFaceOrigin();
    const vec3d direction = on.getFaceDirection();
    double tolerance = 0.0;
    (void)UF_CALL(UF_MODL_ask_distance_tolerance(&tolerance));
    if (!(length(direction) > tolerance)) {
        return nullptr;
    }
    const std::vector<tag_t> hits =
        getAllObjOccsAlongVector(part.ugActivePart, start, direction, tolerance, 1, 0, 1);
    if (hits.empty()) {
        return nullptr;
    }
    return dynamic_cast<NXOpen::Face*>(NXOpen::NXObjectManager::Get(hits.front()));
}

// The datum plane recorded under the plane feature of that name: its first tag must be a
// datum plane whose feature is not internal; anything else gives none.
NXOpen::ISurface* recordedPlane(ugPartC& part, const mzComStringC& name) {
    tagEntryS found;
    if (part.findFeatureTags(name, found) == 0 || found.tags.count() == 0) {
        return nullptr;
    }
    auto* datum = dynamic_cast<NXOpen::DatumPlane*>(NXOpen::NXObjectManager::Get(found.tags.at(0)));
    if (datum == nullptr) {
        return nullptr;
    }
    NXOpen::Features::Feature* feature = datum->Feature();
    return feature != nullptr && feature->IsInternal() ? nullptr : datum;
}

// The plane feature named by the placement, built through the reader when the part has no
// record of that name yet. Only a "PLANE" node of the sketch's collection is run: a name that
// finds nothing (or finds a feature of another kind) leaves the fallback plane to the caller.
NXOpen::ISurface* planeOfPlacement(metaReaderC& reader, ugPartC& part, m3dSketchC& sketch,
                                   const mzComStringC& name) {
    tagEntryS found;
    if (part.findFeatureTags(name, found) == 0) {
        m3dFeatureBaseCollectionC collection =
            static_cast<m3dFeatGenC&>(sketch).getParentCollection();
        const m3dFeatGenC plane = collection.findFeatureByName(name);
        const metaTreePtrT node = plane.getNodeHandle();
        if (node != 0 && plane.hasTag(mzComStringC("PLANE")) != 0) {
            reader.exeNode(node, &part, 0);
        }
    }
    return recordedPlane(part, name);
}

// The planar object from SKETCHON: a FACE placement by its ray, else a PLANE placement.
NXOpen::ISurface* sketchPlacementOf(metaReaderC& reader, ugPartC& part, m3dSketchC& sketch) {
    m3dSketchOnC on = static_cast<m3dSketchBaseC&>(sketch).getSketchOn();
    if (on.isOnFace()) {
        return faceOfPlacement(part, on);
    }
    const mzComStringC name = on.getPlaneName();
    return name.isEmpty() ? nullptr : planeOfPlacement(reader, part, sketch, name);
}

// A datum plane through the placement's origin with its normal, on the "plane" layer.
NXOpen::ISurface* fallbackPlane(ugPartC& part, m3dSketchC& sketch,
                                mDocumentCreationOptionSettingsC& settings, bool removeParameters) {
    const mat4x4d placement = getTransformMatrix(static_cast<m3dSketchBaseC&>(sketch));
    const ugSaveLayerC layer(mzComStringC("plane"), settings);
    NXOpen::DatumPlane* datum =
        createNXDatumPlane(mzComStringC(""), matrixRow(placement, 3), matrixRow(placement, 2));
    if (datum != nullptr && removeParameters) {
        part.addParamToRemove(static_cast<int>(datum->Tag()));
    }
    return datum;
}

// The sketch's record in the part: the sketch when one was made (curves-only not asked), else
// every curve in creation order.
void recordSketch(ugPartC& part, const m3dSketchC& sketch, NXOpen::Sketch* made, bool useCurves,
                  bool removeParameters) {
    if (!useCurves && made != nullptr) {
        const unsigned int tag = made->Tag();
        part.addSketchTag(tag, sketch);
        if (removeParameters) {
            part.addParamToRemove(static_cast<int>(tag));
        }
        return;
    }
    for (uint64_t i = 0; i < part.ugSketchItems.count(); ++i) {
        const unsigned int tag = part.ugSketchItems.at(i);
        part.addSketchTag(tag, sketch);
        if (removeParameters) {
            part.addParamToRemove(static_cast<int>(tag));
        }
    }
}

void buildSketch(metaReaderC& reader, metaTreePtrT firstChild, void* data) {
    ugPartC& part = featurePart(data, "SKETCH");
    m3dSketchC sketch(commandNode(firstChild), 0);
    mzComStringC sketchName;
    (void)static_cast<m3dFeatGenC&>(sketch).getName(sketchName);
    try {
        refuseOversizedSketch(sketch.getNodeHandle(), sketchName);
        refuseSketchOutsideModelRange(sketch.getNodeHandle(), sketchName,
                                      workPartMillimetresPerUnit());
    } catch (const errorC& refused) {
        failWithDisplayOn(refused);
    }
    // Shapes whose values do not read are told and taken out before the lines are tidied.
    const sketchCurveLossesT unbuildable = unbuildableSketchShapes(sketch);
    warnLostCurves(reader, part, sketchName, unbuildable);
    for (const sketchCurveLossS& loss : unbuildable) {
        (void)metaObjectC(loss.node, 0).detach(1);
    }
    static_cast<m3dSketchBaseC&>(sketch).mergeCollinearLines();
    mDocumentCreationOptionSettingsC settings = partCreationSettings(part);
    part.ugSketchItems.destroy();
    const bool removeParameters = isSettingOn(settings, "removeParameters");
    NXOpen::ISurface* planar = nullptr;
    if (!isSettingOn(settings, "useCurves")) {
        planar = sketchPlacementOf(reader, part, sketch);
        if (planar == nullptr) {
            planar = fallbackPlane(part, sketch, settings, removeParameters);
        }
    } else {
        // Curves only: there is no NX sketch to attach, and the curves stand where MAT puts
        // them, so the SKETCHON asks nothing of this build.
        nodeReads::markTold(metaObjectC(sketch.getNodeHandle(), 0)
                                .childNamedAt(mzComStringC(m3dSketchOnC::keyword())));
    }
    NXOpen::DatumAxis* axis = nullptr;
    sketchCurveLossesT losses;
    NXOpen::Sketch* made =
        nxCreateSketch(sketch, planar, part.reverseLoops, settings, part.globalSketchCount,
                       part.ugSketchItems, &axis, &losses);
    warnLostCurves(reader, part, sketchName, losses);
    if (axis != nullptr && removeParameters) {
        part.addParamToRemove(static_cast<int>(axis->Tag()));
    }
    recordSketch(part, sketch, made, isSettingOn(settings, "useCurves"), removeParameters);
}

} // namespace

void meta3dComSketchC::execute(metaReaderC& reader, metaTreePtrT node, void* data) {
    FEATURE_COMMAND_FRAME(buildSketch(reader, node, data));
}
