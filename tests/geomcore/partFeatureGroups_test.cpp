// Tests of the feature groups of a built part: the features a build made gathered into named
// feature sets (read back from the NX stand-in), the template's features left out, one set per
// body when several bodies keep features, parent chains, groups that exist already, and the
// warnings of settings that name no group or find nothing.

#include "buildercommon/readCreationOptions.h"
#include "geomcore/part/partExtras.h"

#include "vormlib/uggeomtools.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/Datum.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/PartLoadStatus.h"
#include "NXOpen/Session.h"
#include "kivoCoreTestAccess.h"
#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"
#include "uf_modl.h"
#include "uf_modl_feat.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "partCommandFixture.h"

namespace {

using namespace partCommandTest;
namespace inspect = nxstandin::inspect;

// The tests open the seed part, add features behind the template's last one, and run
// "feature_group" settings through the settings reader into partSteps::createFeatureGroups. The
// sets are then read back by name and compared with the tags of the features made. The step
// answers 0 when it made a set and 1 when it made none, even if it extended existing ones. Tests
// that check messages first raise the log level and mark the log, and only then call the step. The
// first test goes another way: it runs a whole build and reads the groups from the reopened part.
tag_t setNamed(const std::string& name) {
    std::string text = name;
    tag_t set = NULL_TAG;
    EXPECT_EQ(UF_MODL_ask_set_from_name(text.data(), &set), 0);
    return set;
}

// The members of the part's feature set of that name; empty when there is none.
std::vector<tag_t> membersOf(tag_t part, const std::string& name) {
    // The name lookup takes no part, so the tag it finds is matched against this part's own
    // features. A set that belongs elsewhere therefore gives an empty list.
    const tag_t set = setNamed(name);
    for (const inspect::featureInfoC& feature : inspect::features(part)) {
        // The NULL_TAG test keeps an unknown name from ever matching a feature.
        if (feature.tag == set && set != NULL_TAG) {
            return feature.members;
        }
    }
    return {};
}

// Nested sets count one by one: Axes inside Reference inside Top gives 3.
int setCount(tag_t part) {
    const std::vector<inspect::featureInfoC> features = inspect::features(part);
    return static_cast<int>(std::count_if(features.begin(), features.end(),
                                          [](const auto& f) { return f.type == "FSET"; }));
}

// Makes a datum axis parallel to Z through (x, 0, 0) and returns the tag of the feature that owns
// it, not of the axis itself, because groups hold features. After a failure the expectation is
// recorded and NULL_TAG comes back.
tag_t axisFeature(const std::string& name, double x) {
    NXOpen::DatumAxis* axis =
        createNXDatumAxis(mzComStringC::fromUtf8(name.c_str()), vectorC3d<double>(x, 0.0, 0.0),
                          vectorC3d<double>(x, 0.0, 10.0));
    EXPECT_NE(axis, nullptr) << name;
    tag_t feature = NULL_TAG;
    if (axis != nullptr) {
        EXPECT_EQ(UF_MODL_ask_object_feat(axis->Tag(), &feature), 0);
    }
    return feature;
}

// Holds the open seed part and the boundary between the template's features and those a test adds.
class partFeatureGroups : public partCommandTestC {
protected:
    void SetUp() override {
        partCommandTestC::SetUp();
        NXOpen::PartLoadStatus* status = nullptr;
        m_part = NXOpen::Session::GetSession()->Parts()->Open(seed().c_str(), &status);
        if (status != nullptr) {
            // The load status belongs to the caller and has to be disposed of, whether or not the
            // part opened.
            status->Dispose();
        }
        // A failed ASSERT in SetUp keeps the test body from running, so the tests may use m_part
        // without checking it.
        ASSERT_NE(m_part, nullptr);
        // The boundary has to be read before a test makes its first feature, or that feature would
        // count as the template's.
        ASSERT_EQ(UF_MODL_ask_current_feature(part(), &m_templateLast), 0);
        ASSERT_NE(m_templateLast, NULL_TAG);
    }

