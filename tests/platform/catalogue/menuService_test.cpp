// Tests of the menu service over the default menu definition and text table: lists in file
// order, entry properties of exact kinds, missing properties, TestMenu by Allow, ExecuteMenu
// with a test handler, resource texts, and definitions that fail the install with their line.

#include "catalogueFixture.h"

#include "kivocat/Driver.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>

namespace {

using namespace catalogueTest;
using kivocat::callS;
using kivocat::variantC;
namespace testctl = kivocat::testctl;

// Reads the menu and the texts back through iface.menuservice, by name as a client would. SetUp
// puts copies of the two data files into the test's own folder before the base fixture starts the
// catalogue. A test that wants other content overwrites a copy and then loads it, either with
// loadMenu for the menu alone or with reset followed by install for the whole catalogue. After
// that the helpers ask the service anew, so they see the new content and not an object from
// before.
class menuServiceTest : public catalogueFixtureC {
protected:
    void SetUp() override {
        // Copied, not read in place, because several tests overwrite these files and must not
        // touch the shared data.
        for (const char* file : {"menu.kv3", "texts.ini"}) {
            std::filesystem::copy_file(std::filesystem::path(VORMNX_CATALOGUE_DATA) / file,
                                       m_folder.file(file));
        }
        catalogueFixtureC::SetUp();
    }
    // Asked for at each use and not kept, so a test that loads another menu gets the current one.
    variantC menu() { return testctl::call(running("iface.menuservice"), u"GetMenu").result; }
    // Collects the keys by walking Item from 0 to Count - 1. An unknown list name such as
    // "nothing" has Count 0 and gives an empty vector.
    std::vector<int32_t> keysOf(const char16_t* list) {
        const variantC l = testctl::call(menu(), u"GetMenuListForEnvironment", {text(list)}).result;
        std::vector<int32_t> keys;
        const int32_t count = testctl::get(l, u"Count").result.i4();
        for (int32_t i = 0; i < count; ++i) {
            keys.push_back(testctl::get(testctl::call(l, u"Item", {i}).result, u"Key").result.i4());
        }
        return keys;
    }
    // Gives the text or the error in one string. A text is rendered in quotes and an error is not,
    // so the two cannot be confused.
    std::string translated(const char16_t* key, const char16_t* application = u"vormnx") {
        const testctl::callResultS r = testctl::call(
            running("iface.menuservice"), u"TranslateResourceText", {text(key), text(application)});
        return r.status == 0 ? rendered(r.result) : errorText(r);
    }
};

TEST_F(menuServiceTest, listsHoldTheirEntriesInFileOrder) {
    // Key 0 is in the lists menu, app and toolbar, and key 1 is in context as well: an entry can
    // belong to several lists at once.
    EXPECT_EQ(keysOf(u"menu"), (std::vector<int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(keysOf(u"app"), (std::vector<int32_t>{0}));
    EXPECT_EQ(keysOf(u"toolbar"), (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(keysOf(u"context"), (std::vector<int32_t>{1}));
    EXPECT_EQ(keysOf(u"nothing"), (std::vector<int32_t>{}));
    EXPECT_EQ(testctl::call(running("iface.menuservice"), u"GetMenu").result, menu())
        << "one menu object";
    EXPECT_EQ(rendered(testctl::call(menu(), u"GetMenuName").result), "\"Kivo Pool\"");
    EXPECT_EQ(rendered(testctl::call(menu(), u"GetToolbarName").result), "\"Kivoworks\"");
}

TEST_F(menuServiceTest, entryPropertiesAnswerTheirExactKinds) {
    const variantC list =
        testctl::call(menu(), u"GetMenuListForEnvironment", {text(u"menu")}).result;
    // Item takes a position counted from 0, not a key. In this list the two happen to agree, so
    // position 2 holds Key 2.
    const variantC third = testctl::call(list, u"Item", {2}).result;
    const variantC fourth = testctl::call(list, u"Item", {3}).result;
    struct caseS {
        const variantC* entry;
        const char16_t* property;
        const char* expected;
    };
    const caseS cases[] = {
        {&third, u"Key", "<i4 2>"},
        {&third, u"DisplayText", "\"Normteile\""},
        {&third, u"Parent", "\"Normteile\""},
        {&third, u"Callback", "\"\""},
        {&third, u"Separator", "<bool 0>"},
        {&fourth, u"Separator", "<bool 1>"},
        {&fourth, u"HelpText", "\"Schrauben einfügen\""},
    };
    for (const caseS& c : cases) {
        EXPECT_EQ(rendered(testctl::get(*c.entry, c.property).result), c.expected)
            << kivocat::toUtf8(c.property);
    }
    // The list has four entries at positions 0 to 3, so 4 is the first one past the end. It
    // answers empty and does not fail.
    EXPECT_EQ(rendered(testctl::call(list, u"Item", {4}).result), "<empty>") << "Item(Count)";

    // Missing names a property that the entry is to lack, which is different from leaving it out
    // or giving it an empty text.
    ASSERT_TRUE(testSupport::writeFileBytes(m_folder.file("missing.kv3"),
                                            "MENU(Name(\"m\") ENTRY(Key(5) DisplayText(\"x\") "
                                            "Lists(\"menu\") Missing(\"HelpText\")))"));
    ASSERT_EQ(testctl::loadMenu(m_folder.file("missing.kv3")), "");
    // Walks down from menu() again, because the list taken above belongs to the menu that loadMenu
    // has replaced.
    const variantC entry =
        testctl::call(testctl::call(menu(), u"GetMenuListForEnvironment", {text(u"menu")}).result,
                      u"Item", {0})
            .result;
    EXPECT_EQ(errorText(testctl::get(entry, u"HelpText")),
              "1 catalogue: property 'HelpText' of menu entry 5 is missing");
    // The missing property does not spoil the entry; its other properties still answer.
    EXPECT_EQ(rendered(testctl::get(entry, u"DisplayText").result), "\"x\"");
}

TEST_F(menuServiceTest, testMenuFollowsAllowAndExecuteMenuRunsTheTestsHandler) {
    struct caseS {
        int32_t key;
        const char16_t* environment;
        bool allowed;
    };
    // Key 1 is allowed in asm alone, so it is refused for app and part. Key 9 shows an entry
    // refused even in asm.
    const caseS cases[] = {{0, u"app", true},  {0, u"part", true},  {0, u"asm", true},
                           {1, u"app", false}, {1, u"part", false}, {1, u"asm", true},
                           {2, u"part", true}, {3, u"app", true},   {9, u"asm", false}};
    for (const caseS& c : cases) {
        const testctl::callResultS r =
            testctl::call(menu(), u"TestMenu", {c.key, text(c.environment)});
        EXPECT_EQ(rendered(r.result), c.allowed ? "<bool 1>" : "<bool 0>")
            << c.key << " " << kivocat::toUtf8(c.environment);
    }
    // Refused keys are recorded as well, so all nine rows of the table count.
    EXPECT_EQ(testctl::tested().size(), std::size(cases));

    EXPECT_EQ(rendered(testctl::call(menu(), u"Open").result), "<i4 1>");
    // A set answer takes the place of the built-in 1 for this member from the next call on.
    testctl::answer(u"menu", u"Open", text(u"opened"));
    EXPECT_EQ(rendered(testctl::call(menu(), u"Open").result), "\"opened\"");

    // The handler calls back into an application object, as the catalogue's menu code does.
    const kivocat::objectRefC app = kivocat::makeObject(u"application");
    app->method(
        u"CadName", [](callS&) { return variantC(u"UGNX"); }, 0);
    // Filled from inside the handler, so its value shows that the handler really ran and could
    // call another object.
    std::string seen;
    testctl::onExecuteMenu(3, [&](callS&) {
        seen = rendered(testctl::call(variantC(app), u"CadName").result);
        return variantC();
    });
    EXPECT_EQ(testctl::call(menu(), u"ExecuteMenu", {3}).status, 0U);
    EXPECT_EQ(seen, "\"UGNX\"");
    // Unlike TestMenu, which answers with a bool, running an unknown key is an error that names
    // the key.
    EXPECT_EQ(errorText(testctl::call(menu(), u"ExecuteMenu", {42})),
              "1 catalogue: unknown menu key 42");
    // Only 3 is listed: the failed call with 42 leaves no trace among the executed keys.
    EXPECT_EQ(testctl::executed(), (std::vector<int32_t>{3}));
}

TEST_F(menuServiceTest, resourceTextsAnswerInTheUsersLanguage) {
    struct caseS {
        const char* label;
        std::optional<std::string> all, messages, lang;
        const char* expected;
    };
    // The first variable that is set decides, in the order LC_ALL, LC_MESSAGES, LANG. In the
    // fourth row de_AT beats en_US twice. Just the language part counts, so de_AT gets the same
    // German text as de_DE.
    const caseS cases[] = {
        {"German by LANG", std::nullopt, std::nullopt, "de_DE.UTF-8",
         "\"Platzierung fehlgeschlagen:\""},
        {"English by LANG", std::nullopt, std::nullopt, "en_GB.UTF-8", "\"Placement failed:\""},
        {"LC_MESSAGES before LANG", std::nullopt, "en_US", "de_DE", "\"Placement failed:\""},
        {"LC_ALL before both", "de_AT", "en_US", "en_US", "\"Platzierung fehlgeschlagen:\""},
        {"another language gets English", std::nullopt, std::nullopt, "fr_FR",
         "\"Placement failed:\""},
        {"the neutral language too", std::nullopt, std::nullopt, "C.UTF-8",
         "\"Placement failed:\""},
    };
    for (const caseS& c : cases) {
        // All three are set in each round, even to nothing, because an LC_ALL inherited from the
        // user's shell would decide the rows that test LANG. The objects end with the round and so
        // do their settings.
        testSupport::scopedEnvironmentC all("LC_ALL", c.all);
        testSupport::scopedEnvironmentC messages("LC_MESSAGES", c.messages);
        testSupport::scopedEnvironmentC lang("LANG", c.lang);
        EXPECT_EQ(translated(u"Msg_placement_016"), c.expected) << c.label;
    }
    testSupport::scopedEnvironmentC english("LC_ALL", "en_US.UTF-8");
    ASSERT_TRUE(
        testSupport::writeFileBytes(m_folder.file("texts.ini"), "[vormnx]\nMsg_a = nur deutsch\n"));
    // The texts are read by install, so the changed file takes effect only after the catalogue has
    // been reset and installed again.
    testctl::reset();
    ASSERT_EQ(testctl::install({m_folder.path(), "", u"vormnx"}), "");
    // English is in force and the key has just a German line. The German text is better than a
    // marked key, so it is what the user gets.
    EXPECT_EQ(translated(u"Msg_a"), "\"nur deutsch\"") << "a key without English text";
}

// The resource keys the program asks the catalogue to translate: every "Msg_<group>_<number>"
// literal of its sources.
std::set<std::string> resourceKeysOfTheProgram() {
    const auto isKey = [](const std::string& text) {
        return std::regex_match(text, std::regex("Msg_[A-Za-z0-9]+_[0-9]+"));
    };
    std::set<std::string> keys;
    // Walks into subfolders too. The folders themselves come up as entries but yield no content,
    // so they add no keys.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(
             std::filesystem::path(VORMNX_SOURCE_DIR) / "src")) {
        std::ifstream file(entry.path(), std::ios::binary);
        std::ostringstream content;
        content << file.rdbuf();
        const std::string source = content.str();
        for (size_t at = source.find("\"Msg_"); at != std::string::npos;
             at = source.find("\"Msg_", at + 1)) {
            // With the opening quote at 10, "Msg_offline_005" has its closing quote at 26, and 26
            // - 10 - 1 gives the 15 characters between. Without a closing quote, substr takes the
            // rest of the file, which the check below throws away.
            const size_t end = source.find('"', at + 1);
            const std::string text = source.substr(at + 1, end - at - 1);
            // The pattern has to cover the whole literal, so one that merely begins with Msg_, or
            // lacks the number, is not taken for a key.
            if (end != std::string::npos && isKey(text)) {
                keys.insert(text);
            }
        }
    }
    return keys;
}

// Returns the placeholders with repeats, so a text that uses %1 twice does not match a list that
// names it once.
std::vector<std::string> placeholdersOf(const std::string& text) {
    const std::regex placeholder("%[0-9]{1,2}");
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder);
         it != std::sregex_iterator(); ++it) {
        found.push_back(it->str());
    }
    // German and English may need the values in a different order. Sorted, "%2 … %1" and "%1 … %2"
    // both become %1, %2. The expected lists have to be written in this order.
    std::sort(found.begin(), found.end());
    return found;
}

TEST_F(menuServiceTest, everyKeyOfTheProgramHasAWholeSentenceInGermanAndEnglish) {
    // The placeholders the callers fill (with .arg, one after the other); every other key's
    // text is shown as it is and so holds none.
    const std::map<std::string, std::vector<std::string>> filled = {
        {"Msg_3dExport_004", {"%1"}},
        {"Msg_PartConn_004", {"%1"}},
        {"Msg_PartConn_005", {"%1", "%2", "%3"}},
        {"Msg_PartConn_006", {"%1", "%2", "%3", "%4", "%5"}},
        {"Msg_PartConn_011", {"%1"}},
        {"Msg_placement_028", {"%1"}},
    };
    const std::set<std::string> keys = resourceKeysOfTheProgram();
    // Two known keys stand for the whole search. With a wrong source folder the set would be
    // empty, and the loops below would pass without testing anything.
    ASSERT_TRUE(keys.count("Msg_offline_005") == 1 && keys.count("Msg_placement_050") == 1)
        << "the sources were found";
    for (const char* language : {"de_DE.UTF-8", "en_US.UTF-8"}) {
        testSupport::scopedEnvironmentC user("LC_ALL", language);
        std::set<std::string> texts;
        for (const std::string& key : keys) {
            // Widening character by character is enough here, as the key pattern admits nothing
            // but ASCII.
            const std::u16string wide(key.begin(), key.end());
            const std::string text = translated(wide.c_str());
            const std::string label = key + " (" + language + "): " + text;
            // A key in square brackets is the service's answer for one it does not know, so
            // finding it means the text table lacks the key in this language.
            EXPECT_NE(text, "\"[" + key + "]\"") << label << ": no text";
            EXPECT_EQ(text.find("Meldung"), std::string::npos) << label << ": a stand-in text";
            const auto it = filled.find(key);
            // A key that is not in filled must have no placeholder, since its callers would show
            // the raw %1 to the user.
            EXPECT_EQ(placeholdersOf(text),
                      it != filled.end() ? it->second : std::vector<std::string>{})
                << label;
            texts.insert(text);
        }
        // The set drops equal texts, so its size falls below the number of keys as soon as two
        // keys share a sentence.
        EXPECT_EQ(texts.size(), keys.size()) << language << ": each key says something of its own";
    }
    testSupport::scopedEnvironmentC english("LC_ALL", "en_US.UTF-8");
    EXPECT_EQ(translated(u"Msg_offline_005"), "\"The file name is missing or empty.\"");
}

TEST_F(menuServiceTest, resourceTextsAreLookedUpAndUnknownKeysMarked) {
    // No language is chosen in this test, so the German answer relies on the environment already
    // in force selecting German.
    EXPECT_EQ(translated(u"Msg_placement_016"), "\"Platzierung fehlgeschlagen:\"");
    EXPECT_EQ(translated(u"Msg_x"), "\"[Msg_x]\"");
    // Texts belong to an application: a key that vormnx has is unknown when asked for under
    // another name.
    EXPECT_EQ(translated(u"Msg_offline_003", u"other"), "\"[Msg_offline_003]\"");
    // Marks the current end of the journal, so that the lookups above are not counted below.
    const uint64_t mark = kivocat::journal().mark();
    (void)translated(u"Msg_3dExport_004");
    (void)translated(u"Msg_3dExport_004");
    EXPECT_EQ(kivocat::journal().linesSince(mark).size(), 2U) << "every call is journaled";

    struct caseS {
        testctl::unknownTextE mode;
        const char* expected;
    };
    // The two other ways to treat an unknown key: the bare key without brackets, or a failed call.
    // The checks above show the bracketed default.
    const caseS cases[] = {
        {testctl::unknownTextE::Key, "\"Msg_x\""},
        {testctl::unknownTextE::Error, "1 catalogue: unknown resource text 'Msg_x'"}};
    for (const caseS& c : cases) {
        testctl::reset();
        ASSERT_EQ(testctl::install({m_folder.path(), "", u"vormnx", c.mode}), "");
        EXPECT_EQ(translated(u"Msg_x"), c.expected);
    }
}

TEST_F(menuServiceTest, aBadDefinitionFailsTheInstallWithItsLine) {
    struct caseS {
        const char* content;
        const char* error;
    };
    const caseS cases[] = {
        {"MENU(\n ENTRY(Key(1) Lists(\"menu\"))\n ENTRY(Key(1) Lists(\"app\"))\n)",
         "menu.kv3:3: two entries of Key 1"},
        {"MENU(\n\n ENTRY(Key(\"one\"))\n)", "menu.kv3:3: Key must be an integer"},
        {"MENU(\n ENTRY(Key(1.5))\n)", "menu.kv3:2: Key must be an integer"},
        {"MENU(\n ENTRY(DisplayText(\"no key\"))\n)", "menu.kv3:2: an entry without Key"},
    };
    for (const caseS& c : cases) {
        // Each round starts from a catalogue that is not installed, so the last check cannot see
        // the registration from SetUp.
        testctl::reset();
        ASSERT_TRUE(testSupport::writeFileBytes(m_folder.file("menu.kv3"), c.content));
        EXPECT_EQ(testctl::install({m_folder.path(), "", u"vormnx"}), c.error) << c.content;
        // A failed install leaves nothing registered, so no client can reach half a catalogue.
        EXPECT_FALSE(testctl::isRegistered());
    }
    testctl::reset();
    ASSERT_TRUE(testSupport::writeFileBytes(m_folder.file("menu.kv3"),
                                            "MENU(ENTRY(Key(40) Lists(\"menu\")) ENTRY(Key(-1)))"));
    ASSERT_EQ(testctl::install({m_folder.path(), "", u"vormnx"}), "") << "keys outside 0…22";
    // The entry with Key -1 is accepted but names no list, which is why 40 stands alone.
    EXPECT_EQ(keysOf(u"menu"), (std::vector<int32_t>{40}));
}

} // namespace
