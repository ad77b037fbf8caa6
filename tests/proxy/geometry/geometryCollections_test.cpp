// The geometry collections of a feature and of a representation on real NX geometry, made
// through the feature makers' rows: the counts and order of a block feature's lists and of a
// plate with a hole, the first body's edges before the second's, the empty lists of a datum
// feature and of a part without bodies, names, validity, owners and the refused attributes.
#include "topologyFixture.h"

#include "proxy/model/featureMakers.h"
#include "proxy/topology/NXGeometryItemC.h"

#include "proxies/cadFeatureDefinitionC.h"
#include "proxies/cadGeometryC.h"
#include "proxies/cadGeometryItemC.h"

#include "NXOpen/Features/Feature.h"
#include "NXOpen/TaggedObject.h"
#include "nxstandin/TestControl.h"
#include "uf_obj.h"

#include <set>
#include <string>
#include <vector>

namespace topologyTest {

namespace {

using KivoCadProxies::cadFeatureDefinitionC;
using KivoCadProxies::cadGeometryC;
using KivoCadProxies::cadVertexC;
using KivoCadProxies::UGNX::makeFeatureGeometry;
using KivoCadProxies::UGNX::makeRepresentationGeometry;
using KivoCadProxies::UGNX::NXGeometryItemC;
using proxyTest::thrownBy;

class geometryCollections : public topologyTestC {};

// Holds the four list lengths together, so one comparison covers them and a mismatch prints as one
// line through the stream operator. The item count is read from its own list rather than summed
// from the other three, which lets the tests check that it equals their sum.
struct countsS {
    uint64_t m_faces;
    uint64_t m_edges;
    uint64_t m_vertices;
    uint64_t m_items;
    friend bool operator==(const countsS&, const countsS&) = default;
    friend std::ostream& operator<<(std::ostream& out, const countsS& c) {
        return out << c.m_faces << " faces, " << c.m_edges << " edges, " << c.m_vertices
                   << " vertices, " << c.m_items << " items";
    }
};

// The values are listed in the order of the fields in countsS. All four are uint64_t, so a swapped
// pair would compile and compare the wrong lists.
countsS countsOf(cadGeometryC& geometry) {
    return {geometry.GetFaces().count(), geometry.GetEdges().count(),
            geometry.GetVertices().count(), geometry.GetItems().count()};
}

// The item types in list order, runs of one type written once with their length.
std::string itemRuns(cadGeometryC& geometry) {
    const auto items = geometry.GetItems();
    std::string runs;
    std::string last;
    int length = 0;
    // Runs one step past the end on purpose. A run is written only when a different type follows
    // it, and the extra pass supplies that change for the last run, which would otherwise be
    // missing from the text.
    for (uint64_t i = 0; i <= items.count(); ++i) {
        const std::string type = i < items.count() ? text(items.at(i)->GetGeometryItemType()) : "";
        // The length test keeps the first item from writing a run before one has been counted.
        if (type != last && length > 0) {
            runs += (runs.empty() ? "" : ", ") + last + " x" + std::to_string(length);
            // Set back to zero so that the increment below counts the item that starts the new run
            // as 1.
            length = 0;
        }
        last = type;
        ++length;
    }
    return runs;
}

// Gathers the positions as text in a set, so list order plays no part and equal positions collapse
// into one. A caller that must rule out duplicates has to check the vertex count as well.
std::set<std::string> vertexPoints(cadGeometryC& geometry) {
    std::set<std::string> points;
    const auto vertices = geometry.GetVertices();
    for (uint64_t i = 0; i < vertices.count(); ++i) {
        const ProxyPtrT<cadVertexC>& v = vertices.at(i);
        points.insert(text(vec3d(v->GetX(), v->GetY(), v->GetZ())));
    }
    return points;
}

std::string nxName(tag_t object) {
    // Zeroed beforehand because the status of the call is dropped: if nothing is written, the
    // result is still a terminated, empty string.
    char name[513] = {};
    (void)UF_OBJ_ask_name(object, name);
    return name;
}

} // namespace

TEST_F(geometryCollections, aBlockFeatureListsItsFacesEdgesAndCorners) {
    const tag_t feature = nxstandin::testctl::makeBlock(part(), 10, 20, 30);
    const ProxyPtrT<KivoCadProxies::cadFeatureDefinitionGeometryC> geometry =
        makeFeatureGeometry(feature);
    ASSERT_TRUE(geometry);
    // A box has 6 faces, 12 edges and 8 corners, and the item list holds them all: 6 + 12 + 8 =
    // 26.
    EXPECT_EQ(countsOf(*geometry), (countsS{6, 12, 8, 26}));
    EXPECT_EQ(itemRuns(*geometry), "cadFaceC x6, cadEdgeC x12, cadVertexC x8");
    // Each corner takes 0 or the full length on each axis, with lengths 10, 20 and 30, which gives
    // 2 x 2 x 2 = 8 points. Together with the vertex count of 8 this shows that no corner is
    // listed twice.
    const std::set<std::string> corners = {"0 0 0",  "10 0 0",  "0 20 0",  "10 20 0",
                                           "0 0 30", "10 0 30", "0 20 30", "10 20 30"};
    EXPECT_EQ(vertexPoints(*geometry), corners);
    EXPECT_EQ(geometry->GetGeometryType(), 2);
    EXPECT_EQ(text(geometry->GetObjectType()), "cadGeometryC");
    EXPECT_TRUE(geometry->IsValid());
    // Asked from NX instead of written out, so the check on the suffix does not depend on how NX
    // names a new feature.
    const std::string featureName =
        dynamic_cast<NXOpen::Features::Feature*>(NXOpen::NXObjectManager::Get(feature))
            ->GetFeatureName()
            .str();
    EXPECT_EQ(text(geometry->GetName()), featureName + "::FeatureGeometry");
    const ProxyPtrT<KivoCadProxies::cadObjectC> owner = geometry->GetOwner();
    auto* ownerFeature = dynamic_cast<cadFeatureDefinitionC*>(owner.get());
    ASSERT_NE(ownerFeature, nullptr);
    EXPECT_EQ(text(ownerFeature->GetFeatureType()), "cadUnknownFeatureDefinitionC");
    // The two overloads refuse differently: this one names the geometry class and the reason,
    // while the one with the extra dispatch argument gives the general Proxies error.
    EXPECT_EQ(
        thrownBy([&] { (void)geometry->AddAttribute(mzComStringC(u"a"), 0, 0, mzComVariantC()); }),
        "NXFeatureDefinitionGeometryC|Cannot add attributes to feature definition "
        "geometries.|-1");
    EXPECT_EQ(thrownBy([&] {
                  (void)geometry->AddAttribute(mzComStringC(u"a"), 0, 0, mzComVariantC(),
                                               mzIDispatchC());
              }),
              "Proxies|Invalid Operation|-1");
    EXPECT_EQ(geometry->GetAttributes().count(), 0);
}

TEST_F(geometryCollections, aPlateWithAHoleAndTwoBodiesInARepresentation) {
    (void)block(100, 50, 10);
    // The hole starts on the top face and runs down through the plate. It adds one wall face and
    // two rim edges with one vertex each, so the box's 6, 12 and 8 become 7, 14 and 10, or 31
    // items.
    drill({50, 25, 10}, {0, 0, -1}, 10, 20);
    const ProxyPtrT<KivoCadProxies::cadModelRepresentationGeometryC> plate =
        makeRepresentationGeometry(part());
    ASSERT_TRUE(plate);
    EXPECT_EQ(countsOf(*plate), (countsS{7, 14, 10, 31}));
    EXPECT_EQ(itemRuns(*plate), "cadFaceC x7, cadEdgeC x14, cadVertexC x10");
    EXPECT_EQ(plate->GetGeometryType(), 1);

    // Placed at x = 300, well away from the plate, so it stays a body of its own.
    const tag_t second = cylinder({300, 0, 0}, {0, 0, 1}, 20, 40);
    const std::vector<tag_t> plateEdges = bodyEdges(firstBody(part()));
    const std::vector<tag_t> cylinderEdges = bodyEdges(second);
    std::vector<tag_t> expected = plateEdges;
    expected.insert(expected.end(), cylinderEdges.begin(), cylinderEdges.end());
    // A new geometry is made after the cylinder exists. The geometry is a temporary here, so the
    // list has to stay usable after it is released.
    const auto edges = makeRepresentationGeometry(part())->GetEdges();
    std::vector<tag_t> listed;
    for (uint64_t i = 0; i < edges.count(); ++i) {
        // Native tags are compared rather than proxies, which makes the vector comparison check
        // both the order and the number of edges.
        listed.push_back(
            NXGeometryItemC::getNativeHandle(ProxyPtrT<cadGeometryItemC>(edges.at(i).get())));
    }
    EXPECT_EQ(listed, expected) << "the first body's edges, then the second's";
}

TEST_F(geometryCollections, datumsAndPartsWithoutBodiesHaveEmptyLists) {
    const tag_t datum = nxstandin::testctl::makeFeature(part(), "DATUM_PLANE", "P");
    const ProxyPtrT<KivoCadProxies::cadFeatureDefinitionGeometryC> ofDatum =
        makeFeatureGeometry(datum);
    EXPECT_EQ(ofDatum->GetEdges().count(), 0U);
    EXPECT_EQ(ofDatum->GetVertices().count(), 0U);
    // The face count is not pinned to a number here. With no edges and no vertices, the item list
    // may hold the faces and nothing else.
    EXPECT_EQ(ofDatum->GetItems().count(), ofDatum->GetFaces().count());
    EXPECT_TRUE(ofDatum->IsValid());

    // The part now contains the datum feature but no body, so empty lists go together with a valid
    // geometry.
    const ProxyPtrT<KivoCadProxies::cadModelRepresentationGeometryC> empty =
        makeRepresentationGeometry(part());
    EXPECT_EQ(countsOf(*empty), (countsS{0, 0, 0, 0}));
    EXPECT_TRUE(empty->IsValid());
    EXPECT_EQ(text(empty->GetName()), nxName(part()) + "::ModelGeometry");
    EXPECT_EQ(
        thrownBy([&] { (void)empty->AddAttribute(mzComStringC(u"a"), 0, 0, mzComVariantC()); }),
        "NXModelRepresentationGeometryC|Cannot add attributes to model representation "
        "geometries.|-1");
    EXPECT_EQ(text(empty->GetOwner()->GetObjectType()), "cadModelRepresentationC");

    // A null tag still yields a proxy. It reports itself invalid and answers with an empty name
    // and empty lists instead of throwing.
    const ProxyPtrT<KivoCadProxies::cadFeatureDefinitionGeometryC> ofNothing =
        makeFeatureGeometry(NULL_TAG);
    EXPECT_FALSE(ofNothing->IsValid());
    EXPECT_EQ(text(ofNothing->GetName()), "");
    EXPECT_EQ(countsOf(*ofNothing), (countsS{0, 0, 0, 0}));
    EXPECT_FALSE(makeRepresentationGeometry(NULL_TAG)->IsValid());
}

} // namespace topologyTest
