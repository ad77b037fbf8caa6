// m2dDimBaseC, m2dDimRefC and m2dDimsC: the accessors of a dimension and the scaling and moving
// of a dimension and of a document's dimensions (see m2dDimBaseC.h).

#include "model/m2d/m2dDimBaseC.h"

#include "model/m2d/mValueHelpers.h"

#include "model/meta/metaObjStrC.h"
#include "model/meta/metaObjectRefC.h"

namespace {

// Reads, writes, scales and moves dimensions held as nodes of the meta tree. A call on the list
// visits its dimensions one by one; a dimension first offers the work to a class registered for
// its tag and otherwise runs its own steps over its point, its references and its drawn shapes.
// These are reached through non-owning views, so a change lands in the tree even though the view
// is a temporary.
const char kPointKey[] = "POINT";
const char kArrowSizeKey[] = "DIMARSZ";
const char kFontSizeKey[] = "DIMFNTSZ";
const char kRadiusKey[] = "DIMRAD";
const char kReferenceKey[] = "MOREF";

// Multiplies the number of the child with the key by the factor when the child exists.
void scaleExistingValue(metaObjectC& owner, const char* key, double factor) {
    // This lookup must not append: childByName would leave an empty size or radius behind, and the
    // has-tests would then report it as present.
    const metaTreePtrT child = owner.childNamedAt(mzComStringC(key));
    if (child == 0) {
        return;
    }
    metaObjDoubleC value(child, 0);
    value.setDouble(value.getDouble() * factor);
}

// Moves the point value ((0, 0) unless it holds exactly two numbers) by the matrix and writes
// the image back as two numbers.
void transformPointValue(const metaObjectC& point, const mat3x3d& matrix) {
    vec2d p;
    getPoint2dValue(point, &p, nullptr);
    // The third row holds the shift. With rows (0, 1), (-1, 0) and (10, 5), the point (2, 3) turns
    // to (-3, 2) and lands on (7, 7).
    const double image[2] = {p.x * matrix.m[0][0] + p.y * matrix.m[1][0] + matrix.m[2][0],
                             p.x * matrix.m[0][1] + p.y * matrix.m[1][1] + matrix.m[2][1]};
    setDoubleList(point, image, 2);
}

} // namespace

double m2dDimRefC::getRefRadius(int32_t* found) {
    return metaObjDoubleC(childByName(kRadiusKey), 0).getDouble(found);
}

void m2dDimRefC::setRefRadius(double radius) {
    metaObjDoubleC(childByName(kRadiusKey), 0).setDouble(radius);
}

bool m2dDimRefC::hasRefRadius() const {
    return hasChildNamed(mzComStringC(kRadiusKey)) != 0;
}

int32_t m2dDimBaseC::transform(const matrixC3x3<double>& matrix) {
    // The result alone can't show whether a class took the call, since the fallback 1 is also an
    // ordinary answer; the flag set inside the lambda can.
    bool dispatched = false;
    const int32_t result = dispatchByTag(*this, int32_t{1}, [&](m2dDimBaseC& p) {
        dispatched = true;
        return p.transform(matrix);
    });
    if (dispatched) {
        return result;
    }
    // A dimension without a point gains one here, at the image of (0, 0): a shift by (10, 5)
    // leaves it at (10, 5).
    transformPointValue(getPoint(), matrix);
    m2dDimRefsC references = getRefs();
    for (int32_t i = 0; i < references.refCount(); ++i) {
        m2dDimRefC reference = references.refAt(i);
        transformPointValue(metaObjectC(reference.childByName(kPointKey), 0), matrix);
    }
    // The temporary list lives until this full expression ends, which keeps the reference from
    // object() valid during the call; stored for a later statement, it would dangle.
    transformShapes2d(getExplodedDims().object(), matrix);
    return 1;
}

int32_t m2dDimBaseC::scale(double factor) {
    bool dispatched = false;
    const int32_t result = dispatchByTag(*this, int32_t{1}, [&](m2dDimBaseC& p) {
        dispatched = true;
        return p.scale(factor);
    });
    if (dispatched) {
        return result;
    }
    scaleExistingValue(*this, kArrowSizeKey, factor);
    scaleExistingValue(*this, kFontSizeKey, factor);
    // Tested first because getPoint would append the missing child.
    if (hasPoint()) {
        scaleDoubleList(getPoint(), factor);
    }
    // A missing list is appended empty by this read, so the loop then runs zero times.
    m2dDimRefsC references = getRefs();
    for (int32_t i = 0; i < references.refCount(); ++i) {
        m2dDimRefC reference = references.refAt(i);
        scaleDoubleList(metaObjectC(reference.childByName(kPointKey), 0), factor);
        scaleExistingValue(reference, kRadiusKey, factor);
    }
    scaleShapes2d(getExplodedDims().object(), factor);
    return 1;
}

m2dDimRefsC m2dDimBaseC::getRefs() {
    return m2dDimRefsC(childByKey(m2dDimRefsC::keyword()), 0);
}

m2dExplodedDimsC m2dDimBaseC::getExplodedDims() {
    return m2dExplodedDimsC(childByKey(m2dExplodedDimsC::keyword()), 0);
}

double m2dDimBaseC::getArrowSize(int32_t* found) {
    return metaObjDoubleC(childByName(kArrowSizeKey), 0).getDouble(found);
}

void m2dDimBaseC::setArrowSize(double size) {
    metaObjDoubleC(childByName(kArrowSizeKey), 0).setDouble(size);
}

bool m2dDimBaseC::hasArrowSize() const {
    return hasChildNamed(mzComStringC(kArrowSizeKey)) != 0;
}

double m2dDimBaseC::getFontSize(int32_t* found) {
    return metaObjDoubleC(childByName(kFontSizeKey), 0).getDouble(found);
}

void m2dDimBaseC::setFontSize(double size) {
    metaObjDoubleC(childByName(kFontSizeKey), 0).setDouble(size);
}

bool m2dDimBaseC::hasFontSize() const {
    return hasChildNamed(mzComStringC(kFontSizeKey)) != 0;
}

mObjPoint2dC m2dDimBaseC::getPoint() {
    return mObjPoint2dC(childByName(kPointKey), 0);
}

bool m2dDimBaseC::hasPoint() const {
    return hasChildNamed(mzComStringC(kPointKey)) != 0;
}

m2dShapeBaseC m2dDimBaseC::getRefShape() {
    if (hasNode() == 0) {
        return m2dShapeBaseC();
    }
    return m2dShapeBaseC(metaObjectRefC(childByName(kReferenceKey), 0).getTarget(), 0);
}

void m2dDimBaseC::setRefShape(metaTreePtrT node) {
    if (hasNode() == 0) {
        return;
    }
    metaObjectRefC(childByName(kReferenceKey), 0).setTarget(node);
}

m2dDimBaseC m2dDimsC::dimAt(int32_t index, int32_t* found) const {
    return m2dDimBaseC(childAt(index, found), 0);
}

int32_t m2dDimsC::scaleDims(double factor) {
    // The answers of the single dimensions are dropped, so the list reports 1 whatever a
    // registered class returns.
    for (int32_t i = 0; i < count(); ++i) {
        (void)dimAt(i).scale(factor);
    }
    return 1;
}

int32_t m2dDimsC::transformDims(const matrixC3x3<double>& matrix) {
    for (int32_t i = 0; i < count(); ++i) {
        (void)dimAt(i).transform(matrix);
    }
    return 1;
}
