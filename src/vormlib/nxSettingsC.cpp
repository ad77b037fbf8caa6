// The NX load and save option scope: which creation options it reads, when it overrides NX's PDM
// preferences and how it puts them back.
#include "vormlib/nxSettingsC.h"

#include "vormlib/ugpart.h"
#include "vormlib/ugtools.h"

#include "NXOpen/Preferences.h"
#include "NXOpen/Session.h"

namespace {

using sessionPdmC = NXOpen::Preferences::SessionPdm;

// The answers of ugFileExists that decide whether the save option applies.
constexpr int32_t kItemWithoutAttributes = -1;
constexpr int32_t kItemWithAttributes = 1;

sessionPdmC* pdm() {
    return NXOpen::Session::GetSession()->Preferences()->Pdm();
}

// One NX option split at its first "=": the whole text, the name before and the value after.
struct nxOptionS {
    mzComStringC m_text;
    mzComStringC m_name;
    mzComStringC m_value;
};

nxOptionS splitOption(const mzComStringC& text) {
    const int32_t at = text.indexOf(mzComStringC("="));
    if (at < 0) {
        return {text, text, mzComStringC()};
    }
    return {text, text.left(at), text.mid(at + 1)};
}

// The last unpopulated-behaviour option and the last save option, in settings order.
struct chosenOptionsS {
    mzComStringC m_unpopulated;
    mzComStringC m_save;
};

bool isUnpopulatedOption(const mzComStringC& value) {
    return value.startsWith(mzComStringC("AddDatasetToItemWithoutNxDataset="), 0) ||
           value.startsWith(mzComStringC("UnpopulatedBehaviour="), 0);
}

chosenOptionsS chooseOptions(mDocumentCreationOptionSettingsC& settings) {
    chosenOptionsS chosen;
    // Read setting by setting rather than key by key, so that two settings of one key are both
    // seen; the key prefix compares with case, as NX option keys are written in capitals.
    for (int32_t i = 0; i < settings.settingCount(); ++i) {
        mDocumentCreationOptionSettingC setting = settings.settingAt(i);
        if (!setting.getKey().startsWith(mzComStringC("NXOPTION"), 1)) {
            continue;
        }
        const mzComStringC value = setting.getValue();
        if (isUnpopulatedOption(value)) {
            chosen.m_unpopulated = value;
        } else if (value.startsWith(mzComStringC("SynchroniseOnSave="), 0)) {
            chosen.m_save = value;
        }
    }
    return chosen;
}

void logOption(const char* head, const nxOptionS& option) {
    MZ_LOG_TRACE(mzComStringC(head) + option.m_text);
    MZ_LOG_TRACE(mzComStringC("\t-> option=") + option.m_name);
    MZ_LOG_TRACE(mzComStringC("\t-> value=") + option.m_value);
}

bool appliesSaveOption(const nxOptionS& option, int32_t targetExists) {
    if (option.m_text.isEmpty()) {
        return false;
    }
    return targetExists == kItemWithoutAttributes ||
           (targetExists == kItemWithAttributes && !option.m_value.isEmpty());
}

} // namespace

nxSettingsC::nxSettingsC(mDocumentCreationOptionsC opts) {
    MZ_LOG_TRACE("nxSettings(..)");
    try {
        apply(opts);
    } catch (...) {
        // No destructor runs for a scope that was not made: put back what was changed so far.
        restoreQuietly();
        throw;
    }
}

void nxSettingsC::apply(mDocumentCreationOptionsC& opts) {
    if (isTCActive() == 0) {
        return;
    }
    mDocumentCreationOptionSettingsC settings = opts.getSettings();
    const chosenOptionsS chosen = chooseOptions(settings);
    const nxOptionS unpopulated = splitOption(chosen.m_unpopulated);
    if (!unpopulated.m_text.isEmpty() && !unpopulated.m_value.isEmpty()) {
        logOption("Teamcenter is active and NxOption_01 is set: ", unpopulated);
        m_unpopulatedBehaviour = pdm()->UnpopulatedBehaviour();
        MZ_LOG_TRACE(mzComStringC("original value of UnpopulatedBehaviour setting: ") +
                     mzComStringC::number(m_unpopulatedBehaviour));
        pdm()->SetUnpopulatedBehaviour(
            static_cast<sessionPdmC::UnpopulatedBehaviourType>(unpopulated.m_value.toInt()));
        MZ_LOG_TRACE("changed setting");
    }
    const nxOptionS save = splitOption(chosen.m_save);
    // The target is asked also without a save option, so that an invalid FileName is shown to
    // the user (ugFileExists echoes it); a document without FileName has no target to ask.
    const mzComStringC fileName = settings.getSetting(mzComStringC("FileName"), 0).getValue();
    const int32_t targetExists = fileName.isEmpty() ? 0 : ugFileExists(fileName, 1);
    if (!appliesSaveOption(save, targetExists)) {
        return;
    }
    logOption("Teamcenter is active and NxOption_02 is set:", save);
    m_synchroniseOnSave = pdm()->SynchroniseOnSave();
    MZ_LOG_TRACE(mzComStringC("original value of SynchroniseOnSaveType setting: ") +
                 mzComStringC::number(m_synchroniseOnSave));
    pdm()->SetSynchroniseOnSave(
        static_cast<sessionPdmC::SynchroniseOnSaveType>(save.m_value.toInt()));
    MZ_LOG_TRACE("changed setting");
}

nxSettingsC::~nxSettingsC() {
    // Restoring runs on every way out of the scope, and nothing may leave a destructor.
    restoreQuietly();
}

void nxSettingsC::restoreQuietly() noexcept {
    try {
        restore();
    } catch (...) {
        try {
            MZ_LOG_ERROR("~nxSettings(..): the PDM settings could not be restored");
        } catch (...) {
            // Not even the line could be written; the scope still ends quietly.
        }
    }
}

void nxSettingsC::restore() {
    MZ_LOG_TRACE("~nxSettings(..)");
    if (isTCActive() == 0) {
        return;
    }
    if (m_unpopulatedBehaviour != kNotChanged) {
        MZ_LOG_TRACE(mzComStringC("restoring UnpopulatedBehaviour setting to: ") +
                     mzComStringC::number(m_unpopulatedBehaviour));
        pdm()->SetUnpopulatedBehaviour(
            static_cast<sessionPdmC::UnpopulatedBehaviourType>(m_unpopulatedBehaviour));
        MZ_LOG_TRACE("restored setting");
    }
    if (m_synchroniseOnSave != kNotChanged) {
        MZ_LOG_TRACE(mzComStringC("restoring synchroniseOnSaveType setting to: ") +
                     mzComStringC::number(m_synchroniseOnSave));
        pdm()->SetSynchroniseOnSave(
            static_cast<sessionPdmC::SynchroniseOnSaveType>(m_synchroniseOnSave));
        MZ_LOG_TRACE("restored setting");
    }
}
