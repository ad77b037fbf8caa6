// The session's display and dialog state as the plug-in drives it: display suppression and
// regeneration, the application module and application switch, the default parent window,
// NX's own pending dialog and dialog area, and the session's PDM preferences.
#include "nxTestFixture.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/Preferences.h"
#include "NXOpen/Session.h"
#include "nxstandin/TestQueries.h"
#include "os/osWindow.h"
#include "uf.h"
#include "uf_disp.h"
#include "uf_part.h"
#include "uf_ui.h"

using NXOpen::Session;
using NXOpen::Preferences::SessionPdm;

class displayAndDialogs : public nxSessionTest {};

TEST_F(displayAndDialogs, displaySuppressionAndRegenerationsAreCaptured) {
    ASSERT_EQ(UF_DISP_set_display(UF_DISP_SUPPRESS_DISPLAY), 0);
    EXPECT_TRUE(nxstandin::inspect::displaySuppressed());
    EXPECT_EQ(UF_DISP_set_display(7), NX_ERR_INVALID_ARGUMENT);
    EXPECT_TRUE(nxstandin::inspect::displaySuppressed()) << "a refused code changes nothing";
    ASSERT_EQ(UF_DISP_set_display(UF_DISP_UNSUPPRESS_DISPLAY), 0);
    EXPECT_FALSE(nxstandin::inspect::displaySuppressed());

    ASSERT_EQ(UF_DISP_regenerate_display(), 0);
    EXPECT_EQ(nxstandin::inspect::displayRegenerations(), 1);
    nxstandin::testctl::failNext("UF_DISP_regenerate_display", NX_ERR_INTERNAL);
    EXPECT_EQ(UF_DISP_regenerate_display(), NX_ERR_INTERNAL);
    EXPECT_EQ(nxstandin::inspect::displayRegenerations(), 1);
}

TEST_F(displayAndDialogs, viewRegenerationTakesViewsOnly) {
    NXOpen::BasePart* part = Session::GetSession()->Parts()->NewBase(
        file("views.prt"), NXOpen::BasePart::UnitsMillimeters);
    tag_t view = nxstandin::testctl::makeObject(part->Tag(), UF_stand_in_view_type, 0, "TOP");
    tag_t point = nxstandin::testctl::makeObject(part->Tag(), UF_point_type, 0, "P");
    ASSERT_EQ(UF_DISP_regenerate_view(view), 0);
    EXPECT_EQ(UF_DISP_regenerate_view(point), NX_ERR_WRONG_OBJECT_TYPE);
    EXPECT_EQ(UF_DISP_regenerate_view(12), NX_ERR_INVALID_TAG);
    EXPECT_EQ(nxstandin::inspect::viewRegenerations(), 1);
}

TEST_F(displayAndDialogs, applicationModuleFollowsTheTestControl) {
    int module = -1;
    ASSERT_EQ(UF_ask_application_module(&module), 0);
    EXPECT_EQ(module, UF_APP_MODELING);
    nxstandin::testctl::setApplicationModule(UF_APP_ASSEMBLIES);
    ASSERT_EQ(UF_ask_application_module(&module), 0);
    EXPECT_EQ(module, UF_APP_ASSEMBLIES);
    EXPECT_EQ(codeOf([] { nxstandin::testctl::setApplicationModule(41); }),
              NX_ERR_INVALID_ARGUMENT);
    EXPECT_EQ(UF_ask_application_module(nullptr), NX_ERR_INVALID_ARGUMENT);
}

TEST_F(displayAndDialogs, applicationSwitchTakesKnownApplications) {
    Session* session = Session::GetSession();
    session->ApplicationSwitchImmediate("UG_APP_DRAFTING");
    EXPECT_EQ(session->ApplicationName().str(), "UG_APP_DRAFTING");
    EXPECT_EQ(codeOf([&] { session->ApplicationSwitchImmediate("UG_APP_NONSENSE"); }),
              NX_ERR_INVALID_ARGUMENT);
    EXPECT_EQ(session->ApplicationName().str(), "UG_APP_DRAFTING");
}

