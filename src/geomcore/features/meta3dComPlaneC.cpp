// PLANE: a neutral plane feature becomes an NX datum plane at its origin and normal, named after
// it and recorded under it, where sketches placed on the plane find it by name.
#include "geomcore/meta3dCommands.h"

#include "buildercommon/errorC.h"
#include "geomcore/features/featureBuilderUtils.h"
#include "geomcore/features/featureCommandFrame.h"
#include "geomcore/internal/buildSupport.h"

#include "vormlib/ugPartC.h"
#include "vormlib/uggeomtools.h"
#include "vormlib/uglayer.h"

#include "model/features/m3dPlaneC.h"
#include "model/m3d/matrixC4x4.h"

#include "runtime/com/mzLogChannel.h"

#include "NXOpen/Datum.h"

namespace {

void buildPlane(metaTreePtrT firstChild, void* data) {
    ugPartC& part = featurePart(data, "PLANE");
    mDocumentCreationOptionSettingsC settings = partCreationSettings(part);
    const ugSaveLayerC layer(mzComStringC("plane"), settings);
    m3dPlaneC plane(commandNode(firstChild), 0);
    // With useCurves only the principal planes are made (TYP compared exactly).
    if (isSettingOn(settings, "useCurves") && !plane.isBasicPlane()) {
        return;
    }
    mzComStringC name;
    (void)plane.getName(name);
    MZ_LOG(mzLogChannelCodetrack, kLogLevelTrace, "Plane Name: " + name);
    const mat4x4d placement = getTransformMatrix(plane);
    NXOpen::DatumPlane* datum =
        createNXDatumPlane(name, matrixRow(placement, 3), matrixRow(placement, 2));
    // NX's reason, when it gave one, is warned by the datum service; the build adds the place.
    if (datum == nullptr) {
        failWithDisplayOn(makeErrorLocationText("Error while creating fixed plane. (" + name + ")",
                                                __FILE__, __LINE__));
    }
    const unsigned int tag = datum->Tag();
    part.addFeatureTag(tag, plane);
    if (isSettingOn(settings, "removeParameters")) {
        part.addParamToRemove(static_cast<int>(tag));
    }
}

} // namespace

void meta3dComPlaneC::execute(metaReaderC&, metaTreePtrT node, void* data) {
    FEATURE_COMMAND_FRAME(buildPlane(node, data));
}
