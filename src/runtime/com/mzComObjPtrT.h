// The owning object pointer: a counted pointer to a native component object (a script object,
// a placement strategy, a data receiver) whose assignment and release are lock-free and safe
// when several threads assign one pointer at once.
#pragma once

#include <atomic>
#include <type_traits>

/// A pointer to an object of class T (anything with AddRef and Release) that holds one
/// reference while it is set. Copies add a reference; assignment, release and destruction
/// swap the pointer atomically before they release, so that of several threads assigning one
/// pointer at once every reference taken is either held by the pointer or released, and none
/// is released twice. Reading it with get() while another thread releases it is not protected.
template <class T> class mzComObjPtrT {
public:
    mzComObjPtrT() = default;
    /// Holds object, adding a reference when it is not null.
    mzComObjPtrT(T* object) { assign(object); }
    mzComObjPtrT(const mzComObjPtrT& other) : mzComObjPtrT(other.get()) {}
    /// From a pointer to a derived class.
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    mzComObjPtrT(const mzComObjPtrT<U>& other) : mzComObjPtrT(static_cast<T*>(other.get())) {}
    mzComObjPtrT(mzComObjPtrT&& other) noexcept : m_object(other.detach()) {}
    ~mzComObjPtrT() { release(); }

    mzComObjPtrT& operator=(T* object) {
        assign(object);
        return *this;
    }
    mzComObjPtrT& operator=(const mzComObjPtrT& other) {
        assign(other.get());
        return *this;
    }
    mzComObjPtrT& operator=(mzComObjPtrT&& other) noexcept {
        if (this != &other) {
            install(other.detach());
        }
        return *this;
    }

    /// Empties the pointer and releases the object it held.
    void release() {
        T* old = word().load();
        if (old != nullptr && word().compare_exchange_strong(old, nullptr)) {
            old->Release();
        }
    }

    /// Empties the pointer without releasing; the caller takes over the reference.
    T* detach() { return word().exchange(nullptr); }

    T* get() const { return const_cast<mzComObjPtrT*>(this)->word().load(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    std::atomic_ref<T*> word() { return std::atomic_ref<T*>(m_object); }

    void assign(T* object) {
        if (object != nullptr) {
            object->AddRef();
        }
        install(object);
    }

    // Takes over object's reference: the old object is swapped out and released, then object
    // swapped in; when another thread stored an object in between, that one stays and object's
    // reference goes.
    void install(T* object) {
        release();
        if (object == nullptr) {
            return;
        }
        T* expected = nullptr;
        if (!word().compare_exchange_strong(expected, object)) {
            object->Release();
        }
    }

    T* m_object = nullptr;
};

/// The name under which the script-interface layers hold their objects: the same pointer.
template <class T> using ProxyPtrT = mzComObjPtrT<T>;
