// Call by name, the client side: mzIDispatchC, a counted pointer to an object callable by name
// (of the catalogue application, of scripts, of the engine or of this module) with calls of
// methods and properties, the calling thread's last error, default values, script symbol
// references and object creation by name; and the variant operations that see through default
// members and symbol references.
#pragma once

#include "runtime/com/mzComExceptionC.h"
#include "runtime/com/mzComPtrT.h"
#include "runtime/com/mzComStringC.h"
#include "runtime/com/mzComVariantArrayC.h"
#include "runtime/com/mzComVariantC.h"
#include "runtime/com/mzIIDS.h"

#include "kivocore/mzIDispatch.h"

#include <cstdint>

class proxyObjectC;

/// How many default members or symbol references a walk follows before it gives up: an object
/// whose default member answers itself, or references that refer to each other, end there.
inline constexpr int32_t kDispatchChainLimit = 32;

/// A counted pointer to an mzIDispatch (empty: no object). Calls go to the object on the
/// calling thread; the object decides its own thread rules. Every call that reports through the
/// calling thread's last exception first empties it, so after a call the thread finds exactly
/// that call's error there (each thread its own; dropped for all threads when the server stops).
/// Copying adds a reference.
///
/// Members are grouped by how they report failure (mzIDispatchC.cpp, calls in
/// mzIDispatchC_calls.cpp, default values and symbols in mzIDispatchC_symbols.cpp).
class mzIDispatchC : public mzComPtrT<mzIDispatch> {
public:
    mzIDispatchC() = default;
    mzIDispatchC(const mzIDispatchC&) = default;
    mzIDispatchC(mzIDispatchC&&) noexcept = default;
    mzIDispatchC& operator=(const mzIDispatchC&) = default;
    mzIDispatchC& operator=(mzIDispatchC&&) noexcept = default;
    /// Holds raw with a reference of its own.
    explicit mzIDispatchC(mzIDispatch* raw) : mzComPtrT(raw) {}
    /// The object asked for mzIDispatch; empty when object is empty or refuses.
    explicit mzIDispatchC(const mzComPtrT<mzIUnknown>& object);
    /// The script object's mzIDispatch with a reference of its own (empty for null).
    explicit mzIDispatchC(proxyObjectC* object);
    ~mzIDispatchC() = default;

    // ---- the core call and the last exception (mzIDispatchC.cpp) ----------------------------
    /// Empties the calling thread's last exception, then calls target's invokeByName with the
    /// thread's cell as the error cell and returns its code. An empty target gives 1 and the
    /// error "Invoke" / "Call on NULL object". The error argument is not used: the error always
    /// lands in the thread's cell.
    static int32_t invokeByName(const mzIDispatchC& target, const mzComStringC& name,
                                uint32_t flags, const mzComVariantArrayC& arguments,
                                mzComVariantC& result, mzComPtrT<mzIException>* error = nullptr);
    /// Records that a call's result was not of the wanted type: the error "Typeconversion" /
    /// "Error convert return value in method '" + name + "'" (code 1) goes into error when
    /// given (one reference owned by the caller), else into the thread's last exception.
    /// Returns 0.
    static int32_t setConversionError(const mzIDispatchC& target, const mzComStringC& name,
                                      uint32_t flags, const mzComVariantArrayC& arguments,
                                      mzComPtrT<mzIException>* error = nullptr);
    /// A counted copy of the calling thread's last exception (empty when there is none).
    static mzComPtrT<mzIException> lastException();
    /// Empties out; when the thread has a last exception, out takes its chain text (separator
    /// "\n") and the answer is whether that text is not empty; false when there is none.
    static bool lastExceptionText(mzComStringC* out);
    /// Empties the thread's last exception; false (with "Dispatch Call" / "Empty Object" in it)
    /// when target is empty.
    static bool checkValid(const mzIDispatchC& target);

    // ---- calls through the thread's last exception (mzIDispatchC_calls.cpp): each runs
    // checkValid first; the variant forms give the empty variant for an empty object, the int
    // forms 1; otherwise the object's code is returned ---------------------------------------
    /// A method call; a failure is written to "quentar.codetrack" at level 5000 as
    /// "mzIDispatchC::invoke ->" and the error's chain text.
    mzComVariantC _invoke(const mzComStringC& name, const mzComVariantArrayC& arguments) const;
    /// The same, without waiting for the call's end.
    mzComVariantC _invokeAsync(const mzComStringC& name, const mzComVariantArrayC& arguments) const;
    mzComVariantC invoke(const mzComStringC& name, const mzComVariantArrayC& arguments) const;
    /// A property read; a failure is written as "error:" + name + "::getProperty ->" and the
    /// chain text.
    mzComVariantC getProperty(const mzComStringC& name) const;
    mzComVariantC defaultProperty() const;
    /// The property's object as mzIDispatch; empty when there is none or it refuses.
    mzIDispatchC getPropertyDispatch(const mzComStringC& name) const;
    int32_t invokeMethod(const mzComStringC& name, const mzComVariantArrayC& arguments,
                         mzComVariantC* result) const;
    int32_t getPropertyInto(const mzComStringC& name, mzComVariantC* result) const;
    int32_t getDefaultPropertyInto(mzComVariantC* result) const;
    int32_t setProperty(const mzComStringC& name, const mzComVariantC& value) const;
    int32_t setPropertyArgs(const mzComStringC& name, const mzComVariantArrayC& arguments) const;
    int32_t setDefaultProperty(const mzComVariantC& value) const;

