// m3dAnnotationThreadSpecificationC: the values and points of a thread specification, their scale
// and transform, and the registrations of the classes of "ANNOTATIONCYLTHREADSPEC" and
// "ANNOTATIONCONTHREADSPEC" nodes (see m3dAnnotationThreadKinds.h).

#include "model/m3d/m3dAnnotationThreadKinds.h"

#include "model/m3d/matrixC4x4.h"

#include "model/meta/metaObjStrC.h"
#include "model/meta/metaObjectInterfaceHelperC.h"

namespace {
namespace threadSpec {

// Reads, writes and maps the values that a thread specification keeps in child nodes: four lengths
// under fixed names and six vectors under the keywords of their point classes. The accessors hold
// no copy of a value; they go through the small helpers to the node each time. Scale and transform
// build on the same helpers and use tables to treat the end points alike. Both thread kinds share
// this code and differ here only in keyword and registration.
const char kThreadDiameter[] = "THDIA";
const char kFeatureDiameter[] = "THFEATDIA";
const char kThreadLength[] = "THLEN";
const char kThreadPitch[] = "THPITCH";

// The lengths a scale multiplies, in the order it writes them.
const char* const kScaledLengths[] = {kThreadLength, kThreadDiameter, kFeatureDiameter,
                                      kThreadPitch};

// Answers 0.0 both for an empty façade and when getDouble finds no value, so a caller cannot tell
// a missing length from a stored zero.
double readDouble(m3dAnnotationThreadSpecificationC& self, const char* key) {
    if (!self.hasNode()) {
        return 0.0;
    }
    int32_t found = 0;
    const double value = metaObjDoubleC(self.childByName(key), 0).getDouble(&found);
    return found != 0 ? value : 0.0;
}

// On an empty façade the value is dropped without a report; a caller that must know tests
// hasNode() first, as scale does.
void writeDouble(m3dAnnotationThreadSpecificationC& self, const char* key, double value) {
    if (self.hasNode()) {
        metaObjDoubleC(self.childByName(key), 0).setDouble(value);
    }
}

// The point child of the class's keyword as that point class (a view; empty on an empty façade).
template <class Point> Point pointFacade(m3dAnnotationThreadSpecificationC& self) {
    // The test keeps childByKey from being called on an empty façade; the null node gives an empty
    // point view instead. The last 0 means the view does not own the child.
    return Point(self.hasNode() ? self.childByKey(Point::keyword()) : 0, 0);
}

// The same for a keyword given at run time.
metaObjPoint3dC pointChild(m3dAnnotationThreadSpecificationC& self, const mzComStringC& key) {
    // The loops in scale and transform take their keywords from a table, so no point class is
    // known at compile time and the general point façade has to do.
    return metaObjPoint3dC(self.hasNode() ? self.childByKey(key) : 0, 0);
}

// The keywords of the four points at the ends of the thread, which scale and transform map alike.
mzComStringC (*const kDiameterPointKeys[])() = {
    &m3dAnnotationThreadDiameterStartPointC::keyword,
    &m3dAnnotationThreadDiameterEndPointC::keyword,
    &m3dAnnotationThreadFeatureDiameterStartPointC::keyword,
    &m3dAnnotationThreadFeatureDiameterEndPointC::keyword,
};

} // namespace threadSpec
} // namespace

double m3dAnnotationThreadSpecificationC::getThreadDiameter() {
    return threadSpec::readDouble(*this, threadSpec::kThreadDiameter);
}

// Writes the number alone. The diameter start and end points are stored separately and do not
// follow, so a caller changing the diameter must set them as well.
void m3dAnnotationThreadSpecificationC::setThreadDiameter(double diameter) {
    threadSpec::writeDouble(*this, threadSpec::kThreadDiameter, diameter);
}

double m3dAnnotationThreadSpecificationC::getFeatureDiameter() {
    return threadSpec::readDouble(*this, threadSpec::kFeatureDiameter);
}

void m3dAnnotationThreadSpecificationC::setFeatureDiameter(double diameter) {
    threadSpec::writeDouble(*this, threadSpec::kFeatureDiameter, diameter);
}

