// mzComBinaryC and mzComDataStreamC, each operation one call of its service.

#include "runtime/com/mzComBinaryC.h"

#include "runtime/base/KivoStartupLoader.h"

namespace {

// Turns the operations of two handle-owning value classes into calls on process-wide services,
// fetched through getters that may answer null. An object keeps only its handle, 0 until the
// service fills it in through its address, and the destructor passes that address back. Each
// operation fetches the service anew and has its own result for a missing one: an unchanged
// handle, size 0, a null address, code 1 or false. Constructors and stream operators drop the
// service's code, so a failure there is not reported to the caller.
coreServiceT<mzIBinaryService> g_binaryService(u"KivoCore", "getBinaryService");
coreServiceT<mzIDataStreamService> g_streamService(u"KivoCore", "getDataStreamService");

// Evaluation runs left to right: question is not called on a null service, and answer counts only
// after a call that returned 0. A false from atEnd can therefore also mean that the service gave
// no answer, not that data is left.
template <class F> bool flag(F&& question) {
    mzIDataStreamService* service = getDataStreamService();
    bool answer = false;
    return service != nullptr && question(*service, &answer) == 0 && answer;
}

} // namespace

mzIBinaryService* getBinaryService() {
    return g_binaryService.get();
}

mzIDataStreamService* getDataStreamService() {
    return g_streamService.get();
}

// ---- mzComBinaryC ---------------------------------------------------------------------------

mzComBinaryC::mzComBinaryC() {
    if (mzIBinaryService* service = getBinaryService()) {
        (void)service->create(&m_handle);
    }
}

mzComBinaryC::mzComBinaryC(const void* data, uint32_t size) {
    if (mzIBinaryService* service = getBinaryService()) {
        (void)service->fromData(data, size, &m_handle);
    }
}

mzComBinaryC::mzComBinaryC(const mzComBinaryC& other) {
    if (mzIBinaryService* service = getBinaryService()) {
        (void)service->copy(other.m_handle, &m_handle);
    }
}

mzComBinaryC::~mzComBinaryC() {
    // Called also for a block without handle, which the service takes as nothing to do.
    if (mzIBinaryService* service = getBinaryService()) {
        (void)service->destroy(&m_handle);
    }
}

mzComBinaryC& mzComBinaryC::operator=(const mzComBinaryC& other) {
    mzIBinaryService* service = getBinaryService();
    // Without a service the target keeps its old handle and bytes, and the caller is not told.
    if (this == &other || service == nullptr) {
        return *this;
    }
    // A block whose creation failed still has handle 0, so it takes the copy path, which can fill
    // in m_handle. A block with a handle goes through assign and keeps the same handle.
    if (m_handle == 0) {
        (void)service->copy(other.m_handle, &m_handle);
    } else {
        (void)service->assign(m_handle, other.m_handle);
    }
    return *this;
}

uint32_t mzComBinaryC::size() const {
    mzIBinaryService* service = getBinaryService();
    uint32_t answer = 0;
    if (service != nullptr) {
        (void)service->size(m_handle, &answer);
    }
    return answer;
}

// Unlike assignment, this does not obtain a handle for a block without one: 0 is passed on, and
// the service's code tells the outcome.
uint32_t mzComBinaryC::setData(const void* data, uint32_t size) {
    mzIBinaryService* service = getBinaryService();
    return service != nullptr ? service->setData(m_handle, data, size) : 1;
}

const void* mzComBinaryC::data() const {
    mzIBinaryService* service = getBinaryService();
    const void* answer = nullptr;
    if (service != nullptr) {
        (void)service->data(m_handle, &answer);
    }
    return answer;
}

// ---- mzComDataStreamC -----------------------------------------------------------------------

mzComDataStreamC::mzComDataStreamC() {
    if (mzIDataStreamService* service = getDataStreamService()) {
        (void)service->create(&m_handle);
    }
}

mzComDataStreamC::mzComDataStreamC(const mzComDataStreamC& other) {
    if (mzIDataStreamService* service = getDataStreamService()) {
        (void)service->copy(other.m_handle, &m_handle);
    }
}

mzComDataStreamC::~mzComDataStreamC() {
    if (mzIDataStreamService* service = getDataStreamService()) {
        (void)service->destroy(&m_handle);
    }
}

// The read's code is dropped to allow chaining, so check isGood after a chain such as s >> x >> y.
mzComDataStreamC& mzComDataStreamC::operator>>(double& value) {
    (void)readDouble(m_handle, &value);
    return *this;
}

mzComDataStreamC& mzComDataStreamC::operator<<(const double& value) {
    (void)writeDouble(m_handle, &value);
    return *this;
}

uint32_t mzComDataStreamC::readDouble(mzDataStreamHandle stream, double* value) {
    mzIDataStreamService* service = getDataStreamService();
    return service != nullptr ? service->readDouble(stream, value) : 1;
}

uint32_t mzComDataStreamC::writeDouble(mzDataStreamHandle stream, const double* value) {
    mzIDataStreamService* service = getDataStreamService();
    return service != nullptr ? service->writeDouble(stream, value) : 1;
}

bool mzComDataStreamC::isGood(mzDataStreamHandle stream) {
    return flag([&](mzIDataStreamService& s, bool* out) { return s.isGood(stream, out); });
}

bool mzComDataStreamC::atEnd(mzDataStreamHandle stream) {
    return flag([&](mzIDataStreamService& s, bool* out) { return s.atEnd(stream, out); });
}
