// The geometry of user-defined features: a pocket defined on a 40 x 40 x 20 block's top face,
// instantiated on the top face of a 100 x 50 x 20 block, replays its sketch and cut there with
// the right-hand sides given; the "UDF" feature contains the copies (suppression, undo), and a
// member that cannot rebuild refuses the instance and leaves nothing. A drafted hole defined in
// a part of one unit keeps its size in a part of the other, and so does an imported solid a
// definition holds, placed at the new face.
#include "nxModelFixture.h"
#include "nxQueries.h"
#include "udfDefinitionParts.h"

#include "NXOpen/Body.h"
#include "NXOpen/PartLoadStatus.h"
#include "uf.h"
#include "uf_modl.h"
#include "uf_modl_feat.h"
#include "uf_modl_topo.h"
#include "uf_obj.h"
#include "uf_part.h"
#include "uf_undo.h"

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace {

// The definition feature of an opened definition part with its parents and expressions, freed
// at the end of the scope.
struct openedDefinitionC {
    tag_t part = NULL_TAG;
    tag_t feature = NULL_TAG;
    tag_t* parents = nullptr;
    char** parentPrompts = nullptr;
    int nParents = 0;
    tag_t* expressions = nullptr;
    char** expressionPrompts = nullptr;
    int nExpressions = 0;

    explicit openedDefinitionC(const std::string& file) {
        NXOpen::PartLoadStatus* status = nullptr;
        NXOpen::BasePart* opened = NXOpen::Session::GetSession()->Parts()->OpenBase(file, &status);
        delete status;
        part = opened->Tag();
        while (UF_OBJ_cycle_objs_in_part(part, UF_feature_type, &feature) == 0 &&
               feature != NULL_TAG) {
            char* type = nullptr;
            EXPECT_EQ(UF_MODL_ask_feat_type(feature, &type), 0);
            const bool found = std::string(type) == "UDF_DEF";
            UF_free(type);
            if (found) {
                break;
            }
        }
        EXPECT_EQ(UF_MODL_ask_udf_definition(feature, &parents, &parentPrompts, &nParents,
                                             &expressions, &expressionPrompts, &nExpressions),
                  0);
    }
    openedDefinitionC(const openedDefinitionC&) = delete;
    openedDefinitionC& operator=(const openedDefinitionC&) = delete;
    ~openedDefinitionC() {
        UF_free(parents);
        UF_free_string_array(nParents, parentPrompts);
        UF_free(expressions);
        UF_free_string_array(nExpressions, expressionPrompts);
    }

    /* UF_MODL_create_instantiated_udf with the new parents and right-hand sides. */
    int instantiate(const std::string& cgm, std::vector<tag_t> newParents,
                    std::vector<std::string> values, tag_t* made) const {
        std::vector<char*> rhs;
        for (std::string& value : values) {
            rhs.push_back(value.data());
        }
        return UF_MODL_create_instantiated_udf(feature, cgm.c_str(), parents, newParents.data(),
                                               nParents, expressions, rhs.data(), nExpressions,
                                               made);
    }
};

} // namespace

class udfReplay : public nxModelTest {
protected:
    void SetUp() override {
        nxModelTest::SetUp();
        nxstandin::testctl::makeBlock(part()->Tag(), 100, 50, 20);
        const std::string folder = std::filesystem::path(file("x")).parent_path().string();
        m_definition = udfParts::writePocketDefinition(folder);
        m_cgm = folder + "/pocket.cgm";
        m_expressionsBefore = nxstandin::inspect::expressions(part()->Tag()).size();
    }

    /* The pocket instantiated on the work block's top face. */
    int pocket(const openedDefinitionC& definition, std::vector<std::string> values, tag_t* made) {
        return definition.instantiate(m_cgm, {udfParts::topFace(part()->Tag(), 20)},
                                      std::move(values), made);
    }

    /* The number of the work part's expressions before any instance (the block's). */
    size_t expressionsBefore() const { return m_expressionsBefore; }

    std::string m_definition;
    std::string m_cgm;
    size_t m_expressionsBefore = 0;
};

