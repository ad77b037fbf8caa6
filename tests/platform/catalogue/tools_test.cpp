// Tests of the catalogue's tool classes: the dictionary and the array as containers, the
// pathname over a temporary folder, the STL rescale of the format manager and its refusal of
// every other conversion, the object host, the small tools and "qtrtools.config", and absent
// classes.

#include "catalogueFixture.h"

#include <cstring>
#include <unistd.h>

namespace {

using namespace catalogueTest;
using kivocat::variantC;
namespace testctl = kivocat::testctl;

// Drives the catalogue's tool objects by name: each test creates an object from its class name,
// calls, puts or gets members through testctl, and compares the status, the rendered result or the
// error text with a literal. The first two tests also count live objects around an inner scope, so
// a leaked reference shows up. Absent marks and the helper's mode live outside the objects, so the
// tests that change them set them back before they end.
class toolsTest : public catalogueFixtureC {};

TEST_F(toolsTest, aDictionaryKeepsInsertionOrderAndRefusesASecondAdd) {
    // Taken before anything is created. The inner block has to close before the final comparison,
    // because the variants in it hold their objects until they go out of scope.
    const int before = testctl::liveCount();
    {
        const variantC d = created("scripting.dictionary");
        // The member is spelled "add" here and "Add" below: member names match without regard to
        // case, while keys in the default mode do not.
        EXPECT_EQ(testctl::call(d, u"add", {text(u"metaobj"), 1}).status, 0U);
        EXPECT_EQ(testctl::call(d, u"Add", {text(u"sysobj"), 2}).status, 0U);
        EXPECT_EQ(testctl::call(d, u"Add", {text(u"context"), 3}).status, 0U);
        // The refused add must leave the stored entry alone, which the Items check shows: "sysobj"
        // still has 2, not 4.
        EXPECT_EQ(errorText(testctl::call(d, u"Add", {text(u"sysobj"), 4})),
                  "1 catalogue: key already exists");
        EXPECT_EQ(renderedAll(testctl::call(d, u"Keys").result),
                  (std::vector<std::string>{"\"metaobj\"", "\"sysobj\"", "\"context\""}));
        EXPECT_EQ(renderedAll(testctl::call(d, u"Items").result),
                  (std::vector<std::string>{"<i4 1>", "<i4 2>", "<i4 3>"}));
        EXPECT_EQ(rendered(testctl::get(d, u"Count").result), "<i4 3>");
        // Reading an unknown key answers an empty variant instead of an error.
        EXPECT_EQ(rendered(testctl::get(d, u"Item", {text(u"missing")}).result), "<empty>");
        EXPECT_EQ(rendered(testctl::get(d, u"Item", {text(u"SYSOBJ")}).result), "<empty>")
            << "binary compare mode";
        // The number 1 is not a key here, so it counts as a position from zero: metaobj is 0,
        // sysobj is 1, and its value is 2.
        EXPECT_EQ(rendered(testctl::call(d, u"Item", {int32_t(1)}).result), "<i4 2>")
            << "by position while no key is a number";
        // A keyed property put carries the key first and the new value last. "errors" is not in
        // the dictionary yet, so the put adds it instead of failing.
        EXPECT_EQ(
            testctl::invoke(d, u"Item", kDispatchPropertyPut, {text(u"errors"), text(u"x")}).status,
            0U);
        EXPECT_EQ(rendered(testctl::get(d, u"Item", {text(u"errors")}).result), "\"x\"");
        EXPECT_EQ(testctl::call(d, u"Remove", {text(u"metaobj")}).status, 0U);
        EXPECT_EQ(testctl::call(d, u"Remove", {text(u"metaobj")}).status, 0U)
            << "removing a missing key is no error";
        EXPECT_EQ(rendered(testctl::call(d, u"Exists", {text(u"metaobj")}).result), "<bool 0>");
        // Emptied before the compare mode changes, so that no key stored under exact comparison is
        // left for the next checks.
        EXPECT_EQ(testctl::call(d, u"RemoveAll").status, 0U);

        // With mode 1 letter case no longer counts: "KEY" finds "Key", and adding "key" is a
        // duplicate.
        EXPECT_EQ(testctl::put(d, u"CompareMode", 1).status, 0U);
        EXPECT_EQ(testctl::call(d, u"Add", {text(u"Key"), 1}).status, 0U);
        EXPECT_EQ(rendered(testctl::call(d, u"Exists", {text(u"KEY")}).result), "<bool 1>");
        EXPECT_EQ(errorText(testctl::call(d, u"Add", {text(u"key"), 2})),
                  "1 catalogue: key already exists");
        EXPECT_NE(testctl::put(d, u"CompareMode", 5).status, 0U);

        // The array counts from zero: with two elements, index 1 is the last one and index 2,
        // equal to Count, is out of range.
        const variantC a = created("qtrtools.array");
        EXPECT_EQ(testctl::call(a, u"Add", {text(u"first")}).status, 0U);
        EXPECT_EQ(testctl::call(a, u"Add", {2}).status, 0U);
        EXPECT_EQ(rendered(testctl::get(a, u"Count").result), "<i4 2>");
        EXPECT_EQ(rendered(testctl::call(a, u"Item", {1}).result), "<i4 2>");
        EXPECT_EQ(errorText(testctl::call(a, u"Item", {2})), "1 catalogue: index 2 out of range");
    }
    EXPECT_EQ(testctl::liveCount(), before) << "everything released is gone";
}

// Path and Name of a pathname answer objects, not strings, so their text takes a second property
// get. The text comes back rendered, with its quotes.
std::string defaultText(const variantC& object) {
    return rendered(testctl::get(object, u"").result);
}

TEST_F(toolsTest, aPathnameJoinsSplitsAndUnlinks) {
    const int before = testctl::liveCount();
    {
        // generic_string gives forward slashes, so the expected texts below can be built by
        // joining with "/".
        const std::string folder = m_folder.path().generic_string();
        const variantC p = created("qtrtools.pathname");
        EXPECT_EQ(
            rendered(testctl::call(p, u"append", {variantC(kivocat::fromUtf8("/somewhere/else"))})
                         .result),
            "<i4 1>");
        EXPECT_EQ(testctl::call(p, u"append", {variantC(kivocat::fromUtf8(folder))}).status, 0U)
            << "an absolute part replaces the path";
        // The backslash counts as a separator: the part adds a folder and a file name, and native
        // gives both back with forward slashes.
        EXPECT_EQ(testctl::call(p, u"append", {text(u"sub\\part.stl")}).status, 0U);
        EXPECT_EQ(rendered(testctl::call(p, u"native").result), "\"" + folder + "/sub/part.stl\"");
        EXPECT_EQ(defaultText(testctl::get(p, u"Path").result), "\"" + folder + "/sub\"");
        EXPECT_EQ(defaultText(testctl::get(p, u"Name").result), "\"part.stl\"");

        // A second object, since the first one now points at sub/part.stl.
        const variantC file = created("qtrtools.pathname");
        (void)testctl::call(file, u"append", {variantC(kivocat::fromUtf8(folder))});
        (void)testctl::call(file, u"append", {text(u"gone.txt")});
        // The file has to exist before the first unlink. The answers 1 and then 0 tell a removed
        // file from one that was already gone.
        ASSERT_TRUE(testSupport::writeFileBytes(m_folder.file("gone.txt"), "x"));
        EXPECT_EQ(rendered(testctl::call(file, u"unlink").result), "<i4 1>");
        EXPECT_EQ(rendered(testctl::call(file, u"unlink").result), "<i4 0>");
        EXPECT_FALSE(std::filesystem::exists(m_folder.file("gone.txt")));
    }
    EXPECT_EQ(testctl::liveCount(), before);
}

// A binary STL of one facet with the normal (0, 0, 1) and the given vertex coordinates.
std::string stlOf(const float (&vertices)[9]) {
    // Layout: 80 header bytes, a 4-byte facet count, then 12 bytes of normal, 36 of vertices and 2
    // of attributes, 134 bytes in all.
    std::string bytes(80, ' ');
    const uint32_t facets = 1;
    // Numbers are copied as they lie in memory. Binary STL is little-endian, so this holds on a
    // little-endian host.
    bytes.append(reinterpret_cast<const char*>(&facets), 4);
    const float normal[3] = {0, 0, 1};
    bytes.append(reinterpret_cast<const char*>(normal), sizeof normal);
    bytes.append(reinterpret_cast<const char*>(vertices), sizeof vertices);
    bytes.append(2, '\0');
    return bytes;
}

// Skips the 84 bytes of header and count. For one facet (134 - 84) / 4 is 12, the division
// dropping the two attribute bytes. With more facets those bytes would shift the later floats, so
// this suits single-facet files, and the input must have at least 84 bytes.
std::vector<float> floatsOf(const std::string& bytes) {
    std::vector<float> values((bytes.size() - 84) / 4);
    std::memcpy(values.data(), bytes.data() + 84, values.size() * 4);
    return values;
}

TEST_F(toolsTest, theFormatManagerRescalesABinaryStlAndRefusesEverythingElse) {
    // Each of these values and its double is exact in a float, so the comparison below needs no
    // tolerance.
    const float vertices[9] = {1, 2, 3, -4, 5, 6, 0.5f, 0, 7};
    const std::string stl = m_folder.file("part.stl").string();
    ASSERT_TRUE(testSupport::writeFileBytes(stl, stlOf(vertices)));
    const variantC manager = created("qtrtools.geoformatmgr");
    const variantC path(kivocat::fromUtf8(stl));
    // Source and target are the same path, so the rescale has to work in place.
    const testctl::callResultS scaled = testctl::call(
        manager, u"ConvertFile",
        {path, path, text(u"STLFILE"), text(u"STL"), text(u";MESHROTATIONPAGE.scale=2")});
    EXPECT_EQ(rendered(scaled.result), "<i4 1>");
    const std::vector<float> values = floatsOf(testSupport::readFileBytes(stl));
    // Must stop the test on a mismatch, because the lines below index up to element 11.
    ASSERT_EQ(values.size(), 12U + 0U);
    EXPECT_EQ(std::vector<float>(values.begin(), values.begin() + 3), (std::vector<float>{0, 0, 1}))
        << "the normal stays";
    for (size_t i = 0; i < 9; ++i) {
        // The first three floats are the normal, so coordinate i sits at 3 + i; for i = 3, -4
        // becomes -8.
        EXPECT_EQ(values[3 + i], 2 * vertices[i]) << "coordinate " << i;
    }

    // One target serves all refusals. It does not exist beforehand, so a file there means that a
    // refused conversion wrote something.
    const std::string target = m_folder.file("out.stp").string();
    struct caseS {
        const char* label;
        std::vector<variantC> args;
    };
    // Each case lacks one thing the accepted call had: the STL target format, the scale option, or
    // an existing source, as the ".none" file is never created.
    const std::vector<caseS> others = {
        {"STEP", {path, variantC(kivocat::fromUtf8(target)), text(u"STEP"), text(u"")}},
        {"STL without scale", {path, variantC(kivocat::fromUtf8(target)), text(u"STL"), text(u"")}},
        {"not an STL",
         {variantC(kivocat::fromUtf8(target + ".none")), variantC(kivocat::fromUtf8(target)),
          text(u"STL"), text(u";MESHROTATIONPAGE.scale=3")}},
    };
    for (const caseS& c : others) {
        EXPECT_EQ(rendered(testctl::call(manager, u"convertFile", c.args).result), "<i4 0>")
            << c.label;
        EXPECT_FALSE(std::filesystem::exists(target)) << c.label << ": nothing written";
    }

    // The host creates objects by class name too, and its error for an unknown class quotes the
    // name that was asked for.
    const variantC host = created("dllhost64.application");
    const testctl::callResultS made =
        testctl::call(host, u"CreateObject", {text(u"qtrtools.geoformatmgr")});
    EXPECT_EQ(made.result.kind(), kivocat::kindE::Obj);
    EXPECT_EQ(errorText(testctl::call(host, u"CreateObject", {text(u"no.such.class")})),
              "1 catalogue: cannot create 'no.such.class'");
}

TEST_F(toolsTest, smallToolsAndTheConfigFileAnswer) {
    // Matching getpid() shows that the tool reports the very process that runs the test.
    EXPECT_EQ(rendered(testctl::get(created("qtrtools.process"), u"CurrentPID").result),
              "<i4 " + std::to_string(getpid()) + ">");
    const variantC exception = created("qtrtools.exception");
    EXPECT_EQ(testctl::put(exception, u"Description", text(u"broke")).status, 0U);
    EXPECT_EQ(rendered(testctl::get(exception, u"description").result), "\"broke\"");
    EXPECT_EQ(testctl::createObject("qtrtools.matrix4x4").status, 0U);

    const variantC config = created("qtrtools.config");
    EXPECT_EQ(testctl::call(config, u"SetConfigName", {text(u"counter.ini")}).status, 0U);
    EXPECT_EQ(rendered(testctl::call(config, u"LoadConfig").result), "<i4 0>") << "no file yet";
    // The blanks around 7 are deliberate: they must survive saving and loading untrimmed.
    EXPECT_EQ(
        testctl::call(config, u"AddEntry", {text(u"Count"), text(u"Value"), text(u" 7 ")}).status,
        0U);
    EXPECT_EQ(rendered(testctl::call(config, u"SaveConfig").result), "<i4 1>");
    // A fresh object starts without the entry, so what it answers must come from the saved file
    // and not from memory.
    const variantC again = created("qtrtools.config");
    (void)testctl::call(again, u"SetConfigName", {text(u"counter.ini")});
    EXPECT_EQ(rendered(testctl::call(again, u"LoadConfig").result), "<i4 1>");
    // Section and key are found in lower case although they were saved with capitals.
    EXPECT_EQ(
        rendered(testctl::call(again, u"EntryExists", {text(u"count"), text(u"value")}).result),
        "<i4 1>");
    EXPECT_EQ(rendered(testctl::call(again, u"GetEntry", {text(u"Count"), text(u"Value")}).result),
              "\" 7 \"");
    // A missing key answers a string, unlike the dictionary, which answers an empty variant.
    EXPECT_EQ(rendered(testctl::call(again, u"GetEntry", {text(u"Count"), text(u"None")}).result),
              "\"\"");
}

TEST_F(toolsTest, anAbsentClassCannotBeCreatedWhileTheCoreLibrarysClassStillAnswers) {
    // The mark outlasts any object, so present() has to undo it. The checks between are EXPECTs,
    // which let the test run on to that call.
    testctl::absent(u"qtrtools.pathname");
    EXPECT_NE(testctl::createObject("qtrtools.pathname").status, 0U);
    // This class comes from the core library, so marking a catalogue class absent must not affect
    // it.
    const variantC helper = created("qtrtools.helpfu");
    const testctl::callResultS digest =
        testctl::call(helper, u"MD5Calculate", {text(u"abc"), text(u"0123456789ABCDEF"), 16});
    EXPECT_EQ(digest.status, 0U);
    EXPECT_EQ(digest.result.kind(), kivocat::kindE::Str);
    testctl::present(u"qtrtools.pathname");
    EXPECT_EQ(testctl::createObject("qtrtools.pathname").status, 0U);
}

TEST_F(toolsTest, theHelperClassHasItsTestSwitch) {
    // The switch is looked up as a plain symbol, so it must be checked for null before the first
    // call.
    const auto mode =
        reinterpret_cast<kivoTestHelpfuModeFn>(kivoCoreTestAccess::symbol("kivoTestHelpfuMode"));
    ASSERT_NE(mode, nullptr);
    const std::vector<variantC> args = {text(u"abc"), text(u"0123456789ABCDEF"), 16};
    (void)mode(kivoHelpfuModeE::Empty);
    // Empty and Failing still let the object be created and differ only in what the call gives;
    // Absent refuses the creation itself.
    EXPECT_EQ(rendered(testctl::call(created("qtrtools.helpfu"), u"MD5Calculate", args).result),
              "\"\"");
    (void)mode(kivoHelpfuModeE::Failing);
    EXPECT_EQ(testctl::call(created("qtrtools.helpfu"), u"MD5Calculate", args).status, 1U);
    (void)mode(kivoHelpfuModeE::Absent);
    EXPECT_NE(testctl::createObject("qtrtools.helpfu").status, 0U);
    (void)mode(kivoHelpfuModeE::Normal);
    // The mode is kept in the library, so ending on Normal keeps later tests from seeing a changed
    // class.
    EXPECT_EQ(testctl::createObject("qtrtools.helpfu").status, 0U);
}

} // namespace