double m3dAnnotationThreadSpecificationC::getThreadLength() {
    return threadSpec::readDouble(*this, threadSpec::kThreadLength);
}

// No end point is moved to match the new length.
void m3dAnnotationThreadSpecificationC::setThreadLength(double length) {
    threadSpec::writeDouble(*this, threadSpec::kThreadLength, length);
}

double m3dAnnotationThreadSpecificationC::getThreadPitch() {
    return threadSpec::readDouble(*this, threadSpec::kThreadPitch);
}

void m3dAnnotationThreadSpecificationC::setThreadPitch(double pitch) {
    threadSpec::writeDouble(*this, threadSpec::kThreadPitch, pitch);
}

// The direction is stored in the same form as a point, but it is relative to the axis point and
// must not be mapped as a position.
m3dAnnotationThreadAxisDirectionC m3dAnnotationThreadSpecificationC::getAxisDirectionFacade() {
    return threadSpec::pointFacade<m3dAnnotationThreadAxisDirectionC>(*this);
}

m3dAnnotationThreadAxisStartPointC m3dAnnotationThreadSpecificationC::getAxisPointFacade() {
    return threadSpec::pointFacade<m3dAnnotationThreadAxisStartPointC>(*this);
}

m3dAnnotationThreadDiameterStartPointC
m3dAnnotationThreadSpecificationC::getDiameterStartPointFacade() {
    return threadSpec::pointFacade<m3dAnnotationThreadDiameterStartPointC>(*this);
}

m3dAnnotationThreadDiameterEndPointC
m3dAnnotationThreadSpecificationC::getDiameterEndPointFacade() {
    return threadSpec::pointFacade<m3dAnnotationThreadDiameterEndPointC>(*this);
}

m3dAnnotationThreadFeatureDiameterStartPointC
m3dAnnotationThreadSpecificationC::getFeatureDiameterStartPointFacade() {
    return threadSpec::pointFacade<m3dAnnotationThreadFeatureDiameterStartPointC>(*this);
}

m3dAnnotationThreadFeatureDiameterEndPointC
m3dAnnotationThreadSpecificationC::getFeatureDiameterEndPointFacade() {
    return threadSpec::pointFacade<m3dAnnotationThreadFeatureDiameterEndPointC>(*this);
}

vectorC3d<double> m3dAnnotationThreadSpecificationC::getAxisDirection() {
    return getAxisDirectionFacade().getPoint();
}

// The vector is passed on as given, without being brought to length 1 here.
void m3dAnnotationThreadSpecificationC::setAxisDirection(const vectorC3d<double>& direction) {
    getAxisDirectionFacade().setPoint(direction);
}

vectorC3d<double> m3dAnnotationThreadSpecificationC::getAxisPoint() {
    return getAxisPointFacade().getPoint();
}

// Moves the axis point only; the direction and the four diameter points keep their values. To move
// the whole thread, use transform.
void m3dAnnotationThreadSpecificationC::setAxisPoint(const vectorC3d<double>& point) {
    getAxisPointFacade().setPoint(point);
}

vectorC3d<double> m3dAnnotationThreadSpecificationC::getDiameterStartPoint() {
    return getDiameterStartPointFacade().getPoint();
}

void m3dAnnotationThreadSpecificationC::setDiameterStartPoint(const vectorC3d<double>& point) {
    getDiameterStartPointFacade().setPoint(point);
}

vectorC3d<double> m3dAnnotationThreadSpecificationC::getDiameterEndPoint() {
    return getDiameterEndPointFacade().getPoint();
}

void m3dAnnotationThreadSpecificationC::setDiameterEndPoint(const vectorC3d<double>& point) {
    getDiameterEndPointFacade().setPoint(point);
}

vectorC3d<double> m3dAnnotationThreadSpecificationC::getFeatureDiameterStartPoint() {
    return getFeatureDiameterStartPointFacade().getPoint();
}

void m3dAnnotationThreadSpecificationC::setFeatureDiameterStartPoint(
    const vectorC3d<double>& point) {
    getFeatureDiameterStartPointFacade().setPoint(point);
}

vectorC3d<double> m3dAnnotationThreadSpecificationC::getFeatureDiameterEndPoint() {
    return getFeatureDiameterEndPointFacade().getPoint();
}

