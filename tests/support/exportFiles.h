// Reading back the files exports write, for the tests of exports: the extent of a binary STL
// file's vertices, the volume its triangles enclose, and the pixels of a JPEG picture (decoded with
// libjpeg-turbo).
#pragma once

#include <array>
#include <filesystem>
#include <vector>

namespace testSupport {

/// A picture as rows of rgb pixels, top row first.
struct rgbPictureS {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;

    const unsigned char* at(int x, int y) const {
        return rgb.data() +
               (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
    }
    /// How far the pixel is from white: the sum of the three channels' distances.
    int distanceToWhite(int x, int y) const {
        const unsigned char* p = at(x, y);
        return (255 - p[0]) + (255 - p[1]) + (255 - p[2]);
    }
    int grey(int x, int y) const {
        const unsigned char* p = at(x, y);
        return (p[0] + p[1] + p[2]) / 3;
    }
};

/// The decoded JPEG file; 0 x 0 for a file that is no JPEG.
rgbPictureS readJpegPicture(const std::filesystem::path& path);

/// The lowest and the highest x, y, z of the vertices of a binary STL file.
struct stlBoundsS {
    std::array<double, 3> low{0, 0, 0};
    std::array<double, 3> high{0, 0, 0};
};

/// The bounds of the vertices of a binary STL file; zeros for a file without triangles.
stlBoundsS stlBounds(const std::filesystem::path& path);

/// The extent (x, y, z) of the vertices of a binary STL file; zeros for a file without triangles.
std::array<double, 3> stlExtent(const std::filesystem::path& path);

/// The volume the triangles of a binary STL file enclose, in the file's numbers (0 for a file
/// without triangles); signed: positive when the triangles are wound outwards.
double stlVolume(const std::filesystem::path& path);

/// One triangle of a binary STL file as the file holds it: its normal and its three corners.
struct stlFacetS {
    std::array<float, 3> normal{};
    std::array<std::array<float, 3>, 3> corners{};
};

/// The triangles of a binary STL file in file order; none for a file too short for them.
std::vector<stlFacetS> stlFacets(const std::filesystem::path& path);

} // namespace testSupport
