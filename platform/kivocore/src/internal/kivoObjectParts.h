// Small pieces shared by the core library's objects: identity tests, the hand-out of one
// reference into a caller's cell, and interface parts whose root operations go to their owner.
#pragma once

#include <cstring>

#include "kivocore/mzIIDS.h"
#include "kivocore/mzIUnknown.h"

// True when asked is exactly the identity name.
inline bool kivoIsIdentity(const mzIIDS& asked, const char* name) {
    return asked.length == 0 && std::strncmp(asked.name, name, sizeof asked.name) == 0;
}

// True when a and b name the same thing: binary ids byte for byte, names ignoring the case of
// the letters A-Z (the form in which class names and running-object names are looked up).
inline bool kivoSameName(const mzIIDS& a, const mzIIDS& b) {
    if (a.length != b.length) {
        return false;
    }
    if (a.length != 0) {
        return std::memcmp(a.name, b.name, a.length) == 0;
    }
    for (size_t i = 0; i < sizeof a.name; ++i) {
        const char x = (a.name[i] >= 'a' && a.name[i] <= 'z') ? char(a.name[i] - 32) : a.name[i];
        const char y = (b.name[i] >= 'a' && b.name[i] <= 'z') ? char(b.name[i] - 32) : b.name[i];
        if (x != y) {
            return false;
        }
        if (x == '\0') {
            return true;
        }
    }
    return true;
}

// Releases what out held and leaves one new reference to object there (null leaves it empty).
inline void kivoHandOut(mzComCellS& out, mzIUnknown* object) {
    if (object != nullptr) {
        object->AddRef();
    }
    mzIUnknown* old = out.pointer;
    out.pointer = object;
    if (old != nullptr) {
        old->Release();
    }
}

// One more interface of an object: its root operations are those of the owner.
template <class I> class kivoPartT : public I {
public:
    explicit kivoPartT(mzIUnknown* owner) : m_owner(owner) {}
    kivoPartT(const kivoPartT&) = delete;
    kivoPartT& operator=(const kivoPartT&) = delete;

    uint32_t QueryInterface(const mzIIDS& iid, mzComCellS& out) override {
        return m_owner->QueryInterface(iid, out);
    }
    uint32_t AddRef() override { return m_owner->AddRef(); }
    uint32_t Release() override { return m_owner->Release(); }

protected:
    ~kivoPartT() = default;

private:
    mzIUnknown* m_owner;
};
