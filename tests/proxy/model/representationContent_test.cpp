// What a representation holds: its features in NX's order followed by its components (none
// without a work view; the display and work parts as before, also when a proxy kind throws),
// one feature or component by name, and the components of a part, also of a part built into
// an assembly (the children of its first occurrence).

#include "proxy/model/ModelRepresentation.h"

#include "NXOpen/Assemblies/Component.h"
#include "NXOpen/BasePart.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/PartLoadStatus.h"
#include "NXOpen/Session.h"
#include "NXOpen/TaggedObject.h"
#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "representationFixture.h"

namespace proxyTest {
namespace {

using KivoCadProxies::cadModelRepresentationC;

// Adds a separate part, "other", to the structures of the base fixture and makes it the display
// part. The tests ask about different parts, so a call that switches the display or work part and
// does not switch back is noticed.
class representationContent : public representationFixtureC {
protected:
    void SetUp() override {
        representationFixtureC::SetUp();
        makeBlockWithDatum();
        makeStructure();
        m_other = blockPart("other");
        auto* other = dynamic_cast<NXOpen::BasePart*>(NXOpen::NXObjectManager::Get(m_other));
        // Must come last in the set-up, after the other parts are made, so that "other" is what
        // the tests find on display. The load status returned belongs to the caller.
        delete NXOpen::Session::GetSession()->Parts()->SetDisplay(other, false, false);
    }

    // The component C as A shows it in "ASM".
    tag_t cUnderA() const {
        // The children of A as seen from "ASM" are occurrences with tags of their own, so the tag
        // is asked for here. Without a child, at(0) throws instead of reading past the end.
        auto* a = dynamic_cast<NXOpen::Assemblies::Component*>(NXOpen::NXObjectManager::Get(m_a));
        return a->GetChildren().at(0)->Tag();
    }

