// Tests of what the PART command adds to a part besides its features: connection points as
// datums on their layers, the part's colour and translucency on every face (closest table
// colour, or an entry defined for the exact colour and shared by later parts), the attributes of
// the creation options with their directives, and the density derived from a mass.

#include "geomcore/meta3dCommands.h"
#include "geomcore/part/mapAttributes.h"
#include "geomcore/part/partExtras.h"

#include "vormlib/ugPartC.h"
#include "vormlib/ugbodies.h"

#include "model/doc/mExtAttrListC.h"
#include "model/m3d/m3dConnectionsC.h"

#include "NXOpen/Body.h"
#include "NXOpen/Datum.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/PartLoadStatus.h"
#include "NXOpen/Session.h"
#include "NXOpen/TaggedObject.h"
#include "kivoCoreTestAccess.h"
#include "nxQueries.h"
#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"
#include "uf.h"
#include "uf_disp.h"
#include "uf_modl.h"
#include "uf_modl_feat.h"
#include "uf_obj.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "partCommandFixture.h"

namespace {

using namespace partCommandTest;
using partBuildTest::convertNeutralText;
namespace inspect = nxstandin::inspect;

// Most tests write a small part as neutral text, convert it, and inspect the reopened part; the
// others open the seed or an empty part and call a single step directly. Results are read back
// through NX queries for layers, directions, face colours and attributes, or from the log when a
// warning or loss is expected. An NX refusal has to be armed before the build that is to meet it.
// The colour tests also depend on the colour table, which outlives a single build: an entry
// defined for one part is found again by the next.
tag_t objectNamed(tag_t part, const std::string& name, int type) {
    // NULL_TAG going in starts the cycle, so the result is the first object of that name and type,
    // or NULL_TAG if there is none.
    tag_t object = NULL_TAG;
    (void)UF_OBJ_cycle_by_name_and_type(part, name.c_str(), type, false, &object);
    return object;
}

int layerOf(tag_t object) {
    // Cleared first, so a failed query gives layer 0. NX layers start at 1, so that can never pass
    // for an expected layer.
    UF_OBJ_disp_props_t properties{};
    (void)UF_OBJ_ask_display_properties(object, &properties);
    return properties.layer;
}

// Compares direction only: v may have any length, but a vector pointing the opposite way fails.
// The expected x, y, z must themselves have length 1.
void expectDirection(const NXOpen::Vector3d& v, double x, double y, double z,
                     const std::string& what) {
    const double length = std::sqrt(v.X * v.X + v.Y * v.Y + v.Z * v.Z);
    // Guards the divisions below. A failed ASSERT leaves only this helper; the calling test goes
    // on.
    ASSERT_GT(length, 0.0) << what;
    EXPECT_NEAR(v.X / length, x, 1e-9) << what;
    EXPECT_NEAR(v.Y / length, y, 1e-9) << what;
    EXPECT_NEAR(v.Z / length, z, 1e-9) << what;
}

// One entry of the colour table; the rgb components run from 0 to 1, not to 255.
struct colourS {
    std::string name;
    double rgb[3] = {0, 0, 0};
};

colourS tableEntry(int index) {
    char* name = nullptr;
    colourS entry;
    (void)UF_DISP_ask_color(index, UF_DISP_rgb_model, &name, entry.rgb);
    // The name is allocated by NX and has to be copied before it is freed. A null name becomes an
    // empty string, since std::string cannot be built from null.
    entry.name = name != nullptr ? name : "";
    UF_free(name);
    return entry;
}

// Counts the entries a build has defined, which it marks by appending "used" to the entry's name.
int usedEntries() {
    int count = 0;
    (void)UF_DISP_ask_color_count(&count);
    int used = 0;
    for (int i = 0; i < count; ++i) {
        const std::string name = tableEntry(i).name;
        // The length is tested first because size() - 4 would wrap around for a shorter name, and
        // substr would then throw.
        used += name.size() >= 4 && name.substr(name.size() - 4) == "used" ? 1 : 0;
    }
    return used;
}

// Every face of every body of the part: colour and translucency as NX shows them.
std::vector<inspect::displayInfoC> faceDisplays(NXOpen::Part* part) {
    // Faces are listed body by body. The imported-body test compares two such lists index by
    // index, so the order must be the same for both calls.
    std::vector<inspect::displayInfoC> faces;
    for (NXOpen::Body* body : *part->Bodies()) {
        for (NXOpen::Face* face : body->GetFaces()) {
            faces.push_back(inspect::display(face->Tag()));
        }
    }
    return faces;
}

// A copy of the part's block as a parameter-free solid: a "BREP" feature, as an import makes.
void addImportedBody(tag_t part) {
    // The helper expects the untouched seed with its single body. Its ASSERTs end only the helper,
    // not the test that called it.
    const std::vector<tag_t> bodies = getAllBodiesfromPart(part);
    ASSERT_EQ(bodies.size(), 1U);
    uf_list_p_t list = 0;
    ASSERT_EQ(UF_MODL_create_list(&list), 0);
    ASSERT_EQ(UF_MODL_put_list_item(list, bodies[0]), 0);
    // Turns the block into a solid without parameters, so that the copy made below is a "BREP"
    // feature.
    ASSERT_EQ(UF_MODL_delete_body_parms(list), 0);
    // The list belongs to the caller and must be deleted here, because the next query stores a new
    // list in the same variable.
    ASSERT_EQ(UF_MODL_delete_list(&list), 0);
    ASSERT_EQ(UF_MODL_ask_body_feats(bodies[0], &list), 0);
    tag_t feature = NULL_TAG;
    ASSERT_EQ(UF_MODL_ask_list_item(list, 0, &feature), 0);
    ASSERT_EQ(UF_MODL_delete_list(&list), 0);
    tag_t* made = nullptr;
    ASSERT_EQ(UF_MODL_copy_paste_features(&feature, 1, nullptr, nullptr, 0, 1, 1, &made), 0);
    char* type = nullptr;
    ASSERT_EQ(UF_MODL_ask_feat_type(made[0], &type), 0);
    // Checks the premise of the test: with any other feature type the part would not count as
    // holding an imported body.
    EXPECT_STREQ(type, "BREP");
    UF_free(type);
    UF_free(made);
}

class partFinishing : public partCommandTestC {
protected:
    // Gives null when the part does not open, so callers assert the result before using it.
    NXOpen::Part* openSeed() {
        NXOpen::PartLoadStatus* status = nullptr;
        NXOpen::Part* part = NXOpen::Session::GetSession()->Parts()->Open(seed().c_str(), &status);
        if (status != nullptr) {
            status->Dispose();
        }
        return part;
    }

