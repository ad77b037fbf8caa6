// Tests of the main window and of raising a window: which of the thread's windows is the main
// one, the Shift press before the raise, the restore of a minimised window before it, and the
// debugger text; and the same against NX's main window, a window of the table that NX's library
// and the plug-in's layer share.

#include "runtime/com/windowUtilities.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "nxstandin/TestControl.h"
#include "os/osDebugOutput.h"
#include "uf_ui.h"

namespace {

using KivoCadWin::getApplicationMainWindow;
using KivoCadWin::setApplicationForegroundWindow;

// Clears the windows before and after each test. The main window is the first one that qualifies,
// so a window left over from another test would change the answer.
class windowFixture : public ::testing::Test {
protected:
    windowFixture() { osResetWindows(); }
    ~windowFixture() override { osResetWindows(); }

    static osWindowHandle make(uint32_t style, osWindowHandle owner = 0) {
        return osCreateWindowEx(0, u"NXWindow", u"NX", style, 10, 20, 300, 200, owner);
    }
};

TEST_F(windowFixture, theMainWindowIsTheFirstVisibleUnownedTopLevelWindowOfTheThread) {
    EXPECT_EQ(getApplicationMainWindow(), 0U) << "a thread without windows";

    // Created first and kept hidden. It serves as owner and parent below and comes before the
    // other windows once it is shown.
    const osWindowHandle hidden = make(0);
    EXPECT_EQ(getApplicationMainWindow(), 0U) << "the only top-level window is hidden";

    const osWindowHandle owned = make(kOsWindowVisible, hidden);
    (void)make(kOsWindowVisible | kOsWindowChild, hidden);
    // Two visible windows exist now, but one has an owner and the other has the child style, so
    // neither qualifies.
    EXPECT_EQ(getApplicationMainWindow(), 0U) << "owned and child windows do not count";

    const osWindowHandle main = make(kOsWindowVisible);
    // Qualifies just as the one before it does, so the check below shows that the earlier one
    // wins.
    const osWindowHandle later = make(kOsWindowVisible);
    EXPECT_EQ(getApplicationMainWindow(), main) << "the owned window " << owned << " is skipped";
    (void)later;

    // The order is that of creation and not of showing: this window overtakes the current main
    // window as soon as it is visible.
    ASSERT_TRUE(osShowWindow(hidden, 5));
    EXPECT_EQ(getApplicationMainWindow(), hidden) << "shown later, it is the first again";

    // Starts at 1, so the 0 below must be the call's answer on the other thread.
    osWindowHandle onOtherThread = 1;
    std::thread([&] { onOtherThread = getApplicationMainWindow(); }).join();
    EXPECT_EQ(onOtherThread, 0U) << "another thread's windows are not this thread's";
}

TEST_F(windowFixture, raisingPressesShiftRestoresAMinimisedWindowAndThenBringsItForward) {
    const osWindowHandle window = make(kOsWindowVisible | kOsWindowMinimize);
    ASSERT_TRUE(osIsIconic(window));

    EXPECT_TRUE(setApplicationForegroundWindow(window));

    // The sequence matters as much as the entries: two key entries for the Shift press, then the
    // restore, then the raise.
    const std::vector<std::string> expected = {"key 16 0", "key 16 2",
                                               "show " + std::to_string(window) + " 9",
                                               "foreground " + std::to_string(window)};
    EXPECT_EQ(osWindowJournal(), expected);
    EXPECT_FALSE(osIsIconic(window));
    EXPECT_EQ(osGetForegroundWindow(), window);
}

TEST_F(windowFixture, aWindowThatIsNotMinimisedIsOnlyRaisedAndTheAnswerIsTheRaises) {
    const osWindowHandle window = make(kOsWindowVisible);
    osRefuseForeground(true);
    EXPECT_FALSE(setApplicationForegroundWindow(window)) << "the raise was refused";
    // Lifted before the null check, so that the false answer there is not caused by the refusal.
    osRefuseForeground(false);
    // There is no show entry, because the window was not minimised. The raise is in the journal
    // although it was refused.
    const std::vector<std::string> expected = {"key 16 0", "key 16 2",
                                               "foreground " + std::to_string(window)};
    EXPECT_EQ(osWindowJournal(), expected);

    EXPECT_FALSE(setApplicationForegroundWindow(0));
    // The journal keeps its three entries, so for a null handle not even the Shift press is made.
    EXPECT_EQ(osWindowJournal().size(), expected.size()) << "a null handle does nothing";
}

// NX's main window as NX's library hands it out, in a fresh session.
class nxMainWindowFixture : public windowFixture {
protected:
    // The base class clears the windows first and the session is reset after that. At the end the
    // order is reversed, so the session ends before the windows are cleared.
    nxMainWindowFixture() { nxstandin::testctl::resetSession(); }
    ~nxMainWindowFixture() override { nxstandin::testctl::resetSession(); }

