// The NX selection: what a selection made from an NX object holds (context, component path,
// point, and the object each NX type gives), the path as text and list with its refusals, the
// object and context setters with their errors, the text of an empty selection, the highlight,
// and the default path matrix.

#include "proxy/selection/Selection.h"

#include "proxy/features/ComponentFeatureDefinition.h"
#include "proxy/model/FeatureDefinition.h"
#include "proxy/model/ModelRepresentation.h"
#include "proxy/topology/NXGeometryItemC.h"

#include "proxies/proxyConversions.h"

#include "NXOpen/Assemblies/ComponentAssembly.h"
#include "NXOpen/BasePart.h"
#include "NXOpen/DisplayableObject.h"
#include "NXOpen/TaggedObject.h"
#include "uf_obj.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "modelTestObjects.h"
#include "nxstandin/Script.h"
#include "nxstandin/TestControl.h"
#include "selectionFixture.h"

namespace selectionTest {
namespace {

using KivoCadProxies::cadModelRepresentationC;
using KivoCadProxies::cadObjectC;
using KivoCadProxies::cadSelectionC;
using KivoCadProxies::UGNX::ComponentFeatureDefinition;
using KivoCadProxies::UGNX::ModelRepresentation;
using KivoCadProxies::UGNX::Selection;

// Makes the selection from NX's own object, so context, path and object are all worked out by the
// constructor and not by setters.
ProxyPtrT<cadSelectionC> selectionOf(tag_t tag) {
    return ProxyPtrT<cadSelectionC>(new Selection(NXOpen::NXObjectManager::Get(tag)));
}

ProxyPtrT<cadModelRepresentationC> representationOf(tag_t part) {
    return ProxyPtrT<cadModelRepresentationC>(new ModelRepresentation(part, -1));
}

// Component paths are built from the names the plug-in itself gives, so the tests take them from
// the feature definition instead of writing them out.
std::string nameOfComponent(tag_t owner, tag_t component) {
    return ProxyPtrT<ComponentFeatureDefinition>(new ComponentFeatureDefinition(owner, component))
        ->GetName()
        .toUtf8();
}

// Looks at what NX shows and not at the selection's flag, so a flag that is set without any effect
// is noticed.
bool isHighlighted(tag_t tag) {
    const std::vector<tag_t> shown = nxstandin::inspect::highlighted();
    return std::find(shown.begin(), shown.end(), tag) != shown.end();
}

// The tree is a chain: ASM holds A, A holds B and B holds C. C therefore has the path "/A/B/" with
// the real component names put in.
class selectionNX : public selectionFixtureC {
protected:
    void SetUp() override {
        selectionFixtureC::SetUp();
        makeThreeLevels();
        // The names can only be asked for once the assembly exists, so this follows
        // makeThreeLevels.
        m_nameA = nameOfComponent(m_asm, m_a);
        m_nameB = nameOfComponent(m_asm, m_b);
    }

    // A new selection in ASM (no path, no object).
    ProxyPtrT<cadSelectionC> inAssembly() {
        ProxyPtrT<cadSelectionC> selection(new Selection);
        // The result tells whether an object resolved, not whether the context was accepted: it is
        // 0 here because the selection has no object yet.
        EXPECT_EQ(selection->SetContext(representationOf(m_asm)), 0);
        return selection;
    }

