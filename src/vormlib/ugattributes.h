// Catalogue attributes on NX objects and parts, the section marker and the data-management
// attributes of a part, the part identity attribute KIVOPARTIDENT and the physical properties
// asserted from the catalogue's classification.
#pragma once

#include "buildercommon/ugPartAttrC.h"

#include "model/doc/mDocumentCreationOptionsC.h"
#include "model/m2d/mDocumentAttrC.h"

#include "runtime/com/mzComStringC.h"

#include "uf_defs.h"

#include <cstdint>

// ---- catalogue attributes (ugattributes_map.cpp) ---------------------------------------------

/// What one attribute write came to.
enum class attributeWriteE {
    Unchanged, // the object held the same value, category, type and expression already
    Written,   // the attribute was created or replaced
    Refused,   // locked or a reserved system attribute: nothing written, a level-50 warning
    Failed,    // NX refused the creation: nothing written, a level-50 or level-25 warning
};

/// Writes one catalogue attribute onto the target (a part, or any object of a part): name cut
/// to 396 UTF-16 units, value to 3468, custom to 396, each trimmed. custom holds comma-separated
/// directives "category.<name>", "expression.<name>", "type.<word>", "units.<word>" (prefixes
/// ignoring case; the first empty token ends them); unit words besides mm, kg, in and inch come
/// from the option section "UnitMap" of "vormnx". The target's own attribute of that name gives
/// the start values. Every attribute builder is destroyed on every path; NX errors of the
/// builder are reported as creation warnings ("Attribute creation") and never leave the call.
/// Throws errorC for a tag that names no NX object. Traced as
/// "mapAttribute(nameIn,valueIn,customIn, targetObjectTag)".
attributeWriteE writeAttribute(const mzComStringC& nameIn, const mzComStringC& valueIn,
                               const mzComStringC& customIn, const tag_t& targetObjectTag);
/// writeAttribute as a yes/no: true only when nothing needed changing (Unchanged); false when
/// the attribute was written, refused or could not be created.
bool mapAttribute(const mzComStringC& nameIn, const mzComStringC& valueIn,
                  const mzComStringC& customIn, const tag_t& targetObjectTag);

// ---- part markers and data-management attributes (ugattributes_part.cpp) ----------------------

/// With the flag set, the string attribute "SECTION-COMPONENT" = "NO" on the part; nothing
/// without it. NX errors (NXOpen::NXException) pass to the caller; the builder is destroyed.
void setSectionComponentAttr(bool enabled, const tag_t& part);
/// DB_PART_NAME := option TC_ItemName (else the part's DB_PART_NO) and DB_PART_DESC := option
/// TC_ItemDescription (else the part's DB_PART_REV) on the loaded part of that name, stored in
/// its item. 1, or 0 with a level-25 warning when NX raised an error.
int32_t setTeamcenterItemNameAndDescription(mzComStringC partName,
                                            mDocumentCreationOptionsC options);
/// Loads the part's database attributes anew (refreshed) and stores them (tag 0: the work
/// part). 0 when Teamcenter is not active or there is no part; 1 otherwise, also for a part
/// without Teamcenter side. NX errors (NXOpen::NXException) pass to the caller. Traced as
/// "applyTeamcenterAttributes(ugPart)".
int32_t applyTeamcenterAttributes(tag_t ugPart);

// ---- the part identity attribute (ugattributes_ident.cpp) -------------------------------------

/// Writes the record's text as the string array KIVOPARTIDENT of the part: element i holds the
/// 100 UTF-16 units from 100·i (length / 100 + 1 elements, so a length that is a multiple of 100
/// ends with an empty one). An NX error on one element is a level-25 warning and ends the
/// writing (earlier elements stay). Traced as "setKivoAttr(partTag,attr)".
void setKivoAttr(tag_t partTag, ugPartAttrC& attr);
/// Reads KIVOPARTIDENT back (the array by its element count, or the older single attributes
/// KIVOPARTIDENT_0_, _1_ ...), undoes the escapes "\ugrep:ae", "oe", "ue", "ss" and rebinds the
/// record to the parsed tree, which it owns: 1. 0 with the record unchanged when the part has no
/// identity text or the text does not parse. The older form's text goes through the string
/// service's legacy-text conversion first (the core library's or the local fallback's, both
/// give the text as stored); an empty conversion is refused. Traced as "getKivoAttr(partTag,attr)".
int32_t getKivoAttr(tag_t partTag, ugPartAttrC& attr);
/// True when the occurrence, or one of the components above it, has a prototype part whose
/// identity carries a non-empty MIDENT; for tag 0 or an object that is no occurrence, the
/// same question of the work part alone.
bool isInCatalogueComponent(tag_t objectTag);

// ---- physical properties (ugattributes_weight.cpp) --------------------------------------------

/// Asserts mass, density, volume and centre of gravity from the classification "qtr" /
/// "QTRPHYPROP" of the block (QTRMASSEXACT kg, QTRDENSITY kg/dm³, QTRVOLUMEEXACT dm³,
/// QTR_COG_X/Y/Z) on the part, in kg-mm for a metric work part and lb-in otherwise. 1 when
/// there is nothing to assert; -1 when the mass is missing and only one of density and volume
/// is given, or a value is not finite (then with a level-50 warning); otherwise NX's code of the
/// assertion (0 success). Traced as "assertPhysicalProperties(partTag, attr)".
int32_t assertPhysicalProperties(tag_t partTag, mDocumentAttrC attr);
