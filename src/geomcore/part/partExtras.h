// The steps of the PART command that other builders fill: the physical properties and
// part-level mechatronics objects read from the part's classification, and the feature groups.
// NOT BUILT YET (the classification reading and the mechatronics objects):
// each logs that it is not built, when the part asks for it, and makes nothing.
// Built: applyMassDensity, the density step of the physical properties, and createFeatureGroups
// (partFeatureGroups.cpp).
#pragma once

#include "geomcore/common/mUGPartC.h"

#include "vormlib/ugPartC.h"

#include "model/doc/mDocumentCreationOptionSettingsC.h"

#include "uf_defs.h"

namespace partSteps {

/// Step 25.2, filled by the builder of a part's extras from its connection points and
/// classification. NOT BUILT YET: when the part carries a classification, logs "Physical
/// properties and part mechatronics objects are not built yet" and does nothing.
void applyClassificationExtras(ugPartC& part, mUGPartC& document, bool enableMCD,
                               bool materialAssigned, mDocumentCreationOptionSettingsC& settings);

/// The density step of the physical properties (mode bit 1): with a mass above 1e-12 every body
/// of the work part gets mass / volume (the volume measured with the density, kg/m³), and
/// nothing with a level-50 warning when the part has no volume; without a mass, the density
/// when the material step failed. Densities of 1e-8 or less are not set.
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
