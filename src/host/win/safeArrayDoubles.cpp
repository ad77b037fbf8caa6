// Safe arrays of doubles to and from plain arrays.

#include "host/win/safeArrayDoubles.h"

namespace KivoCadWin {

namespace {

void check(osHResult status) {
    if (!osSucceeded(status)) {
        throw osAtlException{status};
    }
}

// Appends value as the new last element: a null array first becomes an empty locked one from
// lower bound 0; the array is unlocked around the growth, as a locked array cannot change.
void appendDouble(osSafeArrayS** array, double value) {
    if (*array == nullptr) {
        *array = osSafeArrayCreateVector(kOsVtR8, 0, 0);
        if (*array == nullptr) {
            throw osAtlException{kOsOutOfMemory};
        }
        check(osSafeArrayLock(*array));
    }
    int32_t lower = 0;
    int32_t upper = 0;
    check(osSafeArrayGetLBound(*array, 1, &lower));
    check(osSafeArrayGetUBound(*array, 1, &upper));
    const uint32_t elements = static_cast<uint32_t>(int64_t{upper} - lower + 1);
    check(osSafeArrayUnlock(*array));
    const osHResult grown = osSafeArrayRedim(*array, lower, elements + 1);
    check(osSafeArrayLock(*array));
    check(grown);
    check(osSafeArrayPutElement(*array, upper + 1, value));
}

} // namespace

void readSafeArrayDoubles(osSafeArrayS* array, uint32_t n, double* out) {
    if (array == nullptr) {
        throw osAtlException{kOsFail};
    }
    int32_t first = 0;
    check(osSafeArrayGetLBound(array, 1, &first));
    for (uint32_t i = 0; i < n; ++i) {
        int32_t lower = 0;
        int32_t upper = 0;
        check(osSafeArrayGetLBound(array, 1, &lower));
        check(osSafeArrayGetUBound(array, 1, &upper));
        const int64_t index = int64_t{first} + i;
        if (index < lower || index > upper) {
            throw osAtlException{kOsInvalidArg};
        }
        check(osSafeArrayGetElement(array, static_cast<int32_t>(index), &out[i]));
    }
}

void fillSafeArrayDoubles(const double* values, uint32_t n, osSafeArrayS** array) {
    if (*array != nullptr) {
        // An array handed in unlocked needs no unlock; one that cannot be destroyed is not
        // appended to, as the result would hold its old values before the new ones.
        (void)osSafeArrayUnlock(*array);
        check(osSafeArrayDestroy(*array));
        *array = nullptr;
    }
    for (uint32_t i = 0; i < n; ++i) {
        appendDouble(array, values[i]);
    }
}

} // namespace KivoCadWin