TEST_F(udfReplay, thePocketIsCutOnTheNewFaceWithTheValuesGiven) {
    openedDefinitionC definition(m_definition);
    ASSERT_EQ(definition.nParents, 1);
    ASSERT_EQ(definition.nExpressions, 3);
    EXPECT_STREQ(definition.expressionPrompts[2], "Depth");
    EXPECT_NEAR(onlyBody().volume, 100000.0, 1e-6);

    tag_t made = NULL_TAG;
    ASSERT_EQ(pocket(definition, {"12", "25", "7"}, &made), 0);
    EXPECT_NEAR(onlyBody().volume, 100000.0 - 12 * 25 * 7, 1e-6);
    // The pocket's floor: 12 x 25 about the new face's point (50, 25, 20), 7 down.
    tag_t floor = udfParts::topFace(part()->Tag(), 13);
    ASSERT_NE(floor, NULL_TAG) << "the floor lies at z 13";
    faceDataT data = faceData(floor);
    const double box[6] = {44, 12.5, 13, 56, 37.5, 13};
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(data.box[i], box[i], 1e-6) << "floor box value " << i;
    }
    std::vector<nxstandin::inspect::udfInstanceInfoC> instances =
        nxstandin::inspect::udfInstances(part()->Tag());
    ASSERT_EQ(instances.size(), 1u);
    EXPECT_EQ(instances[0].expressions,
              (std::vector<std::string>{"width=12", "length=25", "depth=7"}));
    EXPECT_EQ(part()->Expressions()->FindObject("length")->RightHandSide().str(), "25");
}

TEST_F(udfReplay, theUdfFeatureContainsItsCopies) {
    openedDefinitionC definition(m_definition);
    UF_UNDO_mark_id_t before = 0;
    ASSERT_EQ(UF_UNDO_set_mark(UF_UNDO_visible, "before", &before), 0);
    tag_t made = NULL_TAG;
    ASSERT_EQ(pocket(definition, {"12", "25", "7"}, &made), 0);
    auto* udf = dynamic_cast<NXOpen::Features::Feature*>(NXOpen::NXObjectManager::Get(made));
    ASSERT_NE(udf, nullptr);

    udf->Suppress();
    EXPECT_NEAR(onlyBody().volume, 100000.0, 1e-6) << "suppressing the UDF suppresses its copies";
    udf->Unsuppress();
    EXPECT_NEAR(onlyBody().volume, 97900.0, 1e-6);

    ASSERT_EQ(UF_UNDO_undo_to_mark(before, nullptr), 0);
    EXPECT_NEAR(onlyBody().volume, 100000.0, 1e-6);
    EXPECT_TRUE(nxstandin::inspect::udfInstances(part()->Tag()).empty());
    EXPECT_EQ(nxstandin::inspect::expressions(part()->Tag()).size(), expressionsBefore())
        << "its expressions went too";
}

TEST_F(udfReplay, aFailingMemberLeavesNothingAndTakenNamesGetASuffix) {
    openedDefinitionC definition(m_definition);
    part()->Expressions()->CreateExpression("Number", "width=99");
    const size_t before = nxstandin::inspect::expressions(part()->Tag()).size();
    tag_t made = 12345;
    EXPECT_EQ(pocket(definition, {"2", "2", "0"}, &made), NX_ERR_UDF_REPLAY_FAILED)
        << "a cut of depth 0 cannot be built";
    EXPECT_EQ(made, 12345u);
    EXPECT_TRUE(nxstandin::inspect::udfInstances(part()->Tag()).empty());
    EXPECT_NEAR(onlyBody().volume, 100000.0, 1e-6);
    EXPECT_EQ(nxstandin::inspect::expressions(part()->Tag()).size(), before)
        << "no expression of the refused instance is left";

    ASSERT_EQ(pocket(definition, {"12", "25", "30"}, &made), 0);
    EXPECT_NEAR(onlyBody().volume, 100000.0 - 12 * 25 * 20, 1e-6) << "30 deep cuts through";
    EXPECT_EQ(part()->Expressions()->FindObject("width")->RightHandSide().str(), "99");
    EXPECT_EQ(part()->Expressions()->FindObject("width_1")->RightHandSide().str(), "12");
}

