// The creation of the NX part a builder writes a neutral model into: from a Teamcenter template
// through NX's old interface or NX Open's new-file builder, from a local seed part, or empty.
#pragma once

#include "model/m3d/m3dDocumentC.h"

#include "runtime/com/mzComStringC.h"

/// The new part's tag, 0 with errorText set to the reason (errorText is untouched on success).
/// The road: no seed name: a new empty part under the target name (units from the document's
/// DESIGNUNITBASE: 1.0 mm, 25.4 inch, else NX's customer default UG_initialUnits); a seed under
/// Teamcenter: the target item revision made from the template (NX's old interface when the
/// target's item resolves without attributes or TC_useOldAPI is 1, else NX Open's new-file
/// builder with the create operation, the item attributes, an alternative representation and a
/// project as the TC_* creation options say); a seed without Teamcenter: the seed part opened
/// and given the target name in memory (a seed already loaded and modified, or displayed, is
/// refused). The new part is displayed on every road but the old interface. The creation
/// options' NX load and save options hold for the whole call. Under Teamcenter with
/// ApplyAttributeFix set the part is saved at once, and a failed save throws errorC. Traced as
/// "createPartFromTemplate(doc,seedPartName,targetName,errorText)".
unsigned int createPartFromTemplate(m3dDocumentC doc, const mzComStringC& seedPartName,
                                    const mzComStringC& targetName, mzComStringC& errorText);