    tag_t m_other = NULL_TAG;
};

// Has the signature of a maker in the feature table, so it can take the place of one there.
ProxyPtrT<KivoCadProxies::cadFeatureDefinitionC> throwingKind(tag_t, tag_t) {
    throw std::runtime_error("kind failed");
}

TEST_F(representationContent, featuresComeInNxsOrderFollowedByComponents) {
    // The order is compared as well as the content. The extrude appears as "unknown", which is why
    // replacing that one maker is enough to make the same walk fail further down.
    const std::vector<madeS> block = {{"plane", m_plane}, {"unknown", m_extrude}};
    EXPECT_EQ(madeOf(representationOver(m_block)->GetFeatures()), block);
    const std::vector<madeS> assembly = {{"component", m_a}, {"component", m_b}};
    EXPECT_EQ(madeOf(representationOver(m_asm)->GetFeatures()), assembly);
    EXPECT_EQ(displayPart(), m_other);
    EXPECT_EQ(workPart(), m_other);
}

TEST_F(representationContent, withoutAWorkViewThereAreNoFeatures) {
    // The part is valid and has features, yet the answer must be an empty array and not an error.
    nxstandin::testctl::hideWorkView(m_block);
    EXPECT_EQ(representationOver(m_block)->GetFeatures().count(), 0);
    EXPECT_EQ(displayPart(), m_other);
    EXPECT_EQ(workPart(), m_other);
}

TEST_F(representationContent, theDisplayAndWorkPartComeBackWhenAProxyKindThrows) {
    // A changed copy of the current table: the other makers stay as they are. In this block the
    // plane comes before the extrude, so the exception arises in the middle of the walk, when the
    // display may already have been switched.
    KivoCadProxies::UGNX::featureMakersS rows = KivoCadProxies::UGNX::featureMakers();
    rows.m_unknown = &throwingKind;
    (void)KivoCadProxies::UGNX::installFeatureMakers(rows);
    // The exception must reach the caller with its text unchanged; restoring the display and work
    // part must not swallow it.
    EXPECT_EQ(thrownBy([&] { (void)representationOver(m_block)->GetFeatures(); }),
              "other|kind failed");
    EXPECT_EQ(displayPart(), m_other);
    EXPECT_EQ(workPart(), m_other);
}

TEST_F(representationContent, anInvalidRepresentationHasNoFeatures) {
    EXPECT_EQ(thrownBy([&] { (void)representationOver(NULL_TAG)->GetFeatures(); }),
              "Proxies|Call Failed. Representation Handle Is Not Valid.|-1");
}

TEST_F(representationContent, featuresAndComponentsAreFoundByName) {
    // Made before the table below, which needs its tag for the expected text.
    const tag_t named = makeNamedComponent();
    struct caseS {
        const char* m_label;
        ProxyPtrT<cadModelRepresentationC> m_representation;
        const char* m_name;
        std::string m_found;
    };
    const std::string plane = "plane@" + std::to_string(m_plane);
    // Kept in a variable of its own because the cases hold a plain pointer into it; a temporary
    // would be gone before the loop runs.
    const std::string planeName = nxstandin::inspect::features(m_block).front().name;
    // A name that is not found gives null, with a colon or without. An invalid tag also gives null
    // when a row is named (row 0), but throws when the representation stands for the part itself.
    const caseS cases[] = {
        {"a feature by NX's name", representationOver(m_block), planeName.c_str(), plane},
        {"an unknown name", representationOver(m_block), "NOTHING(7)", "null@0"},
        {"an unknown name with ':'", representationOver(m_block), "NOTHING:7", "null@0"},
        {"a component's name with ':'", representationOver(m_named), "A:1",
         "component@" + std::to_string(named)},
        {"an invalid member row", representationOver(NULL_TAG, 0), "A:1", "null@0"},
        {"an invalid part", representationOver(NULL_TAG), "A:1",
         "Proxies|Representation Handle Is Not Valid.|-1"},
    };
    for (const caseS& c : cases) {
        SCOPED_TRACE(c.m_label);
        std::string found;
        const std::string thrown = thrownBy([&] {
            const madeS made =
                madeOf(c.m_representation->GetFeatureByName(mzComStringC(c.m_name)).get());
            found = made.m_kind + "@" + std::to_string(made.m_tag);
        });
        // One expected text serves both outcomes: the found object when nothing was thrown,
        // otherwise the exception's text.
        EXPECT_EQ(thrown == "nothing" ? found : thrown, c.m_found);
    }
}

// Covers three kinds of part: an assembly lists its own components, a part placed in an assembly
// lists the children of its occurrence there, and a piece part has none. As with the search by
// name, an invalid tag with a row gives an empty answer, and without one it throws.
TEST_F(representationContent, componentsOfAnAssemblyOfAPlacedPartAndOfAPiecePart) {
    const std::vector<madeS> assembly = {{"component", m_a}, {"component", m_b}};
    EXPECT_EQ(madeOf(representationOver(m_asm)->GetComponents()), assembly);
    const std::vector<madeS> placed = {{"component", cUnderA()}};
    EXPECT_EQ(madeOf(representationOver(m_p)->GetComponents()), placed)
        << "the children of P's first occurrence, A";
    EXPECT_EQ(representationOver(m_r)->GetComponents().count(), 0);
    EXPECT_EQ(representationOver(NULL_TAG, 0)->GetComponents().count(), 0);
    EXPECT_EQ(thrownBy([&] { (void)representationOver(NULL_TAG)->GetComponents(); }),
              "Proxies|Representation Handle Is Not Valid.|-1");
}

TEST_F(representationContent, anAssemblyNxCannotGiveYetIsLoadedFullyAndAskedAgain) {
    // Recording starts before the call, so the journal holds what the call did.
    nxstandin::testctl::recordCalls(true);
    // Just the next request for the root component fails, so the second one, after loading, can
    // succeed and give both components.
    nxstandin::testctl::failNext("ComponentAssembly::RootComponent", 1);
    const std::vector<madeS> assembly = {{"component", m_a}, {"component", m_b}};
    EXPECT_EQ(madeOf(representationOver(m_asm)->GetComponents()), assembly);
    const std::vector<std::string> calls = nxstandin::inspect::callJournal();
    // The right components alone would not show how they were reached; the journal proves that the
    // part was fully loaded on the way.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "BasePart::LoadFully"), calls.end());
}

} // namespace
} // namespace proxyTest
