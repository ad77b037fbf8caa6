// Tests of the creation-option table of the driver and the PART command: its rows and hooks
// against the numbers they must have, one row per key whatever its case, each kind's reader
// with its default, and keys found in a model whatever the case they are written in.

#include "geomcore/creationOptionTable.h"

#include "buildercommon/readCreationOptions.h"

#include <set>

#include "build3dFixture.h"
#include "metaTestSupport.h"

namespace {

using namespace build3dTest;

using metaTestSupport::text;

// Checks the option and hook tables on their own first, then through the functions that read a
// model's settings by key. The first test looks up each hook's key among the options, so a hook
// without its option row fails. The later tests parse a part document, take its settings and read
// one key both as text and as number. What comes back depends on the key: trimmed, cut, held to 0
// or 1, or a default.
TEST(creationOptionTable, holdsTwentyNineOptionsAndSevenHooksUniqueIgnoringCase) {
    std::set<std::string> keys;
    for (const creationOptionS& option : creationOptionTable()) {
        // Keys are folded to upper case before they enter the set, so two rows that differ only in
        // case become one entry and the set ends up smaller than the table.
        keys.insert(mzComStringC(option.key).toUpper().toUtf8());
    }
    EXPECT_EQ(creationOptionTable().size(), 29U);
    EXPECT_EQ(keys.size(), creationOptionTable().size());
    EXPECT_EQ(findCreationOption(text("POOLPATH")), findCreationOption(text("poolpath")));
    ASSERT_NE(findCreationOption(text("poolPath")), nullptr);
    EXPECT_EQ(findCreationOption(text("nosuchoption")), nullptr);

    ASSERT_EQ(creationHookTable().size(), 7U);
    for (const creationHookS& hook : creationHookTable()) {
        const creationOptionS* option = findCreationOption(text(hook.key));
        ASSERT_NE(option, nullptr) << hook.key;
        EXPECT_EQ(option->kind, optionKindE::HookCode) << hook.key;
        // A backward search from position 0 can match only at the start, so 0 means the text
        // begins with the hook's own key.
        EXPECT_EQ(std::string(hook.stopText).rfind(std::string("Stop in ") + hook.key, 0), 0U);
    }
    EXPECT_STREQ(findCreationHook("DocOnSave")->stopText, "Stop in DocOnSave. Datei: %1");
    EXPECT_EQ(findCreationHook("DocOnOpen"), nullptr) << "read, never run";
}

class creationOptionReading : public build3dTestC {};

TEST_F(creationOptionReading, eachKindReadsItsWayAndAbsentOptionsGiveTheirDefaults) {
    const std::string longDescription(140, 'd');
    metaObjectC document = parsedTree(
        partDocument(setting("DisplayName", " shown.prt \t") +
                     setting("TemplateName", "  seed.prt ") + setting("EnableMCD", "2") +
                     setting("UseDefaultColors", "0") + setting("simplifyAssemblies", "x") +
                     setting("FileDescription", longDescription) + setting("poolpath", "/pool")));
    mDocumentCreationOptionSettingsC settings = readCreationOptions(document).getSettings();
    struct caseS {
        const char* key;
        const char* text;
        int32_t number;
    };
    // DisplayName loses only its trailing blank and tab, while TemplateName is trimmed at both
    // ends. The switches written as 2 and x read as 0. The last three keys are absent: their
    // defaults are 1, 0 and an empty text, whose number is 0.
    const caseS cases[] = {
        {"DisplayName", " shown.prt", 0},
        {"TemplateName", "seed.prt", 0},
        {"EnableMCD", "0", 0},
        {"UseDefaultColors", "0", 0},
        {"simplifyAssemblies", "0", 0},
        {"poolPath", "/pool", 0},
        {"TC_CreateGeometryInAltRepMasterPart", "1", 1},
        {"TC_useItemAltRep", "0", 0},
        {"AppBeforeCreate", "", 0},
    };
    for (const caseS& c : cases) {
        EXPECT_EQ(readCreationOptionText(settings, c.key).toUtf8(), c.text) << c.key;
        EXPECT_EQ(readCreationOptionInt(settings, c.key), c.number) << c.key;
    }
    // The description is cut on reading: 140 characters go in, 131 come back.
    EXPECT_EQ(readCreationOptionText(settings, "FileDescription").length(), 131);
    settings.getSetting(text("EnableMCD"), 1).setValue(text("1"));
    EXPECT_EQ(readCreationOptionInt(settings, "EnableMCD"), 1) << "only 1 switches on";
}

TEST_F(creationOptionReading, keysAsPeopleWriteThemAreReadLikeTheUpperCaseOnes) {
    // Written by hand, not through setting(), which upper-cases as the catalogue does.
    metaObjectC document = parsedTree("PART(NAME(\"p\") CREAOPTS(CREAOPTSETS("
                                      "CREAOPTSET(KEY(\"EnableMCD\") VAL(\"1\")) "
                                      "CREAOPTSET(KEY(\"CreateAnnotations\") VAL(\"1\")) "
                                      "CREAOPTSET(KEY(\"simplifyassemblies\") VAL(\"1\")))))");
    mDocumentCreationOptionSettingsC settings = readCreationOptions(document).getSettings();
    for (const char* key : {"EnableMCD", "simplifyAssemblies"}) {
        EXPECT_EQ(readCreationOptionInt(settings, key), 1) << key;
    }
    EXPECT_EQ(settings.getSetting(text("CreateAnnotations"), 0).getValueInt(0), 1);
    // The document holds three settings; a lookup that missed a key because of its case and
    // appended a new one would raise this count.
    EXPECT_EQ(settings.settingCount(), 3) << "read, none added";
}

} // namespace
