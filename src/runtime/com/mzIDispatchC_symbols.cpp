// mzIDispatchC: default values, script symbol references, creation and lookup by name, and the
// variant operations built on them. Every walk along default members or references is bounded
// by kDispatchChainLimit, so that an object that answers itself cannot hang a call.

#include "runtime/com/mzIDispatchC.h"

#include "runtime/com/mzComEngine.h"
#include "runtime/com/mzLogChannel.h"

namespace {

// Callers need to test only the pointer: a failed conversion and a variant without an object both
// come out as empty.
mzComPtrT<mzIUnknown> objectOf(const mzComVariantC& variant) {
    mzComPtrT<mzIUnknown> object;
    if (variant.toObject(&object) != 0) {
        // Drops anything a failed conversion may have left in the pointer.
        object.reset();
    }
    return object;
}

// Accepts any variant, because asSymbolRef answers an empty reference for an empty object.
mzComPtrT<mzScriptSymbolRefI> symbolRefOf(const mzComVariantC& variant) {
    mzComPtrT<mzScriptSymbolRefI> reference;
    mzIDispatchC::asSymbolRef(objectOf(variant), &reference);
    return reference;
}

// With the limit of 32 the text reads, for example, "symbol references followed 32 times without
// an end: given up".
void reportEndlessChain(const char* what) {
    MZ_LOG_ERROR(mzComStringC(what) + " followed " + mzComStringC::number(kDispatchChainLimit) +
                 " times without an end: given up");
}

} // namespace

// ---- default values and symbol references ---------------------------------------------------

mzComVariantC mzIDispatchC::defaultValue(const mzIDispatchC& target) {
    mzComVariantC result;
    if (!target.isValid()) {
        return result;
    }
    const mzComStringC defaultMember;
    const mzComVariantArrayC none;
    mzComPtrT<mzIException> dropped;
    mzIDispatchC current = target;
    // Counts from 1 because the call comes before the limit test: at most 32 calls are made, and a
    // plain value found by the 32nd is still answered.
    for (int32_t calls = 1;; ++calls) {
        dropped.reset();
        // result is not emptied between rounds. When a later call fails without writing to it, the
        // value of the call before is answered; when the first one does, the empty variant.
        if (current->invokeByName(defaultMember, kDispatchMethod, none, result, dropped) != 0) {
            return result;
        }
        // A plain value and an object that refuses mzIDispatch both leave next empty and end the
        // walk with result.
        mzIDispatchC next(objectOf(result));
        if (!next.isValid()) {
            return result;
        }
        if (calls >= kDispatchChainLimit) {
            reportEndlessChain("default members");
            // result still holds an object here, so a new empty variant is answered in its place.
            return mzComVariantC();
        }
        // current holds its own reference, which keeps the object alive while the next call
        // overwrites result.
        current = std::move(next);
    }
}

mzComVariantC mzIDispatchC::resolveSymbolRef(const mzIDispatchC& target) {
    mzIDispatchC current = target;
    // steps is the number of references already followed. 32 may be followed; the walk is given up
    // only if the object reached by the 32nd is again a reference.
    for (int32_t steps = 0;; ++steps) {
        const mzComPtrT<mzScriptSymbolRefI> reference(current);
        if (!reference.isValid()) {
            break;
        }
        if (steps >= kDispatchChainLimit) {
            reportEndlessChain("symbol references");
            // Otherwise the answer would be the reference at which the walk happened to stop.
            current.reset();
            break;
        }
        mzComPtrT<mzIUnknown> object;
        // current is replaced only after this succeeds, so a reference whose value is no object is
        // itself the answer.
        if (symbolValue(reference).toObject(&object) != 0) {
            break;
        }
        // Becomes empty when the object refuses mzIDispatch, and the empty pointer is then the
        // answer.
        current = mzIDispatchC(object);
        if (!current.isValid()) {
            break;
        }
    }
    return mzComVariantC(mzComPtrT<mzIUnknown>(current));
}

