// Edge blends, chamfers, ruled features and booleans: volumes and face counts, edges that keep
// their selection when the part rebuilds, and tool bodies consumed by a boolean.
#include "nxModelFixture.h"

#include "NXOpen/Features/EdgeBlendBuilder.h"
#include "NXOpen/Features/RuledBuilder.h"
#include "uf_modl_feat.h"
#include "uf_obj.h"

#include <numbers>

namespace {

bool nearExactly(double a, double b) {
    return std::fabs(a - b) <= 1e-9;
}

/* The 40 x 20 x 10 block with its four top edges rounded by r: each edge loses (1 - pi/4) r^2
   per length, and each mitred corner, counted twice that way, loses r^3 / 3 in all. */
double blendedBlock(double r) {
    const double strip = (1 - std::numbers::pi / 4) * r * r;
    return 8000 - strip * 120 + 4 * (2 * strip * r - r * r * r / 3);
}

} // namespace

class edgeFeatureTest : public nxModelTest {
protected:
    void SetUp() override {
        nxModelTest::SetUp();
        nxstandin::testctl::makeBlock(part()->Tag(), 40, 20, 10);
    }

    NXOpen::Face* face(const std::function<bool(const faceDataT&)>& where) {
        std::vector<NXOpen::Face*> found = facesWhere(firstBody(), where);
        EXPECT_EQ(found.size(), 1u);
        return found.empty() ? nullptr : found.front();
    }

    NXOpen::Face* top() {
        return face([](const faceDataT& d) {
            return d.type == UF_MODL_PLANAR_FACE && nearExactly(d.point[2], 10) &&
                   nearExactly(d.box[2], 10);
        });
    }

    NXOpen::Face* front() {
        return face([](const faceDataT& d) {
            return d.type == UF_MODL_PLANAR_FACE && nearExactly(d.box[1], 0) &&
                   nearExactly(d.box[4], 0);
        });
    }

    NXOpen::ScCollector* collect(NXOpen::SelectionIntentRule* rule) {
        NXOpen::ScCollector* collector = part()->ScCollectors()->CreateCollector();
        collector->ReplaceRules({rule}, false);
        return collector;
    }

    NXOpen::Features::Feature* blendTopEdges(const std::string& radius) {
        auto* builder = part()->Features()->CreateEdgeBlendBuilder(nullptr);
        builder->AddChainset(collect(part()->ScRuleFactory()->CreateRuleEdgeFace({top()})), radius);
        builder->SetMoveSharpEdge(true);
        return commit(builder);
    }

    template <class B> NXOpen::Features::Feature* commit(B* builder) {
        struct destroyC {
            B* builder;
            ~destroyC() { builder->Destroy(); }
        } destroy{builder};
        return builder->CommitFeature();
    }
};

TEST_F(edgeFeatureTest, blendRoundsTheTopEdgesAndFollowsItsRadius) {
    part()->Expressions()->CreateExpression("Number", "R=2");
    NXOpen::Features::Feature* blend = blendTopEdges("R");
    EXPECT_EQ(blend->FeatureType().str(), "BLEND");
    nxstandin::inspect::bodyInfoC body = onlyBody();
    EXPECT_EQ(body.faceCount, 10) << "four rounds, the corners mitred";
    EXPECT_NEAR(body.volume, blendedBlock(2), 0.01);

    // The blend keeps its edges by name: the rebuild that the new radius needs finds them.
    part()->Expressions()->FindObject("R")->SetRightHandSide("1");
    ASSERT_EQ(UF_MODL_update(), 0);
    EXPECT_NEAR(onlyBody().volume, blendedBlock(1), 0.01);
    EXPECT_TRUE(blend->GetFeatureErrorMessages().empty());
    EXPECT_EQ(nxstandin::inspect::liveBuilders(), 0);
}

TEST_F(edgeFeatureTest, blendTooLargeForTheBodyIsRefused) {
    int code = codeOf([&] { blendTopEdges("30"); });
    EXPECT_NE(code, 0);
    EXPECT_EQ(onlyBody().faceCount, 6);
    EXPECT_EQ(nxstandin::inspect::features(part()->Tag()).size(), 1u);
}

