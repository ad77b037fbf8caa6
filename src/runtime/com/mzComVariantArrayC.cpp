// mzComVariantArrayC and its element reference mzComVariantRefC, each operation as calls of
// the variant-array service.

#include "runtime/com/mzComVariantArrayC.h"

#include "runtime/base/KivoStartupLoader.h"

#include <utility>

namespace {

// The array operations fetch the service through this binding and test the answer for null, so an
// array object can be made and destroyed without the service.
coreServiceT<mzIVariantArrayService> g_arrayService(u"KivoCore", "getVariantArrayService");

// An operation on an existing handle: 1 without handle or service, else the service's code.
template <class F> uint32_t onHandle(mzVariantArrayHandle handle, F&& operation) {
    mzIVariantArrayService* service = handle != 0 ? getVariantArrayService() : nullptr;
    return service != nullptr ? operation(*service, handle) : 1;
}

// The service's code is dropped: success shows only in a cell that no longer holds 0.
void create(mzVariantArrayHandle* cell) {
    if (mzIVariantArrayService* service = getVariantArrayService()) {
        (void)service->create(cell);
    }
}

} // namespace

mzIVariantArrayService* getVariantArrayService() {
    return g_arrayService.get();
}

mzComVariantArrayC::mzComVariantArrayC() {
    create(&m_handle);
}

mzComVariantArrayC::mzComVariantArrayC(const mzComVariantArrayC& other) {
    // A source without handle still gives the copy a new handle, so the copy can take append while
    // the source answers it with 1.
    if (other.m_handle == 0) {
        create(&m_handle);
        return;
    }
    (void)onHandle(other.m_handle, [&](mzIVariantArrayService& s, mzVariantArrayHandle h) {
        return s.copy(h, &m_handle);
    });
}

mzComVariantArrayC::mzComVariantArrayC(mzComVariantArrayC&& other) noexcept
    : m_handle(std::exchange(other.m_handle, 0)) {}

mzComVariantArrayC::~mzComVariantArrayC() {
    if (m_handle == 0) {
        return;
    }
    if (mzIVariantArrayService* service = getVariantArrayService()) {
        (void)service->destroy(&m_handle);
    }
}

mzComVariantArrayC& mzComVariantArrayC::operator=(const mzComVariantArrayC& other) {
    if (this == &other) {
        return *this;
    }
    if (other.m_handle == 0) {
        // A copy of an array without handle is an empty array.
        (void)resize(0);
        return *this;
    }
    if (m_handle == 0) {
        (void)onHandle(other.m_handle, [&](mzIVariantArrayService& s, mzVariantArrayHandle h) {
            return s.copy(h, &m_handle);
        });
        return *this;
    }
    (void)onHandle(m_handle, [&](mzIVariantArrayService& s, mzVariantArrayHandle h) {
        // The handle number stays the same, so element references taken earlier still name this
        // array; a move assignment changes the number, and they must then be taken anew.
        return s.assign(h, other.m_handle);
    });
    return *this;
}

mzComVariantArrayC& mzComVariantArrayC::operator=(mzComVariantArrayC&& other) noexcept {
    if (this == &other) {
        return *this;
    }
    if (m_handle != 0) {
        if (mzIVariantArrayService* service = getVariantArrayService()) {
            (void)service->destroy(&m_handle);
        }
    }
    // Has to follow destroy, which needs the old handle in the same cell; the source is left with
    // 0, so its destructor frees nothing.
    m_handle = std::exchange(other.m_handle, 0);
    return *this;
}

int32_t mzComVariantArrayC::count() const {
    int32_t answer = 0;
    (void)onHandle(m_handle, [&](mzIVariantArrayService& s, mzVariantArrayHandle h) {
        return s.count(h, &answer);
    });
    return answer;
}

// Makes no handle, unlike resize: a moved-from array answers 1 here until resize(0) has given it
// one.
uint32_t mzComVariantArrayC::append(const mzComVariantC& value) {
    const mzVariantHandle element = value.handle();
    return onHandle(m_handle, [&](mzIVariantArrayService& s, mzVariantArrayHandle h) {
        return s.append(h, &element);
    });
}

uint32_t mzComVariantArrayC::resize(int32_t count) {
    if (m_handle == 0) {
        create(&m_handle);
    }
    return onHandle(m_handle, [&](mzIVariantArrayService& s, mzVariantArrayHandle h) {
        return s.resize(h, count);
    });
}

void mzComVariantArrayC::reset() {
    // Nothing is destroyed here, so a live handle would be lost. Storing 0 first means a create
    // that writes nothing leaves an array without handle, not a stale number.
    m_handle = 0;
    create(&m_handle);
}

mzComVariantRefC mzComVariantArrayC::operator[](int32_t index) {
    return mzComVariantRefC(*this, index);
}

mzComVariantC mzComVariantArrayC::operator[](int32_t index) const {
    mzVariantHandle element = 0;
    (void)onHandle(m_handle, [&](mzIVariantArrayService& s, mzVariantArrayHandle h) {
        return s.getElement(h, index, &element);
    });
    return mzComVariantC::adoptHandle(element);
}

mzComVariantArrayC mzComVariantArrayC::adoptHandle(mzVariantArrayHandle owned) {
    // The tag constructor skips create, whose new handle the next line would overwrite and lose.
    mzComVariantArrayC value{adoptTag{}};
    value.m_handle = owned;
    return value;
}

mzVariantArrayHandle mzComVariantArrayC::detachHandle() {
    return std::exchange(m_handle, 0);
}

// ---- element reference ----------------------------------------------------------------------

mzComVariantRefC::mzComVariantRefC(const mzComVariantArrayC& array, int32_t index)
    : mzComVariantC(mzComVariantC::adoptHandle(0)), m_array(array.handle()), m_index(index) {
    // The base started with handle 0 because a default variant would make a handle only for
    // readElement to free it.
    readElement();
}

mzComVariantRefC& mzComVariantRefC::operator=(const mzComVariantC& value) {
    if (value.handle() != 0) {
        (void)onHandle(m_array, [&](mzIVariantArrayService& s, mzVariantArrayHandle h) {
            return s.setElement(h, m_index, value.handle());
        });
    }
    // Must follow the write, since value may be this very reference, whose copy readElement
    // destroys. It also runs when the write failed or was skipped, so the reference shows what the
    // array holds.
    readElement();
    return *this;
}

void mzComVariantRefC::readElement() {
    mzComVariantC::clear();
    mzVariantHandle element = 0;
    (void)onHandle(m_array, [&](mzIVariantArrayService& s, mzVariantArrayHandle h) {
        return s.getElement(h, m_index, &element);
    });
    // The cast selects the variant's own move assignment; the reference's operator= would write
    // the element back and call readElement again without end.
    static_cast<mzComVariantC&>(*this) = mzComVariantC::adoptHandle(element);
}
