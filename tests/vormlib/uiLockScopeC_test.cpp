// The user-interface lock scope: NX unlocked, the scope takes the lock and releases it once; NX
// locked by the caller, the step runs under that lock and nothing is requested or released; a
// lock NX refuses leaves the step out and says so in the status line.
#include "vormlib/uiLockScopeC.h"

#include "nxstandin/Script.h"
#include "nxstandin/TestQueries.h"
#include "uf_ui.h"

#include "vormlibFixture.h"

namespace {

namespace inspect = nxstandin::inspect;

using uiLockScope = vormlibTest::vormlibTestC;

struct scopeCaseS {
    const char* label;
    bool lockedByCaller;
    bool refuse;
    bool held;
    int depthInside; // the lock depth while the scope lives
    int unlocks;     // unlock requests when it ends
    const char* status;
};

TEST_F(uiLockScope, onlyALockTakenHereIsReleasedAndACallersLockIsUsedAsItIs) {
    // clang-format off
    const scopeCaseS cases[] = {
        {"unlocked",         false, false, true,  1, 1, ""},
        {"locked by caller", true,  false, true,  1, 0, ""},
        {"refused",          false, true,  false, 0, 0, "NX kann nicht gesperrt werden"},
    };
    // clang-format on
    for (const scopeCaseS& c : cases) {
        if (c.lockedByCaller) {
            ASSERT_EQ(UF_UI_lock_ug_access(UF_UI_FROM_CUSTOM), UF_UI_LOCK_SET) << c.label;
        }
        if (c.refuse) {
            nxstandin::script::lockRefusal();
        }
        const int depthBefore = inspect::lockDepth();
        const int unlocksBefore = inspect::unlockCount();
        {
            uiLockScopeC lock;
            EXPECT_EQ(lock.held(), c.held) << c.label;
            EXPECT_EQ(lock.refused(), c.refuse) << c.label;
            EXPECT_EQ(inspect::lockDepth(), c.depthInside) << c.label;
            EXPECT_EQ(inspect::statusLine(), c.status) << c.label;
            lock.release();
            EXPECT_FALSE(lock.held()) << c.label << ": released";
            lock.release();
        } // the destructor releases nothing more
        EXPECT_EQ(inspect::unlockCount() - unlocksBefore, c.unlocks) << c.label;
        EXPECT_EQ(inspect::lockDepth(), depthBefore) << c.label;
        EXPECT_EQ(UF_UI_ask_lock_status(), c.lockedByCaller ? UF_UI_LOCK : UF_UI_UNLOCK) << c.label;
        if (c.lockedByCaller) {
            (void)UF_UI_unlock_ug_access(UF_UI_FROM_CUSTOM);
        }
    }
}

TEST_F(uiLockScope, theScopeReleasesTheLockItTookWhenItEnds) {
    {
        const uiLockScopeC lock;
        ASSERT_TRUE(lock.held());
        EXPECT_EQ(UF_UI_ask_lock_status(), UF_UI_LOCK);
    }
    EXPECT_EQ(UF_UI_ask_lock_status(), UF_UI_UNLOCK);
    EXPECT_EQ(inspect::lockDepth(), 0);
}

} // namespace
