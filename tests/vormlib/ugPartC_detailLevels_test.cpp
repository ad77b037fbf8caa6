// Levels of detail: the excluded features suppressed for the copy and restored on every way out,
// the faceted or extracted copy on its layer, blanked, coloured and only in its own set, levels
// and specifications that are skipped or read as layers, and a set of the level's name that was
// there already.
#include "vormlib/ugPartC.h"

#include "model/features/m3dFeatGenC.h"
#include "model/meta/metaObjectC.h"

#include "NXOpen/Features/Feature.h"
#include "NXOpen/NXException.h"
#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"
#include "uf_assem.h"
#include "uf_facet.h"
#include "uf_layer.h"
#include "uf_modl.h"
#include "uf_modl_feat.h"
#include "uf_obj.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "creationWarnings.h"
#include "geometryFixture.h"
#include "metaTestSupport.h"

using namespace vormlibTest;

namespace {

namespace inspect = nxstandin::inspect;
namespace testctl = nxstandin::testctl;

constexpr int kPartColor = 36;

// The volume the facets of the model enclose (triangles of a closed mesh).
double facetVolume(tag_t model) {
    // A triangle forms a tetrahedron with the origin, and a sixth of the determinant of its
    // corners is the signed volume: (1,0,0), (0,1,0), (0,0,1) give 1/6. Over a closed mesh the
    // shares outside the body cancel, wherever the origin lies.
    double volume = 0.0;
    // The value -1 both starts the cycle and marks its end, so the loop body must leave facet
    // unchanged.
    int facet = -1;
    while (UF_FACET_cycle_facets(model, &facet) == 0 && facet != -1) {
        double v[3][3] = {};
        int count = 0;
        if (UF_FACET_ask_vertices_of_facet(model, facet, &count, v) != 0 || count != 3) {
            continue;
        }
        volume += (v[0][0] * (v[1][1] * v[2][2] - v[1][2] * v[2][1]) -
                   v[0][1] * (v[1][0] * v[2][2] - v[1][2] * v[2][0]) +
                   v[0][2] * (v[1][0] * v[2][1] - v[1][1] * v[2][0])) /
                  6.0;
    }
    // The sign depends on which way round the corners run, so it is dropped.
    return std::fabs(volume);
}

tag_t objectNamed(const std::string& name) {
    // NULL_TAG starts the search at the first object of that name, and it is also the answer if
    // there is none.
    tag_t object = NULL_TAG;
    (void)UF_OBJ_cycle_by_name(name.c_str(), &object);
    return object;
}

bool isSuppressed(tag_t feature) {
    int suppressed = 0;
    (void)UF_MODL_ask_suppress_feature(feature, &suppressed);
    return suppressed != 0;
}

} // namespace

class detailLevels : public geometryTestC {
protected:
    // Some tests call this a second time after resetSession; both tags are then taken anew, since
    // the old ones belong to the session that is gone.
    void SetUp() override {
        geometryTestC::SetUp();
        m_hole = holedBlock()->Tag();
        m_body = inspect::bodies(workPart()).front().tag;
    }

