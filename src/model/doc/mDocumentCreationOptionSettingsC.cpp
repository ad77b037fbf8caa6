// The settings of the creation options: lookup by key, prefix scan, values of one key, and the
// typed reading of one setting (see mDocumentCreationOptionSettingsC.h).

#include "model/doc/mDocumentCreationOptionSettingsC.h"

#include "model/doc/mDocumentCreationOptionsC.h"

#include "model/meta/metaTreeApi.h"

#include <cstdint>

namespace {

const char kKeyKey[] = "KEY";
const char kValueKey[] = "VAL";

// The tree service's pattern search in its case-blind mode.
constexpr uint32_t kMatchIgnoringCase = 0;

// The first child of the settings that is a setting (tag compared exactly) and matches the
// pattern with its texts compared ignoring case; 0 when none.
metaTreePtrT findSettingMatching(const metaObjectC& settings, const metaObjectC& pattern) {
    metaTreePtrT start = metaApi::getFirstChild(settings.getNodeHandle());
    while (start != 0) {
        const metaTreePtrT hit =
            metaApi::findMatching(start, pattern.getNodeHandle(), kMatchIgnoringCase);
        if (hit == 0 || mDocumentCreationOptionSettingC::isSetting(hit)) {
            return hit;
        }
        start = metaApi::getNext(hit);
    }
    return 0;
}

} // namespace

bool mDocumentCreationOptionSettingC::isSetting(const metaObjectC& facade) {
    return isSetting(facade.getNodeHandle());
}

bool mDocumentCreationOptionSettingC::isSetting(metaTreePtrT node) {
    return metaApi::isNameNode(node) && metaApi::getTag(node) == keyword();
}

mzComStringC mDocumentCreationOptionSettingC::getKey() {
    return getKeyNode().getString();
}

void mDocumentCreationOptionSettingC::setKey(const mzComStringC& name) {
    getKeyNode().setString(name.toUpper());
}

metaObjStrC mDocumentCreationOptionSettingC::getKeyNode() {
    return metaObjStrC(childByName(kKeyKey), 0);
}

mzComStringC mDocumentCreationOptionSettingC::getValue() {
    return metaObjStrC(childByName(kValueKey), 0).getString();
}

mzComStringC mDocumentCreationOptionSettingC::getValueOr(const mzComStringC& defaultValue) {
    const mzComStringC value = getValue();
    return value.isEmpty() ? defaultValue : value;
}

int32_t mDocumentCreationOptionSettingC::getValueInt(int32_t defaultValue) {
    const mzComStringC value = getValue();
    return value.isEmpty() ? defaultValue : value.toInt();
}

double mDocumentCreationOptionSettingC::getValueDouble(double defaultValue) {
    const mzComStringC value = getValue();
    return value.isEmpty() ? defaultValue : value.toDouble();
}

void mDocumentCreationOptionSettingC::setValue(const mzComStringC& value) {
    metaObjStrC(childByName(kValueKey), 0).setString(value);
}

void mDocumentCreationOptionSettingC::setValue(const char* value) {
    metaObjStrC(childByName(kValueKey), 0).setString(value);
}

mDocumentCreationOptionSettingC
mDocumentCreationOptionSettingsC::getSetting(const mzComStringC& name, int32_t create) {
    const mzComStringC key = name.toUpper();
    // The tree service finds the first setting holding a KEY equal to the pattern's, ignoring
    // case: a model written by hand holds KEY("CreateAnnotations") as often as the upper-case
    // form this system writes.
    mDocumentCreationOptionSettingC pattern = newSetting(1);
    pattern.getKeyNode().setString(key);
    const metaTreePtrT hit = findSettingMatching(*this, pattern);
    if (hit != 0) {
        return mDocumentCreationOptionSettingC(hit, 0);
    }
    if (create == 0 || hasNode() == 0) {
        return mDocumentCreationOptionSettingC();
    }
    mDocumentCreationOptionSettingC setting = addSetting();
    setting.getKeyNode().setString(key);
    return setting;
}

mDocumentCreationOptionSettingC
mDocumentCreationOptionSettingsC::getSettingIn(mDocumentCreationOptionsC& options,
                                               const mzComStringC& name, int32_t create) {
    return options.getSettings().getSetting(name, create);
}

pageMemC<mzComStringC>
mDocumentCreationOptionSettingsC::getKeysStartingWith(const mzComStringC& prefix) {
    const mzComStringC wanted = prefix.toUpper();
    pageMemC<mzComStringC> keys;
    // The count is read anew each step: reading a KEY appends it to a setting that lacks one.
    for (int32_t i = 0; i < settingCount(); ++i) {
        const mzComStringC key = settingAt(i).getKey();
        if (key.startsWith(wanted, 1)) {
            keys.append(key);
        }
    }
    return keys;
}

void mDocumentCreationOptionSettingsC::getKeysWithPrefix(const mzComStringC& prefix,
                                                         pageMemC<mzComStringC>* keys) {
    *keys = getKeysStartingWith(prefix);
}

pageMemC<mzComStringC> mDocumentCreationOptionSettingsC::getValues(const mzComStringC& key) {
    pageMemC<mzComStringC> values;
    for (int32_t i = 0; i < settingCount(); ++i) {
        mDocumentCreationOptionSettingC setting = settingAt(i);
        if (setting.getKey().compare(key, 0) == 0) {
            values.append(setting.getValue());
        }
    }
    return values;
}

mDocumentCreationOptionSettingC mDocumentCreationOptionSettingsC::addSetting() {
    return mDocumentCreationOptionSettingC(
        addNamedChild(mDocumentCreationOptionSettingC::keyword(), metaObjectC(), 0), 0);
}

mDocumentCreationOptionSettingC mDocumentCreationOptionSettingsC::newSetting(int32_t owns) {
    return mDocumentCreationOptionSettingC(
        metaApi::newNamedNode(mDocumentCreationOptionSettingC::keyword()), owns);
}
