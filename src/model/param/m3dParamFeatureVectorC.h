// m3dParamFeatureVectorC, the typed value lists of a feature or annotation instance in a parametric
// document ("PFEATVEC"): numbers, integers, texts, 2D and 3D vectors, tied by TYPE to the
// descriptor that names them and says which follow scaling, rotation and translation; its five
// element lists; the copy-on-write scale and transform of an instance's vector; and the point and
// value list operations the lists are made of.
#pragma once

#include "model/param/m3dParamEntityC.h"
#include "model/param/m3dParamFeatureVectorDescC.h"

#include "model/meta/geometryValues.h"
#include "model/meta/metaObjKeyContainerC.h"
#include "model/meta/metaObjListContainerC.h"
#include "model/meta/metaObjListValContainerT.h"
#include "model/meta/metaObjPoint3dC.h"
#include "model/meta/metaObjectInterfaceHlpC.h"
#include "model/meta/pageMemC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

// ---- the element lists ------------------------------------------------------------------------
// Each list answers its number of elements, the index-th element (the default with found 0 when
// there is none, a negative index included; found null writes metaValueValid) and appends one.
// Index reads never create anything. Owns bit and copy rule as metaObjectC.

/// "PDELS": every child is one number.
class m3dParamFeatureVectorDoubleElementsC : public metaObjListValContainerT<double> {
public:
    m3dParamFeatureVectorDoubleElementsC() = default;
    m3dParamFeatureVectorDoubleElementsC(metaTreePtrT node, int32_t owns)
        : metaObjListValContainerT(node, owns) {}
    static mzComStringC keyword() { return mzComStringC("PDELS"); }
    int32_t countElements() const { return count(); }
    double elementAt(int32_t index, int32_t* found) const;
    void appendElement(double value) { append(value); }
};

/// "PLELS": every child is one integer (a stored number read truncated toward zero).
class m3dParamFeatureVectorLongElementsC : public metaObjListValContainerT<int32_t> {
public:
    m3dParamFeatureVectorLongElementsC() = default;
    m3dParamFeatureVectorLongElementsC(metaTreePtrT node, int32_t owns)
        : metaObjListValContainerT(node, owns) {}
    static mzComStringC keyword() { return mzComStringC("PLELS"); }
    int32_t countElements() const { return count(); }
    int32_t elementAt(int32_t index, int32_t* found) const;
    void appendElement(int32_t value) { append(value); }
};

/// "PSELS": every child is one text.
class m3dParamFeatureVectorStringElementsC : public metaObjListStrContainerC {
public:
    m3dParamFeatureVectorStringElementsC() = default;
    m3dParamFeatureVectorStringElementsC(metaTreePtrT node, int32_t owns)
        : metaObjListStrContainerC(node, owns) {}
    static mzComStringC keyword() { return mzComStringC("PSELS"); }
    int32_t countElements() const { return count(); }
    mzComStringC elementAt(int32_t index, int32_t* found) const;
    void appendElement(const mzComStringC& value) { appendString(value); }
};

/// "PV2ELS": each "POINT" child is one 2D vector (other children do not count); a point not
/// holding exactly two numbers reads (0, 0) with found 0.
class m3dParamFeatureVectorVector2dElementsC : public metaObjListPoint2dContainerC {
public:
    m3dParamFeatureVectorVector2dElementsC() = default;
    m3dParamFeatureVectorVector2dElementsC(metaTreePtrT node, int32_t owns)
        : metaObjListPoint2dContainerC(node, owns) {}
    static mzComStringC keyword() { return mzComStringC("PV2ELS"); }
    int32_t countElements() const { return count(); }
    vectorC2d<double> elementAt(int32_t index, int32_t* found) const;
    void appendElement(const vectorC2d<double>& value);
};

/// "PV3ELS": each "POINT3D" child is one 3D vector; a point not holding exactly three numbers
/// reads (0, 0, 0) with found 0.
class m3dParamFeatureVectorVector3dElementsC : public metaObjListPoint3dContainerC {
public:
    m3dParamFeatureVectorVector3dElementsC() = default;
    m3dParamFeatureVectorVector3dElementsC(metaTreePtrT node, int32_t owns)
        : metaObjListPoint3dContainerC(node, owns) {}
    static mzComStringC keyword() { return mzComStringC("PV3ELS"); }
    int32_t countElements() const { return count(); }
    vectorC3d<double> elementAt(int32_t index, int32_t* found) const;
    void appendElement(const vectorC3d<double>& value);
};

/// The typed value lists of a feature or annotation instance. Owns bit and copy rule as
/// metaObjectC; default-constructed it views no node and owns none, as the registry makes its
/// prototypes. Element i of a kind is described by element description i of the same kind in
/// the descriptor (the first "PFEATVECDESC" of the document whose TYPE equals this TYPE
/// exactly), looked up afresh by every by-name and invariance operation. Reads append a missing
/// list or TYPE empty; adding to a view without node changes nothing (and answers 1).
class m3dParamFeatureVectorC : public m3dParamEntityC {
public:
    m3dParamFeatureVectorC() = default;
    /// Over a node (owns 0: a view), or over another view's node by the copy rule.
    using m3dParamEntityC::m3dParamEntityC;
    ~m3dParamFeatureVectorC() override = default;

    /// "PFEATVEC", the tag of its nodes.
    static mzComStringC keyword();
    /// A vector over a new free "PFEATVEC" node, owning it or not as the flag says.
    static m3dParamFeatureVectorC createFree(int32_t owns);

