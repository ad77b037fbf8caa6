// The layer settings of the creation options and the work-layer scope that builders open around
// the objects of one kind.
#include "vormlib/uglayer.h"

#include "vormlib/ugtools.h"

#include "uf.h"
#include "uf_assem.h"
#include "uf_layer.h"

#include <array>
#include <cstdio>

namespace {

// Reads layer rules from the creation options and makes the layer of an object type the work layer
// for as long as a ugSaveLayerC lives. The constructor gathers the rules, notes the current work
// layer and switches; the destructor goes through cleanUp, which brings back the old work layer
// and then the status of the borrowed one. Scopes can nest, as each notes the layer current when
// it opened, but they must close in reverse order. Without a matching rule the work layer stays as
// it is.
const char16_t* const kLayerKeyPrefix = u"layer";
const char16_t* const kDefaultType = u"default";

// The categories part: pieces between commas, the empty ones left out.
void splitCategories(mzComStringC text, pageMemC<mzComStringC>& categories) {
    while (!text.isEmpty()) {
        const mzComStringC piece = text.splitFirst(mzComStringC(","));
        if (!piece.isEmpty()) {
            categories.append(piece);
        }
    }
}

// The fields are taken off the front in order: "sketch:21:2:a,b" gives type sketch, layer 21,
// status 2 and the categories a and b.
layerSettingS parseLayerSetting(mzComStringC value) {
    layerSettingS setting;
    const mzComStringC separator(":");
    setting.objectType = value.splitFirst(separator);
    setting.layerNumber = value.splitFirst(separator).toInt();
    setting.status = value.splitFirst(separator).toInt();
    splitCategories(value.splitFirst(separator), setting.categories);
    return setting;
}

// The layer of the first setting of the type (a layer of -1 is passed over), else the layer of
// the last "default" setting, else -1. Only the asked type is lower-cased.
int32_t layerForType(const pageMemC<layerSettingS>& settings, const mzComStringC& objectType) {
    const mzComStringC wanted = objectType.toLower();
    const mzComStringC fallbackType(kDefaultType);
    int32_t fallback = -1;
    for (uint64_t i = 0; i < settings.count(); ++i) {
        const layerSettingS& setting = settings.at(i);
        // With "sketch:-1" followed by "default:5", a request for "Sketch" skips the first setting
        // and ends with 5.
        if (setting.objectType == wanted && setting.layerNumber != -1) {
            return setting.layerNumber;
        }
        if (setting.objectType == fallbackType) {
            fallback = setting.layerNumber;
        }
    }
    return fallback;
}

void reportRestoreFailure(int32_t code) {
    // Zeroed at the start, so a message that UF does not fill prints as empty text.
    std::array<char, 133> message{};
    (void)UF_CALL_CARE(UF_get_fail_message(code, message.data()));
    std::printf("Restore worklayer: %s\n", message.data());
    std::fflush(stdout);
}

} // namespace

bool isLayerSettingText(mzComStringC value) {
    const mzComStringC separator(":");
    (void)value.splitFirst(separator);
    const mzComStringC layer = value.splitFirst(separator);
    if (!isWholeNumberText(layer)) {
        return false;
    }
    const int32_t layerNumber = layer.trimmed().toInt();
    // -1 is allowed as the mark for no layer; 0 is refused, because NX layers begin at 1.
    return layerNumber == -1 || (layerNumber >= 1 && layerNumber <= kLastNXLayer);
}

void readLayerSettings(mDocumentCreationOptionSettingsC& settings,
                       pageMemC<layerSettingS>* layerSettings) {
    const mzComStringC prefix = mzComStringC(kLayerKeyPrefix).toUpper();
    for (int32_t i = 0; i < settings.settingCount(); ++i) {
        mDocumentCreationOptionSettingC setting = settings.settingAt(i);
        // The key as stored: a key written in lower case is no layer setting.
        if (!setting.getKey().startsWith(prefix, 1)) {
            continue;
        }
        layerSettings->append(parseLayerSetting(setting.getValue()));
    }
}

ugSaveLayerC::ugSaveLayerC(const mzComStringC& objectType,
                           mDocumentCreationOptionSettingsC& settings) {
    readLayerSettings(settings, &m_settings);
    (void)setWorkLayerForType(objectType);
}

ugSaveLayerC::~ugSaveLayerC() {
    (void)cleanUp();
}

int32_t ugSaveLayerC::setWorkLayerForType(const mzComStringC& objectType) {
    // Noted only once, so a second call on the same object does not take the borrowed layer for
    // the original.
    if (m_orgWorkLayer == -1) {
        int32_t workLayer = -1;
        (void)UF_CALL_CARE(UF_LAYER_ask_work_layer(&workLayer));
        m_orgWorkLayer = workLayer;
    }
    const int32_t layer = layerForType(m_settings, objectType);
    if (layer == -1) {
        return 1;
    }
    // Asked before the switch, since afterwards the layer would only report that it is the work
    // layer.
    int32_t previousStatus = -1;
    (void)UF_CALL_CARE(UF_LAYER_ask_status(layer, &previousStatus));
    m_newWorkLayersPrevStatus = previousStatus;
    (void)UF_CALL_CARE(UF_LAYER_set_status(layer, UF_LAYER_WORK_LAYER));
    m_workLayer = layer;
    return 1;
}

int32_t ugSaveLayerC::cleanUp() {
    if (UF_ASSEM_ask_work_part() == NULL_TAG) {
        return 0;
    }
    if (m_orgWorkLayer == -1) {
        return 1;
    }
    // The original layer comes first: once it is the work layer again, the borrowed one is free to
    // take back its former status.
    int32_t code = UF_CALL_CARE(UF_LAYER_set_status(m_orgWorkLayer, UF_LAYER_WORK_LAYER));
    if (code == 0) {
        if (m_workLayer >= 0 && m_newWorkLayersPrevStatus >= 0) {
            code = UF_CALL_CARE(UF_LAYER_set_status(m_workLayer, m_newWorkLayersPrevStatus));
        }
        m_workLayer = m_orgWorkLayer;
        // Marks the restore as done, so the destructor changes nothing after an explicit cleanUp.
        // If the original layer was refused, the value stays and a later call tries again.
        m_orgWorkLayer = -1;
    }
    if (code == 0) {
        return 1;
    }
    reportRestoreFailure(code);
    return 0;
}
