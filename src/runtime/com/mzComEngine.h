// Access to the remoting engine of the core library: binding the engine (one cached object per
// module, bound again after it was released), counted server start and stop, waiting with
// the engine's pump, object creation by class name, class-factory and running-object
// registration, and the thin calls of the engine's own objects.
#pragma once

#include "runtime/com/mzIIDS.h"

#include "kivocore/mzIComEngine.h"
#include "kivocore/mzIIDS.h"
#include "kivocore/mzIUnknown.h"

#include <cstdint>

// Every function answers 1 when the engine, an interface of it or a created object is not
// available, and passes the engine's own results through otherwise. Out cells follow the
// runtime's rule: the callee releases what the cell held and leaves one reference or nothing.
// Any thread may call; the engine cell and the start count are guarded by the engine lock.

// ---- binding and life (mzComEngine.cpp) -----------------------------------------------------

/// 0 with the engine as "mzIComEngine" in out; 1 when the core library has no engine (out
/// untouched) or the engine refuses the interface (out emptied). The call that binds the
/// engine hands the module's server-state list to it, after leaving the engine lock; the
/// first bind in the process puts the engine's release on the process clean-up list.
[[nodiscard]] uint32_t mzComGetEngineRemote(mzComCellS& out);

/// Counted start: the first start that succeeds returns the engine's startServer result (0)
/// and counts 1; a start while the count is above 0 only counts and returns 1. A start that
/// fails counts nothing, so the next start really tries again; 1 without an engine.
uint32_t mzComStartEngine(uint32_t flags);

/// Counted stop: 1 at count 0 (nothing changes); otherwise counts down and, when the count
/// reaches 0, takes the observer list back from the engine and releases it, returning 0.
/// Returns 1 for a stop that only counted.
uint32_t mzComStopEngine();

/// Runs the engine's pending work of this thread for up to milliseconds (engine pump; it may
/// run incoming calls). Without an engine it sleeps milliseconds and returns 1, so that wait
/// loops do not spin.
uint32_t mzComEngineWait(uint32_t milliseconds, uint32_t flags, void* context);

// ---- objects, factories, running objects (mzComEngine_objects.cpp) ------------------------

/// Creates className through the engine and asks it for interfaceId into out; the result of
/// that query, or the creation's own non-zero code. The 8-bit forms cut the class name to 31
/// characters; the Ex forms aggregate the new object into outer.
uint32_t mzComCreateObject(const mzIIDS& className, const mzIIDS& interfaceId, mzComCellS& out);
uint32_t mzComCreateObject(const char* className, const mzIIDS& interfaceId, mzComCellS& out);
uint32_t mzComCreateObjectEx(mzIUnknown* outer, const mzIIDS& className, const mzIIDS& interfaceId,
                             mzComCellS& out);
uint32_t mzComCreateObjectEx(mzIUnknown* outer, const char* className, const mzIIDS& interfaceId,
                             mzComCellS& out);
/// The engine objects whose class and interface are one identity.
uint32_t mzComCreateMarshaller(mzComCellS& out,
                               const mzIIDS& className = mzComIIDs::mzISystemMarshaller);
uint32_t mzComCreateMutexMgr(mzComCellS& out);
uint32_t mzComCreateSharedMemoryMgr(mzComCellS& out);

/// Registers factory's mzIUnknown with the engine under "mzIClassFactory" (flags 0); 0 with the
/// engine's cookie in cookie (written only by the engine).
[[nodiscard]] uint32_t registerClassFactory(mzIUnknown* factory, int32_t* cookie);
/// The same with every argument given.
[[nodiscard]] uint32_t registerClassFactoryEx(const mzIIDS& interfaceId, mzIUnknown* factory,
                                              uint32_t flags, int32_t* cookie);
uint32_t revokeClassFactory(int32_t cookie);

/// The running object registered as name, asked for interfaceId, into out. Uses the table's
/// extended lookup (with extra) when the engine offers it, else the plain one (extra dropped).
/// A null 8-bit name means "MZIIDEMTPY".
uint32_t mzComGetObject(const mzIIDS& name, const mzIIDS& interfaceId, uint32_t flags,
                        mzComCellS& out, int32_t extra);
uint32_t mzComGetObject(const mzIIDS& name, const mzIIDS& interfaceId, uint32_t flags,
                        mzComCellS& out);
uint32_t mzComGetObject(const char* name, const mzIIDS& interfaceId, uint32_t flags,
                        mzComCellS& out, int32_t extra = 0);

/// Registers object in the running-object table as name; the engine writes the cookie.
[[nodiscard]] uint32_t registerRunningObject(mzIUnknown* object, const mzIIDS& name, uint32_t flags,
                                             int32_t* cookie);
[[nodiscard]] uint32_t registerRunningObject(mzIUnknown* object, const char* name, uint32_t flags,
                                             int32_t* cookie);
uint32_t revokeRunningObject(int32_t cookie);

// ---- thin calls of the engine's objects (mzComEngine_calls.cpp) ---------------------------
// Each creates or gets its object, calls one operation with the arguments passed through,
// releases what it made and returns the operation's result, or 1 when something is missing,
// unless stated.

uint32_t marshallerRegisterFirst(const mzIIDS* key, const mzIIDS* value, void* module);
uint32_t marshallerRegisterSecond(const mzIIDS* key, const mzIIDS* value, void* module);
/// Always 0, also without a marshaller.
uint32_t marshallerSetFlag(uint32_t flag);
/// The value read; 0 without a marshaller.
int32_t marshallerReadState();
/// The marshaller's connection count ("mzIExternalConState"); 0 when unavailable.
int32_t externalConStateRead();
/// The marshaller's connection information; null when unavailable.
void* externalConStateReadInfo();
/// The count of "mzIExternalConStateV2"; 0 when unavailable.
int32_t externalConStateV2Read();
uint32_t mutexMgrCall(const mzIIDS* name, uint32_t flags, void* context);
/// mutexMgrCall("MZIIDEMTPY", 0x8000, context).
uint32_t mutexMgrCallDefault(void* context);
uint32_t sharedMemoryMgrCall(void* first, uint32_t a, uint32_t b, void* second);
uint32_t serviceFrameworkCall(void* first, void* second);
/// The framework's second operation with (third, fourth), then its first with (first,
/// second), whose result is returned.
uint32_t serviceFrameworkCallEx(void* first, void* second, void* third, void* fourth);
uint32_t serviceFrameworkQuery();
/// The remote API's object for (address, value, flags), asked for interfaceId into out; 1 when
/// there is none or it refuses the interface.
uint32_t remoteApiGetObject(void* address, uint64_t value, uint32_t flags,
                            const mzIIDS& interfaceId, mzComCellS& out);
/// The fifth operation of object's "mzIComObjectStub".
uint32_t objectStubCall(const mzComCellS& object, uint32_t value);
uint32_t engineFactoryExtraCall(void* first, uint32_t value, void* second, void* third);