bool mzIDispatchC::isDispatch(const mzComPtrT<mzIUnknown>& object) {
    mzComPtrT<mzIUnknown> unknown;
    // The second question, for mzIDispatch, is put to the mzIUnknown the object answers here, not
    // to the pointer passed in.
    if (!object.isValid() || object->QueryInterface(mzIIDSOf<mzIUnknown>(), unknown) != 0) {
        return false;
    }
    return mzComPtrT<mzIDispatch>(unknown).isValid();
}

bool mzIDispatchC::isSymbolRef(const mzComPtrT<mzIUnknown>& object) {
    return mzComPtrT<mzScriptSymbolRefI>(object).isValid();
}

void mzIDispatchC::asSymbolRef(const mzComPtrT<mzIUnknown>& object,
                               mzComPtrT<mzScriptSymbolRefI>* out) {
    // out must not be null. It is emptied even when object is empty, so a caller never keeps an
    // older reference by mistake.
    out->reset();
    if (object.isValid()) {
        (void)object->QueryInterface(mzIIDSOf<mzScriptSymbolRefI>(), *out);
    }
}

mzComVariantC mzIDispatchC::symbolValue(const mzComPtrT<mzScriptSymbolRefI>& reference) {
    mzComVariantC value;
    // Whatever a failed read wrote to value is dropped.
    if (symbolValueInto(reference, &value) != 0) {
        return mzComVariantC();
    }
    return value;
}

int32_t mzIDispatchC::symbolValueInto(const mzComPtrT<mzScriptSymbolRefI>& reference,
                                      mzComVariantC* out) {
    // A null out is accepted and gives 1 as well. On this path *out is not emptied, so callers
    // must look at the code.
    if (!reference.isValid() || out == nullptr) {
        return 1;
    }
    return static_cast<int32_t>(reference->referencedValue(*out));
}

int32_t mzIDispatchC::symbolFlags(const mzComPtrT<mzScriptSymbolRefI>& reference) {
    int32_t flags = 0;
    // A failed read counts as no flags, so tests of bit 0 treat such a reference as not active.
    if (!reference.isValid() || reference->referenceFlags(&flags) != 0) {
        return 0;
    }
    return flags;
}

// ---- creation and lookup by name ------------------------------------------------------------

mzIDispatchC mzIDispatchC::createObject(const char* className) {
    mzComPtrT<mzIUnknown> object;
    // The object is requested by the mzIDispatch identity but received as mzIUnknown, so the
    // constructor below asks for mzIDispatch once more.
    if (mzComCreateObject(className, mzComIIDs::mzIDispatch, object) != 0) {
        return mzIDispatchC();
    }
    return mzIDispatchC(object);
}

mzIDispatchC mzIDispatchC::getObject(const char* name, int32_t flags) {
    mzComPtrT<mzIUnknown> object;
    // The cast keeps the bit pattern: flags of -1 are passed on as 4294967295.
    if (mzComGetObject(name, mzComIIDs::mzIDispatch, static_cast<uint32_t>(flags), object, 0) !=
        0) {
        return mzIDispatchC();
    }
    return mzIDispatchC(object);
}

// The same lookup with an identity in place of a text name.
mzIDispatchC mzIDispatchC::getObject(const mzIIDS& name, int32_t flags) {
    mzComPtrT<mzIUnknown> object;
    if (mzComGetObject(name, mzComIIDs::mzIDispatch, static_cast<uint32_t>(flags), object, 0) !=
        0) {
        return mzIDispatchC();
    }
    return mzIDispatchC(object);
}

// ---- variant operations ---------------------------------------------------------------------

mzComVariantC resolveDefaultValue(const mzComVariantC& variant) {
    const mzIDispatchC object = variantToDispatchC(variant);
    // An object whose first default call fails without giving a value turns into the empty
    // variant; it is not handed back as the object.
    return object.isValid() ? mzIDispatchC::defaultValue(object) : variant;
}

mzComVariantC resolveWrappedValue(const mzComVariantC& variant) {
    const mzComPtrT<mzScriptSymbolRefI> reference = symbolRefOf(variant);
    // Flags of 3 have bit 0 set and give the referenced value; flags of 2 give the copy. Only one
    // reference is followed, so the value may again be a reference.
    if (reference.isValid() && (mzIDispatchC::symbolFlags(reference) & 1) != 0) {
        return mzIDispatchC::symbolValue(reference);
    }
    return variant;
}

