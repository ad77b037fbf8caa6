// The round primitives on an axis or about a point: the cone, the truncated cone, the cylinder
// and the sphere, with their part expressions, NX features, family columns and member cells.
#include "geomcore/parametric/internal/parametricPrimitives.h"

#include "geomcore/parametric/internal/primitiveSupport.h"
#include "geomcore/parametric/primitiveBuilders.h"

#include "buildercommon/nxText.h"

#include "NXOpen/PartFamily/TemplateManager.h"

#include <cmath>
#include <vector>

namespace {

using Expression = NXOpen::Expression;
using NXOpen::NXString;

// Degrees of a radian as the truncated cone's half angle uses them.
constexpr double kDegreesPerRadian = 57.29577951308235;

// The expressions of a primitive on an axis: D, H (or ANGLE and H), OFF and ROT.
struct axialExpressionsS {
    // Holds the base diameter, twice the radius read from the model.
    Expression* diameter = nullptr;
    // Stays null for the cone and the cylinder; axialColumns takes null to mean that there is no
    // angle column.
    Expression* angle = nullptr;
    Expression* height = nullptr;
    Expression* offset = nullptr;
    Expression* rotation = nullptr;
};

// The text after the equals sign is a point built from the location's x, y and z. The builders
// take this expression rather than fixed coordinates, so a family member can move the feature.
Expression* offsetExpression(NXOpen::Part* part, const primitiveInputS& in) {
    return createPartExpression(part, "Point", in, "_OFF", parametricPointText(in.x, in.y, in.z));
}

// Row 2 of the placement is its Z direction, which serves as the axis. checkPlacement refuses a
// zero row there for the primitives that come through here.
Expression* rotationExpression(NXOpen::Part* part, const primitiveInputS& in) {
    const double(*m)[4] = in.placement.m;
    return createPartExpression(part, "Vector", in, "_ROT",
                                parametricVectorText(m[2][0], m[2][1], m[2][2]));
}

// Gives the half angle in degrees from base radius s[0], top radius s[1] and height s[2]. Radii 10
// and 5 with height 20 give atan(5 / 20), about 14.04 degrees; a top wider than the base gives a
// negative angle. The division relies on checkSizes having refused a height that is not above 0.
double truncatedConeAngle(const primitiveInputS& in) {
    return std::atan((in.s[0] - in.s[1]) / in.s[2]) * kDegreesPerRadian;
}

// Adds the columns behind the chosen ones, then opens the family for the cells.
void addColumnsBehind(NXOpen::PartFamily::TemplateManager* manager,
                      const std::vector<NXString>& names, const std::vector<int>& types) {
    // The count is taken before the columns are added, so it is the position just behind the last
    // chosen one.
    manager->AddToChosenAttributes(names, types, chosenColumnCount(manager));
    manager->EditPartFamily();
}

// The order set here is a contract: the types and the cell values are matched to these names by
// position. A cone gets five names, a truncated cone six, because the angle goes in between
// diameter and height.
std::vector<NXString> axialColumns(NXOpen::Features::Feature* feature, const primitiveInputS& in,
                                   const axialExpressionsS& e) {
    std::vector<NXString> names = {Str2NXStr(familyColumnName(feature, in.name)),
                                   expressionName(e.diameter)};
    // Leaving the name out, instead of keeping a gap, moves the height up to third place; the
    // value lists of the callers follow that.
    if (e.angle != nullptr) {
        names.push_back(expressionName(e.angle));
    }
    names.push_back(expressionName(e.height));
    names.push_back(expressionName(e.offset));
    names.push_back(expressionName(e.rotation));
    return names;
}

// Takes the number of expression columns without the feature column, which is added in front. An
// argument of 4 gives five types, the first of them kFeatureColumn.
std::vector<int> columnTypes(size_t expressionColumns) {
    std::vector<int> types(expressionColumns + 1, kExpressionColumn);
    types[0] = kFeatureColumn;
    return types;
}

// The cone and the cylinder: D = 2 s0, H = s1, OFF, ROT; their cells after "YES".
axialExpressionsS plainAxialExpressions(NXOpen::Part* part, const primitiveInputS& in) {
    axialExpressionsS e;
    // The model gives a radius but the builders take a diameter, so a radius of 5 becomes 10 here.
    // The cells written by finishPlainAxial and addPlainAxialValues double it in the same way and
    // must stay in step.
    e.diameter = createPartExpression(part, "Number", in, "_D", parametricNumberText(2 * in.s[0]));
    e.height = createPartExpression(part, "Number", in, "_H", parametricNumberText(in.s[1]));
    e.offset = offsetExpression(part, in);
    e.rotation = rotationExpression(part, in);
    return e;
}

// Runs after the feature exists, since the name of its family column is asked from the feature
// itself. The columns have to be chosen before the cells of the first member are written into
// them.
void finishPlainAxial(NXOpen::Features::Feature* feature,
                      const m3dParamFeatureInstanceC& featureInstance, NXOpen::Part* part,
                      const mzComStringC& memberName, NXOpen::PartFamily::TemplateManager* manager,
                      const primitiveInputS& in, const axialExpressionsS& e) {
    std::vector<NXString> names = axialColumns(feature, in, e);
    // One is taken off because the first name is the feature's, which columnTypes adds again.
    std::vector<int> types = columnTypes(names.size() - 1);
    addColumnsBehind(manager, names, types);
    // Three values go with five columns: feature, diameter and height. Offset and rotation have no
    // value in the list; writeFamilyMemberValues gets the feature instance as well.
    writeFamilyMemberValues(part, featureInstance, memberName, names, types,
                            {"YES", Str2NXStr(parametricNumberText(2 * in.s[0])),
                             Str2NXStr(parametricNumberText(in.s[1]))},
                            manager);
}

// The further member's cells of the cone and the cylinder: D, H and the "_OFF" and "_ROT" cells.
void addPlainAxialValues(NXOpen::Features::Feature* feature,
                         const m3dParamFeatureInstanceC& featureInstance, NXOpen::Part* part,
                         const mzComStringC& memberName,
                         NXOpen::PartFamily::TemplateManager* manager) {
    // Sizes come from this member's own instance, while the feature is the one built for an
    // earlier member.
    const primitiveInputS in = readPrimitiveInput(featureInstance);
    // No expressions are created here. The names are put together from identifier and suffix, just
    // as createPartExpression did, so a suffix changed in one place must be changed in the other.
    // Names, types and values are again matched by position.
    writeFamilyMemberValues(part, featureInstance, memberName,
                            {Str2NXStr(familyColumnName(feature, in.name)), suffixedName(in, "_D"),
                             suffixedName(in, "_H"), "", ""},
                            {kFeatureColumn, kExpressionColumn, kExpressionColumn, 0, 0},
                            {"YES", Str2NXStr(parametricNumberText(2 * in.s[0])),
                             Str2NXStr(parametricNumberText(in.s[1]))},
                            manager);
}

} // namespace

