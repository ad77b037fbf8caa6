// The table of the creation options the driver and the PART command read, their readers, and
// the table of the creation hooks with their stop texts.
#include "geomcore/creationOptionTable.h"

#include "buildercommon/creationOptionReaders.h"
#include "buildercommon/nxText.h"
#include "geomcore/internal/buildSupport.h"

#include "vormlib/ugtools.h"

#include "KivoCadSystem/KivoCadSystem.h"

#include <cstring>

namespace {

// The rows name their kinds plainly; the enumerators stay inside this namespace, out of the
// files a unity build puts after this one.
namespace optionRows {

using enum optionKindE;

// clang-format off
const creationOptionS kOptions[] = {
    {"AppBeforeCreate",                     HookCode,            0, false},
    {"AppAfterCreate",                      HookCode,            0, false},
    {"FileName",                            Text,                0, false},
    {"DisplayName",                         TextTrimmedRight,    0, false},
    {"poolPath",                            TextExpanded,        0, false},
    {"TemplateName",                        TextExpandedTrimmed, 0, false},
    {"EnableMCD",                           Switch,              0, false},
    {"TC_useItemAltRep",                    Integer,             0, false},
    {"TC_ItemAltRepName",                   Text,                0, false},
    {"TC_CreateGeometryInAltRepMasterPart", Integer,             1, false},
    {"DocOnOpen",                           HookCode,            0, false},
    {"DocBeforeCreate",                     HookCode,            0, false},
    {"DocAfterCreate",                      HookCode,            0, false},
    {"DocBeforeSave",                       HookCode,            0, false},
    {"DocOnSave",                           HookCode,            0, false},
    {"DocAfterSave",                        HookCode,            0, false},
    {"simplifyAssemblies",                  IntegerAsInt,        0, true},
    {"createNamedFacesAndEdges",            Integer,             0, false},
    {"createNamedFaces",                    Integer,             0, false},
    {"removeParameters",                    Integer,             0, false},
    {"UseDefaultColors",                    Integer,             1, false},
    {"material",                            Text,                0, false},
    {"PhysicalPropertiesMode",              Integer,             0, false},
    {"createLOD",                           Integer,             0, false},
    {"LOD_REFSET_HI",                       Text,                0, false},
    {"LOD_REFSET_MED",                      Text,                0, false},
    {"LOD_REFSET_LO",                       Text,                0, false},
    {"FileDescription",                     TextFirst131,        0, false},
    {"nosection",                           Integer,             0, false},
};
// clang-format on

} // namespace optionRows

using optionRows::kOptions;

// clang-format off
const creationHookS kHooks[] = {
    {"AppBeforeCreate", "driver",       zTRLiteral("Stop in AppBeforeCreate")},
    {"AppAfterCreate",  "driver",       zTRLiteral("Stop in AppAfterCreate")},
    {"DocBeforeCreate", "PART command", zTRLiteral("Stop in DocBeforeCreate. Datei: %1")},
    {"DocAfterCreate",  "PART command", zTRLiteral("Stop in DocAfterCreate. Datei: %1")},
    {"DocBeforeSave",   "PART command", zTRLiteral("Stop in DocBeforeSave. Datei: %1")},
    {"DocOnSave",       "PART command", zTRLiteral("Stop in DocOnSave. Datei: %1")},
    {"DocAfterSave",    "PART command", zTRLiteral("Stop in DocAfterSave. Datei: %1")},
};
// clang-format on

mDocumentCreationOptionSettingC settingOf(mDocumentCreationOptionSettingsC& settings,
                                          const char* key) {
    return settings.getSetting(mzComStringC(key), 0);
}

// For a key of the table, both number readers and the text reader's integer kinds end here. The
// row's default counts for Integer only; in a row of another kind it has no effect.
int32_t intOf(mDocumentCreationOptionSettingsC& settings, const creationOptionS& option) {
    using enum optionKindE;
    // Without a default label, a compiler that checks enum switches can report a new kind that has
    // no case here; readCreationOptionText has the same form.
    switch (option.kind) {
    case Switch:
        // Only the number 1 is on: EnableMCD written as 2 or -1 gives 0 here, so callers may
        // simply test the result for zero.
        return getValueAsInt(settingOf(settings, option.key)) == 1 ? 1 : 0;
    case Integer:
        return settingOf(settings, option.key).getValueInt(option.defaultValue);
    case HookCode:
    case Text:
    case TextTrimmedRight:
    case TextExpanded:
    case TextExpandedTrimmed:
    case TextFirst131:
    case IntegerAsInt:
        // The number passes through unchanged, so simplifyAssemblies written as 2 stays 2. A text
        // kind asked for a number lands here too instead of being refused.
        return getValueAsInt(settingOf(settings, option.key));
    }
    return 0;
}

} // namespace

