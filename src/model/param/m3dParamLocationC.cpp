// m3dParamLocationC: its TYPE and values, the placement matrix of each location type, the
// positions and angles read from it, the feature instances placed at it, its own scale and
// transform, and its registration as the class of "PLOC" nodes (see m3dParamLocationC.h).

#include "model/param/m3dParamLocationC.h"

#include "model/param/m3dParamDocumentC.h"

#include "model/m3d/matrixC4x4.h"

#include "model/meta/metaObjStrC.h"
#include "model/meta/metaObjectInterfaceHelperC.h"
#include "model/meta/metaValueValid.h"

#include <initializer_list>

// Turns a location's TYPE and number list into a placement matrix, and writes a moved placement
// back into the same list. TYPE decides what each position in the list means, so reading, scaling
// and transforming must agree on one layout per type. Nothing is cached: computeTransform reads
// the node afresh, and the rotation getters and transform build on its result. Value reads and
// writes report through the shared metaValueValid, which therefore reflects only the latest of
// them.
mzComStringC m3dParamLocationC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dParamLocationC>);
}

namespace {

VORMNX_MODEL_CLASS_ROW(kM3dParamLocationCInM3dParamEntityC, m3dParamLocationC, m3dParamEntityC,
                       m3dParamEntityC);

// The location types, as stored in TYPE.
enum : int32_t {
    // The types that start with x y z must stay the lowest numbers, because holdsPosition tests
    // them with a single comparison.
    kPositionAndRotation = 0,
    kPositionAndDirection = 1,
    kPosition = 2,
    kDirection = 3,
    kRotation = 4
};

// TYPE compared as an unsigned number: a negative one is above every type.
bool holdsPosition(int32_t type) {
    // For example, -1 becomes 4294967295 and fails the test, as 3 and 4 do.
    return static_cast<uint32_t>(type) <= static_cast<uint32_t>(kPosition);
}

// Reads three neighbouring values; a missing one counts 0, and metaValueValid afterwards tells
// only about the third.
vectorC3d<double> valuesAt(m3dParamLocationC& location, int32_t first) {
    return {location.getValue(first), location.getValue(first + 1), location.getValue(first + 2)};
}

// The axes of a direction Z: X perpendicular to it, Y = Z × X, Z as stored; no translation.
matrixC4x4<double> axesOfDirection(const vectorC3d<double>& z) {
    // X has length 1 but Z is used as stored, so Y gets the length of Z: a direction of length 2
    // gives rows of lengths 1, 2 and 2. Taking Z × X, not X × Z, keeps the axes right-handed.
    const vectorC3d<double> x = perpendicularUnitVector(z);
    matrixC4x4<double> axes = matrixC4x4<double>::identity();
    setMatrixRow(axes, 0, x);
    setMatrixRow(axes, 1, crossProduct(z, x));
    setMatrixRow(axes, 2, z);
    return axes;
}

vectorC3d<double> rowOf(const matrixC4x4<double>& matrix, int32_t row) {
    return {matrix.m[row][0], matrix.m[row][1], matrix.m[row][2]};
}

double positiveAngle(double degrees) {
    // One added turn is enough, as the angles passed in are not below -180: -90 becomes 270.
    return degrees < 0.0 ? degrees + 360.0 : degrees;
}

// Writes the values in order from the position first into the existing children; a missing one
// is skipped (metaValueValid 0), nothing is appended.
void writeValues(m3dParamLocationValuesC& values, int32_t first,
                 std::initializer_list<double> written) {
    int32_t index = first;
    for (double value : written) {
        // The index advances past a missing child too, so later values keep their positions: with
        // four children and six values from 0, positions 4 and 5 are skipped.
        values.setAt(index++, value, &metaValueValid);
    }
}

} // namespace

// A TYPE without a number reads 0, the same as position and rotation; only the found cell tells
// the two apart.
int32_t m3dParamLocationC::getType(int32_t* found) {
    return metaObjIntC(childByName("TYPE"), 0).getInt(&foundCell(found));
}

