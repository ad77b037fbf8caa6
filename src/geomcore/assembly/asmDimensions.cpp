// The dimension step of the ASSEMBLY command: not built yet (see asmDimensions.h).
#include "geomcore/assembly/asmDimensions.h"

#include "runtime/com/mzLogChannel.h"

void createAssemblyDimensions(mUGAsmC& assembly) {
    if (!assembly.hasAnnotationSets()) {
        return;
    }
    mzLogWrite(mzLogChannelCodetrack, kLogLevelError, __FILE__, __PRETTY_FUNCTION__, __LINE__,
               mzComStringC("PMI dimensions of assemblies are not built yet"));
}
