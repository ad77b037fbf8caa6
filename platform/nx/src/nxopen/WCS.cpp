// The work coordinate system of a part.
#include "NXOpen/WCS.h"

#include "NXOpen/CoordinateSystem.h"
#include "geom/geomObjects.h"
#include "geom/vectorMath.h"
#include "nxopen/geomValues.h"
#include "nxopen/proxies.h"
#include "session/entryGuard.h"

using namespace nxstandin;

namespace NXOpen {

void WCS::SetOriginAndMatrix(const Point3d& origin, const Matrix3x3& matrix) {
    openCall("WCS::SetOriginAndMatrix", [&](sessionC& session) {
        mat3T m = toMat3(matrix);
        mat3T frame{};
        if (!frameFromXY(row(m, 0), row(m, 1), frame)) {
            fail(NX_ERR_MATRIX_NOT_ORTHONORMAL, "the matrix's X and Y are parallel or zero");
        }
        partStateC& state = session.editPart(m_part);
        state.wcsOrigin = toVec3(origin);
        state.wcsMatrix = frame;
    });
}

Point3d WCS::Origin() const {
    return openCall("WCS::Origin", [&](sessionC& session) {
        return toPoint3d(session.part(m_part).state->wcsOrigin);
    });
}

CartesianCoordinateSystem* WCS::CoordinateSystem() const {
    return openCall("WCS::CoordinateSystem", [&](sessionC& session) {
        const partStateC& state = *session.part(m_part).state;
        return proxyAs<CartesianCoordinateSystem>(
            session, makeCsys(session, m_part, state.wcsOrigin, state.wcsMatrix));
    });
}

} // namespace NXOpen