    static osWindowHandle nxMainWindow() {
        // NX's library returns the window as a pointer. The cast gives the handle of the table's
        // entry, which the plug-in's own functions accept as it is.
        return reinterpret_cast<osWindowHandle>(UF_UI_get_default_parent());
    }
};

TEST_F(nxMainWindowFixture, nxsWindowIsTheMainWindowOfTheThreadWithItsPlaceAndNoOwner) {
    const osWindowHandle popup =
        osCreateWindowEx(0, u"button", u"Busy", kOsWindowVisible, 0, 0, 150, 40, 0);
    (void)osShowWindow(popup, kOsShowHide);
    const osWindowHandle nx = nxMainWindow();
    ASSERT_TRUE(osIsWindow(nx));
    const osWindowHandle owned =
        osCreateWindowEx(0, u"button", u"Owned", kOsWindowVisible, 0, 0, 150, 40, nx);
    // Makes sure the setup is as meant: one window is owned by NX's window, which has no owner
    // itself. The main-window check depends on that difference.
    EXPECT_EQ(osGetWindowOwner(owned), nx);
    EXPECT_EQ(osGetWindowOwner(nx), 0U);
    EXPECT_EQ(getApplicationMainWindow(), nx)
        << "the hidden popup and the owned window are skipped";

    osRectS rect;
    ASSERT_TRUE(osGetWindowRect(nx, &rect));
    EXPECT_GT(rect.right - rect.left, 0);
    EXPECT_GT(rect.bottom - rect.top, 0);

    (void)osShowWindow(nx, kOsShowHide);
    // The owned window is still visible, but it does not step in for its hidden owner.
    EXPECT_EQ(getApplicationMainWindow(), 0U) << "NX's window hidden: none";
    (void)osShowWindow(nx, kOsShowRestore);
    EXPECT_EQ(getApplicationMainWindow(), nx);
}

TEST_F(nxMainWindowFixture, raisingNxsMinimisedWindowRestoresItAndBringsItForward) {
    const osWindowHandle nx = nxMainWindow();
    ASSERT_TRUE(osShowWindow(nx, kOsShowMinimize));
    ASSERT_TRUE(osIsIconic(nx));
    EXPECT_NE(osGetWindowStyle(nx) & kOsWindowMinimize, 0U);
    // Nothing is in the foreground after minimising, so the window found there later was put there
    // by the raise.
    EXPECT_EQ(osGetForegroundWindow(), 0U);

    EXPECT_TRUE(setApplicationForegroundWindow(nxMainWindow()));
    EXPECT_FALSE(osIsIconic(nx));
    EXPECT_EQ(osGetForegroundWindow(), nx);
    // Just the last entry is compared, since minimising the window may have left entries of its
    // own before it.
    EXPECT_EQ(osWindowJournal().back(), "foreground " + std::to_string(nx));

    nxstandin::testctl::resetSession();
    EXPECT_EQ(osGetForegroundWindow(), 0U) << "the ended session's window is gone";
    // The handle is not null but belongs to a window that no longer exists, and the raise has to
    // answer false for it.
    EXPECT_FALSE(setApplicationForegroundWindow(nx));
}

TEST(writeDebugText, writesTheTextInItsEightBitFormAndNothingForNull) {
    osResetDebugOutput();
    // Five characters, of which the second and fourth take two bytes each in UTF-8, so seven bytes
    // are expected.
    const mzComStringC text(u"Gr\u00fc\u00dfe");
    KivoCadWin::writeDebugText(&text);
    KivoCadWin::writeDebugText(nullptr);
    // The literal is split because a hex escape takes in every hex digit that follows, and the
    // final "e" is one. The single entry also shows that the null call wrote nothing.
    EXPECT_EQ(osDebugOutput(), std::vector<std::string>{"Gr\xc3\xbc\xc3\x9f"
                                                        "e"});
    osResetDebugOutput();
}

} // namespace
