// The datum plane a thread starts on when its edge has no planar face.
#include "vormlib/ugthreads.h"

#include "link/creationWarning.h"
#include "link/linkState.h"

#include "runtime/com/mzLogChannel.h"

tag_t threadStartPlane(const vectorC3d<double>& /*startPoint*/, const vectorC3d<double>& /*head*/,
                       mDocumentCreationOptionsC& /*options*/) {
    MZ_CREATION_WARNING(KivoCadXchg::warnLevelDegraded, "Geometry engine",
                        "Planar face for thread not found, creating datum plane.");
    // Not built yet: the plane needs the work-layer scope and the datum-plane builder of the
    // layers and datums unit. The thread then has no start face and NX refuses it.
    MZ_LOG(mzLogChannelCodetrack, kLogLevelError,
           "threadStartPlane: not built (no datum plane for the thread's start)");
    return NULL_TAG;
}
