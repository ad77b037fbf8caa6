// The small tool classes: "qtrtools.process" (the process id), "qtrtools.exception" (a store
// of Number, Source, Description) and "qtrtools.matrix4x4" (no member is called; it only lives
// and dies), and the creation of any class through the engine.

#include "internal/coreBridge.h"
#include "internal/services.h"
#include "internal/tools.h"

#include <unistd.h>

namespace kivocat::internal {

// Builds three small script objects and creates an object of any class by name through the engine.
// The makers only set up members on a fresh object. createThroughEngine goes from the engine to
// its factory, then to the new object and its mzIDispatch, and releases each interface once the
// next step no longer needs it.
objectRefC makeProcessTool() {
    objectRefC p = makeObject(nextLabel(u"qtrtools.process"));
    p->getter(
        u"CurrentPID", [](callS&) { return variantC(int32_t(getpid())); }, 0);
    return p;
}

objectRefC makeExceptionTool() {
    objectRefC e = makeObject(nextLabel(u"qtrtools.exception"));
    e->value(u"Number", int32_t(0));
    e->value(u"Source", u"");
    e->value(u"Description", u"");
    return e;
}

objectRefC makeMatrixTool() {
    return makeObject(nextLabel(u"qtrtools.matrix4x4"));
}

// Answers true with *out set, or false with *why set and *out left as it was, so both pointers
// must be valid.
bool createThroughEngine(std::u16string_view className, variantC* out, std::u16string* why) {
    mzComCellS engine;
    if (!internal::engine(engine)) {
        *why = u"no engine to create '" + std::u16string(className) + u"'";
        return false;
    }
    mzComCellS table;
    const bool hasTable = engine.pointer->QueryInterface(mzIIDS("mzIComEngineFactory"), table) == 0;
    engine.pointer->Release();
    mzComCellS made;
    const bool created =
        hasTable &&
        static_cast<mzIComEngineFactory*>(table.pointer)
                ->createClassObject(nullptr, mzIIDS(toUtf8(className).c_str()), made) == 0;
    // Only a successful query put an interface into table, so there is nothing to release
    // otherwise.
    if (hasTable) {
        table.pointer->Release();
    }
    // A status of 0 without an object counts as a failure too.
    if (!created || made.pointer == nullptr) {
        *why = u"cannot create '" + std::u16string(className) + u"'";
        return false;
    }
    mzComCellS dispatch;
    const bool callable = made.pointer->QueryInterface(mzIIDS("mzIDispatch"), dispatch) == 0;
    made.pointer->Release();
    if (!callable) {
        *why = u"'" + std::u16string(className) + u"' is not called by name";
        return false;
    }
    *out = variantC(dispatch.pointer);
    dispatch.pointer->Release();
    return true;
}

} // namespace kivocat::internal
