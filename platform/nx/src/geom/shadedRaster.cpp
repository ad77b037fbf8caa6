// The z-buffer rasteriser of shaded views (see shadedRaster.h).
#include "geom/shadedRaster.h"

#include "geom/vectorMath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace nxstandin {

namespace {

// The two parts add up to 1, so a face square to the view keeps its full colour and one seen
// nearly edge-on falls to a quarter of it, never to black.
constexpr double kAmbient = 0.25;
constexpr double kDiffuse = 0.75;
// The share of the image left free on each side, so 0.9 of the width or height remains for the
// model.
constexpr double kFitMargin = 0.05;

// A point in pixels, y growing downwards, with its depth still in model units; a larger depth is
// nearer to the eye.
struct screenPointC {
    double x, y, depth;
};

// A parallel projection: depth does not affect x or y. The y term is subtracted because pixel rows
// count from the top. In a 200 by 100 image at 2 pixels per mm, a point 10 right of and 5 above
// the centre lands at (120, 40).
screenPointC projectToScreen(const viewCameraC& camera, int width, int height, const vec3T& point) {
    const vec3T local = toFrame(camera.rows, sub(point, camera.centre));
    return {width / 2.0 + local[0] * camera.pixelsPerMm,
            height / 2.0 - local[1] * camera.pixelsPerMm, local[2]};
}

// Clamping comes before the cast, since a value above 1 would otherwise wrap round to a dark byte.
// 0.5 gives 128.
uint8_t channel(double value) {
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255.0));
}

// Twice the signed area of the triangle a, b, (x, y): zero on the line through a and b, with
// opposite signs on its two sides.
double edgeFunction(const screenPointC& a, const screenPointC& b, double x, double y) {
    return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
}

// Draws one triangle: every pixel whose centre lies inside or on its edges, where it is nearer
// to the eye than what the pixel shows.
void drawTriangle(const std::array<screenPointC, 3>& p, const std::array<uint8_t, 3>& rgb,
                  rgbImageC& image, std::vector<double>& depths) {
    // A triangle seen edge-on covers no area on screen. Leaving here also keeps the weight sum
    // below, which equals the absolute area, from being a divisor near zero.
    const double area = edgeFunction(p[0], p[1], p[2].x, p[2].y);
    if (std::abs(area) < 1e-12) {
        return;
    }
    // The triangle's bounding box is clipped to the image, which keeps the buffer index in range.
    // A triangle wholly outside gives an empty range and draws nothing.
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({p[0].x, p[1].x, p[2].x}))));
    const int x1 =
        std::min(image.width - 1, static_cast<int>(std::ceil(std::max({p[0].x, p[1].x, p[2].x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({p[0].y, p[1].y, p[2].y}))));
    const int y1 =
        std::min(image.height - 1, static_cast<int>(std::ceil(std::max({p[0].y, p[1].y, p[2].y}))));
    // Makes the inside weights non-negative for either winding, so triangles facing away are drawn
    // too.
    const double sign = area > 0 ? 1.0 : -1.0;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const double cx = x + 0.5;
            const double cy = y + 0.5;
            // Each weight belongs to the vertex opposite its edge. Zero counts as inside, so
            // neighbouring triangles leave no gap along a shared edge.
            const double w0 = sign * edgeFunction(p[1], p[2], cx, cy);
            const double w1 = sign * edgeFunction(p[2], p[0], cx, cy);
            const double w2 = sign * edgeFunction(p[0], p[1], cx, cy);
            if (w0 < 0 || w1 < 0 || w2 < 0) {
                continue;
            }
            // The weighted mean of the corner depths: weights 2, 1, 1 with depths 0, 4, 8 give 12
            // / 4 = 3.
            const double depth =
                (w0 * p[0].depth + w1 * p[1].depth + w2 * p[2].depth) / (w0 + w1 + w2);
            const size_t at =
                static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x);
            // At equal depth the pixel keeps what was drawn first, so the order of the triangles
            // settles ties.
            if (depth <= depths[at]) {
                continue;
            }
            depths[at] = depth;
            std::copy(rgb.begin(), rgb.end(), image.pixels.begin() + static_cast<long>(at * 3));
        }
    }
}

} // namespace

