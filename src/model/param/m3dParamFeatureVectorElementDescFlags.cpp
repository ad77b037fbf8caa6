// The NAME and the invariance flags of the three element description classes, one body for all
// three (see m3dParamFeatureVectorElementDescFlags.h).

#include "model/param/m3dParamFeatureVectorDoubleElementDescC.h"
#include "model/param/m3dParamFeatureVectorVector2dElementDescC.h"
#include "model/param/m3dParamFeatureVectorVector3dElementDescC.h"

#include "model/meta/metaObjStrC.h"

// Gives the three element description classes the same name and flag access, generated from macros
// so that the classes cannot drift apart. Each call looks its child up by tag and goes through a
// temporary view that does not own it (the 0), so nothing is cached and a read sees the last
// write. The lookup appends a missing child, which means even a query can change the tree.
#define PARAM_ELEMENT_DESC_FLAG(descClass, flag, key)                                              \
    int32_t descClass::is##flag##Invariant(int32_t* found) {                                       \
        return metaObjIntC(childByName(key), 0).getInt(&foundCell(found));                         \
    }                                                                                              \
    void descClass::set##flag##Invariant(int32_t value) {                                          \
        metaObjIntC(childByName(key), 0).setInt(value);                                            \
    }

// The key strings are the tags in the documents; changing one makes existing flags read as
// missing.
#define PARAM_ELEMENT_DESC_BODIES(descClass)                                                       \
    mzComStringC descClass::getElementName(int32_t* found) {                                       \
        return metaObjStrC(childByName("NAME"), 0).getString(&foundCell(found));                   \
    }                                                                                              \
    void descClass::setElementName(const mzComStringC& name) {                                     \
        metaObjStrC(childByName("NAME"), 0).setString(name);                                       \
    }                                                                                              \
    PARAM_ELEMENT_DESC_FLAG(descClass, Rotation, "ROTINV")                                         \
    PARAM_ELEMENT_DESC_FLAG(descClass, Scale, "SCALEINV")                                          \
    PARAM_ELEMENT_DESC_FLAG(descClass, Translation, "TRANSINV")

// Each line defines eight members, matching PARAM_DECLARE_ELEMENT_DESC_MEMBERS; a new flag needs
// its entry in both macros.
PARAM_ELEMENT_DESC_BODIES(m3dParamFeatureVectorDoubleElementDescC)
PARAM_ELEMENT_DESC_BODIES(m3dParamFeatureVectorVector2dElementDescC)
PARAM_ELEMENT_DESC_BODIES(m3dParamFeatureVectorVector3dElementDescC)
