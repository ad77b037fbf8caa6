// Tests of the server-bound holder: it keeps its object while the server runs and lets go of
// it at server stop, also when it was created while the server was running.
#include "runtime/com/mzComApiPtrT.h"

#include <gtest/gtest.h>

#include "comTestObjects.h"
#include "runtime/com/mzComPtrT.h"

namespace {

using holderC = KivoCadComm::mzComApiPtrT<mzComPtrT<mzIUnknown>>;

class mzComApiPtrTTest : public ::testing::Test {
protected:
    ~mzComApiPtrTTest() override { serverStopAll(serverStateList()); }
    lifeCountsS m_counts;
};

TEST_F(mzComApiPtrTTest, dropsItsObjectWhenTheServerStops) {
    holderC holder;
    holder = mzComPtrT<mzIUnknown>(new countedObjectC(m_counts));
    EXPECT_EQ(holder.priority(), 0);
    serverStartAll(serverStateList());
    EXPECT_TRUE(holder.isValid()) << "starting keeps the object";
    serverStopAll(serverStateList());
    EXPECT_FALSE(holder.isValid());
    EXPECT_EQ(m_counts.m_alive, 0);

    holder = mzComPtrT<mzIUnknown>(new countedObjectC(m_counts));
    EXPECT_TRUE(holder.isValid()) << "an emptied holder may be assigned again";
}

TEST_F(mzComApiPtrTTest, aHolderMadeWhileTheServerRunsLosesItsObjectAtTheNextStop) {
    serverStartAll(serverStateList());
    const mzComPtrT<mzIUnknown> object(new countedObjectC(m_counts));
    holderC holder(object);
    holderC copy(holder);
    EXPECT_EQ(static_cast<countedObjectC*>(object.get())->currentCount(), 3);
    EXPECT_TRUE(mzComServerStateEventC::isLinked(&copy, serverStateList()));

    serverStopAll(serverStateList());
    EXPECT_FALSE(holder.isValid());
    EXPECT_FALSE(copy.isValid());
    EXPECT_EQ(static_cast<countedObjectC*>(object.get())->currentCount(), 1);
}

} // namespace
