// The framework of the parametric primitives: the primitive base's choice between making a
// feature and adding a member's cells, the type-name map, the walk over one member's feature
// instances, the feature lookup, the column names, the shared cell writer and the texts.
#include "geomcore/parametric/buildparametricfeatures.h"

#include "geomcore/parametric/internal/parametricPrimitives.h"
#include "geomcore/parametric/internal/primitiveSupport.h"

#include "geomcore/internal/build3dSteps.h"

#include "buildercommon/errorC.h"
#include "buildercommon/nxText.h"
#include "link/creationWarning.h"
#include "link/linkState.h"
#include "model/meta/metaValueValid.h"
#include "model/param/m3dParamFeatureC.h"
#include "model/param/m3dParamLocationC.h"
#include "runtime/com/traceFrameC.h"
#include "vormlib/uggeomtools.h"
#include "vormlib/ugtools.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/CoordinateSystem.h"
#include "NXOpen/Features/Feature.h"
#include "NXOpen/Features/FeatureCollection.h"
#include "NXOpen/NXException.h"
#include "NXOpen/PartFamily/TemplateManager.h"
#include "uf_part.h"

#include <cmath>
#include <memory>
#include <set>

namespace {

// Each instantiation has the signature of primitiveCreatorT, so the table below can hold it as a
// plain function pointer. The primitive lives on the stack for one call: m_feature starts as null
// and nothing carries over from one feature instance to the next.
template <class Primitive>
void createPrimitive(const m3dParamFeatureInstanceC& featureInstance, NXOpen::Part* part,
                     const mzComStringC& memberName, NXOpen::PartFamily::TemplateManager* manager) {
    Primitive primitive;
    primitive.CreateFeatureInstances(featureInstance, part, memberName, manager);
}

// The rows in the order the map is filled; the checks are primitiveChecks.cpp's.
const primitiveTypeS kPrimitiveTypes[] = {
    {"Cube", createPrimitive<Cube>, &kCubeChecks},
    {"Sphere", createPrimitive<Sphere>, &kSphereChecks},
    {"Cuboid", createPrimitive<Cuboid>, &kCuboidChecks},
    {"Cylinder", createPrimitive<Cylinder>, &kCylinderChecks},
    {"Cone", createPrimitive<Cone>, &kConeChecks},
    {"TruncatedCone", createPrimitive<TruncatedCone>, &kTruncatedConeChecks},
    {"Torus", createPrimitive<Torus>, &kTorusChecks},
    {"TorusSegment", createPrimitive<TorusSegment>, &kTorusSegmentChecks},
};

// Components of the "_ROT" cell this small are written as 0 (2 to the power -52).
constexpr double kRotationCellZero = 2.220446049250313e-16;

// The test is strict and goes by magnitude: -1e-17 and -0.0 both become 0.0, which keeps a stray
// minus sign out of the text, while a NaN compares false and passes through unchanged.
double cleanedRotationComponent(double value) {
    return std::fabs(value) < kRotationCellZero ? 0.0 : value;
}

// Copies the UTF-16 units one by one, so the map compares names by code unit and "Cone" and "cone"
// are different keys. The map's filling and findPrimitiveType must both go through this function,
// or lookups would miss.
std::u16string keyOf(const mzComStringC& text) {
    std::u16string key;
    for (int32_t i = 0; i < text.length(); ++i) {
        key.push_back(text[static_cast<uint32_t>(i)].unicode());
    }
    return key;
}

// The member's row, found by its key values (the member name twice); the caller deletes it.
std::unique_ptr<NXOpen::PartFamily::InstanceDefinition>
memberRow(NXOpen::PartFamily::TemplateManager* manager, const mzComStringC& memberName) {
    // The order of the two columns has to match the order of the values given to
    // CreateMemberIdentifier; here both values are the member name.
    std::vector<NXOpen::PartFamily::FamilyAttribute*> keys = {
        manager->GetPartFamilyAttribute(NXOpen::PartFamily::FamilyAttribute::AttrTypeKey,
                                        "OS_PART_NAME"),
        manager->GetPartFamilyAttribute(NXOpen::PartFamily::FamilyAttribute::AttrTypeKey,
                                        "DB_PART_NO")};
    const NXOpen::NXString key = Str2NXStr(memberName);
    std::unique_ptr<NXOpen::PartFamily::MemberIdentifier> identifier(
        manager->CreateMemberIdentifier(keys, {key, key}, ""));
    // A null answer from NX becomes an empty pointer, which writeFamilyMemberValues tests for. The
    // identifier is needed only for this call and is deleted on return.
    return std::unique_ptr<NXOpen::PartFamily::InstanceDefinition>(
        manager->GetInstanceDefinitionUsingMemberIdentifier(identifier.get()));
}

// The column is searched by type and name together, so a feature column and an expression column
// may share a name. A column the table lacks is passed over without a word, and the caller has to
// save the family after its last cell.
void setCell(NXOpen::PartFamily::TemplateManager* manager,
             NXOpen::PartFamily::InstanceDefinition& row, int type, const NXOpen::NXString& name,
             const NXOpen::NXString& value) {
    NXOpen::PartFamily::FamilyAttribute* column = manager->GetPartFamilyAttribute(type, name);
    if (column != nullptr) {
        row.SetValueOfAttribute(column, value);
    }
}

// The feature instance of the member at the position, with its feature reference resolved:
// false (and the creation warning, with the instance's place in the model) when it names no
// feature.
bool namesFeature(m3dParamFeatureInstanceC& featureInstance, const mzComStringC& memberName,
                  int32_t position) {
    m3dParamFeatureC feature = featureInstance.getFeature();
    // Both conditions have to hold, the validity flag and a node behind the reference; if either
    // fails, the instance is reported and left out.
    if (metaValueValid != 0 && feature.hasNode() != 0) {
        return true;
    }
    // The position is the zero-based index in the member's list, so the third instance is reported
    // as position 2.
    MZ_CREATION_WARNING(KivoCadXchg::warnLevelLost, memberWarningSource(memberName),
                        "The feature instance at position " + mzComStringC::number(position) +
                            " of member '" + memberName + "' names no feature: it is skipped\n" +
                            build3dSteps::currentModelPlace(featureInstance.getNodeHandle()));
    return false;
}

// Only the existence of a body counts here. The answer seeds firstUseCheckC, so it has to be taken
// before the member's first feature is made.
bool hasSolidBody(NXOpen::Part* part) {
    return featureTargetBody(part, nullptr) != nullptr;
}

mzComStringC memberNameOf(m3dParamModelInstanceC& modelInstance) {
    mzComStringC name;
    modelInstance.getName(name);
    return name;
}

} // namespace

