// m3dParamFeatureVectorDescC: the element descriptions by kind, their invariance flags, the name
// lists of the integer and text elements, and its registration as the class of "PFEATVECDESC"
// nodes (see m3dParamFeatureVectorDescC.h).

#include "model/param/m3dParamFeatureVectorDescC.h"

#include "model/meta/metaObjStrC.h"
#include "model/meta/metaObjectInterfaceHelperC.h"
#include "model/meta/metaValueValid.h"

// Keeps the descriptor side of a feature vector: the name of each element by kind and, for numbers
// and vectors, the flags saying which geometry changes leave it alone. Queries by name first
// become a position in the list of that kind, then follow the same path as queries by index.
// Descriptions are appended at the end of their list, and that position is what ties them to the
// elements of a vector. Lists and descriptions are handled as views, so setters write into the
// document tree.
mzComStringC m3dParamFeatureVectorDescC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dParamFeatureVectorDescC>);
}

namespace {

VORMNX_MODEL_CLASS_ROW(kM3dParamFeatureVectorDescCInM3dParamEntityC, m3dParamFeatureVectorDescC,
                       m3dParamEntityC, m3dParamEntityC);

// The flag of the index-th element description of the list, through read(desc, found), writing
// metaValueValid; 0 with 0 when there is no such element description.
template <class List, class Read> int32_t flagAt(const List& list, int32_t index, Read read) {
    // A by-name query for an unknown name arrives here with index -1 and is answered by the node
    // test below, like an index past the end.
    auto desc = list.getElementDescAt(index);
    if (desc.hasNode() == 0) {
        metaValueValid = 0;
        return 0;
    }
    // The description exists, but its flag may still be missing; read reports that through
    // metaValueValid, so a 0 from here is not necessarily a stored 0.
    return read(desc, &metaValueValid);
}

// Answers 1 even when there is no such description and nothing was written, so the result cannot
// be used to check that an index or name exists.
template <class List, class Write> int32_t setFlagAt(const List& list, int32_t index, Write write) {
    auto desc = list.getElementDescAt(index);
    if (desc.hasNode() != 0) {
        write(desc);
    }
    return 1;
}

} // namespace

// Linear search from the front: of two equal names the first wins, so with names A, B, B a search
// for "B" gives 1 and the second B can be reached by index only.
int32_t paramElementNameListC::indexOfName(const mzComStringC& name) const {
    for (int32_t i = 0; i < count(); ++i) {
        int32_t found = 0;
        // stringAt fills found before the right-hand test reads it. Without that test, a search
        // for an empty name could match a child that yielded no text.
        if (stringAt(i, &found) == name && found != 0) {
            return i;
        }
    }
    return -1;
}

// A negative index, such as the -1 of a failed search, is answered here and never handed to
// stringAt.
mzComStringC paramElementNameListC::nameAt(int32_t index, int32_t* found) const {
    if (index < 0) {
        foundCell(found) = 0;
        return mzComStringC();
    }
    return stringAt(index, found);
}

// Expanded once per kind, including integers and texts, whose lists hold bare names. Each list
// class in the table must therefore offer countElementDescs, indexOfName and nameAt, whatever it
// stores per element.
#define PARAM_ELEMENT_KIND(kind, valueType, elementsClass, elementsKey, descsClass, descsKey)      \
    descsClass m3dParamFeatureVectorDescC::get##kind##ElementDescs() {                             \
        return descsClass(childByKey(descsClass::keyword()), 0);                                   \
    }                                                                                              \
    int32_t m3dParamFeatureVectorDescC::count##kind##ElementDescs() {                              \
        return get##kind##ElementDescs().countElementDescs();                                      \
    }                                                                                              \
    int32_t m3dParamFeatureVectorDescC::indexOf##kind##ElementDesc(const mzComStringC& name) {     \
        return get##kind##ElementDescs().indexOfName(name);                                        \
    }                                                                                              \
    mzComStringC m3dParamFeatureVectorDescC::get##kind##ElementDescName(int32_t index) {           \
        return get##kind##ElementDescs().nameAt(index, &metaValueValid);                           \
    }
#include "model/param/m3dParamFeatureVectorElements.def"
#undef PARAM_ELEMENT_KIND