namespace {

constexpr double kDraftDegrees = 10;

// A drafted hole defined in a part of one unit and replayed on the top face of a block in a
// part of the other (or the same) unit; every length in its part's own unit.
struct unitsCaseC {
    const char* label;
    udfParts::draftedHoleC definition;
    bool workInches;
    std::array<double, 3> workBlock;
    std::string depth; // given in the work part's unit
    double workStart;  // the cut's start the copy must have, in the work part's unit
};

double millimetresPer(bool inches) {
    return inches ? 25.4 : 1.0;
}

/* The box (in its part's unit) of the body's only conical face. */
std::array<double, 6> coneBox(NXOpen::Body* body) {
    std::array<double, 6> box{};
    int cones = 0;
    for (NXOpen::Face* face : body->GetFaces()) {
        int type = 0;
        EXPECT_EQ(UF_MODL_ask_face_type(face->Tag(), &type), 0);
        if (type == UF_MODL_CONICAL_FACE) {
            ++cones;
            EXPECT_EQ(UF_MODL_ask_bounding_box(face->Tag(), box.data()), 0);
        }
    }
    EXPECT_EQ(cones, 1);
    return box;
}

} // namespace

class udfReplayUnits : public nxModelTest {};

// The hole keeps its physical size whatever the units of the two parts: its circle, its centre's
// offset and its start above the face (lengths of the definition, a number or a formula over
// the depth) are converted, the depth given is taken in the work part's unit, and the draft
// stays 10 degrees. The saved part, opened again in a new session, rebuilds to the same solid.
TEST_F(udfReplayUnits, aHoleFromAPartOfOtherUnitsKeepsItsSize) {
    const udfParts::draftedHoleC millimetreHole{false, {40, 40, 20},  5,  10,
                                                "-1",  kDraftDegrees, "6"};
    const udfParts::draftedHoleC inchHole{true,    {2, 2, 1},     0.2,   0.4,
                                          "-0.04", kDraftDegrees, "0.25"};
    udfParts::draftedHoleC formulaHole = millimetreHole;
    formulaHole.start = "depth/4-6"; // 6 mm above a quarter of the depth
    const unitsCaseC cases[] = {
        {"millimetre definition, millimetre part", millimetreHole, false, {100, 50, 20}, "8", -1},
        {"millimetre definition, inch part", millimetreHole, true, {4, 2, 1}, "0.5", -1 / 25.4},
        {"inch definition, millimetre part", inchHole, false, {100, 50, 20}, "8", -0.04 * 25.4},
        {"a start of depth and millimetres, inch part",
         formulaHole,
         true,
         {4, 2, 1},
         "0.5",
         0.5 / 4 - 6 / 25.4},
    };
    int index = 0;
    for (const unitsCaseC& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string folder = file("case" + std::to_string(index++));
        std::filesystem::create_directories(folder);
        NXOpen::PartCollection* parts = NXOpen::Session::GetSession()->Parts();
        auto* work = dynamic_cast<NXOpen::Part*>(parts->NewBase(
            folder + "/work.prt",
            c.workInches ? NXOpen::BasePart::UnitsInches : NXOpen::BasePart::UnitsMillimeters));
        parts->SetWork(work);
        nxstandin::testctl::makeBlock(work->Tag(), c.workBlock[0], c.workBlock[1], c.workBlock[2]);
        const std::string definitionFile =
            udfParts::writeDraftedHoleDefinition(folder, c.definition);
        // The hole lies where the definition put it from its face's point (the face as the cut
        // left it), which lands on the point of the work block's untouched top face.
        std::array<double, 2> fromPoint{};
        {
            openedDefinitionC definition(definitionFile);
            const faceDataT parent = faceData(definition.parents[0]);
            fromPoint = {c.definition.block[0] / 2 + c.definition.offset - parent.point[0],
                         c.definition.block[1] / 2 - parent.point[1]};
            tag_t made = NULL_TAG;
            ASSERT_EQ(definition.instantiate(folder + "/hole.cgm",
                                             {udfParts::topFace(work->Tag(), c.workBlock[2])},
                                             {c.depth}, &made),
                      0);
        }

        // What the hole must be, in the work part's unit: the definition's lengths times k.
        const double k = millimetresPer(c.definition.inches) / millimetresPer(c.workInches);
        const double mm = millimetresPer(c.workInches);
        const double slope = std::tan(kDraftDegrees * M_PI / 180);
        const double depth = std::stod(c.depth);
        const double atFace = c.definition.radius * k + c.workStart * slope;
        const double atFloor = atFace - depth * slope;
        const double cut =
            M_PI * depth / 3 * (atFace * atFace + atFace * atFloor + atFloor * atFloor);
        const double block = c.workBlock[0] * c.workBlock[1] * c.workBlock[2];
        const double expectedMm3 = (block - cut) * mm * mm * mm;
        const double centreX = c.workBlock[0] / 2 + fromPoint[0] * k;
        const double centreY = c.workBlock[1] / 2 + fromPoint[1] * k;

        const auto expectHole = [&](NXOpen::Part* part, const char* when) {
            SCOPED_TRACE(when);
            NXOpen::Body* body = part->Bodies()->ToArray().at(0);
            EXPECT_NEAR(nxQueries::volumeInMm3(body->Tag()), expectedMm3, 1e-6 * expectedMm3);
            const std::array<double, 6> box = coneBox(body);
            EXPECT_NEAR((box[0] + box[3]) / 2, centreX, 1e-9) << "the hole's centre";
            EXPECT_NEAR((box[1] + box[4]) / 2, centreY, 1e-9);
            EXPECT_NEAR(box[3] - box[0], 2 * atFace, 1e-7) << "its width at the face";
            EXPECT_NEAR(box[5] - box[2], depth, 1e-9) << "its depth";
        };
        expectHole(work, "replayed");
        std::map<std::string, nxstandin::inspect::expressionInfoC> byRhs;
        std::map<std::string, nxstandin::inspect::expressionInfoC> byName;
        for (const auto& expression : nxstandin::inspect::expressions(work->Tag())) {
            byRhs[expression.rhs] = expression;
            byName[expression.name] = expression;
        }
        EXPECT_EQ(byName["depth"].rhs, c.depth) << "the value given, in the work part's unit";
        EXPECT_EQ(byName["depth"].unit, c.workInches ? "Inch" : "MilliMeter");
        ASSERT_TRUE(byRhs.count(std::to_string(kDraftDegrees)));
        EXPECT_EQ(byRhs[std::to_string(kDraftDegrees)].unit, "Degrees") << "an angle as it was";

        delete work->Save(false, false);
        nxstandin::testctl::resetSession();
        NXOpen::PartLoadStatus* status = nullptr;
        auto* reopened = dynamic_cast<NXOpen::Part*>(
            NXOpen::Session::GetSession()->Parts()->OpenBase(folder + "/work.prt", &status));
        delete status;
        ASSERT_NE(reopened, nullptr);
        expectHole(reopened, "reopened in a new session");
        nxstandin::testctl::resetSession();
    }
}

