// The factory of the NX topology objects and what every topology object answers alike: which
// tags make which proxy and with which owner, the native handle (also of objects that have
// none), the type texts per kind (and the edges' own hook), the defaults of the face kinds'
// templates, the attribute refusals, ToString, and a deleted object.
#include "topologyFixture.h"

#include "proxy/topology/NXEdgeC.h"
#include "proxy/topology/NXFaceC.h"
#include "proxy/topology/NXGeometryItemC.h"
#include "proxy/topology/NXVertexC.h"

#include "nxstandin/TestControl.h"
#include "uf_modl.h"
#include "uf_obj.h"
#include "uf_undo.h"

namespace topologyTest {

namespace {

using namespace KivoCadProxies;
using namespace KivoCadProxies::UGNX;
using proxyTest::thrownBy;

// An item a script (not NX) builds on a kind's template: the common hooks answered plainly.
template <class Impl> class scriptItemT : public Impl {
protected:
    // These four hooks are the part that does not depend on the kind of item. With them in place a
    // class below needs to add just the hooks of its own kind.
    ProxyPtrT<cadScriptingRootC> onGetScriptingRoot() override { return {}; }
    bool onIsValid() override { return true; }
    mzComStringC onGetName() override { return mzComStringC(u"script item"); }
    mzComVariantArrayC onGetAttributes() override { return {}; }
};

// An edge a script implements: it answers "cadEdgeC" but holds no NX edge.
class scriptEdgeC : public scriptItemT<cadUnknownEdgeImplT<cadUnknownEdgeC>> {
public:
    // The text claims an edge although the object is no NXEdgeC. The native handle must therefore
    // be found by the object's real class and not by this text.
    mzComStringC GetGeometryItemType() override { return mzComStringC(u"cadEdgeC"); }
    mzComStringC GetEdgeType() override { return mzComStringC(u"cadUnknownEdgeC"); }

protected:
    proxyListT<cadFaceC> onGetFaces() override { return {}; }
    proxyListT<cadVertexC> onGetVertices() override { return {}; }
};

// A face a script builds on a kind's template, with every hook but the orientation.
template <class Impl> class bareFaceT : public scriptItemT<Impl> {
public:
    // The orientation hook is left out on purpose, so that a call to it reaches the template's own
    // answer.
    mzComStringC GetGeometryItemType() override { return mzComStringC(u"cadFaceC"); }
    mzComStringC GetFaceType() override { return mzComStringC(u"bare"); }

protected:
    proxyListT<cadEdgeC> onGetEdges() override { return {}; }
    vectorC3d<double> onGetOrigin() override { return {}; }
    vectorC3d<double> onGetXDirection() override { return {}; }
    vectorC3d<double> onGetYDirection() override { return {}; }
    vectorC3d<double> onGetZDirection() override { return {}; }
    // A value that differs from zero, so the test can tell that this hook was reached.
    double onGetRadius() override { return 1.0; }
    double onGetLength() override { return 1.0; }
};

// Needs no members: the cylinder has no hook beyond those bareFaceT already answers, apart from
// the missing orientation.
class bareCylinderC : public bareFaceT<cadCylinderFaceImplT<cadCylinderFaceC>> {};

class bareConeC : public bareFaceT<cadConeFaceImplT<cadConeFaceC>> {
protected:
    // The angle is the one hook a cone has beyond the cylinder's. 0.5 is exact in binary, so the
    // test can compare it with plain equality.
    double onGetAngle() override { return 0.5; }
};

// The edge kind's own hook, as a class built on an NX edge reaches it.
template <class Edge> std::string edgeHookText(tag_t owner, tag_t edge) {
    // The hook is not public, so a local class derives from the edge class and exposes it. The
    // inherited constructors let it be built from owner and edge like its base.
    class hookC : public Edge {
    public:
        using Edge::Edge;
        // Edge is a template parameter, so the name has to be reached through this; a bare call
        // would not be looked up in the base.
        mzComStringC hookText() { return this->onGetEdgeType(); }
    };
    const ProxyPtrT<hookC> made(new hookC(owner, edge));
    return text(made->hookText());
}

class geometryItemTest : public topologyTestC {};

// The owner is read from the concrete NX classes. An item that is neither a face nor an edge gives
// NULL_TAG, which a check against the part then reports as a mismatch.
tag_t ownerOf(const ProxyPtrT<cadGeometryItemC>& item) {
    if (const auto* face = dynamic_cast<const NXFaceC*>(item.get())) {
        return face->getOwnerTag();
    }
    if (const auto* edge = dynamic_cast<const NXEdgeC*>(item.get())) {
        return edge->getOwnerTag();
    }
    return NULL_TAG;
}

} // namespace

TEST_F(geometryItemTest, theFactoryMakesFacesAndEdgesOnly) {
    const tag_t body = block(20, 20, 30);
    const tag_t face = bodyFaces(body)[0];
    const tag_t edge = bodyEdges(body)[0];
    const tag_t datumPlane = nxstandin::testctl::makeObject(part(), UF_datum_plane_type, 0, "DP");
    const tag_t feature = nxstandin::testctl::makeFeature(part(), "DATUM_AXIS", "AXIS");
    // The first five rows must give no proxy, among them real NX objects of other kinds as well as
    // tags without an object. A refusal is an empty pointer, not an exception.
    struct caseS {
        const char* what;
        tag_t tag;
        const char16_t* itemType; // nullptr: no proxy
    };
    const caseS cases[] = {
        {"a body", body, nullptr},       {"a datum plane", datumPlane, nullptr},
        {"a feature", feature, nullptr}, {"a tag NX never gave", 77, nullptr},
        {"no tag", NULL_TAG, nullptr},   {"a face", face, u"cadFaceC"},
        {"an edge", edge, u"cadEdgeC"},
    };
    for (const caseS& c : cases) {
        const ProxyPtrT<cadGeometryItemC> item = NXGeometryItemC::createGeometryItem(c.tag);
        if (c.itemType == nullptr) {
            EXPECT_FALSE(item) << c.what;
            // The rest of the loop uses the item, so a row without a proxy has to end here.
            continue;
        }
        ASSERT_TRUE(item) << c.what;
        // The expected text takes the same way through mzComStringC and text() as the answer, so
        // the two are compared in the same form.
        EXPECT_EQ(text(item->GetGeometryItemType()), text(mzComStringC(c.itemType))) << c.what;
        // Faces and edges share this object type; what tells them apart is the geometry item type
        // checked above.
        EXPECT_EQ(text(item->GetObjectType()), "cadGeometryItemC") << c.what;
        EXPECT_EQ(ownerOf(item), part()) << c.what << ": owned by the part";
        // The handle must be the very tag the proxy was made from, so a proxy can be traced back
        // to its NX object.
        EXPECT_EQ(NXGeometryItemC::getNativeHandle(item), c.tag) << c.what;
    }
}

TEST_F(geometryItemTest, eachRequestMakesANewProxyOverTheSameTag) {
    const tag_t face = bodyFaces(block(20, 20, 30))[0];
    const ProxyPtrT<cadGeometryItemC> first = NXGeometryItemC::createGeometryItem(face);
    const ProxyPtrT<cadGeometryItemC> second = NXGeometryItemC::createGeometryItem(face);
    ASSERT_TRUE(first && second);
    // The factory keeps no cache. Two proxies of one face are different objects, so whether they
    // mean the same face has to be decided by their tags, not by their pointers.
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(NXGeometryItemC::getNativeHandle(first), face);
    EXPECT_EQ(NXGeometryItemC::getNativeHandle(second), face);
}

TEST_F(geometryItemTest, itemsWithoutAnNxObjectHaveNoNativeHandle) {
    // The vertex is built from an owner and three coordinates, with no tag of its own that could
    // be answered.
    const ProxyPtrT<cadGeometryItemC> vertex(new NXVertexC(part(), 1, 2, 3));
    const ProxyPtrT<cadGeometryItemC> scripted(new scriptEdgeC);
    EXPECT_EQ(NXGeometryItemC::getNativeHandle(vertex), NULL_TAG);
    EXPECT_EQ(NXGeometryItemC::getNativeHandle(scripted), NULL_TAG);
    // An empty pointer is a valid argument and gives NULL_TAG like the items above, so callers
    // need no check beforehand.
    EXPECT_EQ(NXGeometryItemC::getNativeHandle(ProxyPtrT<cadGeometryItemC>()), NULL_TAG);
}

TEST_F(geometryItemTest, theKindsAnswerTheirTypeTexts) {
    const tag_t body = block(20, 20, 30);
    // The countersunk hole adds a cylinder, a cone and circular edges to the block's planes and
    // lines, so a single body holds the five kinds in the table.
    drill({10, 10, 30}, {0, 0, -1}, 10, 40, 16, 90);
    struct caseS {
        int nxType;
        bool face;
        const char* kindType;
    };
    const caseS cases[] = {
        {UF_MODL_PLANAR_FACE, true, "cadPlaneFaceC"},
        {UF_MODL_CYLINDRICAL_FACE, true, "cadCylinderFaceC"},
        {UF_MODL_CONICAL_FACE, true, "cadConeFaceC"},
        {UF_MODL_LINEAR_EDGE, false, "cadLineEdgeC"},
        {UF_MODL_CIRCULAR_EDGE, false, "cadArcEdgeC"},
    };
    for (const caseS& c : cases) {
        // The flag picks the list to search, since faces and edges have separate type codes and
        // separate proxies.
        const std::vector<tag_t> tags =
            c.face ? facesOfType(body, c.nxType) : edgesOfType(body, c.nxType);
        // Stops before tags[0] is read from an empty vector.
        ASSERT_FALSE(tags.empty()) << c.kindType;
        if (c.face) {
            const ProxyPtrT<cadFaceC> face = faceProxy(tags[0]);
            ASSERT_TRUE(face) << c.kindType;
            EXPECT_EQ(text(face->GetFaceType()), c.kindType);
            EXPECT_EQ(text(face->GetGeometryItemType()), "cadFaceC");
        } else {
            const ProxyPtrT<cadEdgeC> edge = edgeProxy(tags[0]);
            ASSERT_TRUE(edge) << c.kindType;
            EXPECT_EQ(text(edge->GetEdgeType()), c.kindType);
            EXPECT_EQ(text(edge->GetGeometryItemType()), "cadEdgeC");
        }
    }
    // The hook is also asked directly, apart from the public GetEdgeType used in the loop.
    const tag_t line = edgesOfType(body, UF_MODL_LINEAR_EDGE)[0];
    const tag_t circle = edgesOfType(body, UF_MODL_CIRCULAR_EDGE)[0];
    EXPECT_EQ(edgeHookText<NXLineEdgeC>(part(), line), "cadLineEdgeC");
    EXPECT_EQ(edgeHookText<NXArcEdgeC>(part(), circle), "cadArcEdgeC");
    // A straight edge is given to the unknown class on purpose: the hook's text comes from the
    // class and does not look at the geometry. Choosing the right class is thus left to whoever
    // creates the proxy.
    EXPECT_EQ(edgeHookText<NXUnknownEdgeC>(part(), line), "cadUnknownEdgeC")
        << "the class's text, whatever NX's edge";
}

TEST_F(geometryItemTest, theFaceTemplatesRefuseWhatAClassLeavesOut) {
    const ProxyPtrT<cadCylinderFaceC> cylinder(new bareCylinderC);
    const ProxyPtrT<cadConeFaceC> cone(new bareConeC);
    // The source names the template's own hook, not bareCylinderC, and the comparison is exact, so
    // the text has to stay letter for letter as the template gives it.
    EXPECT_EQ(thrownBy([&] { (void)cylinder->GetOrientation(); }),
              "CadCylinderFace::onGetOrientation|Implement Me|-1");
    EXPECT_EQ(thrownBy([&] { (void)cone->GetOrientation(); }),
              "CodConeFace::onGetOrientation|Implement Me|-1");
    // The mesh refusal comes with the general source "Proxies", unlike the orientation's, which
    // names the class and hook.
    EXPECT_EQ(thrownBy([&] { (void)cone->GetMesh(); }), "Proxies|Not Implemented|-1");
    EXPECT_EQ(cone->GetAngle(), 0.5) << "the class's own hooks answer";
    EXPECT_EQ(cylinder->GetRadius(), 1.0);
}

TEST_F(geometryItemTest, attributesAreEmptyAndRefusedWithTheClassAsSource) {
    const tag_t body = block(20, 20, 30);
    drill({10, 10, 30}, {0, 0, -1}, 10, 40, 16, 90);
    // The row holds the item through its proxy pointer, which keeps it alive until the loop is
    // done with it.
    struct caseS {
        ProxyPtrT<cadGeometryItemC> item;
        const char* refusal;
    };
    // Goes through the factory, so the concrete class named in each refusal is the one the factory
    // chose for that tag.
    const auto make = [](tag_t tag) { return NXGeometryItemC::createGeometryItem(tag); };
    const caseS cases[] = {
        {make(facesOfType(body, UF_MODL_PLANAR_FACE)[0]),
         "NXPlaneFaceC|Cannot add attributes to faces.|-1"},
        {make(facesOfType(body, UF_MODL_CYLINDRICAL_FACE)[0]),
         "NXCylinderFaceC|Cannot add attributes to faces.|-1"},
        {make(facesOfType(body, UF_MODL_CONICAL_FACE)[0]),
         "NXConeFaceC|Cannot add attributes to faces.|-1"},
        {make(edgesOfType(body, UF_MODL_LINEAR_EDGE)[0]),
         "NXLineEdgeC|Cannot add attributes to edges.|-1"},
        {make(edgesOfType(body, UF_MODL_CIRCULAR_EDGE)[0]),
         "NXArcEdgeC|Cannot add attributes to edges.|-1"},
        {ProxyPtrT<cadGeometryItemC>(new NXVertexC(part(), 0, 0, 0)),
         "NXVertexC|Cannot add attributes to vertices.|-1"},
    };
    for (const caseS& c : cases) {
        ASSERT_TRUE(c.item) << c.refusal;
        // The calls go through the general interface, so the same lines serve faces, edges and the
        // vertex.
        cadGeometryItemC& item = *c.item;
        // Reading attributes is allowed and gives an empty list; adding one is what throws. The
        // three ways of reading must agree on that.
        EXPECT_EQ(item.GetAttributes().count(), 0) << c.refusal;
        EXPECT_EQ(item.GetAttributesFilteredByFlags(0, 0, 0).count(), 0) << c.refusal;
        EXPECT_EQ(item.GetAttributesFilteredByName(mzComStringC(u"Color_R")).count(), 0);
        // This form is refused by the kind of item: the source is the concrete class and the text
        // says faces, edges or vertices.
        EXPECT_EQ(
            thrownBy([&] { (void)item.AddAttribute(mzComStringC(u"a"), 1, 1, mzComVariantC(1)); }),
            c.refusal);
        // The form with the extra argument is refused with one common text, the same for each row,
        // so its message does not tell which class was asked.
        EXPECT_EQ(thrownBy([&] {
                      (void)item.AddAttribute(mzComStringC(u"a"), 1, 1, mzComVariantC(1),
                                              mzIDispatchC());
                  }),
                  "Proxies|Invalid Operation|-1")
            << c.refusal;
        EXPECT_TRUE(item.GetScriptingRoot()) << c.refusal << ": the active root";
    }
}

TEST_F(geometryItemTest, aVertexIsAPointNamedVertex) {
    const ProxyPtrT<cadVertexC> vertex(new NXVertexC(part(), 1.5, -2, 3));
    // The name is the fixed word "Vertex", as there is no NX object to take a name from.
    EXPECT_EQ(text(vertex->ToString()), "cadGeometryItemC{ Valid: 1, Name: Vertex }");
    // The coordinates are stored as given and small enough in binary digits to be exact, so no
    // tolerance is needed.
    EXPECT_EQ(vertex->GetX(), 1.5);
    EXPECT_EQ(vertex->GetY(), -2);
    EXPECT_EQ(vertex->GetZ(), 3);
    // The vertex's validity hangs on its owner: without one it is invalid, but its coordinates are
    // its own and can still be read.
    const ProxyPtrT<cadVertexC> unowned(new NXVertexC(NULL_TAG, NXOpen::Point3d{4, 5, 6}));
    EXPECT_FALSE(unowned->IsValid());
    EXPECT_EQ(unowned->GetZ(), 6) << "an unowned vertex still answers its point";
}

TEST_F(geometryItemTest, aDeletedFaceIsInvalidAndEveryGetterThrows) {
    UF_UNDO_mark_id_t mark = 0;
    // The mark has to be set before the block is made. Undoing to it then removes the body with
    // its faces and edges while the proxies live on with their tags.
    ASSERT_EQ(UF_UNDO_set_mark(UF_UNDO_invisible, nullptr, &mark), 0);
    const tag_t body = block(20, 20, 30);
    drill({10, 10, 30}, {0, 0, -1}, 10, 40);
    const ProxyPtrT<cadFaceC> face = faceProxy(facesOfType(body, UF_MODL_CYLINDRICAL_FACE)[0]);
    const ProxyPtrT<cadEdgeC> edge = edgeProxy(edgesOfType(body, UF_MODL_CIRCULAR_EDGE)[0]);
    ASSERT_TRUE(face && edge);
    // Shows that the face was valid before the undo, so the false answer afterwards is the result
    // of the deletion.
    EXPECT_TRUE(face->IsValid());
    ASSERT_EQ(UF_UNDO_undo_to_mark(mark, nullptr), 0);
    EXPECT_FALSE(face->IsValid());
    EXPECT_FALSE(edge->IsValid());
    // The name of a deleted object is empty, which leaves the two spaces in front of the bracket.
    // ToString itself must not throw, even though the getters below do.
    EXPECT_EQ(text(face->ToString()), "cadGeometryItemC{ Valid: 0, Name:  }");
    // The casts still succeed, because the kind belongs to the C++ object and was settled when it
    // was made.
    auto* cylinder = dynamic_cast<cadCylinderFaceC*>(face.get());
    auto* arc = dynamic_cast<cadArcEdgeC*>(edge.get());
    ASSERT_TRUE(cylinder && arc);
    struct caseS {
        const char* what;
        std::function<void()> call;
        const char* error;
    };
    // The pair of quotes with nothing between them is the empty name again: building the message
    // must not fail on a deleted object. The source still names the concrete class. The arc's
    // radius and origin fail with the same texts as when a single NX call is made to fail on a
    // living edge.
    const caseS cases[] = {
        {"GetEdges", [&] { (void)face->GetEdges(); },
         "NXCylinderFaceC|Failed to read the edges of ''.|-1"},
        {"GetMesh", [&] { (void)face->GetMesh(); },
         "NXCylinderFaceC|Failed to read the mesh of ''.|-1"},
        {"GetRadius", [&] { (void)cylinder->GetRadius(); },
         "NXCylinderFaceC|Failed to read the cylinder radius of ''.|-1"},
        {"GetLength", [&] { (void)cylinder->GetLength(); },
         "NXCylinderFaceC|Failed to read the cylinder face length of ''.|-1"},
        {"GetOrigin", [&] { (void)cylinder->GetOrigin(); },
         "NXCylinderFaceC|Failed to read the origin point of cylinder face ''.|-1"},
        {"GetXDirection", [&] { (void)cylinder->GetXDirection(); },
         "NXCylinderFaceC|Failed to read the cylinder face X-direction of ''.|-1"},
        {"GetOrientation", [&] { (void)cylinder->GetOrientation(); },
         "NXCylinderFaceC|Failed to read the orientation of ''.|-1"},
        {"GetFaces", [&] { (void)edge->GetFaces(); },
         "NXArcEdgeC|Failed to read the faces of ''.|-1"},
        {"GetVertices", [&] { (void)edge->GetVertices(); },
         "NXArcEdgeC|Failed to read the end points of ''.|-1"},
        {"GetRadius of the arc", [&] { (void)arc->GetRadius(); },
         "NXArcEdgeC|Failed to read the arc data of ''.|-1"},
        {"GetOrigin of the arc", [&] { (void)arc->GetOrigin(); },
         "NXArcEdgeC|Failed to read the cone origin point of ''.|-1"},
    };
    for (const caseS& c : cases) {
        EXPECT_EQ(thrownBy(c.call), c.error) << c.what;
    }
    // Both ways to the handle are compared, the general one and the face's own. They must go on
    // answering for a deleted face, so getting a tag does not prove that the object still exists;
    // IsValid has to be asked for that.
    EXPECT_EQ(NXGeometryItemC::getNativeHandle(ProxyPtrT<cadGeometryItemC>(face.get())),
              NXFaceC::getNativeHandle(face))
        << "the handle stays the tag";
}

} // namespace topologyTest
