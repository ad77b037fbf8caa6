// The fixture of the representation content tests: test feature proxies of each kind in the
// maker rows (a kind's interface over FeatureDefinition; components answer their part's model
// and leaf), the block part with a datum plane, an extrude and two groups, and the assembly
// "ASM" with components A (part P) and B (part Q), A holding C (part R).
#pragma once

#include "proxy/model/FeatureDefinition.h"
#include "proxy/model/featureMakers.h"

#include "proxies/cadFeatureDefinitionC.h"

#include "uf_defs.h"

#include <string>
#include <vector>

#include "modelFixture.h"
#include "modelTestObjects.h"

namespace KivoCadProxies::modelTest {

KV_TEST_NATIVE(componentFeatureBaseC, kcp::cadComponentFeatureDefinitionC, u"cadFeatureDefinitionC",
               KV_TEST_ROWS(CAD_FEATURE_DEFINITION_ROWS)
                   KV_TEST_ROWS(CAD_COMPONENT_FEATURE_DEFINITION_ROWS))
KV_TEST_NATIVE(unknownFeatureBaseC, kcp::cadFeatureDefinitionC, u"cadFeatureDefinitionC",
               KV_TEST_ROWS(CAD_FEATURE_DEFINITION_ROWS))

} // namespace KivoCadProxies::modelTest

namespace proxyTest {

/// The kind a test proxy was made as.
struct testKindS {
    std::string m_kind;
};

/// A test proxy of one kind: the kind's interface, its name and validity from FeatureDefinition.
template <class Base>
class testKindT : public Base, public KivoCadProxies::UGNX::FeatureDefinition, public testKindS {
public:
    testKindT(const char* kind, tag_t owner, tag_t tag)
        : FeatureDefinition(owner, tag), testKindS{kind} {}

    mzComStringC GetName() override { return FeatureDefinition::onGetName(); }
    bool IsValid() override { return FeatureDefinition::onIsValid(); }
};

/// A component proxy: its model is the model definition of the component's part, its
/// representation name the part's leaf.
class testComponentC : public testKindT<KivoCadProxies::modelTest::componentFeatureBaseC> {
public:
    using testKindT::testKindT;

    ProxyPtrT<KivoCadProxies::cadModelDefinitionC> GetReferencedModel() override;
    mzComStringC GetRepresentationName() override;
};

/// The kind ("plane", "axis", "csys", "unknown", "component") and tag of a proxy; "null" for
/// none, "other" for an object that is no test proxy.
struct madeS {
    std::string m_kind;
    tag_t m_tag = NULL_TAG;
    friend bool operator==(const madeS&, const madeS&) = default;
    friend std::ostream& operator<<(std::ostream& out, const madeS& m) {
        return out << m.m_kind << "@" << m.m_tag;
    }
};
madeS madeOf(const KivoCadProxies::cadObjectC* object);
std::vector<madeS> madeOf(const mzComVariantArrayC& array);

class representationFixtureC : public modelFixtureC {
protected:
    void SetUp() override;
    void TearDown() override;

    /// The block part "block" with a datum plane after its extrude and the groups "G1" and
    /// "G2" of the extrude; m_block, m_extrude, m_plane (the plane's feature) set.
    void makeBlockWithDatum();
    /// The parts R, Q, P (holding C of R) and ASM (A of P, B of Q); m_asm, m_p, m_q, m_r,
    /// m_a, m_b set.
    void makeStructure();
    /// The assembly "N" (m_named) with one component "A:1" of R; answers the component.
    tag_t makeNamedComponent();
    /// NX's work and display parts.
    static tag_t workPart();
    static tag_t displayPart();
    static void makeWork(tag_t part);

    KivoCadProxies::UGNX::featureMakersS m_previousRows;
    tag_t m_block = NULL_TAG;
    tag_t m_extrude = NULL_TAG;
    tag_t m_plane = NULL_TAG;
    tag_t m_asm = NULL_TAG;
    tag_t m_p = NULL_TAG;
    tag_t m_q = NULL_TAG;
    tag_t m_r = NULL_TAG;
    tag_t m_a = NULL_TAG;
    tag_t m_b = NULL_TAG;
    tag_t m_named = NULL_TAG;
};

} // namespace proxyTest
