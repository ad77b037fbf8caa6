// m3dParamFeatureVectorC: its TYPE and descriptor, the feature instances naming it, its scale in
// place, the copy-on-write scale and transform of an instance's vector, the document's vector
// matching, and its registration as the class of "PFEATVEC" nodes (see m3dParamFeatureVectorC.h).

#include "model/param/m3dParamFeatureVectorC.h"

#include "model/param/m3dParamDocumentC.h"

#include "model/param/internal/paramCollectionWalk.h"

#include "model/m3d/pointListAccess.h"

#include "model/meta/metaObjStrC.h"
#include "model/meta/metaObjectInterfaceHelperC.h"
#include "model/meta/metaValueValid.h"

#include <cmath>

// Scales feature vectors in place, and gives instances scaled or transformed vectors by copy on
// write. For an instance, the wanted elements are first worked out in memory, then the document is
// searched for a vector of the same TYPE holding them, and a new vector is appended only when none
// is found. Either way the instance's reference is rewritten and the vector it named before stays
// as it was, since other instances may share it. The invariance flags of each element decide which
// parts of a scale or a matrix apply to it.
mzComStringC m3dParamFeatureVectorC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dParamFeatureVectorC>);
}

namespace {

VORMNX_MODEL_CLASS_ROW(kM3dParamFeatureVectorCInM3dParamEntityC, m3dParamFeatureVectorC,
                       m3dParamEntityC, m3dParamEntityC);

// The elements a vector should hold, by kind, in element order.
struct wantedElementsS {
    // Position i in a list is element i of that kind in the vector; the invariance questions are
    // asked with the same index.
    pageMemC<int32_t> integers;
    pageMemC<double> doubles;
    pageMemC<mzComStringC> texts;
    pageMemC<vectorC2d<double>> vectors2d;
    pageMemC<vectorC3d<double>> vectors3d;
};

// The elements as stored (counts read again after every element, as the reads may add nodes).
wantedElementsS storedElements(m3dParamFeatureVectorC& vector) {
    wantedElementsS wanted;
    for (int32_t i = 0; i < vector.countLongElements(); ++i) {
        wanted.integers.append(vector.getLongElement(i));
    }
    for (int32_t i = 0; i < vector.countDoubleElements(); ++i) {
        wanted.doubles.append(vector.getDoubleElement(i));
    }
    for (int32_t i = 0; i < vector.countStringElements(); ++i) {
        wanted.texts.append(vector.getStringElement(i));
    }
    for (int32_t i = 0; i < vector.countVector2dElements(); ++i) {
        wanted.vectors2d.append(vector.getVector2dElement(i));
    }
    for (int32_t i = 0; i < vector.countVector3dElements(); ++i) {
        wanted.vectors3d.append(vector.getVector3dElement(i));
    }
    return wanted;
}

vectorC3d<double> scaled3d(const vectorC3d<double>& v, double factor) {
    return {v.x * factor, v.y * factor, v.z * factor};
}

// The scaled elements: every number and vector that is not scale-invariant times the factor.
wantedElementsS scaledElements(m3dParamFeatureVectorC& vector, double factor) {
    // Integers and texts pass through unchanged. With factor 2, the doubles 3 and 5, of which the
    // second is scale-invariant, become 6 and 5.
    wantedElementsS wanted = storedElements(vector);
    for (uint64_t i = 0; i < wanted.doubles.count(); ++i) {
        if (vector.isDoubleElementScaleInvariant(static_cast<int32_t>(i)) == 0) {
            wanted.doubles.at(i) *= factor;
        }
    }
    for (uint64_t i = 0; i < wanted.vectors2d.count(); ++i) {
        if (vector.isVector2dElementScaleInvariant(static_cast<int32_t>(i)) == 0) {
            wanted.vectors2d.at(i) *= factor;
        }
    }
    for (uint64_t i = 0; i < wanted.vectors3d.count(); ++i) {
        if (vector.isVector3dElementScaleInvariant(static_cast<int32_t>(i)) == 0) {
            wanted.vectors3d.at(i) = scaled3d(wanted.vectors3d.at(i), factor);
        }
    }
    return wanted;
}

// The turn is the matrix's linear part, applied before its translation; no division by a
// homogeneous coordinate.
vectorC2d<double> moved2d(m3dParamFeatureVectorC& vector, int32_t i, vectorC2d<double> p,
                          const matrixC4x4<double>& m) {
    // Points are row vectors, so the translation stands in row 3. With m[0][1] = 1, m[1][0] = -1
    // and a zero diagonal, (1, 0) turns into (0, 1); a translation row starting 5, 0 then gives
    // (5, 1).
    if (vector.isVector2dElementRotationInvariant(i) == 0) {
        p = {p.x * m.m[0][0] + p.y * m.m[1][0], p.x * m.m[0][1] + p.y * m.m[1][1]};
    }
    // The two flags are asked separately, so an element that is only translation-invariant, such
    // as a direction, is turned but not shifted.
    if (vector.isVector2dElementTranslationInvariant(i) == 0) {
        p = {p.x + m.m[3][0], p.y + m.m[3][1]};
    }
    return p;
}

vectorC3d<double> moved3d(m3dParamFeatureVectorC& vector, int32_t i, vectorC3d<double> p,
                          const matrixC4x4<double>& m) {
    // The braces compute all three coordinates from the old p before the assignment, so y and z do
    // not see the new x.
    if (vector.isVector3dElementRotationInvariant(i) == 0) {
        p = {p.x * m.m[0][0] + p.y * m.m[1][0] + p.z * m.m[2][0],
             p.x * m.m[0][1] + p.y * m.m[1][1] + p.z * m.m[2][1],
             p.x * m.m[0][2] + p.y * m.m[1][2] + p.z * m.m[2][2]};
    }
    if (vector.isVector3dElementTranslationInvariant(i) == 0) {
        p = {p.x + m.m[3][0], p.y + m.m[3][1], p.z + m.m[3][2]};
    }
    return p;
}

wantedElementsS transformedElements(m3dParamFeatureVectorC& vector,
                                    const matrixC4x4<double>& matrix) {
    // Only the 2D and 3D vectors respond to a matrix. Doubles stay as stored, so a scale contained
    // in the matrix does not change a size kept as a double.
    wantedElementsS wanted = storedElements(vector);
    for (uint64_t i = 0; i < wanted.vectors2d.count(); ++i) {
        wanted.vectors2d.at(i) =
            moved2d(vector, static_cast<int32_t>(i), wanted.vectors2d.at(i), matrix);
    }
    for (uint64_t i = 0; i < wanted.vectors3d.count(); ++i) {
        wanted.vectors3d.at(i) =
            moved3d(vector, static_cast<int32_t>(i), wanted.vectors3d.at(i), matrix);
    }
    return wanted;
}

// Answers the position of the first matching vector in the document, which is also its identifier;
// callers take a negative answer as no match.
int32_t matchingVector(m3dParamDocumentC& document, const mzComStringC& type,
                       const wantedElementsS& wanted) {
    return document.getFeatureVectorIndex(type, wanted.integers, wanted.doubles, wanted.texts,
                                          wanted.vectors2d, wanted.vectors3d);
}

// A new free vector holding the TYPE and the elements (a list only for a kind that has some).
m3dParamFeatureVectorC newVectorOf(const mzComStringC& type, const wantedElementsS& wanted) {
    // Made with owns 0, so the returned view does not own the new node.
    m3dParamFeatureVectorC made = m3dParamFeatureVectorC::createFree(0);
    made.setTypeText(type);
    for (uint64_t i = 0; i < wanted.integers.count(); ++i) {
        made.addLongElement(wanted.integers.at(i));
    }
    for (uint64_t i = 0; i < wanted.doubles.count(); ++i) {
        made.addDoubleElement(wanted.doubles.at(i));
    }
    for (uint64_t i = 0; i < wanted.texts.count(); ++i) {
        made.addStringElement(wanted.texts.at(i));
    }
    for (uint64_t i = 0; i < wanted.vectors2d.count(); ++i) {
        made.addVector2dElement(wanted.vectors2d.at(i));
    }
    for (uint64_t i = 0; i < wanted.vectors3d.count(); ++i) {
        made.addVector3dElement(wanted.vectors3d.at(i));
    }
    return made;
}

// A difference of exactly the tolerance still counts as equal. A NaN on either side makes the
// comparison false, so it matches nothing, not even another NaN.
bool nearlyEqual(double a, double b) {
    return std::fabs(a - b) <= kLocationTolerance;
}

// Whether the vector holds exactly the wanted elements: equal counts per kind, integers and
// texts equal, numbers within the tolerance. A vector with further elements is another vector
// (it could hold, say, a third size that the wanted one lacks).
bool holdsExactly(m3dParamFeatureVectorC& vector, const pageMemC<int32_t>& integers,
                  const pageMemC<double>& doubles, const pageMemC<mzComStringC>& texts,
                  const pageMemC<vectorC2d<double>>& vectors2d,
                  const pageMemC<vectorC3d<double>>& vectors3d) {
    // Comparing the counts first keeps the element reads below inside each list, which matters
    // because reads may add nodes to the candidate.
    if (static_cast<uint64_t>(vector.countLongElements()) != integers.count() ||
        static_cast<uint64_t>(vector.countDoubleElements()) != doubles.count() ||
        static_cast<uint64_t>(vector.countStringElements()) != texts.count() ||
        static_cast<uint64_t>(vector.countVector2dElements()) != vectors2d.count() ||
        static_cast<uint64_t>(vector.countVector3dElements()) != vectors3d.count()) {
        return false;
    }
    for (uint64_t i = 0; i < integers.count(); ++i) {
        if (vector.getLongElement(static_cast<int32_t>(i)) != integers.at(i)) {
            return false;
        }
    }
    for (uint64_t i = 0; i < doubles.count(); ++i) {
        if (!nearlyEqual(vector.getDoubleElement(static_cast<int32_t>(i)), doubles.at(i))) {
            return false;
        }
    }
    for (uint64_t i = 0; i < texts.count(); ++i) {
        if (vector.getStringElement(static_cast<int32_t>(i)) != texts.at(i)) {
            return false;
        }
    }
    for (uint64_t i = 0; i < vectors2d.count(); ++i) {
        const vectorC2d<double> p = vector.getVector2dElement(static_cast<int32_t>(i));
        if (!nearlyEqual(p.x, vectors2d.at(i).x) || !nearlyEqual(p.y, vectors2d.at(i).y)) {
            return false;
        }
    }
    for (uint64_t i = 0; i < vectors3d.count(); ++i) {
        const vectorC3d<double> p = vector.getVector3dElement(static_cast<int32_t>(i));
        const vectorC3d<double>& q = vectors3d.at(i);
        // The tolerance is absolute and applies to each coordinate separately, so a point may be
        // off by that much in x, y and z at once and still match.
        if (!nearlyEqual(p.x, q.x) || !nearlyEqual(p.y, q.y) || !nearlyEqual(p.z, q.z)) {
            return false;
        }
    }
    return true;
}

} // namespace