// ---- the primitive base ---------------------------------------------------------------------

void INXFeature::CreateFeatureInstances(const m3dParamFeatureInstanceC& featureInstance,
                                        NXOpen::Part* part, const mzComStringC& memberName,
                                        NXOpen::PartFamily::TemplateManager* manager) {
    MZ_TRACED_FRAME(
        "CreateFeatureInstances(feature, actPart, modelInstanceName, thePartFamilyManager)",
        createFeatureInstancesBody(featureInstance, part, memberName, manager));
}

// The name alone decides. If two members both have a feature "BOSS", the first one walked finds
// none and runs CreateFeature, and the second finds that feature and only adds its cells through
// AddMemberValues.
void INXFeature::createFeatureInstancesBody(const m3dParamFeatureInstanceC& featureInstance,
                                            NXOpen::Part* part, const mzComStringC& memberName,
                                            NXOpen::PartFamily::TemplateManager* manager) {
    m3dParamFeatureInstanceC view(featureInstance, 0);
    // The result is stored before the branch because AddMemberValues works on m_feature; on the
    // CreateFeature path the member is still null.
    m_feature = findFeatureByName(view.getFeatureName(), part);
    if (m_feature != nullptr) {
        AddMemberValues(featureInstance, part, memberName, manager);
        return;
    }
    CreateFeature(featureInstance, part, memberName, manager);
}

// ---- the type-name map ----------------------------------------------------------------------

const primitiveTypeMapT& createFeatureByTypeMap() {
    // The lambda runs once, at the first call. The map's values point into kPrimitiveTypes, which
    // has static storage, so the row pointers stay valid for as long as the map does.
    static const primitiveTypeMapT map = [] {
        primitiveTypeMapT rows;
        for (const primitiveTypeS& row : kPrimitiveTypes) {
            // emplace keeps the first row for a key, so a second row with the same type name would
            // be ignored.
            rows.emplace(keyOf(mzComStringC(row.typeName)), &row);
        }
        return rows;
    }();
    return map;
}

// The answer points at the table's own row, so the caller must not delete it, and has to test for
// null before using the creator.
const primitiveTypeS* findPrimitiveType(const primitiveTypeMapT& map, const mzComStringC& type) {
    auto found = map.find(keyOf(type));
    return found == map.end() ? nullptr : found->second;
}