    // Puts the extra settings behind the usual ones and converts the text. Callers check that
    // answer is 1 before they look at reopened.
    partBuildTest::convertedPartS build(const std::string& fileName, const std::string& settings,
                                        const std::string& content) {
        return convertNeutralText(partText(partSettings(fileName) + settings, content), pool());
    }
};

TEST_F(partFinishing, aDatumNxRefusesIsToldAtItsConnectionPoint) {
    // The first datum of the point is refused; the warning names it and the point's place.
    nxstandin::testctl::failNext("FeatureBuilder::CommitFeature", 1);
    const partBuildTest::convertedPartS built =
        build("refused.prt", "",
              "CONNECT(CONNPOINT(NAME(\"Flange1\") MAT(1 0 0 0 0 1 0 0 0 0 1 0 0 0 10 1)))");
    // A refused datum does not stop the build: the answer is still 1 and only the warning tells of
    // it.
    ASSERT_EQ(built.answer, 1) << built.errorText;
    const std::vector<std::string> lines = linesAt(5000);
    // The datum's name is the point's name in capitals with a suffix for its kind, here _RA for
    // the axis. The whole line has to match, including the place after the line break.
    const std::string expected = "Creation Warning: Error while creating fixed axis. (FLANGE1_RA)\n"
                                 "at line 1: CONNPOINT \"Flange1\"";
    EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end());
}

