// Where things are: rays traced through a block with a through hole (hits nearest first, with
// faces and normals, across bodies and through a transform), the minimum distance of a point
// and a face, and the point where a line meets a face.
#include "nxModelFixture.h"

#include "NXOpen/Preferences.h"
#include "uf.h"
#include "uf_modl_feat.h"
#include "uf_obj.h"

namespace {

bool nearMicron(double a, double b) {
    return std::fabs(a - b) <= 1e-6;
}

// The hits of a ray as plain values (the NX-allocated array is freed).
struct hitC {
    double z = 0;
    double normalZ = 0;
    tag_t face = NULL_TAG;
    tag_t body = NULL_TAG;
};

} // namespace

class spatialQueries : public nxModelTest {
protected:
    /* The 40 x 20 x 10 block with a diameter 10 hole through it at (20, 10). */
    void SetUp() override {
        nxModelTest::SetUp();
        m_block = holedBlock();
    }

    tag_t planarFaceAt(tag_t body, double z) {
        NXOpen::Body* of = dynamic_cast<NXOpen::Body*>(NXOpen::NXObjectManager::Get(body));
        std::vector<NXOpen::Face*> found = facesWhere(of, [&](const faceDataT& d) {
            return d.type == UF_MODL_PLANAR_FACE && nearMicron(d.point[2], z) &&
                   nearMicron(d.box[5], z);
        });
        EXPECT_EQ(found.size(), 1u);
        return found.empty() ? NULL_TAG : found.front()->Tag();
    }

    std::vector<hitC> trace(const std::vector<tag_t>& bodies, const double origin[3],
                            const double* transform = nullptr, int wanted = 10) {
        const double down[3] = {0, 0, -1};
        int count = -3;
        UF_MODL_ray_hit_point_info_p_t hits = nullptr;
        EXPECT_EQ(UF_MODL_trace_a_ray(static_cast<int>(bodies.size()), bodies.data(), origin, down,
                                      transform, wanted, &count, &hits),
                  0);
        std::vector<hitC> out;
        for (int i = 0; i < count; ++i) {
            out.push_back(
                {hits[i].hit_point[2], hits[i].hit_normal[2], hits[i].hit_face, hits[i].hit_body});
        }
        UF_free(hits);
        return out;
    }

    tag_t m_block = NULL_TAG;
};

TEST_F(spatialQueries, rayDownTheHoleHitsNothing) {
    const double onAxis[3] = {20, 10, 50};
    EXPECT_TRUE(trace({m_block}, onAxis).empty());
    EXPECT_EQ(nxstandin::inspect::liveAllocations(), 0u);
}

TEST_F(spatialQueries, rayHitsTopThenBottomWithFacesAndOutwardNormals) {
    const double beside[3] = {5, 5, 50};
    std::vector<hitC> hits = trace({m_block}, beside);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_NEAR(hits[0].z, 10.0, 1e-9);
    EXPECT_NEAR(hits[0].normalZ, 1.0, 1e-9);
    EXPECT_EQ(hits[0].face, planarFaceAt(m_block, 10));
    EXPECT_NEAR(hits[1].z, 0.0, 1e-9);
    EXPECT_NEAR(hits[1].normalZ, -1.0, 1e-9);
    EXPECT_EQ(hits[1].face, planarFaceAt(m_block, 0));
    EXPECT_EQ(hits[0].body, m_block);

    std::vector<hitC> first = trace({m_block}, beside, nullptr, 1);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_NEAR(first[0].z, 10.0, 1e-9);
}

TEST_F(spatialQueries, hitsOfSeveralBodiesAreSortedByDistance) {
    nxstandin::testctl::makeBlock(part()->Tag(), 40, 20, 10, {0, 0, 20});
    tag_t upper = part()->Bodies()->ToArray().at(1)->Tag();
    const double beside[3] = {5, 5, 50};
    std::vector<hitC> hits = trace({m_block, upper}, beside);
    ASSERT_EQ(hits.size(), 4u);
    const double z[4] = {30, 20, 10, 0};
    const tag_t body[4] = {upper, upper, m_block, m_block};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(hits[i].z, z[i], 1e-9) << "hit " << i;
        EXPECT_EQ(hits[i].body, body[i]) << "hit " << i;
    }
}

TEST_F(spatialQueries, transformMovesTheRay) {
    // Column form: the translation (15, 5, 0) in the fourth column takes (5, 5) onto the axis.
    const double shift[16] = {1, 0, 0, 15, 0, 1, 0, 5, 0, 0, 1, 0, 0, 0, 0, 1};
    const double beside[3] = {5, 5, 50};
    EXPECT_TRUE(trace({m_block}, beside, shift).empty());
}

TEST_F(spatialQueries, badRayKeepsTheCallersValues) {
    const double origin[3] = {5, 5, 50};
    const double none[3] = {0, 0, 0};
    int count = -3;
    UF_MODL_ray_hit_point_info_p_t hits = nullptr;
    EXPECT_EQ(UF_MODL_trace_a_ray(1, &m_block, origin, none, nullptr, 5, &count, &hits),
              NX_ERR_INVALID_ARGUMENT);
    EXPECT_EQ(count, -3);
    EXPECT_EQ(hits, nullptr);
}