    tag_t part() const { return m_part->Tag(); }

    // Runs the groups of these "feature_group" values with the template boundary given.
    int32_t group(const std::vector<std::string>& values, tag_t templateLast) {
        // A value reads type:group:embed, followed by parents from the inside out.
        // "axis:Axes:0:Reference:Top" puts Axes into Reference and Reference into Top. An empty
        // list gives a document without group settings.
        std::string settings;
        for (const std::string& value : values) {
            // The key is in mixed case here and in lower case in the built-part test, so both
            // spellings have to be read.
            settings += build3dTest::setting("Feature_Group", value);
        }
        metaObjectC document = build3dTest::parsedTree(build3dTest::partDocument(settings));
        mDocumentCreationOptionSettingsC creation = readCreationOptions(document).getSettings();
        return partSteps::createFeatureGroups(part(), creation, templateLast);
    }

    std::vector<std::string> warnings() const {
        std::vector<std::string> found;
        for (const std::string& line : linesAt(5000)) {
            // Searching backwards from position 0 can only match at the start of the line, which
            // makes this a test for the prefix.
            if (line.rfind("Creation Warning: ", 0) == 0) {
                // The prefix "Creation Warning: " has 18 characters, so what remains is the
                // message with any place line that follows it.
                found.push_back(line.substr(18));
            }
        }
        return found;
    }

