// The builder of a new part from a template: the template and how it is presented, the new
// part's units, file name or (under Teamcenter) create operation. Commit copies the template's
// content into the new part and saves it: at the new file name, or into the vault under the
// item the create operation's logical object names (DB_PART_NO and DB_PART_REV; without them
// the next free number and revision "A"), or for a model type "altrep" as an alternative
// representation of the master file name's revision. Every setting is recorded in order.
#pragma once

#include "Builder.h"
#include "NXString.h"

#include <string>
#include <vector>

namespace NXOpen {

namespace PDM {
class PartOperationCreateBuilder;
}

class FileNew : public Builder {
public:
    FileNew();

    void SetTemplateFileName(const NXString& name);
    void SetTemplateType(int type);
    void SetTemplatePresentationName(const NXString& name);
    void SetApplicationName(const NXString& name);
    /* BasePart::UnitsType numbers (0 inches, 1 millimetres), or 2: the template's units. */
    void SetUnits(int units);
    void SetUsesMasterModel(const NXString& uses);
    void SetItemType(const NXString& itemType);
    void SetMakeDisplayedPart(bool make);
    void SetRelationType(const NXString& relationType);
    void SetSpecialization(const NXString& specialization);
    void SetCanCreateAltrep(bool can);
    void SetMasterFileName(const NXString& name);
    /* The create operation Commit performs under Teamcenter (freed with this builder). */
    void SetPartOperationCreateBuilder(PDM::PartOperationCreateBuilder* builder);
    void SetNewFileName(const NXString& name);

    /* The new part. Without Teamcenter a new file name is needed (NX_ERR_INVALID_ARGUMENT);
       an item revision that exists throws NX_ERR_PDM_ITEM_EXISTS; an alternative
       representation refused by SetCanCreateAltrep(false) NX_ERR_INVALID_ARGUMENT; a missing
       template NX_ERR_FILE_NOT_FOUND. Nothing is made on failure. */
    NXObject* Commit() override;

    /* Every setting in order ("SetTemplateFileName=seed_mm.prt" ...). */
    const std::vector<std::string>& Journal() const { return m_journal; }

protected:
    ~FileNew() override;
    void Release() override;

private:
    std::vector<std::string> m_journal;
    std::string m_template;
    std::string m_application;
    int m_units = -1;
    std::string m_itemType = "Item";
    bool m_makeDisplayed = false;
    bool m_canCreateAltrep = false;
    std::string m_masterFileName;
    std::string m_newFileName;
    PDM::PartOperationCreateBuilder* m_operation = nullptr;
};

} // namespace NXOpen
