// The attribute lists of the NX documents, model definitions, model representations and
// feature definitions: which attribute objects make up each list, in which order and with which
// class, the filtered lists and the lookups by name. Each list is made anew on every call; only
// the mass properties are kept, in the record the caller's strategy holds.
#pragma once

#include "runtime/com/mzComStringC.h"
#include "runtime/com/mzComVariantArrayC.h"

#include "uf_defs.h"
#include "uf_weight.h"

#include <cstdint>

namespace KivoCadProxies::UGNX {

class Document;
class FeatureDefinition;
class ModelDefinition;
class ModelRepresentation;

/// The class flags of a filtered list (matchesAttributeFlags): all of required, none of
/// excluded, one of atLeastOne unless it is 0.
struct attributeFilterS {
    int32_t m_required = 0;
    int32_t m_excluded = 0;
    int32_t m_atLeastOne = 0;
};

/// What a model definition's or representation's list is read from: the strategy's tag, its
/// mass-property record (state 0 not fetched yet, above 0 valid, below 0 unavailable; fetched at
/// most once while it lives), and for a representation of a family-table row the row.
struct modelListSourceS {
    tag_t m_tag = NULL_TAG;
    UF_WEIGHT_properties_t* m_massProperties = nullptr;
    bool m_isMemberRow = false;
    int32_t m_row = -1;
};

/// The document's list: with part history (an NX part's) "CreateDate" (the last event's time),
/// "SaveDate" and "Author" (the second event's, the only one's when there is one; empty texts
/// as "<unknown>") and "Version" (the first event's), class CAD | PROPERTY | PLM | SPECIAL |
/// FILEINFO; then always "LengthUnit" and "MassUnit", class CAD | PROPERTY | KIVO.
mzComVariantArrayC documentAttributes(Document& document);

/// The filtered list of a valid model definition, in this order: "MIdent" of the identity
/// record (KIVO | PROPERTY); the NX user attributes in NX's order (CAD | PARAMETER, + FAMILY
/// when chosen in the part's family; a "MIdent" among them is the identity when that class
/// passes and is listed once); the part's expressions by the expression rule (CAD | DIMENSION
/// for "Number" and "Integer", else CAD | PARAMETER; + FAMILY when chosen); the sixteen mass
/// properties (CAD | PROPERTY | SPECIAL | PHYSICAL); "Color_R/G/B" of a displayable first body.
/// Each attribute is listed when its class passes the filter. The family template of an
/// instance is loaded for the family questions and closed again on every way out when the
/// list loaded it. An NX user attribute of a type the lists do not know is left out with a
/// level-50 "Attribute creation" warning naming it.
mzComVariantArrayC modelDefinitionAttributes(ModelDefinition& owner, const modelListSourceS& source,
                                             const attributeFilterS& filter);
/// The lookup by name of a valid model definition, every source that knows the name in this
/// order: "MIdent" (the identity record only, answered at once); the user attribute (an
/// identity among them answered at once); the file information; the expression (a
/// measurement expression valued as a "Number"; "Point" and "Vector" without the prefix
/// test); the mass property ("Area" included, + FAMILY when chosen). Colours are not found by
/// name. The template is handled as in the list.
mzComVariantArrayC modelDefinitionAttributesNamed(ModelDefinition& owner,
                                                  const modelListSourceS& source,
                                                  const mzComStringC& name);

/// The filtered list of a valid representation: as the model definition's without loading a
/// template; a chosen family attribute or expression also gets the family-table value of the
/// row (-1: of the part's own) and, for a family-table row, SPECIAL; a family-table row lists
/// no mass properties and no colours.
mzComVariantArrayC representationAttributes(ModelRepresentation& owner,
                                            const modelListSourceS& source,
                                            const attributeFilterS& filter);
/// The lookup by name of a valid representation: as the model definition's without loading a
/// template; a chosen user attribute gets FAMILY only; an expression keeps its right-hand side
/// also when it is a measurement, and when chosen gets FAMILY, the family-table value and, for
/// a family-table row, SPECIAL; mass properties also for a family-table row.
mzComVariantArrayC representationAttributesNamed(ModelRepresentation& owner,
                                                 const modelListSourceS& source,
                                                 const mzComStringC& name);

/// The list of a valid feature definition over the object tag: its NX user attributes in NX's
/// order (CAD | PARAMETER; the first "MIdent" KIVO | PROPERTY, later ones left out; unknown
/// types left out with the warning), then "Color_R/G/B" for a displayable component or a body
/// feature (NX's failure to tell is reported and gives no colours).
mzComVariantArrayC featureAttributes(FeatureDefinition& feature, tag_t object);

} // namespace KivoCadProxies::UGNX
