// Test access to a string service at its interface (see stringServiceProbe.h).

#include "stringServiceProbe.h"

#include <cstdio>
#include <stdexcept>

#include "runtime/base/KivoStartupLoader.h"
#include "runtime/com/mzComObjPtrT.h"
#include "runtime/com/mzIByteReceiverImpl.h"
#include "runtime/com/stringFallbackImplC.h"

namespace {

// The core library's service, bound once per process.
mzIStringService* coreStringService() {
    static coreServiceT<mzIStringService> service(u"KivoCore", "getStringService");
    return service.get(nullptr, productFolderLoader());
}

} // namespace

KivoStartupLoader* productFolderLoader() {
    static const std::string folder = VORMNX_PRODUCT_BIN_DIR;
    static KivoStartupLoader* const loader =
        new KivoStartupLoader(std::u16string(folder.begin(), folder.end()));
    return loader;
}

stringServiceProbeC::stringServiceProbeC(const std::string& implementation) {
    if (implementation == "local") {
        m_service = stringFallbackImplC::createReferenced();
    } else if (implementation == "core library") {
        m_service = coreStringService();
        if (m_service != nullptr) {
            m_service->AddRef();
        }
    }
    if (m_service == nullptr) {
        throw std::runtime_error("no string service: " + implementation);
    }
}

stringServiceProbeC::~stringServiceProbeC() {
    for (mzStringHandle& handle : m_handles) {
        (void)m_service->destroy(&handle);
    }
    m_service->Release();
}

mzStringHandle stringServiceProbeC::text(const std::u16string& units) {
    mzStringHandle handle = 0;
    if (m_service->fromUtf16(units.data(), static_cast<int32_t>(units.size()), &handle) != 0) {
        throw std::runtime_error("fromUtf16 failed");
    }
    return keep(handle);
}

mzStringHandle stringServiceProbeC::keep(mzStringHandle handle) {
    if (handle != 0) {
        m_handles.push_back(handle);
    }
    return handle;
}

std::u16string stringServiceProbeC::read(mzStringHandle handle) const {
    mzComObjPtrT<mzIWCharReceiverImpl> receiver(new mzIWCharReceiverImpl);
    (void)m_service->toUtf16(handle, receiver.get());
    return receiver->data();
}

std::u16string stringServiceProbeC::made(uint32_t status, const mzStringHandle* handle) {
    keep(*handle);
    if (status != 0) {
        return *handle == 0 ? u"<fail>" : u"<fail with a handle>";
    }
    return read(*handle);
}

std::u16string stringServiceProbeC::edited(uint32_t status, mzStringHandle handle) const {
    return status == 0 ? read(handle) : u"<fail>";
}

std::string stringServiceProbeC::exportedHex(
    uint32_t (mzIStringService::*operation)(mzStringHandle, mzIByteReceiver*),
    mzStringHandle handle) const {
    mzComObjPtrT<mzIByteReceiverImpl> receiver(new mzIByteReceiverImpl);
    (void)(m_service->*operation)(handle, receiver.get());
    std::string hex;
    for (const char byte : receiver->data()) {
        char digits[4];
        std::snprintf(digits, sizeof digits, "%02X", static_cast<unsigned char>(byte));
        hex += (hex.empty() ? "" : " ") + std::string(digits);
    }
    return hex;
}

std::u16string asText(double value) {
    char digits[64];
    std::snprintf(digits, sizeof digits, "%.15g", value);
    const std::string text = digits;
    return std::u16string(text.begin(), text.end());
}
