// Work layers and layer categories from the creation options: the scope that makes the layer
// configured for one kind of object the work layer while the builders create such objects, the
// layer states of every configured layer and the layer categories that group them.
#pragma once

#include "model/doc/mDocumentCreationOptionSettingsC.h"
#include "model/meta/pageMemC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// NX's layers are numbered 1 to this.
inline constexpr int32_t kLastNXLayer = 256;

/// One layer setting: a creation option whose key begins with "LAYER", its value
/// "type:layer:status:cat1,cat2" (parts beyond the fourth ignored, missing parts empty).
/// A plain value record.
struct layerSettingS {
    /// The fourth part split at ",", empty pieces dropped.
    pageMemC<mzComStringC> categories;
    /// The first part as written; "default" marks the fallback layer.
    mzComStringC objectType;
    /// The second part as a decimal integer (empty or no number: 0); -1 means no layer.
    int32_t layerNumber = 0;
    /// The third part as a decimal integer; 1 to 4 are NX's layer states (1 the work layer),
    /// anything else sets nothing.
    int32_t status = -1;
};

/// The scope a builder opens around the creation of one kind of object ("solid", "plane",
/// "sketch", ...): the layer configured for that kind becomes NX's work layer, and the earlier
/// work layer, with the status the switched layer had, comes back in cleanUp or the destructor
/// (also when an exception passes). Lives on the builder's stack; scopes nest and restore in
/// reverse order. Not copyable. NX's thread only.
class ugSaveLayerC {
public:
    /// Reads the layer settings and switches the work layer for the object type.
    ugSaveLayerC(const mzComStringC& objectType, mDocumentCreationOptionSettingsC& settings);
    ~ugSaveLayerC();
    ugSaveLayerC(const ugSaveLayerC&) = delete;
    ugSaveLayerC& operator=(const ugSaveLayerC&) = delete;

    /// Remembers NX's work layer (once per scope), then makes the layer of the first setting of
    /// the lower-cased type (compared with case, layer not -1), else of the last "default"
    /// setting, the work layer. Without such a layer nothing changes. Always 1; NX failures are
    /// reported with echo.
    int32_t setWorkLayerForType(const mzComStringC& objectType);
    /// Gives NX the remembered work layer back and the switched layer its earlier status.
    /// 1 when restored or nothing to restore (a second cleanUp restores nothing); 0 without a
    /// work part or when a restore failed, the failure then written to standard output as
    /// "Restore worklayer: <NX's message>".
    int32_t cleanUp();

private:
    int32_t m_orgWorkLayer = -1;
    int32_t m_newWorkLayersPrevStatus = -1;
    int32_t m_workLayer = -1;
    pageMemC<layerSettingS> m_settings;
};

/// Whether the layer setting's value names an NX layer (1 to 256) or no layer (-1) as its second
/// part, a whole number; with another second part its objects stay on the work layer.
bool isLayerSettingText(mzComStringC value);
/// Appends one record per layer setting to *layerSettings, in the order of the settings.
void readLayerSettings(mDocumentCreationOptionSettingsC& settings,
                       pageMemC<layerSettingS>* layerSettings);
/// Sets NX's status of every configured layer whose status is 1 to 4; a failure is reported
/// with echo and the next setting follows.
void setLayerStatus(mDocumentCreationOptionSettingsC& settings);
/// Creates the layer categories the settings name, plus "defaultCategoryName" when set, in
/// ascending name order without repeats. A category takes the layers (1 to 256, object type not
/// empty) of the settings that name it; the default category takes those of every setting. A
/// category NX has already is left as it is. Failures are reported with echo.
void createLayerCategory(mDocumentCreationOptionSettingsC& settings);
