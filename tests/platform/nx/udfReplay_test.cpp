// The geometry of user-defined features: a pocket defined on a 40 x 40 x 20 block's top face,
// instantiated on the top face of a 100 x 50 x 20 block, replays its sketch and cut there with
// the right-hand sides given; the "UDF" feature contains the copies (suppression, undo), and a
// member that cannot rebuild refuses the instance and leaves nothing.
#include "nxModelFixture.h"
#include "udfDefinitionParts.h"

#include "NXOpen/PartLoadStatus.h"
#include "uf.h"
#include "uf_modl_feat.h"
#include "uf_obj.h"
#include "uf_part.h"
#include "uf_undo.h"

#include <filesystem>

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
