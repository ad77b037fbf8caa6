// The UI capture of the session: lock state machine in both interfaces, logs and lines, and
// the part-save callbacks.
#include "nxTestFixture.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/ListingWindow.h"
#include "NXOpen/NXException.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/Session.h"
#include "NXOpen/UI.h"
#include "nxstandin/TestQueries.h"
#include "uf.h"
#include "uf_ui.h"

#include <stdexcept>
#include <vector>

using NXOpen::BasePart;
using NXOpen::Session;
using NXOpen::UI;

class uiCapture : public nxSessionTest {};

TEST_F(uiCapture, lockAnswersTheSameInBothInterfaces) {
    // The rows run in order on one shared lock, so each answer depends on the step before it. The
    // lambdas capture nothing, which lets them convert to plain function pointers.
    struct {
        const char* label;
        int (*step)();
        int answer;
        int cStatus;
        UI::LockStatus openStatus;
    } const steps[] = {
        {"lock", [] { return UF_UI_lock_ug_access(UF_UI_FROM_CUSTOM); }, UF_UI_LOCK_SET, UF_UI_LOCK,
         UI::LockStatusLocked},
        {"second lock", [] { return UF_UI_lock_ug_access(UF_UI_FROM_CUSTOM); }, UF_UI_LOCK_REFUSED,
         UF_UI_LOCK, UI::LockStatusLocked},
        {"unlock", [] { return UF_UI_unlock_ug_access(UF_UI_FROM_CUSTOM); }, 0, UF_UI_UNLOCK,
         UI::LockStatusUnlocked},
        {"unlock again", [] { return UF_UI_unlock_ug_access(UF_UI_FROM_CUSTOM); }, 0, UF_UI_UNLOCK,
         UI::LockStatusUnlocked},
    };
    for (const auto& s : steps) {
        EXPECT_EQ(s.step(), s.answer) << s.label;
        EXPECT_EQ(UF_UI_ask_lock_status(), s.cStatus) << s.label;
        EXPECT_EQ(UI::GetUI()->AskLockStatus(), s.openStatus) << s.label;
    }
    // Unlocking a free lock is accepted and counted, but does not take the depth below 0: two
    // unlock calls, depth 0.
    EXPECT_EQ(nxstandin::inspect::lockDepth(), 0);
    EXPECT_EQ(nxstandin::inspect::unlockCount(), 2);

    // A lock taken through NXOpen shows in the C status too. A second attempt throws here, where
    // the C call answers UF_UI_LOCK_REFUSED.
    UI::GetUI()->LockAccess();
    EXPECT_EQ(UF_UI_ask_lock_status(), UF_UI_LOCK);
    EXPECT_THROW(UI::GetUI()->LockAccess(), NXOpen::NXException);
    UI::GetUI()->UnlockAccess();
    // The lock is free at this point, so the refusal comes from the script alone. It lasts for one
    // call; the next one gets the lock.
    nxstandin::testctl::setLock(false, true);
    EXPECT_EQ(UF_UI_lock_ug_access(UF_UI_FROM_CUSTOM), UF_UI_LOCK_REFUSED) << "scripted refusal";
    EXPECT_EQ(UF_UI_lock_ug_access(UF_UI_FROM_CUSTOM), UF_UI_LOCK_SET);
}

TEST_F(uiCapture, logsListingStatusAndCueLinesAreCaptured) {
    ASSERT_EQ(UF_print_syslog("first line", false), 0);
    ASSERT_EQ(UF_UI_set_status("working"), 0);
    ASSERT_EQ(UF_UI_set_prompt("select a face"), 0);
    ASSERT_EQ(UF_UI_toggle_stoplight(1), 0);
    // Starts as true so that the false expected below must have been written by the call.
    logical open = true;
    ASSERT_EQ(UF_UI_is_listing_window_open(&open), 0);
    EXPECT_FALSE(open);
    ASSERT_EQ(UF_UI_open_listing_window(), 0);
    ASSERT_EQ(UF_UI_write_listing_window("a"), 0);
    NXOpen::ListingWindow* window = Session::GetSession()->ListingWindow();
    EXPECT_TRUE(window->IsOpen());
    // The C call adds no line end and WriteFullline does, so "a" and "b" share one line, "ab\n",
    // in the one window both interfaces use.
    window->WriteFullline("b");

    EXPECT_EQ(nxstandin::inspect::syslog(), std::vector<std::string>{"first line"});
    EXPECT_EQ(nxstandin::inspect::statusLine(), "working");
    EXPECT_EQ(nxstandin::inspect::cueLine(), "select a face");
    EXPECT_TRUE(nxstandin::inspect::stoplight());
    EXPECT_EQ(nxstandin::inspect::listing(), "ab\n");
    EXPECT_EQ(UF_print_syslog(nullptr, false), NX_ERR_INVALID_ARGUMENT);
}

namespace {

struct savedC {
    int reason;
    tag_t part;
};

// The user data is the test's own vector, which must outlive the saves that fire this. The
// application data points to the part's tag, copied out during the call.
int recordSave(int reason, const void* applicationData, void* userData) {
    auto* calls = static_cast<std::vector<savedC>*>(userData);
    calls->push_back({reason, *static_cast<const tag_t*>(applicationData)});
    return 0;
}

// Stands for a user callback that fails; the exception must not escape from Save.
int throwingCallback(int, const void*, void*) {
    throw std::runtime_error("callback broke");
}

} // namespace

TEST_F(uiCapture, saveFiresCallbacksOfItsReasonWithThePartTag) {
    std::vector<savedC> calls;
    void* handles[3] = {};
    // Two callbacks share the save reason and one has save-as, so a plain save must add one entry
    // to the calls, not two.
    ASSERT_EQ(UF_add_callback_function(UF_save_part_reason, recordSave, &calls, &handles[0]), 0);
    ASSERT_EQ(UF_add_callback_function(UF_save_as_part_reason, recordSave, &calls, &handles[1]), 0);
    ASSERT_EQ(UF_add_callback_function(UF_save_part_reason, throwingCallback, nullptr, &handles[2]),
              0);
    BasePart* part =
        Session::GetSession()->Parts()->NewBase(file("cb.prt"), BasePart::UnitsMillimeters);
    delete part->Save(false, false);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].reason, UF_save_part_reason);
    EXPECT_EQ(calls[0].part, part->Tag());
    // The one syslog line comes from the throwing callback, and the recorder's entry is there
    // despite it.
    ASSERT_EQ(nxstandin::inspect::syslog().size(), 1u) << "the throwing callback is logged";

    delete part->SaveAs(file("cb2.prt"));
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].reason, UF_save_as_part_reason);

    // A handle is good for one removal. The save-as recorder stays registered, so the unchanged
    // count of 2 after the last save shows that a plain save does not reach it.
    ASSERT_EQ(UF_remove_callback_function(handles[0]), 0);
    EXPECT_EQ(UF_remove_callback_function(handles[0]), NX_ERR_INVALID_CALLBACK);
    delete part->Save(false, false);
    EXPECT_EQ(calls.size(), 2u);
}
