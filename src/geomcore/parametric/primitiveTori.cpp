// The tori: the full torus and the torus segment, a tube of diameter D2 along an arc of
// diameter D1 about the offset in the plane normal to the location's Z direction.
#include "geomcore/parametric/internal/parametricPrimitives.h"

#include "geomcore/parametric/internal/primitiveSupport.h"
#include "geomcore/parametric/primitiveBuilders.h"

#include "buildercommon/nxText.h"

#include "NXOpen/PartFamily/TemplateManager.h"

#include <vector>

namespace {

using Expression = NXOpen::Expression;
using NXOpen::NXString;

// Builds a torus or torus segment as an NX feature driven by named part expressions, and keeps its
// sizes as columns of a part family. CreateFeature makes the expressions, then the feature from
// them, and then adds the family columns with the given member's cells; AddMemberValues writes
// only the cells of a further member. The feature kept in m_feature links the two, since the
// feature column's name is derived from it, so CreateFeature has to run first on the same object.
// Both read the same slots of the primitive input, and the axis text comes from row 2 of its
// placement matrix.
mzComStringC axisText(const primitiveInputS& in) {
    const double(*m)[4] = in.placement.m;
    return parametricVectorText(m[2][0], m[2][1], m[2][2]);
}

// The columns (the feature's, then the expressions') behind the chosen ones and the member's
// cells: "YES" and the right-hand sides of the sizes; OFF and ROT by the shared writer.
void addTorusColumnsAndCells(NXOpen::Features::Feature* feature,
                             const m3dParamFeatureInstanceC& featureInstance, NXOpen::Part* part,
                             const mzComStringC& memberName,
                             NXOpen::PartFamily::TemplateManager* manager,
                             const primitiveInputS& in, const std::vector<Expression*>& sizes,
                             Expression* offset, Expression* axis) {
    // Names and values run in parallel from index 0, where the feature's own column holds "YES".
    // Each size is appended to both lists in one step; otherwise the cells would shift against
    // their columns.
    std::vector<NXString> names = {Str2NXStr(familyColumnName(feature, in.name))};
    std::vector<NXString> values = {"YES"};
    for (Expression* size : sizes) {
        names.push_back(expressionName(size));
        values.push_back(rightHandSide(size));
    }
    // These two names get no entry in values: a full torus ends with five names and three values,
    // a segment with six and four. They have to stay last, behind the columns whose values are
    // given here.
    names.push_back(expressionName(offset));
    names.push_back(expressionName(axis));
    // All columns start as expression columns and the first is then turned into the feature
    // column, so the list fits any number of sizes.
    std::vector<int> types(names.size(), kExpressionColumn);
    types[0] = kFeatureColumn;
    // The count is taken before the call and serves as the insert position, so the new columns go
    // behind those already chosen.
    manager->AddToChosenAttributes(names, types, chosenColumnCount(manager));
    manager->EditPartFamily();
    writeFamilyMemberValues(part, featureInstance, memberName, names, types, values, manager);
}

// A further member's cells: the suffixed size columns, then "_OFF" and "_ROT".
void addTorusMemberCells(NXOpen::Features::Feature* feature,
                         const m3dParamFeatureInstanceC& featureInstance, NXOpen::Part* part,
                         const mzComStringC& memberName,
                         NXOpen::PartFamily::TemplateManager* manager, const primitiveInputS& in,
                         const std::vector<std::pair<const char*, double>>& sizes) {
    std::vector<NXString> names = {Str2NXStr(familyColumnName(feature, in.name))};
    std::vector<NXString> values = {"YES"};
    for (const auto& [suffix, value] : sizes) {
        // No expressions are made for a further member, so the column name is put together from
        // the input's name and the suffix. It has to equal the name of the expression that
        // CreateFeature made.
        names.push_back(suffixedName(in, suffix));
        values.push_back(Str2NXStr(parametricNumberText(value)));
    }
    names.push_back(suffixedName(in, "_OFF"));
    names.push_back(suffixedName(in, "_ROT"));
    std::vector<int> types(names.size(), kExpressionColumn);
    types[0] = kFeatureColumn;
    writeFamilyMemberValues(part, featureInstance, memberName, names, types, values, manager);
}

} // namespace

