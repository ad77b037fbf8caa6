// The views of parts: made for a part when first asked (the standard views; the work view is
// the one the part file names, the trimetric view for a new part), kept by the session for the
// part's time in the session (turns and moves are not saved, not undone). A view's tag stays
// alive while its part is loaded.
#pragma once

#include "session/sessionC.h"

#include <string>
#include <vector>

namespace nxstandin {

/* The views of a loaded part. */
partViewsC& viewsOf(sessionC& session, tag_t part);
/* The work view of a loaded part. */
viewC& workViewOf(sessionC& session, tag_t part);
/* The work view of the display part, NULL_TAG without a display part. */
tag_t displayWorkView(sessionC& session);
/* The view of that name of the part, nullptr when none. */
viewC* findView(sessionC& session, tag_t part, const std::string& name);
/* The live view of tag; throws NX_ERR_INVALID_TAG (no view) or NX_ERR_OBJECT_DEAD (its part
   was closed). */
viewC& viewOfTag(sessionC& session, tag_t view);
/* The part of a view tag, NULL_TAG for a tag that is no view. */
tag_t partOfView(const sessionC& session, tag_t view);

/* The orientation of the display part's view of that name as it was last turned; false when
   there is no display part, its views were never asked for, or it has no such view. */
bool displayViewOrientation(const sessionC& session, const std::string& name,
                            std::array<double, 9>& rows);

/* What a view of the part shows: its displayable objects (bodies, not their faces and edges)
   on layers that are not invisible and not blanked, then per component (parents first) the
   component and the object occurrences it shows, under the same rules in the component's
   part. */
std::vector<tag_t> visibleObjects(const sessionC& session, tag_t part);

} // namespace nxstandin
