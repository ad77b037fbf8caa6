// Tests of the exchange service's hooks over meta objects of the shared tree service, of the
// meta object factory, and of the recording dialog services.

#include "catalogueFixture.h"

#include "internal/metaObjects.h"

namespace {

using namespace catalogueTest;
using kivocat::variantC;
namespace testctl = kivocat::testctl;

// Sends hook codes with a dictionary to ExecuteCallback of iface.xchgservice and checks the
// answer, the journal line and the recorded hook runs. hookDictionary has to come first in a hook
// test: it builds a small tree, binds a new meta object to it and leaves the handle in m_tree,
// against which the tests compare nodes and tree text. run then passes the code on, and TearDown
// gives the tree back. A second hookDictionary call in one test would overwrite m_tree and lose
// the first tree. The last test needs no tree and compares object counts instead.
class exchangeServiceTest : public catalogueFixtureC {
protected:
    void TearDown() override {
        // Zero means that the test never called hookDictionary, so there is no tree to give back.
        if (m_tree != 0) {
            testctl::releaseTree(m_tree);
        }
        catalogueFixtureC::TearDown();
    }
    // The hook's dictionary {"metaobj", "sysobj", "context"} over a meta object bound to a
    // document node, as the plug-in hands it over.
    variantC hookDictionary(const variantC& context) {
        m_tree = testctl::treeFromText(u"PART(NAME(\"plate\"))");
        EXPECT_NE(m_tree, 0U);
        const variantC meta =
            testctl::call(created("qtrtools.metaobjectfactory"), u"Create", {text(u"PART")}).result;
        // The cell is untyped, so the casts below hold only because prxMetaBaseI is the very
        // interface asked for by name.
        mzComCellS native;
        EXPECT_EQ(meta.object()->QueryInterface(mzIIDS("prxMetaBaseI"), native), 0U);
        EXPECT_EQ(
            static_cast<kivocat::internal::prxMetaBaseI*>(native.pointer)->bindNode(m_tree, 0), 0U);
        // Starts at 0, which differs from a real tree handle, so a getNode that writes nothing is
        // noticed by the comparison with m_tree.
        uint64_t bound = 0;
        EXPECT_EQ(static_cast<kivocat::internal::prxMetaBaseI*>(native.pointer)->getNode(&bound, 0),
                  0U);
        EXPECT_EQ(bound, m_tree) << "bind then get gives back the node";
        // Gives back the reference QueryInterface took. Without it the meta object would outlive
        // the variants that hold it.
        native.pointer->Release();
        const variantC d = created("scripting.dictionary");
        (void)testctl::call(d, u"add", {text(u"metaobj"), meta});
        (void)testctl::call(d, u"add", {text(u"sysobj"), created("qtrtools.array")});
        (void)testctl::call(d, u"add", {text(u"context"), context});
        return d;
    }
    // Returns the whole call result, not just its value, so that a test can look at the status and
    // the error text as well.
    testctl::callResultS run(const std::u16string& code, const variantC& dictionary) {
        return testctl::call(running("iface.xchgservice"), u"ExecuteCallback",
                             {variantC(code), dictionary});
    }

