// m3dGeomOpBaseC: the thread annotation set of a model object (see m3dGeomOpBaseC.h).

#include "model/m3d/m3dAnnotationSetThreadC.h"
#include "model/m3d/m3dAnnotationSetsC.h"
#include "model/m3d/m3dGeomOpBaseC.h"

m3dAnnotationSetThreadC m3dGeomOpBaseC::getThreadAnnotationSet() {
    // Only a feature that has sets gets a thread set: reading must not give every feature an
    // annotation list.
    if (!hasNode() || !hasAnnotationSets()) {
        return m3dAnnotationSetThreadC();
    }
    m3dAnnotationSetsC sets = getAnnotationSets();
    const metaTreePtrT thread = sets.m3dGeomOpBaseC::childByKey(m3dAnnotationSetThreadC::keyword());
    return m3dAnnotationSetThreadC(thread, 0);
}
