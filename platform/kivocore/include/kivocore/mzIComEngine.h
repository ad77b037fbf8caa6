// The remoting engine of the core library: the engine object and the interfaces asked for on
// it (class factories, the running-object table, the remote API), and the engine's own
// objects created by class name (system marshaller, mutex and shared-memory managers), and the
// application framework through which an application registers with the engine. Operations
// keep their fixed order; reserved slots hold the places of operations the plug-in never calls.
#pragma once

#include <cstdint>

#include "kivocore/mzComServerStateListS.h"
#include "kivocore/mzIDispatch.h"
#include "kivocore/mzIIDS.h"
#include "kivocore/mzIUnknown.h"

// The plug-in's value classes that a marshalled call carries by reference (each is one handle
// of its service, see mzIDispatch.h).
class mzComStringC;
class mzComVariantArrayC;
class mzComVariantC;

/// The engine object as the getter hands it out; asked for "mzIComEngine" it answers itself.
/// Every operation returns 0 on success.
struct mzIComEngine : mzIUnknown {
    /// Runs pending engine work of the calling thread for up to milliseconds: work that
    /// arrives meanwhile runs at once, so this may run incoming calls on the waiting thread.
    virtual uint32_t pump(uint32_t milliseconds, uint32_t flags, void* context) = 0;
    /// Starts the server for the module whose engine cell this is (0 when it runs); starting
    /// runs the start walk of every attached list.
    virtual uint32_t startServer(mzComCellS* engineCell, uint32_t flags) = 0;
    /// Forgets the module's engine cell; the server stops when no started cell is left.
    virtual void forgetCell(mzComCellS* engineCell) = 0;
    /// From now on the engine runs list's walks when its server starts and stops (at once
    /// the start walk when the server already runs). The record must stay valid until detached.
    virtual void attachServerStateList(mzComServerStateListS* list) = 0;
    /// Takes list back, running its stop walk first when the server runs.
    virtual void detachServerStateList(mzComServerStateListS* list) = 0;
    /// The engine's one application framework (an mzIComFramework, which also offers
    /// "mzIComServiceFramework") into *out: 0 with one reference; non-zero with *out untouched
    /// when the framework cannot be had or out is null.
    virtual uint32_t getFramework(mzComCellS* out) = 0;

protected:
    ~mzIComEngine() = default;
};

/// Getter symbol "mzComGetEngineRemote": 0 with one reference to the engine object in *out,
/// non-zero (out untouched) when the engine is not available.
typedef uint32_t (*mzComGetEngineRemoteFn)(mzComCellS* out);

/// The engine's class-factory table ("mzIComEngineFactory").
struct mzIComEngineFactory : mzIUnknown {
    /// Registers factory (one reference kept) under interfaceId; the engine writes the cookie.
    virtual uint32_t registerFactory(const mzIIDS& interfaceId, mzIUnknown* factory, uint32_t flags,
                                     int32_t* cookie) = 0;
    /// Withdraws the registration of cookie; 1 for a cookie not registered.
    virtual uint32_t revokeFactory(int32_t cookie) = 0;
    /// Creates an object of className (aggregated into outer when set) into out: the newest
    /// registered factory that creates the class wins, then the engine's own classes.
    virtual uint32_t createClassObject(mzIUnknown* outer, const mzIIDS& className,
                                       mzComCellS& out) = 0;
    virtual uint32_t extraOperation(void* first, uint32_t value, void* second, void* third) = 0;

protected:
    ~mzIComEngineFactory() = default;
};

/// The running-object table ("mzIComEngineROT"): objects found by name. Names compare as
/// identities do; when a name is registered twice, the newest registration is found.
struct mzIComEngineROT : mzIUnknown {
    /// The object registered as name, asked for interfaceId into out; 1 when none is.
    virtual uint32_t getRunningObject(const mzIIDS& name, const mzIIDS& interfaceId, uint32_t flags,
                                      mzComCellS& out) = 0;
    /// Registers object (one reference kept) as name; the engine writes the cookie.
    virtual uint32_t addRunningObject(mzIUnknown* object, const mzIIDS& name, uint32_t flags,
                                      int32_t* cookie) = 0;
    /// Withdraws the registration of cookie; 1 for a cookie not registered.
    virtual uint32_t removeRunningObject(int32_t cookie) = 0;

protected:
    ~mzIComEngineROT() = default;
};

/// The running-object table with a lookup that takes one more value ("mzIComEngineROT2").
struct mzIComEngineROT2 : mzIComEngineROT {
    virtual uint32_t getRunningObjectEx(const mzIIDS& name, const mzIIDS& interfaceId,
                                        uint32_t flags, int32_t extra, mzComCellS& out) = 0;

protected:
    ~mzIComEngineROT2() = default;
};

/// Objects of other processes ("mzIComRemoteApi", asked for on the engine).
struct mzIComRemoteApi : mzIUnknown {
    virtual uint32_t getRemoteObject(void* address, uint64_t value, uint32_t flags,
                                     mzComCellS& out) = 0;

protected:
    ~mzIComRemoteApi() = default;
};

/// The stub side of a remoted object ("mzIComObjectStub"); only the fifth operation is used.
struct mzIComObjectStub : mzIUnknown {
    virtual uint32_t reserved1() = 0;
    virtual uint32_t reserved2() = 0;
    virtual uint32_t reserved3() = 0;
    virtual uint32_t reserved4() = 0;
    virtual uint32_t stubOperation(uint32_t value) = 0;

protected:
    ~mzIComObjectStub() = default;
};

