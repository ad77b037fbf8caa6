// Negative parts built on a 40 × 30 × 20 block and checked by volume: the answer table (none,
// the second of three failing, all failing, a catalogue component as target), a negative
// drilling, a pocket sketch placed mirrored at the face frame and cut, a boss united, a revolve
// cut on a datum plane standing on the face, a member nested in a sub-assembly cutting at the
// combined place, the work part and the neutral model unchanged when an exception passes, a
// missing sketch skipped, and the feature groups named from SHORTNAME.
#include "vormlib/ugnegative.h"

#include "vormlib/ugPartC.h"
#include "vormlib/ugattributes.h"
#include "vormlib/ugbodies.h"

#include "buildercommon/errorC.h"
#include "buildercommon/ugPartAttrC.h"

#include "link/resourceText.h"

#include "model/m3d/matrixC4x4.h"
#include "model/meta/metaObjStrC.h"
#include "model/meta/metaObjectC.h"

#include "NXOpen/Assemblies/Component.h"
#include "NXOpen/Assemblies/ComponentAssembly.h"
#include "NXOpen/Features/Feature.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/PartLoadStatus.h"
#include "NXOpen/Session.h"
#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"
#include "uf_assem.h"
#include "uf_modl_topo.h"
#include "uf_obj.h"
#include "uf_part.h"

#include "creationWarnings.h"
#include "geometryFixture.h"
#include "metaTestSupport.h"

#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

using namespace vormlibTest;

namespace {

constexpr double kNegativeBlockVolume = 40.0 * 30.0 * 20.0;
// A Ø5 drilling 10 deep with a 90 degree point: the cylinder to 7.5 and the cone.
constexpr double kHoleVolume = std::numbers::pi * 6.25 * 7.5 + std::numbers::pi * 6.25 * 2.5 / 3;

const std::string kDrilling = "DRILLING(NAME(\"D1\") STARTPOINT(0 0 0) DIRECTION(0 0 -1) "
                              "ORIENTATION(1 0 0) DEPTH(10) DIAMETER(5) SINKANGLE(90))";

std::string translation(double x, double y, double z) {
    return "MAT(1 0 0 0 0 1 0 0 0 0 1 0 " + std::to_string(x) + " " + std::to_string(y) + " " +
           std::to_string(z) + " 1)";
}

std::string negativePart(const std::string& name, const std::string& items) {
    return "PART(NAME(\"" + name + "\") SHORTNAME(\"NEG " + name + "\") MTYP(NEG) ITEMS(" + items +
           "))";
}

std::string member(const std::string& mat, const std::string& document) {
    return "MEMBER(" + mat + " " + document + ") ";
}

std::string rectangleSketch(const std::string& name, double u0, double v0, double u1, double v1,
                            const std::string& extra = "") {
    auto p = [](double u, double v) {
        return "POINT(" + std::to_string(u) + " " + std::to_string(v) + ")";
    };
    return "SKETCH(NAME(\"" + name + "\") LOOP(LINE(" + p(u0, v0) + " " + p(u1, v0) + ") LINE(" +
           p(u1, v0) + " " + p(u1, v1) + ") LINE(" + p(u1, v1) + " " + p(u0, v1) + ") LINE(" +
           p(u0, v1) + " " + p(u0, v0) + ")) " + extra + ")";
}

class negativeTest : public geometryTestC {
protected:
    void SetUp() override {
        geometryTestC::SetUp();
        nxstandin::testctl::makeBlock(workPart(), 40, 30, 20);
        m_body = firstBody(workPart());
        markLog();
    }
    void TearDown() override {
        m_tree = metaObjectC();
        geometryTestC::TearDown();
    }
    static tag_t firstBody(tag_t part) { return getSolidBody(part); }
    m3dDocumentC document(const std::string& neutral) {
        m_tree = metaTestSupport::parsed(neutral);
        return m3dDocumentC(m_tree.getNodeHandle(), 0);
    }
    static double volumeOf(tag_t part, tag_t body) {
        for (const auto& info : nxstandin::inspect::bodies(part)) {
            if (info.tag == body) {
                return info.volume;
            }
        }
        return -1;
    }
    double blockVolume() const { return volumeOf(workPart(), m_body); }
    // The block's planar face whose outward normal is +Z (its top at z = 20).
    tag_t topFace() const {
        for (const tag_t face : facesOfType(m_body, UF_MODL_PLANAR_FACE)) {
            double point[3] = {}, dir[3] = {}, box[6] = {}, radius = 0, radData = 0;
            int type = 0, normDir = 0;
            (void)UF_MODL_ask_face_data(face, &type, point, dir, box, &radius, &radData, &normDir);
            if (dir[2] * normDir > 0.5 && std::fabs(point[2] - 20) < 1e-9) {
                return face;
            }
        }
        return NULL_TAG;
    }
    // The negative document itself placed on the top face at the point.
    int32_t placeOnTop(const std::string& items, double x, double y) {
        return createNegativeParts(document(negativePart("POCKET", items)), topFace(),
                                   vectorC3d<double>{x, y, 20}, vectorC3d<double>{0, 0, 1});
    }
    std::vector<std::string> groupNames() const {
        std::vector<std::string> names;
        for (const auto& feature : nxstandin::inspect::features(workPart())) {
            if (feature.type == "FSET") { // NX shows the name with the timestamp
                names.push_back(feature.name.substr(0, feature.name.find('(')));
            }
        }
        return names;
    }

