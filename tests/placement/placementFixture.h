// The fixture of the NX placement manager's and the strategies' tests: the catalogue fixture
// with a fresh NX session and the manager's singleton torn down after each test.
#pragma once

#include "placement/nxPlacementManager.h"

#include "catalogueFixture.h"

namespace placementTest {

class placementFixtureC : public catalogueFixtureC {
protected:
    void SetUp() override;
    void TearDown() override;
};

} // namespace placementTest
