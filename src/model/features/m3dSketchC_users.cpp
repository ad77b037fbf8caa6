// m3dSketchC: the body feature built from a sketch and whether a pattern repeats it (see
// m3dSketchC.h).

#include "model/features/m3dSketchC.h"

#include "model/features/m3dFeatPatternC.h"
#include "model/features/m3dFeatureBaseCollectionC.h"

#include "model/meta/metaTreeApi.h"

m3dFeatBodyC m3dSketchC::getBodyFeature() {
    m3dFeatGenC& feature = *this;
    m3dFeatureBaseCollectionC collection = feature.getParentCollection();
    if (!collection.isPartItems()) {
        return m3dFeatBodyC();
    }
    mzComStringC name;
    feature.getName(name);
    int32_t users = 0;
    mzComStringC user;
    for (metaTreePtrT child = metaApi::getFirstChild(collection.getNodeHandle()); child != 0;
         child = metaApi::getNext(child)) {
        m3dFeatGenC other(child, 0);
        pageMemC<mzComStringC> names;
        other.collectReferencedNames(names);
        for (uint64_t i = 0; i < names.count(); ++i) {
            if (names.at(i) == name) {
                ++users;
                other.getName(user);
            }
        }
    }
    if (users != 1) {
        return m3dFeatBodyC();
    }
    return m3dFeatBodyC(collection.findFeatureByName(user).getNodeHandle(), 0);
}

bool m3dSketchC::isPatterned() {
    m3dFeatBodyC body = getBodyFeature();
    return body.hasNode() && body.findPatternOfBaseFeature().hasNode();
}
