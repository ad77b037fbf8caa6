// The module's one-line calls and conversions, each a short composition of the runtime's call
// by name, variants, counted pointers and identities.

#include "runtime/com/mzComModuleCalls.h"

#include "runtime/com/mzComEngine.h"

#include <utility>

namespace {

// Calls methods by name with fixed argument shapes and converts between variants, objects and
// interface pointers. The invoke functions fill an argument array and pass through this helper,
// which only reorders the parameters for invokeByName. Calls that expect an object go through
// invokeToDispatch instead, which adds the conversion of the result and its error. The rest store
// script results or query interfaces, and nothing is kept between calls.
int32_t callWith(const mzIDispatchC& target, const mzComStringC& name, uint32_t flags,
                 mzComVariantC& result, const mzComVariantArrayC& arguments) {
    return mzIDispatchC::invokeByName(target, name, flags, arguments, result);
}

} // namespace

int32_t invokeNoArgs(const mzIDispatchC& target, const mzComStringC& name, uint32_t flags,
                     mzComVariantC& result) {
    return callWith(target, name, flags, result, mzComVariantArrayC());
}

int32_t invokeWithText(const mzIDispatchC& target, const mzComStringC& name, uint32_t flags,
                       mzComVariantC& result, mzComStringC text) {
    mzComVariantArrayC arguments;
    appendArgument(arguments, mzComVariantC(text));
    return callWith(target, name, flags, result, arguments);
}

int32_t invokeWithTwoTexts(const mzIDispatchC& target, const mzComStringC& name, uint32_t flags,
                           mzComVariantC& result, mzComStringC first, mzComStringC second) {
    mzComVariantArrayC arguments;
    // The inner call runs first, so first becomes argument 0 and second argument 1; the outer call
    // appends to the array that the inner one hands back.
    appendArgument(appendArgument(arguments, mzComVariantC(first)), mzComVariantC(second));
    return callWith(target, name, flags, result, arguments);
}

int32_t invokeWithTextAndVariant(const mzIDispatchC& target, const mzComStringC& name,
                                 uint32_t flags, mzComVariantC& result, mzComStringC text,
                                 mzComVariantC value) {
    mzComVariantArrayC arguments;
    appendArgument(appendArgument(arguments, mzComVariantC(text)), value);
    return callWith(target, name, flags, result, arguments);
}

int32_t invokeWithTextObjectText(const mzIDispatchC& target, const mzComStringC& name,
                                 uint32_t flags, mzComVariantC& result, const char* first,
                                 const mzComPtrT<mzIUnknown>& object, const char* second) {
    mzComVariantArrayC arguments;
    appendArgument(arguments, mzComVariantC(first));
    // The object is asked for its mzIUnknown first, so the variant holds that answer and not the
    // pointer as given.
    appendArgument(arguments, mzComVariantC(queryUnknown(object)));
    appendArgument(arguments, mzComVariantC(second));
    return callWith(target, name, flags, result, arguments);
}

int32_t invokeNoArgsToDispatch(const mzIDispatchC& target, const mzComStringC& name, uint32_t flags,
                               mzComPtrT<mzIDispatch>* out) {
    // With no error pointer given, a failure is found only through the code and the thread's last
    // exception.
    return invokeToDispatch(target, name, flags, mzComVariantArrayC(), out, nullptr);
}

int32_t invokeToDispatch(const mzIDispatchC& target, const mzComStringC& name, uint32_t flags,
                         const mzComVariantArrayC& arguments, mzComPtrT<mzIDispatch>* out,
                         mzComPtrT<mzIException>* error) {
    mzComVariantC result;
    const int32_t code = mzIDispatchC::invokeByName(target, name, flags, arguments, result, error);
    // A failed call returns before out is touched, so out may still hold an older object; callers
    // must check the code first.
    if (code != 0) {
        return code;
    }
    // True means that no object was found. A call that succeeds with code 0 but yields the number
    // 5 gets here, reports the conversion error and returns 1.
    if (variantObjectToDispatch(result, out)) {
        (void)mzIDispatchC::setConversionError(target, name, flags, arguments, error);
        return 1;
    }
    return 0;
}

bool variantObjectToDispatch(const mzComVariantC& variant, mzComPtrT<mzIDispatch>* out) {
    // Emptied first, so that a variant without an object cannot leave an earlier pointer in place.
    out->reset();
    mzComPtrT<mzIUnknown> object;
    if (variant.getObject(&object) == 0 && object.isValid()) {
        // An object that does not answer for mzIDispatch leaves out empty, which counts as no
        // object just like a variant of another kind.
        out->queryFrom(object);
    }
    return !out->isValid();
}

void setResultDispatch(proxyAutoTypeCastC& entry, mzIDispatchC object) {
    entry.m_value.setObject(queryUnknown(object));
}

void setResultInt(proxyAutoTypeCastC& entry, int32_t value) {
    entry.m_value.setInt(value);
}

void setResultString(proxyAutoTypeCastC& entry, mzComStringC text) {
    entry.m_value.setString(text);
}

mzComPtrT<mzIUnknown> queryInterfaceAs(const mzComCellS& source, const mzIIDS& iid) {
    // Stays empty both for an empty source and for a refused query, as the code is dropped;
    // queryInterfaceInto is the form that keeps it.
    mzComPtrT<mzIUnknown> answer;
    if (mzIUnknown* object = mzComCellGet(source)) {
        (void)object->QueryInterface(iid, answer);
    }
    return answer;
}

uint32_t queryInterfaceInto(mzIUnknown* object, const mzIIDS& iid, mzComCellS& out) {
    // For a null object out is left as it was, so a 1 does not mean that out is empty.
    return object != nullptr ? object->QueryInterface(iid, out) : 1;
}

uint32_t createCharsetFactory(const char* className, mzComPtrT<mzIUnknown>* out) {
    // The identity is fixed and only the class name varies, so the class named must answer for
    // mzICharsetFactory.
    return mzComCreateObject(className, mzComIIDs::mzICharsetFactory, *out);
}

void* identityCast(void* object) {
    return object;
}

void noOperation() {}
