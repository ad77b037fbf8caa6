// The exchange layer's safe-array fillers (see safeArrayFillers.h).

#include "link/safeArrayFillers.h"

#include "runtime/com/safeArrayDoubles.h"

namespace KivoCadXchg {

// The parameter is a reference to an array of exactly 16 doubles, so the count passed on cannot
// disagree with the argument. Row 1, column 2 lands at index 1 * 4 + 2 = 6.
void fillMatrixSafeArray(const double (&matrix)[16], osSafeArrayS** target) {
    fillSafeArrayDoubles(matrix, 16, target);
}

void fillVector2dSafeArray(const double (&vector)[2], osSafeArrayS** target) {
    fillSafeArrayDoubles(vector, 2, target);
}

void fillVector3dSafeArray(const double (&vector)[3], osSafeArrayS** target) {
    fillSafeArrayDoubles(vector, 3, target);
}

} // namespace KivoCadXchg
