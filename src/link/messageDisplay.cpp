// Error and message display through the framework's message interfaces.

#include "link/messageDisplay.h"

#include "link/frameworkAccess.h"
#include "link/mzIComAppMessageIface.h"
#include "link/mzIComAppMessageIfaceExt.h"

#include "runtime/com/mzIDispatchC.h"
#include "runtime/com/mzLogChannel.h"

namespace KivoCadComm {

namespace {

// Hands text to the plain message interface; false when the framework does not offer it.
bool showInWindow(const frameworkAccessC& access, const mzComStringC& text) {
    mzComCellS cell;
    // The query can answer 0 and still leave the pointer null, so both are tested. The cell is
    // reset on either way out and so keeps hold of nothing.
    if (access.query(mzComIIDs::mzIComAppMessageIface, cell) != 0 || cell.pointer == nullptr) {
        mzComCellReset(cell);
        return false;
    }
    MZ_LOG_TRACE("Checkpoint");
    (void)static_cast<mzIComAppMessageIface*>(cell.pointer)->showWindowMessage(text);
    mzComCellReset(cell);
    return true;
}

} // namespace

bool displayException(const mzComPtrT<mzIException>& error) {
    if (!error.isValid()) {
        return true;
    }
    mzComStringC text;
    (void)exceptionChainText(error, &text, mzComStringC(u"\n"));
    // Logged before the framework is looked up, because the returns below can leave this line as
    // the only record of the error.
    MZ_LOG_INFO(u"displayException :" + text);
    const frameworkAccessC access;
    if (!access.isValid()) {
        return false;
    }
    mzComCellS cell;
    // The extended interface is tried first because it takes the error object itself, not just its
    // text. The plain window is used only when this query fails. A failing answer of showException
    // is dropped and does not lead there.
    if (access.query(mzComIIDs::mzIComAppMessageIfaceExt, cell) == 0 && cell.pointer != nullptr) {
        MZ_LOG_TRACE("Checkpoint");
        (void)static_cast<mzIComAppMessageIfaceExt*>(cell.pointer)
            ->showException(error, mzComStringC());
        mzComCellReset(cell);
        return true;
    }
    mzComCellReset(cell);
    return showInWindow(access, text);
}

bool displayLastInvokeException() {
    const mzComPtrT<mzIException> error = mzIDispatchC::lastException();
    if (!error.isValid()) {
        MZ_LOG_ERROR("unknown invoke exception");
        return false;
    }
    // The same chain text is logged twice on this path: here at the error level, then by
    // displayException with its prefix at the information level.
    mzComStringC text;
    (void)exceptionChainText(error, &text, mzComStringC(u"\n"));
    MZ_LOG_ERROR(text);
    return displayException(error);
}

bool displayMessage(const mzComStringC& text) {
    MZ_LOG_TRACE(u"DisplayMessage:" + text);
    const frameworkAccessC access;
    if (!access.isValid()) {
        return false;
    }
    return showInWindow(access, text);
}

} // namespace KivoCadComm
