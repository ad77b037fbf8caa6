// m3dParamLocationC, a location in a parametric document ("PLOC"): a location type and a list of
// values from which the placement matrix of the feature and annotation instances naming it is
// computed; its value list m3dParamLocationValuesC ("PLOCVALS"); and the matrix and angle
// functions of the location types.
#pragma once

#include "model/param/m3dParamEntityC.h"

#include "model/meta/geometryValues.h"
#include "model/meta/metaObjListValContainerT.h"
#include "model/meta/metaObjectInterfaceHlpC.h"
#include "model/meta/pageMemC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

// Conventions of the placements (as every 3D model class): points are row vectors, (x, y, z, 1)·M;
// rows 0 to 2 are the images of the axes, row 3 the origin (m[3][0..2] the translation); in a
// product A·B, A acts first. Angles are stored in degrees. Matching uses the absolute tolerance
// kLocationTolerance, a difference of exactly the tolerance still matching.

/// The tolerance of location, matrix and feature vector matching.
inline constexpr double kLocationTolerance = 1e-8;

/// The values of a location: every child of "PLOCVALS", whatever its tag, is one number read as
/// a double; a value's meaning is its position. Owns bit and copy rule as metaObjectC.
class m3dParamLocationValuesC : public metaObjListValContainerT<double> {
public:
    m3dParamLocationValuesC() = default;
    m3dParamLocationValuesC(metaTreePtrT node, int32_t owns)
        : metaObjListValContainerT(node, owns) {}
    ~m3dParamLocationValuesC() override = default;
    /// "PLOCVALS", the tag of its nodes.
    static mzComStringC keyword() { return mzComStringC("PLOCVALS"); }
};

/// A location. Owns bit and copy rule as metaObjectC; default-constructed it views no node and owns
/// none, as the registry makes its prototypes. Holds nothing but its node: every operation reads
/// TYPE and the values when it runs (reads append a missing "TYPE" or "PLOCVALS" empty). A view
/// without node reads TYPE 0 and values 0 and writes nothing.
///
/// TYPE and values: 0 position and rotation (x y z az ay ax), 1 position and direction
/// (x y z dx dy dz), 2 position (x y z), 3 direction (dx dy dz), 4 rotation (az ay ax); any other
/// TYPE places nothing (the all-zero matrix). A direction is used as stored (not normalised).
class m3dParamLocationC : public m3dParamEntityC {
public:
    m3dParamLocationC() = default;
    /// Over a node (owns 0: a view), or over another view's node by the copy rule.
    using m3dParamEntityC::m3dParamEntityC;
    ~m3dParamLocationC() override = default;

    /// "PLOC", the tag of its nodes.
    static mzComStringC keyword();

    // ---- values (m3dParamLocationC.cpp) -------------------------------------------------------
    /// TYPE as an integer; 0 with found 0 when it holds no number (found null: metaValueValid).
    int32_t getType(int32_t* found = nullptr);
    /// The "PLOCVALS" list, not owning.
    m3dParamLocationValuesC getValues();
    /// The index-th value, writing metaValueValid: 0 with 0 when there is none (a negative index
    /// included) or it is no number.
    double getValue(int32_t index);
    int32_t getValueCount();
    /// Appends a number token as the last value; 1 (also when the view has no node).
    int32_t addValue(double value);

    // ---- placement (m3dParamLocationC.cpp) ----------------------------------------------------
    /// The placement matrix by TYPE (a missing value counts 0); the all-zero matrix for a TYPE
    /// outside 0 to 4.
    matrixC4x4<double> computeTransform();
    /// Values 0, 1, 2 for TYPE 0, 1, 2; 0 for every other TYPE (compared as unsigned, so also for
    /// a negative one).
    double getX();
    double getY();
    double getZ();
    /// The angles about X, Y, Z (degrees, in [0, 360)) of the computeTransform matrix.
    double getRotationX();
    double getRotationY();
    double getRotationZ();
    bool isPositionAndRotation();
    bool isPositionAndDirection();
    bool isPosition();
    bool isDirection();
    bool isRotation();
    /// The matrix of TYPE 0, 1, 2, 3, 4 built from the values, whatever TYPE holds.
    matrixC4x4<double> positionAndRotationTransform();
    matrixC4x4<double> positionAndDirectionTransform();
    matrixC4x4<double> positionTransform();
    matrixC4x4<double> directionTransform();
    matrixC4x4<double> rotationTransform();
    /// The turn about X by ax, then about Y by ay, then about Z by az (the fixed axes; degrees).
    static matrixC4x4<double> rotationFromAngles(double az, double ay, double ax);

    /// Views (not owning) of the document's feature instances placed at this location (the same
    /// node), in collection order.
    pageMemC<m3dParamFeatureInstanceC> getFeatureInstances();

    // ---- geometry, in place (m3dParamLocationC.cpp) -------------------------------------------
    /// Multiplies the position values (0 to 2) of TYPE 0, 1, 2 by the factor; directions and
    /// angles never change, other TYPEs not at all. 1; a refused factor answers 0.
    int32_t scale(double factor) override;
    /// Rewrites the values so that the placement becomes computeTransform()·matrix as far as the
    /// TYPE can hold it (TYPE 2 keeps the translation, 3 the Z axis, 4 the rotation, angles
    /// written in (-180, 180]); values that are missing are skipped, nothing is appended; nothing
    /// for a TYPE outside 0 to 4. 1; a refused matrix answers 0.
    int32_t transform(const matrixC4x4<double>& matrix) override;
};

template <> inline constexpr const char* metaObjectClassKeyword<m3dParamLocationC> = "PLOC";

// ---- matrix and angle functions (m3dParamLocationC_matrices.cpp) ------------------------------

/// The rotation by the three angles (degrees) in the form the location types use (with one angle
/// non-zero, the turn about that axis).
matrixC4x4<double> makeRotationMatrix(double angleX, double angleY, double angleZ);
/// A unit vector perpendicular to the direction: (y, -x, 0) or (0, z, -y) normalised, or
/// (0, -sign z, 0) for a direction along Z; (1, 0, 0) for a zero vector, so that no placement
/// ever holds a NaN.
vectorC3d<double> perpendicularUnitVector(const vectorC3d<double>& direction);
/// The Y angle of an axis (degrees): atan2(-z, sqrt(x² + y²)).
double angleYOfAxis(const vectorC3d<double>& axis);
/// The Z and X angles (degrees, in (-180, 180]) of a rotation, as rotationFromAngles makes it;
/// at a Y angle of ±90 the Z angle is 0 and the X angle takes the whole turn.
double angleZOfMatrix(const matrixC4x4<double>& matrix);
double angleXOfMatrix(const matrixC4x4<double>& matrix);
/// Whether no one of the sixteen element pairs differs by more than the tolerance (a NaN never
/// matches).
bool equalWithinTolerance(const double* a, const double* b, double tolerance);
bool equalWithinTolerance(const matrixC4x4<double>& a, const matrixC4x4<double>& b,
                          double tolerance);
/// The product a·b: a acts first, then b.
matrixC4x4<double> placementProduct(const matrixC4x4<double>& a, const matrixC4x4<double>& b);
/// The inverse of a placement whose column 3 is (0, 0, 0, w): the inverse of its upper 3x3 block
/// with the translation row mapped back, column 3 kept; for a singular block (a zero direction)
/// the block's transpose stands in for its inverse. Exact for every placement of the location
/// types with a non-zero direction, of whatever length.
matrixC4x4<double> invertPlacement(const matrixC4x4<double>& placement);