/// The system marshaller (class and interface "mzISystemMarshaller"): carries calls to the
/// threads that own objects and keeps the module's marshalling registrations.
struct mzISystemMarshaller : mzIUnknown {
    virtual uint32_t registerFirst(const mzIIDS* key, const mzIIDS* value, void* module) = 0;
    virtual uint32_t registerSecond(const mzIIDS* key, const mzIIDS* value, void* module) = 0;
    virtual uint32_t reserved3() = 0;
    virtual uint32_t reserved4() = 0;
    virtual uint32_t reserved5() = 0;
    virtual uint32_t reserved6() = 0;
    virtual uint32_t reserved7() = 0;
    virtual uint32_t reserved8() = 0;
    virtual uint32_t reserved9() = 0;
    virtual uint32_t reserved10() = 0;
    virtual uint32_t reserved11() = 0;
    virtual uint32_t reserved12() = 0;
    virtual uint32_t reserved13() = 0;
    virtual uint32_t reserved14() = 0;
    virtual uint32_t reserved15() = 0;
    virtual uint32_t reserved16() = 0;
    virtual uint32_t reserved17() = 0;
    virtual uint32_t reserved18() = 0;
    virtual uint32_t reserved19() = 0;
    virtual uint32_t reserved20() = 0;
    virtual uint32_t reserved21() = 0;
    virtual uint32_t reserved22() = 0;
    virtual uint32_t setFlag(uint32_t flag) = 0;
    virtual uint32_t readState(int32_t* out) = 0;

protected:
    ~mzISystemMarshaller() = default;
};

/// The system marshaller's fifth form ("mzISystemMarshallerV5", offered by the same object).
struct mzISystemMarshallerV5 : mzISystemMarshaller {
    virtual uint32_t reserved25() = 0;
    virtual uint32_t reserved26() = 0;
    virtual uint32_t reserved27() = 0;
    /// Runs object's invokeByName(name, flags, arguments, result, error) on the thread of id
    /// creatorThread (inside that thread's pump of the engine) and returns its result; object
    /// is a cell holding the object's mzIDispatch. The caller waits for the call's end (and
    /// meanwhile runs the work queued for its own thread); with kDispatchAsync (0x200) in flags the
    /// call is queued with copies of name and arguments and 0 is returned at once, result and
    /// error untouched. 1 when the thread does not run (any more) or the call cannot be queued.
    virtual uint32_t marshal(uint64_t creatorThread, const mzComCellS& object,
                             const mzComStringC& name, uint32_t flags,
                             const mzComVariantArrayC& arguments, mzComVariantC& result,
                             mzComCellS& error) = 0;

protected:
    ~mzISystemMarshallerV5() = default;
};

/// The marshaller's connection state ("mzIExternalConState").
struct mzIExternalConState : mzIUnknown {
    virtual uint32_t readCount(int32_t* out) = 0;
    virtual uint32_t readInfo(void** out) = 0;

protected:
    ~mzIExternalConState() = default;
};

/// The marshaller's connection state, second form ("mzIExternalConStateV2").
struct mzIExternalConStateV2 : mzIUnknown {
    virtual uint32_t reserved1() = 0;
    virtual uint32_t reserved2() = 0;
    virtual uint32_t readCount(int32_t* out) = 0;

protected:
    ~mzIExternalConStateV2() = default;
};

/// Named mutexes shared between processes (class and interface "mzIComMutexMgr").
struct mzIComMutexMgr : mzIUnknown {
    virtual uint32_t mutexOperation(const mzIIDS* name, uint32_t flags, void* context) = 0;

protected:
    ~mzIComMutexMgr() = default;
};

/// Shared memory between processes (class and interface "mzIComSharedMemoryMgr").
struct mzIComSharedMemoryMgr : mzIUnknown {
    virtual uint32_t memoryOperation(void* first, uint32_t a, uint32_t b, void* second) = 0;

protected:
    ~mzIComSharedMemoryMgr() = default;
};

/// The engine's application framework ("mzIComFramework"): it keeps the registered
/// application's information and object and hands out the framework's dispatch object (signal
/// connections, event loops). Asked for "mzIComServiceFramework" it answers its service side;
/// asked for "mzIComAppMessageIface" or "mzIComAppMessageIfaceExt" it answers what the held
/// application object answers (1 when none is held). Each operation answers 0 when accepted and
/// writes nothing when it answers non-zero.
struct mzIComFramework : mzIUnknown {
    /// Keeps the application's name, version, product identifier, interface group and display
    /// name.
    virtual uint32_t setApplicationInfo(const mzComStringC& name, const mzComStringC& version,
                                        const mzComStringC& product, const mzComStringC& group,
                                        const mzComStringC& displayName) = 0;
    /// Flags 0: holds application (one reference; a null application is refused). Flags 128:
    /// lets go of application (and of its signal connections) when it is the one held. Other
    /// flags are refused.
    virtual uint32_t setApplicationObject(mzIDispatch* application, uint32_t flags) = 0;
    virtual uint32_t reserved5() = 0;
    virtual uint32_t reserved6() = 0;
    /// The framework's dispatch object (one per engine) into *out.
    virtual uint32_t getFrameworkObject(mzComCellS* out) = 0;
    /// Records that the application finished its initialisation.
    virtual uint32_t initApplicationDone(int32_t value) = 0;
    /// Keeps the window that owns the catalogue's windows.
    virtual uint32_t setParentWindow(uint64_t window) = 0;

protected:
    ~mzIComFramework() = default;
};

/// The service side of the engine's application framework ("mzIComServiceFramework").
struct mzIComServiceFramework : mzIUnknown {
    virtual uint32_t serviceRequest(void* first, void* second) = 0;
    virtual uint32_t serviceSetup(void* first, void* second) = 0;
    /// Asks the framework to end the service; 0 when the request was taken.
    virtual uint32_t quit() = 0;

protected:
    ~mzIComServiceFramework() = default;
};