    // Handle of the tree built by hookDictionary, 0 until then; owned by the fixture.
    uint64_t m_tree = 0;
};

TEST_F(exchangeServiceTest, hooksRunByCodeWithTheirDictionaryInsideAnActiveContext) {
    const variantC context =
        testctl::call(running("iface.contextservice"), u"CreateContext").result;
    const variantC dictionary = hookDictionary(context);
    // 100 units are more than the 60 the journal keeps of a text, so this one call shows both the
    // unknown code and the shortening.
    const std::u16string code(100, u'x');
    EXPECT_EQ(rendered(run(code, dictionary).result), "<empty>") << "no hook of that code";
    const std::vector<std::string> lines = kivocat::journal().linesOf(u"iface.xchgservice");
    ASSERT_EQ(lines.size(), 1U);
    // The journal keeps the first 60 characters, then an ellipsis and the full length of 100. The
    // dictionary appears by its kind and running number.
    EXPECT_EQ(lines[0], "iface.xchgservice.ExecuteCallback(\"" + std::string(60, 'x') +
                            "\"… (100 characters), <obj scripting.dictionary#1>) -> <empty>")
        << "the code is content: never journaled whole";

    // The handler writes here through a reference, so the variable is declared before the hook and
    // outlives the runs.
    testctl::hookCallS seen;
    testctl::onHook(u"AppAfterCreate()", [&](const testctl::hookCallS& hook) {
        seen = hook;
        return variantC(int32_t(5));
    });
    (void)testctl::call(context, u"activate");
    EXPECT_EQ(rendered(run(u"AppAfterCreate()", dictionary).result), "<i4 5>");
    (void)testctl::call(context, u"Deactivate");
    // The service finds the node through the meta object: the dictionary holds no handle, yet the
    // hook is told the one bound in hookDictionary.
    EXPECT_EQ(seen.node, m_tree);
    EXPECT_EQ(rendered(seen.sysobj), "<obj qtrtools.array#1>");
    EXPECT_TRUE(seen.metaobj == testctl::get(dictionary, u"Item", {text(u"metaobj")}).result);
    EXPECT_TRUE(seen.context == context);
    // The run without a registered hook is recorded too, which makes two: the 100-unit code before
    // activate, and AppAfterCreate() after it.
    const std::vector<testctl::hookRunS> runs = testctl::hooksRun();
    ASSERT_EQ(runs.size(), 2U);
    EXPECT_FALSE(runs[0].contextActive);
    // The flag is taken during the run, since the context is already deactivated when it is read
    // here.
    EXPECT_TRUE(runs[1].contextActive);
    EXPECT_EQ(kivocat::toUtf8(runs[1].metaobj), "metaobject#1");

    testctl::failHook(u"DocBeforeSave()", {3, u"hook", u"refused"});
    // errorText puts the three parts given to failHook together as number, source and description:
    // 3, hook, refused.
    EXPECT_EQ(errorText(run(u"DocBeforeSave()", dictionary)), "3 hook: refused");
}

TEST_F(exchangeServiceTest, standinDirectivesAnswerFailAndSetCreationOptions) {
    const variantC dictionary = hookDictionary(variantC());
    EXPECT_EQ(run(u"standin:ok", dictionary).status, 0U);
    // The words after "fail" become the description, while number 1 and source catalogue are
    // supplied by the service.
    EXPECT_EQ(errorText(run(u"standin:fail no pool", dictionary)), "1 catalogue: no pool");
    // The value is written in the notation that rendered() prints, so the same text goes in and
    // comes out.
    EXPECT_EQ(rendered(run(u"standin:return <bool 1>", dictionary).result), "<bool 1>");
    EXPECT_EQ(run(u"standin:set FileName=x.prt", dictionary).status, 0U);
    // The name is stored in upper case, FileName becoming FILENAME, and the CREAOPTS branch is
    // made when the tree has none.
    EXPECT_EQ(kivocat::toUtf8(testctl::treeText(m_tree)),
              "PART(NAME(\"plate\") CREAOPTS(CREAOPTSETS(CREAOPTSET(KEY(\"FILENAME\") "
              "VAL(\"x.prt\")))))");
    EXPECT_EQ(run(u"standin:set FILENAME=y.prt", dictionary).status, 0U);
    EXPECT_EQ(kivocat::toUtf8(testctl::treeText(m_tree)),
              "PART(NAME(\"plate\") CREAOPTS(CREAOPTSETS(CREAOPTSET(KEY(\"FILENAME\") "
              "VAL(\"y.prt\")))))")
        << "the same setting changes";
    // An unknown directive has to fail, or a mistyped one in a test would pass unnoticed.
    EXPECT_NE(run(u"standin:jump", dictionary).status, 0U);
}

TEST_F(exchangeServiceTest, metaObjectsAndDialogsAreReleasedAndAnswerTheirKinds) {
    // Counted before the block opens. The variants inside hold their objects until its closing
    // brace, so the second count belongs after it.
    const int before = testctl::liveCount();
    {
        const variantC meta =
            testctl::call(created("qtrtools.metaobjectfactory"), u"Create", {text(u"PART")}).result;
        EXPECT_EQ(rendered(testctl::call(meta, u"GetTag").result), "\"PART\"");
        EXPECT_EQ(testctl::metaNode(meta), 0U) << "bound to no node yet";

        const variantC dialogs = running("iface.cadassistdlgmgr");
        EXPECT_EQ(rendered(testctl::call(dialogs, u"HasDialog", {text(u"ConfirmUI")}).result),
                  "<bool 1>");
        // An unknown dialog name gives an empty value, not an object that fails later.
        EXPECT_EQ(rendered(testctl::call(dialogs, u"CreateDialog", {text(u"None")}).result),
                  "<empty>");
        const variantC dialog =
            testctl::call(dialogs, u"CreateDialog", {text(u"ConfirmUI")}).result;
        EXPECT_EQ(
            rendered(testctl::call(dialog, u"SetProperty", {text(u"title"), text(u"t")}).result),
            "<i4 1>");
        EXPECT_EQ(rendered(testctl::call(dialog, u"GetProperty", {text(u"title")}).result),
                  "\"t\"");
        // ShowModal answers 1 with nobody there to close the dialog, which lets the test run
        // unattended.
        EXPECT_EQ(rendered(testctl::call(dialog, u"ShowModal").result), "<i4 1>");
        EXPECT_EQ(rendered(testctl::get(dialog, u"IsConfiguring").result), "<bool 0>");
        EXPECT_EQ(
            rendered(
                testctl::call(running("iface.metaoptionservice"), u"SetupObject", {meta}).result),
            "<i4 1>");
        EXPECT_EQ(rendered(testctl::call(running("iface.commservice"), u"openFileDialog",
                                         {text(u"a"), text(u"b"), text(u"c")})
                               .result),
                  "\"\"");
    }
    EXPECT_EQ(testctl::liveCount(), before) << "everything released is gone";
}

} // namespace
