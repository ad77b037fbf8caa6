// The section marker attribute, the Teamcenter item name and description a new part takes from
// the creation options (or its number and revision), and the refresh of a part's database
// attributes, which does nothing outside Teamcenter.
#include "vormlib/ugattributes.h"

#include "model/meta/metaObjectC.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/NXException.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/PartLoadStatus.h"
#include "NXOpen/Session.h"
#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"
#include "uf_part.h"

#include <map>
#include <string>
#include <vector>

#include "creationWarnings.h"
#include "metaTestSupport.h"
#include "vormlibFixture.h"

using namespace vormlibTest;
namespace testctl = nxstandin::testctl;
namespace inspect = nxstandin::inspect;

namespace {

class partAttributes : public vormlibTestC {
protected:
    // Teamcenter with item 000123/A loaded.
    tag_t loadedItem() {
        // Teamcenter is switched on before the item is made and opened, since the @DB name
        // addresses the item by number and revision. The item starts with TITLE only, so the DB_
        // attributes checked later come from the call under test.
        testctl::setTeamcenterActive(true);
        testctl::makePdmItem("000123", "A", {{"TITLE", "Bracket"}});
        NXOpen::PartLoadStatus* status = nullptr;
        NXOpen::BasePart* part =
            NXOpen::Session::GetSession()->Parts()->OpenBase("@DB/000123/A", &status);
        delete status;
        return part->Tag();
    }
    // Reads the item afresh at each call and returns a copy, so an assertion after a write sees
    // the new state. An attribute that is missing reads as an empty string through the index
    // operator.
    std::map<std::string, std::string> itemAttributes() const {
        for (const inspect::pdmItemInfoC& item : inspect::pdm().items) {
            if (item.number == "000123") {
                return item.attributes;
            }
        }
        return {};
    }
};

TEST_F(partAttributes, theSectionMarkerIsWrittenOnlyWhenAsked) {
    // With false the part must stay without any attribute; the marker is not written with some
    // other value.
    setSectionComponentAttr(false, workPart());
    EXPECT_TRUE(inspect::attributes(workPart()).empty());
    setSectionComponentAttr(true, workPart());
    const std::vector<inspect::attributeInfoC> attributes = inspect::attributes(workPart());
    // Exactly one attribute proves that the marker brings no others along.
    ASSERT_EQ(attributes.size(), 1U);
    EXPECT_EQ(attributes[0].title, "SECTION-COMPONENT");
    EXPECT_EQ(attributes[0].type, 5);
    EXPECT_EQ(attributes[0].values, std::vector<std::string>{"NO"});
    EXPECT_EQ(inspect::liveBuilders(), 0);
}

TEST_F(partAttributes, itemNameAndDescriptionComeFromTheOptionsOrTheNumberAndRevision) {
    (void)loadedItem();
    // Without options the values come from the part name: @DB/000123/A gives 000123 as the name
    // and A as the description.
    metaObjectC none = metaTestSupport::parsed("CREAOPTS(CREAOPTSETS())");
    EXPECT_EQ(setTeamcenterItemNameAndDescription(text("@DB/000123/A"),
                                                  mDocumentCreationOptionsC(none, -1)),
              1);
    EXPECT_EQ(itemAttributes()["DB_PART_NAME"], "000123");
    EXPECT_EQ(itemAttributes()["DB_PART_DESC"], "A");

    // The options differ from the number and revision that the first call stored, so the checks
    // below also show that existing values are overwritten.
    metaObjectC given = metaTestSupport::parsed(
        "CREAOPTS(CREAOPTSETS(CREAOPTSET(KEY(\"TC_ITEMNAME\") VAL(\"Bracket\")) "
        "CREAOPTSET(KEY(\"TC_ITEMDESCRIPTION\") VAL(\"Steel\"))))");
    EXPECT_EQ(setTeamcenterItemNameAndDescription(
                  text("@DB/000123/A"), mDocumentCreationOptionsC(given.getNodeHandle(), 0)),
              1);
    EXPECT_EQ(itemAttributes()["DB_PART_NAME"], "Bracket");
    EXPECT_EQ(itemAttributes()["DB_PART_DESC"], "Steel");
}

TEST_F(partAttributes, aPartWithoutItemAttributesIsAWarningAnd0) {
    // The path of a part that is really loaded. The second case therefore gets past the search for
    // the part and fails only at its data-management side.
    const std::string local = basePartOf(workPart())->FullPath().GetText();
    const struct {
        const char* label;
        std::string partName;
        std::string reason; // a part of the warning's reason
    } cases[] = {
        {"a part NX does not find", "not-loaded.prt", "not-loaded.prt"},
        {"a loaded part without a data-management side", local,
         "' has no Teamcenter data-management part"},
    };
    for (const auto& c : cases) {
        // Each case expects exactly one warning, so the log of the previous case has to be left
        // behind.
        markLog();
        metaObjectC none = metaTestSupport::parsed("CREAOPTS(CREAOPTSETS())");
        EXPECT_EQ(setTeamcenterItemNameAndDescription(
                      text(c.partName), mDocumentCreationOptionsC(none.getNodeHandle(), 0)),
                  0)
            << c.label;
        const std::vector<warningS> warnings = warningsIn(lines());
        ASSERT_EQ(warnings.size(), 1U) << c.label;
        EXPECT_EQ(warnings[0].level, 25) << c.label;
        EXPECT_EQ(warnings[0].message.rfind(
                      "Failed to set TC attributes 'Item Name' and 'Item Revision'. Reason: ", 0),
                  0U)
            << c.label;
        // The reason is searched anywhere in the message, which lets NX's own wording stand around
        // the part name.
        EXPECT_NE(warnings[0].message.find(c.reason), std::string::npos)
            << c.label << ": " << warnings[0].message;
    }
}

TEST_F(partAttributes, theDatabaseAttributesAreRefreshedOnlyUnderTeamcenter) {
    // Recording is on before the first call, so the loop below can show that the database
    // attributes were not touched at all, beyond the answer 0.
    testctl::recordCalls(true);
    EXPECT_EQ(applyTeamcenterAttributes(NULL_TAG), 0) << "outside Teamcenter";
    for (const std::string& call : inspect::callJournal()) {
        EXPECT_EQ(call.find("DatabaseAttributeManager"), std::string::npos) << call;
    }
    // The local part's tag is taken before the item is loaded, because workPart() is asked for the
    // current part and the test needs both.
    const tag_t local = workPart();
    const tag_t part = loadedItem();
    EXPECT_EQ(applyTeamcenterAttributes(part), 1);
    // Under Teamcenter the call is really made for the local part, and the exception is passed on
    // and not turned into a warning and 0.
    EXPECT_THROW((void)applyTeamcenterAttributes(local), NXOpen::NXException)
        << "a part outside the vault: NX's error goes to the caller";
    // Makes the item the current part, so that NULL_TAG stands for it. With the local part current
    // the next call would meet the error just seen.
    ASSERT_EQ(UF_PART_set_display_part(part), 0);
    EXPECT_EQ(applyTeamcenterAttributes(NULL_TAG), 1) << "the work part";
}

} // namespace