    metaObjectC m_tree;
    tag_t m_body = NULL_TAG;
};

TEST_F(negativeTest, answersForTheNegativeMembersOfAnAssembly) {
    const std::string drilling = negativePart("D", kDrilling);
    struct caseS {
        const char* label;
        std::vector<std::string> places; // one member each, "" for a plain part
        int32_t expected;
        int holes;
    };
    const std::string on1 = translation(10, 10, 20), on2 = translation(30, 20, 20);
    const std::string off = translation(100, 0, 20);
    const caseS cases[] = {
        {"no negative member", {""}, -1, 0},
        {"the second of three fails", {on1, off, on2}, 2, 2},
        {"all fail", {off, translation(0, 100, 20)}, -1, 0},
    };
    for (const caseS& c : cases) {
        SCOPED_TRACE(c.label);
        std::string members;
        for (const std::string& at : c.places) {
            members += at.empty() ? member(on1, "PART(NAME(\"PLAIN\") ITEMS(" + kDrilling + "))")
                                  : member(at, drilling);
        }
        const double before = blockVolume();
        EXPECT_EQ(createNegativeParts(document("ASSEMBLY(NAME(\"A\") " + members + ")"), 0),
                  c.expected);
        EXPECT_NEAR(before - blockVolume(), c.holes * kHoleVolume, 1e-6 * kNegativeBlockVolume);
    }
}

// The depth of the last member with a drilling carries over to the next member without one: its
// query point lies that far inside the block, where no face is, so that member fails.
TEST_F(negativeTest, aMemberAfterADrillingStartsItsRayTheDrillingsDepthBeforeThePoint) {
    const std::string pocket =
        negativePart("P", rectangleSketch("S1", 0, 0, 4, 2) +
                              " CUT(NAME(\"C1\") TYP(EXTRUDE) USED(\"S1\") PARAM(5 1 0))");
    const vectorC3d<double> at{30, 15, 20};
    const vectorC3d<double> normal{0, 0, 1};
    EXPECT_EQ(createNegativeParts(
                  document("ASSEMBLY(NAME(\"A\") " + member(translation(0, 0, 0), pocket) + ")"), 0,
                  at, normal),
              0);
    const std::string both = member(translation(10, 10, 20), negativePart("D", kDrilling)) +
                             member(translation(0, 0, 0), pocket);
    EXPECT_EQ(createNegativeParts(document("ASSEMBLY(NAME(\"A\") " + both + ")"), 0, at, normal),
              2);
}

TEST_F(negativeTest, aTargetInACatalogueComponentStopsWithAWarning) {
    ugPartAttrC identity(1);
    metaObjStrC(identity.childByName("MIDENT"), 0).setString(text("CAT-1"));
    setKivoAttr(workPart(), identity);
    markLog();
    const std::string members = member(translation(10, 10, 20), negativePart("D", kDrilling)) +
                                member(translation(30, 20, 20), negativePart("E", kDrilling));
    EXPECT_EQ(createNegativeParts(document("ASSEMBLY(NAME(\"A\") " + members + ")"), 0), 1);
    EXPECT_NEAR(blockVolume(), kNegativeBlockVolume, 1e-6);
    const std::vector<warningS> warnings = warningsIn(lines());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0],
              (warningS{25, "Placement",
                        KivoCadComm::translateResourceText(text("Msg_placement_050")).toUtf8()}));
}

