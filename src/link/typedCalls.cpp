// Argument packers, strict result reads and the value-returning calls of the typed calls.

#include "link/typedCalls.h"

#include "runtime/com/mzComEngine.h"
#include "runtime/com/proxyAutoTypeCastExceptionC.h"
#include "runtime/com/traceFrameC.h"

namespace KivoCadComm {

// The packArgument overloads decide how each C++ type travels as a variant. invoke expands them
// with a comma fold, which runs left to right, so the arguments are appended in the order the
// caller wrote them.
mzComVariantArrayC& packArgument(mzComVariantArrayC& arguments, const mzComStringC& value) {
    return appendArgument(arguments, mzComVariantC(value));
}

// This overload must exist beside the bool one: C++ prefers the built-in pointer-to-bool
// conversion to a class constructor, so without it a literal such as "abc" would be packed as the
// integer 1.
mzComVariantArrayC& packArgument(mzComVariantArrayC& arguments, const char* value) {
    return appendArgument(arguments, mzComVariantC(mzComStringC(value)));
}

mzComVariantArrayC& packArgument(mzComVariantArrayC& arguments, const mzIDispatchC& value) {
    return appendArgument(arguments, mzComVariantC(mzComPtrT<mzIUnknown>(value)));
}

mzComVariantArrayC& packArgument(mzComVariantArrayC& arguments, const mzComVariantC& value) {
    return appendArgument(arguments, value);
}

mzComVariantArrayC& packArgument(mzComVariantArrayC& arguments, int32_t value) {
    return appendArgument(arguments, mzComVariantC(value));
}

mzComVariantArrayC& packArgument(mzComVariantArrayC& arguments, double value) {
    return appendArgument(arguments, mzComVariantC(value));
}

mzComVariantArrayC& packArgument(mzComVariantArrayC& arguments, bool value) {
    return appendArgument(arguments, mzComVariantC(static_cast<int32_t>(value ? 1 : 0)));
}

// The variant's getters answer a status where 0 means success, hence the comparison here and in
// the overloads below. invokeWithArguments passes its own local as out, so whatever a failed
// getter leaves there does not reach the caller.
bool readCallResult(const mzComVariantC& result, int32_t* out) {
    return result.getInt(out) == 0;
}

bool readCallResult(const mzComVariantC& result, bool* out) {
    return result.getBool(out) == 0;
}

bool readCallResult(const mzComVariantC& result, double* out) {
    return result.getDouble(out) == 0;
}

bool readCallResult(const mzComVariantC& result, mzComStringC* out) {
    return result.getString(out) == 0;
}

bool readCallResult(const mzComVariantC& result, mzComVariantArrayC* out) {
    return result.getArray(out) == 0;
}

// Two steps must succeed: the result holds an object, and that object answers mzIDispatch. *out is
// assigned only after both, so an object known merely as mzIUnknown leaves it unchanged and makes
// invoke give 1.
bool readCallResult(const mzComVariantC& result, mzIDispatchC* out) {
    mzComPtrT<mzIUnknown> object;
    if (result.getObject(&object) != 0 || !object.isValid()) {
        return false;
    }
    mzIDispatchC dispatch(object);
    if (!dispatch.isValid()) {
        return false;
    }
    *out = dispatch;
    return true;
}

bool readCallResult(const mzComVariantC& result, mzComVariantC* out) {
    *out = result;
    return true;
}

namespace {

// Common body of the invokeNoArgs and invokeItem forms. It returns the caller's own result, so a
// call can be nested directly in a conversion, as in variantToDispatchC(invokeItem(...)). The
// status is not passed on: by the value alone, a failure looks like an empty answer.
mzComVariantC& callMethod(const mzIDispatchC& target, mzComVariantC& result,
                          const mzComStringC& name, const mzComVariantArrayC& arguments) {
    // Cleared before the call so that a variant reused by the caller does not carry its old value
    // in, and again after a failure so that nothing the call left behind is taken for an answer.
    result.clear();
    if (mzIDispatchC::invokeByName(target, name, kDispatchMethod, arguments, result) != 0) {
        result.clear();
    }
    return result;
}

} // namespace

mzComVariantC& invokeNoArgs(const mzIDispatchC& target, mzComVariantC& result,
                            const mzComStringC& name) {
    return callMethod(target, result, name, mzComVariantArrayC());
}

mzComVariantC& invokeNoArgs(const mzIDispatchC& target, mzComVariantC& result, const char* name) {
    return invokeNoArgs(target, result, mzComStringC(name));
}

mzComVariantC& invokeItem(const mzIDispatchC& target, mzComVariantC& result, int32_t position) {
    mzComVariantArrayC arguments;
    return callMethod(target, result, mzComStringC(u"Item"), packArgument(arguments, position));
}

mzComVariantC& invokeItem(const mzIDispatchC& target, mzComVariantC& result,
                          const mzComVariantC& key) {
    mzComVariantArrayC arguments;
    return callMethod(target, result, mzComStringC(u"Item"), packArgument(arguments, key));
}

// Returns by value on purpose: invokeItem hands back a reference to the local, which ends with
// this function.
mzComVariantC getCollectionItem(const mzIDispatchC& collection, const mzComStringC& key) {
    mzComVariantC value;
    return invokeItem(collection, value, mzComVariantC(key));
}

mzIDispatchC invokeKeys(const mzIDispatchC& target) {
    mzIDispatchC keys;
    return invoke(target, mzComStringC(u"Keys"), kDispatchMethod, &keys) == 0 ? keys
                                                                              : mzIDispatchC();
}

// A failed call and an empty collection both give 0, so a loop over the count simply does not run
// in either case.
int32_t invokeCount(const mzIDispatchC& target) {
    int32_t count = 0;
    return invoke(target, mzComStringC(u"Count"), kDispatchMethod, &count) == 0 ? count : 0;
}

mzComVariantC argumentAsVariant(const proxyAutoTypeCastC& entry) {
    return entry.m_value;
}

mzComVariantArrayC argumentAsArray(const proxyAutoTypeCastC& entry, bool strict) {
    return variantArgToArray(entry, strict);
}

// The order matters: the result takes the contents first, and only then is the caller's array
// replaced by an empty one.
void setArrayResult(proxyAutoTypeCastC& result, mzComVariantArrayC& array) {
    result.m_value.setArray(array);
    array = mzComVariantArrayC();
}

// The wrapper is resolved before the read, so the object wrapped is the one tested for
// mzIDispatch. An object value holding no object fails the read as well and throws, rather than
// coming back as an empty object.
mzIDispatchC argumentToDispatch(const mzComVariantC& value) {
    mzIDispatchC object;
    if (!readCallResult(resolveWrappedValue(value), &object)) {
        throwTypeCastError();
    }
    return object;
}

mzIDispatchC argumentToDispatch(const proxyAutoTypeCastC& entry) {
    return argumentToDispatch(entry.m_value);
}

// allowNonNumeric lifts only the check of the value's kind. getInt still has the last word, so a
// value it cannot read as an integer throws in both modes.
int32_t argumentToInt(const mzComVariantC& value, bool allowNonNumeric) {
    const mzComVariantC resolved = resolveDefaultValue(value);
    if (!allowNonNumeric && !resolved.isNumeric()) {
        throwTypeCastError();
    }
    int32_t number = 0;
    if (resolved.getInt(&number) != 0) {
        throwTypeCastError();
    }
    return number;
}

namespace {

// The engine's character-set objects: the factory's third operation after those of
// mzIUnknown makes a converter, the converter's second converts.
struct mzICharsetConverter : mzIUnknown {
    // Holds the first place after the operations of mzIUnknown. Calls go by position in the
    // virtual table, so removing or reordering this entry would make convert reach another
    // operation.
    virtual uint32_t reserved1() = 0;
    virtual uint32_t convert(const mzComStringC& input, mzComStringC& output) = 0;

protected:
    // Protected and not virtual: the object cannot be deleted through this interface, and the
    // destructor adds no entry to the table. The reference is given back through its cell instead.
    ~mzICharsetConverter() = default;
};

struct mzICharsetFactory : mzIUnknown {
    // The two reserved entries keep makeConverter in third place; they are never called here.
    virtual uint32_t reserved1() = 0;
    virtual uint32_t reserved2() = 0;
    virtual uint32_t makeConverter(const mzComStringC& from, const mzComStringC& to,
                                   mzComCellS& out) = 0;

protected:
    ~mzICharsetFactory() = default;
};

} // namespace

// Works in two stages: the factory makes a converter for the pair of character sets, then the
// converter does the work. Each object is held in a cell that every path resets before leaving.
int32_t convertString(const char* source, const mzComStringC& input, const char* target,
                      mzComStringC* output) {
    MZ_TRACE_FRAME("convertString");
    *output = input;
    mzComCellS factoryCell;
    if (mzComCreateObject(mzComIIDs::mzICharsetFactory, mzComIIDs::mzICharsetFactory,
                          factoryCell) != 0 ||
        factoryCell.pointer == nullptr) {
        // Status 0 with a null pointer counts as a failure too, and the cell is reset whichever of
        // the two tests failed.
        mzComCellReset(factoryCell);
        return 0;
    }
    auto* factory = static_cast<mzICharsetFactory*>(factoryCell.pointer);
    MZ_LOG_TRACE("Checkpoint");
    mzComCellS converterCell;
    const uint32_t made =
        factory->makeConverter(mzComStringC(source), mzComStringC(target), converterCell);
    // The factory is needed only to make the converter. Letting it go before the outcome is
    // checked covers success and failure with one reset; factory must not be used after this line.
    mzComCellReset(factoryCell);
    if (made != 0 || converterCell.pointer == nullptr) {
        mzComCellReset(converterCell);
        return 0;
    }
    MZ_LOG_TRACE("Checkpoint");
    auto* converter = static_cast<mzICharsetConverter*>(converterCell.pointer);
    const uint32_t converted = converter->convert(input, *output);
    // The status is already kept in converted, so the converter can be let go before it is
    // examined, again with one reset for both outcomes.
    mzComCellReset(converterCell);
    if (converted != 0) {
        MZ_LOG_TRACE("translate fail");
        return 0;
    }
    return 1;
}

} // namespace KivoCadComm
