// The datum plane a thread starts on when its edge has no planar face.
#include "vormlib/ugthreads.h"

#include "vormlib/uggeomtools.h"
#include "vormlib/uglayer.h"

#include "link/creationWarning.h"
#include "link/linkState.h"

#include "NXOpen/Datum.h"

tag_t threadStartPlane(const vectorC3d<double>& startPoint, const vectorC3d<double>& head,
                       mDocumentCreationOptionsC& options) {
    MZ_CREATION_WARNING(KivoCadXchg::warnLevelDegraded, "Geometry engine",
                        "Planar face for thread not found, creating datum plane.");
    mDocumentCreationOptionSettingsC settings = options.getSettings();
    const ugSaveLayerC layer(mzComStringC("plane"), settings);
    NXOpen::DatumPlane* plane = createNXDatumPlane(mzComStringC(""), startPoint, head);
    return plane != nullptr ? plane->Tag() : NULL_TAG;
}