TEST_F(negativeTest, aNegativeDrillingIsDrilledIntoTheFaceAtThePoint) {
    // The placement direction is the face normal; the drilling goes against it, along -Z.
    EXPECT_EQ(placeOnTop(kDrilling, 10, 10), 0);
    EXPECT_NEAR(kNegativeBlockVolume - blockVolume(), kHoleVolume, 1e-6 * kNegativeBlockVolume);
    EXPECT_TRUE(groupNames().empty()) << "one new feature is not grouped";
}

TEST_F(negativeTest, cutOutsAreBuiltMirroredAtTheFaceFrame) {
    struct caseS {
        const char* label;
        std::string items;
        double x, y;
        double change;
    };
    const caseS cases[] = {
        // Mirrored, u 0..4 lands at x - 4 .. x: half of it beside the block at x = 2.
        {"a pocket cut 5 deep, mirrored in its own x",
         rectangleSketch("S1", 0, 0, 4, 2) + " CUT(NAME(\"C1\") TYP(EXTRUDE) USED(\"S1\") "
                                             "PARAM(5 1 0))",
         2, 10, -2.0 * 2 * 5},
        {"a boss united",
         rectangleSketch("S1", 0, 0, 4, 2) + " BASE(NAME(\"B1\") TYP(EXTRUDE) USED(\"S1\") "
                                             "PARAM(5 0 0))",
         20, 15, 4.0 * 2 * 5},
        // On the datum plane the sketch's u runs along the face normal, mirrored into the block.
        {"a revolve cut about the face normal",
         rectangleSketch("S2", 0, 0, 5, 3, "CENTER(POINT(0 0) POINT(5 0))") +
             " CUT(NAME(\"R1\") TYP(ROTATE) USED(\"S2\") PARAM(360 0 0))",
         20, 15, -std::numbers::pi * 9 * 5},
    };
    for (const caseS& c : cases) {
        SCOPED_TRACE(c.label);
        const double before = blockVolume();
        EXPECT_EQ(placeOnTop(c.items, c.x, c.y), 0);
        EXPECT_NEAR(blockVolume() - before, c.change, 1e-6 * kNegativeBlockVolume);
    }
}

