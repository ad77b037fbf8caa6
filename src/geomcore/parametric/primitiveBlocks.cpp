// The block primitives: the cube and the cuboid, a sketch rectangle extruded along the
// location's Z direction with the sketch's X along the location's X direction, and their own
// writer of the member's cells.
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

// Entries of the cuboid's matrix this small are 0 (2 to the power -52).
constexpr double kMatrixZero = 2.220446049250313e-16;

// The matrix comes by value, so the caller's placement keeps its entries. An entry of 1e-17 or
// -1e-17 becomes 0, while 1e-15 stays; an entry equal to the limit stays too.
matrixC4x4<double> cleanedMatrix(matrixC4x4<double> m) {
    for (auto& row : m.m) {
        for (double& entry : row) {
            if (std::fabs(entry) < kMatrixZero) {
                entry = 0.0;
            }
        }
    }
    return m;
}

// Takes the first three entries of the row and leaves out the fourth. The blocks ask for row 0 as
// their X direction and row 2 as their Z direction.
mzComStringC rowVectorText(const matrixC4x4<double>& m, int32_t row) {
    return parametricVectorText(m.m[row][0], m.m[row][1], m.m[row][2]);
}

// OFF, ROTX and ROTZ of a block placed by the matrix.
struct blockFrameS {
    // The same pointers go to the feature builder and to the column writer, so the geometry and
    // the family cells hang on the same expressions.
    Expression* offset = nullptr;
    Expression* xDirection = nullptr;
    Expression* zDirection = nullptr;
};

blockFrameS blockFrameExpressions(NXOpen::Part* part, const primitiveInputS& in,
                                  const matrixC4x4<double>& m) {
    blockFrameS frame;
    // The location comes from the input's x, y and z, not from the matrix, so a caller that cleans
    // the matrix changes the two directions alone.
    frame.offset =
        createPartExpression(part, "Point", in, "_OFF", parametricPointText(in.x, in.y, in.z));
    frame.xDirection = createPartExpression(part, "Vector", in, "_ROTX", rowVectorText(m, 0));
    // No Y direction is written: the sketch gets its X axis and its normal, and Y follows from
    // these two.
    frame.zDirection = createPartExpression(part, "Vector", in, "_ROTZ", rowVectorText(m, 2));
    return frame;
}

// The block's columns (the feature's, then the expressions') behind the chosen ones, and the
// member's cells: "YES" and the expressions' right-hand sides.
void addBlockColumnsAndCells(NXOpen::PartFamily::TemplateManager* manager,
                             NXOpen::Features::Feature* feature, const primitiveInputS& in,
                             const mzComStringC& memberName,
                             const std::vector<Expression*>& expressions) {
    // Names, values and types run in parallel by index, with the feature's own column at index 0
    // and the expressions after it.
    std::vector<NXString> names = {Str2NXStr(familyColumnName(feature, in.name))};
    std::vector<NXString> values = {"YES"};
    for (Expression* expression : expressions) {
        names.push_back(expressionName(expression));
        // The cell text is read back from the expression, so the first member's row repeats what
        // the part holds.
        values.push_back(rightHandSide(expression));
    }
    // All entries start as expression columns and the first is then overwritten: a cube with four
    // expressions gets five types, one feature column and four expression columns.
    std::vector<int> types(names.size(), kExpressionColumn);
    types[0] = kFeatureColumn;
    // The present column count is the insert position, which puts the new columns behind those of
    // earlier features. They are chosen before the family is opened, because the cells are then
    // written under these names.
    manager->AddToChosenAttributes(names, types, chosenColumnCount(manager));
    manager->EditPartFamily();
    writeOwnFamilyCells(manager, memberName, names, types, values);
}

// A further member's cells: the suffixed columns with their value texts, the family opened
// first.
void addBlockMemberCells(NXOpen::PartFamily::TemplateManager* manager,
                         NXOpen::Features::Feature* feature, const primitiveInputS& in,
                         const mzComStringC& memberName,
                         const std::vector<std::pair<const char*, mzComStringC>>& cells) {
    std::vector<NXString> names = {Str2NXStr(familyColumnName(feature, in.name))};
    std::vector<NXString> values = {"YES"};
    // The suffixes have to be those CreateFeature gave its expressions. No column is added here,
    // so a different suffix would name a column that this block never made.
    for (const auto& [suffix, value] : cells) {
        names.push_back(suffixedName(in, suffix));
        values.push_back(Str2NXStr(value));
    }
    std::vector<int> types(names.size(), kExpressionColumn);
    types[0] = kFeatureColumn;
    // The previous writer saved the family: it is opened again before the cells are written.
    manager->EditPartFamily();
    writeOwnFamilyCells(manager, memberName, names, types, values);
}

} // namespace

