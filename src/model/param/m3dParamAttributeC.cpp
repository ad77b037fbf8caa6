// m3dParamAttributeC: its type, its scale and transform, and its registration as the class of
// "PATTR" nodes (see m3dParamAttributeC.h).

#include "model/param/m3dParamAttributeC.h"

#include "model/param/m3dParamAttributeInstanceC.h"

#include "model/meta/metaObjStrC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

// Classifies an attribute definition by its numeric TYPE and hands geometry changes to its
// attribute instances. The static predicates hold the code table, and the member predicates feed
// them the stored code, leaving in metaValueValid whether one was read. m3dParamAttributeInstanceC
// uses the same static predicates, so a change to the table reaches both classes.
mzComStringC m3dParamAttributeC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dParamAttributeC>);
}

namespace {

VORMNX_MODEL_CLASS_ROW(kM3dParamAttributeCInM3dParamEntityC, m3dParamAttributeC, m3dParamEntityC,
                       m3dParamEntityC);

} // namespace

int32_t m3dParamAttributeC::getType(int32_t* found) {
    return metaObjIntC(childByName("TYPE"), 0).getInt(&foundCell(found));
}

bool m3dParamAttributeC::isTextTypeCode(int32_t type) {
    // The two codes of each kind lie five apart: 0 and 5 here, then 1 and 6, 2 and 7, 3 and 8.
    // Codes 4 and 9 therefore match no predicate.
    return type == 0 || type == 5;
}

bool m3dParamAttributeC::isDoubleTypeCode(int32_t type) {
    return type == 1 || type == 6;
}

bool m3dParamAttributeC::isIntegerTypeCode(int32_t type) {
    return type == 2 || type == 7;
}

bool m3dParamAttributeC::isBooleanTypeCode(int32_t type) {
    return type == 3 || type == 8;
}

bool m3dParamAttributeC::isTextType() {
    // A TYPE that holds no number is read as 0, which is a text code, so this answers true with
    // metaValueValid 0. The other three predicates answer false in that case.
    return isTextTypeCode(getType(&metaValueValid));
}

bool m3dParamAttributeC::isDoubleType() {
    return isDoubleTypeCode(getType(&metaValueValid));
}

bool m3dParamAttributeC::isIntegerType() {
    return isIntegerTypeCode(getType(&metaValueValid));
}

bool m3dParamAttributeC::isBooleanType() {
    return isBooleanTypeCode(getType(&metaValueValid));
}

int32_t m3dParamAttributeC::scale(double factor) {
    const geomOpArgumentsC arguments(*this, "m3dParamAttributeC::scale", factor);
    if (arguments.refused()) {
        return 0;
    }
    for (int32_t i = 0; i < getAttributeInstanceRefCount(); ++i) {
        m3dParamAttributeInstanceC instance = getAttributeInstance(i);
        // m3dParamAttributeInstanceC declares no scale of its own, so the qualified name picks the
        // inherited one, without virtual dispatch.
        instance.m3dParamAttributeInstanceC::scale(factor);
    }
    return 1;
}

int32_t m3dParamAttributeC::transform(const matrixC4x4<double>& matrix) {
    const geomOpArgumentsC arguments(*this, "m3dParamAttributeC::transform", matrix);
    if (arguments.refused()) {
        return 0;
    }
    for (int32_t i = 0; i < getAttributeInstanceRefCount(); ++i) {
        m3dParamAttributeInstanceC instance = getAttributeInstance(i);
        instance.m3dParamAttributeInstanceC::transform(matrix);
    }
    return 1;
}