void m3dAnnotationThreadSpecificationC::setFeatureDiameterEndPoint(const vectorC3d<double>& point) {
    getFeatureDiameterEndPointFacade().setPoint(point);
}

// Multiplies the lengths, the axis point and the four diameter points by the factor. The axis
// direction is left as stored, since it is no position.
int32_t m3dAnnotationThreadSpecificationC::scale(double factor) {
    const geomOpArgumentsC arguments(*this, "m3dAnnotationThreadSpecificationC::scale", factor);
    // An empty façade must be caught here: the helpers would ignore each write and the call would
    // still answer 1. The 0 travels up through the container to the thread annotation.
    if (!hasNode() || arguments.refused()) {
        return 0;
    }
    for (const char* key : threadSpec::kScaledLengths) {
        // A pitch of 0.5 with factor 2 becomes 1.0. A length that is not found reads as 0.0, so
        // 0.0 is what gets written for it.
        threadSpec::writeDouble(*this, key, threadSpec::readDouble(*this, key) * factor);
    }
    setAxisPoint(scaledVector(getAxisPoint(), factor));
    // The table holds functions, so each keyword string is built only when its round needs it.
    for (const auto keyword : threadSpec::kDiameterPointKeys) {
        metaObjPoint3dC point = threadSpec::pointChild(*this, keyword());
        point.setPoint(scaledVector(point.getPoint(), factor));
    }
    return 1;
}

int32_t m3dAnnotationThreadSpecificationC::transform(const matrixC4x4<double>& matrix) {
    const geomOpArgumentsC arguments(*this, "m3dAnnotationThreadSpecificationC::transform", matrix);
    if (!hasNode() || arguments.refused()) {
        return 0;
    }
    // Copied before anything is written, because both the tip and the new axis point must come
    // from the old position.
    const vectorC3d<double> axisPoint = getAxisPoint();
    // The direction is mapped as the difference of two points, which cancels the translation. With
    // axis point (1, 0, 0), direction (0, 0, 1) and a shift by (5, 0, 0), the tip is (6, 0, 1),
    // the new axis point (6, 0, 0) and the direction stays (0, 0, 1). A matrix that doubles all
    // coordinates would make it (0, 0, 2), as its length is not reset.
    const vectorC3d<double> tip = transformPoint(addVectors(axisPoint, getAxisDirection()), matrix);
    setAxisPoint(transformPoint(axisPoint, matrix));
    // The direction is taken from the point as stored, so the two always differ by exactly it.
    setAxisDirection(tip - getAxisPoint());
    // The diameter points are positions, so the matrix applies to them directly, translation
    // included.
    for (const auto keyword : threadSpec::kDiameterPointKeys) {
        metaObjPoint3dC point = threadSpec::pointChild(*this, keyword());
        point.setPoint(transformPoint(point.getPoint(), matrix));
    }
    return 1;
}

mzComStringC m3dAnnotationCylinderThreadSpecificationC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dAnnotationCylinderThreadSpecificationC>);
}

// Looks at the tag through a temporary view that does not own the node, so the caller keeps it.
bool isCylinderThreadSpecNode(metaTreePtrT node) {
    return metaObjectC(node, 0).hasTag(m3dAnnotationCylinderThreadSpecificationC::keyword()) != 0;
}

mzComStringC m3dAnnotationConicThreadSpecificationC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dAnnotationConicThreadSpecificationC>);
}

namespace {

// These rows serve lookups by tag. The specification container does not need them for scale and
// transform, as it views its first child through the shared base class.
VORMNX_MODEL_CLASS_ROW(kM3dAnnotationCylinderThreadSpecificationCInM3dGeomOpBaseC,
                       m3dAnnotationCylinderThreadSpecificationC, m3dGeomOpBaseC, m3dGeomOpBaseC);

// The conical kind needs its own row because its tag differs, though the scale and transform it
// runs are the same.
VORMNX_MODEL_CLASS_ROW(kM3dAnnotationConicThreadSpecificationCInM3dGeomOpBaseC,
                       m3dAnnotationConicThreadSpecificationC, m3dGeomOpBaseC, m3dGeomOpBaseC);

} // namespace
