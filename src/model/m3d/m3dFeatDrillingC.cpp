// m3dFeatDrillingC: the new free drilling, the values and points of a drilling, and its
// registrations as the class of "DRILLING" nodes (see m3dFeatDrillingC.h).

#include "model/m3d/m3dFeatDrillingC.h"

#include "model/m3d/internal/drillingKeys.h"

#include "model/meta/metaObjStrC.h"
#include "model/meta/metaObjectInterfaceHelperC.h"
#include "model/meta/metaTreeApi.h"

// Makes free drilling nodes and reads and writes a drilling's values, which live in the node's
// children and not in the object, so views of one node see each other's changes. Numbers and flags
// go through drillingKeys under one key each; points go through short-lived façades over their own
// child. Getters are not const because they append a missing child, whereas the presence tests
// leave the tree alone. The rows at the end register the class for two families.
m3dFeatDrillingC::m3dFeatDrillingC(int32_t owns)
    : m3dFeatGenC(metaApi::newNamedNode(keyword()), owns) {}

// The returned value is built directly in the caller's object, so no copy is made; copying an
// owning drilling would duplicate its tree.
m3dFeatDrillingC m3dFeatDrillingC::newFreeDrilling(int32_t owns) {
    return m3dFeatDrillingC(metaApi::newNamedNode(keyword()), owns);
}

// The text comes from the metaObjectClassKeyword specialisation at the end of the header, so a
// change there also changes the tag given to new nodes.
mzComStringC m3dFeatDrillingC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dFeatDrillingC>);
}

// A result of 0 does not tell a missing depth from a stored 0, and depth and diameter have no
// presence test.
double m3dFeatDrillingC::getDepth() {
    return drillingKeys::readDouble(*this, drillingKeys::kDepth);
}
void m3dFeatDrillingC::setDepth(double depth) {
    drillingKeys::writeDouble(*this, drillingKeys::kDepth, depth);
}
double m3dFeatDrillingC::getDiameter() {
    return drillingKeys::readDouble(*this, drillingKeys::kDiameter);
}
void m3dFeatDrillingC::setDiameter(double diameter) {
    drillingKeys::writeDouble(*this, drillingKeys::kDiameter, diameter);
}

double m3dFeatDrillingC::getCounterboreDepth() {
    return drillingKeys::readDouble(*this, drillingKeys::kCounterboreDepth);
}
// Writing 0 does not remove the counterbore value: the child stays and hasCounterboreDepth still
// answers true.
void m3dFeatDrillingC::setCounterboreDepth(double depth) {
    drillingKeys::writeDouble(*this, drillingKeys::kCounterboreDepth, depth);
}
// Call this before the getter. With no counterbore it answers false, but once getCounterboreDepth
// has read 0 and appended the child, it answers true.
bool m3dFeatDrillingC::hasCounterboreDepth() const {
    return drillingKeys::hasKey(*this, drillingKeys::kCounterboreDepth);
}
double m3dFeatDrillingC::getCounterboreDiameter() {
    return drillingKeys::readDouble(*this, drillingKeys::kCounterboreDiameter);
}
void m3dFeatDrillingC::setCounterboreDiameter(double diameter) {
    drillingKeys::writeDouble(*this, drillingKeys::kCounterboreDiameter, diameter);
}
bool m3dFeatDrillingC::hasCounterboreDiameter() const {
    return drillingKeys::hasKey(*this, drillingKeys::kCounterboreDiameter);
}
double m3dFeatDrillingC::getCountersinkDepth() {
    return drillingKeys::readDouble(*this, drillingKeys::kCountersinkDepth);
}
void m3dFeatDrillingC::setCountersinkDepth(double depth) {
    drillingKeys::writeDouble(*this, drillingKeys::kCountersinkDepth, depth);
}
bool m3dFeatDrillingC::hasCountersinkDepth() const {
    return drillingKeys::hasKey(*this, drillingKeys::kCountersinkDepth);
}
// There is no presence test for the angle. It is the full angle, so a countersink opening 90
// degrees is stored as 90, not 45.
double m3dFeatDrillingC::getCountersinkAngle() {
    return drillingKeys::readDouble(*this, drillingKeys::kCountersinkAngle);
}
void m3dFeatDrillingC::setCountersinkAngle(double angle) {
    drillingKeys::writeDouble(*this, drillingKeys::kCountersinkAngle, angle);
}

