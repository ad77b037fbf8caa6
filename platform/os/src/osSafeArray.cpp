// Safe arrays of doubles of os/osSafeArray.h.

#include "os/osSafeArray.h"

#include <atomic>
#include <vector>

// One-dimensional array whose indices run from m_lowerBound; m_values itself is always counted
// from 0.
struct osSafeArrayS {
    int32_t m_lowerBound = 0;
    // While above 0, destroying and resizing are refused, since either could free or move the
    // values under whoever holds the lock.
    int32_t m_locks = 0;
    std::vector<double> m_values;
};

namespace {

// Raised on creation and lowered on destruction; atomic because it is shared by arrays used on
// different threads, while the arrays themselves have no guard.
std::atomic<int32_t> g_liveArrays{0};

// The position of index in array's values, or -1 outside the bounds.
int64_t positionOf(const osSafeArrayS& array, int32_t index) {
    // Computed in 64 bits, as the difference of two int32_t values can overflow: index 2147483647
    // with lower bound -1 gives 2147483648.
    const int64_t position = int64_t{index} - array.m_lowerBound;
    return position >= 0 && position < int64_t(array.m_values.size()) ? position : -1;
}

osHResult bound(osSafeArrayS* array, uint32_t dimension, int32_t* out, bool upper) {
    // Dimensions are counted from 1, and 1 is the only one these arrays have.
    if (array == nullptr || out == nullptr || dimension != 1) {
        return kOsInvalidArg;
    }
    // The upper bound is inclusive: lower bound 1 with 3 elements gives 3. An empty array gives
    // one less than its lower bound, so 0 gives -1.
    const int64_t value = upper ? int64_t{array->m_lowerBound} + int64_t(array->m_values.size()) - 1
                                : array->m_lowerBound;
    *out = static_cast<int32_t>(value);
    return kOsOk;
}

} // namespace

osSafeArrayS* osSafeArrayCreateVector(uint16_t type, int32_t lowerBound, uint32_t elements) {
    // Refused before the live count changes, so a null result needs no destroy.
    if (type != kOsVtR8) {
        return nullptr;
    }
    ++g_liveArrays;
    return new osSafeArrayS{lowerBound, 0, std::vector<double>(elements, 0.0)};
}

osHResult osSafeArrayDestroy(osSafeArrayS* array) {
    if (array == nullptr) {
        return kOsInvalidArg;
    }
    // A refused array stays alive and counted; the caller must unlock it and destroy it again.
    if (array->m_locks > 0) {
        return kOsDispArrayIsLocked;
    }
    --g_liveArrays;
    delete array;
    return kOsOk;
}

osHResult osSafeArrayLock(osSafeArrayS* array) {
    if (array == nullptr) {
        return kOsInvalidArg;
    }
    ++array->m_locks;
    return kOsOk;
}

osHResult osSafeArrayUnlock(osSafeArrayS* array) {
    if (array == nullptr) {
        return kOsInvalidArg;
    }
    // An unlock without a lock is reported and the count never goes below 0.
    if (array->m_locks == 0) {
        return kOsUnexpected;
    }
    --array->m_locks;
    return kOsOk;
}

osHResult osSafeArrayGetLBound(osSafeArrayS* array, uint32_t dimension, int32_t* out) {
    return bound(array, dimension, out, false);
}

osHResult osSafeArrayGetUBound(osSafeArrayS* array, uint32_t dimension, int32_t* out) {
    return bound(array, dimension, out, true);
}

osHResult osSafeArrayRedim(osSafeArrayS* array, int32_t lowerBound, uint32_t elements) {
    if (array == nullptr) {
        return kOsInvalidArg;
    }
    if (array->m_locks > 0) {
        return kOsDispArrayIsLocked;
    }
    array->m_lowerBound = lowerBound;
    // Values keep their position, not their index: {5, 6} from lower bound 0, resized to 3
    // elements from 1, holds 5 at index 1, 6 at 2 and 0 at 3.
    array->m_values.resize(elements, 0.0);
    return kOsOk;
}

osHResult osSafeArrayGetElement(osSafeArrayS* array, int32_t index, double* out) {
    if (array == nullptr || out == nullptr) {
        return kOsInvalidArg;
    }
    const int64_t position = positionOf(*array, index);
    // Outside the bounds *out is left as it was.
    if (position < 0) {
        return kOsInvalidArg;
    }
    *out = array->m_values[size_t(position)];
    return kOsOk;
}

osHResult osSafeArrayPutElement(osSafeArrayS* array, int32_t index, double value) {
    if (array == nullptr) {
        return kOsInvalidArg;
    }
    const int64_t position = positionOf(*array, index);
    if (position < 0) {
        return kOsInvalidArg;
    }
    array->m_values[size_t(position)] = value;
    return kOsOk;
}

int32_t osSafeArrayLockCount(const osSafeArrayS* array) {
    // Null answers 0, the same as an unlocked array.
    return array != nullptr ? array->m_locks : 0;
}

int32_t osLiveSafeArrays() {
    return g_liveArrays.load();
}
