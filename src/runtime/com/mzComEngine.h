// Access to the remoting engine of the core library: the operations through which the
// component runtime registers class factories and class registrations with it.
#pragma once

#include "kivocore/mzIIDS.h"
#include "kivocore/mzIUnknown.h"

#include <cstdint>

/// Registers factory's mzIUnknown with the engine under "mzIClassFactory" (flags 0); 0 with the
/// engine's cookie in cookie, 1 when the engine or the object's mzIUnknown is not available.
[[nodiscard]] uint32_t registerClassFactory(mzIUnknown* factory, int32_t* cookie);
/// Withdraws a registration; 1 when the engine is not available.
uint32_t revokeClassFactory(int32_t cookie);
/// The engine marshaller's first (second) registration operation with the arguments; 1 when
/// the marshaller is not available.
uint32_t marshallerRegisterFirst(const mzIIDS* key, const mzIIDS* value, void* module);
uint32_t marshallerRegisterSecond(const mzIIDS* key, const mzIIDS* value, void* module);