TEST_F(spatialQueries, minimumDistanceOfAPointAndTheTopFace) {
    const double point[3] = {5, 5, 50};
    double distance = 0;
    double onFirst[3] = {};
    double onSecond[3] = {};
    double accuracy = -1;
    ASSERT_EQ(UF_MODL_ask_minimum_dist_3(2, NULL_TAG, planarFaceAt(m_block, 10), 1, point, 0,
                                         nullptr, &distance, onFirst, onSecond, &accuracy),
              0);
    EXPECT_NEAR(distance, 40.0, 1e-9);
    EXPECT_NEAR(onFirst[2], 50.0, 1e-9);
    EXPECT_NEAR(onSecond[0], 5.0, 1e-9);
    EXPECT_NEAR(onSecond[2], 10.0, 1e-9);

    EXPECT_EQ(UF_MODL_ask_minimum_dist_3(2, NULL_TAG, m_block, 0, nullptr, 0, nullptr, &distance,
                                         onFirst, onSecond, &accuracy),
              NX_ERR_INVALID_ARGUMENT)
        << "no first object and no guess point";
}

TEST_F(spatialQueries, lineMeetsTheTopFaceInOnePoint) {
    NXOpen::Curve* line = part()->Curves()->CreateLine({5, 5, 20}, {5, 5, 5});
    int count = 0;
    UF_MODL_intersect_info_t* found = nullptr;
    ASSERT_EQ(
        UF_MODL_intersect_objects(line->Tag(), planarFaceAt(m_block, 10), 1e-6, &count, &found), 0);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(found[0].object_type, UF_MODL_INTERSECT_POINT);
    EXPECT_NEAR(found[0].point[2], 10.0, 1e-9);
    int type = 0;
    int subtype = 0;
    ASSERT_EQ(UF_OBJ_ask_type_and_subtype(found[0].object, &type, &subtype), 0);
    EXPECT_EQ(type, UF_point_type);
    double at[3] = {};
    ASSERT_EQ(UF_CURVE_ask_point_data(found[0].object, at), 0);
    EXPECT_NEAR(at[0], 5.0, 1e-9);
    EXPECT_NEAR(at[2], 10.0, 1e-9);
    UF_free(found);
}

// Which solids a tool body meets, as a cut needs to know it: in an inch part whose modelling
// tolerance is 0.001 in, a target block 2 x 1 x 1 in and tools that overlap it, touch it, come
// within the tolerance, stand a little further off or far away; a sheet, a tool of another part
// and a bad count are refused with the results left as they were.
TEST_F(spatialQueries, interferenceOfToolBodiesWithATargetInThePartsUnit) {
    NXOpen::PartCollection* parts = NXOpen::Session::GetSession()->Parts();
    auto* inch = dynamic_cast<NXOpen::Part*>(
        parts->NewBase(file("inch.prt"), NXOpen::BasePart::UnitsInches));
    ASSERT_NE(inch, nullptr);
    inch->Preferences()->Modeling()->SetDistanceToleranceData(0.001);
    auto bodyOf = [](tag_t feature) {
        tag_t body = NULL_TAG;
        EXPECT_EQ(UF_MODL_ask_feat_body(feature, &body), 0);
        return body;
    };
    tag_t target = bodyOf(nxstandin::testctl::makeBlock(inch->Tag(), 2, 1, 1));
    struct caseS {
        const char* label;
        double x; // where the tool block of 1 x 1 x 1 in starts
        int result;
    };
    const caseS cases[] = {
        {"overlapping by half an inch", 1.5, 1},
        {"touching the end face", 2.0, 3},
        {"within the tolerance", 2.0005, 3},
        {"beyond the tolerance (0.002 in, 0.05 mm)", 2.002, 2},
        {"far away", 5.0, 2},
    };
    std::vector<tag_t> tools;
    for (const caseS& c : cases) {
        tools.push_back(bodyOf(nxstandin::testctl::makeBlock(inch->Tag(), 1, 1, 1, {c.x, 0, 0})));
    }
    std::vector<int> results(tools.size(), -1);
    ASSERT_EQ(UF_MODL_check_interference(target, static_cast<int>(tools.size()), tools.data(),
                                         results.data()),
              0);
    for (size_t i = 0; i < tools.size(); ++i) {
        EXPECT_EQ(results[i], cases[i].result) << cases[i].label;
    }
    int one = 0;
    ASSERT_EQ(UF_MODL_check_interference(tools[0], 1, &target, &one), 0);
    EXPECT_EQ(one, 1) << "the answer does not depend on which body is the target";

    int kept = -1;
    tag_t metricBlock = m_block;
    EXPECT_EQ(UF_MODL_check_interference(target, 1, &metricBlock, &kept), NX_ERR_WRONG_OBJECT_TYPE)
        << "a tool of another part";
    EXPECT_EQ(UF_MODL_check_interference(target, -1, tools.data(), &kept), NX_ERR_INVALID_ARGUMENT);
    tag_t face = planarFaceAt(m_block, 10);
    EXPECT_EQ(UF_MODL_check_interference(m_block, 1, &face, &kept), NX_ERR_WRONG_OBJECT_TYPE)
        << "a face is no solid body";
    EXPECT_EQ(kept, -1);
}
