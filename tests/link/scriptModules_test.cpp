// Tests of the link's script expressions, script modules and static texts against the
// catalogue: a module loaded and then found by name, a refused load that asks for no module,
// expressions without the communication service, and static texts without a translation.

#include "link/scriptModules.h"

#include "linkFixture.h"

#include "kivocat/StoreControl.h"

namespace {

using namespace linkTest;
using namespace KivoCadComm;
namespace testctl = kivocat::testctl;

// Drives the link's script functions against a catalogue whose objects the tests make absent,
// refusing, failing or answering through testctl. The outcome is judged in three places: the
// returned object or value, the journal of catalogue calls that itemCalls counts, and the messages
// gathered in m_app. A scripted state has to be set before the link function that should meet it
// is called.
class scriptModules : public linkFixtureC {
protected:
    void SetUp() override {
        linkFixtureC::SetUp();
        registerApplication(new recordingApplicationC);
    }
    // The Item calls made on every module collection.
    static size_t itemCalls() {
        size_t calls = 0;
        for (const std::string& line : kivocat::journal().lines()) {
            // rfind with position 0 matches only at the start of the line, so a collection counts
            // whatever follows the #; the comparison adds 1 or 0.
            calls +=
                line.rfind("scriptmodules#", 0) == 0 && line.find(".Item(") != std::string::npos;
        }
        return calls;
    }
};

TEST_F(scriptModules, aLoadedModuleIsFoundByName) {
    const mzIDispatchC loaded =
        loadVBSModule(mzComStringC(u"/setup/place.vbs"), mzComStringC(u"Placement"));
    ASSERT_TRUE(loaded.isValid());
    EXPECT_EQ(testctl::scriptModules(), (std::vector<std::u16string>{u"Placement"}));
    const mzIDispatchC found = getVBSModule(mzComStringC(u"Placement"));
    ASSERT_TRUE(found.isValid());
    EXPECT_EQ(found.get(), loaded.get()) << "the same module object";
    // One Item call comes from the load, which looks the module up after loading it, and one from
    // getVBSModule. The count is taken before the look-up of "Other", which would add to it.
    EXPECT_EQ(itemCalls(), 2U) << "each look-up asks the collection once";
    EXPECT_FALSE(getVBSModule(mzComStringC(u"Other")).isValid());
    EXPECT_TRUE(m_app->m_messages.empty()) << "a missing module is not shown";
    EXPECT_EQ(testctl::assertBalanced(), "");
}

TEST_F(scriptModules, aRefusedLoadGivesNoModuleAndAsksForNone) {
    // An answer of 0 from Load is the refusal; the load has to return before it reaches the Item
    // look-up.
    testctl::answer(u"scriptmodules", u"Load", kivocat::variantC(int32_t(0)));
    EXPECT_FALSE(
        loadVBSModule(mzComStringC(u"/setup/place.vbs"), mzComStringC(u"Placement")).isValid());
    EXPECT_EQ(itemCalls(), 0U);
    EXPECT_EQ(testctl::assertBalanced(), "") << "the scope ends on the early return too";
}

TEST_F(scriptModules, withoutTheScriptManagerThereIsNoModule) {
    testctl::absent(u"qtrtools.scriptmanager");
    EXPECT_FALSE(loadVBSModule(mzComStringC(u"a.vbs"), mzComStringC(u"A")).isValid());
    EXPECT_FALSE(getVBSModule(mzComStringC(u"A")).isValid());
    EXPECT_TRUE(m_app->m_messages.empty());
}

TEST_F(scriptModules, expressionsNeedTheCommunicationService) {
    struct caseS {
        bool present;
        bool fails;
        int32_t answer;
        size_t shown;
    };
    const caseS cases[] = {
        {false, false, 0, 0}, // no service: 0, nothing shown
        {true, true, 0, 1},   // a failing evaluation is shown once
        {true, false, 1, 0},  // the value comes back
    };
    for (const caseS& c : cases) {
        // m_app serves all rows, so without this the message of the failing row would still be
        // counted in the row after it.
        m_app->m_messages.clear();
        if (c.present) {
            testctl::present(u"iface.commservice");
        } else {
            testctl::absent(u"iface.commservice");
        }
        if (c.fails) {
            testctl::failNext(u"iface.commservice", u"EvalVBSExpression",
                              testctl::injected(u"EvalVBSExpression"));
        } else {
            // This also runs for the row without the service, where the prepared 6 must not come
            // through: that row still expects 0.
            testctl::answer(u"iface.commservice", u"EvalVBSExpression",
                            kivocat::variantC(int32_t(6)));
        }
        mzComVariantC result;
        EXPECT_EQ(evalVBSExpression(mzComStringC(u"2*3"), &result), c.answer)
            << c.present << c.fails;
        EXPECT_EQ(m_app->m_messages.size(), c.shown) << c.present << c.fails;
        int32_t value = 0;
        // Rows that expect 0 stop at the first comparison and never read result; the last row
        // passes only if result holds the integer 6.
        EXPECT_EQ(c.answer == 1 && result.getInt(&value) == 0 && value == 6, c.answer == 1);
    }
}

TEST_F(scriptModules, aStaticTextWithoutTranslationStaysAsItIs) {
    EXPECT_EQ(translateStaticResourceText("Bauteil konnte nicht erzeugt werden").toUtf8(),
              "Bauteil konnte nicht erzeugt werden");
}

} // namespace
