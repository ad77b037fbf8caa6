// New members of a part family made from catalogue attributes: the checks of the member's name
// and attributes, the column texts of the catalogue's values, and the member row, written into
// the template's family table and established as a member part saved beside the template.
#pragma once

#include "proxies/cadModelDefinitionC.h"
#include "proxies/cadModelRepresentationC.h"

#include "runtime/com/DictionaryObj.h"
#include "runtime/com/mzComStringC.h"
#include "runtime/com/mzComVariantC.h"

#include "uf_defs.h"

#include <cstdint>

namespace KivoCadProxies::UGNX {

/// The text a family cell gets for a catalogue value of the attribute type (the root's
/// constants): "BOOL" "TRUE" for any non-zero integer (a script's True of -1 too), else
/// "FALSE"; "DOUBLE" fixed-point with 14 decimals; "SINT" and "UINT" the integer in decimal;
/// "STRING" its text (a wrapped value resolved first). Another type, or a value that does not
/// read as the type, gives "".
mzComStringC familyColumnText(const mzComVariantC& value, int32_t attributeType);

/// Whether name can name a member part file in the template's folder: not empty, no path
/// separator, no "..", no control character and none of < > : " | ? *.
bool isMemberFileName(const mzComStringC& name);

/// Adds the member memberName to the family of part (making part a template when it is none)
/// and answers a representation of the new member's part (member index -1).
/// Refused before NX changes anything, with cadExceptionC {-1, "Proxies", text}: the model's
/// own name ("Cannot add a family instance using same name as generic model"), more than 128
/// UTF-16 units ("... longer than 128 characters"), a name isMemberFileName refuses
/// ("Cannot add a family instance using the name '<name>': not a valid file name"), an
/// attribute of neither class "PARAMETER" nor "DIMENSION" ("<attribute>: Cannot create a family
/// instance using given attributes. Only parameters and dimensions are allowed"), and a part
/// that is itself a family instance ("Invalid Operation. Cannot add family members to a family
/// instance."). Then, under an NX undo mark: every attribute whose name is a user attribute of
/// the part becomes a chosen column (type 6) unless the family has it; the row keyed (type 7,
/// "OS_PART_NAME" and "DB_PART_NO") by the member name, based on the last row, gets each
/// attribute's text (familyColumnText of values' "Item"(name)) in its type-6 column and the
/// part's user attribute of the name in every chosen column left empty; the family is saved;
/// the member part is established and saved as "<template folder>/<member>.prt" with its save
/// status checked. Any failure closes a member part the call made and removes the member file
/// it wrote, undoes the family and the part to the mark (a template file written meanwhile is
/// written again as restored) and throws: "Failed to set the value of
/// family attribute '<name>' to '<text>': " + NX's message while a column is chosen, "Failed to
/// save part family instance '<member>': " + NX's reason for an unsaved member, else "Failed to
/// create a part family instance '<member>' in '<model>': " + NX's message.
ProxyPtrT<cadModelRepresentationC> addFamilyMember(tag_t part, const mzComStringC& modelName,
                                                   const mzComStringC& memberName,
                                                   const attributeListT& attributes,
                                                   const KivoComApi::DictionaryObj& values);

} // namespace KivoCadProxies::UGNX