// ---- members, features and columns ----------------------------------------------------------

namespace {

// Millimetres per unit of the family's part: 1 for a metric part, else 25.4.
double partMillimetresPerUnit(NXOpen::Part* part) {
    // Preset to metric because the return code is dropped: if the call leaves the variable
    // untouched, the factor is 1.0.
    int units = UF_PART_METRIC;
    (void)UF_PART_ask_units(part->Tag(), &units);
    // The factor lets the range check compare in millimetres: an offset of 20000 in an inch part
    // counts as 508000 mm, beyond the 500000 mm limit.
    return units == UF_PART_METRIC ? 1.0 : 25.4;
}

} // namespace

// Walks the list twice: the first pass decides and checks, the second builds. With the types
// "Cube", "Pyramid" and "Cone", all resolving, builds becomes true, false, true, two creators run
// and the answer is 3, since skipped instances count as well.
int32_t createFeaturesOfModelInstance(const primitiveTypeMapT& map,
                                      m3dParamModelInstanceC& modelInstance, NXOpen::Part* part,
                                      NXOpen::PartFamily::TemplateManager* manager) {
    const mzComStringC memberName = memberNameOf(modelInstance);
    // The check of everything this member builds, before anything is made.
    firstUseCheckC firstUse(hasSolidBody(part));
    // Keeps the first pass's decision per position, so the second pass need not call namesFeature
    // again and repeat its warning.
    std::vector<bool> builds;
    for (int32_t i = 0; i < modelInstance.getFeatureInstanceRefCount(); ++i) {
        m3dParamFeatureInstanceC featureInstance = modelInstance.getFeatureInstance(i);
        const bool resolves = namesFeature(featureInstance, memberName, i);
        // The type is looked up only for an instance whose reference resolves; one that does not
        // is never checked or built.
        const bool known =
            resolves && findPrimitiveType(map, featureInstance.getFeatureType()) != nullptr;
        builds.push_back(known);
        if (known) {
            // A refusal throws out of the function while the second pass has not begun, so no
            // feature of this member exists yet.
            checkFeatureInstance(featureInstance, memberName);
            checkFeatureInstanceInModelRange(featureInstance, memberName,
                                             partMillimetresPerUnit(part));
            const mzComStringC name = featureInstance.getFeatureName();
            // The instances have to arrive in list order, since the check remembers what earlier
            // ones would make. A feature already in the part is passed as built, because this
            // member will only add cells to it.
            firstUse.check(featureInstance, memberName, findFeatureByName(name, part) != nullptr);
        }
    }
    int32_t walked = 0;
    // walked advances in the loop header, so the continue below counts the skipped instance too.
    for (int32_t i = 0; i < modelInstance.getFeatureInstanceRefCount(); ++i, ++walked) {
        // The size test comes first and guards the index should the list hold more entries now
        // than in the first pass.
        if (static_cast<size_t>(i) >= builds.size() || !builds[static_cast<size_t>(i)]) {
            continue;
        }
        m3dParamFeatureInstanceC featureInstance = modelInstance.getFeatureInstance(i);
        // The first pass kept only a flag, so the row is looked up again to reach its creator.
        const primitiveTypeS* row = findPrimitiveType(map, featureInstance.getFeatureType());
        if (row != nullptr) {
            row->creator(featureInstance, part, memberName, manager);
        }
    }
    return walked;
}

// A linear search that returns the first match in NX's order. A null part counts as a part without
// the feature.
NXOpen::Features::Feature* findFeatureByName(const mzComStringC& name, NXOpen::Part* part) {
    if (part == nullptr) {
        return nullptr;
    }
    // The primitives name their features so; comparing the raw NAME would miss every NAME
    // that makeNXObjectName changes and make the feature again for the next member.
    const NXOpen::NXString wanted = makeNXObjectName(name);
    // The try block spans the whole loop, so an exception while reading one feature's name ends
    // the search for all the remaining ones.
    try {
        for (NXOpen::Features::Feature* feature : part->Features()->GetFeatures()) {
            if (feature->Name() == wanted) {
                return feature;
            }
        }
    } catch (const NXOpen::NXException&) {
        // NX could not list the features: the feature counts as not found.
    }
    return nullptr;
}