    // The part document with its LO level excluding HOLE1 (and the extra levels given) and the
    // part object recording the hole for the neutral CUT named HOLE1.
    ugPartC& build(const std::string& extracted, const std::string& levels = "") {
        // The value of extracted picks the kind of copy: "1" gives an extracted body, "0" a
        // faceted model. The text in levels lands inside PARTLODENTS after the LO level, so it
        // must be whole PARTLODENT nodes or empty.
        m_tree = metaTestSupport::parsed(
            "PART(NAME(\"bracket\") CREAOPTS(CREAOPTSETS(CREAOPTSET(KEY(\"CREATELODWITHEXTRACTED"
            "BODIES\") VAL(\"" +
            extracted +
            "\")))) PARTLOD(PARTLODENTS(PARTLODENT(NAME(\"LO\") PARTLODEXCFEATLST(\"HOLE1\")) " +
            levels + ")) ITEMS(CUT(NAME(\"HOLE1\"))))");
        // The part works on a node handle of m_tree, so the tree is parsed first and kept as a
        // member while the part is in use. A second build drops the earlier part here.
        m_part.emplace(metaObjectC(m_tree.getNodeHandle(), 0), -1);
        m_part->ugActivePart = workPart();
        m_part->partColorIndex = kPartColor;
        metaObjectC items(m_tree.childNamedAt(text("ITEMS")), 0);
        // The exclusion list knows the feature by the name HOLE1 alone; this record links that
        // name to the NX tag to be suppressed.
        m_part->addFeatureTag(m_hole, m3dFeatGenC(items.childAtPosition(0), 0));
        return *m_part;
    }

    // The sets the object is a member of, by name.
    std::vector<std::string> setsHolding(tag_t object) {
        // An object in no set gives an empty list and one in several sets gives several names, so
        // comparing with a list of one name rules out both.
        std::vector<std::string> names;
        for (const inspect::refsetInfoC& set : inspect::refsets(workPart())) {
            for (tag_t member : set.members) {
                if (member == object) {
                    names.push_back(set.name);
                }
            }
        }
        return names;
    }

    // The copy is hidden by its own blank status and not by its layer, which has to be active. A
    // failed ASSERT in here leaves just this helper; the calling test goes on.
    void expectPlaced(tag_t detail, int layer, const std::string& set) {
        UF_OBJ_disp_props_t props{};
        ASSERT_EQ(UF_OBJ_ask_display_properties(detail, &props), 0);
        EXPECT_EQ(props.layer, layer);
        EXPECT_EQ(props.color, kPartColor);
        EXPECT_EQ(props.blank_status, UF_OBJ_BLANKED);
        EXPECT_EQ(setsHolding(detail), std::vector<std::string>{set});
        int status = 0;
        ASSERT_EQ(UF_LAYER_ask_status(layer, &status), 0);
        EXPECT_EQ(status, UF_LAYER_ACTIVE_LAYER);
    }

    metaObjectC m_tree;
    // Empty until build runs, since the part is constructed from the parsed tree.
    std::optional<ugPartC> m_part;
    tag_t m_hole = NULL_TAG;
    tag_t m_body = NULL_TAG;
};

TEST_F(detailLevels, aFacetedCopyWithoutTheHoleGoesOnItsLayerIntoItsSetOnly) {
    const double origin[3] = {0, 0, 0};
    const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    tag_t model = NULL_TAG;
    // The original body sits in MODEL, a set the copy must stay out of; setsHolding would give two
    // names if the copy were added there as well.
    ASSERT_EQ(UF_ASSEM_create_ref_set("MODEL", origin, identity, &m_body, 1, &model), 0);
    // A level not written in upper case is no level.
    build("0", "PARTLODENT(NAME(\"Lo\") PARTLODEXCFEATLST(\"HOLE1\"))")
        .createDetailLevels(text(""), text(""), text("LOW:250"));
    const tag_t detail = objectNamed("QTR_LOD_LOW:250");
    ASSERT_NE(detail, NULL_TAG);
    expectPlaced(detail, 250, "LOW");
    // The allowed error is half a percent, 40 out of 8000.
    EXPECT_NEAR(facetVolume(detail), 8000.0, 8000.0 * 0.005) << "the block without its hole";
    EXPECT_FALSE(isSuppressed(m_hole));
    EXPECT_EQ(inspect::refsets(workPart()).size(), 2U) << "MODEL and LOW, none for Lo";
}