// The cut-out builder on its own: on a planar face (the pocket cut into the block), on the planar
// face next to a circular edge (the rim of a hole in the top), and on a target that is neither,
// which builds nothing. At the rim the frame's z is the edge's placement direction, the hole's
// axis into the hole: a cut along z goes down into the block there, as one against the top
// face's normal does on the face itself, and the body shows it (a cut the wrong way would leave
// the block as it was).
TEST_F(negativeTest, theCutOutBuilderTakesAFaceOrTheFaceOfACircularEdge) {
    ASSERT_NE(drill({30, 20, 20}, {0, 0, -1}, 6, 5), nullptr);
    tag_t rim = NULL_TAG;
    for (const tag_t edge : edgesOfType(m_body, UF_MODL_CIRCULAR_EDGE)) {
        double box[6] = {};
        if (UF_MODL_ask_bounding_box(edge, box) == 0 && std::fabs(box[2] - 20) < 1e-9) {
            rim = edge;
        }
    }
    ASSERT_NE(rim, NULL_TAG) << "the hole's rim in the top face";
    const auto pocket = [](const char* param) {
        return rectangleSketch("S1", 0, 0, 4, 2) +
               " CUT(NAME(\"C1\") TYP(EXTRUDE) USED(\"S1\") PARAM(" + param + "))";
    };
    const struct {
        const char* label;
        tag_t target;
        double x;
        std::string items;
        bool built;
        double change; // of the block's volume
    } cases[] = {
        {"the top face, cut against its normal", topFace(), 5, pocket("5 1 0"), true, -4.0 * 2 * 5},
        // The frame about -Z mirrors the pocket's y: it lies at x 8..12, y 3..5, 5 deep.
        {"the rim of the hole, cut along the hole's axis", rim, 12, pocket("5 0 0"), true,
         -4.0 * 2 * 5},
        {"a body, no face", m_body, 19, pocket("5 1 0"), false, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        (void)document(negativePart("POCKET", c.items));
        ugPartC part(metaObjectC(m_tree.getNodeHandle(), 0), -1);
        part.ugActivePart = workPart();
        const double before = blockVolume();
        const NXOpen::Features::Feature* made =
            createNegFeature(part, c.target, vectorC3d<double>{c.x, 5, 20});
        EXPECT_EQ(made != nullptr, c.built);
        EXPECT_NEAR(blockVolume() - before, c.change, 1e-6 * kNegativeBlockVolume);
    }
}

TEST_F(negativeTest, theFrameOfAFaceWhoseNormalIsXTakesItsAxisFromY) {
    vectorC3d<double> origin;
    double axes[3][3] = {};
    planeFrameFromPointAndNormal({5, 1, 2}, {1, 0, 0}, origin, axes, 1e-8);
    EXPECT_EQ(origin, (vectorC3d<double>{5, 0, 0}));
    const double expected[3][3] = {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}};
    for (int r = 0; r < 3; ++r) {
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(axes[r][k], expected[r][k], 1e-15) << r << "," << k;
        }
    }
}

TEST_F(negativeTest, aSketchThatIsMissingSkipsItsItemWithAWarning) {
    const std::string items = rectangleSketch("S1", 0, 0, 4, 2) +
                              " CUT(NAME(\"C0\") TYP(EXTRUDE) USED(\"NONE\") PARAM(5 1 0))";
    EXPECT_EQ(placeOnTop(items, 20, 15), -1);
    EXPECT_NEAR(blockVolume(), kNegativeBlockVolume, 1e-6);
    const std::vector<warningS> warnings = warningsIn(lines());
    ASSERT_FALSE(warnings.empty());
    for (const warningS& warning : warnings) { // once per candidate target tried
        EXPECT_EQ(warning,
                  (warningS{25, "Geometry engine; part 'POCKET'",
                            "No sketch 'NONE' for the feature 'C0': the feature is skipped"}));
    }
}

// A hole loop of the negative's sketch whose circle is not made is told with the sketch, the
// reason and the node's line, and so is the loop it leaves empty; the pocket is cut whole.
TEST_F(negativeTest, aCurveOfTheNegativesSketchThatIsNotMadeIsTold) {
    struct caseS {
        const char* circle;
        const char* reason;
        double x; // where the pocket goes, apart from the others
    };
    const caseS cases[] = {
        {"CIRCLE(POINT(2 1) RAD(0))", "its radius 0 is not above 0", 8},
        {"CIRCLE(POINT(2 1) RAD(nan))", "its RAD(nan) is not one finite number", 20},
        {"CIRCLE(POINT(nan 1) RAD(0.5))", "its POINT 1 (nan 1) is not two finite numbers", 32},
    };
    for (const caseS& c : cases) {
        SCOPED_TRACE(c.circle);
        const double before = blockVolume();
        const std::string items =
            rectangleSketch("S1", 0, 0, 4, 2, std::string("LOOP(") + c.circle + ")") +
            " CUT(NAME(\"C1\") TYP(EXTRUDE) USED(\"S1\") PARAM(5 1 0))";
        markLog();
        EXPECT_EQ(placeOnTop(items, c.x, 15), 0);
        EXPECT_NEAR(blockVolume() - before, -4.0 * 2 * 5, 1e-6 * kNegativeBlockVolume);
        const std::vector<warningS> warnings = warningsIn(lines());
        const std::vector<warningS> expected = {
            {25, "Geometry engine; part 'POCKET'",
             std::string("Sketch 'S1': the CIRCLE is not made: ") + c.reason +
                 "; the loop is built without it (line 1: CIRCLE)"},
            {25, "Geometry engine; part 'POCKET'",
             "Sketch 'S1': the LOOP is left out: no curve of it is made (line 1: LOOP)"}};
        EXPECT_EQ(warnings, expected);
    }
}