TEST_F(partFinishing, connectionPointsBecomeNamedDatumsOnTheirLayers) {
    // The number after the kind is the layer: 61 for the coordinate systems, 62 for the axis and
    // both planes of a connection point.
    const std::string layers = build3dTest::setting("LAYER_CSYS", "csys:61:1:") +
                               build3dTest::setting("LAYER_CONNECT", "connect:62:1:");
    // The last four numbers of MAT hold the position, so Flange1 lies at (0, 0, 10) with its axes
    // parallel to those of the part.
    const std::string connect =
        "CONNECT(CONNPOINT(NAME(\"A_very_long_port_name_24\") MAT(1 0 0 0 0 1 0 0 0 0 1 0 5 5 5 "
        "1)) "
        "CONNPOINT(NAME(\"Flange1\") MAT(1 0 0 0 0 1 0 0 0 0 1 0 0 0 10 1)))";
    const partBuildTest::convertedPartS built = build("datums.prt", layers, connect);
    ASSERT_EQ(built.answer, 1) << built.errorText;
    ASSERT_NE(built.reopened, nullptr);
    const tag_t part = built.reopened->Tag();

    tag_t csys = NULL_TAG;
    (void)UF_OBJ_cycle_by_name("FLANGE1_CSYS", &csys);
    ASSERT_NE(csys, NULL_TAG);
    EXPECT_EQ(layerOf(csys), 61);

    const tag_t axis = objectNamed(part, "FLANGE1_RA", UF_datum_axis_type);
    ASSERT_NE(axis, NULL_TAG);
    EXPECT_EQ(layerOf(axis), 62);
    // The cast gives null if the tag belongs to another class of object, which the next line
    // catches.
    auto* datumAxis = dynamic_cast<NXOpen::DatumAxis*>(NXOpen::NXObjectManager::Get(axis));
    ASSERT_NE(datumAxis, nullptr);
    expectPoint(datumAxis->Origin(), 0, 0, 10, "axis origin");
    expectDirection(datumAxis->Direction(), 0, 0, 1, "axis along Z");

    // With unturned axes the _RP plane has its normal along X and so contains the point's Z axis,
    // while the _AP plane is perpendicular to that axis.
    const struct {
        const char* name;
        double normal[3];
    } planes[] = {{"FLANGE1_RP", {1, 0, 0}}, {"FLANGE1_AP", {0, 0, 1}}};
    for (const auto& expected : planes) {
        const tag_t plane = objectNamed(part, expected.name, UF_datum_plane_type);
        ASSERT_NE(plane, NULL_TAG) << expected.name;
        EXPECT_EQ(layerOf(plane), 62) << expected.name;
        auto* datumPlane = dynamic_cast<NXOpen::DatumPlane*>(NXOpen::NXObjectManager::Get(plane));
        ASSERT_NE(datumPlane, nullptr) << expected.name;
        expectPoint(datumPlane->Origin(), 0, 0, 10, expected.name);
        expectDirection(datumPlane->Normal(), expected.normal[0], expected.normal[1],
                        expected.normal[2], expected.name);
    }
    // The name has 24 characters. In capitals and without underscores it is AVERYLONGPORTNAME24,
    // which is 19; cut to 18 it ends in NAME2. Then come _0 for the first point and _RA for the
    // axis.
    EXPECT_NE(objectNamed(part, "AVERYLONGPORTNAME2_0_RA", UF_datum_axis_type), NULL_TAG)
        << "a name of 20 characters or more: an 18-character stem, '_' and the point's index";
}

TEST_F(partFinishing, thePartColourIsTheClosestTableColourOnEveryFace) {
    // The entry is looked up and kept before the build, so that the test can tell afterwards
    // whether the build changed it.
    const int red = nxQueries::closestColor(1, 0, 0);
    const colourS before = tableEntry(red);
    const partBuildTest::convertedPartS built =
        build("red.prt", "", "RGBCOLOR(255 0 0) MATERIAL(MATTRANSPARENCY(0.257))");
    ASSERT_EQ(built.answer, 1) << built.errorText;
    ASSERT_NE(built.reopened, nullptr);
    const std::vector<inspect::displayInfoC> faces = faceDisplays(built.reopened);
    ASSERT_EQ(faces.size(), 6U);
    for (const inspect::displayInfoC& face : faces) {
        EXPECT_EQ(face.color, red);
        // 0.257 is 25.7 percent, and the fraction is dropped instead of rounded up to 26.
        EXPECT_EQ(face.translucency, 25) << "0.257 gives 25";
    }
    const colourS after = tableEntry(red);
    EXPECT_EQ(after.name, before.name) << "the table is unchanged";
    EXPECT_EQ(usedEntries(), 0);
}

