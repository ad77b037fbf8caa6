// The magnitude bounds of the scale and transform checks (see numberMagnitudes.h).

#include "model/meta/numberMagnitudes.h"

#include "model/meta/metaTreeApi.h"

#include <cfloat>
#include <cmath>
#include <vector>

namespace numberMagnitudes {

double largestInSubtree(metaTreePtrT node) {
    double largest = 0.0;
    if (node == 0) {
        return largest;
    }
    std::vector<metaTreePtrT> pending{node};
    while (!pending.empty()) {
        const metaTreePtrT current = pending.back();
        pending.pop_back();
        if (metaApi::isNumber(current)) {
            largest = std::fmax(largest, std::fabs(metaApi::getDouble(current)));
        }
        for (metaTreePtrT child = metaApi::getFirstChild(current); child != 0;
             child = metaApi::getNext(child)) {
            pending.push_back(child);
        }
    }
    return largest;
}

double growthOf(const mat4x4d& matrix) {
    double sum = 0.0;
    for (const auto& row : matrix.m) {
        for (const double element : row) {
            sum += std::fabs(element);
        }
    }
    return sum;
}

bool wouldOverflow(double largest, double growth) {
    if (growth <= 1.0) {
        return false;
    }
    return largest > (DBL_MAX - growth) / growth;
}

} // namespace numberMagnitudes
