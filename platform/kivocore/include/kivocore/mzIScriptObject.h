// The small interfaces that objects callable by name answer besides mzIDispatch, asked for by
// the remoting engine and by other modules: external-connection notices, the native object
// behind an interface pointer, the thread calls must run on, the creator thread and weak
// references.
#pragma once

#include <cstdint>

#include "kivocore/mzIUnknown.h"

class mzComStringC;

/// How the last external connection of a channel went away.
enum class mzIComExternalConnectionReleaseStateE : int32_t {
    Normal = 0,
    LastReleaseCloses = 1,
};

/// Notices of connections from other processes ("mzIComExternalConnection").
struct mzIComExternalConnection : mzIUnknown {
    virtual uint32_t addRemoteConnection(const mzIIDS& channel) = 0;
    virtual uint32_t releaseRemoteConnection(const mzIIDS& channel,
                                             mzIComExternalConnectionReleaseStateE state) = 0;

protected:
    ~mzIComExternalConnection() = default;
};

/// The native object behind an interface pointer ("mzIComNativePointer").
struct mzIComNativePointer : mzIUnknown {
    /// The class name of the native object into out; 0.
    virtual uint32_t className(mzComStringC& out) = 0;
    /// The native object as the class named className into *out, for a caller of the module
    /// identified by moduleKey (the address of a static object of that module). 1 (out not
    /// written) for a key of another module; 1 with *out null when the object is no such class.
    virtual uint32_t nativePointer(const mzComStringC& className, const void* moduleKey,
                                   void** out) = 0;

protected:
    ~mzIComNativePointer() = default;
};

/// The thread calls of the object must run on ("mzIThreadAffinity").
struct mzIThreadAffinity : mzIUnknown {
    /// The thread id into *out, 0 for any thread; 0.
    virtual uint32_t threadAffinity(uint64_t* out) = 0;

protected:
    ~mzIThreadAffinity() = default;
};

/// The thread that made the object ("mzIThreadCreatorInfo").
struct mzIThreadCreatorInfo : mzIUnknown {
    /// Not offered: 1.
    virtual uint32_t creatorInfo() = 0;
    /// The creator thread's id into *out; 0.
    virtual uint32_t creatorThread(uint64_t* out) = 0;

protected:
    ~mzIThreadCreatorInfo() = default;
};

/// A weak reference ("mzIWeakRef"): names an object without keeping it alive.
struct mzIWeakRef : mzIUnknown {
    /// The object's mzIUnknown into out and 0 while it can be had; out emptied and 1 after.
    virtual uint32_t resolve(mzComCellS& out) = 0;

protected:
    ~mzIWeakRef() = default;
};

/// An object that hands out weak references to itself ("mzIWeakReferable").
struct mzIWeakReferable : mzIUnknown {
    /// A weak reference to the object into out; 0 when made.
    virtual uint32_t weakReference(mzComCellS& out) = 0;

protected:
    ~mzIWeakReferable() = default;
};