mzComVariantC resolveSymbolChain(const mzComVariantC& variant) {
    mzComVariantC current = variant;
    for (int32_t steps = 0;; ++steps) {
        const mzComPtrT<mzScriptSymbolRefI> reference = symbolRefOf(current);
        if (!reference.isValid()) {
            return current;
        }
        // Tested only while current is still a reference, so a value reached after exactly 32
        // references is answered.
        if (steps >= kDispatchChainLimit) {
            reportEndlessChain("symbol references");
            return mzComVariantC();
        }
        current = mzIDispatchC::symbolValue(reference);
    }
}

mzComVariantC innermostSymbolRef(const mzComVariantC& variant) {
    mzComVariantC resolved = resolveWrappedValue(variant);
    mzComPtrT<mzScriptSymbolRefI> reference = symbolRefOf(resolved);
    if (!reference.isValid()) {
        return resolved;
    }
    for (int32_t steps = 0;; ++steps) {
        // Looks one reference ahead: reference moves on only when its value is again a reference,
        // so it ends as the last one of the chain.
        mzComPtrT<mzScriptSymbolRefI> next = symbolRefOf(mzIDispatchC::symbolValue(reference));
        if (!next.isValid()) {
            break;
        }
        // The limit counts the moves from the first reference; after 32 of them a further
        // reference ends the walk with the empty variant.
        if (steps >= kDispatchChainLimit) {
            reportEndlessChain("symbol references");
            return mzComVariantC();
        }
        reference = std::move(next);
    }
    return mzComVariantC(mzComPtrT<mzIUnknown>(reference));
}

mzComVariantC dereferenceObject(const mzComVariantC& variant) {
    const mzIDispatchC object = variantToDispatchC(variant);
    // A symbol reference that does not answer mzIDispatch is not followed here but copied.
    return object.isValid() ? mzIDispatchC::resolveSymbolRef(object) : variant;
}

mzIDispatchC variantToDispatchC(const mzComVariantC& variant) {
    return mzIDispatchC(objectOf(variant));
}

mzIDispatchC variantToSymbolRef(const mzComVariantC& variant) {
    const mzComPtrT<mzIUnknown> object = objectOf(variant);
    // The object must answer both interfaces: a symbol reference that refuses mzIDispatch gives
    // the empty pointer.
    return mzIDispatchC::isSymbolRef(object) ? mzIDispatchC(object) : mzIDispatchC();
}

bool isDispatch(const mzComVariantC& variant) {
    return variantToDispatchC(variant).isValid();
}

bool isObject(const mzComVariantC& variant) {
    // Also true for objects that are not callable by name, unlike isDispatch.
    return objectOf(variant).isValid();
}

bool isActiveSymbolRef(const mzComVariantC& variant) {
    // No test for an empty reference is needed, since symbolFlags answers 0 for it.
    return (mzIDispatchC::symbolFlags(symbolRefOf(variant)) & 1) != 0;
}

mzIDispatchC makeSymbolRef() {
    mzComPtrT<mzIUnknown> reference;
    if (mzComCreateObject("MZSCR.Symbol", mzComIIDs::mzScriptSymbolRefI, reference) != 0) {
        return mzIDispatchC();
    }
    return mzIDispatchC(reference);
}

mzIDispatchC makeSymbolRef(const mzComVariantC& value) {
    const mzIDispatchC reference = makeSymbolRef();
    // The call below dereferences the pointer, so an engine that made no object must end here.
    if (!reference.isValid()) {
        return reference;
    }
    // The value is stored by writing the default property, hence the empty name. The code and the
    // error of that write are dropped, so the reference is answered whatever the outcome.
    mzComVariantArrayC arguments;
    (void)arguments.append(value);
    mzComVariantC result;
    mzComPtrT<mzIException> dropped;
    (void)reference->invokeByName(mzComStringC(), kDispatchPropertyPut, arguments, result, dropped);
    return reference;
}
