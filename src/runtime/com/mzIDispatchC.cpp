// mzIDispatchC: the calling thread's last exception, the core call by name on which every typed
// call is built, the conversion-error report and the chain text of an error.

#include "runtime/com/mzIDispatchC.h"

#include "runtime/com/internal/dispatchLastException.h"
#include "runtime/com/mzComServerStateEventC.h"
#include "runtime/com/proxyObjectC.h"

#include "runtime/base/mzThreadLocalStorageMgrT.h"

namespace {

using lastExceptionStoreT = mzThreadLocalStorageMgrT<mzComPtrT<mzIException>>;

// Drops the last exception of every thread when the server stops, so that no error object of a
// stopped server outlives it in a thread's cell.
class clearLastErrorC final : public mzComServerStateEventC {
public:
    clearLastErrorC() : mzComServerStateEventC(0) {}
    uint32_t serverInit() override { return 0; }
    uint32_t serverDone() override {
        if (lastExceptionStoreT* store = lastExceptionStoreT::existing()) {
            store->clear();
        }
        return 0;
    }
};

} // namespace

mzComServerStateEventC& clearLastErrorObserver() {
    // Made on first use, destroyed (unlinked) when the module is unloaded.
    static clearLastErrorC observer;
    return observer;
}

mzComPtrT<mzIException>& dispatchLastException() {
    // A store of last exceptions never exists without the observer that empties it.
    (void)clearLastErrorObserver();
    return lastExceptionStoreT::instance()->local();
}

mzComPtrT<mzIException>& clearedLastException() {
    mzComPtrT<mzIException>& cell = dispatchLastException();
    cell.reset();
    return cell;
}

void putDispatchError(mzComCellS& cell, const char16_t* source, const char16_t* description) {
    makeException(cell, source, description);
}

mzIDispatchC::mzIDispatchC(const mzComPtrT<mzIUnknown>& object) : mzComPtrT(object) {}

mzIDispatchC::mzIDispatchC(proxyObjectC* object) : mzComPtrT(static_cast<mzIDispatch*>(object)) {}

int32_t mzIDispatchC::invokeByName(const mzIDispatchC& target, const mzComStringC& name,
                                   uint32_t flags, const mzComVariantArrayC& arguments,
                                   mzComVariantC& result, mzComPtrT<mzIException>* /*error*/) {
    mzComPtrT<mzIException>& cell = clearedLastException();
    if (target.isValid()) {
        return static_cast<int32_t>(target->invokeByName(name, flags, arguments, result, cell));
    }
    putDispatchError(cell, u"Invoke", u"Call on NULL object");
    return 1;
}

int32_t mzIDispatchC::setConversionError(const mzIDispatchC& /*target*/, const mzComStringC& name,
                                         uint32_t /*flags*/,
                                         const mzComVariantArrayC& /*arguments*/,
                                         mzComPtrT<mzIException>* error) {
    const mzComTextC description =
        u"Error convert return value in method '" + name.toStdWString() + u"'";
    mzComCellS& cell = error != nullptr ? static_cast<mzComCellS&>(*error)
                                        : static_cast<mzComCellS&>(clearedLastException());
    makeException(cell, u"Typeconversion", description);
    return 0;
}

mzComPtrT<mzIException> mzIDispatchC::lastException() {
    return dispatchLastException();
}

bool mzIDispatchC::lastExceptionText(mzComStringC* out) {
    return exceptionChainText(dispatchLastException(), out, mzComStringC(u"\n"));
}

bool mzIDispatchC::checkValid(const mzIDispatchC& target) {
    mzComPtrT<mzIException>& cell = clearedLastException();
    if (target.isValid()) {
        return true;
    }
    putDispatchError(cell, u"Dispatch Call", u"Empty Object");
    return false;
}

bool exceptionChainText(const mzComPtrT<mzIException>& error, mzComStringC* out,
                        const mzComStringC& separator) {
    *out = mzComStringC();
    if (!error.isValid()) {
        return false;
    }
    const mzComTextC text = mzComExceptionToString(error, separator.toStdWString());
    *out = mzComStringC::fromUtf16(text.data(), static_cast<int32_t>(text.size()));
    return !out->isEmpty();
}

mzComVariantArrayC& appendArgument(mzComVariantArrayC& arguments, const mzComVariantC& value) {
    (void)arguments.append(value);
    return arguments;
}
