// Composition, inversion and the forms of component placements.
#include "assembly/placementC.h"

#include <cmath>

namespace nxstandin {

placementC compose(const placementC& outer, const placementC& inner) {
    placementC out;
    vec3T axes[3];
    for (int r = 0; r < 3; ++r) {
        axes[r] = outer.applyToVector(row(inner.matrix, r));
    }
    out.matrix = fromRows(axes[0], axes[1], axes[2]);
    out.origin = outer.applyToPoint(inner.origin);
    return out;
}

placementC inverse(const placementC& placement) {
    // The inverse rotation is the transpose: its rows are the columns of the matrix.
    const mat3T& m = placement.matrix;
    placementC out;
    out.matrix = {m[0], m[3], m[6], m[1], m[4], m[7], m[2], m[5], m[8]};
    out.origin = scale(out.applyToVector(placement.origin), -1.0);
    return out;
}

placementC rotationOf(const vec3T& w) {
    double angle = norm(w);
    placementC out;
    if (angle < 1e-300) {
        return out;
    }
    vec3T k = scale(w, 1.0 / angle);
    double c = std::cos(angle);
    double s = std::sin(angle);
    double t = 1.0 - c;
    // Rodrigues' formula; the rows are the images of the absolute axes.
    vec3T x = {t * k[0] * k[0] + c, t * k[0] * k[1] + s * k[2], t * k[0] * k[2] - s * k[1]};
    vec3T y = {t * k[0] * k[1] - s * k[2], t * k[1] * k[1] + c, t * k[1] * k[2] + s * k[0]};
    vec3T z = {t * k[0] * k[2] + s * k[1], t * k[1] * k[2] - s * k[0], t * k[2] * k[2] + c};
    out.matrix = fromRows(x, y, z);
    return out;
}

void toColumnForm(const placementC& placement, double transform[4][4]) {
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            transform[r][c] = placement.matrix[static_cast<size_t>(3 * c + r)];
        }
        transform[r][3] = placement.origin[static_cast<size_t>(r)];
        transform[3][r] = 0.0;
    }
    transform[3][3] = 1.0;
}

bool isSamePlacement(const placementC& a, const placementC& b, double tolerance) {
    for (size_t i = 0; i < 9; ++i) {
        if (std::fabs(a.matrix[i] - b.matrix[i]) > tolerance) {
            return false;
        }
    }
    for (size_t i = 0; i < 3; ++i) {
        if (std::fabs(a.origin[i] - b.origin[i]) > tolerance) {
            return false;
        }
    }
    return true;
}

} // namespace nxstandin