TEST_F(partFinishing, withoutDefaultColoursTheExactColourGetsAnEntryThatTheNextPartReuses) {
    const std::string noDefaults = build3dTest::setting("UseDefaultColors", "0");
    // These are the components of the RGBCOLOR below divided by 255: 76.5 gives 0.3, 153 gives 0.6
    // and 229.5 gives 0.9. Index and name must be taken before the build, which renames the entry.
    const int nearest = nxQueries::closestColor(0.3, 0.6, 0.9);
    const std::string nearestName = tableEntry(nearest).name;
    const partBuildTest::convertedPartS first = convertNeutralText(
        partText(partSettings("first.prt") + noDefaults, "RGBCOLOR(76.5 153 229.5)"), pool(),
        false);
    ASSERT_EQ(first.answer, 1) << first.errorText;
    // The build overwrites the nearest entry instead of adding one, so the same index now holds
    // the exact colour.
    const colourS defined = tableEntry(nearest);
    EXPECT_EQ(defined.name, nearestName + "used");
    EXPECT_DOUBLE_EQ(defined.rgb[0], 0.3);
    EXPECT_DOUBLE_EQ(defined.rgb[1], 0.6);
    EXPECT_DOUBLE_EQ(defined.rgb[2], 0.9);

    const partBuildTest::convertedPartS second =
        build("second.prt", noDefaults, "RGBCOLOR(76.5 153 229.5)");
    ASSERT_EQ(second.answer, 1) << second.errorText;
    // The count would be 2 if the second part had taken another entry for the same colour.
    EXPECT_EQ(usedEntries(), 1) << "no new entry";
    ASSERT_NE(second.reopened, nullptr);
    for (const inspect::displayInfoC& face : faceDisplays(second.reopened)) {
        EXPECT_EQ(face.color, nearest);
    }
}

// An exact colour NX refuses to define in its table is a loss told at the RGBCOLOR: the faces
// take the entry as it stands.
TEST_F(partFinishing, aColourNXRefusesToDefineIsALossToldAtItsRgbColour) {
    nxstandin::testctl::failNext("UF_DISP_set_color", 990001);
    markLog();
    const partBuildTest::convertedPartS built = build(
        "refused.prt", build3dTest::setting("UseDefaultColors", "0"), "RGBCOLOR(76.5 153 229.5)");
    // The refusal costs the exact colour but not the part, so the build still answers 1.
    ASSERT_EQ(built.answer, 1) << built.errorText;
    EXPECT_EQ(usedEntries(), 0) << "no entry defined";
    const std::vector<std::string> lines = linesAt(5000);
    // The text stops at the opening bracket, so NX's own reason is not compared; the place behind
    // it is checked separately.
    const std::string lost = "Msg   =The part's colour is not defined in NX's colour table: its "
                             "faces take entry " +
                             std::to_string(nxQueries::closestColor(0.3, 0.6, 0.9)) +
                             " as it stands: NX refused it (";
    const auto told = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.rfind(lost, 0) == 0;
    });
    ASSERT_NE(told, lines.end());
    EXPECT_TRUE(told->ends_with(")\nat line 1: RGBCOLOR")) << *told;
    // The mark of a loss is the log line right after its message, so the end has to be ruled out
    // before that line is read.
    ASSERT_NE(told + 1, lines.end());
    EXPECT_EQ(*(told + 1), "Loss  =1") << "marked as a loss";
}

TEST_F(partFinishing, aPartWithAnImportedBodyKeepsItsColours) {
    NXOpen::Part* part = openSeed();
    ASSERT_NE(part, nullptr);
    // Has to come before the first reading of the faces, so that both lists include those of the
    // copied body.
    addImportedBody(part->Tag());
    const std::vector<inspect::displayInfoC> before = faceDisplays(part);
    uint32_t tag = part->Tag();
    // Red and half translucent would show on the faces if applied. The answer -1 means that no
    // face was touched, those of the seed's own block included.
    EXPECT_EQ(meta3dComPartC::setPartColorAndTranslucency(tag, {255, 0, 0}, 0.5, true), -1);
    const std::vector<inspect::displayInfoC> after = faceDisplays(part);
    // The sizes must agree before the loop may index both lists.
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].color, before[i].color);
        EXPECT_EQ(after[i].translucency, before[i].translucency);
    }
}

