// The core library's remoting engine, in process only: the engine object behind the getter
// mzComGetEngineRemote, its per-thread work queues and its own classes created by name.
#pragma once

#include <atomic>
#include <cstdint>

#include "kivocore/kivoTestControls.h"
#include "kivocore/mzIComEngine.h"

// The getter's behaviour: 0 with one reference to the engine in *out; 1 (out untouched)
// while the test switch makes the engine unavailable or out is null.
uint32_t kivoGetEngine(mzComCellS* out);

// Queues work(context) for the thread of that id; it runs inside that thread's next pump.
// Any thread may post.
void kivoEnginePost(uint32_t threadId, kivoEngineWorkFn work, void* context);

// Runs the work queued for the calling thread until done is set (kivoEngineSignal). When
// nothing happened for checkMs it asks stillWaiting(context); false from it ends the wait.
// Answers whether done was set.
bool kivoEngineRunUntil(const std::atomic<bool>& done, uint32_t checkMs,
                        bool (*stillWaiting)(void* context), void* context);
// Sets done and wakes the threads waiting in kivoEngineRunUntil or pump.
void kivoEngineSignal(std::atomic<bool>& done);
// Takes back work queued for the thread with that context; false when none is queued (it ran
// or runs).
bool kivoEngineWithdraw(uint32_t threadId, void* context);

// The system marshaller's call of an object's invokeByName on its creator thread
// (kivoMarshal.cpp; the contract is that of mzISystemMarshallerV5::marshal).
uint32_t kivoMarshal(uint64_t creatorThread, const mzComCellS& object, const mzComStringC& name,
                     uint32_t flags, const mzComVariantArrayC& arguments, mzComVariantC& result,
                     mzComCellS& error);

// One of the engine's own classes (kivoEngineClasses.cpp): one reference to the object that
// serves className, or null when the engine has no such class.
mzIUnknown* kivoEngineClassObject(const mzIIDS& className);

// The engine's application framework (kivoFramework.cpp): one reference into *out, or false
// (nothing written) while a test makes getFramework fail.
bool kivoEngineFramework(mzComCellS* out);

// Runs the work already queued for the calling thread (one pump that does not wait).
void kivoEnginePumpOnce();

// New objects of the classes called by name, each with one reference for the caller:
// "MZSCR.Symbol" (kivoScriptSymbol.cpp), "KIVOTEST.Dispatch" (kivoTestDispatch.cpp) and the
// catalogue's tool class "qtrtools.helpfu" (kivoCatalogueTools.cpp).
mzIUnknown* kivoNewScriptSymbol();
// A new script object of class "MZSCR.Script" (mzScriptCodeBagI), one reference.
mzIUnknown* kivoNewScript();
mzIUnknown* kivoNewTestDispatch();
// A new holder of a Windows automation object, "comadapter.dspwrapper" (kivoDispatchWrapper.cpp).
mzIUnknown* kivoNewDispatchWrapper();
// Null while a test makes the class absent.
mzIUnknown* kivoNewCatalogueTools();

// How often the system marshaller accepted a registration, and its flag (for the test stats).
uint32_t kivoMarshallerRegistrations();
uint32_t kivoMarshallerFlag();
