// Tests of the window records: owners and children, the minimised state through the show
// commands, the style as it is now, the enumeration of a thread's top-level windows (which may
// call back into the library), and the journal of keys, shows and raises.

#include "os/osWindow.h"

#include "os/osThread.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// The window functions are free functions without a context argument, so windows, journal, cursor
// and the refusal switch outlive a test. Resetting on both sides keeps one test's records out of
// the next one's exact journal comparison, and leaves nothing behind for tests outside this
// fixture.
class windowRecords : public ::testing::Test {
protected:
    windowRecords() { osResetWindows(); }
    ~windowRecords() override { osResetWindows(); }

    // The style decides what the parent means: with kOsWindowChild it is the parent of a child
    // window, without it the owner of a top-level one. The default 0 gives neither.
    static osWindowHandle make(uint32_t style, osWindowHandle parent = 0) {
        return osCreateWindowEx(0, u"test", u"", style, 0, 0, 10, 10, parent);
    }
};

// Answers whether to go on. After the first window the size is 1 and 1 < 2 continues; after the
// second, 2 < 2 is false and the enumeration ends.
bool collect(osWindowHandle window, void* context) {
    auto* seen = static_cast<std::vector<osWindowHandle>*>(context);
    seen->push_back(window);
    (void)osGetWindowOwner(window); // the library may be called back
    return seen->size() < 2;
}

TEST_F(windowRecords, theParentOfATopLevelWindowIsItsOwnerAndAChildHasNone) {
    const osWindowHandle top = make(kOsWindowVisible);
    const osWindowHandle owned = make(0, top);
    const osWindowHandle child = make(kOsWindowChild, top);
    EXPECT_EQ(osGetWindowOwner(top), 0U);
    EXPECT_EQ(osGetWindowOwner(owned), top);
    EXPECT_EQ(osGetWindowOwner(child), 0U);
    // A handle that names no window gives the same 0 as a window without an owner.
    EXPECT_EQ(osGetWindowOwner(999), 0U);
}

TEST_F(windowRecords, showCommandsMinimiseAndRestoreAndTheStyleFollowsThem) {
    const osWindowHandle window = make(kOsWindowMinimize);
    EXPECT_TRUE(osIsIconic(window));
    EXPECT_EQ(osGetWindowStyle(window), kOsWindowMinimize) << "made hidden and minimised";
    ASSERT_TRUE(osShowWindow(window, kOsShowRestore));
    EXPECT_FALSE(osIsIconic(window));
    EXPECT_EQ(osGetWindowStyle(window), kOsWindowVisible);
    ASSERT_TRUE(osShowWindow(window, kOsShowMinimize));
    EXPECT_TRUE(osIsIconic(window));
    // Hiding takes away only the visible flag, so the style goes from visible and minimised to
    // minimised alone.
    ASSERT_TRUE(osShowWindow(window, kOsShowHide));
    EXPECT_TRUE(osIsIconic(window)) << "hiding keeps the minimised state";
    EXPECT_EQ(osGetWindowStyle(window), kOsWindowMinimize);
    ASSERT_TRUE(osDestroyWindow(window));
    EXPECT_FALSE(osIsWindow(window));
    EXPECT_EQ(osGetWindowStyle(window), 0U);
}

TEST_F(windowRecords, theEnumerationGivesTheThreadsTopLevelWindowsOldestFirstUntilStopped) {
    const osWindowHandle first = make(0);
    (void)make(kOsWindowChild, first);
    // An owned window still counts as top-level, while the child made just before it must be
    // missing from the list.
    const osWindowHandle second = make(0, first);
    const osWindowHandle third = make(0);
    osWindowHandle elsewhere = 0;
    // The join makes sure that the foreign window exists, and that its handle is written, before
    // the enumeration starts.
    std::thread([&] { elsewhere = make(0); }).join();

    std::vector<osWindowHandle> seen;
    // The answer is true even though the callback stops the enumeration early.
    EXPECT_TRUE(osEnumThreadWindows(osCurrentThreadId(), &collect, &seen));
    EXPECT_EQ(seen, (std::vector<osWindowHandle>{first, second})) << "stopped after two";
    (void)third;
    (void)elsewhere;
}

TEST_F(windowRecords, theJournalKeepsKeysShowsAndRaisesInOrder) {
    const osWindowHandle window = make(kOsWindowVisible);
    osKeybdEvent(kOsKeyShift, 0, 0, 0);
    (void)osShowWindow(window, kOsShowRestore);
    EXPECT_TRUE(osSetForegroundWindow(window));
    osRefuseForeground(true);
    EXPECT_FALSE(osSetForegroundWindow(window));
    // Refusal is lifted first, so the next false can only come from the unknown handle.
    osRefuseForeground(false);
    EXPECT_FALSE(osSetForegroundWindow(12345)) << "no such window";
    const std::string w = std::to_string(window);
    // The journal records requests, not outcomes: the refused raise and the one for handle 12345
    // both leave a line, yet the foreground window stays the one raised successfully.
    EXPECT_EQ(osWindowJournal(),
              (std::vector<std::string>{"key 16 0", "show " + w + " 9", "foreground " + w,
                                        "foreground " + w, "foreground 12345"}));
    EXPECT_EQ(osGetForegroundWindow(), window);
}

TEST_F(windowRecords, theCursorIsWhereItWasLastPut) {
    // Starting from -1 shows that the 0 read below was written by the call.
    osPointS cursor{-1, -1};
    ASSERT_TRUE(osGetCursorPos(&cursor));
    EXPECT_EQ(cursor.x, 0);
    ASSERT_TRUE(osSetCursorPos(40, -3));
    ASSERT_TRUE(osGetCursorPos(&cursor));
    EXPECT_EQ(cursor.x, 40);
    EXPECT_EQ(cursor.y, -3);
}

TEST_F(windowRecords, aMovedWindowAnswersItsNewRectangle) {
    const osWindowHandle window = osCreateWindowEx(0, u"Main", u"M", 0, 0, 0, 100, 50, 0);
    // The four numbers are edges, not a size: 10 to 810 and 20 to 620 make the window 800 by 600.
    ASSERT_TRUE(osMoveWindowRecord(window, {10, 20, 810, 620}));
    osRectS rect;
    ASSERT_TRUE(osGetWindowRect(window, &rect));
    EXPECT_EQ(rect.left, 10);
    EXPECT_EQ(rect.top, 20);
    EXPECT_EQ(rect.right, 810);
    EXPECT_EQ(rect.bottom, 620);
    EXPECT_FALSE(osMoveWindowRecord(window + 1000, {0, 0, 1, 1})) << "no such window";
}

} // namespace