// Runs for the member that brings the feature into the part. It leaves the feature in m_feature,
// which AddMemberValues needs later to name the feature's column.
void Cube::CreateFeature(const m3dParamFeatureInstanceC& featureInstance, NXOpen::Part* part,
                         const mzComStringC& memberName,
                         NXOpen::PartFamily::TemplateManager* manager) {
    const primitiveInputS in = readPrimitiveInput(featureInstance);
    // One expression serves as width, length and height, so the single "_A" cell resizes the cube
    // in all three directions.
    Expression* edge =
        createPartExpression(part, "Number", in, "_A", parametricNumberText(in.s[0]));
    const blockFrameS frame = blockFrameExpressions(part, in, in.placement);
    m_feature = createBlockFeature(part, frame.offset, frame.xDirection, frame.zDirection,
                                   Str2NXStr(in.name), edge, edge, edge,
                                   primitiveJoinOf(featureInstance, in, memberName));
    addBlockColumnsAndCells(manager, m_feature, in, memberName,
                            {edge, frame.offset, frame.xDirection, frame.zDirection});
}

// Writes cells and makes no geometry. CreateFeature must have run on this object before, since the
// column name is taken from m_feature.
void Cube::AddMemberValues(const m3dParamFeatureInstanceC& featureInstance, NXOpen::Part* part,
                           const mzComStringC& memberName,
                           NXOpen::PartFamily::TemplateManager* manager) {
    (void)part;
    const primitiveInputS in = readPrimitiveInput(featureInstance);
    addBlockMemberCells(manager, m_feature, in, memberName,
                        {{"_A", parametricNumberText(in.s[0])},
                         {"_OFF", parametricPointText(in.x, in.y, in.z)},
                         {"_ROTX", rowVectorText(in.placement, 0)},
                         {"_ROTZ", rowVectorText(in.placement, 2)}});
}

// The first two sizes swap places: s[1] is the length "_A" and s[0] the width "_B". With s = 10,
// 20, 30 the cells are _A = 20, _B = 10 and _C = 30, and the block measures 10 along X, 20 along Y
// and 30 along Z.
void Cuboid::CreateFeature(const m3dParamFeatureInstanceC& featureInstance, NXOpen::Part* part,
                           const mzComStringC& memberName,
                           NXOpen::PartFamily::TemplateManager* manager) {
    const primitiveInputS in = readPrimitiveInput(featureInstance);
    Expression* length =
        createPartExpression(part, "Number", in, "_A", parametricNumberText(in.s[1]));
    Expression* width =
        createPartExpression(part, "Number", in, "_B", parametricNumberText(in.s[0]));
    Expression* height =
        createPartExpression(part, "Number", in, "_C", parametricNumberText(in.s[2]));
    // Rounding residue of a rotation, such as 6e-17 in place of 0, is removed before the
    // directions become expression texts.
    const blockFrameS frame = blockFrameExpressions(part, in, cleanedMatrix(in.placement));
    m_feature = createBlockFeature(part, frame.offset, frame.xDirection, frame.zDirection,
                                   Str2NXStr(in.name), width, length, height,
                                   primitiveJoinOf(featureInstance, in, memberName));
    // The columns follow the suffixes A, B, C, whereas the builder call above takes width before
    // length.
    addBlockColumnsAndCells(
        manager, m_feature, in, memberName,
        {length, width, height, frame.offset, frame.xDirection, frame.zDirection});
}

void Cuboid::AddMemberValues(const m3dParamFeatureInstanceC& featureInstance, NXOpen::Part* part,
                             const mzComStringC& memberName,
                             NXOpen::PartFamily::TemplateManager* manager) {
    (void)part;
    const primitiveInputS in = readPrimitiveInput(featureInstance);
    // Keeps the swap of CreateFeature: s[1] under "_A" and s[0] under "_B". Changing it in one of
    // the two methods would turn the rectangle for further members.
    addBlockMemberCells(manager, m_feature, in, memberName,
                        {{"_A", parametricNumberText(in.s[1])},
                         {"_B", parametricNumberText(in.s[0])},
                         {"_C", parametricNumberText(in.s[2])},
                         {"_OFF", parametricPointText(in.x, in.y, in.z)},
                         {"_ROTX", rowVectorText(in.placement, 0)},
                         {"_ROTZ", rowVectorText(in.placement, 2)}});
}
