// The steps of the PART command that other builders fill: the physical properties and
// part-level mechatronics objects read from the part's classification, and the feature groups.
// NOT BUILT YET (the classification reading, the mechatronics objects and the feature groups):
// each logs that it is not built, when the part asks for it, and makes nothing.
// Built: applyMassDensity, the density step of the physical properties.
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

/// Step 29.1, filled by the builder of feature groups: the features made after the template's
/// last feature grouped as the feature_group settings say. NOT BUILT YET: with feature_group
/// settings, logs "Feature groups are not built yet" and answers -1.
int32_t createFeatureGroups(tag_t part, mDocumentCreationOptionSettingsC& settings,
                            tag_t templateLastFeature);

} // namespace partSteps
