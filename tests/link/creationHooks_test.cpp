// Tests of the creation hooks and the creation-option set-up on the paths that end before the
// exchange or meta option service is reached: empty code, and a node the catalogue makes no
// meta object for. The context is deactivated on every path.

#include "link/creationHooks.h"
#include "link/metaObjectDispatch.h"

#include "linkFixture.h"

#include "model/meta/metaObjectC.h"
#include "runtime/com/mzComExceptionC.h"

namespace {

using namespace linkTest;
using namespace KivoCadXchg;
namespace testctl = kivocat::testctl;

// Fixture for the early exits: the meta object factory is absent in all its tests, so a call that
// needs a meta object must give up before it uses a service.
class creationHooks : public linkFixtureC {
protected:
    void SetUp() override {
        linkFixtureC::SetUp();
        registerApplication(new recordingApplicationC);
        // The catalogue makes no meta objects in these tests.
        testctl::absent(u"qtrtools.metaobjectfactory");
        // The node can be made although the factory is absent; what fails later is only the meta
        // object for it.
        m_node = metaObjectC::createKeyNode(mzComStringC(u"DOCUMENT"), 1);
    }
    metaObjectC m_node;
};

// Empty code succeeds even here, where no meta object can be made, while the same call with
// "Return 1" fails in the next test. The result is simply the caller's default, without a call to
// the service.
TEST_F(creationHooks, emptyCodeGivesTheDefaultEvenWhenItIsAnObjectWithoutACall) {
    const mzComVariantC objectDefault{mzComPtrT<mzIUnknown>(m_appDispatch)};
    // The old content makes the assignment visible: if result were left untouched, the comparison
    // with objectDefault would fail.
    mzComVariantC result("left over");
    mzComPtrT<mzIException> error;
    markLog();
    EXPECT_TRUE(executeCallback(mzComStringC(), m_node.getNodeHandle(), mzIDispatchC(), result,
                                objectDefault, error));
    EXPECT_TRUE(result == objectDefault);
    EXPECT_FALSE(error.isValid());
    EXPECT_TRUE(callsOf(u"iface.xchgservice", u"ExecuteCallback").empty());
    const std::vector<std::string> notes = linesAt(10000);
    EXPECT_NE(std::find(notes.begin(), notes.end(), "empty callback found -> ignore"), notes.end());
    EXPECT_EQ(testctl::assertBalanced(), "");
}

// The return value is the only sign of this failure: error and result both stay empty, and the
// showing form has nothing to show.
TEST_F(creationHooks, withoutAMetaObjectTheHookFailsWithoutAnError) {
    mzComVariantC result;
    mzComPtrT<mzIException> error;
    EXPECT_FALSE(executeCallback(mzComStringC(u"Return 1"), m_node.getNodeHandle(), mzIDispatchC(),
                                 result, mzComVariantC(), error));
    EXPECT_FALSE(error.isValid());
    EXPECT_TRUE(result.isEmpty());
    EXPECT_TRUE(m_app->m_messages.empty());
    EXPECT_FALSE(executeCallback(mzComStringC(u"Return 1"), m_node.getNodeHandle(), mzIDispatchC(),
                                 result, mzComVariantC()))
        << "the showing form shows nothing without an error";
    EXPECT_TRUE(m_app->m_messages.empty());
    EXPECT_EQ(testctl::assertBalanced(), "");
}

TEST_F(creationHooks, theCodeIsLoggedByItsLengthAndBeginningOnly) {
    // The length is 6 + 200 = 206 characters, the line break counting as one. The record keeps the
    // first 60 of them, the 6 of "Dim a" with its break and 54 of the x's, and then gives the full
    // length.
    const std::u16string code = u"Dim a\n" + std::u16string(200, u'x');
    mzComVariantC result;
    mzComPtrT<mzIException> error;
    markLog();
    (void)executeCallback(mzComStringC(code.c_str()), m_node.getNodeHandle(), mzIDispatchC(),
                          result, mzComVariantC(), error);
    const std::vector<std::string> notes = linesAt(10000);
    const auto codeLine = std::find_if(notes.begin(), notes.end(), [](const std::string& line) {
        return line.rfind("Code :", 0) == 0;
    });
    // Stops the test when no such record exists, since the next line dereferences the iterator.
    ASSERT_NE(codeLine, notes.end());
    EXPECT_EQ(*codeLine, "Code :Dim a\n" + std::string(54, 'x') + " [206 characters]");
}

// All three forms of the set-up are tried: with an error argument, without one, and with an
// application name. Each must return false, and none may reach SetupObject.
TEST_F(creationHooks, optionSetUpWithoutAMetaObjectFailsSilently) {
    mzComPtrT<mzIException> error;
    EXPECT_FALSE(setupMetaCreationOptions(m_node.getNodeHandle(), error));
    EXPECT_FALSE(error.isValid());
    EXPECT_FALSE(setupMetaCreationOptions(m_node.getNodeHandle()));
    EXPECT_FALSE(setupMetaCreationOptions(m_node.getNodeHandle(), mzComStringC(u"vormnx")));
    EXPECT_TRUE(m_app->m_messages.empty());
    EXPECT_TRUE(callsOf(u"iface.metaoptionservice", u"SetupObject").empty());
    EXPECT_EQ(testctl::assertBalanced(), "");
}

TEST_F(creationHooks, withoutTheFactoryEveryMetaObjectIsEmpty) {
    markLog();
    EXPECT_FALSE(getDispatchFromMetaObject(m_node.getNodeHandle(), 0).isValid());
    const std::vector<std::string> lines = linesAt(5000);
    ASSERT_FALSE(lines.empty());
    // The frame record has to come first and to name the node, so that the trace tells which node
    // got no meta object.
    EXPECT_EQ(lines[0], "Enter Frame getDispatchFromMetaObject for:DOCUMENT");
}

} // namespace
