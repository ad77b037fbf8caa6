// Script-visible objects: proxyObjectC, the base of every native object that scripts and the
// catalogue application call by name, with its reference count (optionally aggregated), its
// binding to the thread that created it, its recursive owner lock, its class walks and the
// resolution of a call's name against the method tables of its class records.
#pragma once

#include "runtime/com/mzComBaseC.h"
#include "runtime/com/mzComPtrT.h"
#include "runtime/com/mzComStringC.h"
#include "runtime/com/mzComVariantArrayC.h"
#include "runtime/com/mzComVariantC.h"
#include "runtime/com/mzIIDS.h"
#include "runtime/com/proxyClassInfo.h"

#include "kivocore/mzIDispatch.h"
#include "kivocore/mzIScriptObject.h"

#include <cstdint>
#include <memory>

class proxyObjectCPrivate;

/// Base of every script-visible native object. Heap only, reference counted from 0: the first
/// counted pointer keeps it, the last Release deletes it. While an outer object is set, AddRef
/// and Release go to it as well and unknown identities are answered by it.
///
/// Threads: an object is bound to its creator thread (calls from other threads are carried
/// there by invokeByName) unless made free-threaded (calls run where they come from,
/// under the owner lock) or any-thread (no owner lock either); the setters are for right after
/// construction. The owner lock is recursive for its holder and serialises calls; counts change
/// atomically on any thread.
///
/// Members are grouped by file: construction, counting, identities, threads, locks and class
/// walks (proxyObjectC.cpp); method resolution and the method-map cache
/// (proxyObjectC_resolution.cpp); the call entry (proxyObjectC_invoke.cpp).
class proxyObjectC : public mzIDispatch, public mzComRefObjectC, public PMemManager {
public:
    /// Count 0, bound to the calling thread, locking, no method map, no outer object.
    proxyObjectC();
    /// The same; then outer (when not null) asked for mzIUnknown becomes the outer object.
    explicit proxyObjectC(mzIUnknown* outer);
    proxyObjectC(const proxyObjectC&) = delete;
    proxyObjectC& operator=(const proxyObjectC&) = delete;

    // ---- virtual operations, in slot order -----------------------------------------------
    /// "mzIComNativePointer", "mzIThreadAffinity", "mzIThreadCreatorInfo",
    /// "mzIComExternalConnection" and "mzIWeakReferable" give a new tear-off each time;
    /// "mzIDispatch" and "mzIUnknown" give this object; while an outer object is set every
    /// other identity goes to it; otherwise 1 with out left as it was. Derived classes answer
    /// their own identity first and pass the rest on to their base.
    uint32_t QueryInterface(const mzIIDS& iid, mzComCellS& out) override;
    /// The outer object's AddRef first (when set); returns the new own count.
    uint32_t AddRef() override;
    /// The outer object's Release first (when set); deletes the object at 0.
    uint32_t Release() override;
    /// The call entry (proxyObjectC_invoke.cpp): resolves name among the rows of the object's
    /// class records by call kind (flags & 0xF) and argument count, runs the row's stub and
    /// hands the result out. 0 success; 1 failure with an error object in error; 4 no such
    /// member (error object unless flags hold 0x100). Nothing is thrown.
    uint32_t invokeByName(const mzComStringC& name, uint32_t flags,
                          const mzComVariantArrayC& arguments, mzComVariantC& result,
                          mzComCellS& error) override;
    /// The thread calls must run on: 0 when not thread-bound or when the class has rows that
    /// run on any thread; else the creator thread.
    virtual uint64_t threadAffinity();
    /// The part of this object that the first record named exactly className (walking from
    /// the object's record, parents in order, depth first) casts to; null when none is.
    virtual void* castToClass(const mzComStringC& className);
    /// The record of the object's most derived script class ("proxyObjectC" here).
    virtual const proxyClassInfo* classInfo() const;
    virtual ~proxyObjectC();
    /// Both only log the notice ("called on %1 for channel %2") and return 0.
    virtual uint32_t addRemoteConnection(const mzIIDS& channel);
    virtual uint32_t releaseRemoteConnection(const mzIIDS& channel,
                                             mzIComExternalConnectionReleaseStateE state);

    // ---- non-virtual members ------------------------------------------------------------
    /// The record of this class: "proxyObjectC", no parents, an empty table, flags 2.
    static const proxyClassInfo* staticClassInfo();

    /// The outer object when set, else this object (no reference added).
    mzIUnknown* outerObject();
    /// The outer object := object asked for mzIUnknown (empty for null).
    void setOuterObject(mzIUnknown* object);

    /// Not thread-bound, locking.
    void setFreeThreaded();
    /// Not thread-bound, never locking.
    void setAnyThread();
    void setCreatorThread(uint64_t threadId);
    uint64_t creatorThread() const;
    bool isThreadBound() const;
    bool isLockFree() const;

    /// The owner lock: nothing for a lock-free object; otherwise waits (1 ms polls) until the
    /// lock is free or held by the calling thread, and counts one more hold.
    void lock();
    /// Nothing for a lock-free object or a thread that does not hold the lock; else one hold
    /// less, freeing the lock with the last one.
    void unlock();

    /// The class name of classInfo().
    mzComStringC className() const;

    /// The private part (resolution, call entry and tear-offs of this library).
    proxyObjectCPrivate& privatePart() const { return *m_private; }

private:
    std::unique_ptr<proxyObjectCPrivate> m_private;
};

/// The address that identifies this library to mzIComNativePointer::nativePointer: native
/// pointers are handed only to callers that pass it.
const void* proxyModuleKey();

/// Holds the owner lock of an object for a scope (nothing for a null object).
class proxyLockGuard {
public:
    explicit proxyLockGuard(proxyObjectC* object) : m_object(object) {
        if (m_object != nullptr) {
            m_object->lock();
        }
    }
    ~proxyLockGuard() {
        if (m_object != nullptr) {
            m_object->unlock();
        }
    }
    proxyLockGuard(const proxyLockGuard&) = delete;
    proxyLockGuard& operator=(const proxyLockGuard&) = delete;

private:
    proxyObjectC* m_object;
};
