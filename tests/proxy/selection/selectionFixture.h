// The fixture of the NX selection tests: the feature proxies' fixture (a block part "datums"
// made the work part) with the block's body, a face, an edge and its extrude at hand, a
// three-level assembly ASM > A > B > C, and small readers of what a selection holds.
#pragma once

#include "proxies/cadObjectC.h"
#include "proxies/cadSelectionC.h"

#include "uf_defs.h"

#include <string>

#include "featureFixture.h"

namespace selectionTest {

class selectionFixtureC : public featureTest::featureFixtureC {
protected:
    void SetUp() override;

    /// The parts PC (a block), PB (C of PC), PA (B of PB) and ASM (A of PA placed at
    /// (10, 20, 30)), saved; m_asm and the components of ASM's tree m_a, m_b, m_c set.
    void makeThreeLevels();
    /// Closes every part and opens ASM again (its parts load below it); m_asm, m_a, m_b, m_c
    /// set anew.
    void reopenAssemblyAlone();

    tag_t m_body = NULL_TAG;    // the block's body in m_part
    tag_t m_face = NULL_TAG;    // its first face
    tag_t m_edge = NULL_TAG;    // its first edge
    tag_t m_extrude = NULL_TAG; // the feature that made the body
    tag_t m_asm = NULL_TAG;
    tag_t m_a = NULL_TAG;
    tag_t m_b = NULL_TAG;
    tag_t m_c = NULL_TAG;

private:
    void findComponents();
};

/// The NX tag behind an object a selection hands out (face, edge, feature, component or
/// representation of this module), 0 for anything else.
tag_t tagBehind(const ProxyPtrT<KivoCadProxies::cadObjectC>& object);
/// The part tag of a representation of this module (0 for none).
tag_t partBehind(const ProxyPtrT<KivoCadProxies::cadObjectC>& representation);
/// The names of a selection's component path list, joined by "|".
std::string pathListText(KivoCadProxies::cadSelectionC& selection);
/// "source|description|code" of what call threw (as proxyTest::thrownBy).
using proxyTest::thrownBy;

} // namespace selectionTest