TEST_F(detailLevels, anExtractedCopyIsABodyOfItsOwnFeatureNamedAfterTheSet) {
    build("1").createDetailLevels(text(""), text(""), text("LOW:250"));
    const std::vector<inspect::featureInfoC> features = inspect::features(workPart());
    // The copy is made last, so its feature is expected at the end of the list.
    ASSERT_EQ(features.back().type, "EXTRACT_BODY");
    // Only the start of the name is compared; what may follow LOW is left open.
    EXPECT_EQ(features.back().name.rfind("LOW", 0), 0U) << features.back().name;
    tag_t extracted = NULL_TAG;
    ASSERT_EQ(UF_MODL_ask_feat_body(features.back().tag, &extracted), 0);
    expectPlaced(extracted, 250, "LOW");
    for (const inspect::bodyInfoC& body : inspect::bodies(workPart())) {
        if (body.tag == extracted) {
            // An extracted body is exact geometry, so the tolerance is 1e-6 and not the 40 allowed
            // for facets.
            EXPECT_NEAR(body.volume, 8000.0, 1e-6);
        }
    }
    EXPECT_FALSE(isSuppressed(m_hole));
}

TEST_F(detailLevels, aFeatureSuppressedBeforeStaysSuppressed) {
    // A second hole, suppressed before the levels are made and not named in the exclusion list.
    const tag_t second = drill({5, 5, 10}, {0, 0, -1}, 4, 5)->Tag();
    uf_list_p_t list = NULL_TAG;
    ASSERT_EQ(UF_MODL_create_list(&list), 0);
    ASSERT_EQ(UF_MODL_put_list_item(list, second), 0);
    ASSERT_EQ(UF_MODL_suppress_feature(list), 0);
    ASSERT_EQ(UF_MODL_delete_list(&list), 0);
    build("0").createDetailLevels(text(""), text(""), text("LOW:250"));
    // Restoring has to go by what the method itself suppressed; if it simply unsuppressed all
    // features, this hole would come back.
    EXPECT_TRUE(isSuppressed(second));
    EXPECT_FALSE(isSuppressed(m_hole));
    // The test has deleted its own list above, so a list still alive here would come from
    // createDetailLevels.
    EXPECT_EQ(inspect::liveLists(), 0U);
}

TEST_F(detailLevels, aSpecificationWithoutColonIsNameAndLayer) {
    // Read before a copy is made, to compare with the layer of a copy whose specification names
    // none.
    const int workLayer = inspect::layers(workPart()).workLayer;
    // Without a colon the whole text serves twice: "250" names the set and, being a number, also
    // gives the layer. The LOW further down is no number, so it names the set and the copy stays
    // on the work layer.
    build("0").createDetailLevels(text(""), text(""), text("250"));
    const tag_t numbered = objectNamed("QTR_LOD_250");
    ASSERT_NE(numbered, NULL_TAG);
    expectPlaced(numbered, 250, "250");

    // The second case starts in a fresh session, so the first copy and its set play no part in it.
    testctl::resetSession();
    SetUp();
    build("0").createDetailLevels(text(""), text(""), text("LOW"));
    const tag_t plain = objectNamed("QTR_LOD_LOW");
    ASSERT_NE(plain, NULL_TAG);
    UF_OBJ_disp_props_t props{};
    ASSERT_EQ(UF_OBJ_ask_display_properties(plain, &props), 0);
    EXPECT_EQ(props.layer, workLayer) << "LOW is no layer";
    EXPECT_EQ(setsHolding(plain), std::vector<std::string>{"LOW"});
}

TEST_F(detailLevels, anExistingSetOfTheLevelsNameReceivesTheCopy) {
    const double origin[3] = {0, 0, 0};
    const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    tag_t low = NULL_TAG;
    // The set is made without members, so what it holds afterwards was put there by
    // createDetailLevels.
    ASSERT_EQ(UF_ASSEM_create_ref_set("LOW", origin, identity, nullptr, 0, &low), 0);
    build("0").createDetailLevels(text(""), text(""), text("LOW:250"));
    const tag_t detail = objectNamed("QTR_LOD_LOW:250");
    ASSERT_NE(detail, NULL_TAG);
    EXPECT_EQ(setsHolding(detail), std::vector<std::string>{"LOW"}) << "not orphaned";
    EXPECT_EQ(inspect::refsets(workPart()).size(), 1U);
}

