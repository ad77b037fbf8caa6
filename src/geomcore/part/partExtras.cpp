// The PART command's steps that later builders fill, and the density of the physical properties.
#include "geomcore/part/partExtras.h"
#include "geomcore/meta3dCommands.h"
#include "geomcore/part/partRunS.h"

#include "link/creationWarning.h"
#include "link/linkState.h"

#include "model/m3d/m3dConnectionsC.h"
#include "model/m3d/m3dPartAttrC.h"

#include "runtime/com/mzLogChannel.h"

namespace partSteps {

namespace {

// Volumes at or below this count as none: no density can be derived from them.
constexpr double kVolumeTolerance = 1e-12;
constexpr double kMassTolerance = 1e-12;

void reportNotBuilt(const char* what) {
    mzLogWrite(mzLogChannelCodetrack, kLogLevelError, __FILE__, __PRETTY_FUNCTION__, __LINE__,
               mzComStringC(what) + " are not built yet");
}

} // namespace

void applyClassificationExtras(ugPartC&, mUGPartC& document, bool, bool,
                               mDocumentCreationOptionSettingsC&) {
    const metaTreePtrT attributes = document.object().childNamedAt(m3dPartAttrC::keyword());
    if (attributes != 0 &&
        metaObjectC(attributes, 0).hasChildNamed(mzComStringC("CLASSIFICATIONINFO")) != 0) {
        reportNotBuilt("Physical properties and part mechatronics objects");
    }
}

void applyMassDensity(ugPartC& part, double mass, double density, bool materialAssigned) {
    const double volume = part.calculateVolume(UF_MODL_kilograms_per_cubic_meter, density);
    if (mass > kMassTolerance) {
        if (volume > kVolumeTolerance) {
            (void)setWorkPartDensity(mass / volume);
            return;
        }
        MZ_CREATION_WARNING(KivoCadXchg::warnLevelSubstituted,
                            "Attribute creation; document '" + workPartLeaf() + "'",
                            mzComStringC("The part has no volume: no density is derived from "
                                         "its mass."));
        return;
    }
    if (!materialAssigned) {
        (void)setWorkPartDensity(density);
    }
}

} // namespace partSteps

int32_t meta3dComPartC::createFittingPortsFromConnectionPoints(m3dConnectionsC& connPoints,
                                                               mDocumentCreationOptionSettingsC&,
                                                               mUGPartC) {
    // Filled by the builder of routing ports; until then no port is made.
    if (connPoints.countConnPoints() != 0) {
        partSteps::reportNotBuilt("Routing ports");
        return -1;
    }
    return 0;
}
