// Safe arrays (the Linux form of the Windows SAFEARRAY): one-dimensional arrays of doubles with
// a lower bound, a lock count and the bound, element, resize and destroy calls the product uses.
#pragma once

#include "os/osComTypes.h"

#include <cstdint>

struct osSafeArrayS;

/// A new one-dimensional array of elements zeros from lowerBound; null for a type other than
/// kOsVtR8.
osSafeArrayS* osSafeArrayCreateVector(uint16_t type, int32_t lowerBound, uint32_t elements);
/// Frees the array; kOsDispArrayIsLocked while it is locked, kOsInvalidArg for null.
osHResult osSafeArrayDestroy(osSafeArrayS* array);
osHResult osSafeArrayLock(osSafeArrayS* array);
/// kOsUnexpected when the array is not locked.
osHResult osSafeArrayUnlock(osSafeArrayS* array);
/// The bounds of dimension (1 only; else kOsInvalidArg). An empty array's upper bound is one
/// below its lower bound.
osHResult osSafeArrayGetLBound(osSafeArrayS* array, uint32_t dimension, int32_t* out);
osHResult osSafeArrayGetUBound(osSafeArrayS* array, uint32_t dimension, int32_t* out);
/// Gives the array elements elements from lowerBound, keeping the values that stay in range;
/// kOsDispArrayIsLocked while it is locked.
osHResult osSafeArrayRedim(osSafeArrayS* array, int32_t lowerBound, uint32_t elements);
/// The element at index; kOsInvalidArg outside the bounds.
osHResult osSafeArrayGetElement(osSafeArrayS* array, int32_t index, double* out);
osHResult osSafeArrayPutElement(osSafeArrayS* array, int32_t index, double value);

// Test controls: the array's lock count, and how many arrays are alive.
int32_t osSafeArrayLockCount(const osSafeArrayS* array);
int32_t osLiveSafeArrays();