rgbImageC renderShaded(const std::vector<shadedTriangleC>& triangles, const viewCameraC& camera,
                       int width, int height, const vec3T& background) {
    rgbImageC image;
    image.width = width;
    image.height = height;
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    image.pixels.resize(count * 3);
    for (size_t i = 0; i < count; ++i) {
        for (size_t c = 0; c < 3; ++c) {
            image.pixels[i * 3 + c] = channel(background[c]);
        }
    }
    // Minus infinity is farther than any surface, so the first triangle to cover a pixel replaces
    // the background.
    std::vector<double> depths(count, -std::numeric_limits<double>::infinity());
    const vec3T towardsEye = row(camera.rows, 2);
    for (const shadedTriangleC& triangle : triangles) {
        const vec3T normal = cross(sub(triangle.vertices[1], triangle.vertices[0]),
                                   sub(triangle.vertices[2], triangle.vertices[0]));
        const double length = norm(normal);
        // A triangle with no area has no normal, and the light below divides by its length.
        if (length < 1e-300) {
            continue;
        }
        // The absolute value lights both sides alike, so winding does not matter. A normal 60
        // degrees from the view direction gives 0.25 + 0.75 * 0.5 = 0.625.
        const double light = kAmbient + kDiffuse * std::abs(dot(normal, towardsEye)) / length;
        const std::array<uint8_t, 3> rgb{channel(triangle.color[0] * light),
                                         channel(triangle.color[1] * light),
                                         channel(triangle.color[2] * light)};
        drawTriangle({projectToScreen(camera, width, height, triangle.vertices[0]),
                      projectToScreen(camera, width, height, triangle.vertices[1]),
                      projectToScreen(camera, width, height, triangle.vertices[2])},
                     rgb, image, depths);
    }
    return image;
}

// Keeps the unfitted camera's centre and scale when there is nothing to fit or no image area; the
// given rows are used in every case.
viewCameraC fittedCamera(const std::vector<shadedTriangleC>& triangles, const mat3T& rows,
                         int width, int height, const viewCameraC& unfitted) {
    viewCameraC camera = unfitted;
    camera.rows = rows;
    if (triangles.empty() || width <= 0 || height <= 0) {
        return camera;
    }
    vec3T low{std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
              std::numeric_limits<double>::infinity()};
    vec3T high{-low[0], -low[1], -low[2]};
    for (const shadedTriangleC& triangle : triangles) {
        for (const vec3T& vertex : triangle.vertices) {
            // The extents are taken along the view's axes, not the model's, because those are what
            // the image has to hold. The middle is therefore turned back into model coordinates
            // before it becomes the centre.
            const vec3T local = toFrame(rows, vertex);
            for (size_t axis = 0; axis < 3; ++axis) {
                low[axis] = std::min(low[axis], local[axis]);
                high[axis] = std::max(high[axis], local[axis]);
            }
        }
    }
    const vec3T middle{(low[0] + high[0]) / 2, (low[1] + high[1]) / 2, (low[2] + high[2]) / 2};
    camera.centre = fromFrame(rows, middle);
    const double usable = 1.0 - 2.0 * kFitMargin;
    const double spanX = high[0] - low[0];
    const double spanY = high[1] - low[1];
    // A span of zero sets no limit, and the largest double stands for that. For a 200 by 100 image
    // and spans of 10 by 10, the limits are 18 and 9; the smaller is used, so the model fills 90
    // of the 100 rows.
    const double byX = spanX > 0 ? usable * width / spanX : std::numeric_limits<double>::max();
    const double byY = spanY > 0 ? usable * height / spanY : std::numeric_limits<double>::max();
    const double fit = std::min(byX, byY);
    // When both spans are zero, as for a single point or a line along the view, the unfitted scale
    // stays and only the centre moves.
    if (fit < std::numeric_limits<double>::max()) {
        camera.pixelsPerMm = fit;
    }
    return camera;
}

} // namespace nxstandin
