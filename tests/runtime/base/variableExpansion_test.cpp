// Tests of variable references and their expansion: the reference forms, recursive values,
// self-references and cycles, the order of the sources, the registry sources and the
// computed names.

#include "runtime/base/variableExpansion.h"

#include "environmentFixture.h"

namespace {

constexpr int32_t kAllSources = 127;

class variableExpansionTest : public environmentStoreTest {
protected:
    void SetUp() override {
        environmentStoreTest::SetUp();
        // clang-format off
        const char16_t* definitions[][2] = {
            {u"X", u"ex"},       {u"ROOT", u"C:/p"}, {u"BIN", u"$ROOT/bin"},
            {u"A", u"$A;x"},     {u"CA", u"$CB"},    {u"CB", u"%CA%"},
            {u"CC", u"$CA/c"},   {u"OS", u"os"},     {u"OS9", u"nine"},
            {u"T1", u"1$T2"},    {u"T2", u"2${T3}"}, {u"T3", u"3$(T1)"},
            {u"TT", u"$X/$T2/$BIN"},
        };
        // clang-format on
        for (const auto& definition : definitions) {
            store()->startEnvTable().set(definition[0], definition[1]);
        }
    }
};

} // namespace

TEST_F(variableExpansionTest, expandsEachFormAndLeavesWhatDoesNotResolve) {
    struct caseS {
        std::u16string text;
        std::u16string expected;
    };
    // clang-format off
    const caseS cases[] = {
        {u"$X/bin",        u"ex/bin"},
        {u"$(X)/bin",      u"ex/bin"},
        {u"${X}/bin",      u"ex/bin"},
        {u"${X)/bin",      u"${X)/bin"},      // a brace closed by a parenthesis is no reference
        {u"%X%/bin",       u"ex/bin"},
        {u"100% of 50%",   u"100% of 50%"},   // the name " of 50" resolves nowhere
        {u"50%",           u"50%"},
        {u"$9",            u"$9"},
        {u"$OS9",          u"nine"},           // 9 is a name character like every digit
        {u"$OS-9",         u"os-9"},
        {u"$UNKNOWN/x",    u"$UNKNOWN/x"},
        {u"$",             u"$"},
        {u"$A",            u";x"},             // the self-reference is removed
        {u"$BIN",          u"C:/p/bin"},
        {u"$CA",           u"$CA"},            // the cycle CA -> CB -> CA stays unresolved
        {u"$CB/x",         u"$CB/x"},
        {u"$CC",           u"$CA/c"},          // only the reference into the cycle stays
        {u"$T1",           u"$T1"},            // a cycle of three
        {u"%T3%",          u"%T3%"},
        {u"$TT",           u"ex/$T2/C:/p/bin"},
        {u"$X$X",          u"exex"},
        {u"plain text",    u"plain text"},
    };
    // clang-format on
    for (const caseS& c : cases) {
        EXPECT_EQ(expandSystemVariables(c.text, kAllSources), c.expected)
            << std::string(c.text.begin(), c.text.end());
    }
}

TEST_F(variableExpansionTest, textWithoutReferencesConsultsNoSource) {
    mzSysTables::destroySingleton();
    EXPECT_EQ(expandSystemVariables(u"/opt/quentar/bin", kAllSources), u"/opt/quentar/bin");
    EXPECT_FALSE(store()->isStartEnvLoaded());
    expandSystemVariables(u"$QUENTAR", kAllSources);
    EXPECT_TRUE(store()->isStartEnvLoaded());
}

TEST_F(variableExpansionTest, overrideHidesStartEnvWhichHidesTheProcessEnvironment) {
    testSupport::scopedEnvironmentC process("VORMNX_PRECEDENCE", "process");
    EXPECT_EQ(expandSystemVariables(u"$VORMNX_PRECEDENCE", kAllSources), u"process");
    store()->startEnvTable().set(u"vormnx_precedence", u"start.env");
    EXPECT_EQ(expandSystemVariables(u"$VORMNX_PRECEDENCE", kAllSources), u"start.env");
    setOverrideVariable(u"VORMNX_PRECEDENCE", u"override");
    EXPECT_EQ(expandSystemVariables(u"$VORMNX_PRECEDENCE", kAllSources), u"override");
    // Only the selected sources count.
    EXPECT_EQ(expandSystemVariables(u"$VORMNX_PRECEDENCE", kVariableSourceSystem), u"process");
    EXPECT_EQ(expandSystemVariables(u"$VORMNX_PRECEDENCE", kVariableSourcePredefined),
              u"$VORMNX_PRECEDENCE");
    // The process environment is read ignoring letter case.
    EXPECT_EQ(expandSystemVariables(u"$vormnx_precedence", kVariableSourceSystem), u"process");
}