namespace {

// A definition whose member is an imported solid (a "BREP" feature, as a STEP import or a paste
// makes): a box standing on the block's top face, and the work part it is replayed into.
struct importedMemberCaseC {
    const char* label;
    bool definitionInches;
    bool workInches;
    std::array<double, 3> definitionBlock; // in the definition's unit
    std::array<double, 3> solid;           // the imported box's size there
    std::array<double, 3> solidCorner;     // its lowest corner there
    std::array<double, 3> workBlock;       // in the work part's unit
};

/* A parameter-free copy in the definition part of a box made in a scratch part of the same unit:
   the feature a paste makes ("BREP"). */
tag_t importedBox(NXOpen::Part* definition, const importedMemberCaseC& c,
                  const std::string& folder) {
    NXOpen::PartCollection* parts = NXOpen::Session::GetSession()->Parts();
    auto* stock = dynamic_cast<NXOpen::Part*>(parts->NewBase(
        folder + "/stock.prt",
        c.definitionInches ? NXOpen::BasePart::UnitsInches : NXOpen::BasePart::UnitsMillimeters));
    nxstandin::testctl::makeBlock(stock->Tag(), c.solid[0], c.solid[1], c.solid[2], c.solidCorner);
    const tag_t body = stock->Bodies()->ToArray().at(0)->Tag();
    uf_list_p_t list = NULL_TAG;
    EXPECT_EQ(UF_MODL_create_list(&list), 0);
    EXPECT_EQ(UF_MODL_put_list_item(list, body), 0);
    EXPECT_EQ(UF_MODL_delete_body_parms(list), 0);
    EXPECT_EQ(UF_MODL_delete_list(&list), 0);
    EXPECT_EQ(UF_MODL_ask_body_feats(body, &list), 0);
    tag_t feature = NULL_TAG;
    EXPECT_EQ(UF_MODL_ask_list_item(list, 0, &feature), 0);
    EXPECT_EQ(UF_MODL_delete_list(&list), 0);
    EXPECT_EQ(UF_PART_set_display_part(definition->Tag()), 0);
    tag_t* made = nullptr;
    EXPECT_EQ(UF_MODL_copy_paste_features(&feature, 1, nullptr, nullptr, 0, 1, 1, &made), 0);
    const tag_t pasted = made != nullptr ? made[0] : NULL_TAG;
    UF_free(made);
    char* type = nullptr;
    EXPECT_EQ(UF_MODL_ask_feat_type(pasted, &type), 0);
    EXPECT_STREQ(type, "BREP");
    UF_free(type);
    return pasted;
}

} // namespace

