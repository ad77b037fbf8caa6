// Tests of the main window and of raising a window: which of the thread's windows is the main
// one, the Shift press before the raise, the restore of a minimised window before it, and the
// debugger text.

#include "host/win/windowUtilities.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "os/osDebugOutput.h"

namespace {

using KivoCadWin::getApplicationMainWindow;
using KivoCadWin::setApplicationForegroundWindow;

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

    const osWindowHandle hidden = make(0);
    EXPECT_EQ(getApplicationMainWindow(), 0U) << "the only top-level window is hidden";

    const osWindowHandle owned = make(kOsWindowVisible, hidden);
    (void)make(kOsWindowVisible | kOsWindowChild, hidden);
    EXPECT_EQ(getApplicationMainWindow(), 0U) << "owned and child windows do not count";

    const osWindowHandle main = make(kOsWindowVisible);
    const osWindowHandle later = make(kOsWindowVisible);
    EXPECT_EQ(getApplicationMainWindow(), main) << "the owned window " << owned << " is skipped";
    (void)later;

    ASSERT_TRUE(osShowWindow(hidden, 5));
    EXPECT_EQ(getApplicationMainWindow(), hidden) << "shown later, it is the first again";

    osWindowHandle onOtherThread = 1;
    std::thread([&] { onOtherThread = getApplicationMainWindow(); }).join();
    EXPECT_EQ(onOtherThread, 0U) << "another thread's windows are not this thread's";
}

TEST_F(windowFixture, raisingPressesShiftRestoresAMinimisedWindowAndThenBringsItForward) {
    const osWindowHandle window = make(kOsWindowVisible | kOsWindowMinimize);
    ASSERT_TRUE(osIsIconic(window));

    EXPECT_TRUE(setApplicationForegroundWindow(window));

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
    osRefuseForeground(false);
    const std::vector<std::string> expected = {"key 16 0", "key 16 2",
                                               "foreground " + std::to_string(window)};
    EXPECT_EQ(osWindowJournal(), expected);

    EXPECT_FALSE(setApplicationForegroundWindow(0));
    EXPECT_EQ(osWindowJournal().size(), expected.size()) << "a null handle does nothing";
}

TEST(writeDebugText, writesTheTextInItsEightBitFormAndNothingForNull) {
    osResetDebugOutput();
    const mzComStringC text(u"Gr\u00fc\u00dfe");
    KivoCadWin::writeDebugText(&text);
    KivoCadWin::writeDebugText(nullptr);
    EXPECT_EQ(osDebugOutput(), std::vector<std::string>{"Gr\xc3\xbc\xc3\x9f"
                                                        "e"});
    osResetDebugOutput();
}

} // namespace
