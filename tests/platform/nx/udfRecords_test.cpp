// User-defined features the way a caller inserts one: the definition part opened, its "UDF_DEF"
// feature found and its parents and expressions read with their prompts, new parents and
// right-hand sides given, the positioning routine registered around the instantiation; the
// "UDF" feature records all of it. Refusals leave no feature.
#include "nxModelFixture.h"

#include "NXOpen/PartLoadStatus.h"
#include "uf.h"
#include "uf_assem.h"
#include "uf_modl_feat.h"
#include "uf_obj.h"
#include "uf_part.h"
#include "uf_undo.h"

#include <fstream>

namespace {

// Returns the whole text, name and right-hand side as in "width=10". The UF string is copied
// before UF_free releases it, so callers own nothing; a null text becomes an empty string, and a
// failed call is reported without stopping the test.
std::string textOfExpression(tag_t expression) {
    char* text = nullptr;
    EXPECT_EQ(UF_MODL_ask_exp_tag_string(expression, &text), 0);
    std::string copy = text ? text : "";
    UF_free(text);
    return copy;
}

// The arrays UF_MODL_ask_udf_definition answers, freed by release or at the end of the scope.
struct definitionC {
    tag_t* parents = nullptr;
    char** parentPrompts = nullptr;
    int nParents = 0;
    tag_t* expressions = nullptr;
    char** expressionPrompts = nullptr;
    int nExpressions = 0;

    // Copying is deleted because two objects holding the same pointers would free the arrays
    // twice.
    definitionC() = default;
    definitionC(const definitionC&) = delete;
    definitionC& operator=(const definitionC&) = delete;
    ~definitionC() { release(); }

    // Overwrites the pointers without freeing what they held, so a second read needs a release
    // first or the earlier arrays leak.
    int read(tag_t feature) {
        return UF_MODL_ask_udf_definition(feature, &parents, &parentPrompts, &nParents,
                                          &expressions, &expressionPrompts, &nExpressions);
    }
    // The counts are reset only after the prompt arrays are freed, since UF_free_string_array
    // needs them to free each string. Nulling everything lets the destructor run again after an
    // explicit release without freeing anything twice.
    void release() {
        UF_free(parents);
        UF_free_string_array(nParents, parentPrompts);
        UF_free(expressions);
        UF_free_string_array(nExpressions, expressionPrompts);
        parents = expressions = nullptr;
        parentPrompts = expressionPrompts = nullptr;
        nParents = nExpressions = 0;
    }
};

} // namespace

class udfRecords : public nxModelTest {
protected:
    void SetUp() override {
        nxModelTest::SetUp();
        m_definitionFile = file("bracket.prt");
        m_cgm = file("bracket.cgm");
        // The order given here is the order the tests index: parent 0 is the point, parent 1 the
        // section, expression 0 the width. The height is a formula over the width, so a recorded
        // height can be told apart from an evaluated one.
        nxstandin::testctl::makeUdfDefinition(m_definitionFile,
                                              {{UF_point_type, 0, "Select the hole centre"},
                                               {UF_section_type, 0, "Select the edges"}},
                                              {"width=10", "height=width*2"});
        // The graphics file has to exist on disk, as an instantiation with a missing one is
        // refused; its content is a placeholder.
        std::ofstream(m_cgm) << "graphics";
        nxstandin::testctl::makeBlock(part()->Tag(), 40, 20, 10);
    }

    /* Opens the definition part and answers its UDF_DEF feature (the work part stays). */
    tag_t openDefinition() {
        NXOpen::PartLoadStatus* status = nullptr;
        NXOpen::BasePart* opened =
            NXOpen::Session::GetSession()->Parts()->OpenBase(m_definitionFile, &status);
        delete status;
        EXPECT_NE(opened, nullptr);
        // Kept so that a test can close the definition part itself while the work part stays open.
        m_definition = opened ? opened->Tag() : NULL_TAG;
        // The cycle starts from NULL_TAG and continues from the feature it last answered. Running
        // out of features leaves NULL_TAG in the variable, so that is what the caller gets when no
        // UDF_DEF is found.
        tag_t feature = NULL_TAG;
        while (UF_OBJ_cycle_objs_in_part(m_definition, UF_feature_type, &feature) == 0 &&
               feature != NULL_TAG) {
            char* type = nullptr;
            EXPECT_EQ(UF_MODL_ask_feat_type(feature, &type), 0);
            bool found = type && std::string(type) == "UDF_DEF";
            UF_free(type);
            if (found) {
                break;
            }
        }
        // Instances go into the work part, so opening the definition must not have made it the
        // work part.
        EXPECT_EQ(NXOpen::Session::GetSession()->Parts()->Work(), part());
        return feature;
    }

