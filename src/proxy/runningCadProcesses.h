// The list of CAD processes the session stands for, as the scripting root and the root adapter
// both answer GetRunningProcesses: read from the file name of the running executable.
#pragma once

#include "runtime/com/mzComVariantArrayC.h"

#include <cstdint>

namespace KivoCadProxies::UGNX {

/// The release number the offline generator's file name carries, as each asker forms it: the
/// scripting root "vormoffnxgen_v192.exe", the any-thread root adapter "vormoffnxgen_v1926.exe".
inline constexpr int32_t kRootGeneratorRelease = 192;
inline constexpr int32_t kAdapterGeneratorRelease = 1926;

/// One text when the executable's file name (its last path component) is "ugraf.exe" in any
/// case, then "ugraf.exe" in lower case; or when it is the offline generator
/// "vormoffnxgen_v<generatorRelease>.exe" in any case, then the name as the path writes it; else
/// empty. Any thread.
mzComVariantArrayC runningCadProcesses(int32_t generatorRelease);

} // namespace KivoCadProxies::UGNX
