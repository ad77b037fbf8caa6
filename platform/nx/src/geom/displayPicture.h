// The picture of the display part as NX shows it in its work view: the faceted solid bodies it
// shows (not blanked, on visible layers, components placed by their occurrences), each in its
// palette colour; the fit of the work view to them (uc6432) and the image files of
// UF_DISP_create_image.
#pragma once

#include "geom/shadedRaster.h"
#include "session/sessionC.h"

#include <string>
#include <vector>

namespace nxstandin {

/* The triangles of the solid bodies the part's work view shows, in the part's coordinates. */
std::vector<shadedTriangleC> shownTriangles(const sessionC& session, tag_t part);

/* Sets the centre and scale of the display part's work view so that its bodies fill the
   graphics window (fittedCamera); a part that shows nothing keeps its view. */
void fitDisplayWorkView(sessionC& session);

/* Draws the display part's work view into the graphics window's size and writes it as BMP
   (bitmap) or JPEG at path. */
void writeDisplayPicture(sessionC& session, const std::string& path, bool bitmap);

} // namespace nxstandin
