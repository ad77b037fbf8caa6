// The refusals of the mesh operations (see meshRefusals.h).

#include "model/mesh/internal/meshRefusals.h"

#include "model/mesh/internal/meshValues.h"

#include "runtime/com/mzComStringC.h"
#include "runtime/com/mzLogChannel.h"

namespace meshRefusals {

bool refusesUnitBase(const char* operation, double unitBase) {
    if (meshValues::isUsableUnitBase(unitBase)) {
        return false;
    }
    MZ_LOG_ERROR(mzComStringC(operation) + ": the unit base " + mzComStringC::number(unitBase) +
                 " is not a finite number above 0; nothing is changed");
    return true;
}

bool refusesFactor(const char* operation, double factor) {
    if (meshValues::isUsableFactor(factor)) {
        return false;
    }
    MZ_LOG_ERROR(mzComStringC(operation) + ": the scale factor " + mzComStringC::number(factor) +
                 " is 0 or not a finite number; nothing is changed");
    return true;
}

bool refusesMatrix(const char* operation, const mat4x4d& matrix) {
    if (meshValues::isUsableMatrix(matrix)) {
        return false;
    }
    MZ_LOG_ERROR(mzComStringC(operation) +
                 ": the matrix holds an element that is not a finite number; nothing is changed");
    return true;
}

} // namespace meshRefusals
