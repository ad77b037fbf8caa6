// Part families: the template part behind a family instance, found and opened when needed
// (through Teamcenter or next to the instance), the value a family attribute has in one row of
// the family table, whether a name is a family attribute of a part, and whether the family's
// second key attribute is OS_PART_NAME.
#pragma once

#include "runtime/com/mzComStringC.h"

#include "uf_defs.h"

#include <cstdint>

namespace NXOpen {
class NXObject;
class Part;
} // namespace NXOpen

// ---- the template behind an instance (ugfamilies_template.cpp) --------------------------------

/// The template part of a family instance. Tag 0 answers 0. A tag NX reports a model object type
/// for (1 to 65536) is asked directly: no instance answers 0; an instance that is also a
/// template gives itself; else the owning part of its family (a template that is not loaded is
/// reported and leaves the tag). Any other tag (a part, the family-instance object of a member
/// part) is taken through its owning part: a template gives itself, 0; a plain part gives itself,
/// 0; an instance's template is looked for under Teamcenter as "@DB//" + NX's display name of its
/// template file name, else in the instance's own folder, where a name that is absolute or
/// climbs out of the folder ("..") is refused with a level-25 creation warning and 0. A loaded
/// template gives its tag and 0; otherwise it is opened: 1 when nothing was left unloaded,
/// else the first load status with the "Failed to open part family template file" warning.
/// An open that throws warns and answers 0 with the tag untouched. familyTemplatePartTag is
/// written only where a template was found. Traced as
/// "loadPartFamilyTemplate(familyInstanceTag, familyTemplatePartTag)".
int32_t loadPartFamilyTemplate(tag_t familyInstanceTag, tag_t& familyTemplatePartTag);

// ---- family attributes (ugfamilies_attributes.cpp) ---------------------------------------------

/// The value of the family attribute name in row familyTableRow of the part's family table.
/// Row below 0: the first NX object named name gives its value (a family attribute, type 231)
/// or the part's attribute of that title (type 246); no object gives "". Row 0 or above: a part
/// without a family gives its attribute of that title; otherwise the row's cell of the last
/// chosen attribute of that name. Throws KivoCadProxies::cadExceptionC: -1, "NX", "<full path>:
/// Unable to find family attribute '<name>' in the part family table." when no attribute
/// matches; NX's code, "NX", "<full path>: Unable to read row <n> of the part family table."
/// when NX cannot read the row; NX's code, "NXOpen", the not-found text + NX's message for an
/// NX error of the row-below-0 road. Template managers and row data are released on every path.
mzComStringC getChosenAttributeValueFromFamilyTable(NXOpen::Part* part, mzComStringC name,
                                                    int32_t familyTableRow);
/// Whether name is a family attribute of the part: false for a part that is neither template
/// nor instance (no family object is touched); a template answers whether a chosen attribute
/// has exactly that name, else whether it knows a type-6 family attribute of that name (after
/// an NX error: whether it knows a type-9 one; a second error is a level-50 creation warning
/// and keeps the answer so far); an instance answers whether its family has an attribute of
/// that name. Throws KivoCadProxies::cadExceptionC (NX's code, "NXOpen", "<full path>: " + NX's
/// message) when an instance's family cannot be reached even after loading its template.
bool isAttributeChosen(NXOpen::NXObject* part, mzComStringC name);
/// 1 when the part's family has at least two key attributes and the second is named exactly
/// "OS_PART_NAME", else 0; 0 under Teamcenter; -1 when no template manager can be had. Throws
/// KivoCadProxies::cadExceptionC (NX's code, "NXOpen", "<full path>: Unable to access
/// PartFamilyTemplateManager in part family table." + NX's message) when NX refuses the
/// manager. The manager is released.
int32_t checkFamilyPartNameKey(NXOpen::Part* part);
