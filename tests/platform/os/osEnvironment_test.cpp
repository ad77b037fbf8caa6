// Tests of the environment: lookup ignoring case and the special folders.

#include "os/osEnvironment.h"

#include "testSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

// Sets environment variables through scoped objects and compares what the lookups, the user
// language and the special folders answer. In the two table tests a row holds the values of the
// variables its answer depends on, with nullopt for one that is not set. The loop body applies
// them before the call, and the objects have to live until the check is done. The environment
// belongs to the whole process, so a variable left out of a row would let the surrounding shell
// decide the result.
TEST(osEnvironment, lookupIgnoringCasePrefersTheExactName) {
    testSupport::scopedEnvironmentC upper("VORMNX_CASE_TEST", "upper");
    testSupport::scopedEnvironmentC unrelated("VORMNX_CASE_TESTX", "longer");
    EXPECT_EQ(osGetEnvironmentVariableIgnoringCase("vormnx_case_test"), "upper");
    EXPECT_EQ(osGetEnvironmentVariable("vormnx_case_test"), std::nullopt) << "exact lookup";
    // From here two names match when case is ignored, so the exact spelling has to win whichever
    // was set first.
    testSupport::scopedEnvironmentC mixed("Vormnx_Case_Test", "mixed");
    EXPECT_EQ(osGetEnvironmentVariableIgnoringCase("Vormnx_Case_Test"), "mixed");
    EXPECT_EQ(osGetEnvironmentVariableIgnoringCase("VORMNX_CASE_TEST"), "upper");
    // A mere beginning of a name finds nothing, just as VORMNX_CASE_TESTX above must not answer
    // for the shorter name.
    EXPECT_EQ(osGetEnvironmentVariableIgnoringCase("VORMNX_CASE"), std::nullopt);
}

TEST(osEnvironment, theUserLanguageIsTheFirstSetLocaleVariable) {
    using value = std::optional<std::string>;
    struct caseS {
        const char* label;
        value all, messages, lang;
        const char* language;
    };
    // The first variable with text decides, and its value is cut at the first mark after the code:
    // "de_AT@euro" gives "de". A neutral value also ends the search, so POSIX in LC_ALL hides the
    // "de_DE" in LANG.
    const caseS cases[] = {
        {"LANG only", std::nullopt, std::nullopt, "de_DE.UTF-8", "de"},
        {"LC_MESSAGES before LANG", std::nullopt, "en_GB.UTF-8", "de_DE.UTF-8", "en"},
        {"LC_ALL before both", "de_AT@euro", "en_US", "fr_FR", "de"},
        {"an empty LC_ALL is skipped", "", std::nullopt, "en_US.UTF-8", "en"},
        {"upper-case code", std::nullopt, std::nullopt, "DE", "de"},
        {"neutral C", std::nullopt, std::nullopt, "C.UTF-8", ""},
        {"neutral POSIX", "POSIX", std::nullopt, "de_DE", ""},
        {"nothing set", std::nullopt, std::nullopt, std::nullopt, ""},
    };
    for (const caseS& c : cases) {
        testSupport::scopedEnvironmentC all("LC_ALL", c.all);
        testSupport::scopedEnvironmentC messages("LC_MESSAGES", c.messages);
        testSupport::scopedEnvironmentC lang("LANG", c.lang);
        EXPECT_EQ(osUserLanguage(), c.language) << c.label;
    }
}

TEST(osEnvironment, specialFoldersHaveTheirLinuxValues) {
    struct caseS {
        const char* label;
        std::optional<std::string> tmpdir;
        std::optional<std::string> configHome;
        std::optional<std::string> home;
        osSpecialFolderE folder;
        // The temporary folder ends in a separator, "/var/tmp" becoming "/var/tmp/", while the
        // application data folder is given without one.
        std::string expected;
    };
    // clang-format off
    const caseS cases[] = {
        {"root",                std::nullopt, std::nullopt,       "/home/u", osSpecialFolderE::SystemRoot,  "/"},
        {"temp from TMPDIR",    "/var/tmp",   std::nullopt,       "/home/u", osSpecialFolderE::SystemTemp,  "/var/tmp/"},
        {"temp default",        std::nullopt, std::nullopt,       "/home/u", osSpecialFolderE::SystemTemp,  "/tmp/"},
        {"app data from XDG",   std::nullopt, "/home/u/settings", "/home/u", osSpecialFolderE::UserAppData, "/home/u/settings"},
        {"app data below home", std::nullopt, std::nullopt,       "/home/u", osSpecialFolderE::UserAppData, "/home/u/.config"},
    };
    // clang-format on
    for (const caseS& c : cases) {
        testSupport::scopedEnvironmentC tmpdir("TMPDIR", c.tmpdir);
        testSupport::scopedEnvironmentC configHome("XDG_CONFIG_HOME", c.configHome);
        testSupport::scopedEnvironmentC home("HOME", c.home);
        EXPECT_EQ(osSpecialFolder(c.folder), c.expected) << c.label;
    }
}
