// The dimension step of the ASSEMBLY command (see asmDimensions.h).
#include "geomcore/assembly/asmDimensions.h"

#include "geomcore/annotations/buildannotations.h"

#include "model/m3d/m3dAnnotationSetCustomDimC.h"
#include "model/m3d/m3dAnnotationSetsC.h"
#include "model/meta/metaTreeApi.h"
#include "model/meta/nodeReadRecord.h"

void createAssemblyDimensions(mUGAsmC& assembly) {
    if (!assembly.hasAnnotationSets()) {
        return;
    }
    const m3dAnnotationSetsC sets = assembly.getAnnotationSets();
    const metaTreePtrT list = static_cast<const m3dGeomOpBaseC&>(sets).getNodeHandle();
    // A handle of 0 ends the walk, so an empty list makes no dimensions.
    for (metaTreePtrT set = metaApi::getFirstChild(list); set != 0; set = metaApi::getNext(set)) {
        // Sets with another tag are passed over and stay unmarked here.
        if (metaApi::isNameNode(set) &&
            metaApi::getTag(set) == mzComStringC("ANNOTATIONSETCUSTOMDIM")) {
            // Marked before the builder runs, so the set counts as read even if the builder throws
            // and ends the loop.
            nodeReads::markRead(set);
            (void)createAnnotationsForWorkPart(m3dAnnotationSetCustomDimC(set, 0));
        }
    }
}