// What NX refuses of a revolved cut-out's centre line is told with its sketch and the CENTER's
// line; the cut is made all the same.
TEST_F(negativeTest, aCentreLineNXRefusesOfARevolvedCutOutIsTold) {
    struct caseS {
        const char* call; // the NX call that fails
        int skip;         // its calls that run first (the sketch's four lines)
        const char* text; // what the warning says before NX's reason
        double x;         // where the cut goes, apart from the others
    };
    const caseS cases[] = {
        {"UF_CURVE_create_line", 4, "the CENTER line is not drawn: ", 8},
        {"UF_OBJ_set_font", 0,
         "the CENTER line is drawn in the default font, not as a centre line: ", 32},
    };
    for (const caseS& c : cases) {
        SCOPED_TRACE(c.call);
        const double before = blockVolume();
        const std::string items =
            rectangleSketch("S2", 0, 0, 5, 3, "CENTER(POINT(0 0) POINT(5 0))") +
            " CUT(NAME(\"R1\") TYP(ROTATE) USED(\"S2\") PARAM(360 0 0))";
        markLog();
        nxstandin::testctl::failNext(c.call, 1, 1, c.skip);
        EXPECT_EQ(placeOnTop(items, c.x, 15), 0);
        EXPECT_NEAR(blockVolume() - before, -std::numbers::pi * 9 * 5, 1e-6 * kNegativeBlockVolume);
        const std::vector<warningS> warnings = warningsIn(lines());
        ASSERT_EQ(warnings.size(), 1U);
        EXPECT_EQ(warnings[0].message.rfind(std::string("Sketch 'S2': ") + c.text + "NX ", 0), 0U)
            << warnings[0].message;
        const std::string place = " (line 1: CENTER)";
        EXPECT_EQ(warnings[0].message.substr(warnings[0].message.size() - place.size()), place)
            << warnings[0].message;
    }
}

TEST_F(negativeTest, anExceptionLeavesTheNeutralSketchAsItWas) {
    const std::string items = rectangleSketch("S1", 0, 0, 4, 2) +
                              " CUT(NAME(\"C1\") TYP(EXTRUDE) USED(\"S1\") PARAM(5 1 0))";
    m3dDocumentC doc = document(negativePart("POCKET", items));
    const tag_t workBefore = UF_ASSEM_ask_work_part();
    // The sketch's reference datum axis is committed first; the extrude's commit fails.
    nxstandin::testctl::failNext("FeatureBuilder::CommitFeature", 990005, 1, 1);
    EXPECT_THROW((void)createNegativeParts(doc, topFace(), vectorC3d<double>{20, 15, 20},
                                           vectorC3d<double>{0, 0, 1}),
                 errorC);
    metaObjectC list(m_tree.childNamedAt(text("ITEMS")), 0);
    metaObjectC sketch(list.childNamedAt(text("SKETCH")), 0);
    EXPECT_EQ(getTransformMatrix(sketch), matrixC4x4<double>::identity());
    EXPECT_EQ(UF_ASSEM_ask_work_part(), workBefore);
}

TEST_F(negativeTest, twoOrMoreNewFeaturesAreGroupedUnderTheShortName) {
    const std::string items = rectangleSketch("S1", 0, 0, 4, 2) +
                              " CUT(NAME(\"C1\") TYP(EXTRUDE) USED(\"S1\") PARAM(5 1 0))";
    EXPECT_EQ(placeOnTop(items, 20, 15), 0);
    EXPECT_EQ(placeOnTop(items, 30, 5), 0);
    EXPECT_EQ(groupNames(), (std::vector<std::string>{"NEGPOCKET", "NEGPOCKET_1"}));
}

