// Tests of the builders' creation hooks against the catalogue's exchange service: empty code
// runs nothing, a hook that cannot run stops with the plain stop text, a failed call stops with
// the call's own error, and only the call's success counts, not the script's answer.

#include "buildercommon/errorC.h"
#include "buildercommon/runCreationHook.h"

#include "build3dFixture.h"

namespace {

using namespace build3dTest;
namespace testctl = kivocat::testctl;

class runCreationHookTest : public build3dTestC {
protected:
    void SetUp() override {
        build3dTestC::SetUp();
        m_document = parsedTree(partDocument(""));
    }
    void TearDown() override {
        m_document = metaObjectC();
        build3dTestC::TearDown();
    }
    metaTreePtrT node() const { return m_document.getNodeHandle(); }
    std::vector<std::string> hookCalls() const {
        return callsOf(u"iface.xchgservice", u"ExecuteCallback");
    }

    metaObjectC m_document;
};

TEST_F(runCreationHookTest, emptyCodeGoesOnWithoutCallingTheCatalogue) {
    mzComPtrT<mzIException> error;
    EXPECT_TRUE(runCreationHook(mzComStringC(), node(), error));
    EXPECT_FALSE(error.isValid());
    EXPECT_NO_THROW(runCreationHookOrStop(mzComStringC(), node(), mzComStringC("Stop")));
    EXPECT_TRUE(hookCalls().empty());
}

TEST_F(runCreationHookTest, aScriptAnsweringFalseLetsTheBuildGoOn) {
    testctl::onHook(u"Return False",
                    [](const testctl::hookCallS&) { return kivocat::variantC::ofBool(false); });
    mzComPtrT<mzIException> error;
    EXPECT_TRUE(runCreationHook(mzComStringC("Return False"), node(), error));
    EXPECT_NO_THROW(runCreationHookOrStop(mzComStringC("Return False"), node(),
                                          mzComStringC("Stop in AppBeforeCreate")));
    const std::vector<testctl::hookRunS> runs = testctl::hooksRun();
    ASSERT_EQ(runs.size(), 2U);
    EXPECT_EQ(runs[0].code, u"Return False");
}

TEST_F(runCreationHookTest, withoutTheExchangeServiceTheStopTextIsThrownPlain) {
    testctl::absent(u"iface.xchgservice");
    mzComPtrT<mzIException> error;
    EXPECT_FALSE(runCreationHook(mzComStringC("Return 1"), node(), error));
    EXPECT_FALSE(error.isValid());
    try {
        runCreationHookOrStop(mzComStringC("Return 1"), node(),
                              mzComStringC("Stop in AppBeforeCreate"));
        ADD_FAILURE() << "no stop";
    } catch (const errorC& stop) {
        EXPECT_EQ(stop.message().toUtf8(), "Stop in AppBeforeCreate") << "no location text";
    }
}

TEST_F(runCreationHookTest, aFailedCallStopsWithTheCallsOwnError) {
    testctl::failHook(u"Fail", {7, u"hookscript", u"division by zero"});
    mzComPtrT<mzIException> error;
    EXPECT_FALSE(runCreationHook(mzComStringC("Fail"), node(), error));
    ASSERT_TRUE(error.isValid());
    try {
        runCreationHookOrStop(mzComStringC("Fail"), node(), mzComStringC("Stop"));
        ADD_FAILURE() << "no stop";
    } catch (const mzComPtrT<mzIException>& thrown) {
        ASSERT_TRUE(thrown.isValid());
        int32_t code = 0;
        mzComTextC description;
        (void)thrown->code(code);
        (void)thrown->description(description);
        EXPECT_EQ(code, 7);
        EXPECT_EQ(description, u"division by zero");
    }
    EXPECT_TRUE(m_app->m_messages.empty()) << "the builder's caller shows it, not the hook";
}

TEST_F(runCreationHookTest, theSystemObjectReachesTheScript) {
    testctl::onHook(u"Return 1", [](const testctl::hookCallS&) { return kivocat::variantC(1); });
    mzComPtrT<mzIException> error;
    EXPECT_TRUE(runCreationHook(mzComStringC("Return 1"), node(), error, connection()));
    const std::vector<testctl::hookRunS> runs = testctl::hooksRun();
    ASSERT_EQ(runs.size(), 1U);
    EXPECT_EQ(runs[0].sysobj, u"connection");
}

} // namespace
