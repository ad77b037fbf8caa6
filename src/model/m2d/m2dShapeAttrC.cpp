// m2dShapeAttrC: the values of a shape attribute item (see m2dShapeAttrC.h).

#include "model/m2d/m2dShapeAttrC.h"

#include "model/meta/metaObjStrC.h"
#include "model/meta/metaTreeApi.h"

// Recognises shape attribute items and reads their values. Both tests end in this one, whose order
// matters: the null handle and nodes without a name are ruled out before the tag is read. Each
// reader looks its child up afresh.
bool m2dShapeAttrC::isShapeAttr(metaTreePtrT node) {
    return node != 0 && metaApi::isNameNode(node) && metaApi::getTag(node) == keyword();
}

bool m2dShapeAttrC::isShapeAttr(const metaObjectC& view) {
    return isShapeAttr(view.getNodeHandle());
}

int32_t m2dShapeAttrC::getShapeType(int32_t* found) {
    return metaObjIntC(childByName("SHAPETYP"), 0).getInt(found);
}

int32_t m2dShapeAttrC::getShapeWidth(int32_t* found) {
    return metaObjIntC(childByName("SHAPEWIDTH"), 0).getInt(found);
}

int32_t m2dShapeAttrC::getCosmetic(int32_t* found) {
    return metaObjIntC(childByName("COSMETIC"), 0).getInt(found);
}

mzComStringC& m2dShapeAttrC::getClassification(mzComStringC& classification) {
    // Replaces whatever the caller's text held before, so no earlier classification lingers.
    classification = metaObjStrC(childByName("CLASSIFICATION"), 0).getString();
    return classification;
}
