// The running CAD processes, from the executable's file name.

#include "proxy/runningCadProcesses.h"

#include "runtime/base/modulesGlobal.h"
#include "runtime/com/mzComStringC.h"
#include "runtime/com/mzComVariantC.h"

namespace KivoCadProxies::UGNX {

namespace {

// The interactive NX program, as the list names it.
constexpr const char16_t* kInteractiveProgram = u"ugraf.exe";
mzComStringC generatorProgram(int32_t release) {
    return mzComStringC(u"vormoffnxgen_v") + mzComStringC::number(release) + mzComStringC(u".exe");
}

} // namespace

mzComVariantArrayC runningCadProcesses(int32_t generatorRelease) {
    const std::u16string leaf = executableFileName();
    const mzComStringC program(leaf.c_str(), static_cast<int32_t>(leaf.size()));
    mzComVariantArrayC processes;
    if (program.compare(mzComStringC(kInteractiveProgram), 0) == 0) {
        (void)processes.append(mzComVariantC(mzComStringC(kInteractiveProgram)));
    } else if (program.compare(generatorProgram(generatorRelease), 0) == 0) {
        (void)processes.append(mzComVariantC(program));
    }
    return processes;
}

} // namespace KivoCadProxies::UGNX
