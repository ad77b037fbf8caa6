// Reference counting, aggregation and heap memory of component objects.
#include "runtime/com/mzComBaseC.h"

#include "runtime/base/atomicWord.h"

#include <atomic>
#include <cstdlib>

int32_t mzComRefObjectC::addToCount(int32_t delta) {
    return atomicAdd32(&m_refCount, delta);
}

// Adding zero turns the read-modify-write operation into an atomic read; it takes a non-const
// pointer, hence the cast.
int32_t mzComRefObjectC::currentCount() const {
    return atomicAdd32(const_cast<int32_t*>(&m_refCount), 0);
}

void* PMemManager::operator new(std::size_t size) {
    // calloc hands the constructor zero-filled memory, so the matching delete must use free.
    void* memory = std::calloc(1, size);
    if (memory == nullptr) {
        throw std::bad_alloc();
    }
    return memory;
}

void* PMemManager::operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return std::calloc(1, size);
}

void PMemManager::operator delete(void* memory) noexcept {
    std::free(memory);
}

void PMemManager::operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}

// The outer pointer is a typed word, so it goes through atomic_ref of its own type rather
// than the untyped pointer operation of the base runtime.
mzIUnknown* mzComBaseC::outer() const {
    return std::atomic_ref<mzIUnknown*>(const_cast<mzIUnknown*&>(m_outer)).load();
}

uint32_t mzComBaseC::QueryInterface(const mzIIDS& iid, mzComCellS& out) {
    // Identity queries get the outermost object, so an aggregate answers with one mzIUnknown
    // whichever part is asked.
    if (iid == mzIIDSOf<mzIUnknown>()) {
        mzComCellAssign(out, controllingUnknown());
        return 0;
    }
    if (mzIUnknown* outerObject = outer()) {
        return outerObject->QueryInterface(iid, out);
    }
    return 1;
}

uint32_t mzComBaseC::AddRef() {
    if (mzIUnknown* outerObject = outer()) {
        return outerObject->AddRef();
    }
    return static_cast<uint32_t>(addToCount(1));
}

uint32_t mzComBaseC::Release() {
    return internalRelease(false);
}

void mzComBaseC::finalRelease() {}

// Succeeds only while no outer object is set; a later call returns false and keeps the first. No
// reference is taken on outerObject.
bool mzComBaseC::setOuter(mzIUnknown* outerObject) {
    mzIUnknown* expected = nullptr;
    return std::atomic_ref<mzIUnknown*>(m_outer).compare_exchange_strong(expected, outerObject);
}

mzIUnknown* mzComBaseC::controllingUnknown() {
    mzIUnknown* outerObject = outer();
    return outerObject != nullptr ? outerObject : this;
}

bool mzComBaseC::hasOuter() const {
    return outer() != nullptr;
}

// An aggregated object passes the release to its outer object, leaving its own count untouched and
// ignoring keepAlive. Otherwise keepAlive lets the count reach 0 without destroying the object.
uint32_t mzComBaseC::internalRelease(bool keepAlive) {
    if (mzIUnknown* outerObject = outer()) {
        return outerObject->Release();
    }
    const int32_t count = addToCount(-1);
    if (count != 0 || keepAlive) {
        return static_cast<uint32_t>(count);
    }
    // Holds one reference during finalRelease: an AddRef and Release pair in there goes 1, 2, 1,
    // whereas from 0 it would return to 0 and delete the object twice.
    addToCount(1);
    finalRelease();
    delete this;
    return 0;
}