    /* A point and a line of the work part, the new parents. */
    std::vector<tag_t> newParents() {
        // The point is the middle of the 40 x 20 top face at z 10, and the line below runs along
        // one of that face's long edges.
        const double at[3] = {20, 10, 10};
        tag_t point = NULL_TAG;
        EXPECT_EQ(UF_CURVE_create_point(at, &point), 0);
        UF_CURVE_line_t edge{{0, 0, 10}, {40, 0, 10}};
        tag_t line = NULL_TAG;
        EXPECT_EQ(UF_CURVE_create_line(&edge, &line), 0);
        // Same order as the definition's parents: the point for the hole centre, then the curve
        // for the section.
        return {point, line};
    }

    std::string m_definitionFile;
    std::string m_cgm;
    tag_t m_definition = NULL_TAG;
};

TEST_F(udfRecords, aDefinitionIsReadAndInstantiatedInTheWorkPart) {
    tag_t feature = openDefinition();
    ASSERT_NE(feature, NULL_TAG);
    definitionC definition;
    ASSERT_EQ(definition.read(feature), 0);
    ASSERT_EQ(definition.nParents, 2);
    ASSERT_EQ(definition.nExpressions, 2);
    int type = 0;
    int subtype = 0;
    ASSERT_EQ(UF_OBJ_ask_type_and_subtype(definition.parents[1], &type, &subtype), 0);
    EXPECT_EQ(type, UF_section_type) << "a section parent asks for curves or edges";
    EXPECT_STREQ(definition.parentPrompts[0], "Select the hole centre");
    EXPECT_STREQ(definition.parentPrompts[1], "Select the edges");
    EXPECT_EQ(textOfExpression(definition.expressions[0]), "width=10");
    EXPECT_EQ(textOfExpression(definition.expressions[1]), "height=width*2");
    // The definition was written without prompts for its expressions, so the name left of the
    // equals sign is answered instead.
    EXPECT_STREQ(definition.expressionPrompts[1], "height");

    std::vector<tag_t> chosen = newParents();
    // The call takes non-const char pointers, hence writable buffers. They hold right-hand sides
    // only; the 25 replaces the formula width*2, which would give 20 for a width of 10.
    char width[UF_MAX_EXP_LENGTH + 1] = "10";
    char height[UF_MAX_EXP_LENGTH + 1] = "25";
    char* rhs[2] = {width, height};
    // The routine has to be registered before the instantiation and removed after it; the
    // instance's positioned flag, checked below, records that it was in place.
    ASSERT_EQ(UF_MODL_register_rpo_routine(UF_MODL_udf_rpo_menu), 0);
    EXPECT_TRUE(nxstandin::inspect::udfPositioningRegistered());
    tag_t made = NULL_TAG;
    ASSERT_EQ(UF_MODL_create_instantiated_udf(feature, m_cgm.c_str(), definition.parents,
                                              chosen.data(), 2, definition.expressions, rhs, 2,
                                              &made),
              0);
    ASSERT_EQ(UF_MODL_unregister_rpo_routine(), 0);
    EXPECT_FALSE(nxstandin::inspect::udfPositioningRegistered());

    std::vector<nxstandin::inspect::udfInstanceInfoC> instances =
        nxstandin::inspect::udfInstances(part()->Tag());
    ASSERT_EQ(instances.size(), 1u);
    EXPECT_EQ(instances[0].feature, made);
    EXPECT_EQ(instances[0].definitionPart, m_definitionFile);
    EXPECT_EQ(instances[0].cgm, m_cgm);
    EXPECT_EQ(instances[0].parents, chosen);
    EXPECT_EQ(instances[0].expressions, (std::vector<std::string>{"width=10", "height=25"}));
    EXPECT_TRUE(instances[0].positioned);
    char* madeType = nullptr;
    ASSERT_EQ(UF_MODL_ask_feat_type(made, &madeType), 0);
    EXPECT_STREQ(madeType, "UDF");
    UF_free(madeType);
    // The block is 40 x 20 x 10, so 8000 means its volume is unchanged.
    EXPECT_NEAR(onlyBody().volume, 8000.0, 1e-6) << "an instance builds no geometry here";

    // Released by hand because the destructor would run only after the allocation count is
    // checked. Every string read above must be freed by now too, or the count is not 0.
    definition.release();
    EXPECT_EQ(nxstandin::inspect::liveAllocations(), 0u);
    // The record belongs to the work part, so it must outlast the definition part it was made
    // from.
    ASSERT_EQ(UF_PART_close(m_definition, 0, 1), 0);
    EXPECT_EQ(nxstandin::inspect::udfInstances(part()->Tag()).size(), 1u);
}

