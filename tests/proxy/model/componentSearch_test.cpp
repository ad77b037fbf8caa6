// The component search: depth 0 looks at the start's own components, depth 1 one level
// further, a negative depth at the whole structure; paths "/" and "/A/"; a start at the
// component a selection holds; a family row found without creating its member; a selection
// holding no component; and the NX selections the root's selection manager makes.

#include "proxy/model/componentSearch.h"

#include "proxy/model/ModelRepresentation.h"
#include "proxy/model/nxModelObjects.h"

#include "proxies/proxyConversions.h"

#include "NXOpen/Assemblies/Component.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "representationFixture.h"
#include "selectionTestObjects.h"

namespace KivoCadProxies::selectionTest {

/// A selection that keeps what it is given and is valid once it holds an object.
class searchSelectionC : public selectionBaseC {
public:
    // Depends on the object alone; a path or context without an object leaves the selection
    // invalid.
    bool IsValid() override { return static_cast<bool>(m_object); }
    int32_t SetContext(ProxyPtrT<kcp::cadModelRepresentationC> context) override {
        m_context = context;
        return 1;
    }
    mzComStringC GetComponentPath() override { return m_path; }
    int32_t SetComponentPath(mzComStringC path) override {
        m_path = path;
        return 1;
    }
    ProxyPtrT<kcp::cadObjectC> GetObject() override { return m_object; }
    int32_t SetObject(ProxyPtrT<kcp::cadObjectC> object) override {
        m_object = object;
        return 1;
    }

    // Public so that placesOf can compare the context directly; the interface above has a setter
    // for it but no getter.
    ProxyPtrT<kcp::cadModelRepresentationC> m_context;
    mzComStringC m_path;
    ProxyPtrT<kcp::cadObjectC> m_object;
};

} // namespace KivoCadProxies::selectionTest

namespace proxyTest {
namespace {

using KivoCadProxies::cadModelRepresentationC;
using KivoCadProxies::cadSelectionC;
using KivoCadProxies::selectionTest::searchSelectionC;

// Counts the selections made by the test's maker. SetUp resets it, and the last test expects 0 to
// show that another maker was at work.
int gSelectionsMade = 0;

// A plain function, because it is installed by its address and cannot carry state; hence the
// global counter. The root it receives is not needed.
ProxyPtrT<cadSelectionC> makeSearchSelection(KivoCadProxies::cadScriptingRootC*) {
    ++gSelectionsMade;
    return ProxyPtrT<cadSelectionC>(new searchSelectionC());
}

// "path@component tag" of each selection found, in order; the context must be self.
std::vector<std::string> placesOf(const mzComVariantArrayC& found,
                                  const cadModelRepresentationC* self) {
    // A selection of another class, or one whose context is not self, becomes "?" instead of being
    // skipped, so the count stays right and the comparison fails visibly. A component of tag 12
    // directly under the root reads "/@12".
    std::vector<std::string> places;
    for (int32_t i = 0; i < found.count(); ++i) {
        auto* selection =
            dynamic_cast<searchSelectionC*>(KivoCadProxies::variantToSelection(found[i]).get());
        if (selection == nullptr || selection->m_context.get() != self) {
            places.push_back("?");
            continue;
        }
        places.push_back(selection->m_path.toUtf8() + "@" +
                         std::to_string(madeOf(selection->m_object.get()).m_tag));
    }
    return places;
}

class componentSearch : public representationFixtureC {
protected:
    // The maker is installed for the whole program, so the replaced one is kept and TearDown puts
    // it back before the base class cleans up.
    void SetUp() override {
        representationFixtureC::SetUp();
        m_previousMaker = KivoCadProxies::UGNX::installSelectionMaker(&makeSearchSelection);
        gSelectionsMade = 0;
        makeStructure();
    }
    void TearDown() override {
        (void)KivoCadProxies::UGNX::installSelectionMaker(m_previousMaker);
        representationFixtureC::TearDown();
    }

    // An empty selection starts the search at self. The same self goes to placesOf, which checks
    // it as the context of each result.
    std::vector<std::string> search(const ProxyPtrT<cadModelRepresentationC>& self,
                                    const ProxyPtrT<cadSelectionC>& selection, tag_t wanted,
                                    int32_t depth) {
        return placesOf(self->SearchComponents(selection, representationOver(wanted), depth, {}),
                        self.get());
    }

    // The component of R below A, taken as A's first child. at(0) throws if A has no children, so
    // makeStructure must have run.
    tag_t cUnderA() const {
        auto* a = KivoCadProxies::UGNX::liveComponent(m_a);
        return a->GetChildren().at(0)->Tag();
    }

