// Reference sets from the creation options: entries merged by name, keys and kinds compared as
// the options and the kind words are, the default set's name with its fallback, sets found by
// name, and every set made in the part held, whichever part NX works in.
#include "vormlib/ugrefset.h"

#include "model/doc/mDocumentCreationOptionsC.h"
#include "model/meta/metaObjectC.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/ReferenceSet.h"
#include "NXOpen/Session.h"
#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"
#include "uf_assem.h"

#include <string>
#include <utility>
#include <vector>

#include "creationWarnings.h"
#include "geometryFixture.h"
#include "metaTestSupport.h"

using namespace vormlibTest;

namespace {

namespace inspect = nxstandin::inspect;
namespace testctl = nxstandin::testctl;

using optionsT = std::vector<std::pair<std::string, std::string>>;

// The reference sets of the part as name -> members.
std::vector<std::pair<std::string, std::vector<tag_t>>> setsOf(tag_t part) {
    // Names and members keep the order in which the part lists them, so the comparisons in the
    // tests also fix the order of the objects within a set.
    std::vector<std::pair<std::string, std::vector<tag_t>>> sets;
    for (const inspect::refsetInfoC& set : inspect::refsets(part)) {
        sets.emplace_back(set.name, set.members);
    }
    return sets;
}

} // namespace

// Holds a part with exactly the objects the kinds are tried on: one solid and one sketch, but no
// curves, so that "curve" is a valid kind that finds nothing.
class referenceSets : public geometryTestC {
protected:
    void SetUp() override {
        geometryTestC::SetUp();
        // The tag is noted here because a test may later make another part the work part; the
        // helpers go on using this one.
        m_held = workPart();
        cylinder({0, 0, 0}, {0, 0, 1}, 10, 10); // a solid made without curves
        m_solid = inspect::bodies(m_held).front().tag;
        m_sketch = testctl::makeObject(m_held, UF_sketch_type, 0, "SKETCH_000");
    }

    mDocumentCreationOptionSettingsC settings(const optionsT& options) {
        std::string body;
        for (const auto& [key, value] : options) {
            body += "CREAOPTSET(KEY(\"" + key + "\") VAL(\"" + value + "\")) ";
        }
        // The tree is kept in a member because the options are built from its node handle; a local
        // tree would be destroyed on return and take the nodes with it.
        m_tree = metaTestSupport::parsed("CREAOPTS(CREAOPTSETS(" + body + "))");
        return mDocumentCreationOptionsC(m_tree.getNodeHandle(), 0).getSettings();
    }
    NXOpen::BasePart* held() const {
        // Looked up from the tag at each call, so the fixture stores no pointer to the part.
        return dynamic_cast<NXOpen::BasePart*>(NXOpen::NXObjectManager::Get(m_held));
    }
    void create(const optionsT& options) {
        mDocumentCreationOptionSettingsC entries = settings(options);
        // The mark comes after the options were read, so the warnings a test sees are those of
        // createRefSets.
        markLog();
        nxRefSetC(held()).createRefSets(entries);
    }

    metaObjectC m_tree;
    tag_t m_held = NULL_TAG;
    tag_t m_solid = NULL_TAG;
    tag_t m_sketch = NULL_TAG;
};

// Set names are compared without case and stored in upper case, while the key REFSET and the kind
// must be written exactly. So "solid:Model" and "sketch:model" fill one set MODEL, "refset1" is
// passed over silently, and "Solid" finds no objects and warns with 75. Only "default" is
// recognised in any case here, and it creates nothing.
TEST_F(referenceSets, entriesOfOneNameAreMergedAndOnlyKindWordsFindObjects) {
    using setsT = std::vector<std::pair<std::string, std::vector<tag_t>>>;
    struct caseS {
        const char* label;
        optionsT options;
        setsT sets;
        std::vector<int> warningLevels;
    };
    const caseS cases[] = {
        {"merged by name",
         {{"REFSET1", "solid:Model"}, {"REFSET2", "sketch:model"}},
         {{"MODEL", {m_solid, m_sketch}}},
         {}},
        {"lower-case key", {{"refset1", "solid:MODEL"}}, {}, {}},
        {"default kind in any case", {{"REFSET1", "Default:MODEL"}}, {}, {}},
        {"no curves", {{"REFSET1", "curve:WIRES"}}, {}, {75}},
        {"kind as written", {{"REFSET1", "Solid:MODEL"}}, {}, {75}},
        {"name trimmed, rest unused", {{"REFSET7", "solid: light :x"}}, {{"LIGHT", {m_solid}}}, {}},
        {"no name", {{"REFSET1", "solid:"}}, {}, {25}},
        {"no colon", {{"REFSET1", "solid"}}, {}, {25}},
    };
    for (const caseS& c : cases) {
        SCOPED_TRACE(c.label);
        // Removes the sets of the row before; an entry naming an existing set would add to it, and
        // the comparison would see old members.
        for (const inspect::refsetInfoC& set : inspect::refsets(m_held)) {
            held()->DeleteReferenceSet(
                dynamic_cast<NXOpen::ReferenceSet*>(NXOpen::NXObjectManager::Get(set.tag)));
        }
        create(c.options);
        EXPECT_EQ(setsOf(m_held), c.sets);
        std::vector<int> levels;
        // The table compares the levels alone: 75 for a kind that found no objects, 25 for an
        // entry without a usable name. The full text of a 75 is checked in the next test.
        for (const warningS& warning : warningsIn(lines())) {
            levels.push_back(warning.level);
        }
        EXPECT_EQ(levels, c.warningLevels);
    }
}