TEST_F(partFinishing, attributesCarryTheDirectivesOfTheirTypeAndUnit) {
    NXOpen::Part* part = openSeed();
    ASSERT_NE(part, nullptr);
    metaObjectC list = build3dTest::parsedTree(
        "EXTATTRLIST("
        "EXTATTRSTR(NAME(\"WEIGHT\") VALUE(\"12.5\") DATATYPE(1) UNIT(\"MM\")) "
        "EXTATTRSTR(NAME(\"COUNT\") VALUE(\"3\") DATATYPE(1) CUSTOM(\"Type.Integer\")) "
        "EXTATTRSTR(NAME(\"MAKER\") VALUE(\"ACME\")))");
    uint32_t tag = part->Tag();
    // Recording has to be on before the first call, since the journal is what shows how often the
    // model was updated.
    nxstandin::testctl::recordCalls(true);
    // The answer false means that attributes were set; true, as in the second call below, means
    // that nothing was left to change.
    EXPECT_FALSE(mapAttributes(mExtAttrListC(list.getNodeHandle(), 0), tag));
    std::vector<std::string> calls = inspect::callJournal();
    // The three attributes share one model update instead of causing one each.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "UF_MODL_update"), 1);

    struct expectS {
        const char* title;
        int type;
        bool unit;
    };
    // DATATYPE 1 with UNIT "MM": a number in millimetres; CUSTOM "Type.Integer" keeps its own
    // type; neither: a text.
    const expectS expected[] = {{"WEIGHT", NXOpen::NXObject::AttributeTypeReal, true},
                                {"COUNT", NXOpen::NXObject::AttributeTypeInteger, false},
                                {"MAKER", NXOpen::NXObject::AttributeTypeString, false}};
    const std::vector<inspect::attributeInfoC> attributes = inspect::attributes(tag);
    for (const expectS& e : expected) {
        const auto found = std::find_if(attributes.begin(), attributes.end(),
                                        [&](const auto& a) { return a.title == e.title; });
        ASSERT_NE(found, attributes.end()) << e.title;
        EXPECT_EQ(found->type, e.type) << e.title;
        // Only the presence of a unit is compared, not how NX spells it.
        EXPECT_EQ(!found->unit.empty(), e.unit) << e.title << ": " << found->unit;
    }

    EXPECT_TRUE(mapAttributes(mExtAttrListC(list.getNodeHandle(), 0), tag))
        << "every attribute in place already";
    calls = inspect::callJournal();
    // The journal still contains the first call's update, so a count of 1 means that the second
    // call added none.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "UF_MODL_update"), 1) << "no model update";
    nxstandin::testctl::recordCalls(false);
}

TEST_F(partFinishing, aMassWithoutVolumeSetsNoDensity) {
    // A new part without bodies, which gives the step a volume of zero.
    NXOpen::BasePart* empty = NXOpen::Session::GetSession()->Parts()->NewBase(
        file("empty.prt"), NXOpen::BasePart::UnitsMillimeters);
    metaObjectC document = build3dTest::parsedTree("PART(NAME(\"empty\"))");
    ugPartC part(metaObjectC(document.getNodeHandle(), 0), -1);
    // The part object is made from the tree alone, so the test itself has to tell it which NX part
    // to work on.
    part.ugActivePart = empty->Tag();
    const kivoCoreTestAccess::logLevelGuardC level("quentar.codetrack", 5000);
    markLog();
    // Density is mass divided by volume. With a mass of 2.0 and no volume there is no result, so
    // the step has to warn instead of dividing.
    partSteps::applyMassDensity(part, 2.0, 0.0, true);
    const std::vector<std::string> lines = linesAt(5000);
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "Creation Warning: The part has no volume: no density is derived from its "
                        "mass."),
              lines.end());
}

TEST_F(partFinishing, aMaterialThatCannotBeAssignedIsAWarningAndTheBuildGoesOn) {
    const kivoCoreTestAccess::logLevelGuardC level("quentar.codetrack", 5000);
    markLog();
    const partBuildTest::convertedPartS built =
        build("material.prt", build3dTest::setting("material", "Unobtainium"), "");
    ASSERT_EQ(built.answer, 1) << built.errorText;
    const std::vector<std::string> lines = linesAt(5000);
    // The message names the part "block", not the file material.prt. The text compared ends with
    // "at ", so a place must follow, but which one is left open.
    const std::string message = "Msg   =Could not auto-select material \"Unobtainium\" for part "
                                "\"block\". Please assign the material manually.\nat ";
    const auto found = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.rfind(message, 0) == 0;
    });
    ASSERT_NE(found, lines.end()) << "told with the option's place";
    // As with the refused colour, the loss mark is expected on the very next log line.
    ASSERT_NE(found + 1, lines.end());
    EXPECT_EQ(*(found + 1), "Loss  =1") << "a loss whatever its level";
}

TEST_F(partFinishing, removeParametersLeavesParameterFreeBodies) {
    const partBuildTest::convertedPartS built =
        build("plain.prt", build3dTest::setting("removeParameters", "1"), "");
    ASSERT_EQ(built.answer, 1) << built.errorText;
    ASSERT_NE(built.reopened, nullptr);
    const tag_t part = built.reopened->Tag();
    // This loop would also pass for a part without features; the volume check after it proves that
    // the solid is still there.
    for (const inspect::featureInfoC& feature : inspect::features(part)) {
        EXPECT_EQ(feature.type, "UNPARAMETERIZED_FEATURE");
    }
    // The tolerance is relative: one millionth of 8000, which is 0.008.
    EXPECT_NEAR(partBuildTest::solidVolume(part), 8000.0, 1e-6 * 8000.0);
}

} // namespace
