// Tests of the object factory's option manager, selection manager and native check-in: options
// read from the same store as the configuration service, the CAD callback asked for missing
// ones, the in-memory overlay, creation options of a meta object's node; the selection registry
// by name; the check-in's store and its scripted answers.

#include "catalogueFixture.h"

#include "internal/metaObjects.h"

namespace {

using namespace catalogueTest;
using kivocat::callS;
using kivocat::variantC;
namespace testctl = kivocat::testctl;

// Every test starts from an option file written before the catalogue is installed over the same
// folder, and may hold one parsed tree, which goes back at the end.
class buildersTest : public catalogueFixtureC {
protected:
    void SetUp() override {
        // The file has to exist before the base class installs the catalogue, because the options
        // are read at install. The quotes keep the blanks around Kivo, the r8 form carries a
        // double, and the repeated List[] lines make a list of two elements.
        writeOptions("[Placement]\nPL_DisplayPreviewImages = 1\nTitle = \"  Kivo  \"\n"
                     "Scale = <r8 2.5>\nList[] = a\nList[] = b\n");
        catalogueFixtureC::SetUp();
    }
    void TearDown() override {
        // Tests that never call metaObjectOver leave the handle at 0, which means there is no tree
        // to give back. The release comes before the base TearDown, which resets the catalogue.
        if (m_tree != 0) {
            testctl::releaseTree(m_tree);
        }
        catalogueFixtureC::TearDown();
    }
    variantC build(const char16_t* builder) {
        // The status of Build is not checked here, so a builder that fails shows only in the calls
        // a test then makes on the result.
        return testctl::call(running("iface.cadobjectfactory"), u"Build", {text(builder)}).result;
    }
    // A meta object bound to a node parsed from text.
    variantC metaObjectOver(const char16_t* tree) {
        // The handle goes into the member so that TearDown releases it. There is room for one tree
        // only: a second call in the same test would overwrite the first handle, and that tree
        // would not be released.
        m_tree = testctl::treeFromText(tree);
        EXPECT_NE(m_tree, 0U);
        const variantC meta =
            testctl::call(created("qtrtools.metaobjectfactory"), u"Create", {text(u"PART")}).result;
        // The factory's object is reached through its call interface, but binding a node needs the
        // native one, so the cell receives the pointer that QueryInterface hands out.
        mzComCellS native;
        EXPECT_EQ(meta.object()->QueryInterface(mzIIDS("prxMetaBaseI"), native), 0U);
        (void)static_cast<kivocat::internal::prxMetaBaseI*>(native.pointer)->bindNode(m_tree, 0);
        // By the COM rule QueryInterface returned a counted reference, which is given back once
        // the node is bound. The variant returned below keeps its own hold on the object.
        native.pointer->Release();
        return meta;
    }
    uint64_t m_tree = 0;
};

TEST_F(buildersTest, theOptionManagerReadsTheStoreOfItsKeyAsEachKind) {
    const variantC options = build(u"iface.cadoptionmanagerbase");
    // The key is the name the fixture passes to install, so the manager reads the options written
    // in SetUp.
    EXPECT_EQ(renderedCall(options, u"SetConfigKey", {text(u"vormnx")}), "<i4 1>");
    EXPECT_EQ(renderedCall(options, u"GetConfigKey"), "\"vormnx\"");
    struct caseS {
        const char16_t* member;
        const char16_t* key;
        std::string answer;
    };
    // One stored value, 1, is read as integer, boolean and text, so the getter and not the file
    // decides the kind. The section is asked as PLACEMENT and one key in small letters, though the
    // file spells them Placement and PL_DisplayPreviewImages, so both are found without case.
    const caseS cases[] = {
        {u"GetIntegerOption", u"PL_DisplayPreviewImages", "<i4 1>"},
        {u"GetBooleanOption", u"pl_displaypreviewimages", "<bool 1>"},
        {u"GetStringOption", u"PL_DisplayPreviewImages", "\"1\""},
        {u"GetStringOption", u"Title", "\"  Kivo  \""},
        {u"GetDoubleOption", u"Scale", "<r8 2.5>"},
        {u"GetStringOption", u"Absent", "\"\""}, // no callback: the kind's empty value
        {u"GetIntegerOption", u"Absent", "<i4 0>"},
        {u"GetDoubleOption", u"Absent", "<r8 0>"},
        {u"GetBooleanOption", u"Absent", "<bool 0>"},
    };
    for (const caseS& c : cases) {
        EXPECT_EQ(renderedCall(options, c.member, {text(u"PLACEMENT"), text(c.key)}), c.answer)
            << kivocat::toUtf8(c.member) << " " << kivocat::toUtf8(c.key);
    }
    const testctl::callResultS list =
        testctl::call(options, u"GetOptionCollection", {text(u"Placement"), text(u"List")});
    // The size is asserted and not just expected, since the next line reads element 1.
    ASSERT_EQ(list.result.elements().size(), 2U);
    EXPECT_EQ(rendered(list.result.elements()[1]), "\"b\"");
}

TEST_F(buildersTest, aMissingOptionIsAskedOfTheCadCallbackAndSetOptionsOverlayTheStore) {
    const variantC options = build(u"iface.cadoptionmanagerbase");
    const kivocat::objectRefC callback = kivocat::makeObject(u"callback");
    // HasOption says yes to FromCad alone, while GetIntegerOption below answers 42 whatever the
    // key is. The 0 expected for the key Other therefore shows that HasOption decides whether the
    // value is fetched at all.
    callback->method(
        u"HasOption", [](callS& c) { return variantC::ofBool(c.textArg(0) == u"FromCad"); }, 1);
    callback->method(
        u"GetIntegerOption", [](callS&) { return variantC(int32_t(42)); }, 1);
    EXPECT_EQ(renderedCall(options, u"SetCadCallback", {variantC(callback)}), "<i4 1>");
    EXPECT_EQ(renderedCall(options, u"GetIntegerOption", {text(u"Placement"), text(u"FromCad")}),
              "<i4 42>");
    EXPECT_EQ(renderedCall(options, u"GetIntegerOption", {text(u"Placement"), text(u"Other")}),
              "<i4 0>")
        << "the callback does not have it";
    // The file holds 1, so setting 0 makes the two sources distinguishable: from here the manager
    // answers 0 while the configuration service must still answer 1.
    EXPECT_EQ(
        renderedCall(options, u"SetIntegerOption",
                     {text(u"Placement"), text(u"PL_DisplayPreviewImages"), variantC(int32_t(0))}),
        "<i4 1>");
    // The section was set as Placement and is read back as placement, so the overlay is searched
    // without case, as the store is.
    EXPECT_EQ(renderedCall(options, u"GetIntegerOption",
                           {text(u"placement"), text(u"PL_DisplayPreviewImages")}),
              "<i4 0>");
    // The configuration service is a second reader of the same store, independent of the manager.
    // Its configuration object is opened before the option is read.
    const variantC config = testctl::call(running("iface.configservice"), u"GetConfig").result;
    (void)testctl::call(config, u"Open");
    EXPECT_EQ(renderedCall(config, u"GetGlobalOption",
                           {text(u"Placement"), text(u"PL_DisplayPreviewImages")}),
              "\"1\"")
        << "the overlay is the manager's, the store and its file keep their value";
}

TEST_F(buildersTest, creationOptionsAreReadFromTheMetaObjectsNode) {
    const variantC options = build(u"iface.cadoptionmanagerbase");
    // Each CREAOPTSET pairs a KEY with a VAL. One value is a text and one a number, so that both
    // the string and the integer getter have something to find.
    const variantC meta =
        metaObjectOver(u"PART(CREAOPTS(CREAOPTSETS(CREAOPTSET(KEY(\"FILENAME\") VAL(\"a.prt\")) "
                       u"CREAOPTSET(KEY(\"COUNT\") VAL(3)))))");
    // FileName finds the key FILENAME, so creation options are matched without case too.
    EXPECT_EQ(renderedCall(options, u"GetStringCreationOption", {meta, text(u"FileName")}),
              "\"a.prt\"");
    EXPECT_EQ(renderedCall(options, u"GetIntegerCreationOption", {meta, text(u"COUNT")}), "<i4 3>");
    // A key the node lacks gives the empty text and no error, as a missing option of the store
    // does. Only an argument that is no meta object makes the call fail, as the last check shows.
    EXPECT_EQ(renderedCall(options, u"GetStringCreationOption", {meta, text(u"Absent")}), "\"\"");
    EXPECT_EQ(renderedCall(options, u"InitCreationOptions", {meta}), "<i4 1>");
    EXPECT_EQ(
        renderedCall(options, u"GetStringCreationOption", {text(u"no object"), text(u"FileName")}),
        "!! 1 catalogue: a creation option needs a meta object with a node");
}

TEST_F(buildersTest, theSelectionManagerRegistersByNameAndAnswersItsResultTexts) {
    const variantC selection = build(u"iface.cadselectionmanagerbase");
    const variantC query = testctl::call(selection, u"CreateSelectionQuery").result;
    // The query gets its name before it is registered, because the registry finds it by that name
    // afterwards.
    EXPECT_EQ(renderedCall(query, u"SetName", {text(u"Face")}), "<i4 1>");
    EXPECT_EQ(renderedCall(query, u"SetMaximumSelectionsRequired", {variantC(int32_t(2))}),
              "<i4 1>");
    EXPECT_EQ(renderedCall(query, u"GetMaximumSelectionsRequired"), "<i4 2>");
    EXPECT_EQ(renderedCall(selection, u"RegisterSelectionQuery", {query}), "<i4 1>");
    EXPECT_EQ(renderedCall(selection, u"HasSelectionQuery", {text(u"FACE")}), "<bool 1>");
    EXPECT_EQ(renderedCall(selection, u"HasSelectionContext", {text(u"Face")}), "<bool 0>")
        << "each kind has its own registry";
    // The results are compared as values, not as rendered texts, to show that the lookup gives
    // back the query that was registered. The name is stored as Face and looked up here as face.
    EXPECT_TRUE(testctl::call(selection, u"GetSelectionQuery", {text(u"face")}).result == query);
    EXPECT_EQ(renderedCall(selection, u"UnregisterSelectionQuery", {query}), "<i4 1>");
    // A name that is no longer registered answers the empty value with status 0, so callers have
    // to test the value and cannot wait for an error.
    EXPECT_EQ(renderedCall(selection, u"GetSelectionQuery", {text(u"Face")}), "<empty>");
    // A text has no GetName to be filed under, so registering it is refused with an error, unlike
    // a failed lookup.
    EXPECT_EQ(renderedCall(selection, u"RegisterSelectionFilter", {text(u"no object")}),
              "!! 1 catalogue: a registered selection object needs a GetName");
    const std::pair<const char16_t*, std::string> results[] = {
        {u"resultSucceeded", "\"succeeded\""},
        {u"ResultAborted", "\"aborted\""},
        {u"resultFailed", "\"failed\""}};
    for (const auto& [member, answer] : results) {
        EXPECT_EQ(renderedCall(selection, member), answer) << kivocat::toUtf8(member);
    }
}

TEST_F(buildersTest, aSelectionContextCountsAQuerysSelectionsByTheQueryOrItsName) {
    const variantC selection = build(u"iface.cadselectionmanagerbase");
    const variantC context = testctl::call(selection, u"CreateSelectionContext").result;
    const variantC query = testctl::call(selection, u"CreateSelectionQuery").result;
    EXPECT_EQ(renderedCall(query, u"SetName", {text(u"Q1")}), "<i4 1>");
    // The selections are added to the query, not to the context. The context knows only the query,
    // so the 2 it answers below is counted from what the query holds.
    EXPECT_EQ(renderedCall(query, u"AddSelection", {text(u"first")}), "<i4 1>");
    EXPECT_EQ(renderedCall(query, u"AddSelection", {text(u"second")}), "<i4 1>");
    EXPECT_EQ(renderedCall(context, u"AddSelectionQuery", {query}), "<i4 1>");
    EXPECT_EQ(renderedCall(context, u"GetCountSelectionsByQuery", {query}), "<i4 2>");
    // The same member takes the query itself or its name, and both ways must give the same count.
    EXPECT_EQ(renderedCall(context, u"GetCountSelectionsByQuery", {text(u"Q1")}), "<i4 2>");
    EXPECT_EQ(renderedCall(context, u"GetCountSelectionsByQueryName", {text(u"q1")}), "<i4 2>");
    // A name the context does not know counts as 0 and is not an error.
    EXPECT_EQ(renderedCall(context, u"GetCountSelectionsByQueryName", {text(u"Other")}), "<i4 0>");
}

TEST_F(buildersTest, theNativeCheckinStoresWhatItIsGivenAndAnswersAnInteger) {
    // Taken before the check-in is built. The block below ends the life of the check-in before the
    // count is compared, so an object still alive afterwards would make the two numbers differ.
    const int before = testctl::liveCount();
    {
        const variantC checkin = build(u"iface.cadnativecheckin");
        EXPECT_EQ(renderedCall(checkin, u"BindToCad", {text(u"iface.ugnx")}), "<i4 1>");
        EXPECT_EQ(renderedCall(checkin, u"SetOutputFileName", {text(u"/tmp/out.prt")}), "<i4 1>");
        EXPECT_EQ(renderedCall(checkin, u"GetOutputFileName"), "\"/tmp/out.prt\"");
        EXPECT_EQ(renderedCall(checkin, u"GetCadDocumentName"), "\"\"");
        EXPECT_EQ(testctl::call(checkin, u"GetCustomParameters").result.kind(),
                  kivocat::kindE::Obj);
        // Without a script Execute succeeds with 1 and leaves the error list empty, whatever was
        // stored before.
        EXPECT_EQ(renderedCall(checkin, u"Execute", {variantC::ofBool(false)}), "<i4 1>");
        EXPECT_EQ(renderedCall(checkin, u"GetErrors"), "<arr 0>");
        // Answers are scripted by class and member, so they reach the check-in that was built
        // earlier. Execute and GetErrors are scripted separately: a failing check-in needs both, a
        // 0 and the error texts that go with it.
        testctl::answer(u"iface.cadnativecheckin", u"Execute", variantC(int32_t(0)));
        testctl::answer(u"iface.cadnativecheckin", u"GetErrors",
                        variantC(std::vector<variantC>{text(u"no licence")}));
        EXPECT_EQ(renderedCall(checkin, u"Execute", {variantC::ofBool(true)}), "<i4 0>");
        EXPECT_EQ(renderedCall(checkin, u"GetErrors"), "<arr 1>");
    }
    EXPECT_EQ(testctl::liveCount(), before) << "live count 0 after release";
    std::vector<std::string> names;
    const variantC builders =
        testctl::call(running("iface.cadobjectfactory"), u"GetBuilderNames").result;
    for (const variantC& name : builders.elements()) {
        names.push_back(rendered(name));
    }
    // The whole list is compared, so both its order and its length are fixed: a builder added to
    // the factory has to be added here at the same place. Rendered texts carry their quotes, hence
    // the escaped ones.
    EXPECT_EQ(names, (std::vector<std::string>{
                         "\"iface.cadcommandbase\"", "\"iface.cadoptionmanagerbase\"",
                         "\"iface.cadeventbase\"", "\"iface.cadeventmanagerbase\"",
                         "\"iface.cadselectionmanagerbase\"", "\"iface.cadnativecheckin\""}));
}

} // namespace