TEST_F(variableExpansionTest, registrySourcesReadTheUserBeforeTheMachineAndPathBeforeWow) {
    const std::u16string path = u"Software\\QUENTAR\\PATH\\";
    const std::u16string wow = u"Software\\Wow6432Node\\QUENTAR\\PATH\\";
    auto seed = [](osRegistryRootE root, const std::u16string& key, const std::u16string& text) {
        osRegSetValue(root, key, u"", {osRegistryTypeE::String, text + u'\0'});
    };
    seed(osRegistryRootE::LocalMachine, path + u"R1", u"machine");
    EXPECT_EQ(expandSystemVariables(u"$R1", kAllSources), u"machine");
    seed(osRegistryRootE::CurrentUser, path + u"R1", u"user");
    EXPECT_EQ(expandSystemVariables(u"$R1", kAllSources), u"user");
    seed(osRegistryRootE::CurrentUser, wow + u"R2", u"wow");
    EXPECT_EQ(expandSystemVariables(u"$R2", kAllSources), u"wow");
    seed(osRegistryRootE::CurrentUser, path + u"R2", u"path");
    EXPECT_EQ(expandSystemVariables(u"$R2", kAllSources), u"path");
    // Only the default value counts, and a long one is read whole.
    osRegSetValue(osRegistryRootE::CurrentUser, path + u"R3", u"named",
                  {osRegistryTypeE::String, u"no"});
    EXPECT_EQ(expandSystemVariables(u"$R3", kAllSources), u"$R3");
    std::u16string longValue(300, u'L');
    seed(osRegistryRootE::LocalMachine, wow + u"R3", longValue);
    EXPECT_EQ(expandSystemVariables(u"$R3", kAllSources), longValue);
    // The registry's environment feeds the system source; its references are expanded.
    osRegSetValue(osRegistryRootE::CurrentUser, u"Environment", u"R4",
                  {osRegistryTypeE::ExpandString, u"%X%/r4"});
    EXPECT_EQ(expandSystemVariables(u"$R4", kAllSources), u"ex/r4");
}

TEST_F(variableExpansionTest, computedAndPredefinedNames) {
    testSupport::scopedEnvironmentC tmpdir("TMPDIR", "/var/tmp");
    testSupport::scopedEnvironmentC config("XDG_CONFIG_HOME", "/home/u/.config");
    EXPECT_EQ(expandSystemVariables(u"%SystemRoot%", kAllSources), u"/");
    EXPECT_EQ(expandSystemVariables(u"$SystemTemp", kAllSources), u"/var/tmp/");
    EXPECT_EQ(expandSystemVariables(u"$USERAPPDATA/x", kAllSources), u"/home/u/.config/x");
    EXPECT_EQ(expandSystemVariables(u"$QUENTAR_X/bin/$OSNAME/$OSSIZE/a.$OSDLLEXT", kAllSources),
              u"$QUENTAR_X/bin/x86/64/a.so");
    setPredefinedVariable("OSNAME", "x64");
    EXPECT_EQ(expandSystemVariables(u"$OSNAME", kVariableSourcePredefined), u"x64");
}

TEST_F(variableExpansionTest, collectsReferencesInTheOrderTheyStand) {
    std::vector<variableReferenceS> references = collectReferences(u"%A%$(B)x${C}$D-$");
    ASSERT_EQ(references.size(), 4u);
    const char16_t* expected[][2] = {
        {u"%A%", u"A"}, {u"$(B)", u"B"}, {u"${C}", u"C"}, {u"$D", u"D"}};
    for (size_t i = 0; i < references.size(); ++i) {
        EXPECT_EQ(references[i].m_text, expected[i][0]);
        EXPECT_EQ(references[i].m_name, expected[i][1]);
    }
}

// Lines that each name the one before twice: the values double with every line, and their
// expansion stops at the length of an environment variable (32,767 units) instead of growing
// for hours; the names left unresolved are noted.
TEST_F(variableExpansionTest, boundsTheLengthThatNestedDoublingLinesProduce) {
    const auto name = [](const char16_t* stem, int line) {
        const std::string digits = std::to_string(line);
        return std::u16string(stem) + std::u16string(digits.begin(), digits.end());
    };
    store()->startEnvTable().set(u"D1", u"x");
    store()->startEnvTable().set(u"E1", u"");
    for (int line = 2; line <= 30; ++line) {
        for (const char16_t* stem : {u"D", u"E"}) {
            const std::u16string before = u"$" + name(stem, line - 1);
            store()->startEnvTable().set(name(stem, line), before + before);
        }
    }
    EXPECT_EQ(expandSystemVariables(u"$D15", kAllSources), std::u16string(16384, u'x'));
    EXPECT_EQ(expandSystemVariables(u"$D16/a", kAllSources), u"$D16/a") << "32,768 units";
    EXPECT_EQ(expandSystemVariables(u"$D30/a", kAllSources), u"$D30/a");
    EXPECT_EQ(notesContaining(u"variable expansion: D16 left unresolved"), 1u);
    EXPECT_EQ(notesContaining(u"variable expansion: D30 left unresolved"), 1u);
    EXPECT_EQ(expandSystemVariables(u"$E30/a", kAllSources), u"/a")
        << "values that stay empty take no time doubling either";
}