    // ---- calls through the caller's error cell (checkValid still reports an empty object in
    // the thread's cell) ----------------------------------------------------------------------
    /// A method call; error is emptied first and receives the object's error.
    int32_t invokeInto(const mzComStringC& name, const mzComVariantArrayC& arguments,
                       mzComVariantC* result, mzComPtrT<mzIException>* error) const;
    int32_t invokeWithException(const mzComStringC& name, const mzComVariantArrayC& arguments,
                                mzComPtrT<mzIException>* error) const;

    // ---- calls whose error is dropped (the thread's cell is not touched) ----------------------
    /// The default member called as a method; the empty variant on failure.
    mzComVariantC callDefault() const;
    int32_t callDefaultInto(mzComVariantC* result) const;
    int32_t setDefaultPropertyQuiet(const mzComVariantC& value) const;

    // ---- default values and symbol references (mzIDispatchC_symbols.cpp) --------------------
    /// The value of target's default member, followed while it is again an object callable by
    /// name: the first default value that is not such an object, or the last value obtained
    /// before a call failed. After kDispatchChainLimit calls the walk gives up and answers the
    /// empty variant (a self-answering default member ends so). The thread's cell is untouched.
    static mzComVariantC defaultValue(const mzIDispatchC& target);
    /// The object reached from target by following symbol references: target itself when it
    /// is none; a reference whose value is no object answers itself; one whose value is an
    /// object not callable by name, or a walk beyond kDispatchChainLimit, answers the empty
    /// object. A variant holding the result's mzIUnknown.
    static mzComVariantC resolveSymbolRef(const mzIDispatchC& target);
    /// True when object answers mzIUnknown and that answers mzIDispatch.
    static bool isDispatch(const mzComPtrT<mzIUnknown>& object);
    /// True when object answers "mzScriptSymbolRefI".
    static bool isSymbolRef(const mzComPtrT<mzIUnknown>& object);
    /// Empties out, then asks object (when set) for "mzScriptSymbolRefI" into it.
    static void asSymbolRef(const mzComPtrT<mzIUnknown>& object,
                            mzComPtrT<mzScriptSymbolRefI>* out);
    /// The referenced value (the empty variant for an empty reference or a failed read).
    static mzComVariantC symbolValue(const mzComPtrT<mzScriptSymbolRefI>& reference);
    /// The same into *out: 1 for an empty reference, else the reference's code.
    static int32_t symbolValueInto(const mzComPtrT<mzScriptSymbolRefI>& reference,
                                   mzComVariantC* out);
    /// The reference's flags (0 for an empty reference).
    static int32_t symbolFlags(const mzComPtrT<mzScriptSymbolRefI>& reference);

    // ---- creation and lookup by name (mzIDispatchC_symbols.cpp) ------------------------------
    /// A new engine object of the class, as mzIDispatch; empty on failure.
    static mzIDispatchC createObject(const char* className);
    /// The running object of that name (null: "MZIIDEMTPY"), as mzIDispatch; empty on failure.
    static mzIDispatchC getObject(const char* name, int32_t flags);
    static mzIDispatchC getObject(const mzIIDS& name, int32_t flags);
};

/// Appends value to arguments and returns arguments (for building argument lists in one line).
mzComVariantArrayC& appendArgument(mzComVariantArrayC& arguments, const mzComVariantC& value);

/// Empties out; when error is set, out takes the chain text with the separator, and the answer
/// is whether that text is not empty; false when error is empty.
bool exceptionChainText(const mzComPtrT<mzIException>& error, mzComStringC* out,
                        const mzComStringC& separator);

// ---- variant operations that see through default members and symbol references
// (mzIDispatchC_symbols.cpp); each answers a new variant ----------------------------------------

/// The default value (mzIDispatchC::defaultValue) of an object callable by name, else a copy.
/// Applied to every argument of a script call before it is converted.
mzComVariantC resolveDefaultValue(const mzComVariantC& variant);
/// The referenced value of a symbol reference whose flag bit 0 is set, else a copy.
mzComVariantC resolveWrappedValue(const mzComVariantC& variant);
/// Follows symbol references (whatever their flags) until the value is none, and answers that
/// value; the empty variant beyond kDispatchChainLimit references.
mzComVariantC resolveSymbolChain(const mzComVariantC& variant);
/// resolveWrappedValue; when that is a symbol reference, the last reference of the chain of
/// references whose values are again references (as mzIUnknown), else the resolved value.
mzComVariantC innermostSymbolRef(const mzComVariantC& variant);
/// For an object callable by name, the object reached by following symbol references
/// (mzIDispatchC::resolveSymbolRef); else a copy.
mzComVariantC dereferenceObject(const mzComVariantC& variant);
/// The variant's object as mzIDispatch, or as "mzScriptSymbolRefI"; empty otherwise.
mzIDispatchC variantToDispatchC(const mzComVariantC& variant);
mzIDispatchC variantToSymbolRef(const mzComVariantC& variant);
bool isDispatch(const mzComVariantC& variant);
/// True when the converting object read gives an object.
bool isObject(const mzComVariantC& variant);
/// True when the variant holds a symbol reference whose flag bit 0 is set.
bool isActiveSymbolRef(const mzComVariantC& variant);
/// A new "MZSCR.Symbol" of the engine (empty when it cannot be made), and one that holds value.
mzIDispatchC makeSymbolRef();
mzIDispatchC makeSymbolRef(const mzComVariantC& value);

class mzComServerStateEventC;
/// The dispatch layer's clean-up observer (priority 0, no immediate call): at every server stop
/// it empties the last exception of every thread. Made on first call (the module's load step
/// makes it; the store of last exceptions makes sure of it too), unlinked at unload.
mzComServerStateEventC& clearLastErrorObserver();