// The first façade is made with owns 0, so the node outlives it; the owns argument alone decides
// whether the returned façade owns the node.
m3dParamFeatureVectorC m3dParamFeatureVectorC::createFree(int32_t owns) {
    metaObjectC node = metaObjectC::createKeyNode(keyword(), 0);
    return m3dParamFeatureVectorC(node.getNodeHandle(), owns);
}

// Replaces metaValueValid, so a caller still needing the flag of an earlier read must check it
// before calling this.
mzComStringC m3dParamEntityC::getTypeText() {
    return metaObjStrC(childByName("TYPE"), 0).getString(&metaValueValid);
}

void m3dParamEntityC::setTypeText(const mzComStringC& type) {
    metaObjStrC(childByName("TYPE"), 0).setString(type);
}

m3dParamFeatureVectorDescC m3dParamFeatureVectorC::getFeatureVectorDesc() {
    if (hasNode() == 0) {
        return m3dParamFeatureVectorDescC();
    }
    m3dParamDocumentC document = ownerDocument();
    // The descriptor is tied to the vector by the TYPE text, not by an identifier, so a new TYPE
    // leads to another descriptor.
    return document.getFeatureVectorDesc(getTypeText());
}

pageMemC<m3dParamFeatureInstanceC> m3dParamFeatureVectorC::getReferencingFeatureInstances() {
    pageMemC<m3dParamFeatureInstanceC> naming;
    const metaTreePtrT self = getNodeHandle();
    // An instance whose vector does not resolve also gives handle 0 and would otherwise be listed
    // for an empty view.
    if (self == 0) {
        return naming;
    }
    m3dParamDocumentC document = ownerDocument();
    for (int32_t i = 0; i < document.getFeatureInstanceCount(); ++i) {
        m3dParamFeatureInstanceC instance = document.getFeatureInstance(i);
        // Compares nodes, not contents: an instance naming another vector with equal elements is
        // not included.
        if (instance.getFeatureVector().getNodeHandle() == self) {
            naming.append(instance);
        }
    }
    return naming;
}