std::span<const creationOptionS> creationOptionTable() {
    return kOptions;
}

// Scans the rows in order and returns the first match, so a second row whose key differs only in
// case would never be reached. The pointer leads into the static table and is not to be freed.
const creationOptionS* findCreationOption(const mzComStringC& key) {
    for (const creationOptionS& option : kOptions) {
        if (mzComStringC(option.key).compare(key, 0) == 0) {
            return &option;
        }
    }
    return nullptr;
}

// The text kinds shape the stored value; the integer kinds drop it and print the number intOf
// takes. An EnableMCD of 2 therefore comes back as "0", and an empty UseDefaultColors as "1".
mzComStringC readCreationOptionText(mDocumentCreationOptionSettingsC& settings,
                                    const creationOptionS& option) {
    using enum optionKindE;
    const mzComStringC value = settingOf(settings, option.key).getValue();
    switch (option.kind) {
    case HookCode:
    case Text:
        return value;
    case TextTrimmedRight:
        return trimRight(value);
    case TextExpanded:
        return KivoCadSystem::resolveEnvironment(value);
    case TextExpandedTrimmed:
        // Trimming comes after the expansion so that blanks brought in by a variable's value are
        // cut as well; trimming first would leave them in the template's name.
        return KivoCadSystem::resolveEnvironment(value).trimmed();
    case TextFirst131:
        return value.left(kDescriptionLength);
    case Switch:
    case Integer:
    case IntegerAsInt:
        return mzComStringC::number(intOf(settings, option));
    }
    return value;
}

mzComStringC readCreationOptionText(mDocumentCreationOptionSettingsC& settings, const char* key) {
    const creationOptionS* option = findCreationOption(mzComStringC(key));
    // A key without a row is no error: its value comes back as stored, so a misspelt key shows up
    // only in the result.
    if (option == nullptr) {
        return settingOf(settings, key).getValue();
    }
    // From here on the row's spelling of the key is used: a caller's "poolpath" looks up the
    // setting "poolPath".
    return readCreationOptionText(settings, *option);
}

int32_t readCreationOptionInt(mDocumentCreationOptionSettingsC& settings,
                              const creationOptionS& option) {
    return intOf(settings, option);
}

int32_t readCreationOptionInt(mDocumentCreationOptionSettingsC& settings, const char* key) {
    const creationOptionS* option = findCreationOption(mzComStringC(key));
    if (option == nullptr) {
        // No row means no kind and no default: UseAsmMates, which the table lacks, gives 2 when
        // written as 2, so the caller has to compare with 1 itself.
        return getValueAsInt(settingOf(settings, key));
    }
    return intOf(settings, *option);
}

std::span<const creationHookS> creationHookTable() {
    return kHooks;
}

// Compares exactly, unlike findCreationOption: "docbeforesave" finds nothing. DocOnOpen is a hook
// option in the table above but has no row here, so it gives null as well. The key must not be
// null, because strcmp reads it.
const creationHookS* findCreationHook(const char* key) {
    for (const creationHookS& hook : kHooks) {
        if (std::strcmp(hook.key, key) == 0) {
            return &hook;
        }
    }
    return nullptr;
}