m3dParamLocationValuesC m3dParamLocationC::getValues() {
    return m3dParamLocationValuesC(childByKey(m3dParamLocationValuesC::keyword()), 0);
}

double m3dParamLocationC::getValue(int32_t index) {
    // Fetched before the index check, so even a negative index appends a missing "PLOCVALS".
    const m3dParamLocationValuesC values = getValues();
    if (index < 0) {
        metaValueValid = 0;
        return 0.0;
    }
    return values.at(index, &metaValueValid);
}

int32_t m3dParamLocationC::getValueCount() {
    return getValues().count();
}

// The number is not checked against TYPE; callers must append in the order of the type's layout,
// x, y, z for a position.
int32_t m3dParamLocationC::addValue(double value) {
    getValues().append(value);
    return 1;
}

matrixC4x4<double> m3dParamLocationC::computeTransform() {
    switch (getType()) {
    case kPositionAndRotation:
        return positionAndRotationTransform();
    case kPositionAndDirection:
        return positionAndDirectionTransform();
    case kPosition:
        return positionTransform();
    case kDirection:
        return directionTransform();
    case kRotation:
        return rotationTransform();
    default:
        // All zero, not the identity: a point placed with it loses its coordinates.
        return matrixC4x4<double>();
    }
}

matrixC4x4<double> m3dParamLocationC::positionAndRotationTransform() {
    // The list holds the angles as az, ay, ax, the parameter order of rotationFromAngles.
    matrixC4x4<double> placement = rotationFromAngles(getValue(3), getValue(4), getValue(5));
    setTranslationRow(placement, valuesAt(*this, 0));
    return placement;
}

matrixC4x4<double> m3dParamLocationC::positionAndDirectionTransform() {
    matrixC4x4<double> placement = axesOfDirection(valuesAt(*this, 3));
    setTranslationRow(placement, valuesAt(*this, 0));
    return placement;
}

matrixC4x4<double> m3dParamLocationC::positionTransform() {
    matrixC4x4<double> placement = matrixC4x4<double>::identity();
    setTranslationRow(placement, valuesAt(*this, 0));
    return placement;
}

matrixC4x4<double> m3dParamLocationC::directionTransform() {
    // Without a position the direction starts at value 0, not at 3.
    return axesOfDirection(valuesAt(*this, 0));
}

matrixC4x4<double> m3dParamLocationC::rotationTransform() {
    return rotationFromAngles(getValue(0), getValue(1), getValue(2));
}

matrixC4x4<double> m3dParamLocationC::rotationFromAngles(double az, double ay, double ax) {
    const matrixC4x4<double> aboutZ = makeRotationMatrix(0.0, 0.0, az);
    const matrixC4x4<double> aboutY = makeRotationMatrix(0.0, ay, 0.0);
    const matrixC4x4<double> aboutX = makeRotationMatrix(ax, 0.0, 0.0);
    // The left factor acts first, so X turns before Y and Y before Z. The order matters: with ax
    // and az both 90, the Y axis goes onto the Z axis and stays there, while Z first would leave
    // it along X. transform reads its angles back on this assumption.
    return placementProduct(aboutX, placementProduct(aboutY, aboutZ));
}

// The type test keeps dx or az, which sit at value 0 in types 3 and 4, from being answered as a
// coordinate.
double m3dParamLocationC::getX() {
    return holdsPosition(getType()) ? getValue(0) : 0.0;
}

double m3dParamLocationC::getY() {
    return holdsPosition(getType()) ? getValue(1) : 0.0;
}

double m3dParamLocationC::getZ() {
    return holdsPosition(getType()) ? getValue(2) : 0.0;
}

double m3dParamLocationC::getRotationX() {
    return positiveAngle(angleXOfMatrix(computeTransform()));
}

