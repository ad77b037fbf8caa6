// The steps of the PART command that fill a part from its classification and settings: the
// physical properties and part-level mechatronics objects (partExtras.cpp, partMechatronics.h),
// and the feature groups (partFeatureGroups.cpp).
#pragma once

#include "buildercommon/mUGPartC.h"

#include "vormlib/ugPartC.h"

#include "model/doc/mDocumentCreationOptionSettingsC.h"

#include "uf_defs.h"

namespace partSteps {

/// Step 25.2: when the part's classification has a "qtr" scheme. With a "QTRPHYPROP" entry, by
/// the setting PhysicalPropertiesMode (default 0): bit 0 asserts the physical properties
/// (assertPhysicalProperties; when that answers -1, a creation warning "Failed to assert physical
/// properties due to missing key parameters. ..." at level 25 with the advice to use mode 2 for
/// mode 1, at level 50 without it for other modes); bit 1 sets the density from QTRMASSEXACT and
/// QTRDENSITY × 1000 (applyMassDensity). With enableMCD, the part-level mechatronics objects
/// (createMCDPartObjects) on the "joints" layer. NX's exceptions pass on.
void applyClassificationExtras(ugPartC& part, mUGPartC& document, bool enableMCD,
                               bool materialAssigned, mDocumentCreationOptionSettingsC& settings);

/// The density step of the physical properties (mode bit 1): with a mass above 1e-12 every body
/// of the work part gets mass / volume (the volume measured with the density, kg/m³), and
/// nothing with a level-50 warning when the part has no volume; without a mass, the density
/// when the material step failed, and the bodies stay untouched when it succeeded.
/// Densities of 1e-8 or less are not set.
void applyMassDensity(ugPartC& part, double mass, double density, bool materialAssigned);

/// Step 29.1: for each "feature_group" setting "type:name:embed:parent:..." (key in any case,
/// in order) the features made after the template's last feature (time stamp above it; all when
/// the tag is 0) and shown in the navigator, of the objects of that kind, join the feature set
/// name: made, or extended when it exists. Two or more bodies keeping features give one set per
/// body (name + 1, 2 ...) inside it. Each parent holds the group before it, made or extended.
/// Every step is a creation warning; NX failures are logged and the settings go on. Answers the
/// status of the last set creation, 1 when none was made.
int32_t createFeatureGroups(tag_t part, mDocumentCreationOptionSettingsC& settings,
                            tag_t templateLastFeature);

} // namespace partSteps
