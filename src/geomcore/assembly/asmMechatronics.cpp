// The mechatronics hand-over of the ASSEMBLY command: not built yet (see asmMechatronics.h).
#include "geomcore/assembly/asmMechatronics.h"

#include "runtime/com/mzLogChannel.h"

namespace {

// Writes an error-level log entry and returns normally, so the assembly build goes on to its mates
// and dimensions. The caller passes its own function and line, which makes the entry point there.
void reportNotBuilt(const char* what, const char* function, uint32_t line) {
    mzLogWrite(mzLogChannelCodetrack, kLogLevelError, __FILE__, function, line,
               mzComStringC(what) + " are not built yet");
}

} // namespace

void createRigidBodiesFromAsmComponents(NXOpen::Assemblies::ComponentAssembly&, bool) {
    reportNotBuilt("Mechatronics rigid bodies of assemblies", __PRETTY_FUNCTION__, __LINE__);
}

void createMCDObjectsFromMates(mUGAsmC) {
    reportNotBuilt("Mechatronics objects from mates", __PRETTY_FUNCTION__, __LINE__);
}
