// The argument and result entries of calls by name into script objects, and the readers that
// convert an argument entry to a native type in the two passes of method resolution.
#pragma once

#include "runtime/com/mzComStringC.h"
#include "runtime/com/mzComVariantArrayC.h"
#include "runtime/com/mzComVariantC.h"

#include <cstdint>
#include <utility>

/// Work that runs once a call is over (for an argument that was converted into a native
/// object that must write back). Owned by the argument entry that holds it.
class proxyAutoPostCallHookC {
public:
    virtual ~proxyAutoPostCallHookC() = default;
    /// Runs the work; false when it failed.
    virtual bool finish() = 0;
};

/// One argument of a call by name, or the holder of a call's result: a variant (empty after
/// construction) and an optional post-call hook. The destructor releases the value but not the
/// hook (finishing the call runs and deletes hooks). One thread at a time.
class proxyAutoTypeCastC {
public:
    proxyAutoTypeCastC() = default;
    /// Holds value (an entry made from an argument, or a holder that starts without handle).
    explicit proxyAutoTypeCastC(mzComVariantC value) : m_value(std::move(value)) {}
    proxyAutoTypeCastC(const proxyAutoTypeCastC&) = delete;
    proxyAutoTypeCastC& operator=(const proxyAutoTypeCastC&) = delete;
    virtual ~proxyAutoTypeCastC() = default;

    /// When a hook is set: runs its finish, deletes it and answers the finish result; true when
    /// there is none.
    bool finishHook() { return m_hook == nullptr || runHook(); }
    /// True when the value holds an object that is not null.
    bool isObject() const;

    mzComVariantC m_value;
    proxyAutoPostCallHookC* m_hook = nullptr;

private:
    bool runHook();
};

// ---- argument readers ----------------------------------------------------------------------
// Each first replaces an object argument by its default value (resolveDefaultValue), then reads
// it strictly or converting, and throws proxyAutoTypeCastExceptionC when that fails. Method
// resolution reads strictly in its first pass and converting in its second, for every kind:
// a stub passes strict = !relaxed. Strict: a text must be a text, an array an array, and a
// number (integer, double, boolean) a numeric value (a boolean, integer or double, which then
// convert among each other); converting: whatever the variant service converts.

/// The text of the argument, also written into *out.
mzComStringC variantArgToString(const proxyAutoTypeCastC& entry, mzComStringC* out, bool strict);
int32_t variantArgToInt(const proxyAutoTypeCastC& entry, bool strict);
double variantArgToDouble(const proxyAutoTypeCastC& entry, bool strict);
/// Read as an integer: true when it is not 0.
bool variantArgToBool(const proxyAutoTypeCastC& entry, bool strict);
mzComVariantArrayC variantArgToArray(const proxyAutoTypeCastC& entry, bool strict);