TEST_F(udfRecords, refusedInstantiationsLeaveNoFeature) {
    tag_t feature = openDefinition();
    ASSERT_NE(feature, NULL_TAG);
    definitionC definition;
    ASSERT_EQ(definition.read(feature), 0);
    std::vector<tag_t> chosen = newParents();
    // The count is still 2, but the section's place holds NULL_TAG, as when a user skips a prompt.
    std::vector<tag_t> oneMissing = {chosen[0], NULL_TAG};
    char width[] = "10";
    char height[] = "25";
    char* rhs[2] = {width, height};
    // The first feature of the work part is the block made in SetUp, a valid feature of the wrong
    // type.
    tag_t block = part()->Features()->GetFeatures().at(0)->Tag();
    const std::string missingCgm = file("missing.cgm");

    // Each row spoils one argument of an otherwise valid call, so the code answered can be tied to
    // that argument. The definition member is the feature tag to instantiate, while the outer
    // variable of that name holds the arrays read.
    struct caseC {
        const char* label;
        tag_t definition;
        const char* cgm;
        tag_t* newParents;
        int nParents;
        int code;
    };
    const caseC cases[] = {
        {"a new parent was not chosen", feature, m_cgm.c_str(), oneMissing.data(), 2,
         NX_ERR_UDF_PARENT_MISSING},
        {"the graphics file is missing", feature, missingCgm.c_str(), chosen.data(), 2,
         NX_ERR_UDF_CGM_NOT_FOUND},
        {"a feature that is no definition", block, m_cgm.c_str(), chosen.data(), 2,
         NX_ERR_WRONG_OBJECT_TYPE},
        {"fewer parents than the definition has", feature, m_cgm.c_str(), chosen.data(), 1,
         NX_ERR_INVALID_ARGUMENT},
    };
    for (const caseC& c : cases) {
        // An arbitrary non-null start value shows whether a refused call writes its output;
        // NULL_TAG would hide a reset.
        tag_t made = 12345;
        EXPECT_EQ(UF_MODL_create_instantiated_udf(c.definition, c.cgm, definition.parents,
                                                  c.newParents, c.nParents, definition.expressions,
                                                  rhs, 2, &made),
                  c.code)
            << c.label;
        EXPECT_EQ(made, 12345u) << c.label << ": the output is untouched";
    }
    EXPECT_TRUE(nxstandin::inspect::udfInstances(part()->Tag()).empty());
    definitionC notOne;
    // A refused read leaves the pointers null and the counts 0, so the destructor has nothing to
    // free here.
    EXPECT_EQ(notOne.read(block), NX_ERR_WRONG_OBJECT_TYPE);
    EXPECT_EQ(notOne.parents, nullptr) << "outputs are untouched";
    EXPECT_EQ(UF_MODL_register_rpo_routine(nullptr), NX_ERR_INVALID_ARGUMENT);

    // Without a work part (every part closed) nothing can be instantiated.
    definition.release();
    ASSERT_EQ(UF_PART_close(m_definition, 0, 1), 0);
    // The work part goes last, and the assertion after it confirms that no other part took its
    // place.
    ASSERT_EQ(UF_PART_close(part()->Tag(), 0, 1), 0);
    ASSERT_EQ(UF_ASSEM_ask_work_part(), NULL_TAG);
    tag_t made = NULL_TAG;
    // The feature's part is closed and the arrays are null as well, yet the missing work part is
    // what must be reported.
    EXPECT_EQ(UF_MODL_create_instantiated_udf(feature, m_cgm.c_str(), nullptr, nullptr, 0, nullptr,
                                              nullptr, 0, &made),
              NX_ERR_UDF_NO_WORK_PART);
}