TEST_F(displayAndDialogs, defaultParentIsAMainWindowOfTheWindowsStandIn) {
    const auto window = reinterpret_cast<osWindowHandle>(UF_UI_get_default_parent());
    ASSERT_TRUE(osIsWindow(window));
    EXPECT_NE(osGetWindowStyle(window) & kOsWindowVisible, 0U);
    EXPECT_EQ(osGetWindowOwner(window), 0U);
    EXPECT_EQ(reinterpret_cast<osWindowHandle>(UF_UI_get_default_parent()), window)
        << "one window for the session";

    nxstandin::testctl::failNext("UF_UI_get_default_parent", NX_ERR_INTERNAL);
    EXPECT_EQ(UF_UI_get_default_parent(), nullptr);

    osResetWindows();
    const auto remade = reinterpret_cast<osWindowHandle>(UF_UI_get_default_parent());
    EXPECT_TRUE(osIsWindow(remade)) << "made again once the windows were reset";
    EXPECT_NE(remade, window);

    nxstandin::testctl::resetSession();
    EXPECT_FALSE(osIsWindow(remade)) << "the ended session took its window along";
    EXPECT_TRUE(osIsWindow(reinterpret_cast<osWindowHandle>(UF_UI_get_default_parent())));
}

TEST_F(displayAndDialogs, cancelAnswersWhetherADialogWasPending) {
    EXPECT_EQ(UF_UI_cancel_uf_dialog(UF_UI_FROM_CUSTOM), 0);
    nxstandin::testctl::setPendingDialog(true);
    EXPECT_EQ(UF_UI_cancel_uf_dialog(UF_UI_FROM_CUSTOM), 1);
    EXPECT_EQ(UF_UI_cancel_uf_dialog(UF_UI_FROM_CUSTOM), 0) << "the dialog is gone";

    ASSERT_EQ(UF_UI_dismiss_dialog_area_2(), 0);
    EXPECT_EQ(nxstandin::inspect::dialogAreaDismissals(), 1);
    nxstandin::testctl::failNext("UF_UI_dismiss_dialog_area_2", NX_ERR_INTERNAL);
    EXPECT_EQ(UF_UI_dismiss_dialog_area_2(), NX_ERR_INTERNAL);
    EXPECT_EQ(nxstandin::inspect::dialogAreaDismissals(), 1);
}

TEST_F(displayAndDialogs, pdmPreferencesReadBackWhatWasSet) {
    SessionPdm* pdm = Session::GetSession()->Preferences()->Pdm();
    EXPECT_EQ(pdm->SynchroniseOnLoad(), 0);
    pdm->SetSynchroniseOnLoad(static_cast<SessionPdm::SynchroniseOnLoadType>(2));
    pdm->SetSynchroniseOnSave(static_cast<SessionPdm::SynchroniseOnSaveType>(1));
    pdm->SetUnpopulatedBehaviour(static_cast<SessionPdm::UnpopulatedBehaviourType>(3));
    EXPECT_EQ(pdm->SynchroniseOnLoad(), 2);
    EXPECT_EQ(pdm->SynchroniseOnSave(), 1);
    EXPECT_EQ(pdm->UnpopulatedBehaviour(), 3);
    nxstandin::testctl::failNext("SessionPdm::SetSynchroniseOnLoad", NX_ERR_INTERNAL);
    EXPECT_EQ(codeOf([&] {
                  pdm->SetSynchroniseOnLoad(static_cast<SessionPdm::SynchroniseOnLoadType>(0));
              }),
              NX_ERR_INTERNAL);
    EXPECT_EQ(pdm->SynchroniseOnLoad(), 2) << "a failed set changes nothing";
}

TEST_F(displayAndDialogs, undisplayTakesAPartOffTheScreenAndLeavesItLoadedAndUnchanged) {
    NXOpen::PartCollection* parts = Session::GetSession()->Parts();
    NXOpen::BasePart* first = parts->NewBase(file("first.prt"), NXOpen::BasePart::UnitsMillimeters);
    NXOpen::BasePart* shown = parts->NewBase(file("shown.prt"), NXOpen::BasePart::UnitsMillimeters);
    delete first->Save(false, false);
    delete parts->SetDisplay(shown, false, false);
    ASSERT_EQ(parts->BaseDisplay(), shown);
    const bool wasModified = shown->IsModified();
    first->Undisplay();
    EXPECT_EQ(parts->BaseDisplay(), shown) << "another part's display is not touched";
    EXPECT_FALSE(first->IsModified());
    shown->Undisplay();
    EXPECT_EQ(parts->BaseDisplay(), first) << "the next loaded part is shown";
    EXPECT_EQ(parts->BaseWork(), first);
    EXPECT_EQ(shown->IsModified(), wasModified) << "its modified flag stays as it was";
    EXPECT_EQ(UF_PART_is_loaded(file("shown.prt").c_str()), UF_PART_FULLY_LOADED);
}
