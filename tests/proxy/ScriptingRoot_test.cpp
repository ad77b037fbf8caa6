// The NX root's CAD side: the 48 constants fetched in their order at every construction and kept
// for the model objects, its identity, the CAD name, the file extensions inside and outside
// Teamcenter, the NX form of the representation name beside the template's, and the option
// manager that is not built yet.

#include "proxy/OptionManager.h"
#include "proxy/ScriptingRoot.h"

#include "runtime/com/mzIIDS.h"

#include "nxstandin/TestControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kivocat/Journal.h"
#include "kivocat/TestControl.h"
#include "rootFixture.h"

namespace proxyTest {
namespace {

using KivoCadProxies::UGNX::rootConstantTableE;
using KivoCadProxies::UGNX::ScriptingRoot;

class scriptingRoot : public rootFixtureC {};

// The fetches of "iface.cadconstantfactory" in the order they were made: "Member(NAME)".
std::vector<std::string> constantFetches() {
    std::vector<std::string> fetches;
    for (const std::string& line : kivocat::journal().linesOf(u"iface.cadconstantfactory")) {
        const size_t dot = line.find(".Get");
        const size_t arrow = line.find(" -> ");
        // The slice starts behind the dot and stops before the arrow, so a line ending in
        // .GetModelTypeConstant("PART") -> 2 yields GetModelTypeConstant("PART"). Without ".Get"
        // the position wraps round to 0 and the text before the arrow is kept whole, which then
        // fails the comparison visibly.
        std::string call = line.substr(dot + 1, arrow - dot - 1);
        // The quotes go because the expected list is built without them, as in
        // GetModelTypeConstant(PART).
        call.erase(std::remove(call.begin(), call.end(), '"'), call.end());
        fetches.push_back(call);
    }
    return fetches;
}

TEST_F(scriptingRoot, constantsAreFetchedInTheirOrderAtEveryConstruction) {
    OnlineScriptingRoot::Teardown();
    m_root.release();
    // Cleared after the old root is gone and before the new one is made, so the journal holds the
    // fetches of this one construction.
    kivocat::journal().clear();
    m_root = OnlineScriptingRoot::InitInstance();
    ASSERT_TRUE(m_root);
    std::vector<std::string> expected;
    const auto add = [&](const char* member, std::initializer_list<const char*> names) {
        for (const char* name : names) {
            expected.push_back(std::string(member) + "(" + name + ")");
        }
    };
    add("GetAttributeClassConstant",
        {"CAD", "PLM", "KIVO", "CUSTOM", "PARAMETER", "DIMENSION", "PROPERTY", "CONTAINER",
         "SPECIAL", "FILEINFO", "PHYSICAL", "FAMILY"});
    add("GetAttributeTypeConstant",
        {"INVALID", "UNKNOWN", "BOOL", "SINT", "UINT", "DOUBLE", "STRING", "REFERENCE", "CONTAINER",
         "DISPATCH", "VECTOR2D", "VECTOR3D"});
    add("GetModelTypeConstant", {"INVALID", "UNKNOWN", "PART", "ASSEMBLY", "DRAWING"});
    add("GetRepresentationTypeConstant",
        {"INVALID", "UNKNOWN", "GENERIC", "FAMILYINSTANCE", "PENDING", "SOLID", "SECTION",
         "LEVELOFDETAIL", "STATIC", "DYNAMIC", "EXPLOSION"});
    add("GetFeatureStatusConstant", {"INVALID", "UNKNOWN", "REGENERATED", "UNREGENERATED", "FAILED",
                                     "INCOMPLETE", "SUPPRESSED", "HIDDEN"});
    // Vector equality also compares order and length, so a swapped, missing or repeated fetch
    // fails here.
    EXPECT_EQ(constantFetches(), expected);
    // Guards the list above against an edit: 12 attribute classes, 12 attribute types, 5 model
    // types, 11 representation types and 8 feature states make 48.
    EXPECT_EQ(expected.size(), 48U);
    EXPECT_TRUE(linesAt(10000).empty()) << "every constant answered";
}

TEST_F(scriptingRoot, constantsKeepTheCataloguesValues) {
    struct caseS {
        rootConstantTableE m_table;
        const char* m_name;
        int32_t m_value;
    };
    // Each entry of constants.def expands to one row: the group becomes the table's enumerator,
    // the name a string, the number the expected value. An entry added to that list is therefore
    // tested without touching this file.
    const caseS cases[] = {
#define KIVOCAT_CONSTANT(group, name, number) {rootConstantTableE::group, #name, number},
#include "kivocat/constants.def"
#undef KIVOCAT_CONSTANT
    };
    for (const caseS& c : cases) {
        EXPECT_EQ(ScriptingRoot::constant(c.m_table, c.m_name), c.m_value) << c.m_name;
    }
    EXPECT_EQ(ScriptingRoot::constant(rootConstantTableE::ModelType, "SHEET"), 0)
        << "a name the table does not have";

    // A later construction writes what the catalogue answers then.
    kivocat::testctl::answer(u"iface.cadconstantfactory", u"GetModelTypeConstant",
                             kivocat::variantC(int32_t(77)));
    // The changed answer shows only after a rebuild, because the tables are filled during
    // construction.
    OnlineScriptingRoot::Teardown();
    m_root.release();
    m_root = OnlineScriptingRoot::InitInstance();
    EXPECT_EQ(ScriptingRoot::constant(rootConstantTableE::ModelType, "PART"), 77);
    // The override names GetModelTypeConstant alone, so the attribute classes are fetched again
    // with their usual values.
    EXPECT_EQ(ScriptingRoot::constant(rootConstantTableE::AttributeClass, "FAMILY"), 2048);
}

TEST_F(scriptingRoot, answersItsIdentityAndTheCadName) {
    mzComCellS cell;
    ASSERT_EQ(m_root->QueryInterface(mzIIDS("ScriptingRoot"), cell), 0U);
    EXPECT_EQ(cell.pointer, static_cast<mzIDispatch*>(m_root.get()));
    // A successful QueryInterface hands out a counted reference, which has to be given back here.
    cell.pointer->Release();
    EXPECT_EQ(utf8(m_root->GetCadName()), "ugnx");
}

TEST_F(scriptingRoot, fileExtensionsInsideAndOutsideTeamcenter) {
    const int32_t part = ScriptingRoot::constant(rootConstantTableE::ModelType, "PART");
    const int32_t assembly = ScriptingRoot::constant(rootConstantTableE::ModelType, "ASSEMBLY");
    const int32_t drawing = ScriptingRoot::constant(rootConstantTableE::ModelType, "DRAWING");
    struct caseS {
        const char* m_label;
        bool m_teamcenter;
        int32_t m_type;
        bool m_has;
        const char* m_extension; // or what GetFileExtension threw
    };
    // Outside Teamcenter parts and assemblies share one extension and a drawing throws. Inside, no
    // type throws: the extension is empty even where HasFileExtension answers true.
    const caseS cases[] = {
        {"part", false, part, true, "PRT"},
        {"assembly", false, assembly, true, "PRT"},
        {"drawing", false, drawing, false, "Proxies|Unsupported Model Type|-1"},
        {"part in Teamcenter", true, part, true, ""},
        {"assembly in Teamcenter", true, assembly, true, ""},
        {"drawing in Teamcenter", true, drawing, false, ""},
    };
    for (const caseS& c : cases) {
        // The same root serves all rows, so the mode has to be looked up at each call and not
        // remembered from construction.
        nxstandin::testctl::setTeamcenterActive(c.m_teamcenter);
        EXPECT_EQ(m_root->HasFileExtension(c.m_type), c.m_has) << c.m_label;
        std::string extension;
        const std::string thrown =
            thrownBy([&] { extension = utf8(m_root->GetFileExtension(c.m_type)); });
        // One column covers both outcomes: thrownBy answers "nothing" when no exception came, and
        // then the extension is compared instead of the message.
        EXPECT_EQ(thrown == "nothing" ? extension : thrown, c.m_extension) << c.m_label;
        std::string extensions;
        const std::string thrownToo =
            thrownBy([&] { extensions = utf8(m_root->GetFileExtensions(c.m_type)); });
        EXPECT_EQ(thrownToo == "nothing" ? extensions : thrownToo, c.m_extension) << c.m_label;
    }
    // The last rows leave Teamcenter active, so it is switched off before the test ends.
    nxstandin::testctl::setTeamcenterActive(false);
}

TEST_F(scriptingRoot, representationNameInTheNxForm) {
    struct caseS {
        const char16_t* m_first;
        const char16_t* m_second;
        const char* m_nx;
        const char* m_template;
    };
    // The NX form puts the second argument first, between bars, and the first one last, in angle
    // brackets. An empty argument takes its delimiters with it: B with an empty second gives A<B>,
    // not A||<B>.
    const caseS cases[] = {
        {u"B", u"C", "A|C|<B>", "A[C](B)"},
        {u"B", u"", "A<B>", "A(B)"},
        {u"", u"C", "A|C|", "A[C]"},
        {u"", u"", "A", "A"},
    };
    for (const caseS& c : cases) {
        const mzComStringC base(u"A");
        EXPECT_EQ(utf8(m_root->CreateRepresentationName(base, mzComStringC(c.m_first),
                                                        mzComStringC(c.m_second))),
                  c.m_nx);
        EXPECT_EQ(utf8(KivoCadProxies::composeRepresentationName(base, mzComStringC(c.m_first),
                                                                 mzComStringC(c.m_second))),
                  c.m_template);
    }
}

TEST_F(scriptingRoot, handsOutTheProcessWideOptionManager) {
    const ProxyPtrT<KivoCadProxies::UGNX::OptionManager> started =
        KivoCadProxies::UGNX::currentOptionManager();
    ASSERT_TRUE(started) << "made at start-up";
    // Both sides are compared as cadOptionManagerC pointers, so the base-class address is what has
    // to match.
    EXPECT_EQ(m_root->GetOptionManager().get(),
              static_cast<KivoCadProxies::cadOptionManagerC*>(started.get()));
    KivoCadProxies::UGNX::releaseOptionManager();
    EXPECT_FALSE(m_root->GetOptionManager()) << "none once it is released";
    // Creating a manager also makes it the current one: the root hands out this same object
    // without being told about it.
    const ProxyPtrT<KivoCadProxies::UGNX::OptionManager> made =
        KivoCadProxies::UGNX::createOptionManager();
    ASSERT_TRUE(made);
    EXPECT_EQ(m_root->GetOptionManager().get(),
              static_cast<KivoCadProxies::cadOptionManagerC*>(made.get()));
}

} // namespace
} // namespace proxyTest
