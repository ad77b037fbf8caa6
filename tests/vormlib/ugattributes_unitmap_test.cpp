// The unit map of the catalogue's options for "vormnx" ("UnitMap": unit word -> NX unit name)
// gives mapAttribute the units that are not among its short ones.
#include "vormlib/ugattributes.h"

#include "runtime/com/mzComEngine.h"

#include "nxstandin/TestQueries.h"

#include "kivocat/TestControl.h"
#include "kivocore/kivoTestControls.h"

#include <optional>
#include <string>

#include "vormlibFixture.h"

using namespace vormlibTest;

namespace {

class unitMapTest : public vormlibTestC {
protected:
    // The catalogue is installed before the engine starts. A failed assertion leaves SetUp at
    // once, so m_started becomes true only when the engine really runs.
    void SetUp() override {
        vormlibTestC::SetUp();
        ASSERT_EQ(kivocat::testctl::install({VORMNX_CATALOGUE_DATA, "", u"vormnx"}), "");
        ASSERT_EQ(mzComStartEngine(0), 0U);
        m_started = true;
    }
    // Runs even when SetUp stopped early, hence the flag. The order is the reverse of SetUp: the
    // engine stops before the framework and the catalogue are reset, and the base fixture goes
    // last.
    void TearDown() override {
        if (m_started) {
            (void)mzComStopEngine();
        }
        // The reset function is looked up by name at run time and comes back without its type, so
        // it is cast before the call.
        reinterpret_cast<kivoTestFrameworkResetFn>(
            kivoCoreTestAccess::symbol("kivoTestFrameworkReset"))();
        kivocat::testctl::reset();
        vormlibTestC::TearDown();
    }

    bool m_started = false;
};

TEST_F(unitMapTest, aWordOfTheUnitMapGivesItsNXUnit) {
    // The key is "cm" and the directive says CM, so the word is matched without regard to case.
    kivocat::testctl::setOption(u"vormnx", u"UnitMap", u"cm", kivocat::variantC(u"CentiMeter"));
    EXPECT_EQ(writeAttribute(text("Len"), text("1.5"), text("units.CM"), workPart()),
              attributeWriteE::Written);
    // Stays empty if no attribute has the title, which the assertion below reports before any
    // field is read.
    std::optional<nxstandin::inspect::attributeInfoC> written;
    for (const nxstandin::inspect::attributeInfoC& attribute :
         nxstandin::inspect::attributes(workPart())) {
        if (attribute.title == "Len") {
            written = attribute;
        }
    }
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(written->type, 4) << "a recognised unit makes a number";
    EXPECT_EQ(written->unit, "CentiMeter");
    EXPECT_EQ(written->values, std::vector<std::string>{"1.5"});
}

} // namespace
