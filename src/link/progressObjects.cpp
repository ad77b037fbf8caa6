// The catalogue's progress objects (see progressObjects.h).

#include "link/progressObjects.h"

#include "link/typedCalls.h"

namespace KivoCadXchg {

namespace {

// Each call makes its own factory and passes the arguments on in the order given. A factory that
// cannot be made and a failing call both end in an empty object, so callers have just one case to
// test.
template <class... Args> mzIDispatchC factoryObject(const char16_t* method, const Args&... args) {
    const mzIDispatchC factory = mzIDispatchC::createObject("progress.factory");
    mzIDispatchC made;
    if (!factory.isValid() ||
        KivoCadComm::invoke(factory, mzComStringC(method), kDispatchMethod, &made, args...) != 0) {
        return mzIDispatchC();
    }
    return made;
}

// The answer goes into a variant that is thrown away, so a progress display that fails does not
// disturb the work it reports on.
template <class... Args>
void callProgress(const mzIDispatchC& progress, const char16_t* method, const Args&... args) {
    mzComVariantC ignored;
    (void)KivoCadComm::invoke(progress, mzComStringC(method), kDispatchMethod, &ignored, args...);
}

} // namespace

// The flag travels as an integer: createProgress(0, 100, 1, true) sends 0, 100, 1 and 1.
mzIDispatchC createProgress(double low, double high, double step, bool flag) {
    return factoryObject(u"CreateProgress", low, high, step, flag ? 1 : 0);
}

mzIDispatchC createMarquee() {
    return factoryObject(u"CreateMarquee");
}

// Sends high alone; the two-number overload uses the same method name, and only the number of
// arguments tells them apart.
void setProgressRange(const mzIDispatchC& progress, double high) {
    callProgress(progress, u"SetRange", high);
}

void setProgressRange(const mzIDispatchC& progress, double low, double high) {
    callProgress(progress, u"SetRange", low, high);
}

void setProgressText(const mzIDispatchC& progress, const mzComStringC& text) {
    callProgress(progress, u"SetText", text);
}

} // namespace KivoCadXchg
