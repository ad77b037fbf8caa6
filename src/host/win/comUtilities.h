// The component library on the plug-in's threads: initialisation per scope and per thread,
// registration in the running-object table, the type test of automation objects, and the
// bridge between Windows automation objects and the runtime's objects called by name.
#pragma once

#include "host/comInitRecord.h"

#include "runtime/com/mzIDispatchC.h"

#include "os/osComTypes.h"

#include <cstdint>

namespace KivoCadWin {

/// Initialises the component library for its scope: on construction, and uninitialises it on
/// destruction when that initialisation succeeded (answered 0). One thread.
class comInitializeGuardC {
public:
    comInitializeGuardC();
    ~comInitializeGuardC();
    comInitializeGuardC(const comInitializeGuardC&) = delete;
    comInitializeGuardC& operator=(const comInitializeGuardC&) = delete;

    osHResult result() const { return m_result; }

private:
    osHResult m_result;
};

/// Initialises the component library once on the calling thread (the thread's record in the
/// module's slot undoes it when the thread ends). Always true.
bool ensureThreadComInitialized();

/// The same per-thread initialisation over a slot of the object's own: each thread's first
/// call initialises the component library and keeps the result in a record of the thread;
/// the record is undone (uninitialised when its initialisation succeeded) when its thread ends
/// or the object goes. Any thread; the object must outlive the threads' use of it.
class threadComInitC {
public:
    threadComInitC();
    ~threadComInitC();
    threadComInitC(const threadComInitC&) = delete;
    threadComInitC& operator=(const threadComInitC&) = delete;

    /// The calling thread's record, made (with one initialisation) on its first call.
    comInitRecord& ensureThreadComInitialized();

private:
    int32_t m_slot;
};

/// Registers object in the process's running-object table under the item moniker "!" + the
/// registry text of classId, with flags; the table's cookie goes to *cookie. 1 when registered;
/// 0 with one level-5000 line naming the step that failed.
int32_t RegisterWithROT(osIUnknown* object, int32_t flags, const osGuidS& classId,
                        uint32_t* cookie);
/// True when the registration of cookie was revoked.
bool revokeFromROT(uint32_t cookie);

/// 1 when object's type information has the id guid; 0 for null or when the object gives no
/// type information or attributes.
int32_t TestObjectGUIDCOM(osIDispatch* object, const osGuidS& guid);

/// A runtime object of the class "comadapter.dspwrapper" that wraps inDsp; empty when the
/// class or its interface "mzIComDispatchWrapper" is not available.
mzIDispatchC createScriptingProxy(osIDispatch* inDsp);
/// The Windows object behind such a proxy, with a reference, in *out (null first); false when
/// inDsp is no such proxy.
bool resolveScriptingProxy(const mzIDispatchC& inDsp, osIDispatch** out);

/// The texts the call-result traces print for an unsigned 32-bit result (its decimal text) and
/// for a result without text form ("unknown").
mzComStringC traceResultText(uint32_t value);
mzComStringC traceResultTextUnknown();

} // namespace KivoCadWin
