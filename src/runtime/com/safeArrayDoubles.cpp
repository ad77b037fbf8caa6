// Safe arrays of doubles to and from plain arrays.

#include "runtime/com/safeArrayDoubles.h"

namespace {

void checkSafeArrayStatus(osHResult status) {
    if (!osSucceeded(status)) {
        throw osAtlException{status};
    }
}

// Appends value as the new last element: a null array first becomes an empty locked one from
// lower bound 0; the array is unlocked around the growth, as a locked array cannot change.
void appendSafeArrayDouble(osSafeArrayS** array, double value) {
    if (*array == nullptr) {
        *array = osSafeArrayCreateVector(kOsVtR8, 0, 0);
        if (*array == nullptr) {
            throw osAtlException{kOsOutOfMemory};
        }
        checkSafeArrayStatus(osSafeArrayLock(*array));
    }
    int32_t lower = 0;
    int32_t upper = 0;
    checkSafeArrayStatus(osSafeArrayGetLBound(*array, 1, &lower));
    checkSafeArrayStatus(osSafeArrayGetUBound(*array, 1, &upper));
    const uint32_t elements = static_cast<uint32_t>(int64_t{upper} - lower + 1);
    checkSafeArrayStatus(osSafeArrayUnlock(*array));
    const osHResult grown = osSafeArrayRedim(*array, lower, elements + 1);
    checkSafeArrayStatus(osSafeArrayLock(*array));
    checkSafeArrayStatus(grown);
    checkSafeArrayStatus(osSafeArrayPutElement(*array, upper + 1, value));
}

} // namespace

void readSafeArrayDoubles(osSafeArrayS* array, uint32_t n, double* out) {
    if (array == nullptr) {
        throw osAtlException{kOsFail};
    }
    int32_t first = 0;
    checkSafeArrayStatus(osSafeArrayGetLBound(array, 1, &first));
    for (uint32_t i = 0; i < n; ++i) {
        int32_t lower = 0;
        int32_t upper = 0;
        checkSafeArrayStatus(osSafeArrayGetLBound(array, 1, &lower));
        checkSafeArrayStatus(osSafeArrayGetUBound(array, 1, &upper));
        const int64_t index = int64_t{first} + i;
        if (index < lower || index > upper) {
            throw osAtlException{kOsInvalidArg};
        }
        checkSafeArrayStatus(osSafeArrayGetElement(array, static_cast<int32_t>(index), &out[i]));
    }
}

void fillSafeArrayDoubles(const double* values, uint32_t n, osSafeArrayS** array) {
    if (*array != nullptr) {
        // An array handed in unlocked needs no unlock; one that cannot be destroyed is not
        // appended to, as the result would hold its old values before the new ones.
        (void)osSafeArrayUnlock(*array);
        checkSafeArrayStatus(osSafeArrayDestroy(*array));
        *array = nullptr;
    }
    for (uint32_t i = 0; i < n; ++i) {
        appendSafeArrayDouble(array, values[i]);
    }
}
