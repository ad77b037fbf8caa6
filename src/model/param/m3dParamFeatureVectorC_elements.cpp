// m3dParamFeatureVectorC: the element lists and the element operations of each kind, by index and
// by name, and the invariance queries through the descriptor (see m3dParamFeatureVectorC.h).

#include "model/param/m3dParamFeatureVectorC.h"

#include "model/param/m3dParamDocumentC.h"

#include "model/m2d/mValueHelpers.h"

#include "model/meta/metaValueValid.h"

// Reads and appends the typed elements of a feature vector, and answers questions about them by
// index or by name. Each element list turns an index into a value and reports through a found cell
// whether there was one. The vector's own operations are stamped out by macro, once per row of the
// two .def tables: they fetch the list afresh as a non-owning view and pass metaValueValid as the
// found cell. Names and invariance flags are not stored here but come from the descriptor, so
// element i and description i of a kind must stay at the same position.
double m3dParamFeatureVectorDoubleElementsC::elementAt(int32_t index, int32_t* found) const {
    if (index < 0) {
        foundCell(found) = 0;
        return 0.0;
    }
    return at(index, found);
}

// The negative index is answered here, so the inherited at() is only asked for index 0 and up; a
// name lookup that failed arrives as -1 and ends in this branch.
int32_t m3dParamFeatureVectorLongElementsC::elementAt(int32_t index, int32_t* found) const {
    if (index < 0) {
        foundCell(found) = 0;
        return 0;
    }
    return at(index, found);
}

// With no text to give, the answer is an empty string, which a stored empty text would give as
// well; only the found cell tells the two apart.
mzComStringC m3dParamFeatureVectorStringElementsC::elementAt(int32_t index, int32_t* found) const {
    if (index < 0) {
        foundCell(found) = 0;
        return mzComStringC();
    }
    return stringAt(index, found);
}

// The index goes straight to at(), and getPoint2dValue decides from the child it gets whether a
// point was read. foundCell supplies a cell even when the caller passes null, so there is an
// address to write to.
vectorC2d<double> m3dParamFeatureVectorVector2dElementsC::elementAt(int32_t index,
                                                                    int32_t* found) const {
    vectorC2d<double> point;
    getPoint2dValue(at(index), &point, &foundCell(found));
    return point;
}

// The node is tested here, before appendPoint2d is called; on a list without node the call does
// nothing.
void m3dParamFeatureVectorVector2dElementsC::appendElement(const vectorC2d<double>& value) {
    if (hasNode() != 0) {
        appendPoint2d(*this, value);
    }
}

// Same path as the 2D read, but the child must hold exactly three numbers to count as found.
vectorC3d<double> m3dParamFeatureVectorVector3dElementsC::elementAt(int32_t index,
                                                                    int32_t* found) const {
    vectorC3d<double> point;
    getPoint3dValue(at(index), &point, &foundCell(found));
    return point;
}

// No node test is needed at this level, because appendPoint3d makes it itself.
void m3dParamFeatureVectorVector3dElementsC::appendElement(const vectorC3d<double>& value) {
    appendPoint3d(*this, value);
}

// Expanded once per element kind. Getting a list appends it when missing, so even a count or a
// read can change the tree. An add writes through a temporary view and answers 1 whether or not
// anything was appended. A read by name takes the position from the descriptor and the value from
// this vector: if the descriptor names A, B, C, then "B" gives index 1 and element 1 is read; with
// one element stored, the default comes back with metaValueValid 0. An unknown name gives -1 and
// ends the same way.
#define PARAM_ELEMENT_KIND(kind, valueType, elementsClass, elementsKey, descsClass, descsKey)      \
    elementsClass m3dParamFeatureVectorC::get##kind##Elements() {                                  \
        return elementsClass(childByKey(elementsClass::keyword()), 0);                             \
    }                                                                                              \
    int32_t m3dParamFeatureVectorC::count##kind##Elements() {                                      \
        return get##kind##Elements().countElements();                                              \
    }                                                                                              \
    int32_t m3dParamFeatureVectorC::add##kind##Element(const valueType& value) {                   \
        get##kind##Elements().appendElement(value);                                                \
        return 1;                                                                                  \
    }                                                                                              \
    valueType m3dParamFeatureVectorC::get##kind##Element(int32_t index) {                          \
        return get##kind##Elements().elementAt(index, &metaValueValid);                            \
    }                                                                                              \
    valueType m3dParamFeatureVectorC::get##kind##ElementByName(const mzComStringC& name) {         \
        const elementsClass elements = get##kind##Elements();                                      \
        const int32_t index = indexOf##kind##Element(name);                                        \
        return elements.elementAt(index, &metaValueValid);                                         \
    }                                                                                              \
    int32_t m3dParamFeatureVectorC::indexOf##kind##Element(const mzComStringC& name) {             \
        m3dParamFeatureVectorDescC descriptor = getFeatureVectorDesc();                            \
        if (descriptor.hasNode() == 0) {                                                           \
            return -1;                                                                             \
        }                                                                                          \
        return descriptor.indexOf##kind##ElementDesc(name);                                        \
    }                                                                                              \
    mzComStringC m3dParamFeatureVectorC::get##kind##ElementName(int32_t index) {                   \
        m3dParamFeatureVectorDescC descriptor = getFeatureVectorDesc();                            \
        if (descriptor.hasNode() == 0) {                                                           \
            metaValueValid = 0;                                                                    \
            return mzComStringC();                                                                 \
        }                                                                                          \
        return descriptor.get##kind##ElementDescName(index);                                       \
    }
#include "model/param/m3dParamFeatureVectorElements.def"
#undef PARAM_ELEMENT_KIND

// Expanded once per kind and flag, as an index and a name overload that both leave the lookup to
// the descriptor. An answer of 0 can mean a stored flag of 0 or no descriptor at all;
// metaValueValid separates them and must be read before another call overwrites it. Without a
// descriptor it is set here, since no further call would do so.
#define PARAM_INVARIANCE(kind, flag, key)                                                          \
    int32_t m3dParamFeatureVectorC::is##kind##Element##flag##Invariant(int32_t index) {            \
        m3dParamFeatureVectorDescC descriptor = getFeatureVectorDesc();                            \
        if (descriptor.hasNode() == 0) {                                                           \
            metaValueValid = 0;                                                                    \
            return 0;                                                                              \
        }                                                                                          \
        return descriptor.is##kind##Element##flag##Invariant(index);                               \
    }                                                                                              \
    int32_t m3dParamFeatureVectorC::is##kind##Element##flag##Invariant(const mzComStringC& name) { \
        m3dParamFeatureVectorDescC descriptor = getFeatureVectorDesc();                            \
        if (descriptor.hasNode() == 0) {                                                           \
            metaValueValid = 0;                                                                    \
            return 0;                                                                              \
        }                                                                                          \
        return descriptor.is##kind##Element##flag##Invariant(name);                                \
    }
#include "model/param/m3dParamFeatureVectorInvariance.def"
#undef PARAM_INVARIANCE