// These values mirror the start group, and reverse() exchanges the two. With a start depth of 5
// and no end value, the end reads 5 afterwards and the start 0, both children then existing.
double m3dFeatDrillingC::getEndCounterboreDepth() {
    return drillingKeys::readDouble(*this, drillingKeys::kEndCounterboreDepth);
}
void m3dFeatDrillingC::setEndCounterboreDepth(double depth) {
    drillingKeys::writeDouble(*this, drillingKeys::kEndCounterboreDepth, depth);
}
bool m3dFeatDrillingC::hasEndCounterboreDepth() const {
    return drillingKeys::hasKey(*this, drillingKeys::kEndCounterboreDepth);
}
double m3dFeatDrillingC::getEndCounterboreDiameter() {
    return drillingKeys::readDouble(*this, drillingKeys::kEndCounterboreDiameter);
}
void m3dFeatDrillingC::setEndCounterboreDiameter(double diameter) {
    drillingKeys::writeDouble(*this, drillingKeys::kEndCounterboreDiameter, diameter);
}
bool m3dFeatDrillingC::hasEndCounterboreDiameter() const {
    return drillingKeys::hasKey(*this, drillingKeys::kEndCounterboreDiameter);
}
double m3dFeatDrillingC::getEndCountersinkDepth() {
    return drillingKeys::readDouble(*this, drillingKeys::kEndCountersinkDepth);
}
void m3dFeatDrillingC::setEndCountersinkDepth(double depth) {
    drillingKeys::writeDouble(*this, drillingKeys::kEndCountersinkDepth, depth);
}
bool m3dFeatDrillingC::hasEndCountersinkDepth() const {
    return drillingKeys::hasKey(*this, drillingKeys::kEndCountersinkDepth);
}
double m3dFeatDrillingC::getEndCountersinkAngle() {
    return drillingKeys::readDouble(*this, drillingKeys::kEndCountersinkAngle);
}
void m3dFeatDrillingC::setEndCountersinkAngle(double angle) {
    drillingKeys::writeDouble(*this, drillingKeys::kEndCountersinkAngle, angle);
}

int32_t m3dFeatDrillingC::isInverted() {
    return drillingKeys::readInt(*this, drillingKeys::kInverted);
}
// Sets the flag alone; turning the hole round also moves the start point, negates the axes and
// swaps the end values, which is the work of reverse().
void m3dFeatDrillingC::setInverted(int32_t inverted) {
    drillingKeys::writeInt(*this, drillingKeys::kInverted, inverted);
}
double m3dFeatDrillingC::getSinkAngle() {
    return drillingKeys::readDouble(*this, drillingKeys::kSinkAngle);
}
void m3dFeatDrillingC::setSinkAngle(double angle) {
    drillingKeys::writeDouble(*this, drillingKeys::kSinkAngle, angle);
}
// An integer because isTrueDrilling weighs it by 32: 1 alone gives 32 and passes, 1 with a start
// countersink gives 33 and fails, and 2 gives 64.
int32_t m3dFeatDrillingC::getConic() {
    return drillingKeys::readInt(*this, drillingKeys::kConic);
}
void m3dFeatDrillingC::setConic(int32_t conic) {
    drillingKeys::writeInt(*this, drillingKeys::kConic, conic);
}
double m3dFeatDrillingC::getConeAngle() {
    return drillingKeys::readDouble(*this, drillingKeys::kConeAngle);
}
// Leaves CONIC as it is, so a tapered hole needs setConic(1) as well.
void m3dFeatDrillingC::setConeAngle(double angle) {
    drillingKeys::writeDouble(*this, drillingKeys::kConeAngle, angle);
}

mDrillingStartPointC m3dFeatDrillingC::getStartPointFacade() {
    return drillingKeys::pointFacade<mDrillingStartPointC>(*this);
}
mDrillingDirectionC m3dFeatDrillingC::getDirectionFacade() {
    return drillingKeys::pointFacade<mDrillingDirectionC>(*this);
}
mDrillingOrientationC m3dFeatDrillingC::getOrientationFacade() {
    return drillingKeys::pointFacade<mDrillingOrientationC>(*this);
}
vectorC3d<double> m3dFeatDrillingC::getStartPoint() {
    return getStartPointFacade().getPoint();
}
// The façade is a temporary that does not own its node, so the coordinates stay in the tree when
// it ends.
void m3dFeatDrillingC::setStartPoint(const vectorC3d<double>& point) {
    getStartPointFacade().setPoint(point);
}
vectorC3d<double> m3dFeatDrillingC::getDirection() {
    return getDirectionFacade().getPoint();
}
void m3dFeatDrillingC::setDirection(const vectorC3d<double>& direction) {
    getDirectionFacade().setPoint(direction);
}
vectorC3d<double> m3dFeatDrillingC::getOrientation() {
    return getOrientationFacade().getPoint();
}
// Nothing is normalised here or in getPlacementMatrix, so pass a unit vector perpendicular to the
// direction. With direction (0, 0, 1) and orientation (1, 0, 0) the frame's y axis is (0, 1, 0)
// and its third row (0, 0, 1); orientation (2, 0, 0) would make that row (0, 0, 4).
void m3dFeatDrillingC::setOrientation(const vectorC3d<double>& orientation) {
    getOrientationFacade().setPoint(orientation);
}

namespace {

// A helper class per family, each handing out the part that its family's callers expect.
VORMNX_MODEL_CLASS_ROW(kM3dFeatDrillingCInM3dFeatGenC, m3dFeatDrillingC, m3dFeatGenC, m3dFeatGenC);
// Each row names one family, so this second one registers the class among the geometry operations
// too.
VORMNX_MODEL_CLASS_ROW(kM3dFeatDrillingCInM3dGeomOpBaseC, m3dFeatDrillingC, m3dGeomOpBaseC,
                       m3dGeomOpBaseC);

} // namespace
