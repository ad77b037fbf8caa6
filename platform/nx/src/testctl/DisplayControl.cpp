// Test controls of the display: the graphics window's size and the work view of a part.
#include "nxstandin/TestControl.h"

#include "testctl/internal/controlCall.h"
#include "ui/partViews.h"

namespace nxstandin::testctl {

// Changes display state that the session holds: the size of the graphics window and which view of
// a part is its work view. Both functions check their arguments before they write the new value.
void setGraphicsWindowSize(int width, int height) {
    control([&](sessionC& session) {
        if (width < 1 || height < 1) {
            fail(NX_ERR_INVALID_ARGUMENT,
                 "graphics window " + std::to_string(width) + " x " + std::to_string(height));
        }
        session.ui.graphicsWidth = width;
        session.ui.graphicsHeight = height;
    });
}

void setWorkView(tag_t part, const std::string& viewName) {
    control([&](sessionC& session) {
        partViewsC& views = viewsOf(session, part);
        for (size_t i = 0; i < views.views.size(); ++i) {
            if (views.views[i].name == viewName) {
                // The work view is kept as an index into this same list, and the first view with
                // the name wins.
                views.work = i;
                return;
            }
        }
        fail(NX_ERR_INVALID_ARGUMENT, "view '" + viewName + "' is not known");
    });
}

} // namespace nxstandin::testctl