TEST_F(referenceSets, aKindWithoutObjectsIsReportedAndTheOthersGoOn) {
    // The failing entry stands first, so the set MODEL can exist only if the work went on after
    // the warning.
    create({{"REFSET1", "curve:WIRES"}, {"REFSET2", "solid:MODEL"}});
    EXPECT_EQ(warningsIn(lines()),
              (std::vector<warningS>{{75, "Geometry engine; part 'work'",
                                      "Failed to create Reference Set 'WIRES': No objects of type "
                                      "'curve' found to add.\nat line 1: CREAOPTSET"}}));
    EXPECT_EQ(setsOf(m_held),
              (std::vector<std::pair<std::string, std::vector<tag_t>>>{{"MODEL", {m_solid}}}));
}

TEST_F(referenceSets, aSecondEntryOrAnExistingSetReceivesTheObjects) {
    const double origin[3] = {0, 0, 0};
    const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    tag_t existing = NULL_TAG;
    // The set is made empty and in mixed case. Both entries below must find it by name without
    // regard to case and add to it.
    ASSERT_EQ(UF_ASSEM_create_ref_set("Light", origin, identity, nullptr, 0, &existing), 0);
    create({{"REFSET1", "solid:LIGHT"}, {"REFSET2", "sketch:light"}});
    const std::vector<inspect::refsetInfoC> sets = inspect::refsets(m_held);
    ASSERT_EQ(sets.size(), 1U);
    // The same tag shows that the set was extended and not deleted and made again, which would
    // break references to it.
    EXPECT_EQ(sets.front().tag, existing);
    EXPECT_EQ(sets.front().members, (std::vector<tag_t>{m_solid, m_sketch}));
    EXPECT_EQ(nxRefSetC(held()).getRefSetByName(text("LIGHT"))->Tag(), existing);
    EXPECT_EQ(nxRefSetC(held()).getRefSetByName(text("heavy")), nullptr);
}

TEST_F(referenceSets, aSetIsFoundInItsOwnPartOnly) {
    const double origin[3] = {0, 0, 0};
    const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    tag_t light = NULL_TAG;
    ASSERT_EQ(UF_ASSEM_create_ref_set("Light", origin, identity, nullptr, 0, &light), 0);
    // An assertion, because the next line uses the pointer that is returned.
    ASSERT_NE(findReferenceSet(held(), text("light")), nullptr);
    EXPECT_EQ(findReferenceSet(held(), text("light"))->Tag(), light) << "names without case";
    EXPECT_EQ(findReferenceSet(held(), text("Heavy")), nullptr);
    EXPECT_EQ(findReferenceSet(newPart("other.prt"), text("Light")), nullptr);
    // A null part is a permitted argument and answers null, like a name that is not found.
    EXPECT_EQ(findReferenceSet(nullptr, text("Light")), nullptr);
}

TEST_F(referenceSets, setsAreMadeInTheHeldPartWhileAnotherPartIsTheWorkPart) {
    NXOpen::BasePart* otherPart = newPart("other.prt");
    const tag_t other = otherPart->Tag();
    // Gives the other part a solid of its own. If the search for objects followed the work part,
    // it would find this block, and the wrong member would show up.
    testctl::makeBlock(other, 5, 5, 5);
    NXOpen::Session::GetSession()->Parts()->SetWork(otherPart);
    ASSERT_EQ(NXOpen::Session::GetSession()->Parts()->BaseWork()->Tag(), other);
    create({{"REFSET1", "solid:MODEL"}});
    EXPECT_EQ(setsOf(m_held),
              (std::vector<std::pair<std::string, std::vector<tag_t>>>{{"MODEL", {m_solid}}}));
    EXPECT_TRUE(inspect::refsets(other).empty());
    EXPECT_TRUE(warningsIn(lines()).empty());
}

// Reading the default name differs from creating sets: the kind must be written "default" in lower
// case, and blanks around the name are kept, so "default: Lod :x" gives " LOD ". An entry with an
// empty name counts as found and gives "" without a warning. The fallback MODEL with its warning
// comes only when no entry matches.
TEST_F(referenceSets, theDefaultSetIsTheFirstEntryOfKindDefaultWrittenSo) {
    struct caseS {
        optionsT options;
        const char* name;
        bool warned;
    };
    const caseS cases[] = {
        {{{"REFSET1", "default:light"}}, "LIGHT", false},
        {{{"REFSET1", "Default:MODEL"}}, "MODEL", true},
        {{{"REFSET1", "solid:BODY"}, {"REFSET2", "default: Lod :x"}, {"REFSET3", "default:B"}},
         " LOD ",
         false},
        {{{"refset1", "default:light"}}, "MODEL", true},
        {{{"REFSET1", "default:"}}, "", false},
        {{}, "MODEL", true},
    };
    for (const caseS& c : cases) {
        mDocumentCreationOptionSettingsC entries = settings(c.options);
        markLog();
        EXPECT_EQ(getDefaultRefSet(entries).toUtf8(), c.name);
        const std::vector<warningS> expected = {
            {50, "Geometry engine",
             "Default Reference Set missing or invalid, replacing with 'Model'."}};
        // The warning says 'Model' although the name returned is MODEL; both spellings are fixed
        // by this test.
        EXPECT_EQ(warningsIn(lines()), c.warned ? expected : std::vector<warningS>{}) << c.name;
    }
}