// The imported solid of a definition is replayed as the other members are: converted to the work
// part's unit (its volume in mm^3 kept) and moved with the parent face to the new one (its box
// where the new face puts it).
TEST_F(udfReplayUnits, anImportedSolidMemberIsConvertedAndPlacedAsTheOtherMembers) {
    const importedMemberCaseC cases[] = {
        {"inch definition, millimetre part",
         true,
         false,
         {2, 2, 1},
         {0.4, 0.5, 0.6},
         {0.3, 0.2, 1.0},
         {100, 50, 20}},
        {"millimetre definition, inch part",
         false,
         true,
         {40, 40, 20},
         {8, 10, 12},
         {6, 4, 20},
         {4, 2, 1}},
        {"millimetre definition, millimetre part",
         false,
         false,
         {40, 40, 20},
         {8, 10, 12},
         {6, 4, 20},
         {100, 50, 20}},
    };
    int index = 0;
    for (const importedMemberCaseC& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string folder = file("imported" + std::to_string(index++));
        std::filesystem::create_directories(folder);
        NXOpen::PartCollection* parts = NXOpen::Session::GetSession()->Parts();
        const auto unitsOf = [](bool inches) {
            return inches ? NXOpen::BasePart::UnitsInches : NXOpen::BasePart::UnitsMillimeters;
        };
        auto* definition = dynamic_cast<NXOpen::Part*>(
            parts->NewBase(folder + "/solid.prt", unitsOf(c.definitionInches)));
        std::ofstream(folder + "/solid.cgm") << "graphics of solid";
        nxstandin::testctl::makeBlock(definition->Tag(), c.definitionBlock[0], c.definitionBlock[1],
                                      c.definitionBlock[2]);
        const tag_t member = importedBox(definition, c, folder);
        const tag_t face = udfParts::topFace(definition->Tag(), c.definitionBlock[2]);
        const faceDataT from = faceData(face);
        nxstandin::testctl::makeUdfDefinition(definition->Tag(), {{face, "Select the top face"}},
                                              {}, {member});

        auto* work = dynamic_cast<NXOpen::Part*>(
            parts->NewBase(folder + "/work.prt", unitsOf(c.workInches)));
        ASSERT_EQ(UF_PART_set_display_part(work->Tag()), 0);
        parts->SetWork(work);
        nxstandin::testctl::makeBlock(work->Tag(), c.workBlock[0], c.workBlock[1], c.workBlock[2]);
        const tag_t newFace = udfParts::topFace(work->Tag(), c.workBlock[2]);
        const faceDataT to = faceData(newFace);
        {
            openedDefinitionC opened(folder + "/solid.prt");
            ASSERT_EQ(opened.nParents, 1);
            tag_t made = NULL_TAG;
            ASSERT_EQ(opened.instantiate(folder + "/solid.cgm", {newFace}, {}, &made), 0);
        }

        const double k = millimetresPer(c.definitionInches) / millimetresPer(c.workInches);
        const double mm = millimetresPer(c.workInches);
        const double wantedMm3 =
            c.solid[0] * c.solid[1] * c.solid[2] * std::pow(millimetresPer(c.definitionInches), 3);
        std::array<double, 6> wantedBox{};
        for (size_t i = 0; i < 3; ++i) {
            wantedBox[i] = to.point[i] + k * (c.solidCorner[i] - from.point[i]);
            wantedBox[i + 3] = wantedBox[i] + k * c.solid[i];
        }
        const std::vector<nxstandin::inspect::bodyInfoC> bodies =
            nxstandin::inspect::bodies(work->Tag());
        ASSERT_EQ(bodies.size(), 2U) << "the block and the replayed solid";
        const nxstandin::inspect::bodyInfoC& replayed = bodies[1];
        EXPECT_NEAR(replayed.volume * mm * mm * mm, wantedMm3, 1e-6 * wantedMm3)
            << "volume in mm^3";
        for (size_t i = 0; i < 6; ++i) {
            EXPECT_NEAR(replayed.box[i], wantedBox[i], 1e-6) << "box[" << i << "]";
        }
        nxstandin::testctl::resetSession();
    }
}
