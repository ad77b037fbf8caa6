// The core library's variant and variant-array services, handed out by the getters
// getVariantService and getVariantArrayService, and the access to their values that the
// engine's own objects use for the arguments and results of calls by name.
#pragma once

#include <cstdint>
#include <vector>

#include "internal/kivoCallCounterC.h"
#include "internal/kivoSlotTableT.h"
#include "internal/kivoVariantValue.h"
#include "kivocore/mzIVariantService.h"

// An array of the variant-array service.
struct kivoArrayS {
    std::vector<kivoValueC> m_elements;
    int32_t m_setting = 0;
};

// The handle tables of the two services (made on first use, never freed).
inline kivoSlotTableT<kivoValueC>& kivoVariantTable() {
    static auto* const table = new kivoSlotTableT<kivoValueC>(0x5A);
    return *table;
}
inline kivoSlotTableT<kivoArrayS>& kivoArrayTable() {
    static auto* const table = new kivoSlotTableT<kivoArrayS>(0x5B);
    return *table;
}
// The calls of the two services (for the test stats).
inline constinit kivoCallCounterC kivoVariantCalls(kivoCountedCallsE::Variant);
inline constinit kivoCallCounterC kivoVariantArrayCalls(kivoCountedCallsE::VariantArray);

// Counts one call of the array service.
inline void kivoCountArrayCall() {
    kivoVariantArrayCalls.count();
}

// A new object presenting a custom value to scripts (its default member answers the value), one
// reference for the caller (kivoCustomPresenter.cpp).
mzIUnknown* kivoNewCustomPresenter(const kivoValueC& value);

// The services of the process; never null, never freed.
mzIVariantService* kivoVariantService();
mzIVariantArrayService* kivoVariantArrayService();

// A copy of the value of a variant; false for a handle that is no live variant.
bool kivoReadVariant(mzVariantHandle variant, kivoValueC* out);
// Stores value in the variant of *cell (a new variant when the cell holds 0); false when the
// cell holds a handle that is no live variant.
bool kivoWriteVariant(mzVariantHandle* cell, kivoValueC value);
// Copies of the elements of an array (0 reads as no elements); false for a handle that is no
// live array.
bool kivoReadArray(mzVariantArrayHandle array, std::vector<kivoValueC>* out);
