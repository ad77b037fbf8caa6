// Tests of the configuration service over the option file and of the context service: what
// GetGlobalOption answers for each form of a line, arrays and keys, the open rules, file errors
// with file and line, and balanced contexts.

#include "catalogueFixture.h"

namespace {

using namespace catalogueTest;
using kivocat::variantC;
namespace testctl = kivocat::testctl;

class configServiceTest : public catalogueFixtureC {
protected:
    void SetUp() override {} // each test writes its file, then installs

    // A configuration object of "vormnx", opened.
    variantC openedConfig() {
        const variantC config = testctl::call(running("iface.configservice"), u"GetConfig").result;
        EXPECT_EQ(testctl::call(config, u"Open").status, 0U);
        return config;
    }
    static std::string option(const variantC& config, const char16_t* section, const char16_t* key,
                              const char16_t* method = u"GetGlobalOption") {
        const testctl::callResultS r = testctl::call(config, method, {text(section), text(key)});
        return r.status == 0 ? rendered(r.result) : errorText(r);
    }
};

TEST_F(configServiceTest, eachFormOfALineGivesItsAnswer) {
    struct caseS {
        const char* line;     // the file's [UI] line
        const char16_t* key;  // what is asked of [UI]
        const char* expected; // GetGlobalOption's answer
    };
    const caseS cases[] = {
        {"Other = 1", u"Key", "<empty>"},
        {"Key =", u"Key", "\"\""},
        {"Key = plain text  ", u"Key", "\"plain text\""},
        {"Key = \"  a \"", u"Key", "\"  a \""},
        {"Key = \"say \\\"hi\\\"\\n\"", u"Key", "\"say \\\"hi\\\"\\n\""},
        {"Key = <i4 1>", u"Key", "<i4 1>"},
        {"Key = <bool 0>", u"key", "<bool 0>"},
        {"Key = <r8 2.5>", u"KEY", "<r8 2.5>"},
        {"Key = <str \"<i4 1>\">", u"Key", "\"<i4 1>\""},
        {"Key = $QUENTAR_USER/menus", u"Key", "\"$QUENTAR_USER/menus\""},
    };
    for (const caseS& c : cases) {
        writeOptions(std::string("# options\n[UI]\n") + c.line + "\n");
        install();
        EXPECT_EQ(option(openedConfig(), u"UI", c.key), c.expected) << c.line;
        kivocat::testctl::reset();
    }
}

TEST_F(configServiceTest, sectionsCompareWithoutCaseAndArraysKeepTheirOrder) {
    writeOptions("\xEF\xBB\xBF[INTERFACE]\nCreate2DPreviews = 1\nList[] = b\nList[] = <i4 2>\n"
                 "List[] = a\n[Interface]\nSingle = x\n");
    install();
    const variantC config = openedConfig();
    EXPECT_EQ(option(config, u"Interface", u"Create2DPreviews"), "\"1\"");
    const testctl::callResultS list =
        testctl::call(config, u"GetGlobalOptionArray", {text(u"interface"), text(u"List")});
    ASSERT_EQ(list.result.kind(), kivocat::kindE::Arr);
    std::vector<std::string> elements;
    for (const variantC& element : list.result.elements()) {
        elements.push_back(rendered(element));
    }
    EXPECT_EQ(elements, (std::vector<std::string>{"\"b\"", "<i4 2>", "\"a\""}));
    EXPECT_EQ(option(config, u"Interface", u"Single", u"GetGlobalOptionArray"), "\"x\"")
        << "a single value is not an array";
    const testctl::callResultS keys =
        testctl::call(config, u"GetGlobalOptionKeys", {text(u"INTERFACE"), text(u"")});
    ASSERT_EQ(keys.result.kind(), kivocat::kindE::Arr);
    EXPECT_EQ(keys.result.elements().size(), 3U);
}

TEST_F(configServiceTest, readsBeforeOpenFailAndAnotherApplicationOpensItsOwnStore) {
    writeOptions("[UI]\nToolbarName = Kivoworks\n");
    install();
    const variantC config = testctl::call(running("iface.configservice"), u"GetConfig").result;
    EXPECT_EQ(option(config, u"UI", u"ToolbarName"), "1 catalogue: configuration not opened");
    EXPECT_EQ(testctl::call(config, u"OpenWithConfigName", {text(u"other")}).status, 0U);
    EXPECT_EQ(option(config, u"UI", u"ToolbarName"), "<empty>") << "other.ini does not exist";
    EXPECT_EQ(testctl::call(config, u"OpenWithConfigName", {text(u"vormnx")}).status, 0U);
    EXPECT_EQ(option(config, u"UI", u"ToolbarName"), "\"Kivoworks\"");

    testctl::setOption(u"vormnx", u"ui", u"ToolbarName", variantC(int32_t(3)));
    EXPECT_EQ(option(config, u"UI", u"ToolbarName"), "<i4 3>");
    testctl::removeOption(u"vormnx", u"UI", u"toolbarname");
    EXPECT_EQ(option(config, u"UI", u"ToolbarName"), "<empty>");
    EXPECT_EQ(testctl::optionReads().size(), 5U);
}

TEST_F(configServiceTest, aFileThatDoesNotParseStopsTheInstallWithFileAndLine) {
    struct caseS {
        const char* content;
        const char* error;
    };
    const caseS cases[] = {
        {"[UI]\nKey = \"open\n", "vormnx.ini:2: unterminated quoted value"},
        {"# comment\nKey = 1\n[UI]\n", "vormnx.ini:2: key 'Key' outside any section"},
        {"[UI\n", "vormnx.ini:1: bad section header [UI"},
        {"[UI]\njust text\n", "vormnx.ini:2: expected 'key = value', found just text"},
        {"[UI]\n\nKey = <i4 x>\n", "vormnx.ini:3: bad typed value <i4 x>"},
    };
    const int before = testctl::liveCount();
    for (const caseS& c : cases) {
        writeOptions(c.content);
        EXPECT_EQ(testctl::install({m_folder.path(), "", u"vormnx"}), c.error) << c.content;
        EXPECT_FALSE(testctl::isRegistered()) << c.content;
        EXPECT_NE(testctl::getObject("iface.configservice").status, 0U) << "nothing is served";
        EXPECT_EQ(testctl::liveCount(), before) << c.content;
    }
}

TEST_F(configServiceTest, aDuplicateKeyKeepsTheLaterValueWithAWarning) {
    writeOptions("[UI]\nKey = first\n[ui]\nkey = second\n");
    install();
    EXPECT_EQ(option(openedConfig(), u"UI", u"Key"), "\"second\"");
    EXPECT_EQ(kivocat::journal().linesOf(u"catalogue"),
              (std::vector<std::string>{
                  "catalogue: vormnx.ini:4: duplicate key 'key' in [ui], the later one wins"}));
}

TEST_F(configServiceTest, contextsCountTheirActivationsAndRefuseAnUnbalancedDeactivate) {
    install();
    const variantC context =
        testctl::call(running("iface.contextservice"), u"CreateContext").result;
    const variantC application = created("scripting.dictionary");
    EXPECT_EQ(testctl::call(context, u"AddVariable", {text(u"UserApp"), application}).status, 0U);
    EXPECT_EQ(testctl::call(context, u"activate").status, 0U);
    EXPECT_EQ(testctl::call(context, u"activate").status, 0U);
    EXPECT_EQ(rendered(testctl::get(context, u"ActiveDepth").result), "<i4 2>");
    EXPECT_NE(testctl::assertBalanced(), "");
    EXPECT_EQ(testctl::call(context, u"Deactivate").status, 0U);
    EXPECT_EQ(testctl::call(context, u"Deactivate").status, 0U);
    EXPECT_EQ(testctl::assertBalanced(), "");

    const testctl::callResultS extra = testctl::call(context, u"Deactivate");
    EXPECT_EQ(errorText(extra), "1 catalogue: unbalanced Deactivate of 'context#1' (not active)");
    EXPECT_EQ(rendered(testctl::get(context, u"ActiveDepth").result), "<i4 0>")
        << "the depth never goes below 0";
    const std::vector<kivocat::contextInfoS> contexts = testctl::contexts();
    ASSERT_EQ(contexts.size(), 1U);
    EXPECT_EQ(contexts[0].variables, (std::vector<std::u16string>{u"UserApp"}));
    EXPECT_EQ(contexts[0].unbalanced, 1);
    EXPECT_EQ(testctl::assertBalanced(), "context#1 had 1 unbalanced Deactivate; ");
}

// A long run forgets the records of its finished contexts: those still active or with a refused
// Deactivate stay reported; a forgotten context in use again gets a record from depth 0, so its
// next Deactivate is as balanced as it was.
TEST_F(configServiceTest, forgettingFinishedContextsKeepsTheActiveAndTheUnbalanced) {
    install();
    const auto makeContext = [&] {
        return testctl::call(running("iface.contextservice"), u"CreateContext").result;
    };
    const variantC finished = makeContext();
    const variantC active = makeContext();
    const variantC unbalanced = makeContext();
    EXPECT_EQ(testctl::call(finished, u"activate").status, 0U);
    EXPECT_EQ(testctl::call(finished, u"Deactivate").status, 0U);
    EXPECT_EQ(testctl::call(active, u"activate").status, 0U);
    EXPECT_NE(testctl::call(unbalanced, u"Deactivate").status, 0U);

    testctl::forgetFinishedContexts();
    std::vector<std::u16string> labels;
    for (const kivocat::contextInfoS& context : testctl::contexts()) {
        labels.push_back(context.label);
    }
    EXPECT_EQ(labels, (std::vector<std::u16string>{u"context#2", u"context#3"}));
    EXPECT_EQ(testctl::assertBalanced(),
              "context#2 is still active (depth 1); context#3 had 1 unbalanced Deactivate; ");

    EXPECT_EQ(testctl::call(finished, u"activate").status, 0U);
    EXPECT_EQ(testctl::call(finished, u"Deactivate").status, 0U);
    EXPECT_EQ(testctl::call(active, u"Deactivate").status, 0U);
    EXPECT_EQ(testctl::assertBalanced(), "context#3 had 1 unbalanced Deactivate; ");
    EXPECT_EQ(testctl::contexts().size(), 3U);
}

} // namespace