    KivoCadProxies::UGNX::selectionMakerFn m_previousMaker = nullptr;
};

// The assembly holds A, which refers to P, and B, which refers to Q; the component of R lies under
// A. The path names the place that holds the find and not the find itself, so A is found at "/"
// and the component of R at "/A/".
TEST_F(componentSearch, depthAndPathsFromTheRepresentationItself) {
    const ProxyPtrT<cadModelRepresentationC> assembly = representationOver(m_asm);
    const std::string underA = "/A/@" + std::to_string(cUnderA());
    struct caseS {
        const char* m_label;
        tag_t m_wanted;
        int32_t m_depth;
        std::vector<std::string> m_places;
    };
    const caseS cases[] = {
        {"R at depth 0: only A and B looked at", m_r, 0, {}},
        {"R at depth 1", m_r, 1, {underA}},
        {"R in the whole structure", m_r, -1, {underA}},
        {"Q at depth 0", m_q, 0, {"/@" + std::to_string(m_b)}},
        {"P at depth -1", m_p, -1, {"/@" + std::to_string(m_a)}},
    };
    for (const caseS& c : cases) {
        SCOPED_TRACE(c.m_label);
        EXPECT_EQ(search(assembly, {}, c.m_wanted, c.m_depth), c.m_places);
    }
}

// Starting at A, depth 0 already reaches the component of R, which takes depth 1 from the
// assembly. The path still counts from the assembly: "/" of the start plus A gives "/A/".
TEST_F(componentSearch, aSelectionStartsAtTheComponentItHolds) {
    const ProxyPtrT<cadModelRepresentationC> assembly = representationOver(m_asm);
    ProxyPtrT<searchSelectionC> start(new searchSelectionC());
    (void)start->SetComponentPath(mzComStringC(u"/"));
    (void)start->SetObject(KivoCadProxies::UGNX::makeFeatureProxy(
        KivoCadProxies::UGNX::featureKindE::Component, m_asm, m_a));
    const std::vector<std::string> places = {"/A/@" + std::to_string(cUnderA())};
    EXPECT_EQ(search(assembly, start, m_r, 0), places);
}

TEST_F(componentSearch, aSelectionHoldingNoComponentIsRefused) {
    ProxyPtrT<searchSelectionC> face(new searchSelectionC());
    (void)face->SetObject(
        ProxyPtrT<KivoCadProxies::cadObjectC>(new KivoCadProxies::modelTest::faceBaseC()));
    // A wrong start is an exception and not an empty result, which would look like "nothing
    // found".
    EXPECT_EQ(thrownBy([&] { (void)search(representationOver(m_asm), face, m_r, -1); }),
              "Proxies|Selection does not hold a component|-1");
}

// A component of the family template "M" naming one of its rows.
class familyRowComponentC : public KivoCadProxies::modelTest::componentFeatureBaseC {
public:
    // Keeps the pointer and does not copy the text, so the row name must outlive the object; the
    // test passes string literals.
    familyRowComponentC(tag_t templatePart, const char* row)
        : m_template(templatePart), m_row(row) {}
    mzComStringC GetName() override { return mzComStringC(m_row) + ":1"; }
    // Refers to the template and not to a member part. Which row is meant follows solely from
    // GetRepresentationName, "M80" for example, while GetName adds ":1".
    ProxyPtrT<KivoCadProxies::cadModelDefinitionC> GetReferencedModel() override {
        return modelOver(m_template);
    }
    mzComStringC GetRepresentationName() override { return mzComStringC(m_row); }

private:
    tag_t m_template;
    const char* m_row;
};

// A representation whose one component is familyRowComponentC.
class rowHolderC : public KivoCadProxies::modelTest::representationBaseC {
public:
    rowHolderC(tag_t templatePart, const char* row) : m_template(templatePart), m_row(row) {}
    // Makes a new component on each call, so nothing may depend on getting the same object twice.
    mzComVariantArrayC GetComponents() override {
        mzComVariantArrayC components;
        (void)components.append(KivoCadProxies::objectToVariant(
            ProxyPtrT<KivoCadProxies::cadComponentFeatureDefinitionC>(
                new familyRowComponentC(m_template, m_row))));
        return components;
    }

private:
    tag_t m_template;
    const char* m_row;
};

// In both cases the component names the very row that is wanted. M80 is found because its member
// exists; M90 gives no place, since finding it would mean making the member.
TEST_F(componentSearch, familyRowsAreLookedUpWithoutCreatingTheirMembers) {
    makeFamily();
    struct caseS {
        const char* m_row;
        int m_rowIndex;
        int32_t m_places;
    };
    // M80's member is made and loaded; M90's is not, and the search must not make it.
    for (const caseS& c : {caseS{"M80", 0, 1}, caseS{"M90", 1, 0}}) {
        SCOPED_TRACE(c.m_row);
        ProxyPtrT<cadModelRepresentationC> holder(new rowHolderC(m_template, c.m_row));
        // Calls the search function directly, because the holder is a test object and not a
        // representation over an NX part.
        const mzComVariantArrayC found = KivoCadProxies::UGNX::searchComponents(
            *holder, {}, representationOver(m_template, c.m_rowIndex), -1);
        EXPECT_EQ(found.count(), c.m_places);
    }
    // Checked after the loop, so it covers the search for M90 as well as the one for M80.
    EXPECT_FALSE(std::filesystem::exists(file("M90.prt"))) << "no member part written";
}

// The default maker asks the root's selection manager, so the search answers NX selections.
TEST_F(componentSearch, theRootsSelectionManagerMakesTheSelections) {
    (void)KivoCadProxies::UGNX::installSelectionMaker(nullptr);
    // From here the default maker is active, since nullptr was installed above; TearDown restores
    // the earlier one. The search for Q at depth 0 finds B, directly under the assembly, hence the
    // path "/".
    const ProxyPtrT<cadModelRepresentationC> assembly = representationOver(m_asm);
    const mzComVariantArrayC found = assembly->SearchComponents({}, representationOver(m_q), 0, {});
    ASSERT_EQ(found.count(), 1);
    const ProxyPtrT<cadSelectionC> selection = KivoCadProxies::variantToSelection(found[0]);
    ASSERT_TRUE(selection);
    EXPECT_STREQ(selection->classInfo()->m_className, "Selection");
    EXPECT_EQ(selection->GetComponentPath().toUtf8(), "/");
    EXPECT_TRUE(selection->IsValid());
    EXPECT_EQ(gSelectionsMade, 0) << "the test's own maker is not used";
}

} // namespace
} // namespace proxyTest
