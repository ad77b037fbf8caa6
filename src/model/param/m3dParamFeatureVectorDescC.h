// m3dParamFeatureVectorDescC, the description of the feature vectors of one TYPE in a parametric
// document ("PFEATVECDESC"): per element kind, in element order, one element description (the
// element's name and, for numbers, 2D and 3D vectors, whether rotation, scaling and translation
// leave it unchanged); and the five lists that hold the element descriptions.
#pragma once

#include "model/param/m3dParamEntityC.h"
#include "model/param/m3dParamFeatureVectorDoubleElementDescC.h"
#include "model/param/m3dParamFeatureVectorVector2dElementDescC.h"
#include "model/param/m3dParamFeatureVectorVector3dElementDescC.h"

#include "model/meta/metaObjKeyContainerTemplateC.h"
#include "model/meta/metaObjListContainerC.h"
#include "model/meta/metaObjectInterfaceHlpC.h"
#include "model/meta/metaValueValid.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// A list of element descriptions of class T: only its children tagged T::keyword() count and are
/// indexed, in child order. Owns bit and copy rule as metaObjectC; the child-node cache starts
/// empty and holds its own lock. Views it hands out do not own their nodes.
template <class T> class paramElementDescListT : public metaObjKeyContainerTemplateC<T> {
public:
    paramElementDescListT() = default;
    paramElementDescListT(metaTreePtrT node, int32_t owns)
        : metaObjKeyContainerTemplateC<T>(node, owns) {}
    ~paramElementDescListT() override = default;

    /// Appends an empty child tagged T::keyword() and answers a view of it (no node for a list
    /// without node).
    T newElementDesc() { return T(this->addChild(T::keyword()), 0); }
    /// The index-th element description; a view without node when there is none.
    T getElementDescAt(int32_t index) const { return this->at(index); }
    int32_t countElementDescs() const { return this->count(); }
    /// The position of the first element description whose NAME equals the name exactly (each
    /// passed gains an empty NAME when it has none); -1 when none does.
    int32_t indexOfName(const mzComStringC& name) const {
        for (int32_t i = 0; i < countElementDescs(); ++i) {
            if (getElementDescAt(i).getElementName() == name) {
                return i;
            }
        }
        return -1;
    }
    /// The NAME of the index-th element description; "" with found 0 when there is none.
    mzComStringC nameAt(int32_t index, int32_t* found) const {
        T desc = getElementDescAt(index);
        if (desc.hasNode() == 0) {
            foundCell(found) = 0;
            return mzComStringC();
        }
        return desc.getElementName(found);
    }
};

/// A list of element names (the integer and text elements): every child counts, each a string
/// token. Owns bit and copy rule as metaObjectC.
class paramElementNameListC : public metaObjListStrContainerC {
public:
    paramElementNameListC() = default;
    paramElementNameListC(metaTreePtrT node, int32_t owns) : metaObjListStrContainerC(node, owns) {}
    ~paramElementNameListC() override = default;

    int32_t countElementDescs() const { return count(); }
    /// The position of the first name equal to the name exactly; -1 when none.
    int32_t indexOfName(const mzComStringC& name) const;
    /// The index-th name; "" with found 0 when there is none.
    mzComStringC nameAt(int32_t index, int32_t* found) const;
};

#define PARAM_ELEMENT_DESC_LIST(descsClass, base, key)                                             \
    class descsClass : public base {                                                               \
    public:                                                                                        \
        descsClass() = default;                                                                    \
        descsClass(metaTreePtrT node, int32_t owns) : base(node, owns) {}                          \
        ~descsClass() override = default;                                                          \
        static mzComStringC keyword() { return mzComStringC(key); }                                \
    };
PARAM_ELEMENT_DESC_LIST(m3dParamFeatureVectorDoubleElementDescsC,
                        paramElementDescListT<m3dParamFeatureVectorDoubleElementDescC>,
                        "PFEATELDESCSD")
PARAM_ELEMENT_DESC_LIST(m3dParamFeatureVectorLongElementDescsC, paramElementNameListC,
                        "PFEATELDESCSL")
