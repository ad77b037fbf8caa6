// The catalogue's dialogs and the owner of its windows.

#include "link/catalogueDialogs.h"

#include "link/frameworkAccess.h"
#include "link/messageDisplay.h"
#include "link/typedCalls.h"

#include "runtime/com/traceFrameC.h"

#include <array>

namespace KivoCadComm {

namespace {

// Shows the catalogue's own windows through calls by name on its scripting objects. The dialog
// functions fetch their object anew for a call, pass the texts as arguments and turn the outcome
// into a bool or a text. A failed call on the commService object is shown to the user, except in
// showMessageBox, while the confirmation path just returns false and leaves the logging to
// showQTRMessageBox. workingDialogC instead keeps its object from construction until its
// destructor hides and drops it. A call result of 0 means success throughout.
mzIDispatchC commService() {
    mzIDispatchC service = mzIDispatchC::getObject("iface.commservice", 0);
    if (!service.isValid()) {
        MZ_LOG_ERROR("failed to retrieve iface.commservice");
    }
    return service;
}

// A call whose value is not read; a failure is shown. True when it succeeded.
bool callShown(const mzIDispatchC& target, const char16_t* method,
               const mzComVariantArrayC& arguments = mzComVariantArrayC()) {
    mzComVariantC ignored;
    if (invokeWithArguments(target, mzComStringC(method), kDispatchMethod, &ignored, arguments) !=
        0) {
        (void)displayLastInvokeException();
        return false;
    }
    return true;
}

// HasDialog answers an integer (other than 0) or a boolean (true) for a dialog that exists.
bool hasDialog(const mzIDispatchC& manager) {
    mzComVariantC answer;
    // A failed query counts as "no such dialog" and is not shown, so the caller goes on to its own
    // failure path.
    if (invoke(manager, mzComStringC(u"HasDialog"), kDispatchMethod, &answer,
               mzComStringC(u"ConfirmUI")) != 0) {
        return false;
    }
    int32_t number = 0;
    // The integer reading comes first and settles the answer when it works: 2 gives true, 0 gives
    // false without the boolean being tried. An answer readable as neither counts as false.
    if (answer.getInt(&number) == 0) {
        return number != 0;
    }
    bool flag = false;
    return answer.getBool(&flag) == 0 && flag;
}

// Runs the dialog in a fixed order: check that it exists, create it, set its properties, show it.
// The first step that fails ends the run with false, and *answer is not touched before ShowModal
// has succeeded.
bool runConfirmDialog(const mzIDispatchC& manager, const std::array<mzComStringC, 6>& values,
                      mzComStringC* answer) {
    // Paired with values by index, so values[0] is the title and values[5] the detailed text. A
    // change of order here needs the same change in showQTRMessageBox, where the array is filled.
    static constexpr std::array<const char16_t*, 6> kProperties = {
        u"title", u"text", u"dialogtype", u"icontype", u"informativetext", u"detailedtext"};
    if (!hasDialog(manager)) {
        return false;
    }
    mzIDispatchC dialog;
    if (invoke(manager, mzComStringC(u"CreateDialog"), kDispatchMethod, &dialog,
               mzComStringC(u"ConfirmUI")) != 0) {
        return false;
    }
    // All properties are set before ShowModal. One that is refused stops the run, so a dialog with
    // part of its texts is not shown.
    for (size_t i = 0; i < kProperties.size(); ++i) {
        mzComVariantC ignored;
        if (invoke(dialog, mzComStringC(u"SetProperty"), kDispatchMethod, &ignored,
                   mzComStringC(kProperties[i]), values[i]) != 0) {
            return false;
        }
    }
    mzComVariantC shown;
    if (invoke(dialog, mzComStringC(u"ShowModal"), kDispatchMethod, &shown) != 0) {
        return false;
    }
    (void)shown.toString(answer);
    // True tells that the modal call succeeded; whether its value could be turned into a text is
    // not checked.
    return true;
}

} // namespace

bool setUIParentWindow(uint64_t window) {
    MZ_TRACE_FRAME("setUIParentWindow");
    const frameworkAccessC access;
    // Without a valid access there is no framework to ask, so this test must stay ahead of
    // framework().
    if (!access.isValid()) {
        return false;
    }
    (void)access.framework()->setParentWindow(window);
    return true;
}

mzComStringC openFileDialog(const mzComStringC& a, const mzComStringC& b, const mzComStringC& c) {
    MZ_TRACE_FRAME("openFileDialog");
    const mzIDispatchC service = commService();
    if (!service.isValid()) {
        return mzComStringC();
    }
    // Handing invoke a text rather than a variant makes an answer of another kind count as a
    // failure, which is shown like a failed call.
    mzComStringC text;
    if (invoke(service, mzComStringC(u"openFileDialog"), kDispatchMethod, &text, a, b, c) != 0) {
        (void)displayLastInvokeException();
        // The caller gets the same empty text here as for a dialog that answered with an empty
        // one.
        return mzComStringC();
    }
    return text;
}

bool showAbout() {
    MZ_TRACE_FRAME("showAbout");
    const mzIDispatchC service = commService();
    return service.isValid() && callShown(service, u"ShowAbout");
}

bool showHelp(const mzComStringC& topic) {
    MZ_TRACE_FRAME("showHelp");
    const mzIDispatchC service = commService();
    if (!service.isValid()) {
        return false;
    }
    mzComVariantArrayC arguments;
    // packArgument appends to arguments and hands the array on, so filling it and passing it fit
    // in one expression.
    return callShown(service, u"ShowHelp", packArgument(arguments, topic));
}

// Reports nothing back: a missing service is logged by commService, and the call's result is
// dropped without being shown.
void showMessageBox(const mzComStringC& a, const mzComStringC& b, const mzComStringC& c,
                    const mzComStringC& d) {
    MZ_TRACE_FRAME("showMessageBox");
    MZ_LOG_TRACE(b);
    const mzIDispatchC service = commService();
    mzComVariantC ignored;
    (void)invoke(service, mzComStringC(u"ShowMessageBox"), kDispatchMethod, &ignored, a, b, c, d);
}

mzComStringC showQTRMessageBox(const mzComStringC& title, const mzComStringC& text,
                               const mzComStringC& dialogType, const mzComStringC& iconType,
                               const mzComStringC& informativeText,
                               const mzComStringC& detailedText) {
    MZ_TRACE_FRAME("showQTRMessageBox");
    // The order must match kProperties in runConfirmDialog, not just the parameter list.
    const std::array<mzComStringC, 6> values = {title,           text,        dialogType, iconType,
                                                informativeText, detailedText};
    // Logged before the manager is looked up, so the trace holds the message even when the dialog
    // cannot be shown.
    for (const mzComStringC& value : values) {
        MZ_LOG_TRACE(value);
    }
    const mzIDispatchC manager = mzIDispatchC::getObject("iface.cadassistdlgmgr", 0);
    if (!manager.isValid()) {
        MZ_LOG_ERROR("FAILED TO RETRIEVE CAD Dialog Manager Object");
        return mzComStringC();
    }
    mzComStringC answer;
    if (!runConfirmDialog(manager, values, &answer)) {
        MZ_LOG_ERROR("Message Box CAD Dialog Not Available");
        return mzComStringC();
    }
    return answer;
}

workingDialogC::workingDialogC() {
    MZ_TRACE_FRAME("workingDialogC CTOR");
    mzIDispatchC dialog;
    if (KivoCadComm::invoke(commService(), mzComStringC(u"GetWorkingDialog"), kDispatchMethod,
                            &dialog) != 0) {
        (void)displayLastInvokeException();
        // The holder stays empty. The object can still be used, but its later show and hide calls
        // fail and are shown.
        return;
    }
    // The base operator is named in full because the deleted copy assignment of this class hides
    // it.
    mzComApiPtrT<mzIDispatchC>::operator=(dialog);
}

workingDialogC::~workingDialogC() {
    MZ_TRACE_FRAME("workingDialogC DTOR");
    // Must come before reset(), since the call needs the object still held. It runs whether or not
    // show was called.
    hide();
    reset();
}

void workingDialogC::show(const mzComStringC& text) {
    mzComVariantArrayC arguments;
    (void)callShown(*this, u"Show", packArgument(arguments, text));
}

void workingDialogC::hide() {
    (void)callShown(*this, u"Hide");
}

} // namespace KivoCadComm