// Changes the stored elements of this very node, so each instance naming it sees the new values.
// To move one instance alone, use scaleInstanceFeatureVector.
int32_t m3dParamFeatureVectorC::scale(double factor) {
    const geomOpArgumentsC arguments(*this, "m3dParamFeatureVectorC::scale", factor);
    if (arguments.refused()) {
        return 0;
    }
    for (int32_t i = 0; i < countDoubleElements(); ++i) {
        if (isDoubleElementScaleInvariant(i) == 0) {
            const double value = getDoubleElement(i);
            getDoubleElements().setAt(i, value * factor, &metaValueValid);
        }
    }
    // A point that does not hold exactly its numbers reads (0, 0): writing that back would
    // destroy what it holds, so it is left alone.
    for (int32_t i = 0; i < countVector2dElements(); ++i) {
        if (isVector2dElementScaleInvariant(i) == 0) {
            const vectorC2d<double> point = getVector2dElement(i);
            // The flag must come from the point read just above. The invariance question is asked
            // before that read so that it cannot come between the read and this check.
            if (metaValueValid != 0) {
                setPoint2dAt(getVector2dElements(), i, point * factor);
            }
        }
    }
    for (int32_t i = 0; i < countVector3dElements(); ++i) {
        if (isVector3dElementScaleInvariant(i) == 0) {
            const vectorC3d<double> point = getVector3dElement(i);
            if (metaValueValid != 0) {
                setPoint3dAt(getVector3dElements(), i, scaled3d(point, factor));
            }
        }
    }
    return 1;
}

