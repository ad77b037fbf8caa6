// NX's information box, object selection and question dialog.

#include "vormlib/nxDialogs.h"

#include "buildercommon/nxText.h"
#include "vormlib/ugtools.h"

#include "link/creationWarning.h"
#include "link/linkState.h"
#include "link/messageDisplay.h"

#include "runtime/com/traceFrameC.h"

#include "NXOpen/NXException.h"
#include "NXOpen/NXMessageBox.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/Session.h"
#include "NXOpen/UI.h"
#include "uf_ui.h"

#include <string>

namespace {

// The selection action that replaces the dialog's masks with the given ones.
constexpr auto kSelectionAction = NXOpen::Selection::SelectionActionClearAndEnableSpecific;

int selectionResult(int response, int allowEmptySelection) {
    if (response == 1) {
        return -1;
    }
    if (response == 2) {
        return -2;
    }
    if (response >= 4) {
        return 1;
    }
    return allowEmptySelection != 0 ? 1 : 0;
}

int selectBody(const mzComStringC& dialogTitle, const mzComStringC& dialogMessage,
               const std::vector<NXOpen::Selection::MaskTriple>& masks,
               NXOpen::TaggedObject** selectedObject, vectorC3d<double>& retPoint,
               NXOpen::Selection::Response& dlgResponse, int allowEmptySelection,
               NXOpen::Selection::SelectionScope scope) {
    if (NXOpen::Session::GetSession()->Parts()->BaseWork() == nullptr) {
        (void)KivoCadComm::displayMessage(zTR("Kein aktives Teil gefunden!"));
        return -2;
    }
    try {
        NXOpen::Point3d point;
        dlgResponse = NXOpen::UI::GetUI()->SelectionManager()->SelectTaggedObject(
            Str2NXStr(dialogMessage), Str2NXStr(dialogTitle), scope, kSelectionAction, false, true,
            masks, selectedObject, &point);
        retPoint = vec3d(point.X, point.Y, point.Z);
        return selectionResult(static_cast<int>(dlgResponse), allowEmptySelection);
    } catch (const NXOpen::NXException& error) {
        MZ_CREATION_WARNING(KivoCadXchg::warnLevelLost, "Object Selection",
                            mzComStringC::fromUtf8(error.Message()));
        return 2;
    }
}

} // namespace

void showInfoMessage(mzComStringC message) {
    traceFramedT(MZ_TRACE_SITE, "showInfoMessage( msg )", [&]() {
        (void)NXOpen::UI::GetUI()->NXMessageBox()->Show(NXOpen::NXString("Kivoworks"),
                                                        NXOpen::NXMessageBox::DialogTypeInformation,
                                                        Str2NXStr(message));
    });
}

int selectionDialog(const mzComStringC& dialogTitle, const mzComStringC& dialogMessage,
                    std::vector<NXOpen::Selection::MaskTriple> selectionMask,
                    NXOpen::TaggedObject** selectedObject, vectorC3d<double>& retPoint,
                    NXOpen::Selection::Response& dlgResponse, int allowEmptySelection,
                    NXOpen::Selection::SelectionScope scope) {
    return traceFramedT(
        MZ_TRACE_SITE,
        "selectionDialog(dialogTitle, dialogMessage, selectionMask, selectedObject, retPoint, "
        "dlgResponse, allowEmptySelection, scope)",
        [&]() {
            return selectBody(dialogTitle, dialogMessage, selectionMask, selectedObject, retPoint,
                              dlgResponse, allowEmptySelection, scope);
        });
}

int choiceDialog(mzComStringC dialogHeader, mzComStringC dialogQuestion, mzComStringC labelYes,
                 mzComStringC labelNo, mzComStringC labelCancel) {
    return traceFramedT(
        MZ_TRACE_SITE,
        "choiceDialog(dialogHeader, dialogQuestion, labelYes, labelNo, labelCancel )", [&]() {
            const NXOpen::NXString NXdialogHeader = Str2NXStr(dialogHeader);
            const NXOpen::NXString question = Str2NXStr(dialogQuestion);
            const NXOpen::NXString yes = Str2NXStr(labelYes);
            const NXOpen::NXString no = Str2NXStr(labelNo);
            const NXOpen::NXString cancel = Str2NXStr(labelCancel);
            const char* messages[] = {question.GetLocaleText()};
            UF_UI_message_buttons_t myButtons{};
            myButtons.button1 = true;
            myButtons.button2 = true;
            myButtons.button3 = !labelCancel.isEmpty();
            myButtons.label1 = yes.GetLocaleText();
            myButtons.label2 = no.GetLocaleText();
            myButtons.label3 = cancel.GetLocaleText();
            myButtons.response1 = 2;
            myButtons.response2 = 1;
            myButtons.response3 = 0;
            int dialogChoice = 0;
            if (UF_CALL(UF_UI_message_dialog((char*)NXdialogHeader.GetText(),
                                             UF_UI_MESSAGE_QUESTION, messages, 1, false, &myButtons,
                                             &dialogChoice)) != 0) {
                return 0;
            }
            return dialogChoice;
        });
}
