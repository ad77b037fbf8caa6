// What the NX documents, model definitions, representations and feature definitions share of
// NX: the session's parts, the live object behind a tag and the part that owns it, the part a
// document or representation stands for, the family questions (instance, first family, key
// column), part names, the refusal warning of family instances, and the failure of an operation
// whose NX side is missing (a test's empty maker row).
#pragma once

#include "runtime/com/mzComStringC.h"

#include "uf_defs.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace NXOpen {
class BasePart;
class NXObject;
class Part;
class PartCollection;
class PartSaveStatus;
namespace Assemblies {
class Component;
}
} // namespace NXOpen

namespace KivoCadProxies::UGNX {

/// The NX session's part collection.
NXOpen::PartCollection* sessionParts();
/// The NX object of the tag while NX reports it alive; null for 0, an unknown or a dead tag.
NXOpen::NXObject* liveObject(tag_t tag);
/// The live object as a part or a component; null for anything else.
NXOpen::BasePart* livePart(tag_t tag);
NXOpen::Assemblies::Component* liveComponent(tag_t tag);
/// The part NX says owns the object (plain call); 0 for an object without one.
tag_t owningPartOf(tag_t object);
/// The tag's part, else the owning part of the component it names; null for anything else.
NXOpen::BasePart* partOrOwningPart(tag_t tag);
/// The part a component stands for (its prototype) while it is loaded; null otherwise.
NXOpen::BasePart* prototypePart(NXOpen::Assemblies::Component* component);

/// Whether NX calls the part a family instance (plain call; false for a failed one).
bool isFamilyInstance(tag_t part);
/// The family-instance object of a member part (plain call); 0 for another part.
tag_t familyInstanceOf(tag_t part);
/// The family and row NX gives for a family-instance object or member part (checked call with
/// the row preset to -1); family 0 when none came back.
struct instanceDataS {
    tag_t m_family = NULL_TAG;
    int32_t m_row = -1;
};
instanceDataS instanceData(tag_t instance);
/// The first family of a template part (checked call, list freed); 0 for none.
tag_t firstFamily(tag_t part);
/// The cells of the family's key column in row order (checked call, data freed): the column
/// that names the members' parts in the family of templatePart.
std::vector<std::string> keyColumnValues(tag_t family, NXOpen::Part* templatePart);
/// The key column index of the template part's family (0 when it has no manager).
int32_t keyColumnIndex(NXOpen::Part* templatePart);

/// NX's part name of the part (UF_PART_ask_part_name, checked), trailing blanks and tabs cut.
mzComStringC askedPartName(tag_t part);
/// The part's full path as NX gives it.
mzComStringC fullPathOf(NXOpen::BasePart* part);
/// The object's journal identifier; empty for null.
mzComStringC journalIdentifierOf(NXOpen::NXObject* object);
/// NX's fail message of a code.
mzComStringC nxFailMessage(int32_t code);

/// Why a save left a part unsaved: the message of an NXException the save throws, else NX's
/// fail message of the first unsaved part's code; "" when all was saved. The status is disposed.
mzComStringC saveFailureOf(const std::function<NXOpen::PartSaveStatus*()>& save);

/// What a call that makes a family member's part must take back when it fails afterwards: made
/// before NX makes the member, over the folder NX saves it into, it notes the entries of that
/// folder and the parts NX has loaded; discard closes a member part the call loaded and removes
/// the member's file when the call wrote it (it lies in that folder and was not there before),
/// whatever the catalogue calls the member: NX names the file after the family's row.
/// Never throws.
class madeMemberUndoC {
public:
    explicit madeMemberUndoC(const std::filesystem::path& saveFolder);
    void discard(tag_t member) const noexcept;

private:
    std::filesystem::path m_folder;
    std::set<std::string> m_entriesBefore;
    std::set<tag_t> m_loadedBefore;
};

/// The level-25 creation warning "Geometry engine; part: " + the part's full path with message.
void warnGeometryEngine(NXOpen::BasePart* part, const char* message);

/// cadExceptionC {-1, "Proxies", text}.
[[noreturn]] void throwProxyError(const mzComStringC& text);
/// The file name a script gave an operation that writes a file (SaveAs, ExportToFile), as it
/// stands; throws the proxy error "<operation>: the file name '<name>' is blank" for an empty or
/// blank one, so that no file of blanks is written.
mzComStringC requiredFileName(const mzComStringC& name, const char* operation);
/// Writes "Not built: " + operation at 40000 and throws cadExceptionC with that text: an
/// operation whose NX side is missing (a kind whose maker row a test left empty).
[[noreturn]] void throwNotBuilt(const char* operation);

} // namespace KivoCadProxies::UGNX
