// Starting and ending the link to the catalogue: the engine's start and stop, the application's
// registration with the engine's framework (its object, five signals, its information), the
// check that the catalogue's basic services are there, and the framework's service quit.
#pragma once

#include "runtime/com/mzComPtrT.h"
#include "runtime/com/mzComStringC.h"

#include "kivocore/mzIDispatch.h"

#include <cstdint>

namespace KivoCadComm {

/// Starts the engine with flags (the host passes 1) and sets the marshaller mode 1. False when
/// the engine does not start, and also for a repeated start while it runs (which only counts).
/// A first start whose engine does not start leaves no raised start count.
bool KivoCadCommInit(int32_t flags);

/// Registers the application with the framework under the busy popup: the object (flags 0)
/// with its five signal connections, the information (name, version, "kivo", "ifaces", name)
/// and the end of its initialisation. True only when every looked-at step succeeded; then the
/// link is registered. An empty application skips the object and the signals. A failed signal
/// connection is shown and does not fail the registration.
bool setUserApplication(const mzComPtrT<mzIDispatch>& application, const mzComStringC& name,
                        const mzComStringC& version);

/// The short registration: the object and name kept, the information given; no object for the
/// framework, no signals, the registered flag untouched.
bool loadEnvironment(const mzComPtrT<mzIDispatch>& application, const char* name,
                     const mzComStringC& version);

/// True when "iface.contextservice" and "iface.configservice" can both be looked up.
bool KivoCadEnvironmentCheck();

/// Lets the framework go of the application object (flags 128), clears the registered flag and
/// counts the engine start down; true when this call stopped the engine.
bool KivoCadCommTerm();

/// Asks the framework's service side to end the catalogue's service; true when the request was
/// taken or there is no service side.
bool KivoCadCommServiceQuit();

/// "major.minor.patch Build build".
mzComStringC makeVersionText(int32_t major, int32_t minor, int32_t patch, int32_t build);

} // namespace KivoCadComm
