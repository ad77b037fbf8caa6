// The NX placement fixture.

#include "placementFixture.h"

#include "placement/placementLoadStep.h"

#include "nxstandin/TestControl.h"

namespace placementTest {

// Sets up and tears down the session around each test: NX is reset at both ends, and the placement
// manager goes before the catalogue fixture does.
void placementFixtureC::SetUp() {
    nxstandin::testctl::resetSession();
    KivoCadXchg::makePlacementLoadObjects();
    catalogueFixtureC::SetUp();
}

void placementFixtureC::TearDown() {
    nxPlacementManager::Teardown();
    catalogueFixtureC::TearDown();
    nxstandin::testctl::resetSession();
}

} // namespace placementTest