// The text only selects the form and its content is not used: any non-empty text gives, for a
// feature named "BOSS" with timestamp 7, "BOSS(7)". completeRow finds feature columns by this
// text, so a change of format must also reach the code that adds them.
mzComStringC familyColumnName(NXOpen::Features::Feature* feature, const mzComStringC& text) {
    mzComStringC column = NXStr2Str(feature->GetFeatureName());
    if (!text.isEmpty()) {
        column =
            NXStr2Str(feature->Name()) + "(" + mzComStringC::number(feature->Timestamp()) + ")";
    }
    return column.replace(mzComStringC(" "), mzComStringC("_"));
}

int32_t writeFamilyMemberValues(NXOpen::Part* part, const m3dParamFeatureInstanceC& featureInstance,
                                const mzComStringC& memberName, std::vector<NXOpen::NXString> names,
                                std::vector<int> types, std::vector<NXOpen::NXString> values,
                                NXOpen::PartFamily::TemplateManager* manager) {
    (void)part;
    // The family is opened for editing before the row is fetched and saved after the last cell. A
    // missing row throws in between, so the save is then not reached.
    manager->EditPartFamily();
    std::unique_ptr<NXOpen::PartFamily::InstanceDefinition> row = memberRow(manager, memberName);
    if (!row) {
        throw errorC("The part family has no row for member '" + memberName + "'");
    }
    // Stops at the shortest of the three lists, so the extra names that ask for the "_ROT" cell
    // are not written here.
    for (size_t i = 0; i < values.size() && i < names.size() && i < types.size(); ++i) {
        setCell(manager, *row, types[i], names[i], values[i]);
    }
    m3dParamFeatureInstanceC view(featureInstance, 0);
    // The column names are built from the NX identifier, not the raw NAME: an identifier "BOSS"
    // leads to "BOSS_OFF" and "BOSS_ROT".
    const mzComStringC identifier = makeNXIdentifier(view.getFeatureName());
    m3dParamLocationC location = view.getLocation();
    const int expression = NXOpen::PartFamily::FamilyAttribute::AttrTypeExpression;
    setCell(manager, *row, expression, Str2NXStr(identifier + "_OFF"),
            Str2NXStr(parametricPointText(location.getX(), location.getY(), location.getZ())));
    // The difference in length is the signal: five names with three values write the rotation
    // cell, four names with three values do not. Adding a name without its value in a caller can
    // therefore switch this cell on or off.
    if (names.size() == values.size() + 2) {
        const matrixC4x4<double> m = location.computeTransform();
        // Row 2 is the image of the Z axis, so the cell holds only that direction; a turn about
        // the axis itself does not show in it.
        setCell(manager, *row, expression, Str2NXStr(identifier + "_ROT"),
                Str2NXStr(parametricVectorText(cleanedRotationComponent(m.m[2][0]),
                                               cleanedRotationComponent(m.m[2][1]),
                                               cleanedRotationComponent(m.m[2][2]))));
    }
    manager->SavePartFamily();
    return 0;
}

void createNamedCoordinateSystem(NXOpen::Part* part, const matrixC4x4<double>& placement,
                                 const mzComStringC& name) {
    // The matrix is laid out for row vectors: row 3 is the origin, rows 0 and 1 are the X and Y
    // axes. Z is not passed, as it follows from the other two. Reading columns instead would give
    // the inverse rotation.
    const double(*m)[4] = placement.m;
    NXOpen::CartesianCoordinateSystem* system = part->CoordinateSystems()->CreateCoordinateSystem(
        {m[3][0], m[3][1], m[3][2]}, NXOpen::Vector3d{m[0][0], m[0][1], m[0][2]},
        NXOpen::Vector3d{m[1][0], m[1][1], m[1][2]});
    system->SetName(makeNXObjectName(name));
}

// ---- texts ----------------------------------------------------------------------------------

mzComStringC parametricNumberText(double value) {
    // Fixed notation keeps exponents out of the expression texts: 0.1 becomes "0.10000000000000",
    // and 1e-15 is rounded to "0.00000000000000".
    return mzComStringC::number(value, 'f', 14);
}

mzComStringC parametricPointText(double x, double y, double z) {
    return "Point(" + parametricNumberText(x) + "," + parametricNumberText(y) + "," +
           parametricNumberText(z) + ")";
}

// The components are written as given, without normalising: (0, 0, 2) keeps its length of 2 in the
// text.
mzComStringC parametricVectorText(double a, double b, double c) {
    return "Vector(" + parametricNumberText(a) + "," + parametricNumberText(b) + "," +
           parametricNumberText(c) + ")";
}
