// Extracting a body: a copy with the source's volume and display properties, which keeps its
// shape when the source body changes later, and the selections that refuse the commit.
#include "nxModelFixture.h"

#include "NXOpen/Features/ExtractFaceBuilder.h"
#include "uf_obj.h"

namespace {

using Extract = NXOpen::Features::ExtractFaceBuilder;

} // namespace

// These tests copy a body with the extract builder and then look at the part's bodies, either
// after a later change to the source or after a refused commit. extract() makes one builder, sets
// it for an unassociated copy fixed at its place in the history, and commits it. A refusal leaves
// extract() as an exception, which codeOf turns into a code. Both tests end by checking that no
// builder is left alive.
class extractFaceBuilder : public nxModelTest {
protected:
    NXOpen::Features::Feature* extract(const std::vector<NXOpen::Body*>& bodies,
                                       Extract::ExtractType type = Extract::ExtractTypeBody) {
        Extract* builder = part()->Features()->CreateExtractFaceBuilder(nullptr);
        // The holder destroys the builder when the function is left, by return or by the exception
        // of a refused commit. The counts of live builders depend on it.
        destroyAtExitC<Extract> destroy{builder};
        builder->SetType(type);
        builder->SetFixAtCurrentTimestamp(true);
        builder->SetAssociative(false);
        builder->SetInheritDisplayProperties(true);
        builder->BodyToExtract()->ReplaceRules(
            {part()->ScRuleFactory()->CreateRuleBodyDumb(bodies, true)}, false);
        return builder->CommitFeature();
    }
};

TEST_F(extractFaceBuilder, copyKeepsItsShapeWhenTheSourceChanges) {
    tag_t source = holedBlock();
    ASSERT_EQ(UF_OBJ_set_color(source, 36), 0);
    NXOpen::Features::Feature* feature = extract({firstBody()});
    EXPECT_EQ(feature->FeatureType().str(), "EXTRACT_BODY");
    std::vector<nxstandin::inspect::bodyInfoC> bodies = nxstandin::inspect::bodies(part()->Tag());
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_NEAR(bodies[1].volume, bodies[0].volume, 1e-6);
    // Seven faces are the block's six and the wall of the hole, so the copy has the hole as well.
    EXPECT_EQ(bodies[1].faceCount, 7);
    EXPECT_EQ(bodies[1].color, 36) << "display properties are inherited";
    EXPECT_EQ(bodies[1].layer, bodies[0].layer);

    // The hole of the source is suppressed: the source fills up, the copy keeps its hole.
    nxstandin::inspect::featureInfoC hole = nxstandin::inspect::features(part()->Tag()).at(1);
    dynamic_cast<NXOpen::Features::Feature*>(NXOpen::NXObjectManager::Get(hole.tag))->Suppress();
    bodies = nxstandin::inspect::bodies(part()->Tag());
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_NEAR(bodies[0].volume, 8000.0, 1e-6);
    // The block is 40 x 20 x 10 = 8000, and the hole takes pi * 5 * 5 * 10 = 250 pi out of it.
    EXPECT_NEAR(bodies[1].volume, 8000 - 250 * M_PI, 1e-6);
    EXPECT_EQ(nxstandin::inspect::liveBuilders(), 0);
}

TEST_F(extractFaceBuilder, selectionsOtherThanOneBodyRefuseTheCommit) {
    nxstandin::testctl::makeBlock(part()->Tag(), 10, 10, 10);
    // This block starts at x = 20 and the first ends at x = 10, so the two stay separate bodies.
    nxstandin::testctl::makeBlock(part()->Tag(), 10, 10, 10, {20, 0, 0});
    std::vector<NXOpen::Body*> both = part()->Bodies()->ToArray();
    struct caseC {
        const char* label;
        std::vector<NXOpen::Body*> bodies;
        Extract::ExtractType type;
    };
    // The second row selects a single body, which would do for a body extract; there the type
    // alone causes the refusal.
    const caseC cases[] = {
        {"two bodies", both, Extract::ExtractTypeBody},
        {"faces", {both[0]}, Extract::ExtractTypeFace},
    };
    for (const caseC& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(codeOf([&] { extract(c.bodies, c.type); }), NX_ERR_FEATURE_PARAMETER);
        EXPECT_EQ(nxstandin::inspect::bodies(part()->Tag()).size(), 2u);
    }
    EXPECT_EQ(nxstandin::inspect::liveBuilders(), 0);
}