    NXOpen::BasePart* m_part = nullptr;
    // Last feature of the template as opened; features after it are the new ones that may be
    // grouped.
    tag_t m_templateLast = NULL_TAG;
};

TEST_F(partFeatureGroups, aBuiltPartGroupsItsNewBodyFeaturesAndLeavesTheTemplatesOut) {
    // This closes the seed part that SetUp opened, so neither m_part nor part() may be used in the
    // rest of this test.
    NXOpen::Session::GetSession()->Parts()->CloseAll(true);
    // The items refer to each other by name: the sketch lies on plane "P" and the extrusion uses
    // sketch "S". The four lines close a square of 10 by 10, from x 100 to 110.
    const std::string content =
        "ITEMS(PLANE(NAME(\"P\") TYP(XY) MAT(1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1))"
        " SKETCH(NAME(\"S\") MAT(1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1) SKETCHON(PLANE(\"P\"))"
        " LOOP(LINE(POINT(100 0) POINT(110 0)) LINE(POINT(110 0) POINT(110 10))"
        " LINE(POINT(110 10) POINT(100 10)) LINE(POINT(100 10) POINT(100 0))))"
        " BASE(NAME(\"cube\") TYP(EXTRUDE) USED(\"S\") PARAM(10.0 0.0 0.0)))";
    const partBuildTest::convertedPartS built = partBuildTest::convertNeutralText(
        partText(partSettings("grouped.prt") +
                     build3dTest::setting("feature_group", "solid:Bodies:0"),
                 content),
        pool());
    ASSERT_EQ(built.answer, 1) << built.errorText;
    ASSERT_NE(built.reopened, nullptr);
    const tag_t reopened = built.reopened->Tag();
    const std::vector<inspect::featureInfoC> features = inspect::features(reopened);
    const std::vector<tag_t> members = membersOf(reopened, "Bodies");
    // The document asks for a plane and a sketch as well, but the "solid" group takes only the
    // extrusion.
    ASSERT_EQ(members.size(), 1U);
    const auto member = std::find_if(features.begin(), features.end(),
                                     [&](const auto& f) { return f.tag == members[0]; });
    ASSERT_NE(member, features.end());
    EXPECT_EQ(member->type, "EXTRUDE");
    // Only the start is compared, so the feature may carry more text after "cube".
    EXPECT_EQ(member->name.rfind("cube", 0), 0U) << member->name;
    EXPECT_EQ(setCount(reopened), 1) << "the template's block stays outside any group";
}

TEST_F(partFeatureGroups, twoBodiesWithNewFeaturesGetASetEachInsideTheGroup) {
    // The blocks are 10 long and start at x 100 and x 200, so they do not touch and remain two
    // bodies.
    const tag_t first = nxstandin::testctl::makeBlock(part(), 10, 10, 10, {100.0, 0.0, 0.0});
    const tag_t second = nxstandin::testctl::makeBlock(part(), 10, 10, 10, {200.0, 0.0, 0.0});
    const kivoCoreTestAccess::logLevelGuardC level("quentar.codetrack", 5000);
    markLog();
    EXPECT_EQ(group({"solid:Bodies:1"}, m_templateLast), 0);
    // With more than one body the sets take the group's name and a running number, and "Bodies"
    // holds those sets instead of the features.
    EXPECT_EQ(membersOf(part(), "Bodies1"), std::vector<tag_t>{first});
    EXPECT_EQ(membersOf(part(), "Bodies2"), std::vector<tag_t>{second});
    EXPECT_EQ(membersOf(part(), "Bodies"),
              (std::vector<tag_t>{setNamed("Bodies1"), setNamed("Bodies2")}));
    // Starts as true so that a call that writes nothing cannot pass the check below.
    logical browseable = true;
    ASSERT_EQ(UF_MODL_is_browseable_feature(setNamed("Bodies"), &browseable), 0);
    EXPECT_FALSE(browseable) << "embed 1 is handed on as the hide flag";
    // The note counts 3 solids although only two are new: objects are counted before the
    // template's features are left out.
    EXPECT_EQ(warnings(), std::vector<std::string>{"Adding 3 object(s) of type 'solid' to feature "
                                                   "group 'Bodies'."});
}

TEST_F(partFeatureGroups, aParentChainIsMadeAndASecondBuildExtendsEveryGroupOfIt) {
    const tag_t a1 = axisFeature("A1", 0.0);
    EXPECT_EQ(group({"axis:Axes:0:Reference:Top"}, NULL_TAG), 0);
    EXPECT_EQ(membersOf(part(), "Axes"), std::vector<tag_t>{a1});
    EXPECT_EQ(membersOf(part(), "Reference"), std::vector<tag_t>{setNamed("Axes")});
    EXPECT_EQ(membersOf(part(), "Top"), std::vector<tag_t>{setNamed("Reference")});

    // The part now serves as a template holding the groups: a later build's axis joins them.
    tag_t last = NULL_TAG;
    // Read again before A2 is made, so that A1 and the three sets fall on the template's side and
    // only A2 is new.
    ASSERT_EQ(UF_MODL_ask_current_feature(part(), &last), 0);
    const tag_t a2 = axisFeature("A2", 5.0);
    const kivoCoreTestAccess::logLevelGuardC level("quentar.codetrack", 5000);
    markLog();
    // Axes exists by now and is extended, hence the answer 1 although A2 did join it.
    EXPECT_EQ(group({"axis:Axes:0:Reference:Top"}, last), 1) << "no set made";
    EXPECT_EQ(membersOf(part(), "Axes"), (std::vector<tag_t>{a1, a2}));
    EXPECT_EQ(membersOf(part(), "Reference"), std::vector<tag_t>{setNamed("Axes")});
    EXPECT_EQ(membersOf(part(), "Top"), std::vector<tag_t>{setNamed("Reference")});
    EXPECT_EQ(setCount(part()), 3);
    // Reference already holds Axes, and Top holds Reference. Going through the chain a second time
    // must not report that as a failure.
    for (const std::string& line : linesAt(5000)) {
        EXPECT_EQ(line.find("Failed to add"), std::string::npos) << "674983 passes silently";
    }
    EXPECT_TRUE(linesAt(40000).empty());
}

TEST_F(partFeatureGroups, aFeatureAlreadyInTheGroupIsALevel25WarningAndTheChainGoesOn) {
    const tag_t a1 = axisFeature("A1", 0.0);
    const kivoCoreTestAccess::logLevelGuardC level("quentar.codetrack", 5000);
    markLog();
    // Both settings name the same group. The first makes Axes with A1; the second fails to add A1
    // again, warns once, and still makes Top around Axes.
    EXPECT_EQ(group({"axis:Axes:0", "axis:Axes:0:Top"}, m_templateLast), 0);
    EXPECT_EQ(membersOf(part(), "Axes"), std::vector<tag_t>{a1});
    EXPECT_EQ(membersOf(part(), "Top"), std::vector<tag_t>{setNamed("Axes")});
    const std::vector<std::string> lines = warnings();
    // Only the fixed start of the message is compared; the reason after it is left open.
    const std::string failed = "Failed to add features to feature group \"Axes\". Failure reason: ";
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [&](const std::string& line) { return line.rfind(failed, 0) == 0; }),
              1);
}

