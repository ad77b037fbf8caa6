// C interface: the older numbered entry points (view fitting, view orientations, transforms
// between coordinate systems).
#include "uf_legacy.h"

#include "geom/displayPicture.h"
#include "geom/vectorMath.h"
#include "session/entryGuard.h"
#include "session/standardViews.h"
#include "ui/partViews.h"

#include <algorithm>
#include <cstring>

using namespace nxstandin;

namespace {

vec3T at(const double* values, int first) {
    return {values[first], values[first + 1], values[first + 2]};
}

// The frame of a system given as origin, X and Y.
mat3T frameOf(const double csys[9], const char* which) {
    // Of the nine values, 0 to 2 are the origin, 3 to 5 the X axis and 6 to 8 the Y axis. Only the
    // axes shape the frame; the origin is handled by uf5940.
    mat3T frame{};
    if (!frameFromXY(at(csys, 3), at(csys, 6), frame)) {
        fail(NX_ERR_MATRIX_NOT_ORTHONORMAL,
             std::string(which) + " has a zero X axis or a Y axis along X");
    }
    return frame;
}

} // namespace

extern "C" {

int uc6432(const char* view_name, int fit) {
    return ufCall("uc6432", [&](sessionC& session) {
        required(view_name, "view_name");
        if (fit != 0 && fit != 1) {
            fail(NX_ERR_INVALID_ARGUMENT, "fit " + std::to_string(fit));
        }
        if (session.displayPart == NULL_TAG) {
            fail(NX_ERR_PART_NOT_LOADED, "there is no display part to fit");
        }
        if (std::strcmp(view_name, "") != 0) {
            fail(NX_ERR_INVALID_ARGUMENT, "view '" + std::string(view_name) + "' is not known");
        }
        // With fit 0 the call runs its checks and changes nothing in the view.
        if (fit == 1) {
            fitDisplayWorkView(session);
        }
        return 0;
    });
}

int uc6433(const char* view_name, double values[9]) {
    return ufCall("uc6433", [&](sessionC& session) {
        required(view_name, "view_name");
        required(values, "values");
        std::array<double, 9> rows{};
        // The display's own views are asked first, and the standard orientations only when the
        // name is not found there. The result is gathered in a local array, so values stays
        // untouched if neither knows the name.
        if (!displayViewOrientation(session, view_name, rows) &&
            !standardViewOrientation(view_name, rows)) {
            fail(NX_ERR_VIEW_NOT_FOUND, "'" + std::string(view_name) + "'");
        }
        std::copy(rows.begin(), rows.end(), values);
        return 0;
    });
}

void uf5940(const double ref_csys[9], const double dest_csys[9], double mx[12], int* status) {
    int code = ufCall("uf5940", [&](sessionC&) {
        required(ref_csys, "ref_csys");
        required(dest_csys, "dest_csys");
        required(mx, "mx");
        // destination coordinates = D * (origin_r + R^T * p - origin_d), rows of R and D the
        // systems' axes
        mat3T from = frameOf(ref_csys, "ref_csys");
        mat3T to = frameOf(dest_csys, "dest_csys");
        // This is the step between the two origins, measured along the destination axes. If both
        // systems have the standard axes, with origins (10,0,0) and (4,0,0), the shift is (6,0,0)
        // and the point (1,0,0) becomes (7,0,0).
        vec3T shift = toFrame(to, sub(at(ref_csys, 0), at(dest_csys, 0)));
        for (int r = 0; r < 3; ++r) {
            vec3T axis = row(to, r);
            for (int c = 0; c < 3; ++c) {
                // The matrix is stored as three rows of four: columns 0 to 2 turn the point and
                // column 3 holds the shift. uf5941 reads the same layout.
                mx[4 * r + c] = dot(axis, row(from, c));
            }
            mx[4 * r + 3] = shift[static_cast<size_t>(r)];
        }
        return 0;
    });
    // The function returns nothing, so status is the caller's only view of the result code, and it
    // may be null.
    if (status) {
        *status = code;
    }
}

void uf5941(double pt[4], const double mx[12]) {
    ufCall("uf5941", [&](sessionC&) {
        required(pt, "pt");
        required(mx, "mx");
        // The point is copied first because pt is overwritten in place; otherwise the second row
        // would already use the new X. The fourth element of pt is neither read nor written.
        vec3T p = at(pt, 0);
        for (int r = 0; r < 3; ++r) {
            pt[r] = dot(at(mx, 4 * r), p) + mx[4 * r + 3];
        }
        return 0;
    });
}

} // extern "C"
