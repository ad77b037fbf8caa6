// The engine's class "comadapter.dspwrapper": holds a Windows automation object for the
// plug-in ("mzIComDispatchWrapper") and forwards calls by name to it: the name is looked up
// with the object's GetIDsOfNames, the call made with Invoke (a put names its value
// DISPID_PROPERTYPUT; the arguments go last first, as Invoke takes them). Empty values, booleans,
// integers of 32 bits, reals and texts pass both ways. Not built: objects and arrays as arguments
// or results (such a call fails with code 1 and an error object that says so).

#include "internal/kivoCallable.h"
#include "internal/kivoEngine.h"
#include "kivocore/mzIComDispatchWrapper.h"

#include "os/osComTypes.h"

#include <cstdio>
#include <mutex>
#include <vector>

namespace {

constexpr const char16_t* kWrapperSource = u"comadapter.dspwrapper";
constexpr uint16_t kWrappedCallFlags =
    kOsDispatchMethod | kOsDispatchPropertyGet | kOsDispatchPropertyPut | 8; // 8: put by reference

// A script value as a Windows call's argument; false for a kind the bridge does not pass.
bool wrapperArgumentOf(const kivoValueC& value, osVariantS* out) {
    switch (value.kind()) {
    case mzVariantKindE::Empty:
        out->m_type = kOsVtEmpty;
        return true;
    case mzVariantKindE::Bool:
        out->m_type = kOsVtBool;
        return value.toBool(&out->m_bool);
    case mzVariantKindE::Int:
    case mzVariantKindE::Int64:
        out->m_type = kOsVtI4;
        return value.toInt(&out->m_int);
    case mzVariantKindE::Double:
        out->m_type = kOsVtR8;
        return value.toDouble(&out->m_double);
    case mzVariantKindE::String:
        out->m_type = kOsVtBstr;
        out->m_text = value.text();
        return true;
    default:
        return false;
    }
}

// A Windows call's result as a script value; false for a kind the bridge does not pass.
bool wrapperResultOf(const osVariantS& value, kivoValueC* out) {
    switch (value.m_type) {
    case kOsVtEmpty:
        *out = kivoValueC();
        return true;
    case kOsVtBool:
        *out = kivoValueC::ofBool(value.m_bool);
        return true;
    case kOsVtI4:
        *out = kivoValueC::ofInt(value.m_int);
        return true;
    case kOsVtR8:
        *out = kivoValueC::ofDouble(value.m_double);
        return true;
    case kOsVtBstr:
        *out = kivoValueC::ofText(value.m_text);
        return true;
    default:
        return false;
    }
}

std::u16string wrapperStatusText(osHResult status) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(status));
    return std::u16string(text, text + std::char_traits<char>::length(text));
}

// One forwarded call: the arguments in the order Invoke takes them and what came back.
struct wrappedCallS {
    std::vector<osVariantS> arguments;
    int32_t namedPut = kOsDispIdPropertyPut;
    osVariantS result;
    osExcepInfoS exception;
};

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

    uint32_t invokeByName(const mzComStringC& name, uint32_t flags,
                          const mzComVariantArrayC& arguments, mzComVariantC& result,
                          mzComCellS& error) override {
        osIDispatch* target = wrapped();
        const osReleaseOnExitT<osIDispatch> targetScope(target);
        if (target == nullptr) {
            return kivoCallFailed(error, kWrapperSource, u"no Windows object is wrapped", 1);
        }
        const std::u16string member = kivoCallName(name);
        const char16_t* names[] = {member.c_str()};
        int32_t id = 0;
        const osHResult found =
            target->GetIDsOfNames(kOsIidNull, names, 1, kOsLocaleSystemDefault, &id);
        if (!osSucceeded(found)) {
            return kivoCallFailed(
                error, kWrapperSource,
                u"'" + member + u"' is not a member (" + wrapperStatusText(found) + u")", found);
        }
        wrappedCallS call;
        if (!argumentsOf(arguments, &call.arguments)) {
            return kivoCallFailed(
                error, kWrapperSource,
                u"objects, arrays and integers beyond 32 bits are not passed to the wrapped object",
                1);
        }
        const uint16_t callFlags = static_cast<uint16_t>(flags & kWrappedCallFlags);
        const osHResult status = invokeWrapped(*target, id, callFlags, call);
        if (!osSucceeded(status)) {
            return failedCall(member, status, call.exception, error);
        }
        kivoValueC value;
        if (!wrapperResultOf(call.result, &value)) {
            return kivoCallFailed(error, kWrapperSource,
                                  u"objects and arrays are not passed from the wrapped object", 1);
        }
        return kivoSetCallResult(result, std::move(value)) ? 0 : 1;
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
    // The call's arguments, last first; false when one does not pass.
    static bool argumentsOf(const mzComVariantArrayC& arguments, std::vector<osVariantS>* out) {
        const std::vector<kivoValueC> values = kivoCallArguments(arguments);
        out->resize(values.size());
        for (size_t i = 0; i < values.size(); ++i) {
            if (!wrapperArgumentOf(values[i], &(*out)[values.size() - 1 - i])) {
                return false;
            }
        }
        return true;
    }

    // Invoke; a call that raises answers DISP_E_EXCEPTION.
    static osHResult invokeWrapped(osIDispatch& target, int32_t id, uint16_t flags,
                                   wrappedCallS& call) {
        osDispParamsS parameters;
        parameters.m_arguments = call.arguments.data();
        parameters.m_argumentCount = static_cast<uint32_t>(call.arguments.size());
        if ((flags & kOsDispatchPropertyPut) != 0) {
            parameters.m_namedIds = &call.namedPut;
            parameters.m_namedCount = 1;
        }
        uint32_t argumentError = 0;
        try {
            return target.Invoke(id, kOsIidNull, kOsLocaleUserDefault, flags, &parameters,
                                 &call.result, &call.exception, &argumentError);
        } catch (...) {
            return kOsDispException;
        }
    }

    // The error of a failed call: the object's own source and description when it gave them.
    static uint32_t failedCall(const std::u16string& member, osHResult status,
                               const osExcepInfoS& exception, mzComCellS& error) {
        std::u16string source = exception.m_source.empty() ? kWrapperSource : exception.m_source;
        std::u16string description = exception.m_description;
        if (description.empty()) {
            description =
                status == kOsDispException
                    ? u"the call of '" + member + u"' raised an exception"
                    : u"the call of '" + member + u"' failed (" + wrapperStatusText(status) + u")";
        }
        return kivoCallFailed(error, std::move(source), std::move(description), status);
    }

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
