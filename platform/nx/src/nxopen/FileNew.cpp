// FileNew: new parts from templates, at a file name or in the vault.
#include "NXOpen/FileNew.h"

#include "NXOpen/PDM/PartOperationCreateBuilder.h"
#include "NXOpen/PartCollection.h"
#include "nxopen/proxies.h"
#include "records/pdmParts.h"
#include "records/recordStore.h"
#include "session/entryGuard.h"

using namespace nxstandin;

namespace NXOpen {

namespace {

// Only the altrep branch of Commit looks under this title; the other attribute titles there are
// the plain DB_PART_ ones.
constexpr const char kAltrepNameTitle[] = "Item:revision:ItemRevision:*:UGALTREP:object_name";

// A missing attribute and one without values both give "", so a caller can't tell them apart.
// Commit reads "" as "not given" and falls back to an assigned or composed value. Of several
// values only the first counts.
std::string attributeText(sessionC& session, tag_t object, const std::string& title) {
    const attributeC* found = findAttribute(session.attributesOf(object), title);
    if (!found || found->values.empty()) {
        return "";
    }
    return attributeValueText(found->type, found->values.front());
}

// SetUnits(2): the new part keeps the template's units.
constexpr int kUnitsOfTemplate = 2;

// Turns the stored units into the UF code. A negative value gives 0, inches give UF_PART_ENGLISH
// and everything else is metric, so a further unit let through by SetUnits would need its own case
// here.
int unitsCode(int units) {
    if (units < 0) {
        return 0; // the template's
    }
    return units == BasePart::UnitsInches ? UF_PART_ENGLISH : UF_PART_METRIC;
}

} // namespace

FileNew* PartCollection::FileNew() {
    return openCall("PartCollection::FileNew", [](sessionC&) { return new NXOpen::FileNew(); });
}

// The part doesn't exist until Commit makes it, so the base builder gets no part tag.
FileNew::FileNew() : Builder(NULL_TAG) {}

FileNew::~FileNew() = default;

// The operation builder belongs to this object once it has been set, so it is destroyed here.
// Clearing the pointer makes a second Release do nothing.
void FileNew::Release() {
    if (m_operation) {
        m_operation->Destroy();
        m_operation = nullptr;
    }
}

// The method name is turned into text twice, for the entry name and for the journal, so
// SetItemType with "Part" adds "SetItemType=Part". The member argument is a whole statement, run
// before the journal line is added.
#define NX_FILE_NEW_TEXT_SETTER(method, member)                                                    \
    void FileNew::method(const NXString& value) {                                                  \
        openCall("FileNew::" #method, [&](sessionC&) {                                             \
            member;                                                                                \
            m_journal.push_back(#method "=" + value.str());                                        \
        });                                                                                        \
    }

// Setters given (void)0 leave just their journal line; the value has no effect on Commit.
NX_FILE_NEW_TEXT_SETTER(SetTemplateFileName, m_template = value.str())
NX_FILE_NEW_TEXT_SETTER(SetTemplatePresentationName, (void)0)
NX_FILE_NEW_TEXT_SETTER(SetApplicationName, m_application = value.str())
NX_FILE_NEW_TEXT_SETTER(SetUsesMasterModel, (void)0)
NX_FILE_NEW_TEXT_SETTER(SetItemType, m_itemType = value.str())
NX_FILE_NEW_TEXT_SETTER(SetRelationType, (void)0)
NX_FILE_NEW_TEXT_SETTER(SetSpecialization, (void)0)
NX_FILE_NEW_TEXT_SETTER(SetMasterFileName, m_masterFileName = value.str())
NX_FILE_NEW_TEXT_SETTER(SetNewFileName, m_newFileName = value.str())
#undef NX_FILE_NEW_TEXT_SETTER

void FileNew::SetTemplateType(int type) {
    openCall("FileNew::SetTemplateType",
             [&](sessionC&) { m_journal.push_back("SetTemplateType=" + std::to_string(type)); });
}

void FileNew::SetUnits(int units) {
    openCall("FileNew::SetUnits", [&](sessionC&) {
        // The check comes before the member and the journal are touched, so a refused number
        // leaves the earlier choice in place.
        if (units != BasePart::UnitsInches && units != BasePart::UnitsMillimeters &&
            units != kUnitsOfTemplate) {
            fail(NX_ERR_INVALID_UNITS, "units " + std::to_string(units));
        }
        // The template choice is stored as -1 because unitsCode tests for a negative value:
        // SetUnits(2) stores -1, which becomes code 0 in Commit. The journal still shows the
        // caller's 2.
        m_units = units == kUnitsOfTemplate ? -1 : units;
        m_journal.push_back("SetUnits=" + std::to_string(units));
    });
}

void FileNew::SetMakeDisplayedPart(bool make) {
    openCall("FileNew::SetMakeDisplayedPart", [&](sessionC&) {
        m_makeDisplayed = make;
        m_journal.push_back(std::string("SetMakeDisplayedPart=") + (make ? "true" : "false"));
    });
}

void FileNew::SetCanCreateAltrep(bool can) {
    openCall("FileNew::SetCanCreateAltrep", [&](sessionC&) {
        m_canCreateAltrep = can;
        m_journal.push_back(std::string("SetCanCreateAltrep=") + (can ? "true" : "false"));
    });
}

void FileNew::SetPartOperationCreateBuilder(PDM::PartOperationCreateBuilder* builder) {
    openCall("FileNew::SetPartOperationCreateBuilder", [&](sessionC&) {
        // A replaced operation builder is destroyed, as nothing here would release it later. The
        // comparison keeps a repeated call with the same pointer from destroying the builder it is
        // about to keep. Passing null drops the held one.
        if (m_operation && m_operation != builder) {
            m_operation->Destroy();
        }
        m_operation = builder;
        m_journal.push_back("SetPartOperationCreateBuilder");
    });
}

NXObject* FileNew::Commit() {
    // The return type is spelled out because the lambda returns both nullptr and an NXObject
    // pointer, from which no single type could be deduced.
    return openCall("FileNew::Commit", [&](sessionC& session) -> NXObject* {
        // The fault works once: the flag is cleared first, so the following Commit runs normally.
        // This one ends with nothing committed and a null result.
        if (session.faults.emptyNextFileNew) {
            session.faults.emptyNextFileNew = false;
            SetCommitted({});
            return nullptr;
        }
        tag_t part = NULL_TAG;
        int units = unitsCode(m_units);
        // With PDM active, an empty name or one that decodes as an encoded name goes to the vault.
        // A plain path that doesn't decode is still written as a file, even in a PDM session.
        bool vault = pdmActive(session) &&
                     (m_newFileName.empty() || decodeEncodedName(m_newFileName).has_value());
        if (!vault) {
            // An empty name gets here only without PDM, since with PDM active it selects the
            // vault.
            if (m_newFileName.empty()) {
                fail(NX_ERR_INVALID_ARGUMENT, "the new part has no file name");
            }
            part = copyTemplatePart(session, m_template, m_newFileName, units);
        } else {
            pdmDatabaseC& pdm = activePdm(session);
            // Only the first logical object supplies attributes. Without an operation or logical
            // objects the tag stays null, and text then gives "" for every title.
            tag_t logical = m_operation && !m_operation->LogicalObjectTags().empty()
                                ? m_operation->LogicalObjectTags().front()
                                : NULL_TAG;
            auto text = [&](const char* title) {
                return logical ? attributeText(session, logical, title) : std::string();
            };
            std::map<std::string, std::string> attributes;
            encodedNameC target;
            bool altrep = m_operation && m_operation->ModelType().str() == "altrep";
            // The order decides: an encoded file name wins even when the operation asks for an
            // altrep, and then neither the master nor m_canCreateAltrep is looked at.
            if (std::optional<encodedNameC> named = decodeEncodedName(m_newFileName)) {
                target = *named;
            } else if (altrep) {
                if (!m_canCreateAltrep) {
                    fail(NX_ERR_INVALID_ARGUMENT, "alternative representations are not allowed");
                }
                // The master may be given in either notation; it is refused only when both
                // decoders reject it.
                std::optional<encodedNameC> master = decodeCliName(m_masterFileName);
                if (!master) {
                    master = decodeEncodedName(m_masterFileName);
                }
                if (!master) {
                    fail(NX_ERR_INVALID_ENCODED_NAME, "master '" + m_masterFileName + "'");
                }
                target = {master->number, master->revision, "altrep", text(kAltrepNameTitle)};
                // For an auto-assigned altrep without a name, master number 100 and revision A
                // give "100_A_altrep". A name found on the logical object is kept.
                if (target.name.empty() && m_operation->AutoAssigned()) {
                    target.name = master->number + "_" + master->revision + "_altrep";
                }
            } else {
                target.number = text("DB_PART_NO");
                target.revision = text("DB_PART_REV");
                // The number must be settled before the revision, because assignRevision works
                // from it. A number given without a revision is kept and only the revision is
                // assigned.
                if (target.number.empty()) {
                    target.number = pdm.assignNumber();
                }
                if (target.revision.empty()) {
                    target.revision = pdm.assignRevision(target.number);
                }
            }
            for (const char* title : {"DB_PART_NAME", "DB_PART_DESC"}) {
                if (std::string value = text(title); !value.empty()) {
                    attributes[title] = value;
                }
            }
            // An operation's item type takes precedence even when it is empty; SetItemType counts
            // only when there is no operation.
            std::string itemType = m_operation ? m_operation->ItemType().str() : m_itemType;
            part = newVaultPart(session, target, itemType, m_template, attributes, units);
        }
        if (m_makeDisplayed) {
            session.setDisplayPart(part);
        }
        SetCommitted({part});
        return proxyAs<NXObject>(session, part);
    });
}

} // namespace NXOpen