// The block as a component of an assembly: the target lies in another part, placed at
// (100, 0, 0).
class negativeAssemblyTest : public negativeTest {
protected:
    void SetUp() override {
        negativeTest::SetUp();
        NXOpen::BasePart* block = NXOpen::Session::GetSession()->Parts()->BaseWork();
        delete block->Save(false, false);
        m_blockPart = block->Tag();
        NXOpen::BasePart* assembly = newPart("assembly.prt");
        ASSERT_EQ(UF_PART_set_display_part(assembly->Tag()), 0);
        NXOpen::PartLoadStatus* status = nullptr;
        m_component = assembly->ComponentAssembly()->AddComponent(block->FullPath(), "", "BLOCK",
                                                                  {100, 0, 0}, {}, -1, &status);
        delete status;
        ASSERT_NE(m_component, nullptr);
        markLog();
    }
    tag_t m_blockPart = NULL_TAG;
    NXOpen::Assemblies::Component* m_component = nullptr;
};

TEST_F(negativeAssemblyTest, aNestedMemberCutsAtItsPlaceInsideTheSubAssembly) {
    const tag_t work = UF_ASSEM_ask_work_part();
    const std::string nested = "ASSEMBLY(NAME(\"SUB\") " +
                               member(translation(10, 10, 20), negativePart("D", kDrilling)) + ")";
    const std::string placed =
        "ASSEMBLY(NAME(\"A\") " + member(translation(100, 0, 0), nested) + ")";
    EXPECT_EQ(createNegativeParts(document(placed), 0), 0);
    EXPECT_NEAR(kNegativeBlockVolume - volumeOf(m_blockPart, m_body), kHoleVolume,
                1e-6 * kNegativeBlockVolume);
    EXPECT_EQ(UF_ASSEM_ask_work_part(), work);
    EXPECT_EQ(UF_ASSEM_ask_work_occurrence(), NULL_TAG);
}

TEST_F(negativeAssemblyTest, theWorkPartComesBackAlsoWhenAnExceptionPasses) {
    const std::string pocket =
        negativePart("P", rectangleSketch("S1", 0, 0, 4, 2) +
                              " CUT(NAME(\"C1\") TYP(EXTRUDE) USED(\"S1\") PARAM(5 1 0))");
    const std::string placed = "ASSEMBLY(NAME(\"A\") " + member(translation(0, 0, 0), pocket) + ")";
    const tag_t work = UF_ASSEM_ask_work_part();
    EXPECT_EQ(createNegativeParts(document(placed), 0, vectorC3d<double>{120, 15, 20},
                                  vectorC3d<double>{0, 0, 1}),
              0);
    EXPECT_NEAR(kNegativeBlockVolume - volumeOf(m_blockPart, m_body), 4.0 * 2 * 5,
                1e-6 * kNegativeBlockVolume);
    EXPECT_EQ(UF_ASSEM_ask_work_part(), work);

    nxstandin::testctl::failNext("FeatureBuilder::CommitFeature", 990005, 1, 1);
    EXPECT_THROW((void)createNegativeParts(document(placed), 0, vectorC3d<double>{120, 5, 20},
                                           vectorC3d<double>{0, 0, 1}),
                 errorC);
    EXPECT_EQ(UF_ASSEM_ask_work_part(), work);
    EXPECT_EQ(UF_ASSEM_ask_work_occurrence(), NULL_TAG);
}

// After a member built in the component's part, a member on a body of the displayed part itself
// is built in the displayed part again.
TEST_F(negativeAssemblyTest, eachMemberIsBuiltInThePartOfTheBodyItLandsOn) {
    const tag_t assembly = UF_ASSEM_ask_work_part();
    nxstandin::testctl::makeBlock(assembly, 40, 30, 20);
    const tag_t own = getSolidBody(assembly);
    const std::string members = member(translation(110, 10, 20), negativePart("D", kDrilling)) +
                                member(translation(10, 10, 20), negativePart("E", kDrilling));
    EXPECT_EQ(createNegativeParts(document("ASSEMBLY(NAME(\"A\") " + members + ")"), 0), 0);
    EXPECT_NEAR(kNegativeBlockVolume - volumeOf(m_blockPart, m_body), kHoleVolume,
                1e-6 * kNegativeBlockVolume);
    EXPECT_NEAR(kNegativeBlockVolume - volumeOf(assembly, own), kHoleVolume,
                1e-6 * kNegativeBlockVolume);
    EXPECT_EQ(UF_ASSEM_ask_work_part(), assembly);
}

} // namespace
