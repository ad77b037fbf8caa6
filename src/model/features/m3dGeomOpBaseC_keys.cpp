// m3dGeomOpBaseC: the writers of the keys common to features (NAME, TYP, USED), the NAME writer of
// any meta object, and the collection that holds a node.

#include "model/m3d/m3dGeomOpBaseC.h"

#include "model/features/m3dFeatGenC.h"
#include "model/features/m3dFeatureBaseCollectionC.h"

#include "model/meta/metaObjStrC.h"

// Writes and reads keys stored as children of the object's node. The writers do nothing on an
// empty façade, and the setName and setType variants all end in one guarded writer each, so the
// check for a node sits there.
void setObjectName(metaObjectC& object, const mzComStringC& name) {
    if (object.hasNode()) {
        metaObjStrC(object.childByName("NAME"), 0).setString(name);
    }
}

void setObjectNameC(metaObjectC& object, const char* name) {
    setObjectName(object, mzComStringC(name, -1));
}

void m3dGeomOpBaseC::setName(const mzComStringC& name) {
    setObjectName(*this, name);
}

void m3dGeomOpBaseC::setName(const char* name) {
    setName(mzComStringC(name, -1));
}

void m3dGeomOpBaseC::setType(const mzComStringC& keyword) {
    if (hasNode()) {
        metaObjKeyC(childByName("TYP"), 0).setName(keyword);
    }
}

void m3dGeomOpBaseC::setTypeExtrude() {
    setType(mzComStringC("EXTRUDE", -1));
}

void m3dGeomOpBaseC::setTypeRotate() {
    setType(mzComStringC("ROTATE", -1));
}

mzComStringC m3dGeomOpBaseC::getUsed(int32_t* found) {
    if (!hasNode()) {
        // The caller may pass null when it does not need to know whether a value was found.
        if (found != nullptr) {
            *found = 0;
        }
        return mzComStringC();
    }
    // childByName appends a missing key, so even this read can change the tree.
    return metaObjStrC(childByName("USED"), 0).getString(found);
}

void m3dGeomOpBaseC::setUsed(const mzComStringC& name) {
    if (hasNode()) {
        metaObjStrC(childByName("USED"), 0).setString(name);
    }
}

// The view does not own the parent. Test it with hasNode before inserting, as expandSweep does.
m3dFeatureBaseCollectionC m3dGeomOpBaseC::getParentCollection() const {
    return m3dFeatureBaseCollectionC(parent(), 0);
}
