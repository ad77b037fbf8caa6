// What the parametric primitives share: the values one feature instance gives its primitive,
// the part expressions made from them, the family columns and the own cell writer of the
// block primitives, the first solid body that the builders combine with, and the rows of the
// input check.
#pragma once

#include "geomcore/parametric/primitiveBuilders.h"

#include "model/meta/geometryValues.h"
#include "model/param/m3dParamFeatureInstanceC.h"
#include "runtime/com/mzComStringC.h"

#include "NXOpen/NXString.h"
#include "NXOpen/PartFamily/FamilyAttribute.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace NXOpen {
class Body;
class Expression;
class Part;
namespace PartFamily {
class TemplateManager;
}
} // namespace NXOpen

struct primitiveChecksS;

/// The kinds of the family table's columns the primitives fill: a feature's and an expression's.
inline constexpr int kFeatureColumn = NXOpen::PartFamily::FamilyAttribute::AttrTypeFeature;
inline constexpr int kExpressionColumn = NXOpen::PartFamily::FamilyAttribute::AttrTypeExpression;

/// The values of one feature instance as its primitive reads them: the feature's NAME and its
/// identifier I (makeNXIdentifier), the first three double elements s0, s1, s2 (0 when
/// missing), the negative flag, the offset x, y, z and the placement matrix (rows 0 to 2 the
/// axes' images).
struct primitiveInputS {
    mzComStringC name;
    mzComStringC identifier;
    double s[3] = {};
    bool negative = false;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    matrixC4x4<double> placement;
};

primitiveInputS readPrimitiveInput(const m3dParamFeatureInstanceC& featureInstance);

/// The source the warnings of a member's features name: "Parametric features; member '<member>'".
mzComStringC memberWarningSource(const mzComStringC& memberName);

/// How the instance's primitive joins the part: its negative flag, with the member's warning
/// source and the instance's place in the model for what its tool passes through.
primitiveJoinS primitiveJoinOf(const m3dParamFeatureInstanceC& featureInstance,
                               const primitiveInputS& input, const mzComStringC& memberName);

/// The part expression I + suffix of the type ("Number", "Point", "Vector") made from
/// I + suffix + "=" + value. NX refuses a name in use with NXException.
NXOpen::Expression* createPartExpression(NXOpen::Part* part, const char* type,
                                         const primitiveInputS& input, const char* suffix,
                                         const mzComStringC& value);
/// The same as a system expression; a null type makes it from the text alone.
NXOpen::Expression* createSystemPartExpression(NXOpen::Part* part, const char* type,
                                               const primitiveInputS& input, const char* suffix,
                                               const mzComStringC& value);

/// The expression's NX name and right-hand side.
NXOpen::NXString expressionName(NXOpen::Expression* expression);
NXOpen::NXString rightHandSide(NXOpen::Expression* expression);
/// I + suffix as an NX text (a column name of AddMemberValues).
NXOpen::NXString suffixedName(const primitiveInputS& input, const char* suffix);

/// The number of the family's chosen columns (the position of columns added behind them).
int32_t chosenColumnCount(NXOpen::PartFamily::TemplateManager* manager);

/// The own cell writer of the cube and the cuboid: the row named after the member, each value
/// into its column (columns the table lacks skipped), then the family saved. A member without
/// a row throws errorC.
void writeOwnFamilyCells(NXOpen::PartFamily::TemplateManager* manager,
                         const mzComStringC& memberName, const std::vector<NXOpen::NXString>& names,
                         const std::vector<int>& types,
                         const std::vector<NXOpen::NXString>& values);

/// Refuses a negative feature made before the part has a body to cut. Made per walk with
/// whether a solid body exists; each feature instance the walk builds, in order, is passed with
/// whether its feature exists already. Single-threaded.
class firstUseCheckC {
public:
    explicit firstUseCheckC(bool bodyExists) : m_bodyExists(bodyExists) {}
    /// Throws errorC "Feature '<NAME>' of member '<member>': ..." for a negative feature met
    /// first while no solid body would exist.
    void check(const m3dParamFeatureInstanceC& featureInstance, const mzComStringC& memberName,
               bool builtAlready);

private:
    bool m_bodyExists;
    std::set<std::string> m_made;
};

/// The refusal of one feature instance: errorC "Feature '<NAME>' of member '<member>': <what>",
/// then the place in the model of the node refused (the instance, its vector or its location)
/// on a line of its own.
[[noreturn]] void refuseFeatureInstance(metaTreePtrT refused, const mzComStringC& featureName,
                                        const mzComStringC& memberName, const mzComStringC& what);

// The input check's rows of the eight primitives (primitiveChecks.cpp).
extern const primitiveChecksS kCubeChecks;
extern const primitiveChecksS kSphereChecks;
extern const primitiveChecksS kCuboidChecks;
extern const primitiveChecksS kCylinderChecks;
extern const primitiveChecksS kConeChecks;
extern const primitiveChecksS kTruncatedConeChecks;
extern const primitiveChecksS kTorusChecks;
extern const primitiveChecksS kTorusSegmentChecks;