// The name overloads resolve the name and call the index overloads: the third description's name
// becomes index 2, an unknown name -1. Reading with -1 gives 0 with metaValueValid 0; setting with
// -1 writes nothing and still answers 1. The lambdas take auto& because the description class
// differs from kind to kind.
#define PARAM_INVARIANCE(kind, flag, key)                                                          \
    int32_t m3dParamFeatureVectorDescC::is##kind##Element##flag##Invariant(int32_t index) {        \
        return flagAt(get##kind##ElementDescs(), index,                                            \
                      [](auto& desc, int32_t* found) { return desc.is##flag##Invariant(found); }); \
    }                                                                                              \
    int32_t m3dParamFeatureVectorDescC::is##kind##Element##flag##Invariant(                        \
        const mzComStringC& name) {                                                                \
        return is##kind##Element##flag##Invariant(indexOf##kind##ElementDesc(name));               \
    }                                                                                              \
    int32_t m3dParamFeatureVectorDescC::set##kind##Element##flag##Invariant(int32_t index,         \
                                                                            int32_t value) {       \
        return setFlagAt(get##kind##ElementDescs(), index,                                         \
                         [value](auto& desc) { desc.set##flag##Invariant(value); });               \
    }                                                                                              \
    int32_t m3dParamFeatureVectorDescC::set##kind##Element##flag##Invariant(                       \
        const mzComStringC& name, int32_t value) {                                                 \
        return set##kind##Element##flag##Invariant(indexOf##kind##ElementDesc(name), value);       \
    }
#include "model/param/m3dParamFeatureVectorInvariance.def"
#undef PARAM_INVARIANCE

// Numbers carry a scale flag only, as turning and moving do not affect them. The name is not
// checked for duplicates; a repeated one is hidden from lookups by name behind the first.
int32_t m3dParamFeatureVectorDescC::addDoubleElementDesc(const mzComStringC& name,
                                                         int32_t scaleInvariant) {
    m3dParamFeatureVectorDoubleElementDescC desc = getDoubleElementDescs().newElementDesc();
    desc.setElementName(name);
    desc.setScaleInvariant(scaleInvariant);
    return 1;
}

// Only the name is stored, with no flags, because scaling and transforming never change integers.
int32_t m3dParamFeatureVectorDescC::addLongElementDesc(const mzComStringC& name) {
    getLongElementDescs().appendString(name);
    return 1;
}

int32_t m3dParamFeatureVectorDescC::addStringElementDesc(const mzComStringC& name) {
    getStringElementDescs().appendString(name);
    return 1;
}

namespace {

// NAME, then SCALEINV, TRANSINV and ROTINV, in that order.
template <class Desc>
void writeVectorElementDesc(Desc desc, const mzComStringC& name, int32_t scaleInvariant,
                            int32_t translationInvariant, int32_t rotationInvariant) {
    // The three flags share one type, so arguments given in the wrong order still compile; note
    // that translation comes before rotation.
    desc.setElementName(name);
    desc.setScaleInvariant(scaleInvariant);
    desc.setTranslationInvariant(translationInvariant);
    desc.setRotationInvariant(rotationInvariant);
}

} // namespace

// A direction has translationInvariant 1 and rotationInvariant 0. Under a quarter turn about z
// plus a move by (5, 0), the direction (1, 0) becomes (0, 1), while a position with both flags 0
// becomes (5, 1).
int32_t m3dParamFeatureVectorDescC::addVector2dElementDesc(const mzComStringC& name,
                                                           int32_t scaleInvariant,
                                                           int32_t translationInvariant,
                                                           int32_t rotationInvariant) {
    writeVectorElementDesc(getVector2dElementDescs().newElementDesc(), name, scaleInvariant,
                           translationInvariant, rotationInvariant);
    return 1;
}

int32_t m3dParamFeatureVectorDescC::addVector3dElementDesc(const mzComStringC& name,
                                                           int32_t scaleInvariant,
                                                           int32_t translationInvariant,
                                                           int32_t rotationInvariant) {
    writeVectorElementDesc(getVector3dElementDescs().newElementDesc(), name, scaleInvariant,
                           translationInvariant, rotationInvariant);
    return 1;
}

// A descriptor holds names and flags but no lengths, so scaling has nothing to change and
// succeeds.
int32_t m3dParamFeatureVectorDescC::scale(double /*factor*/) {
    return 1;
}

// Nothing here has a position or direction either; the flags only steer how the vectors' own
// elements are transformed.
int32_t m3dParamFeatureVectorDescC::transform(const matrixC4x4<double>& /*matrix*/) {
    return 1;
}
