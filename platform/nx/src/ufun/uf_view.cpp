// C interface: fitting and asking the work view of the display part.
#include "uf_view.h"

#include "session/entryGuard.h"
#include "ui/partViews.h"

using namespace nxstandin;

extern "C" {

// Fits a view, or reports the tag of the display part's work view. A fit moves nothing here: it
// raises a counter on the view and another on the session's interactive state.
int UF_VIEW_fit_view(tag_t view, double fraction) {
    return ufCall("UF_VIEW_fit_view", [&](sessionC& session) {
        // Written as a negated range so that NaN, which fails both comparisons, is refused too.
        if (!(fraction > 0.0 && fraction <= 1.0)) {
            fail(NX_ERR_INVALID_ARGUMENT, "fraction " + std::to_string(fraction));
        }
        viewC& fitted =
            view == NULL_TAG ? workViewOf(session, session.displayPart) : viewOfTag(session, view);
        ++fitted.fits;
        ++session.ui.interactive.viewFits;
        return 0;
    });
}

int UF_VIEW_ask_work_view(tag_t* view) {
    return ufCall("UF_VIEW_ask_work_view", [&](sessionC& session) {
        required(view, "view");
        tag_t work = displayWorkView(session);
        if (work == NULL_TAG) {
            fail(NX_ERR_PART_NOT_LOADED, "there is no display part");
        }
        *view = work;
        return 0;
    });
}

} // extern "C"
