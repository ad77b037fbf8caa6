// The facet mesh of a face as scripts receive it: the "MESHPART" tree of a planar face of two
// triangles (six unshared corners, numbered in order), triangle areas that add up to the face's
// area, an existing facet model read as it is, a model made for the call removed again (also
// when the walk fails half way), the faces of an occurrence meshed as their prototype's, and a
// catalogue that makes no meta object.
#include "topologyFixture.h"

#include "proxy/topology/NXFaceC.h"
#include "proxy/topology/faceMesh.h"

#include "proxies/proxyConversions.h"

#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"
#include "uf.h"
#include "uf_facet.h"
#include "uf_modl.h"

#include "kivocat/TestControl.h"

#include "meshTestSupport.h"

#include <algorithm>
#include <cmath>

namespace topologyTest {

namespace {

using namespace KivoCadProxies;
using namespace KivoCadProxies::UGNX;
using meshTestSupport::numbersOf;
using meshTestSupport::pathOf;
using meshTestSupport::pointsOf;

// The mesh tree a face's GetMesh answer views (alive while the answer is); 0 when it holds no
// meta object.
metaTreePtrT meshNode(const mzComVariantC& answer) {
    // The object must turn out valid before its tree is asked for, so an answer without one gives
    // 0. Tests that read the tree therefore assert on the node first.
    const mzIDispatchC object = variantToDispatch(answer);
    if (!object.isValid()) {
        return 0;
    }
    return kivocat::testctl::metaNode(kivocat::variantC(static_cast<mzIUnknown*>(object.get())));
}

// The patches' point (or normal) numbers, in patch order.
std::vector<std::vector<double>> patchNumbers(metaTreePtrT mesh, const char* list) {
    // One inner list per patch keeps the grouping visible: two triangles give {0, 1, 2} and {3, 4,
    // 5}, where a flat list would hide a wrong split.
    std::vector<std::vector<double>> numbers;
    const metaTreePtrT patches = pathOf(mesh, {"MESHPATCHES"});
    for (metaTreePtrT patch = metaApi::getFirstChild(patches); patch != 0;
         patch = metaApi::getNext(patch)) {
        numbers.push_back(numbersOf(pathOf(patch, {list})));
    }
    return numbers;
}

// Half the length of the cross product of two sides. The length drops the sign, so the corners may
// run either way round: (0,0,0), (20,0,0), (0,10,0) gives the normal (0, 0, 200) and the area 100.
double triangleArea(const vec3d& a, const vec3d& b, const vec3d& c) {
    const vec3d u = b - a;
    const vec3d v = c - a;
    const vec3d n(u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x);
    return 0.5 * std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
}

// Counts the facet models NX holds for the body. The array comes from NX and goes back through
// UF_free. A failed query marks the test as failed but does not stop it.
int modelsOf(tag_t body) {
    int count = 0;
    tag_t* models = nullptr;
    EXPECT_EQ(UF_FACET_ask_models_of_solid(body, &count, &models), 0);
    UF_free(models);
    return count;
}

class faceMeshTest : public topologyTestC {};

} // namespace

TEST_F(faceMeshTest, aPlanarFaceOfTwoTrianglesGivesSixCornersNumberedInOrder) {
    const tag_t body = block(20, 20, 30);
    const ProxyPtrT<cadFaceC> face = faceProxy(bodyFaces(body)[0]);
    // The answer stays in a local because the node points into the tree it holds; passing the call
    // straight to meshNode would leave the node dangling.
    const mzComVariantC answer = face->GetMesh();
    const metaTreePtrT mesh = meshNode(answer);
    ASSERT_NE(mesh, 0u);
    EXPECT_EQ(metaObjectC(mesh, 0).typeName().toUtf8(), "MESHPART");
    EXPECT_EQ(metaObjectC(mesh, 0).childCount(), 3) << "points, normals, patches and no more";
    EXPECT_EQ(pointsOf(pathOf(mesh, {"MESH3DPKS"})).size(), 6u);
    EXPECT_EQ(pointsOf(pathOf(mesh, {"MESH3DNORS"})).size(), 6u);
    // The numbers run on from one patch to the next, so the second triangle starts at 3 although
    // it shares two corners with the first. The normals carry the same numbers, one per corner.
    const std::vector<std::vector<double>> expected = {{0, 1, 2}, {3, 4, 5}};
    EXPECT_EQ(patchNumbers(mesh, "MPKNRS"), expected);
    EXPECT_EQ(patchNumbers(mesh, "MNORNRS"), expected);
}

TEST_F(faceMeshTest, theTrianglesOfEachPlanarFaceCoverItsArea) {
    const tag_t body = block(20, 10, 30);
    for (const tag_t tag : bodyFaces(body)) {
        const ProxyPtrT<cadFaceC> face = faceProxy(tag);
        const mzComVariantC answer = face->GetMesh(); // holds the tree while it is read
        const metaTreePtrT mesh = meshNode(answer);
        ASSERT_NE(mesh, 0u);
        const std::vector<vec3d> points = pointsOf(pathOf(mesh, {"MESH3DPKS"}));
        // The sum below takes the points in threes, so a count that is no multiple of three would
        // silently drop the rest.
        ASSERT_EQ(points.size() % 3, 0u);
        double area = 0.0;
        // The test is written as i + 2 < size because size - 2 would wrap round for an empty list.
        // A 20 × 10 side adds two triangles of 100 each, which makes 200.
        for (size_t i = 0; i + 2 < points.size(); i += 3) {
            area += triangleArea(points[i], points[i + 1], points[i + 2]);
        }
        // The sides are 20 × 10, 20 × 30 and 10 × 30.
        const bool known = std::fabs(area - 200) < 1e-9 || std::fabs(area - 600) < 1e-9 ||
                           std::fabs(area - 300) < 1e-9;
        EXPECT_TRUE(known) << area;
    }
}

TEST_F(faceMeshTest, anExistingFacetModelIsReadAndLeftAlone) {
    const tag_t body = block(20, 20, 30);
    tag_t model = NULL_TAG;
    // The model is made before recording starts, so this call to UF_FACET_facet_solid does not
    // count among those the journal is checked for.
    ASSERT_EQ(UF_FACET_facet_solid(body, nullptr, &model), 0);
    nxstandin::testctl::recordCalls(true);
    const mzComVariantC answer = faceProxy(bodyFaces(body)[1])->GetMesh();
    const metaTreePtrT mesh = meshNode(answer);
    nxstandin::testctl::recordCalls(false);
    ASSERT_NE(mesh, 0u);
    EXPECT_EQ(pointsOf(pathOf(mesh, {"MESH3DPKS"})).size(), 6u);
    // Still one model: GetMesh neither added a second one nor removed the one it found. The two
    // journal counts below check the same from the side of the calls made.
    EXPECT_EQ(modelsOf(body), 1);
    const std::vector<std::string> calls = nxstandin::inspect::callJournal();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "UF_FACET_facet_solid"), 0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "UF_UNDO_undo_to_mark"), 0);
    EXPECT_TRUE(nxstandin::inspect::undoMarks().empty()) << "the call's mark is deleted";
}

