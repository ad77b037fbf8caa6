// The engine's class "comadapter.dspwrapper": holds a Windows automation object for the
// plug-in ("mzIComDispatchWrapper"). Forwarding calls by name to the wrapped object is not
// built: every call by name fails with code 1 and an error object that says so.

#include "internal/kivoCallable.h"
#include "internal/kivoEngine.h"
#include "kivocore/mzIComDispatchWrapper.h"

#include "os/osComTypes.h"

#include <mutex>

namespace {

constexpr const char16_t* kSource = u"comadapter.dspwrapper";

class kivoDispatchWrapperC final : public kivoCallableT<mzIDispatch> {
public:
    kivoDispatchWrapperC() : kivoCallableT({"mzIDispatch"}) {}
    ~kivoDispatchWrapperC() override { wrap(nullptr); }

    uint32_t QueryInterface(const mzIIDS& iid, mzComCellS& out) override {
        if (kivoIsIdentity(iid, "mzIComDispatchWrapper")) {
            kivoHandOut(out, &m_wrapper);
            return 0;
        }
        return kivoCallableT::QueryInterface(iid, out);
    }

    uint32_t invokeByName(const mzComStringC&, uint32_t, const mzComVariantArrayC&, mzComVariantC&,
                          mzComCellS& error) override {
        return kivoCallFailed(error, kSource, u"calls to the wrapped object are not built", 1);
    }

    void wrap(osIDispatch* object) {
        if (object != nullptr) {
            object->AddRef();
        }
        osIDispatch* old = nullptr;
        {
            const std::lock_guard<std::mutex> lock(m_lock);
            old = m_wrapped;
            m_wrapped = object;
        }
        if (old != nullptr) {
            old->Release();
        }
    }

    osIDispatch* wrapped() {
        const std::lock_guard<std::mutex> lock(m_lock);
        if (m_wrapped != nullptr) {
            m_wrapped->AddRef();
        }
        return m_wrapped;
    }

private:
    class wrapperPartC final : public kivoPartT<mzIComDispatchWrapper> {
    public:
        explicit wrapperPartC(kivoDispatchWrapperC* owner) : kivoPartT(owner), m_object(owner) {}

        uint32_t setWrappedDispatch(void* windowsDispatch) override {
            m_object->wrap(static_cast<osIDispatch*>(windowsDispatch));
            return 0;
        }
        uint32_t wrappedDispatch(void** out) override {
            if (out == nullptr) {
                return 1;
            }
            *out = m_object->wrapped();
            return 0;
        }

    private:
        kivoDispatchWrapperC* m_object;
    };

    std::mutex m_lock;
    osIDispatch* m_wrapped = nullptr;
    wrapperPartC m_wrapper{this};
};

} // namespace

mzIUnknown* kivoNewDispatchWrapper() {
    return static_cast<mzIDispatch*>(new kivoDispatchWrapperC);
}
