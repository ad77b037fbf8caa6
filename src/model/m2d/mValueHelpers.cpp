// The value readers and writers and the point-child functions of the model classes (see
// mValueHelpers.h).

#include "model/m2d/mValueHelpers.h"

#include "model/m2d/mBaseLine2dC.h"

#include "model/meta/metaObjListValContainerT.h"
#include "model/meta/metaTreeApi.h"

#include <cmath>

namespace {

mzComStringC pointKey() {
    return mObjPoint2dC::keyword();
}

mzComStringC point3dKey() {
    return mObjPoint3dC::keyword();
}

// True when the node is a name node with exactly the tag.
bool isTagged(metaTreePtrT node, const mzComStringC& tag) {
    return metaApi::isNameNode(node) && metaApi::getTag(node) == tag;
}

// The last child of the node tagged with the key; 0 when there is none.
metaTreePtrT lastTagged(metaTreePtrT parent, const mzComStringC& key) {
    metaTreePtrT last = 0;
    for (metaTreePtrT child = metaApi::getFirstChild(parent); child != 0;
         child = metaApi::getNext(child)) {
        if (isTagged(child, key)) {
            last = child;
        }
    }
    return last;
}

// Calls the function on every child of the container tagged with the key, in order.
template <class Call>
void forEachTagged(const metaObjectC& container, const mzComStringC& key, Call&& call) {
    for (metaTreePtrT child = metaApi::getFirstChild(container.getNodeHandle()); child != 0;
         child = metaApi::getNext(child)) {
        if (isTagged(child, key)) {
            call(child);
        }
    }
}

} // namespace

void getPoint2dValue(const metaObjectC& value, vec2d* point, int32_t* found) {
    *point = metaObjPoint2dC(value.getNodeHandle(), 0).getPoint(found);
}

void getPoint3dValue(const metaObjectC& value, vec3d* point, int32_t* found) {
    *point = metaObjPoint3dC(value.getNodeHandle(), 0).getPoint(found);
}

void getMatrix4x4Value(const metaObjectC& value, mat4x4d* matrix, int32_t* found) {
    *matrix = metaObjMatrix4x4C(value.getNodeHandle(), 0).getMatrix(found);
}

void setDoubleList(const metaObjectC& list, const double* values, int32_t count) {
    metaObjListValContainerT<double>(list.getNodeHandle(), 0).setValues(values, count);
}

void appendDoubleValues(const metaObjectC& list, const double* values, int32_t count) {
    metaObjListValContainerT<double> numbers(list.getNodeHandle(), 0);
    for (int32_t i = 0; i < count; ++i) {
        numbers.append(values[i]);
    }
}

void scaleDoubleList(const metaObjectC& list, double factor) {
    for (metaTreePtrT child = metaApi::getFirstChild(list.getNodeHandle()); child != 0;
         child = metaApi::getNext(child)) {
        if (metaApi::isNumber(child)) {
            (void)metaApi::setDouble(child, metaApi::getDouble(child) * factor);
        }
    }
}

void transformPoint3dValue(const metaObjectC& point, const mat4x4d& matrix) {
    metaObjPoint3dC value(point.getNodeHandle(), 0);
    value.setPoint(transformPoint(value.getPoint(), matrix));
}

void transformVector3dValue(const metaObjectC& vector, const mat4x4d& matrix) {
    metaObjPoint3dC value(vector.getNodeHandle(), 0);
    const vec3d v = value.getPoint();
    vec3d mapped;
    mapped.x = v.x * matrix.m[0][0] + v.y * matrix.m[1][0] + v.z * matrix.m[2][0];
    mapped.y = v.x * matrix.m[0][1] + v.y * matrix.m[1][1] + v.z * matrix.m[2][1];
    mapped.z = v.x * matrix.m[0][2] + v.y * matrix.m[1][2] + v.z * matrix.m[2][2];
    value.setPoint(mapped);
}

vec2d getPoint2d(metaObjectC& owner) {
    return metaObjPoint2dC(owner.childByKey(pointKey()), 0).getPoint();
}

mObjPoint2dC getPoint2dAt(metaObjKeyContainerC& list, int32_t index) {
    return mObjPoint2dC(list.resizeByKey(pointKey(), index), 0);
}

vec2d getFirstPoint2d(metaObjKeyContainerC& list) {
    return getPoint2dAt(list, 0).getPoint();
}