TEST_F(faceMeshTest, aModelMadeForTheCallIsGoneAfterItAlsoWhenTheWalkFails) {
    const tag_t body = block(20, 20, 30);
    // One proxy serves all four cases, so the validity check at the end of the loop also shows
    // that no earlier case undid the block or its face.
    const ProxyPtrT<cadFaceC> face = faceProxy(bodyFaces(body)[2]);
    struct caseS {
        const char* what;
        const char* failing; // nullptr: nothing fails
        // How many calls succeed before the failing one. With 1, the first facet is still reached
        // and the second is not, which leaves one triangle, that is 3 points.
        int skip;
        size_t points;
    };
    const caseS cases[] = {
        {"a whole walk", nullptr, 0, 6},
        {"the second facet cannot be reached", "UF_FACET_cycle_facets_in_face", 1, 3},
        {"the face is not found in the model", "UF_FACET_ask_face_id_of_solid_face", 0, 0},
        {"NX cannot facet the solid", "UF_FACET_facet_solid", 0, 0},
    };
    for (const caseS& c : cases) {
        if (c.failing != nullptr) {
            nxstandin::testctl::failNext(c.failing, 1, 1, c.skip);
        }
        const mzComVariantC answer = face->GetMesh();
        const metaTreePtrT mesh = meshNode(answer);
        // A failure still has to give a tree, merely one with fewer points or none; the failing
        // cases expect 3, 0 and 0.
        ASSERT_NE(mesh, 0u) << c.what;
        EXPECT_EQ(pointsOf(pathOf(mesh, {"MESH3DPKS"})).size(), c.points) << c.what;
        EXPECT_EQ(modelsOf(body), 0) << c.what << ": the model is undone";
        EXPECT_TRUE(nxstandin::inspect::undoMarks().empty()) << c.what;
        EXPECT_TRUE(face->IsValid()) << c.what << ": nothing made before the call is undone";
    }
}

TEST_F(faceMeshTest, anOccurrencesFaceGivesItsPrototypesMesh) {
    const tag_t body = block(20, 20, 30);
    const tag_t prototype = bodyFaces(body)[0];
    // This saves the part and makes an assembly the work part, so the prototype face is picked
    // beforehand, while its body is at hand.
    const tag_t occurrence = occurrenceInAssembly(prototype);
    ASSERT_NE(occurrence, NULL_TAG);
    // Were both tags the same, the comparison of the two meshes below would prove nothing.
    ASSERT_NE(occurrence, prototype);

    const mzComVariantC seenAnswer = faceProxy(occurrence)->GetMesh();
    const mzComVariantC ownAnswer = faceProxy(prototype)->GetMesh();
    const metaTreePtrT seen = meshNode(seenAnswer);
    const metaTreePtrT own = meshNode(ownAnswer);
    ASSERT_NE(seen, 0u);
    ASSERT_NE(own, 0u);
    const std::vector<vec3d> seenPoints = pointsOf(pathOf(seen, {"MESH3DPKS"}));
    EXPECT_EQ(seenPoints.size(), 6u);
    // The component sits at (100, 0, 0), so points given in the assembly's coordinates would
    // differ by 100 in x and fail here.
    EXPECT_EQ(seenPoints, pointsOf(pathOf(own, {"MESH3DPKS"}))) << "the part's coordinates";
    EXPECT_EQ(modelsOf(body), 0);
}

TEST_F(faceMeshTest, withoutAMetaObjectTheAnswerHoldsNone) {
    const tag_t body = block(20, 20, 30);
    // The catalogue's factory is told to answer an empty variant before the mesh is asked for. The
    // facet model must be gone in this case too, as the last check shows.
    kivocat::testctl::answer(u"qtrtools.metaobjectfactory", u"Create", kivocat::variantC());
    const mzComVariantC answer = faceProxy(bodyFaces(body)[0])->GetMesh();
    EXPECT_FALSE(variantToDispatch(answer).isValid());
    EXPECT_EQ(modelsOf(body), 0);
}

} // namespace topologyTest