// The expressions come first because the builder ties the feature to them, and the family columns
// last because they need the finished feature. The feature is kept in m_feature, which
// AddMemberValues uses, so this has to run on the same object before it.
void Cone::CreateFeature(const m3dParamFeatureInstanceC& featureInstance, NXOpen::Part* part,
                         const mzComStringC& memberName,
                         NXOpen::PartFamily::TemplateManager* manager) {
    const primitiveInputS in = readPrimitiveInput(featureInstance);
    const axialExpressionsS e = plainAxialExpressions(part, in);
    // The null half angle is what makes the cone pointed; TruncatedCone calls the same builder
    // with an angle.
    m_feature =
        createConeFeature(part, e.offset, e.rotation, Str2NXStr(in.name), e.height, e.diameter,
                          nullptr, primitiveJoinOf(featureInstance, in, memberName));
    finishPlainAxial(m_feature, featureInstance, part, memberName, manager, in, e);
}

void Cone::AddMemberValues(const m3dParamFeatureInstanceC& featureInstance, NXOpen::Part* part,
                           const mzComStringC& memberName,
                           NXOpen::PartFamily::TemplateManager* manager) {
    addPlainAxialValues(m_feature, featureInstance, part, memberName, manager);
}

// Takes the same steps as Cone::CreateFeature, with the same expressions, columns and cells; just
// the NX builder differs.
void Cylinder::CreateFeature(const m3dParamFeatureInstanceC& featureInstance, NXOpen::Part* part,
                             const mzComStringC& memberName,
                             NXOpen::PartFamily::TemplateManager* manager) {
    const primitiveInputS in = readPrimitiveInput(featureInstance);
    const axialExpressionsS e = plainAxialExpressions(part, in);
    // Height goes before diameter. Both are expression pointers, so the compiler would not notice
    // a swap.
    m_feature = createCylinderFeature(part, e.offset, e.rotation, Str2NXStr(in.name), e.height,
                                      e.diameter, primitiveJoinOf(featureInstance, in, memberName));
    finishPlainAxial(m_feature, featureInstance, part, memberName, manager, in, e);
}

void Cylinder::AddMemberValues(const m3dParamFeatureInstanceC& featureInstance, NXOpen::Part* part,
                               const mzComStringC& memberName,
                               NXOpen::PartFamily::TemplateManager* manager) {
    addPlainAxialValues(m_feature, featureInstance, part, memberName, manager);
}