vec2d getSecondPoint2d(metaObjKeyContainerC& list) {
    return getPoint2dAt(list, 1).getPoint();
}

vec3d getVec3d(metaObjectC& owner) {
    return getVec3dFacade(owner).getPoint();
}

mObjPoint3dC getPoint3dFacade(metaObjectC& owner) {
    return mObjPoint3dC(owner.childByKey(mObjPoint3dC::keyword()), 0);
}

mObjVec3dC getVec3dFacade(metaObjectC& owner) {
    return mObjVec3dC(owner.childByKey(mObjVec3dC::keyword()), 0);
}

mPointList2dT collectPoints2d(const metaObjectC& container) {
    mPointList2dT points;
    for (metaTreePtrT child = metaApi::getFirstChild(container.getNodeHandle()); child != 0;
         child = metaApi::getNext(child)) {
        if (isTagged(child, pointKey())) {
            points.append(metaObjPoint2dC(child, 0).getPoint());
        }
    }
    return points;
}

pageMemC<vec3d> collectPoints3d(const metaObjectC& container) {
    pageMemC<vec3d> points;
    for (metaTreePtrT child = metaApi::getFirstChild(container.getNodeHandle()); child != 0;
         child = metaApi::getNext(child)) {
        if (isTagged(child, point3dKey())) {
            points.append(metaObjPoint3dC(child, 0).getPoint());
        }
    }
    return points;
}

void appendPoints3d(const metaObjectC& container, const pageMemC<vec3d>& points) {
    metaObjectC parent(container.getNodeHandle(), 0);
    for (uint64_t i = 0; parent.hasNode() != 0 && i < points.count(); ++i) {
        metaObjPoint3dC(parent.addChild(point3dKey()), 0).setPoint(points.at(i));
    }
}

void appendPoints3d(const metaObjectC& container, const vec3d* points, int32_t count) {
    metaObjectC parent(container.getNodeHandle(), 0);
    for (int32_t i = 0; parent.hasNode() != 0 && points != nullptr && i < count; ++i) {
        metaObjPoint3dC(parent.addChild(point3dKey()), 0).setPoint(points[i]);
    }
}

void appendPoint2d(const metaObjectC& container, const vec2d& point) {
    metaObjectC parent(container.getNodeHandle(), 0);
    metaObjPoint2dC(parent.addChild(pointKey()), 0).setPoint(point);
}

mObjPoint2dC getLastPoint2d(const metaObjectC& container) {
    return mObjPoint2dC(lastTagged(container.getNodeHandle(), pointKey()), 0);
}

mObjPoint3dC getLastPoint3d(const metaObjectC& container) {
    return mObjPoint3dC(lastTagged(container.getNodeHandle(), point3dKey()), 0);
}

int32_t countLines(const metaObjectC& container) {
    return container.countChildrenByKey(mzComStringC("LINE"));
}

bool isLine(const metaObjectC& view) {
    return isTagged(view.getNodeHandle(), mzComStringC("LINE"));
}

void scalePointList2d(const metaObjectC& container, double factor) {
    forEachTagged(container, pointKey(),
                  [&](metaTreePtrT point) { scaleDoubleList(metaObjectC(point, 0), factor); });
}

void scalePointList3d(const metaObjectC& container, double factor) {
    forEachTagged(container, point3dKey(),
                  [&](metaTreePtrT point) { scaleDoubleList(metaObjectC(point, 0), factor); });
}

void transformPointList2d(const metaObjectC& container, const mat3x3d& matrix) {
    forEachTagged(container, pointKey(), [&](metaTreePtrT node) {
        metaObjPoint2dC point(node, 0);
        point.setPoint(transformPoint(point.getPoint(), matrix));
    });
}

void transformPointList3d(const metaObjectC& container, const mat4x4d& matrix) {
    forEachTagged(container, point3dKey(),
                  [&](metaTreePtrT node) { transformPoint3dValue(metaObjectC(node, 0), matrix); });
}

bool isPointNode(metaTreePtrT node) {
    return node != 0 && isTagged(node, pointKey());
}

bool isPointNode(const metaObjectC& view) {
    return isPointNode(view.getNodeHandle());
}

bool isPoint3dNode(metaTreePtrT node) {
    return node != 0 && isTagged(node, point3dKey());
}

bool isPoint3dNode(const metaObjectC& view) {
    return isPoint3dNode(view.getNodeHandle());
}