PARAM_ELEMENT_DESC_LIST(m3dParamFeatureVectorStringElementDescsC, paramElementNameListC,
                        "PFEATELDESCSS")
PARAM_ELEMENT_DESC_LIST(m3dParamFeatureVectorVector2dElementDescsC,
                        paramElementDescListT<m3dParamFeatureVectorVector2dElementDescC>,
                        "PFEATELDESCSV2")
PARAM_ELEMENT_DESC_LIST(m3dParamFeatureVectorVector3dElementDescsC,
                        paramElementDescListT<m3dParamFeatureVectorVector3dElementDescC>,
                        "PFEATELDESCSV3")
#undef PARAM_ELEMENT_DESC_LIST

/// The description of a feature vector. Owns bit and copy rule as metaObjectC; default-constructed
/// it views no node and owns none, as the registry makes its prototypes. Reads append missing
/// list, NAME and flag nodes empty; on a view without node they answer -1, "" and 0.
class m3dParamFeatureVectorDescC : public m3dParamEntityC {
public:
    m3dParamFeatureVectorDescC() = default;
    /// Over a node (owns 0: a view), or over another view's node by the copy rule.
    using m3dParamEntityC::m3dParamEntityC;
    ~m3dParamFeatureVectorDescC() override = default;

    /// "PFEATVECDESC", the tag of its nodes.
    static mzComStringC keyword();

    // ---- element descriptions by kind (m3dParamFeatureVectorDescC.cpp) ------------------------
    // For each kind K of m3dParamFeatureVectorElements.def:
    //   getKElementDescs()            the list (appended empty when missing), not owning;
    //   countKElementDescs()          the number of element descriptions of the kind;
    //   indexOfKElementDesc(name)     the first position whose name equals the name exactly; -1;
    //   getKElementDescName(index)    that name, writing metaValueValid; "" with 0 when none.
#define PARAM_ELEMENT_KIND(kind, valueType, elementsClass, elementsKey, descsClass, descsKey)      \
    descsClass get##kind##ElementDescs();                                                          \
    int32_t count##kind##ElementDescs();                                                           \
    int32_t indexOf##kind##ElementDesc(const mzComStringC& name);                                  \
    mzComStringC get##kind##ElementDescName(int32_t index);
#include "model/param/m3dParamFeatureVectorElements.def"
#undef PARAM_ELEMENT_KIND

    /// Append one element description (names may repeat; flags stored as given); 1.
    int32_t addDoubleElementDesc(const mzComStringC& name, int32_t scaleInvariant);
    int32_t addLongElementDesc(const mzComStringC& name);
    int32_t addStringElementDesc(const mzComStringC& name);
    int32_t addVector2dElementDesc(const mzComStringC& name, int32_t scaleInvariant,
                                   int32_t translationInvariant, int32_t rotationInvariant);
    int32_t addVector3dElementDesc(const mzComStringC& name, int32_t scaleInvariant,
                                   int32_t translationInvariant, int32_t rotationInvariant);

    // ---- invariance flags (m3dParamFeatureVectorDescC.cpp) ----------------------------------
    // For each row of m3dParamFeatureVectorInvariance.def, by element index and by element name
    // (the first of that name): the query answers the flag, writing metaValueValid (0 with 0
    // when the element description or its flag is missing); the setter writes it (nothing out
    // of range) and answers 1.
#define PARAM_INVARIANCE(kind, flag, key)                                                          \
    int32_t is##kind##Element##flag##Invariant(int32_t index);                                     \
    int32_t is##kind##Element##flag##Invariant(const mzComStringC& name);                          \
    int32_t set##kind##Element##flag##Invariant(int32_t index, int32_t value);                     \
    int32_t set##kind##Element##flag##Invariant(const mzComStringC& name, int32_t value);
#include "model/param/m3dParamFeatureVectorInvariance.def"
#undef PARAM_INVARIANCE

    /// A description is changed by nothing: 1.
    int32_t scale(double factor) override;
    int32_t transform(const matrixC4x4<double>& matrix) override;
};

template <>
inline constexpr const char* metaObjectClassKeyword<m3dParamFeatureVectorDescC> = "PFEATVECDESC";
