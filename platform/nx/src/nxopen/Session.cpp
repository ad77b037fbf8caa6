// Session (managers, undo marks, application), UI (the lock) and ListingWindow.
#include "NXOpen/Session.h"

#include "NXOpen/AttributeManager.h"
#include "NXOpen/ListingWindow.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/UI.h"
#include "session/entryGuard.h"

using namespace nxstandin;

namespace NXOpen {

// Offers the session, its managers, the UI and the listing window as function-local statics, so
// each getter returns the same pointer for the whole run. The calls for undo marks, application,
// lock and listing do their work through openCall on the sessionC it passes in. State such as the
// lock flag and the listing text is therefore kept in that session and not in the objects handed
// out.
Session* Session::GetSession() {
    static Session session;
    return &session;
}

tag_t Session::Tag() {
    return openCall("Session::Tag", [](sessionC& session) {
        // The tag is made on the first request and then kept, so later calls return the same one.
        if (session.sessionTag == NULL_TAG) {
            session.sessionTag = session.newTag({tagEntryC::kindE::SessionObject, NULL_TAG, 0});
        }
        return session.sessionTag;
    });
}

PartCollection* Session::Parts() {
    static PartCollection parts;
    return &parts;
}

AttributeManager* Session::AttributeManager() {
    static NXOpen::AttributeManager manager;
    return &manager;
}

ListingWindow* Session::ListingWindow() {
    static NXOpen::ListingWindow window;
    return &window;
}

Session::UndoMarkId Session::SetUndoMark(MarkVisibility visibility, const NXString& name) {
    return openCall("Session::SetUndoMark", [&](sessionC& session) {
        // The visibility is reduced to a yes or no: anything other than MarkVisibilityVisible
        // makes an invisible mark.
        return session.setMark(visibility == MarkVisibilityVisible, name.str());
    });
}

void Session::UndoToMark(UndoMarkId mark, const NXString& name) {
    (void)name;
    // The mark id alone decides where to go back to; the name is not compared with the one given
    // to SetUndoMark.
    openCall("Session::UndoToMark", [&](sessionC& session) { session.undoToMark(mark); });
}

void Session::DeleteUndoMark(UndoMarkId mark, const NXString& name) {
    (void)name;
    openCall("Session::DeleteUndoMark", [&](sessionC& session) { session.deleteMark(mark); });
}

NXString Session::ApplicationName() {
    return openCall("Session::ApplicationName",
                    [](sessionC& session) { return NXString(session.applicationName); });
}

void Session::ApplicationSwitchImmediate(const NXString& name) {
    static const char* const kApplications[] = {"UG_APP_MODELING", "UG_APP_DRAFTING",
                                                "UG_APP_NOPART"};
    openCall("Session::ApplicationSwitchImmediate", [&](sessionC& session) {
        for (const char* application : kApplications) {
            // The match is exact and case-sensitive: "UG_APP_DRAFTING" is accepted,
            // "ug_app_drafting" is not. A match returns from the lambda, so the failure after the
            // loop is reached only for an unlisted name, and the current application then stays
            // unchanged.
            if (name.str() == application) {
                session.applicationName = application;
                return;
            }
        }
        fail(NX_ERR_INVALID_ARGUMENT, "application '" + name.str() + "'");
    });
}

bool Session::IsBatch() {
    return openCall("Session::IsBatch", [](sessionC& session) { return session.batch; });
}

// ---- UI ----

UI* UI::GetUI() {
    static UI ui;
    return &ui;
}

UI::LockStatus UI::AskLockStatus() {
    return openCall("UI::AskLockStatus", [](sessionC& session) {
        return session.ui.locked ? LockStatusLocked : LockStatusUnlocked;
    });
}

void UI::LockAccess() {
    openCall("UI::LockAccess", [](sessionC& session) {
        // A lock that cannot be taken is reported as NX_ERR_UI_LOCKED, which tells the caller it
        // does not hold the lock. A successful call needs a matching UnlockAccess.
        if (!session.ui.tryLock()) {
            fail(NX_ERR_UI_LOCKED);
        }
    });
}

void UI::UnlockAccess() {
    openCall("UI::UnlockAccess", [](sessionC& session) { session.ui.unlock(); });
}

// ---- ListingWindow ----

bool ListingWindow::IsOpen() {
    return openCall("ListingWindow::IsOpen",
                    [](sessionC& session) { return session.ui.listingOpen; });
}

void ListingWindow::Open() {
    openCall("ListingWindow::Open", [](sessionC& session) { session.ui.listingOpen = true; });
}

void ListingWindow::Close() {
    // Clears just the open flag; text already written stays in the listing.
    openCall("ListingWindow::Close", [](sessionC& session) { session.ui.listingOpen = false; });
}

void ListingWindow::WriteFullline(const NXString& text) {
    // Text is added whether or not the window is open. The line break is supplied here: writing
    // "a" and then "b" gives "a\nb\n".
    openCall("ListingWindow::WriteFullline",
             [&](sessionC& session) { session.ui.listing += text.str() + "\n"; });
}

void ListingWindow::WriteLine(const NXString& text) {
    openCall("ListingWindow::WriteLine",
             [&](sessionC& session) { session.ui.listing += text.str() + "\n"; });
}

} // namespace NXOpen
