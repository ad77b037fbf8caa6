// The magnitude bounds of the scale and transform checks (see numberMagnitudes.h).

#include "model/meta/numberMagnitudes.h"

#include "model/meta/metaTreeApi.h"

#include <cfloat>
#include <cmath>
#include <vector>

namespace numberMagnitudes {

double largestInSubtree(metaTreePtrT node) {
    if (node == 0) {
        return 0.0;
    }
    if (metaApi::isNumber(node)) {
        return std::fabs(metaApi::getDouble(node));
    }
    // Tokens are read where they stand; only the other nodes wait on the stack for their
    // children to be read (a point is one push, not four).
    double largest = 0.0;
    std::vector<metaTreePtrT> pending{node};
    while (!pending.empty()) {
        const metaTreePtrT current = pending.back();
        pending.pop_back();
        for (metaTreePtrT child = metaApi::getFirstChild(current); child != 0;
             child = metaApi::getNext(child)) {
            if (metaApi::isNumber(child)) {
                largest = std::fmax(largest, std::fabs(metaApi::getDouble(child)));
            } else {
                pending.push_back(child);
            }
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
