// The list of CAD processes the session stands for, as the scripting root and the root adapter
// both answer GetRunningProcesses: read from the file name of the running executable.
#pragma once

#include "runtime/com/mzComVariantArrayC.h"

namespace KivoCadProxies::UGNX {

/// One text when the executable's file name (its last path component) is "ugraf.exe" in any
/// case, then "ugraf.exe" in lower case; or when it is the offline generator
/// "vormoffnxgen_v1926.exe" in any case, then the name as the path writes it; else empty. Any
/// thread.
mzComVariantArrayC runningCadProcesses();

} // namespace KivoCadProxies::UGNX
