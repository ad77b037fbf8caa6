// The parametric primitives in NX: one feature instance of one family member becomes an NX
// feature with its part expressions and its columns in the part family's table, or, for a
// feature an earlier member made, only this member's cells. The framework the part-family
// builder walks the members with: the primitive base, the type-name map, the member walk, the
// feature lookup, the column names, the shared cell writer and the input check.
#pragma once

#include "model/meta/geometryValues.h"
#include "model/param/m3dParamFeatureInstanceC.h"
#include "model/param/m3dParamModelInstanceC.h"
#include "runtime/com/mzComStringC.h"

#include "NXOpen/NXString.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class m3dParamDocumentC;
namespace NXOpen {
class Part;
namespace Features {
class Feature;
}
namespace PartFamily {
class TemplateManager;
}
} // namespace NXOpen

// ---- the primitive base (buildparametricfeatures.cpp) -----------------------------------------

/// A parametric primitive: made for one feature instance of one member and dropped afterwards
/// (a creator's temporary). Single-threaded, on the part-family builder's thread. The NX
/// feature it keeps is NX's, valid for one CreateFeatureInstances call.
class INXFeature {
public:
    virtual ~INXFeature() = default;

    /// Makes the part expressions and the NX feature tied to them, adds the feature's columns
    /// to the family table and writes the member's cells. NX Open exceptions pass.
    virtual void CreateFeature(const m3dParamFeatureInstanceC& featureInstance, NXOpen::Part* part,
                               const mzComStringC& memberName,
                               NXOpen::PartFamily::TemplateManager* manager) = 0;
    /// Writes the member's cells for a feature an earlier member made (the kept NX feature).
    virtual void AddMemberValues(const m3dParamFeatureInstanceC& featureInstance,
                                 NXOpen::Part* part, const mzComStringC& memberName,
                                 NXOpen::PartFamily::TemplateManager* manager) = 0;

    /// AddMemberValues when the part has the feature of the instance's NAME already (it is
    /// kept), else CreateFeature. Traced as "CreateFeatureInstances(feature, actPart,
    /// modelInstanceName, thePartFamilyManager)".
    void CreateFeatureInstances(const m3dParamFeatureInstanceC& featureInstance, NXOpen::Part* part,
                                const mzComStringC& memberName,
                                NXOpen::PartFamily::TemplateManager* manager);

protected:
    NXOpen::Features::Feature* m_feature = nullptr;

private:
    void createFeatureInstancesBody(const m3dParamFeatureInstanceC& featureInstance,
                                    NXOpen::Part* part, const mzComStringC& memberName,
                                    NXOpen::PartFamily::TemplateManager* manager);
};

// ---- the type-name map (buildparametricfeatures.cpp) ------------------------------------------

/// Makes a temporary primitive of its class and runs CreateFeatureInstances on it.
using primitiveCreatorT = void (*)(const m3dParamFeatureInstanceC& featureInstance,
                                   NXOpen::Part* part, const mzComStringC& memberName,
                                   NXOpen::PartFamily::TemplateManager* manager);

/// What a primitive's input check refuses (primitiveChecks.cpp holds one row per primitive).
struct primitiveChecksS;

/// One row of the map: the type name, the creator and the input check.
struct primitiveTypeS {
    const char* typeName;
    primitiveCreatorT creator;
    const primitiveChecksS* checks;
};

/// The type names (exact, case-sensitive) and their rows.
using primitiveTypeMapT = std::map<std::u16string, const primitiveTypeS*>;

/// The eight primitives "Cube", "Sphere", "Cuboid", "Cylinder", "Cone", "TruncatedCone",
/// "Torus", "TorusSegment", each with the creator of its class; built on first use
/// (thread-safe), read only afterwards, alive until the process ends.
const primitiveTypeMapT& createFeatureByTypeMap();

/// The row of the type name; null when the map has none ("cone", "Pyramid").
const primitiveTypeS* findPrimitiveType(const primitiveTypeMapT& map, const mzComStringC& type);

// ---- members, features and columns (buildparametricfeatures.cpp) ------------------------------