// Taken from the matrix, so it also works for directions, but may differ from the stored angle: a
// stored ay of 100 with no other turn comes back as 80.
double m3dParamLocationC::getRotationY() {
    return positiveAngle(angleYOfAxis(rowOf(computeTransform(), 0)));
}

double m3dParamLocationC::getRotationZ() {
    return positiveAngle(angleZOfMatrix(computeTransform()));
}

bool m3dParamLocationC::isPositionAndRotation() {
    return getType() == kPositionAndRotation;
}

bool m3dParamLocationC::isPositionAndDirection() {
    return getType() == kPositionAndDirection;
}

bool m3dParamLocationC::isPosition() {
    return getType() == kPosition;
}

bool m3dParamLocationC::isDirection() {
    return getType() == kDirection;
}

bool m3dParamLocationC::isRotation() {
    return getType() == kRotation;
}

pageMemC<m3dParamFeatureInstanceC> m3dParamLocationC::getFeatureInstances() {
    pageMemC<m3dParamFeatureInstanceC> placed;
    const metaTreePtrT self = getNodeHandle();
    // Without this, a view without node would match any instance whose location has no node
    // either.
    if (self == 0) {
        return placed;
    }
    m3dParamDocumentC document = ownerDocument();
    for (int32_t i = 0; i < document.getFeatureInstanceCount(); ++i) {
        m3dParamFeatureInstanceC instance = document.getFeatureInstance(i);
        // Compares nodes, not values: a second location with equal numbers does not count.
        if (instance.getLocation().getNodeHandle() == self) {
            placed.append(instance);
        }
    }
    return placed;
}

int32_t m3dParamLocationC::scale(double factor) {
    const geomOpArgumentsC arguments(*this, "m3dParamLocationC::scale", factor);
    if (arguments.refused()) {
        return 0;
    }
    if (!holdsPosition(getType())) {
        return 1;
    }
    m3dParamLocationValuesC values = getValues();
    // The first three values are the position in types 0 to 2: factor 2 turns 10 20 30 into 20 40
    // 60 and leaves directions and angles from value 3 on alone.
    for (int32_t i = 0; i < 3; ++i) {
        const double value = getValue(i);
        values.setAt(i, value * factor, &metaValueValid);
    }
    return 1;
}

int32_t m3dParamLocationC::transform(const matrixC4x4<double>& matrix) {
    const geomOpArgumentsC arguments(*this, "m3dParamLocationC::transform", matrix);
    if (arguments.refused()) {
        return 0;
    }
    const int32_t type = getType();
    // Computed in full before the first write, since computeTransform reads the very values that
    // are overwritten below. The old placement acts first, then the matrix.
    const matrixC4x4<double> moved = placementProduct(computeTransform(), matrix);
    const double x = moved.m[3][0];
    const double y = moved.m[3][1];
    const double z = moved.m[3][2];
    m3dParamLocationValuesC values = getValues();
    switch (type) {
    case kPositionAndRotation:
        writeValues(
            values, 0,
            {x, y, z, angleZOfMatrix(moved), angleYOfAxis(rowOf(moved, 0)), angleXOfMatrix(moved)});
        break;
    case kPositionAndDirection:
        // Only the Z axis is kept, with any stretch the matrix gives it; a turn about that axis is
        // lost, because X is chosen anew from Z at the next read.
        writeValues(values, 0, {x, y, z, moved.m[2][0], moved.m[2][1], moved.m[2][2]});
        break;
    case kPosition:
        writeValues(values, 0, {x, y, z});
        break;
    case kDirection:
        writeValues(values, 0, {moved.m[2][0], moved.m[2][1], moved.m[2][2]});
        break;
    case kRotation:
        // The translation is dropped. Angles 30 0 0 under a turn of 90 about Z become 120 0 0.
        writeValues(values, 0,
                    {angleZOfMatrix(moved), angleYOfAxis(rowOf(moved, 0)), angleXOfMatrix(moved)});
        break;
    default:
        break;
    }
    return 1;
}