// Does not use plainAxialExpressions because the height is s[2] here, where s[1] is the top
// radius. The top radius gets no expression of its own: it follows from the others, as base radius
// 10, height 20 and 14.04 degrees lead back to 5.
void TruncatedCone::CreateFeature(const m3dParamFeatureInstanceC& featureInstance,
                                  NXOpen::Part* part, const mzComStringC& memberName,
                                  NXOpen::PartFamily::TemplateManager* manager) {
    const primitiveInputS in = readPrimitiveInput(featureInstance);
    axialExpressionsS e;
    e.diameter = createPartExpression(part, "Number", in, "_D", parametricNumberText(2 * in.s[0]));
    e.angle = createPartExpression(part, "Number", in, "_ANGLE",
                                   parametricNumberText(truncatedConeAngle(in)));
    e.height = createPartExpression(part, "Number", in, "_H", parametricNumberText(in.s[2]));
    e.offset = offsetExpression(part, in);
    e.rotation = rotationExpression(part, in);
    m_feature =
        createConeFeature(part, e.offset, e.rotation, Str2NXStr(in.name), e.height, e.diameter,
                          e.angle, primitiveJoinOf(featureInstance, in, memberName));
    std::vector<NXString> names = axialColumns(m_feature, in, e);
    std::vector<int> types = columnTypes(names.size() - 1);
    addColumnsBehind(manager, names, types);
    // The cells take the right-hand sides back from the expressions just made, so the first row
    // holds the text that NX keeps for them. Four values go with six columns, offset and rotation
    // being the two without one.
    writeFamilyMemberValues(
        part, featureInstance, memberName, names, types,
        {"YES", rightHandSide(e.diameter), rightHandSide(e.angle), rightHandSide(e.height)},
        manager);
}

// The angle is worked out again from this member's radii and height. A member that differs in its
// top radius alone changes the part through the angle cell, so that cell may not be left out.
void TruncatedCone::AddMemberValues(const m3dParamFeatureInstanceC& featureInstance,
                                    NXOpen::Part* part, const mzComStringC& memberName,
                                    NXOpen::PartFamily::TemplateManager* manager) {
    const primitiveInputS in = readPrimitiveInput(featureInstance);
    writeFamilyMemberValues(
        part, featureInstance, memberName,
        {Str2NXStr(familyColumnName(m_feature, in.name)), suffixedName(in, "_D"),
         suffixedName(in, "_ANGLE"), suffixedName(in, "_H"), "", ""},
        {kFeatureColumn, kExpressionColumn, kExpressionColumn, kExpressionColumn, 0, 0},
        {"YES", Str2NXStr(parametricNumberText(2 * in.s[0])),
         Str2NXStr(parametricNumberText(truncatedConeAngle(in))),
         Str2NXStr(parametricNumberText(in.s[2]))},
        manager);
}

// A sphere has no direction, so it gets no rotation expression and does not share the helpers for
// axial primitives.
void Sphere::CreateFeature(const m3dParamFeatureInstanceC& featureInstance, NXOpen::Part* part,
                           const mzComStringC& memberName,
                           NXOpen::PartFamily::TemplateManager* manager) {
    const primitiveInputS in = readPrimitiveInput(featureInstance);
    Expression* diameter =
        createPartExpression(part, "Number", in, "_D", parametricNumberText(2 * in.s[0]));
    Expression* offset = offsetExpression(part, in);
    m_feature = createSphereFeature(part, offset, Str2NXStr(in.name), diameter,
                                    primitiveJoinOf(featureInstance, in, memberName));
    const std::vector<NXString> names = {Str2NXStr(familyColumnName(m_feature, in.name)),
                                         expressionName(diameter), expressionName(offset)};
    // Two expression columns, diameter and offset, plus the feature column make three types, one
    // for each name.
    const std::vector<int> types = columnTypes(2);
    // The sphere's columns go right behind the two keys.
    manager->EditPartFamily();
    // The position is fixed, unlike the running count in addColumnsBehind, and the family is
    // opened before the columns are added rather than after.
    manager->AddToChosenAttributes(names, types, 2);
    // The offset is the third column and has no value in this list.
    writeFamilyMemberValues(part, featureInstance, memberName, names, types,
                            {"YES", rightHandSide(diameter)}, manager);
}

void Sphere::AddMemberValues(const m3dParamFeatureInstanceC& featureInstance, NXOpen::Part* part,
                             const mzComStringC& memberName,
                             NXOpen::PartFamily::TemplateManager* manager) {
    const primitiveInputS in = readPrimitiveInput(featureInstance);
    // The entries follow the column order of CreateFeature: feature, diameter, offset. The
    // diameter is formatted from this member's radius, since no expression is made for it.
    writeFamilyMemberValues(
        part, featureInstance, memberName,
        {Str2NXStr(familyColumnName(m_feature, in.name)), suffixedName(in, "_D"), ""},
        {kFeatureColumn, kExpressionColumn, 0},
        {"YES", Str2NXStr(parametricNumberText(2 * in.s[0]))}, manager);
}