    std::string m_nameA;
    std::string m_nameB;
};

TEST_F(selectionNX, aComponentThreeLevelsDeepHoldsThePathBelowTheRootAndTheFirstOrigin) {
    ASSERT_NE(m_nameA.find("A"), std::string::npos) << m_nameA;
    const ProxyPtrT<cadSelectionC> selection = selectionOf(m_c);
    EXPECT_TRUE(selection->IsValid());
    // Neither end of the chain is in the path: the root is the context, and C is the selected
    // object.
    EXPECT_EQ(selection->GetComponentPath().toUtf8(), "/" + m_nameA + "/" + m_nameB + "/");
    EXPECT_EQ(pathListText(*selection), m_nameA + "|" + m_nameB);
    const vec3d point = selection->GetPoint();
    // The point comes from the first component below the root, not from C, however deep the object
    // lies.
    EXPECT_EQ(featureTest::text(point), "10 20 30") << "the origin of A, below the root";
    // The context is the top assembly and not the part in which C was placed.
    EXPECT_EQ(partBehind(ProxyPtrT<cadObjectC>(selection->GetContext().get())), m_asm);
    EXPECT_EQ(tagBehind(selection->GetObject()), m_c);
    EXPECT_NE(dynamic_cast<Selection*>(selection.get())->native(), nullptr);
}

TEST_F(selectionNX, anObjectWithoutOwningPartLivesInTheWorkPart) {
    const tag_t line = nxstandin::testctl::makeObject(m_part, UF_line_type, 0, "L");
    // The NX object is fetched while the line still exists; after the deletion its tag could no
    // longer be looked up.
    NXOpen::TaggedObject* proxy = NXOpen::NXObjectManager::Get(line);
    ASSERT_EQ(UF_OBJ_delete_object(line), 0);
    const ProxyPtrT<cadSelectionC> selection(new Selection(proxy));
    // With no owning part to ask, the work part becomes the context. The selection is made without
    // an error but holds no object.
    EXPECT_EQ(partBehind(ProxyPtrT<cadObjectC>(selection->GetContext().get())), m_part);
    EXPECT_FALSE(selection->IsValid());
}

// Each label starts with the NX type number, followed by the subtype where it matters. For the
// supported types the tag that goes in must come out again; for the others the selection can be
// made, but asking for its object throws.
TEST_F(selectionNX, eachNXTypeGivesItsObject) {
    const tag_t point = nxstandin::testctl::makeObject(m_part, UF_point_type, 0, "P");
    const tag_t line = nxstandin::testctl::makeObject(m_part, UF_line_type, 0, "L");
    const tag_t assembly = dynamic_cast<NXOpen::BasePart*>(NXOpen::NXObjectManager::Get(m_asm))
                               ->ComponentAssembly()
                               ->Tag();
    const std::string unsupported = "Proxies|Object Type Currently Not Supported|-1";
    struct caseS {
        const char* m_label;
        tag_t m_tag;
        tag_t m_object; // the tag behind GetObject, 0 when it fails
    };
    const caseS cases[] = {
        {"63 component", m_c, m_c},
        {"70-0 body", m_body, m_body},
        {"70-2 face", m_face, m_face},
        {"70-3 edge", m_edge, m_edge},
        {"205 feature", m_extrude, m_extrude},
        {"65537 part", m_part, m_part},
        {"2 point", point, NULL_TAG},
        {"-1 component assembly", assembly, NULL_TAG},
        {"3 other", line, NULL_TAG},
    };
    for (const caseS& c : cases) {
        SCOPED_TRACE(c.m_label);
        const ProxyPtrT<cadSelectionC> selection = selectionOf(c.m_tag);
        // IsValid and GetObject have to agree: a selection is valid exactly when its object can be
        // given.
        EXPECT_EQ(selection->IsValid(), c.m_object != NULL_TAG);
        if (c.m_object == NULL_TAG) {
            EXPECT_EQ(thrownBy([&] { (void)selection->GetObject(); }), unsupported);
            continue;
        }
        EXPECT_EQ(tagBehind(selection->GetObject()), c.m_object);
    }
    // The object is of the representation class although the tag behind it, checked in the loop,
    // is the body's own and not the part's.
    EXPECT_NE(dynamic_cast<ModelRepresentation*>(selectionOf(m_body)->GetObject().get()), nullptr)
        << "a body is the representation of its part";
}

TEST_F(selectionNX, thePathAsTextAndAsListSetTheSame) {
    const std::string path = "/" + m_nameA + "/" + m_nameB + "/";
    // List entries are bare names; the slashes belong to the text form only.
    mzComVariantArrayC list;
    (void)list.append(mzComVariantC(mzComStringC::fromUtf8(m_nameA.c_str())));
    (void)list.append(mzComVariantC(mzComStringC::fromUtf8(m_nameB.c_str())));
    struct caseS {
        const char* m_label;
        std::function<int32_t(cadSelectionC&)> m_set;
    };
    const caseS cases[] = {
        {"text /A/B/",
         [&](cadSelectionC& s) {
             return s.SetComponentPath(mzComStringC::fromUtf8(path.c_str()));
         }},
        {"text A/B",
         [&](cadSelectionC& s) {
             // Leaves out only the leading slash, giving "A/B/", and the path must still read back
             // with both outer slashes.
             return s.SetComponentPath(mzComStringC::fromUtf8(path.substr(1).c_str()));
         }},
        {"list [A, B]", [&](cadSelectionC& s) { return s.SetComponentPathList(list); }},
    };
    for (const caseS& c : cases) {
        SCOPED_TRACE(c.m_label);
        const ProxyPtrT<cadSelectionC> selection = inAssembly();
        // The path is stored although the result is 0; as with the context, 0 only says that no
        // object resolved.
        EXPECT_EQ(c.m_set(*selection), 0) << "no object yet";
        EXPECT_EQ(selection->GetComponentPath().toUtf8(), path);
        EXPECT_EQ(pathListText(*selection), m_nameA + "|" + m_nameB);
        // The object below the path resolves.
        const ProxyPtrT<cadObjectC> c3(new ComponentFeatureDefinition(m_asm, m_c));
        // This works only if the path really leads to B, since C is looked for below it; the
        // result turns to 1 as the object is found.
        EXPECT_EQ(selection->SetObject(c3), 1);
        EXPECT_TRUE(selection->IsValid());
    }
}

TEST_F(selectionNX, aPathReplacesTheOldOneAndAFailedOneKeepsIt) {
    const ProxyPtrT<cadSelectionC> selection = inAssembly();
    // With the plain letters for the component names, the steps set "/A/", then "/A/B/", then
    // "/A/" again.
    const std::string pathA = "/" + m_nameA + "/";
    (void)selection->SetComponentPath(mzComStringC::fromUtf8(pathA.c_str()));
    (void)selection->SetComponentPath(mzComStringC::fromUtf8((pathA + m_nameB + "/").c_str()));
    // Appending would give A|A|B here.
    EXPECT_EQ(pathListText(*selection), m_nameA + "|" + m_nameB) << "replaced, not appended";
    (void)selection->SetComponentPath(mzComStringC::fromUtf8(pathA.c_str()));
    EXPECT_EQ(pathListText(*selection), m_nameA);

    // The first step, A, is found and only X is not, so the failure comes when part of the new
    // path is already resolved. None of it may reach the stored path.
    const std::string bad = pathA + "X/";
    EXPECT_EQ(
        thrownBy([&] { (void)selection->SetComponentPath(mzComStringC::fromUtf8(bad.c_str())); }),
        "Proxies|Invalid Component Path. Couldn't find component 'X' under 'PA'.|-1");
    EXPECT_EQ(pathListText(*selection), m_nameA) << "the old path is kept";
    // Here the very first step fails, so the error names the root ASM as the parent; above it
    // named PA, the part behind component A.
    EXPECT_EQ(thrownBy([&] { (void)selection->SetComponentPath(mzComStringC(u"/X/")); }),
              "Proxies|Invalid Component Path. Couldn't find component 'X' under 'ASM'.|-1");
    EXPECT_EQ(pathListText(*selection), m_nameA);

    // Without a context there is no root from which the names could be looked up, so the path is
    // refused before any search.
    const ProxyPtrT<cadSelectionC> empty(new Selection);
    EXPECT_EQ(thrownBy([&] { (void)empty->SetComponentPath(mzComStringC(u"/A/")); }),
              "Proxies|Context not set. Before setting the component path enter a valid context "
              "model representation.|-1");
}

TEST_F(selectionNX, objectsOfThePlugInRoundTrip) {
    using namespace KivoCadProxies;
    struct caseS {
        const char* m_label;
        tag_t m_context;
        ProxyPtrT<cadObjectC> m_object;
        tag_t m_tag;
    };
    // Each object is made by the plug-in's own classes. The context has to be the part that owns
    // it, which for the component is the assembly and for the rest the single part.
    const caseS cases[] = {
        {"face", m_part,
         ProxyPtrT<cadObjectC>(UGNX::NXGeometryItemC::createGeometryItem(m_face).get()), m_face},
        {"edge", m_part,
         ProxyPtrT<cadObjectC>(UGNX::NXGeometryItemC::createGeometryItem(m_edge).get()), m_edge},
        {"feature", m_part,
         ProxyPtrT<cadObjectC>(UGNX::createFeatureDefinition(m_part, m_extrude).get()), m_extrude},
        {"component", m_asm, ProxyPtrT<cadObjectC>(new ComponentFeatureDefinition(m_asm, m_a)),
         m_a},
    };
    for (const caseS& c : cases) {
        SCOPED_TRACE(c.m_label);
        ASSERT_TRUE(c.m_object);
        // The context must be set before the object, otherwise SetObject throws.
        const ProxyPtrT<cadSelectionC> selection(new Selection);
        (void)selection->SetContext(representationOf(c.m_context));
        EXPECT_EQ(selection->SetObject(c.m_object), 1);
        EXPECT_TRUE(selection->IsValid());
        EXPECT_EQ(tagBehind(selection->GetObject()), c.m_tag);
    }
    // An object of another part does not resolve and is cleared.
    const ProxyPtrT<cadSelectionC> elsewhere(new Selection);
    (void)elsewhere->SetContext(representationOf(m_asm));
    // An object of the right kind that is not found in the context gives 0 and an invalid
    // selection, not an error, so callers have to check the result.
    EXPECT_EQ(elsewhere->SetObject(cases[0].m_object), 0);
    EXPECT_FALSE(elsewhere->IsValid());
}

TEST_F(selectionNX, objectsAndContextsOfScriptsAreRefused) {
    using namespace KivoCadProxies;
    const std::string invalid = "Proxies|Given Model Representation Is Invalid|-1";
    // An object built on the plain base class, as a script would supply it: it has the right
    // interface but no NX part behind it.
    const ProxyPtrT<cadModelRepresentationC> scriptRepresentation(
        new modelTest::representationBaseC);
    const ProxyPtrT<cadSelectionC> selection(new Selection);
    // The missing context is reported first, although the object given would be refused as well.
    EXPECT_EQ(thrownBy([&] {
                  (void)selection->SetObject(ProxyPtrT<cadObjectC>(scriptRepresentation.get()));
              }),
              "Proxies|Context not set. Enter a valid context model representation before setting "
              "the target object.|-1");
    EXPECT_EQ(thrownBy([&] { (void)selection->SetContext(scriptRepresentation); }), invalid);
    // An empty pointer gets the same error as a foreign representation, so callers see a single
    // message for every unusable context.
    EXPECT_EQ(thrownBy([&] { (void)selection->SetContext({}); }), invalid);
    (void)selection->SetContext(representationOf(m_part));
    // The same object as before, but now that a context is set the check of the object itself is
    // reached and gives a different error.
    EXPECT_EQ(thrownBy([&] {
                  (void)selection->SetObject(ProxyPtrT<cadObjectC>(scriptRepresentation.get()));
              }),
              invalid);
    // A document is a kind of object the setter does not handle at all. This error carries the
    // method's name as its source, while the others say "Proxies".
    EXPECT_EQ(thrownBy([&] {
                  (void)selection->SetObject(ProxyPtrT<cadObjectC>(new modelTest::documentBaseC));
              }),
              "UGNX::SelectionImplC::setObject|Object Type Currently Not Supported|-1");
    // A face is a supported kind, so there is no error; without a tag it simply does not resolve,
    // which gives 0.
    EXPECT_EQ(selection->SetObject(ProxyPtrT<cadObjectC>(new modelTest::faceBaseC)), 0)
        << "a script's face has no NX tag";
    EXPECT_FALSE(selection->IsValid());
}

TEST_F(selectionNX, theSameContextAgainChangesNothing) {
    const ProxyPtrT<cadSelectionC> selection = selectionOf(m_face);
    // The highlight serves as a probe: resolving the object again would switch it back on, so its
    // absence later shows that no new resolution took place.
    EXPECT_EQ(selection->SetHighlight(true), 1);
    ASSERT_TRUE(isHighlighted(m_face));
    // Taken away behind the selection's back: only a new resolution would show it again.
    dynamic_cast<NXOpen::DisplayableObject*>(NXOpen::NXObjectManager::Get(m_face))->Unhighlight();
    // The representation is a new object for the same part, so the comparison must be by part and
    // not by pointer. The result is 1 because the object found earlier still stands.
    EXPECT_EQ(selection->SetContext(representationOf(m_part)), 1);
    EXPECT_FALSE(isHighlighted(m_face)) << "not resolved again";
    EXPECT_TRUE(selection->IsValid());
}

TEST_F(selectionNX, theHighlightFollowsTheFlag) {
    {
        const ProxyPtrT<cadSelectionC> selection = selectionOf(m_face);
        // Making a selection does not highlight anything by itself; the flag starts switched off.
        EXPECT_FALSE(isHighlighted(m_face));
        EXPECT_EQ(selection->SetHighlight(true), 1);
        EXPECT_TRUE(isHighlighted(m_face));
        EXPECT_EQ(selection->SetHighlight(false), 1);
        EXPECT_FALSE(isHighlighted(m_face));
        (void)selection->SetHighlight(true);
    }
    // The block ended with the highlight switched on, so only the release of the selection can
    // have removed it.
    EXPECT_FALSE(isHighlighted(m_face)) << "a released selection takes its highlight back";
}

TEST_F(selectionNX, anEmptySelectionAnswersItsDefaults) {
    // No context, path or object is set. The plain getters answer with defaults, while asking for
    // the object or the path matrix throws.
    const ProxyPtrT<cadSelectionC> selection(new Selection);
    EXPECT_FALSE(selection->IsValid());
    EXPECT_FALSE(selection->GetContext());
    EXPECT_EQ(selection->GetComponentPath().toUtf8(), "/");
    EXPECT_EQ(selection->GetComponentPathList().count(), 0);
    EXPECT_EQ(featureTest::text(selection->GetPoint()), "0 0 0");
    EXPECT_EQ(selection->GetObjectType().toUtf8(), "cadSelectionC");
    EXPECT_EQ(thrownBy([&] { (void)selection->GetObject(); }),
              "Proxies|Object Type Currently Not Supported|-1");
    EXPECT_EQ(selection->ToString().toUtf8(),
              "cadSelectionC{ Context: (void), Component Path: /, Object: (void) }");
    // The error comes from the base class's default, which the NX selection does not replace, so
    // callers have to expect it from any selection.
    EXPECT_EQ(thrownBy([&] { (void)selection->GetComponentPathMatrix(); }),
              "cadSelectionImplT::onGetComponentPathMatrix|Implement me in a derived class!|-1");
    // The point is a plain value: it can be set without a context or an object, and the result is
    // 1 all the same.
    EXPECT_EQ(selection->SetPoint(vec3d(1, 2, 3)), 1);
    EXPECT_EQ(featureTest::text(selection->GetPoint()), "1 2 3");
}

TEST_F(selectionNX, scriptsSeeTheSelectionClassAndItsIdentities) {
    const ProxyPtrT<Selection> selection(new Selection);
    EXPECT_STREQ(selection->classInfo()->m_className, "Selection");
    // The parent in the class information has to name the base class, as scripts can ask for the
    // selection under either name.
    EXPECT_STREQ(selection->classInfo()->m_parents[0]->m_className, "cadSelectionC");
    for (const char* identity : {"Selection", "cadSelectionC"}) {
        mzComCellS cell;
        // A result of 0 is COM's success code; each of the two names must be accepted as an
        // interface.
        EXPECT_EQ(selection->QueryInterface(mzIIDS(identity), cell), 0U) << identity;
        // Both names must lead to the same dispatch pointer, or a script would see one selection
        // as two different objects.
        EXPECT_EQ(cell.pointer, static_cast<mzIDispatch*>(selection.get())) << identity;
        // QueryInterface hands out a counted reference, so the cell is reset in each round;
        // otherwise the selection would never be freed.
        mzComCellReset(cell);
    }
}

} // namespace
} // namespace selectionTest
