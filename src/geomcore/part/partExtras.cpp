// The PART command's step 25.2: the physical properties and the part-level mechatronics objects
// that the part's "qtr" classification asks for.
#include "geomcore/part/partExtras.h"
#include "geomcore/part/partClassification.h"
#include "geomcore/part/partMechatronics.h"
#include "geomcore/part/partRunS.h"

#include "geomcore/internal/buildSupport.h"
#include "geomcore/internal/classificationNumber.h"
#include "geomcore/internal/physicalPropertiesWarning.h"

#include "vormlib/ugattributes.h"
#include "vormlib/uglayer.h"

#include "link/creationWarning.h"
#include "link/linkState.h"

#include "model/doc/mDocClassifyIdInfoC.h"
#include "model/m3d/m3dPartAttrC.h"

namespace partSteps {

namespace {

// Volumes at or below this count as none: no density can be derived from them.
constexpr double kVolumeTolerance = 1e-12;
constexpr double kMassTolerance = 1e-12;
// QTRDENSITY is given in kg/dm³.
constexpr double kDensityFactor = 1000.0;

const char* const kPhysicalPropertiesClass = "QTRPHYPROP";

void assertPartProperties(ugPartC& part, mUGPartC& document, int32_t mode) {
    if (assertPhysicalProperties(part.ugActivePart, document.getPartAttributes()) != -1) {
        return;
    }
    warnPhysicalPropertiesNotAsserted(mode,
                                      "Attribute creation; document '" + workPartLeaf() + "'");
}

// The entry's physical properties by the mode's bits.
void applyPhysicalProperties(ugPartC& part, mUGPartC& document, mDocClassifyIdInfoC& entry,
                             bool materialAssigned, mDocumentCreationOptionSettingsC& settings) {
    const int32_t mode =
        settings.getSetting(mzComStringC("PhysicalPropertiesMode"), 0).getValueInt(0);
    if ((mode & kPhysicalAssertBit) != 0) {
        assertPartProperties(part, document, mode);
    }
    if ((mode & kPhysicalDensityBit) != 0) {
        applyMassDensity(part, classificationNumber(entry, "QTRMASSEXACT"),
                         classificationNumber(entry, "QTRDENSITY") * kDensityFactor,
                         materialAssigned);
    }
}

} // namespace

void applyClassificationExtras(ugPartC& part, mUGPartC& document, bool enableMCD,
                               bool materialAssigned, mDocumentCreationOptionSettingsC& settings) {
    partClassificationC classification(document);
    if (!classification.hasQtr()) {
        return;
    }
    mDocClassifyIdInfoC properties =
        classification.qtr().getIdInfoAt(mzComStringC(kPhysicalPropertiesClass), 0);
    if (properties.hasNode() != 0) {
        applyPhysicalProperties(part, document, properties, materialAssigned, settings);
    }
    if (enableMCD) {
        ugSaveLayerC layer(mzComStringC("joints"), settings);
        createMCDPartObjects(mUGPartC(document), classification.qtr());
    }
}

void applyMassDensity(ugPartC& part, double mass, double density, bool materialAssigned) {
    if (mass > kMassTolerance) {
        // Measuring gives the bodies the density, so it is done only when a mass replaces it:
        // an assigned material keeps its own density.
        const double volume = part.calculateVolume(UF_MODL_kilograms_per_cubic_meter, density);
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
