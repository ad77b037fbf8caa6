// The refusals of the mesh operations (see meshRefusals.h).

#include "model/mesh/internal/meshRefusals.h"

#include "model/mesh/internal/meshValues.h"

#include "model/meta/numberMagnitudes.h"

#include "runtime/com/mzComStringC.h"
#include "runtime/com/mzLogChannel.h"

#include <cmath>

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

bool refusesGrowth(const char* operation, double largest, double growth) {
    if (!numberMagnitudes::wouldOverflow(largest, growth)) {
        return false;
    }
    MZ_LOG_ERROR(mzComStringC(operation) + ": values up to " + mzComStringC::number(largest) +
                 " grown by up to " + mzComStringC::number(growth) +
                 " would not be finite numbers; nothing is changed");
    return true;
}

namespace {

// refusesGrowth over the numbers of the nodes' subtrees; a growth of 1 or less walks nothing.
bool refusesGrowthOver(const char* operation, std::initializer_list<metaTreePtrT> nodes,
                       double growth) {
    if (growth <= 1.0) {
        return false;
    }
    double largest = 0.0;
    for (const metaTreePtrT node : nodes) {
        largest = std::fmax(largest, numberMagnitudes::largestInSubtree(node));
    }
    return refusesGrowth(operation, largest, growth);
}

} // namespace

bool refusesFactorFor(const char* operation, std::initializer_list<metaTreePtrT> nodes,
                      double factor) {
    return refusesFactor(operation, factor) ||
           refusesGrowthOver(operation, nodes, std::fabs(factor));
}

bool refusesMatrixFor(const char* operation, std::initializer_list<metaTreePtrT> nodes,
                      const mat4x4d& matrix) {
    return refusesMatrix(operation, matrix) ||
           refusesGrowthOver(operation, nodes, numberMagnitudes::growthOf(matrix));
}

} // namespace meshRefusals
