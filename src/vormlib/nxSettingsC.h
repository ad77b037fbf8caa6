// nxSettingsC, the scope that, under Teamcenter, sets NX's PDM load and save preferences
// UnpopulatedBehaviour and SynchroniseOnSave from a document's creation options for the length
// of a save or a part creation, and puts the previous values back when it ends.
#pragma once

#include "model/doc/mDocumentCreationOptionsC.h"

#include <cstdint>

/// Lives on the stack of the operation it guards; never copied. NX's thread only.
/// The options are the settings whose KEY begins with "NXOPTION" (exactly, in capitals), in
/// settings order, each a value "name=value": "UnpopulatedBehaviour=" or
/// "AddDatasetToItemWithoutNxDataset=" (case ignored) sets UnpopulatedBehaviour when name and
/// value are not empty; "SynchroniseOnSave=" sets SynchroniseOnSave when the part of the setting
/// "FileName" is a Teamcenter item whose file has no attributes (ugFileExists -1; an empty value
/// then reads as 0), or has them and the value is not empty (1). A later option of one kind wins.
/// Without Teamcenter nothing is read or changed. NX's exceptions of the constructor pass; the
/// destructor restores what the scope changed (also when an exception passes) and logs, never
/// throws, when NX refuses.
class nxSettingsC {
public:
    /// Marks a preference the scope did not change.
    static constexpr int32_t kNotChanged = -100;

    explicit nxSettingsC(mDocumentCreationOptionsC opts);
    ~nxSettingsC();
    nxSettingsC(const nxSettingsC&) = delete;
    nxSettingsC& operator=(const nxSettingsC&) = delete;

private:
    void apply(mDocumentCreationOptionsC& opts);
    void restore();
    void restoreQuietly() noexcept;

    int32_t m_unpopulatedBehaviour = kNotChanged;
    int32_t m_synchroniseOnSave = kNotChanged;
};