TEST_F(edgeFeatureTest, chamferWithTwoOffsetsCutsAPrism) {
    auto* builder = part()->Features()->CreateChamferBuilder(nullptr);
    builder->SetOption(NXOpen::Features::ChamferBuilder::ChamferOptionTwoOffsets);
    builder->SetMethod(NXOpen::Features::ChamferBuilder::OffsetMethodEdgesAlongFaces);
    builder->SetFirstOffset("2");
    builder->SetSecondOffset("3");
    builder->SetSmartCollector(
        collect(part()->ScRuleFactory()->CreateRuleEdgeIntersect({top()}, {front()})));
    NXOpen::Features::Feature* chamfer = commit(builder);
    EXPECT_EQ(chamfer->FeatureType().str(), "CHAMFER");
    nxstandin::inspect::bodyInfoC body = onlyBody();
    EXPECT_NEAR(body.volume, 8000 - 2 * 3 / 2.0 * 40, 1e-6);
    EXPECT_EQ(body.faceCount, 7);
}

class ruledBuilder : public nxModelTest {
protected:
    /* A square of side s centred on the Z axis at height z, as a section of its lines. */
    void fill(NXOpen::Section* section, double s, double z) {
        section->AddToSection({part()->ScRuleFactory()->CreateRuleCurveDumb(
                                  rectangle(-s / 2, -s / 2, s / 2, s / 2, z))},
                              nullptr, nullptr, nullptr, {0, 0, 0}, NXOpen::Section::ModeCreate,
                              false);
        section->SetDistanceTolerance(1e-6);
        section->SetChainingTolerance(0.00038);
    }
};

TEST_F(ruledBuilder, joinsTwoSquaresIntoAFrustumThatABooleanUnites) {
    nxstandin::testctl::makeBlock(part()->Tag(), 20, 20, 5, {-10, -10, -5});
    auto* builder = part()->Features()->CreateRuledBuilder(nullptr);
    builder->SetShapePreserved(true);
    fill(builder->FirstSection(), 10, 0);
    fill(builder->SecondSection(), 5, 10);
    builder->SetPositionTolerance(0.0004);
    builder->AlignmentMethod()->AlignCurve()->SetDistanceTolerance(1e-6);
    NXOpen::Features::Feature* ruled = builder->CommitFeature();
    builder->Destroy();
    ASSERT_EQ(nxstandin::inspect::bodies(part()->Tag()).size(), 2u);
    EXPECT_NEAR(nxstandin::inspect::bodies(part()->Tag()).back().volume, 10.0 / 3 * 175, 1e-6);

    tag_t ruledBody = NULL_TAG;
    ASSERT_EQ(UF_MODL_ask_feat_body(ruled->Tag(), &ruledBody), 0);
    auto* unite = part()->Features()->CreateBooleanBuilderUsingCollector(nullptr);
    unite->SetTarget(firstBody());
    NXOpen::ScCollector* tools = part()->ScCollectors()->CreateCollector();
    tools->ReplaceRules(
        {part()->ScRuleFactory()->CreateRuleBodyDumb(
            {dynamic_cast<NXOpen::Body*>(NXOpen::NXObjectManager::Get(ruledBody))}, false)},
        false);
    unite->SetToolBodyCollector(tools);
    unite->SetOperation(Boolean::BooleanTypeUnite);
    NXOpen::NXObject* united = unite->Commit();
    unite->Destroy();
    EXPECT_EQ(dynamic_cast<NXOpen::Features::Feature*>(united)->FeatureType().str(), "UNITE");
    nxstandin::inspect::bodyInfoC body = onlyBody();
    EXPECT_NEAR(body.volume, 2000 + 10.0 / 3 * 175, 1e-6) << "the tool body is consumed";
    EXPECT_EQ(UF_OBJ_ask_status(ruledBody), UF_OBJ_DELETED);
}

TEST_F(ruledBuilder, sectionThatIsNotClosedIsRefused) {
    auto* builder = part()->Features()->CreateRuledBuilder(nullptr);
    fill(builder->FirstSection(), 10, 0);
    std::vector<NXOpen::Curve*> open = rectangle(0, 0, 5, 5, 10);
    open.pop_back();
    builder->SecondSection()->AddToSection({part()->ScRuleFactory()->CreateRuleCurveDumb(open)},
                                           nullptr, nullptr, nullptr, {0, 0, 0},
                                           NXOpen::Section::ModeCreate, false);
    EXPECT_EQ(codeOf([&] { builder->CommitFeature(); }), NX_ERR_SECTION_NOT_CLOSED);
    builder->Destroy();
    EXPECT_TRUE(nxstandin::inspect::bodies(part()->Tag()).empty());
}