int32_t circleCentreFromPoints(const vec2d& a, const vec2d& b, const vec2d& c, vec2d* centre) {
    const vec2d u1(-(b.y - c.y), b.x - c.x);
    const vec2d m1 = (b + c) * 0.5;
    const vec2d u2(-(b.y - a.y), b.x - a.x);
    const vec2d m2 = (a + b) * 0.5;
    const double det = u1.y * u2.x - u1.x * u2.y;
    // Written so that a NaN determinant (a point not finite) also answers 0.
    if (!(std::fabs(det) >= 1e-16)) {
        return 0;
    }
    const vec2d d = m1 - m2;
    const double t = (u1.y * d.x - u1.x * d.y) / det;
    *centre = m2 + u2 * t;
    return 1;
}

bool pointsEqual2d(const vec2d& a, const vec2d& b, double tolerance) {
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}

bool isParallel2d(const vec2d& a, const vec2d& b) {
    const double lengths = std::hypot(a.x, a.y) * std::hypot(b.x, b.y);
    if (!(lengths > 0.0)) {
        return false;
    }
    const double cosine = (a.x * b.x + a.y * b.y) / lengths;
    return std::fabs(1.0 - std::fabs(cosine)) <= 1e-10;
}

void dividePoint2d(vec2d& point, double divisor) {
    point.x /= divisor;
    point.y /= divisor;
}

bool isLineNode(metaTreePtrT node) {
    return metaApi::isNameNode(node) && metaApi::getTag(node) == mzComStringC("LINE", -1);
}

vec2d lineDirection2d(mBaseLine2dC& line) {
    vec2d start;
    vec2d end;
    (void)line.getStartEnd(&start, &end);
    return end - start;
}

mObjPoint2dC getThirdPoint2d(metaObjKeyContainerC& list) {
    return getPoint2dAt(list, 2);
}

void setSecondPoint3d(segment3d& segment, const vec3d& point) {
    segment.second = point;
}

int32_t intersectLines2d(const vec2d& p, const vec2d& q, const vec2d& r, const vec2d& s,
                         vec2d* out) {
    const vec2d d = q - p;
    const vec2d e = s - r;
    const double det = e.y * d.x - d.y * e.x;
    if (!(std::fabs(det) >= 1e-16)) {
        return 0;
    }
    const vec2d w = r - p;
    const double t = (e.y * w.x - w.y * e.x) / det;
    *out = p + d * t;
    return 1;
}

void sortDoubles(double* values, int32_t count) {
    if (count <= 0) {
        return;
    }
    int32_t gap = 1;
    if (count / 9 > 1) {
        while (gap < count / 9) {
            gap = 3 * gap + 1;
        }
    }
    for (; gap > 0; gap /= 3) {
        for (int32_t i = gap; i < count; ++i) {
            const double value = values[i];
            int32_t j = i;
            for (; j >= gap && values[j - gap] > value; j -= gap) {
                values[j] = values[j - gap];
            }
            values[j] = value;
        }
    }
}

double angleBetween2dDeg(const vec2d& u, const vec2d& v) {
    constexpr double kDegreesPerRadian = 180.0 / 3.141592653589793;
    double degrees = std::atan2(u.x * v.y - u.y * v.x, u.x * v.x + u.y * v.y) * kDegreesPerRadian;
    if (degrees < 0.0) {
        degrees += 360.0;
    }
    // atan2 answers at most pi, so only rounding (a tiny negative angle plus 360) reaches 360.
    if (degrees >= 360.0) {
        degrees -= 360.0;
    }
    return degrees;
}

void formatDouble(mzComStringC* text, double value, char format, int32_t precision) {
    *text = mzComStringC::number(value, format, precision);
}

mzComStringC mid(mzComStringC text, int32_t index, int32_t count) {
    return text.mid(index, count);
}

bool appendChild(metaTreePtrT node, metaTreePtrT parent) {
    return metaApi::appendChildren(node, parent);
}

bool linkSibling(metaTreePtrT node, metaTreePtrT previous) {
    return metaApi::insertAfter(node, previous);
}

metaTreePtrT nextSibling(metaTreePtrT node) {
    return metaApi::getNext(node);
}

bool insertAfterSibling(metaTreePtrT node, metaTreePtrT sibling) {
    return metaApi::insertAfter(node, sibling);
}

void resizePointerBlockArray(pageMemC<void*>& array, uint64_t size) {
    array.resize(size);
}

metaObjectRefC getCrcReference(metaObjectCRCC& checksum) {
    return checksum.referenceRecord();
}
