// The counted component objects of the plug-in's Windows integration: a single-threaded
// reference count, an interface table of the root interface plus one interface, and the module
// lock that every living object holds.
#pragma once

#include "os/osComTypes.h"

#include <cstdint>

namespace KivoCadWin {

/// How many objects made from comObjectT are alive (each keeps the module locked).
int32_t moduleLockCount();
void lockModule();
void unlockModule();

/// A component object that offers the root interface and I (of id iid). Made with one
/// reference by `create`; the last Release deletes it. Its count is not atomic: the object
/// belongs to the thread that made it.
template <class I, const osGuidS& iid> class comObjectT : public I {
public:
    comObjectT() { lockModule(); }
    virtual ~comObjectT() { unlockModule(); }
    comObjectT(const comObjectT&) = delete;
    comObjectT& operator=(const comObjectT&) = delete;

    osHResult QueryInterface(const osGuidS& id, void** out) override {
        if (out == nullptr) {
            return kOsPointer;
        }
        if (id != kOsIidIUnknown && id != iid) {
            *out = nullptr;
            return kOsNoInterface;
        }
        AddRef();
        *out = static_cast<I*>(this);
        return kOsOk;
    }
    uint32_t AddRef() override { return ++m_count; }
    uint32_t Release() override {
        const uint32_t left = --m_count;
        if (left == 0) {
            delete this;
        }
        return left;
    }

private:
    uint32_t m_count = 1;
};

} // namespace KivoCadWin