// Leaves the vector as it is and answers 1 whatever the matrix. For an instance,
// transformInstanceFeatureVector applies the matrix by choosing or adding another vector.
int32_t m3dParamFeatureVectorC::transform(const matrixC4x4<double>& /*matrix*/) {
    return 1;
}

int32_t scaleInstanceFeatureVector(m3dParamEntityC& entity, double factor) {
    m3dParamFeatureVectorC vector = entity.getFeatureVector();
    if (vector.hasNode() == 0) {
        // Nothing to copy: an instance whose vector does not resolve keeps its reference.
        return 0;
    }
    m3dParamDocumentC document = entity.ownerDocument();
    const wantedElementsS wanted = scaledElements(vector, factor);
    // Searching before copying lets instances scaled alike share one vector. A factor of 1 asks
    // for the stored elements, so the search can end at the vector already named, or at an equal
    // one before it, and nothing is added.
    const int32_t existing = matchingVector(document, vector.getTypeText(), wanted);
    if (existing >= 0) {
        entity.setFeatureVectorRef(existing);
        return 1;
    }
    // The clone is appended before it is scaled. While free it has no document above it, so
    // ownerDocument, and with it getFeatureVectorDesc, would find nothing.
    m3dParamFeatureVectorC copy(vector.cloneNode(0), 0);
    (void)document.addFeatureVector(copy);
    (void)copy.m3dParamFeatureVectorC::scale(factor);
    // The new vector stands last, so its identifier is the count less one: added to four vectors,
    // it makes the count 5 and gets identifier 4.
    entity.setFeatureVectorRef(document.getFeatureVectorCount() - 1);
    return 1;
}

// Works like scaleInstanceFeatureVector, but builds the new vector from the TYPE and the moved
// elements. Cloning and then transforming in place would not do, as the vector's own transform
// changes nothing.
int32_t transformInstanceFeatureVector(m3dParamEntityC& entity, const matrixC4x4<double>& matrix) {
    m3dParamFeatureVectorC vector = entity.getFeatureVector();
    if (vector.hasNode() == 0) {
        return 0;
    }
    m3dParamDocumentC document = entity.ownerDocument();
    const wantedElementsS wanted = transformedElements(vector, matrix);
    const mzComStringC type = vector.getTypeText();
    const int32_t existing = matchingVector(document, type, wanted);
    // Only the reference changes here; the matched vector is left untouched and may already serve
    // other instances.
    if (existing >= 0) {
        entity.setFeatureVectorRef(existing);
        return 1;
    }
    (void)document.addFeatureVector(newVectorOf(type, wanted));
    entity.setFeatureVectorRef(document.getFeatureVectorCount() - 1);
    return 1;
}

int32_t m3dParamDocumentC::getFeatureVectorIndex(const mzComStringC& type,
                                                 const pageMemC<int32_t>& integers,
                                                 const pageMemC<double>& doubles,
                                                 const pageMemC<mzComStringC>& texts,
                                                 const pageMemC<vectorC2d<double>>& vectors2d,
                                                 const pageMemC<vectorC3d<double>>& vectors3d) {
    return paramCollectionWalk::firstPositionWhere<m3dParamFeatureVectorC>(
        getFeatureVectors(), [&](m3dParamFeatureVectorC& candidate) {
            // The TYPE is compared first, so vectors of another TYPE are passed over without
            // reading their elements.
            return candidate.getTypeText() == type &&
                   holdsExactly(candidate, integers, doubles, texts, vectors2d, vectors3d);
        });
}
