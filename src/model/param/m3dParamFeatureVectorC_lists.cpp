// The point and value list operations over any list node: appending, counting, reaching and
// writing "POINT" and "POINT3D" children and number tokens (see m3dParamFeatureVectorC.h).

#include "model/param/m3dParamFeatureVectorC.h"

#include "model/m2d/mValueHelpers.h"

#include "model/meta/metaTreeApi.h"
#include "model/meta/metaValueValid.h"

// Appends, counts, reads and writes points and numbers as children of a list node the caller
// supplies. The functions keep no state: each works through the list's node handle or a non-owning
// view, so changes land directly in the tree.
void appendPoint3d(metaObjectC& list, const vectorC3d<double>& point) {
    if (list.hasNode() != 0) {
        appendPoints3d(list, &point, 1);
    }
}

mObjPoint2dC newPoint2d(metaObjectC& list) {
    return mObjPoint2dC(list.addChild(mObjPoint2dC::keyword()), 0);
}

mObjPoint3dC newPoint3d(metaObjectC& list) {
    return mObjPoint3dC(list.addChild(mObjPoint3dC::keyword()), 0);
}

int32_t countPoint2d(const metaObjectC& list) {
    return list.countChildrenByKey(mObjPoint2dC::keyword());
}

int32_t countPoint3d(const metaObjectC& list) {
    return list.countChildrenByKey(mObjPoint3dC::keyword());
}

// The index counts "POINT" children only: with children POINT, number, POINT, index 1 is the third
// child.
void setPoint2dAt(const metaObjKeyContainerC& list, int32_t index, const vectorC2d<double>& point) {
    const metaTreePtrT child = list.childByKeyAt(mObjPoint2dC::keyword(), index);
    if (child == 0) {
        return;
    }
    const double values[] = {point.x, point.y};
    setDoubleList(metaObjectC(child, 0), values, 2);
}

void appendDoubleValue(metaObjectC& list, double value) {
    // Tested before the token is made, so no token is created without a list to take it.
    if (list.hasNode() != 0) {
        (void)list.attachNode(metaApi::newDoubleToken(value), 0);
    }
}

double getDoubleValueAt(const metaObjListContainerC& list, int32_t index, int32_t* found) {
    if (index < 0) {
        foundCell(found) = 0;
        return 0.0;
    }
    // A typed, non-owning view over the same node, so dropping this temporary leaves the list
    // alone.
    return metaObjListValContainerT<double>(list.getNodeHandle(), 0).at(index, found);
}

void setDoubleValueAt(const metaObjListContainerC& list, int32_t index, double value,
                      int32_t* found) {
    if (index < 0) {
        foundCell(found) = 0;
        return;
    }
    metaObjListValContainerT<double>(list.getNodeHandle(), 0).setAt(index, value, found);
}
