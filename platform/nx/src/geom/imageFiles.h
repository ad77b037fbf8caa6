// Picture files of a rendered view: uncompressed 24-bit BMP and baseline JPEG (libjpeg-turbo).
#pragma once

#include "geom/shadedRaster.h"

#include <string>

namespace nxstandin {

/* BITMAPFILEHEADER and BITMAPINFOHEADER, then bottom-up rows of blue, green, red padded to
   four bytes. A file that cannot be written throws NX_ERR_EXPORT_FAILED naming it. */
void writeBmp(const std::string& path, const rgbImageC& image);

/* A baseline JPEG of quality 90 through libjpeg-turbo; failures throw as writeBmp does. */
void writeJpeg(const std::string& path, const rgbImageC& image);

} // namespace nxstandin
