// Reading back exported files (see exportFiles.h).
#include "exportFiles.h"

#include "testSupport.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include <jpeglib.h>

namespace testSupport {

rgbPictureS readJpegPicture(const std::filesystem::path& path) {
    const std::string bytes = readFileBytes(path);
    rgbPictureS picture;
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()),
                 static_cast<unsigned long>(bytes.size()));
    if (bytes.size() > 2 && jpeg_read_header(&info, TRUE) == JPEG_HEADER_OK) {
        info.out_color_space = JCS_RGB;
        jpeg_start_decompress(&info);
        picture.width = static_cast<int>(info.output_width);
        picture.height = static_cast<int>(info.output_height);
        picture.rgb.resize(static_cast<size_t>(picture.width) *
                           static_cast<size_t>(picture.height) * 3);
        while (info.output_scanline < info.output_height) {
            JSAMPROW row = picture.rgb.data() + static_cast<size_t>(info.output_scanline) *
                                                    static_cast<size_t>(picture.width) * 3;
            (void)jpeg_read_scanlines(&info, &row, 1);
        }
        jpeg_finish_decompress(&info);
    }
    jpeg_destroy_decompress(&info);
    return picture;
}

stlBoundsS stlBounds(const std::filesystem::path& path) {
    const std::string bytes = readFileBytes(path);
    if (bytes.size() < 84 + 50) {
        return {};
    }
    stlBoundsS bounds{{1e30, 1e30, 1e30}, {-1e30, -1e30, -1e30}};
    for (size_t at = 84; at + 50 <= bytes.size(); at += 50) {
        for (size_t v = 0; v < 9; ++v) {
            float value = 0;
            std::memcpy(&value, bytes.data() + at + 12 + 4 * v, 4);
            bounds.low[v % 3] = std::min(bounds.low[v % 3], static_cast<double>(value));
            bounds.high[v % 3] = std::max(bounds.high[v % 3], static_cast<double>(value));
        }
    }
    return bounds;
}

std::array<double, 3> stlExtent(const std::filesystem::path& path) {
    const stlBoundsS bounds = stlBounds(path);
    return {bounds.high[0] - bounds.low[0], bounds.high[1] - bounds.low[1],
            bounds.high[2] - bounds.low[2]};
}

double stlVolume(const std::filesystem::path& path) {
    const std::string bytes = readFileBytes(path);
    double volume = 0.0;
    for (size_t at = 84; at + 50 <= bytes.size(); at += 50) {
        float corners[3][3];
        std::memcpy(corners, bytes.data() + at + 12, sizeof corners);
        double v[3][3];
        for (size_t i = 0; i < 9; ++i) {
            v[i / 3][i % 3] = corners[i / 3][i % 3];
        }
        volume += (v[0][0] * (v[1][1] * v[2][2] - v[1][2] * v[2][1]) -
                   v[0][1] * (v[1][0] * v[2][2] - v[1][2] * v[2][0]) +
                   v[0][2] * (v[1][0] * v[2][1] - v[1][1] * v[2][0])) /
                  6.0;
    }
    return volume;
}

std::vector<stlFacetS> stlFacets(const std::filesystem::path& path) {
    const std::string bytes = readFileBytes(path);
    std::vector<stlFacetS> facets;
    for (size_t at = 84; at + 50 <= bytes.size(); at += 50) {
        stlFacetS facet;
        std::memcpy(facet.normal.data(), bytes.data() + at, sizeof facet.normal);
        std::memcpy(facet.corners.data(), bytes.data() + at + 12, sizeof facet.corners);
        facets.push_back(facet);
    }
    return facets;
}

} // namespace testSupport
