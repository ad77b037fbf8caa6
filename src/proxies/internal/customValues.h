// The two steps that points and matrices share on their way across the script boundary: the
// presenting object of a custom value, and the read of a custom value behind a script value.
#pragma once

#include "runtime/com/mzComVariantC.h"

#include <cstdint>

namespace KivoCadProxies {

/// A variant holding the object by which the variant service presents the custom value of
/// custom, reached through its call-by-name interface; a variant holding no object when the
/// service presents none or the object cannot be called by name. Never throws.
mzComVariantC presentedValue(const mzComVariantC& custom);
/// Copies the custom value of type typeId behind variant into *out: an object is first
/// replaced by its default value (again while that is an object). The variant service's
/// status, 0 when read; *out is untouched otherwise.
uint32_t readCustomValue(const mzComVariantC& variant, uint32_t typeId, void* out);

} // namespace KivoCadProxies
