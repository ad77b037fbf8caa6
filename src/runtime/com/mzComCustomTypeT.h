// Custom value types of variants: the static record through which values of a native type made
// of doubles (points, vectors, matrices) travel in variants, and the typed access to them.
#pragma once

#include "runtime/com/mzComBinaryC.h"
#include "runtime/com/mzComStringC.h"
#include "runtime/com/mzComTypeLookupCache.h"
#include "runtime/com/mzComVariantC.h"

#include "kivocore/mzIVariantService.h"

#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>
#include <typeinfo>

/// How values of T lie on a data stream: their doubles in the order in which they lie in
/// memory. read answers the stream's state after the reads; write answers true. A type whose
/// values have their own stream entries gives a policy with the same two functions, and may give
/// `static T defaultValue()`, the value the record's create makes without a source.
template <class T> struct mzComCustomStreamT {
    static constexpr uint32_t kDoubles = sizeof(T) / sizeof(double);

    // Reads into a scratch copy, so that a short stream leaves the value as it was.
    static bool read(void* value, mzDataStreamHandle stream) {
        double doubles[kDoubles];
        for (double& d : doubles) {
            (void)mzComDataStreamC::readDouble(stream, &d);
        }
        const bool good = mzComDataStreamC::isGood(stream);
        if (good) {
            std::memcpy(value, doubles, sizeof(T));
        }
        return good;
    }
    static bool write(const void* value, mzDataStreamHandle stream) {
        double doubles[kDoubles];
        std::memcpy(doubles, value, sizeof(T));
        for (const double& d : doubles) {
            (void)mzComDataStreamC::writeDouble(stream, &d);
        }
        return true;
    }
};

/// The custom value type of T, a plain value made of doubles (e.g. a point of three, a 4x4
/// matrix of sixteen): one static record per T, registered with the variant service on first
/// use (once, also when threads race). On a data stream a value is written and read by S. The
/// type's name is T's readable run-time name. Any thread.
template <class T, class S = mzComCustomStreamT<T>> class mzComCustomTypeT {
    static_assert(std::is_trivially_copyable_v<T> && sizeof(T) % sizeof(double) == 0,
                  "a custom value type here is made of doubles");

public:
    static constexpr uint32_t kDoubles = sizeof(T) / sizeof(double);

    /// The type's record (id 0 until registered).
    static mzComCustomTypeS* record() { return &s_record; }
    /// The type's id, registering the record on first use; 0 when it cannot be registered.
    static uint32_t typeId() { return mzComVariantC::ensureCustomType(&s_record); }

    /// A variant holding a copy of value (without handle when the type cannot be registered).
    static mzComVariantC toVariant(const T& value) {
        return mzComVariantC::fromCustom(typeId(), &value);
    }
    /// Copies the variant's value of this type into *out; false (out untouched) when it holds
    /// none.
    static bool fromVariant(const mzComVariantC& variant, T* out) {
        return variant.getCustom(typeId(), out) == 0;
    }

private:
    static void typeName(mzStringHandle* out) {
        const mzComTextC units = mzComTypeLookupCache::lookup(typeid(T));
        mzComStringC name =
            mzComStringC::fromUtf16(units.data(), static_cast<int32_t>(units.size()));
        if (*out == 0) {
            *out = name.detachHandle();
            return;
        }
        mzComStringC target = mzComStringC::adoptHandle(*out);
        target = name;
        *out = target.detachHandle();
    }
    // Without a source: the policy's default value when it gives one (a matrix: the identity),
    // else T's own.
    static void* create(const void* value) {
        if (value != nullptr) {
            return new (std::nothrow) T(*static_cast<const T*>(value));
        }
        if constexpr (requires { S::defaultValue(); }) {
            return new (std::nothrow) T(S::defaultValue());
        } else {
            return new (std::nothrow) T();
        }
    }
    static void copy(const void* source, void* target) { std::memcpy(target, source, sizeof(T)); }
    static void destroy(void* value) { delete static_cast<T*>(value); }
    static inline mzComCustomTypeS s_record{0,     sizeof(T), &typeName, &create,
                                            &copy, &destroy,  &S::read,  &S::write};
};
