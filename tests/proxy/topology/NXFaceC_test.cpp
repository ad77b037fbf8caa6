// The NX faces' geometry on real solids: a hole's cylinder (start, frame, radius, length and
// the orientation of a hole against a boss), a countersink's cone (apex, far-end radius, half
// angle, reversed Y and Z), a plane's point, normal and unit parameter directions, and every
// getter's failure text when NX cannot answer.
#include "topologyFixture.h"

#include "proxy/topology/NXFaceC.h"

#include "proxies/proxyConversions.h"

#include "nxstandin/TestControl.h"
#include "uf_csys.h"
#include "uf_modl.h"
#include "uf_modl_topo.h"
#include "uf_mtx.h"

#include <cmath>

namespace topologyTest {

namespace {

using namespace KivoCadProxies;
using namespace KivoCadProxies::UGNX;
using proxyTest::thrownBy;

double dotOf(const vec3d& a, const vec3d& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

double lengthOf(const vec3d& v) {
    return std::sqrt(dotOf(v, v));
}

vec3d negated(const vec3d& v) {
    return vec3d(-v.x, -v.y, -v.z);
}

// Row (0 or 1) of the ortho-normalised frame NX gives the face, read directly.
vec3d frameRowOf(tag_t face, int row) {
    // Goes to NX directly rather than through the proxy, so the tests have an independent value to
    // compare with. The matrix is stored row by row: row 1 is made of values 3, 4 and 5. The
    // normalising step works in place and has to come before the row is picked. The checks do not
    // stop the function, so a failed read still returns a vector, and the test is marked as
    // failed.
    tag_t matrix = NULL_TAG;
    double values[9] = {};
    EXPECT_EQ(UF_CSYS_ask_matrix_of_object(face, &matrix), 0);
    EXPECT_EQ(UF_CSYS_ask_matrix_values(matrix, values), 0);
    EXPECT_EQ(UF_MTX3_ortho_normalize(values), 0);
    return vec3d(values[3 * row], values[3 * row + 1], values[3 * row + 2]);
}

class faceTest : public topologyTestC {
protected:
    // The 20 × 20 × 30 block with a Ø10 hole through it along Z at (10, 10), countersunk to Ø16
    // at 90° when asked; answers its body.
    tag_t holedBlock(bool countersunk) {
        const tag_t body = block(20, 20, 30);
        // A countersink diameter of 0 asks for a plain hole; the angle 90 is passed in both cases.
        // As the depth 40 is more than the block's 30, the hole goes right through and its wall is
        // as long as the block is high.
        drill({10, 10, 30}, {0, 0, -1}, 10, 40, countersunk ? 16.0 : 0.0, 90);
        return body;
    }
};

} // namespace

TEST_F(faceTest, aHolesCylinderStartsAtItsBottomAndFacesInward) {
    const tag_t body = holedBlock(false);
    const ProxyPtrT<cadFaceC> face = faceProxy(facesOfType(body, UF_MODL_CYLINDRICAL_FACE)[0]);
    auto* wall = dynamic_cast<cadCylinderFaceC*>(face.get());
    ASSERT_NE(wall, nullptr);
    EXPECT_NEAR(wall->GetRadius(), 5.0, 1e-9);
    EXPECT_NEAR(wall->GetLength(), 30.0, 1e-9);
    const vec3d z = wall->GetZDirection();
    // NX may point the axis up or down, so just its being vertical is checked. The expected origin
    // below follows whichever sign was found.
    EXPECT_NEAR(std::fabs(z.z), 1.0, 1e-12);
    // the start lies half the length back from NX's middle point, against the axis
    const vec3d origin = wall->GetOrigin();
    // The middle of the wall is at z = 15 and half its length is 15. With the axis up the start is
    // 15 - 15 = 0, with the axis down it is 15 + 15 = 30.
    EXPECT_EQ(text(origin), text(vec3d(10, 10, z.z > 0 ? 0 : 30)));
    EXPECT_EQ(wall->GetOrientation(), 1) << "a hole's normal points at its axis";
    const vec3d x = wall->GetXDirection();
    const vec3d y = wall->GetYDirection();
    // X and Y are held against the axis the proxy itself gave, so these checks work for either
    // sign of Z.
    EXPECT_NEAR(dotOf(x, z), 0.0, 1e-9);
    EXPECT_NEAR(dotOf(y, z), 0.0, 1e-9);
    EXPECT_NEAR(lengthOf(x), 1.0, 1e-12);
    const tag_t tag = NXFaceC::getNativeHandle(face);
    // The cone test expects this same row with its sign turned, so the two kinds of face must not
    // share one rule for Y.
    EXPECT_EQ(text(y), text(frameRowOf(tag, 1))) << "the cylinder's Y is the row unchanged";

    // A solid cylinder standing at x = 60, clear of the block that ends at x = 20. Its curved face
    // is the same kind of surface as the hole's wall, but the material is on the inside, which is
    // what makes the orientation 2 instead of 1.
    const tag_t bossBody = cylinder({60, 0, 0}, {0, 0, 1}, 8, 5);
    const ProxyPtrT<cadFaceC> bossFace =
        faceProxy(facesOfType(bossBody, UF_MODL_CYLINDRICAL_FACE)[0]);
    auto* boss = dynamic_cast<cadCylinderFaceC*>(bossFace.get());
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->GetOrientation(), 2) << "a boss's normal points away from its axis";
    // The axis points up here, so going back half the height of 5 from the middle ends at the
    // base, z = 0.
    EXPECT_EQ(text(boss->GetOrigin()), text(vec3d(60, 0, 0)));
}

TEST_F(faceTest, aCountersinksConeAnswersItsApexAndItsFarEndRadius) {
    const tag_t body = holedBlock(true);
    const std::vector<tag_t> cones = facesOfType(body, UF_MODL_CONICAL_FACE);
    // The countersink must add exactly one cone; the reads below all use cones[0].
    ASSERT_EQ(cones.size(), 1u);
    const ProxyPtrT<cadFaceC> face = faceProxy(cones[0]);
    auto* cone = dynamic_cast<cadConeFaceC*>(face.get());
    ASSERT_NE(cone, nullptr);
    // The drill takes the full opening angle of 90°, while the proxy answers the half angle in
    // radians, so 45° or π/4.
    EXPECT_NEAR(cone->GetAngle(), kPi / 4, 1e-12);
    // The radius shrinks from 8 to 5, and at 45° the depth equals that difference: 3.
    EXPECT_NEAR(cone->GetLength(), 3.0, 1e-9) << "from Ø16 down to Ø10 at 45°";
    EXPECT_NEAR(cone->GetRadius(), 8.0, 1e-6) << "the radius at the wide end";
    // The wide end lies on the top face at z = 30 with radius 8. At 45° the surface closes 8
    // further down, at z = 22. That is below the face itself, which ends at z = 27, so the origin
    // is not a point of the face.
    EXPECT_EQ(text(cone->GetOrigin()), text(vec3d(10, 10, 22))) << "the apex on the axis";
    EXPECT_EQ(cone->GetOrientation(), 1);
    // NX's own answer is fetched to compare signs with, because the proxy does not pass the cone's
    // axis on as it is.
    double point[3] = {};
    double direction[3] = {};
    double box[6] = {};
    double radius = 0.0;
    double angle = 0.0;
    int type = 0;
    int sense = 0;
    ASSERT_EQ(
        UF_MODL_ask_face_data(cones[0], &type, point, direction, box, &radius, &angle, &sense), 0);
    // The proxy turns Z round from NX's direction.
    EXPECT_EQ(text(cone->GetZDirection()),
              text(negated(vec3d(direction[0], direction[1], direction[2]))));
    // Y is turned round together with Z while X stays. Reversing two axes keeps the frame
    // right-handed; changing just one of these signs would mirror it.
    EXPECT_EQ(text(cone->GetYDirection()), text(negated(frameRowOf(cones[0], 1))));
    EXPECT_EQ(text(cone->GetXDirection()), text(frameRowOf(cones[0], 0)));
}

TEST_F(faceTest, aPlaneAnswersItsPointNormalAndUnitDirections) {
    const tag_t body = holedBlock(false);
    // The hole leaves the planar faces on the block's six sides, so the loop sees normals along x,
    // y and z.
    for (const tag_t tag : facesOfType(body, UF_MODL_PLANAR_FACE)) {
        const ProxyPtrT<cadFaceC> face = faceProxy(tag);
        auto* plane = dynamic_cast<cadPlaneFaceC*>(face.get());
        ASSERT_NE(plane, nullptr);
        const vec3d normal = plane->GetNormal();
        const vec3d u = plane->GetUDirection();
        const vec3d v = plane->GetVDirection();
        EXPECT_NEAR(lengthOf(normal), 1.0, 1e-12);
        // The two parameter directions are answered as unit vectors, so a caller can use them
        // without normalising. Nothing here demands that u and v be perpendicular to each other,
        // just that both lie in the plane.
        EXPECT_NEAR(lengthOf(u), 1.0, 1e-12);
        EXPECT_NEAR(lengthOf(v), 1.0, 1e-12);
        EXPECT_NEAR(dotOf(u, normal), 0.0, 1e-9);
        EXPECT_NEAR(dotOf(v, normal), 0.0, 1e-9);
        const vec3d origin = plane->GetOrigin();
        // the point lies on one of the block's six planes
        const bool onBox = std::fabs(origin.x) < 1e-9 || std::fabs(origin.x - 20) < 1e-9 ||
                           std::fabs(origin.y) < 1e-9 || std::fabs(origin.y - 20) < 1e-9 ||
                           std::fabs(origin.z) < 1e-9 || std::fabs(origin.z - 30) < 1e-9;
        EXPECT_TRUE(onBox) << text(origin);
    }
}

TEST_F(faceTest, anOccurrencesFaceAnswersItsPrototypesGeometry) {
    const tag_t body = holedBlock(false);
    const tag_t prototype = facesOfType(body, UF_MODL_CYLINDRICAL_FACE)[0];
    const ProxyPtrT<cadFaceC> own = faceProxy(prototype);
    // The origin is read before the assembly is made, as the reference for the occurrence's
    // answer.
    const vec3d origin = dynamic_cast<cadCylinderFaceC*>(own.get())->GetOrigin();
    const tag_t occurrence = occurrenceInAssembly(prototype);
    ASSERT_NE(occurrence, NULL_TAG);
    const ProxyPtrT<cadFaceC> seen = faceProxy(occurrence);
    auto* wall = dynamic_cast<cadCylinderFaceC*>(seen.get());
    ASSERT_NE(wall, nullptr);
    // The proxy keeps two things apart: its identity is the occurrence's tag, while the geometry
    // it answers is that of the prototype.
    EXPECT_EQ(NXFaceC::getNativeHandle(seen), occurrence) << "the handle is the occurrence's";
    EXPECT_EQ(text(wall->GetOrigin()), text(origin)) << "in the part's coordinates";
    EXPECT_NEAR(wall->GetLength(), 30.0, 1e-9);
    const proxyListT<cadEdgeC> rims = seen->GetEdges();
    ASSERT_EQ(rims.count(), 2u);
    // Either rim will do, as both have their centre on the hole's axis and so share x = 10.
    auto* rim = dynamic_cast<cadArcEdgeC*>(rims.at(0).get());
    ASSERT_NE(rim, nullptr);
    // The rim comes from the occurrence's own edge list, so this shows that the rule of part
    // coordinates also holds for objects reached through the face.
    const vec3d centre = rim->GetOrigin();
    EXPECT_NEAR(centre.x, 10.0, 1e-9) << "not moved by the component's placement";
}

TEST_F(faceTest, aSphereIsAnUnknownFaceOfTheFaceInterfaceOnly) {
    const tag_t body = sphere({0, 0, 0}, 10);
    const std::vector<tag_t> faces = bodyFaces(body);
    ASSERT_EQ(faces.size(), 1u);
    const ProxyPtrT<cadFaceC> face = faceProxy(faces[0]);
    ASSERT_TRUE(face);
    EXPECT_EQ(text(face->GetFaceType()), "cadUnknownFaceC");
    // The type text says "cadUnknownFaceC" and yet the cast gives null, so code that meets such a
    // face has to go by the text and use the general face interface.
    EXPECT_EQ(dynamic_cast<cadUnknownFaceC*>(face.get()), nullptr) << "no script cast to it";
    EXPECT_EQ(dynamic_cast<cadPlaneFaceC*>(face.get()), nullptr);
    EXPECT_EQ(face->GetEdges().count(), 0u) << "a sphere has no edge (its seam is hidden)";
    EXPECT_EQ(NXFaceC::getNativeHandle(face), faces[0]);
    // The mesh does not depend on the kind of surface, so even a face without a geometry interface
    // must hand out an object here.
    const mzComVariantC mesh = face->GetMesh();
    EXPECT_TRUE(variantToDispatch(mesh).isValid()) << "any kind of face has its mesh";
}

TEST_F(faceTest, everyGetterFailsWithItsTextAndTheFacesName) {
    const tag_t body = holedBlock(true);
    const ProxyPtrT<cadFaceC> wallFace = faceProxy(facesOfType(body, UF_MODL_CYLINDRICAL_FACE)[0]);
    const ProxyPtrT<cadFaceC> coneFace = faceProxy(facesOfType(body, UF_MODL_CONICAL_FACE)[0]);
    // The countersunk block has a wall, a cone and planes, so one body serves the getters of all
    // three kinds.
    const ProxyPtrT<cadFaceC> planeFace = faceProxy(facesOfType(body, UF_MODL_PLANAR_FACE)[0]);
    auto* wall = dynamic_cast<cadCylinderFaceC*>(wallFace.get());
    auto* cone = dynamic_cast<cadConeFaceC*>(coneFace.get());
    auto* plane = dynamic_cast<cadPlaneFaceC*>(planeFace.get());
    // The table's lambdas use these pointers without a check of their own, so the test has to stop
    // here if a cast failed.
    ASSERT_TRUE(wall && cone && plane);
    struct caseS {
        const char* call; // the NX call that fails once
        int skip;         // calls of it that pass first
        std::function<void()> get;
        const char* source;
        const char* text;
    };
    // Finds the face that belongs to a row by the row's source text; a source that is neither the
    // cone's nor the plane's falls to the wall.
    const auto nameOf = [&](const std::string& source) {
        cadFaceC& face = source == "NXConeFaceC"    ? *coneFace
                         : source == "NXPlaneFaceC" ? *planeFace
                                                    : *wallFace;
        return text(face.GetName());
    };
    // A row ties a getter to an NX call it cannot do without and to the text that results. The
    // cylinder's origin has two rows on purpose: it needs the face data and also the length, to
    // step back half of it. When the uv box fails, the length's own text comes out instead of the
    // origin's.
    const caseS cases[] = {
        {"UF_MODL_ask_face_data", 0, [&] { (void)wall->GetRadius(); }, "NXCylinderFaceC",
         "Failed to read the cylinder radius of '"},
        {"UF_MODL_ask_face_data", 0, [&] { (void)wall->GetZDirection(); }, "NXCylinderFaceC",
         "Failed to read the cylinder Z-axis direction of '"},
        {"UF_MODL_ask_face_data", 0, [&] { (void)wall->GetOrigin(); }, "NXCylinderFaceC",
         "Failed to read the origin point of cylinder face '"},
        {"UF_MODL_ask_face_uv_minmax", 0, [&] { (void)wall->GetOrigin(); }, "NXCylinderFaceC",
         "Failed to read the cylinder face length of '"},
        {"UF_CSYS_ask_matrix_of_object", 0, [&] { (void)wall->GetYDirection(); }, "NXCylinderFaceC",
         "Failed to read the cylinder face Y-direction of '"},
        {"UF_MODL_ask_face_data", 0, [&] { (void)wall->GetOrientation(); }, "NXCylinderFaceC",
         "Failed to read the orientation of '"},
        {"UF_MODL_ask_face_min_radii", 0, [&] { (void)cone->GetRadius(); }, "NXConeFaceC",
         "Failed to read the cone radius of '"},
        {"UF_MODL_ask_face_props", 0, [&] { (void)cone->GetLength(); }, "NXConeFaceC",
         "Failed to read the cone face length of '"},
        {"UF_MODL_ask_face_data", 0, [&] { (void)cone->GetAngle(); }, "NXConeFaceC",
         "Failed to read the cone angle of '"},
        {"UF_MODL_ask_face_data", 0, [&] { (void)cone->GetOrigin(); }, "NXConeFaceC",
         "Failed to read the origin point of '"},
        {"UF_MODL_ask_face_data", 0, [&] { (void)cone->GetZDirection(); }, "NXConeFaceC",
         "Failed to read the cone Z-direction of '"},
        {"UF_CSYS_ask_matrix_values", 0, [&] { (void)cone->GetXDirection(); }, "NXConeFaceC",
         "Failed to read the cone X-direction of '"},
        {"UF_MTX3_ortho_normalize", 0, [&] { (void)cone->GetYDirection(); }, "NXConeFaceC",
         "Failed to read the cone Y-direction of '"},
        {"UF_MODL_ask_face_uv_minmax", 0, [&] { (void)plane->GetUDirection(); }, "NXPlaneFaceC",
         "Failed to read the uv box of '"},
        {"UF_MODL_ask_face_props", 0, [&] { (void)plane->GetVDirection(); }, "NXPlaneFaceC",
         "Failed to read the v direction of '"},
        {"UF_MODL_ask_face_data", 0, [&] { (void)plane->GetNormal(); }, "NXPlaneFaceC",
         "Failed to read the normal direction of '"},
        {"UF_MODL_ask_face_data", 0, [&] { (void)plane->GetOrigin(); }, "NXPlaneFaceC",
         "Failed to read the origin point of '"},
    };
    for (const caseS& c : cases) {
        // The skip count lets earlier calls of the same function through; with 0, as in the rows
        // above, the first call is the one that fails.
        nxstandin::testctl::failNext(c.call, 1, 1, c.skip);
        // The text in the table stops at the opening quote and the name is added here:
        // "NXConeFaceC|Failed to read the cone angle of '<name>'.|-1".
        EXPECT_EQ(thrownBy(c.get),
                  std::string(c.source) + "|" + c.text + nameOf(c.source) + "'.|-1")
            << c.call << " → " << c.text;
    }
    EXPECT_NEAR(wall->GetRadius(), 5.0, 1e-9) << "after the failures the reads answer again";

    // The cone's radius reads NX's face data, then its radii, then its length: when the data and
    // the length both fail, the length's own text is the one reported.
    nxstandin::testctl::failNext("UF_MODL_ask_face_data", 1, 2);
    // GetRadius gets past the first failed read of the face data and stops at the length, whose
    // error leaves unchanged. In the table above, a failure of the radii call gives the radius
    // text instead, so the order of the reads decides which message a caller sees.
    EXPECT_EQ(thrownBy([&] { (void)cone->GetRadius(); }),
              "NXConeFaceC|Failed to read the cone face length of '" + nameOf("NXConeFaceC") +
                  "'.|-1");
}

} // namespace topologyTest