    /// The descriptor of this vector's TYPE in its document; no node when there is none.
    m3dParamFeatureVectorDescC getFeatureVectorDesc();

    // ---- elements by kind (m3dParamFeatureVectorC_elements.cpp) -----------------------------
    // For each kind K of m3dParamFeatureVectorElements.def, with the value type V:
    //   getKElements()            the list (appended empty when missing), not owning;
    //   countKElements()          the number of elements;
    //   addKElement(value)        appends one element; 1;
    //   getKElement(index)        the element, writing metaValueValid (the default with 0 when
    //                             there is none);
    //   getKElementByName(name)   the element at the position of the descriptor's first K
    //                             element description of that name (the default with
    //                             metaValueValid 0 when there is none or no descriptor);
    //   indexOfKElement(name)     that position; -1 when none;
    //   getKElementName(index)    the name of the index-th K element description; "".
#define PARAM_ELEMENT_KIND(kind, valueType, elementsClass, elementsKey, descsClass, descsKey)      \
    elementsClass get##kind##Elements();                                                           \
    int32_t count##kind##Elements();                                                               \
    int32_t add##kind##Element(const valueType& value);                                            \
    valueType get##kind##Element(int32_t index);                                                   \
    valueType get##kind##ElementByName(const mzComStringC& name);                                  \
    int32_t indexOf##kind##Element(const mzComStringC& name);                                      \
    mzComStringC get##kind##ElementName(int32_t index);
#include "model/param/m3dParamFeatureVectorElements.def"
#undef PARAM_ELEMENT_KIND

    // ---- invariance (m3dParamFeatureVectorC_elements.cpp) -----------------------------------
    /// For each row of m3dParamFeatureVectorInvariance.def, by element index and by name: the
    /// descriptor's flag for the element; 0 (the element changes) without descriptor, element
    /// description or flag.
#define PARAM_INVARIANCE(kind, flag, key)                                                          \
    int32_t is##kind##Element##flag##Invariant(int32_t index);                                     \
    int32_t is##kind##Element##flag##Invariant(const mzComStringC& name);
#include "model/param/m3dParamFeatureVectorInvariance.def"
#undef PARAM_INVARIANCE

    /// Views (not owning) of the document's feature instances naming this vector (the same
    /// node), in collection order; annotation instances are not looked at.
    pageMemC<m3dParamFeatureInstanceC> getReferencingFeatureInstances();

    // ---- geometry (m3dParamFeatureVectorC.cpp) ----------------------------------------------
    /// In place: every number, 2D and 3D element that is not scale-invariant multiplied by the
    /// factor (a point not holding exactly its two or three numbers is left as it is);
    /// integers and texts never change. 1; a refused factor answers 0.
    int32_t scale(double factor) override;
    /// A vector is transformed only through the instances naming it
    /// (transformInstanceFeatureVector): nothing, 1.
    int32_t transform(const matrixC4x4<double>& matrix) override;
};

template <>
inline constexpr const char* metaObjectClassKeyword<m3dParamFeatureVectorC> = "PFEATVEC";

// ---- copy on write of an instance's vector (m3dParamFeatureVectorC.cpp) ------------------------
// For an entity carrying "PFEATUREVECTORREF" (feature and annotation instances). The vector it
// names is never changed: the entity is pointed at the first vector of PFEATVECS of the same
// TYPE holding exactly the wanted elements (getFeatureVectorIndex), or at a new vector appended
// for them. An entity whose vector does not resolve is left as it is (answer 0); otherwise 1.

/// The wanted elements: numbers, 2D and 3D vectors multiplied by the factor unless
/// scale-invariant; a new vector is a copy of the old one, scaled in place.
int32_t scaleInstanceFeatureVector(m3dParamEntityC& entity, double factor);
/// The wanted elements: each 2D and 3D vector turned by the matrix's linear part unless
/// rotation-invariant, then moved by its translation unless translation-invariant; a new vector
/// holds the TYPE and the element lists only.
int32_t transformInstanceFeatureVector(m3dParamEntityC& entity, const matrixC4x4<double>& matrix);

// ---- point and value lists (m3dParamFeatureVectorC_lists.cpp) ---------------------------------
// Over any list node; nothing is written into a list without node.

/// Appends a child tagged "POINT3D" holding x, y, z (the 2D twin appendPoint2d is in
/// model/m2d/mValueHelpers.h).
void appendPoint3d(metaObjectC& list, const vectorC3d<double>& point);
/// Appends an empty "POINT" / "POINT3D" child and answers a view of it (not owning).
mObjPoint2dC newPoint2d(metaObjectC& list);
mObjPoint3dC newPoint3d(metaObjectC& list);
/// The number of "POINT" / "POINT3D" children.
int32_t countPoint2d(const metaObjectC& list);
int32_t countPoint3d(const metaObjectC& list);
/// Writes x, y as the values of the index-th "POINT" child; nothing when there is none.
void setPoint2dAt(const metaObjKeyContainerC& list, int32_t index, const vectorC2d<double>& point);
/// Appends a number token as the last child.
void appendDoubleValue(metaObjectC& list, double value);
/// The number of the index-th child; found 1, or 0 with 0 when there is none or it is no number.
double getDoubleValueAt(const metaObjListContainerC& list, int32_t index, int32_t* found);
/// Overwrites the number of the index-th child; found 0 and nothing written when there is none.
void setDoubleValueAt(const metaObjListContainerC& list, int32_t index, double value,
                      int32_t* found);