TEST_F(detailLevels, aFailedExtractLeavesNothingSuppressed) {
    ugPartC& part = build("1");
    // The extract fails while the hole is suppressed, and the exception leaves createDetailLevels.
    // Restoring the hole, destroying the builder and freeing the lists must therefore also happen
    // on that way out, not just after the last step.
    testctl::failNext("FeatureBuilder::CommitFeature", NX_ERR_FEATURE_PARAMETER);
    EXPECT_THROW(part.createDetailLevels(text(""), text(""), text("LOW:250")), NXOpen::NXException);
    EXPECT_FALSE(isSuppressed(m_hole));
    EXPECT_EQ(inspect::liveBuilders(), 0);
    EXPECT_EQ(inspect::liveLists(), 0U);
}

// A step of the level NX refuses is a loss: the level's set or layer is not what it asks.
TEST_F(detailLevels, aSetOrLayerNXRefusesIsALoss) {
    struct refusalS {
        const char* label;
        const char* call;
        std::string lost;
    };
    const refusalS cases[] = {
        {"the set refused", "UF_ASSEM_create_ref_set",
         "The level of detail 'LOW' is not made: its reference set is not created"},
        {"the layer refused", "UF_OBJ_set_layer",
         "The level of detail 'LOW' is not put on layer 250"},
    };
    for (const refusalS& c : cases) {
        ugPartC& part = build("1");
        // The mark is set anew for each case, so the second does not find the warning of the
        // first.
        markLog();
        testctl::failNext(c.call, 990001);
        // Unlike a failed extract, a refused set or layer throws nothing: the call returns and the
        // loss is told in the log.
        part.createDetailLevels(text(""), text(""), text("LOW:250"));
        const std::vector<warningS> told = warningsIn(lines());
        // The start of the message is compared up to the bracket, which leaves open the details
        // that follow it.
        const auto lost = std::find_if(told.begin(), told.end(), [&](const warningS& w) {
            return w.message.rfind(c.lost + ": NX refused it (", 0) == 0;
        });
        ASSERT_NE(lost, told.end()) << c.label;
        EXPECT_EQ(lost->level, 75) << c.label;
        std::vector<std::string> texts;
        for (const lineS& line : lines()) {
            texts.push_back(line.text);
        }
        // A warning takes several log lines, and its loss mark stands right after the message
        // text, so the mark is found by position.
        const auto message = std::find(texts.begin(), texts.end(), "Msg   =" + lost->message);
        ASSERT_NE(message, texts.end()) << c.label;
        // The message could be the last line, and then there would be no next one to read.
        ASSERT_NE(message + 1, texts.end()) << c.label;
        EXPECT_EQ(*(message + 1), "Loss  =1") << c.label << ": marked as a loss";
    }
}

TEST_F(detailLevels, aPartWithoutBodyOrALevelWithoutSpecificationMakesNothing) {
    // HIGH and MED have specifications but the tree holds no such levels, while LO, which takes
    // the third text, gets an empty one. Either gap is enough for a level to be skipped.
    build("0").createDetailLevels(text("HIGH:1"), text("MED:2"), text(""));
    EXPECT_TRUE(inspect::refsets(workPart()).empty()) << "only LO is a level here";
    testctl::resetSession();
    SetUp();
    const tag_t empty = newPart("empty.prt")->Tag();
    ugPartC& part = build("0");
    // The build above points the part at the work part; this line sets it to the part that has no
    // body.
    part.ugActivePart = empty;
    part.createDetailLevels(text(""), text(""), text("LOW:250"));
    EXPECT_TRUE(inspect::refsets(empty).empty());
}