/// Makes or extends the primitives of the model instance's feature instances, in list order,
/// with the member name its NAME. First every instance that will be built is checked
/// (checkFeatureInstance, and a negative feature made first in a part without a solid body):
/// a refusal throws errorC before anything is made. An instance whose feature reference does not
/// resolve is skipped with a level-25 creation warning naming the member and the position; a
/// TYPE the map does not hold is skipped silently. Answers the number of instances walked.
int32_t createFeaturesOfModelInstance(const primitiveTypeMapT& map,
                                      m3dParamModelInstanceC& modelInstance, NXOpen::Part* part,
                                      NXOpen::PartFamily::TemplateManager* manager);

/// The part's feature whose NX name is makeNXObjectName(name), as the primitives name theirs;
/// null when none is (an NX exception during the walk also ends it with null).
NXOpen::Features::Feature* findFeatureByName(const mzComStringC& name, NXOpen::Part* part);

/// The feature's column in the family table: its NX name + "(" + timestamp + ")" when text is
/// not empty, else its GetFeatureName text; blanks as "_".
mzComStringC familyColumnName(NXOpen::Features::Feature* feature, const mzComStringC& text);

/// Writes one member's cells: values[i] into the column (types[i], names[i]) of the member's
/// row (the keys "OS_PART_NAME" and "DB_PART_NO" holding the member name), the "_OFF" cell of
/// the instance's location and, when names hold two more entries than values, its "_ROT" cell
/// (components below 2^-52 written as 0); columns the table lacks are skipped; then saves the
/// family. A member without a row throws errorC. Answers 0.
int32_t writeFamilyMemberValues(NXOpen::Part* part, const m3dParamFeatureInstanceC& featureInstance,
                                const mzComStringC& memberName, std::vector<NXOpen::NXString> names,
                                std::vector<int> types, std::vector<NXOpen::NXString> values,
                                NXOpen::PartFamily::TemplateManager* manager);

/// A coordinate system at the placement's origin with its X and Y rows as axes, named
/// makeNXObjectName(name); it stays in the part.
void createNamedCoordinateSystem(NXOpen::Part* part, const matrixC4x4<double>& placement,
                                 const mzComStringC& name);

// ---- texts (buildparametricfeatures.cpp) ------------------------------------------------------

/// The number in fixed notation with 14 decimals ("10.00000000000000", "-0.00000000000000").
mzComStringC parametricNumberText(double value);
/// "Point(x,y,z)" and "Vector(a,b,c)" of such numbers, without blanks.
mzComStringC parametricPointText(double x, double y, double z);
mzComStringC parametricVectorText(double a, double b, double c);

// ---- the input check (primitiveChecks.cpp) ----------------------------------------------------

/// Refuses what would make a broken feature: a size that is not finite or not above 0 (a
/// missing one included; a truncated cone's top radius too, as at 0 it closes on its apex, which
/// NX refuses), a tube radius not below the path radius, a segment angle outside (0, 360], a
/// zero Z row of the location (for the block also a zero X row). Throws errorC "Feature '<NAME>' of
/// member '<member>': <what>" naming the value; nothing for a TYPE the map does not hold.
void checkFeatureInstance(const m3dParamFeatureInstanceC& featureInstance,
                          const mzComStringC& memberName);
/// Throws errorC "Feature '<NAME>' of member '<member>': the solid at (<x>, <y>, <z>) reaches
/// <r> from it, outside NX's modelling range of +-500000 mm" when the instance's offset, widened
/// by its lengths together, leaves NX's modelling cube (millimetresPerUnit: the part's unit).
void checkFeatureInstanceInModelRange(const m3dParamFeatureInstanceC& featureInstance,
                                      const mzComStringC& memberName, double millimetresPerUnit);

/// Whether the instance's feature vector marks it negative (integer element "Negative" = 1).
bool isNegativeFeatureInstance(const m3dParamFeatureInstanceC& featureInstance);

/// The checks the part-family builder runs over a whole document before it makes a part: every
/// feature instance of every member that createFeaturesOfModelInstance would build
/// (checkFeatureInstance), and no negative feature made (in first-use order over the members)
/// before a positive one. Throws the first refusal's errorC.
void checkParametricDocument(m3dParamDocumentC& document);
