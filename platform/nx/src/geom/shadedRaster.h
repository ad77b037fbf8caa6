// A picture of coloured triangles as NX draws a shaded view: orthographic along the view's Z
// (the eye looks down -Z of the view), a z-buffer, and Lambert shading with a head light.
#pragma once

#include "geom/geomPayloads.h"

#include <cstdint>
#include <vector>

namespace nxstandin {

// One triangle in absolute coordinates with its colour (rgb in 0..1).
struct shadedTriangleC {
    std::array<vec3T, 3> vertices{};
    vec3T color{0.5, 0.5, 0.5};
};

// Rows of 8-bit rgb pixels, top row first.
struct rgbImageC {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels; // width * height * 3

    const uint8_t* at(int x, int y) const {
        return pixels.data() +
               (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
    }
};

// Where a view looks: its rows X, Y, Z in absolute, the absolute point at the image's centre,
// and the pixels per millimetre.
struct viewCameraC {
    mat3T rows{1, 0, 0, 0, 1, 0, 0, 0, 1};
    vec3T centre{};
    double pixelsPerMm = 1.0;
};

/* The triangles drawn into a width x height image over the background: each pixel whose centre
   a triangle covers takes the nearest triangle's colour times 0.25 + 0.75 * |n . z| (n its unit
   normal, z the view's Z). Degenerate triangles are left out. */
rgbImageC renderShaded(const std::vector<shadedTriangleC>& triangles, const viewCameraC& camera,
                       int width, int height, const vec3T& background);

/* The camera of the view's rows that fits the triangles' projected box into the image, keeping
   the aspect, with 5 % of the image free on each side of the tighter axis; the centre of the
   box is the image's centre. Without triangles the camera keeps centre and scale given. */
viewCameraC fittedCamera(const std::vector<shadedTriangleC>& triangles, const mat3T& rows,
                         int width, int height, const viewCameraC& unfitted);

} // namespace nxstandin
