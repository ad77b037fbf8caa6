// Call by name: the interface through which objects of the catalogue application, of scripts,
// of the core library's engine and of the plug-in call each other's methods and properties by
// name with variant arguments, and the script symbol reference built on it.
#pragma once

#include <cstdint>

#include "kivocore/mzIUnknown.h"
#include "kivocore/mzIVariantService.h"

// The plug-in's value classes that cross this interface by reference. Each is exactly one
// handle of its service (string, variant-array and variant service), so a reference to one is
// the address of that handle.
class mzComStringC;
class mzComVariantArrayC;
class mzComVariantC;

/// Call flags of invokeByName.
inline constexpr uint32_t kDispatchMethod = 1;
inline constexpr uint32_t kDispatchPropertyGet = 2;
inline constexpr uint32_t kDispatchPropertyPut = 4;
/// Added to kDispatchMethod: the caller does not wait for the call's end.
inline constexpr uint32_t kDispatchAsync = 0x200;
/// Added to the call kind: a name the object does not know gives 4 without an error object.
inline constexpr uint32_t kDispatchQuietMissing = 0x100;

/// An object callable by name (identity "mzIDispatch").
struct mzIDispatch : mzIUnknown {
    /// Calls the method (kDispatchMethod), reads (kDispatchPropertyGet) or writes
    /// (kDispatchPropertyPut, the value is the one argument) the property name; the empty name
    /// is the object's default member. The result goes into result; on failure error receives
    /// an error object (or stays empty) and the object's own non-zero code is returned. Names
    /// of members match without regard to case.
    virtual uint32_t invokeByName(const mzComStringC& name, uint32_t flags,
                                  const mzComVariantArrayC& arguments, mzComVariantC& result,
                                  mzComCellS& error) = 0;

protected:
    ~mzIDispatch() = default;
};

/// A script symbol reference (identity "mzScriptSymbolRefI"): a named place that holds a value.
/// Objects of the engine's class "MZSCR.Symbol" are such references; writing their default
/// member stores the value.
struct mzScriptSymbolRefI : mzIDispatch {
    /// A copy of the referenced value into out.
    virtual uint32_t referencedValue(mzComVariantC& out) = 0;
    /// The reference's flags; bit 0 set means a variant holding the reference stands for the
    /// referenced value.
    virtual uint32_t referenceFlags(int32_t* out) = 0;

protected:
    ~mzScriptSymbolRefI() = default;
};

// The core library's view of the value references above: the handle each one is.
inline mzStringHandle* mzHandleCellOf(mzComStringC& value) {
    return reinterpret_cast<mzStringHandle*>(&value);
}
inline const mzStringHandle* mzHandleCellOf(const mzComStringC& value) {
    return reinterpret_cast<const mzStringHandle*>(&value);
}
inline const mzVariantArrayHandle* mzHandleCellOf(const mzComVariantArrayC& value) {
    return reinterpret_cast<const mzVariantArrayHandle*>(&value);
}
inline mzVariantHandle* mzHandleCellOf(mzComVariantC& value) {
    return reinterpret_cast<mzVariantHandle*>(&value);
}