void Torus::CreateFeature(const m3dParamFeatureInstanceC& featureInstance, NXOpen::Part* part,
                          const mzComStringC& memberName,
                          NXOpen::PartFamily::TemplateManager* manager) {
    const primitiveInputS in = readPrimitiveInput(featureInstance);
    // The input holds radii and the expressions hold diameters: s[1] = 20 and s[0] = 5 give _D1 =
    // 40 and _D2 = 10.
    Expression* path =
        createSystemPartExpression(part, nullptr, in, "_D1", parametricNumberText(2 * in.s[1]));
    Expression* tube =
        createSystemPartExpression(part, nullptr, in, "_D2", parametricNumberText(2 * in.s[0]));
    Expression* offset = createSystemPartExpression(part, "Point", in, "_OFF",
                                                    parametricPointText(in.x, in.y, in.z));
    Expression* axis = createSystemPartExpression(part, "Vector", in, "_ROT", axisText(in));
    // The null argument stands where a segment passes its angle expression; a full torus has none
    // and so gets no _ANGLE column either.
    m_feature = createTorusFeature(part, offset, axis, Str2NXStr(in.name), path, tube, nullptr,
                                   primitiveJoinOf(featureInstance, in, memberName));
    addTorusColumnsAndCells(m_feature, featureInstance, part, memberName, manager, in, {path, tube},
                            offset, axis);
}

void Torus::AddMemberValues(const m3dParamFeatureInstanceC& featureInstance, NXOpen::Part* part,
                            const mzComStringC& memberName,
                            NXOpen::PartFamily::TemplateManager* manager) {
    const primitiveInputS in = readPrimitiveInput(featureInstance);
    // Suffixes and doubling repeat those of CreateFeature; a change to one without the other would
    // give members of one family different meanings for the same column.
    addTorusMemberCells(m_feature, featureInstance, part, memberName, manager, in,
                        {{"_D1", 2 * in.s[1]}, {"_D2", 2 * in.s[0]}});
}

void TorusSegment::CreateFeature(const m3dParamFeatureInstanceC& featureInstance,
                                 NXOpen::Part* part, const mzComStringC& memberName,
                                 NXOpen::PartFamily::TemplateManager* manager) {
    const primitiveInputS in = readPrimitiveInput(featureInstance);
    Expression* path =
        createPartExpression(part, "Number", in, "_D1", parametricNumberText(2 * in.s[1]));
    Expression* tube =
        createPartExpression(part, "Number", in, "_D2", parametricNumberText(2 * in.s[0]));
    // The angle goes in as read, without the doubling of the radii: s = {5, 20, 90} gives _D1 =
    // 40, _D2 = 10 and _ANGLE = 90.
    Expression* angle =
        createPartExpression(part, "Number", in, "_ANGLE", parametricNumberText(in.s[2]));
    // The one point text of every primitive ("Point(", never "point(").
    Expression* offset =
        createPartExpression(part, "Point", in, "_OFF", parametricPointText(in.x, in.y, in.z));
    Expression* axis = createSystemPartExpression(part, "Vector", in, "_ROT", axisText(in));
    m_feature = createTorusFeature(part, offset, axis, Str2NXStr(in.name), path, tube, angle,
                                   primitiveJoinOf(featureInstance, in, memberName));
    addTorusColumnsAndCells(m_feature, featureInstance, part, memberName, manager, in,
                            {path, tube, angle}, offset, axis);
}

void TorusSegment::AddMemberValues(const m3dParamFeatureInstanceC& featureInstance,
                                   NXOpen::Part* part, const mzComStringC& memberName,
                                   NXOpen::PartFamily::TemplateManager* manager) {
    const primitiveInputS in = readPrimitiveInput(featureInstance);
    // The three suffixes match the expressions made for the segment, with the angle again not
    // doubled.
    addTorusMemberCells(m_feature, featureInstance, part, memberName, manager, in,
                        {{"_D1", 2 * in.s[1]}, {"_D2", 2 * in.s[0]}, {"_ANGLE", in.s[2]}});
}
