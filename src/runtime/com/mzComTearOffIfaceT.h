// Tear-off interfaces: small objects that answer one interface on behalf of an owner, made anew
// by every query for that interface, whose references are mirrored on the owner.
#pragma once

#include "runtime/com/mzComBaseC.h"

#include "runtime/base/spinRWLock.h"

#include "kivocore/mzIUnknown.h"

#include <cstdint>

/// Base of the tear-off of interface I for an Owner (a class with AddRef, Release and
/// outerObject). Every AddRef and Release is also made on the owner, so the owner lives as long
/// as a tear-off does; queries go to the owner's outer object (or the owner), so a query for I
/// makes yet another tear-off and one for mzIUnknown answers the owner. The tear-off deletes
/// itself with its last reference. Any thread: the lock keeps the two counts changing together.
template <class I, class Owner>
class mzComTearOffIfaceT : public I, public mzComRefObjectC, public PMemManager {
public:
    explicit mzComTearOffIfaceT(Owner* owner) : m_owner(owner) {}
    mzComTearOffIfaceT(const mzComTearOffIfaceT&) = delete;
    mzComTearOffIfaceT& operator=(const mzComTearOffIfaceT&) = delete;

    uint32_t QueryInterface(const mzIIDS& iid, mzComCellS& out) override {
        spinRWLockGuardC shared(&m_lock, spinRWLockModeE::Shared);
        return m_owner->outerObject()->QueryInterface(iid, out);
    }
    /// Answers the owner's new count.
    uint32_t AddRef() override {
        spinRWLockGuardC exclusive(&m_lock, spinRWLockModeE::Exclusive);
        const uint32_t owners = m_owner->AddRef();
        (void)addToCount(1);
        return owners;
    }
    /// Answers the owner's new count. With the tear-off's last reference, lastReference runs
    /// before the owner is released (the owner may go with that release).
    uint32_t Release() override {
        uint32_t owners = 0;
        bool last = false;
        {
            spinRWLockGuardC exclusive(&m_lock, spinRWLockModeE::Exclusive);
            last = addToCount(-1) == 0;
            if (last) {
                lastReference();
            }
            owners = m_owner->Release();
        }
        if (last) {
            delete this;
        }
        return owners;
    }
    virtual ~mzComTearOffIfaceT() = default;

protected:
    Owner* owner() const { return m_owner; }
    /// Runs when the last reference to the tear-off goes, while the owner still lives.
    virtual void lastReference() {}

private:
    spinRWLock m_lock;
    Owner* m_owner; // kept alive by the mirrored references
};

/// Makes a tear-off T for owner and hands it out in out with one reference; 0.
template <class T, class Owner> uint32_t mzComHandOutTearOff(Owner* owner, mzComCellS& out) {
    T* tearOff = new T(owner);
    mzComCellAssign(out, static_cast<mzIUnknown*>(tearOff));
    return 0;
}
