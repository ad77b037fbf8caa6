// Tests of the application object's NX layer as the catalogue calls it: its CAD name and
// version, the Teamcenter object by name in any case, other names left to the base, its class
// record and its registration.
#include "vormlib/UGNXBaseProxyC.h"

#include "vormlib/teamcenter/prxNxManagerC.h"
#include "vormlib/vormlibLoadStep.h"

#include "runtime/com/mzComEngine.h"
#include "runtime/com/proxyClassInfo.h"
#include "runtime/com/proxyFactoryC.h"

#include <gtest/gtest.h>

#include <string>

#include "teamcenterFixture.h"

namespace {

using vormlibTest::answerOf;

// Holds the application object through its dispatch interface, the way the catalogue reaches it.
// The tests ask by name through m_application and use application() for the C++ methods.
class UGNXBaseProxyCTest : public vormlibTest::teamcenterTestC {
protected:
    void SetUp() override {
        teamcenterTestC::SetUp();
        // The conversion goes by way of proxyObjectC, and application() has to take the same way
        // back to arrive at the object's own address.
        m_application = mzIDispatchC(static_cast<proxyObjectC*>(new UGNXBaseProxyC));
    }
    void TearDown() override {
        // The object is released while the base fixture is still set up, so its destruction does
        // not run after that teardown.
        m_application.reset();
        teamcenterTestC::TearDown();
    }

    UGNXBaseProxyC& application() {
        return *static_cast<UGNXBaseProxyC*>(static_cast<proxyObjectC*>(m_application.get()));
    }

    mzIDispatchC m_application;
};

TEST_F(UGNXBaseProxyCTest, namesNxAndItsVersion) {
    // answerOf gives answers as text: strings stand in quotes, numbers do not, and an object shows
    // as "<object>".
    EXPECT_EQ(answerOf(m_application, "CadName", kProxyGet), "\"UGNX\"");
    EXPECT_EQ(answerOf(m_application, "CadVersion", kProxyGet), "\"1926\"");
}

TEST_F(UGNXBaseProxyCTest, givesANewTeamcenterObjectForEachRequestInAnyCase) {
    mzIDispatchC first;
    mzIDispatchC second;
    // getObject answers 0 when it has filled in an object and 1 when the name is unknown.
    EXPECT_EQ(application().getObject(mzComStringC("IFACE.TEAMCENTER"), first), 0U);
    EXPECT_EQ(application().getObject(mzComStringC("iface.teamcenter"), second), 0U);
    ASSERT_TRUE(first.isValid());
    ASSERT_TRUE(second.isValid());
    // Both references are held here, so different addresses really mean two objects and not one
    // address used again.
    EXPECT_NE(first.get(), second.get()) << "two distinct objects";
    EXPECT_EQ(answerOf(first, "isTeamcenterActive", kProxyCall), "1") << "a Teamcenter object";
    // Through the base's script method, as the catalogue asks.
    EXPECT_EQ(answerOf(m_application, "GetObject", kProxyCall, {"IFACE.TEAMCENTER"}), "<object>");
}

TEST_F(UGNXBaseProxyCTest, leavesOtherNamesToTheBase) {
    mzIDispatchC out;
    EXPECT_EQ(application().getObject(mzComStringC("iface.nobody"), out), 1U) << "the base's 1";
    EXPECT_FALSE(out.isValid());
    mzIDispatchC config;
    // A name the base does know must still come through, which shows that the NX layer hands
    // unknown names on instead of refusing them.
    EXPECT_EQ(application().getObject(mzComStringC("iface.configservice"), config), 0U);
    EXPECT_TRUE(config.isValid()) << "a running object of the catalogue";
}

TEST_F(UGNXBaseProxyCTest, itsRecordDerivesFromTheBaseAndBothClassesRegister) {
    const proxyClassInfo* record = UGNXBaseProxyC::staticClassInfo();
    EXPECT_STREQ(record->m_className, "UGNXBaseProxyC");
    EXPECT_EQ(record->m_parents[0], KivoCadComm::cadApplicationProxyC::staticClassInfo());
    // The list of parents ends with a null entry, so this pins the base as the only parent.
    EXPECT_EQ(record->m_parents[1], nullptr);
    EXPECT_TRUE(isEndRow(record->m_methods[0])) << "no script methods of its own";

    makeVormlibLoadObjects();
    // The second call is deliberate: loading again must not fail, and both classes must still be
    // found afterwards.
    makeVormlibLoadObjects();
    EXPECT_NE(proxyFactoryC::instance()->findClass(mzComStringC("UGNXBaseProxyC")), nullptr);
    EXPECT_NE(proxyFactoryC::instance()->findClass(mzComStringC("prxNxManagerC")), nullptr);
}

} // namespace