// The object type of a group is a kind word, short or as NX names the feature type.
TEST_F(partFeatureGroups, threadsAndPatternsAreNamedByEitherSpelling) {
    const tag_t block = nxstandin::testctl::makeBlock(part(), 10, 10, 10, {100.0, 0.0, 0.0});
    const tag_t pattern = nxstandin::testctl::makeLinearPattern(part(), block, 3, 20, {1, 0, 0});
    const tag_t thread = nxstandin::testctl::makeFeature(part(), "SYMBOLIC_THREAD", "");
    // The cases run on one part, so each uses a group name of its own. The same pattern ends up in
    // P1 and P2, which shows that a feature may belong to two groups.
    const struct {
        const char* value;
        const char* group;
        tag_t member;
    } cases[] = {
        {"pattern:P1:0", "P1", pattern},
        {"pattern feature:P2:0", "P2", pattern},
        {"thread:T1:0", "T1", thread},
        {"symbolic_thread:T2:0", "T2", thread},
    };
    for (const auto& c : cases) {
        (void)group({c.value}, m_templateLast);
        EXPECT_EQ(membersOf(part(), c.group), std::vector<tag_t>{c.member}) << c.value;
    }
}

TEST_F(partFeatureGroups, settingsThatNameNoGroupOrFindNothingOnlyWarn) {
    // One setting value and the exact warnings it must give, in order.
    struct caseS {
        const char* value;
        std::vector<std::string> warnings;
    };
    // A group not made is told with the place of its setting; the note of what was found is not.
    const caseS cases[] = {
        {"solid::1",
         {"Blank feature group for object type 'solid' skipped.\nat line 1: CREAOPTSET"}},
        {"sketch:Sketches:0",
         {"No objects of type 'sketch' found to add to feature group 'Sketches'.\nat line 1: "
          "CREAOPTSET"}},
        {"curve:Curves:0",
         {"Adding 4 object(s) of type 'curve' to feature group 'Curves'.",
          "No features of type 'curve' made after the template to add to feature group "
          "'Curves'.\nat line 1: CREAOPTSET"}},
        {"solid:Old:x:Top",
         {"The embed field 'x' of feature group 'Old' is no whole number: it reads as 0.\nat "
          "line 1: CREAOPTSET",
          "Adding 1 object(s) of type 'solid' to feature group 'Old'.",
          "No features of type 'solid' made after the template to add to feature group "
          "'Old'.\nat line 1: CREAOPTSET"}},
    };
    for (const caseS& c : cases) {
        const kivoCoreTestAccess::logLevelGuardC level("quentar.codetrack", 5000);
        // Marked anew for each case, so that the warnings compared are those of this value alone.
        markLog();
        // Finding objects is not enough for a set. For "Old" one solid is found, but its feature
        // lies before the boundary, so nothing is made and the answer is 1.
        EXPECT_EQ(group({c.value}, m_templateLast), 1) << c.value;
        EXPECT_EQ(warnings(), c.warnings) << c.value;
        EXPECT_EQ(setCount(part()), 0) << c.value;
    }
    EXPECT_EQ(group({}, m_templateLast), 1) << "no setting, nothing made";
}

} // namespace
