// Tests of the levels of detail of a part: the update of the exclusion lists when a feature is
// replaced, the lookups by level name, and the reduction of a document to one level.

#include "model/m3d/m3dDocumentC.h"
#include "model/m3d/m3dPartDetailLevelC.h"

#include "m3dTestSupport.h"
#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using m3dTestSupport::str;
using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;

using m3dPartDetailLevelCTest = metaTreeTestC;

// Builds the name list that updateExcludeFeatureLists takes. An empty initializer gives an empty
// list, which the cases below use for a feature that goes without a replacement.
pageMemC<mzComStringC> list(std::initializer_list<const char*> texts) {
    pageMemC<mzComStringC> strings;
    for (const char* text : texts) {
        strings.append(str(text));
    }
    return strings;
}

// Each tree holds two entries: the first gets the list of the case, the second has the fixed list
// "P" "X". The update must change both, so a version that stops after the first entry fails here.
TEST_F(m3dPartDetailLevelCTest, theLastOccurrenceIsReplacedByTheNewNamesInPlace) {
    struct caseS {
        const char* label;
        const char* before;
        // The array behind an initializer_list lives as long as the aggregate it was initialized
        // in, here cases. A caseS copied to somewhere that outlives cases would hold a dangling
        // list.
        std::initializer_list<const char*> newNames;
        const char* after;
    };
    // For "A" "P" "B" "P" with the new names Q and R, the search runs to the last P, so the first
    // P stays and the result is "A" "P" "B" "Q" "R". With no new names the same search just drops
    // that last P.
    const caseS cases[] = {
        {"two new names", "\"A\" \"P\" \"B\" \"P\"", {"Q", "R"}, "\"A\" \"P\" \"B\" \"Q\" \"R\""},
        {"no new name", "\"A\" \"P\" \"B\"", {}, "\"A\" \"B\""},
        {"the last P removed", "\"A\" \"P\" \"B\" \"P\"", {}, "\"A\" \"P\" \"B\""},
        {"one new name first", "\"P\" \"A\"", {"Q"}, "\"Q\" \"A\""},
        // The 7 shows that a list without the name is not rewritten.
        {"not listed", "\"A\" \"B\" 7", {"Q"}, "\"A\" \"B\" 7"},
        {"case differs", "\"p\" 7", {"Q"}, "\"p\" 7"},
    };
    for (const caseS& c : cases) {
        // Leaves two brackets open, those of the entry and of its list, so the text after each use
        // has to close them. The four brackets after "X" close the list, the entry, PARTLODENTS
        // and PARTLOD.
        const std::string entry = std::string("PARTLODENT(NAME(\"L\") PARTLODEXCFEATLST(");
        metaObjectC tree =
            parsed("PARTLOD(PARTLODENTS(" + entry + c.before + ")) " + entry + "\"P\" \"X\"))))");
        // Works on the nodes of the tree itself, which is why the result can be read back from the
        // tree below.
        m3dPartDetailLevelC levels(tree.getNodeHandle(), 0);
        levels.updateExcludeFeatureLists(str("P"), list(c.newNames));
        // Expected start of the second list, with a blank after each name so that it can stand
        // directly before "X". For Q and R this gives "Q" "R" "X", for no new name just "X".
        std::string second;
        for (const char* name : c.newNames) {
            second += std::string("\"") + name + "\" ";
        }
        EXPECT_EQ(rendered(tree.getNodeHandle()),
                  "PARTLOD(PARTLODENTS(" + entry + c.after + ")) " + entry + second + "\"X\"))))")
            << c.label << ": every entry is updated";
    }
}

TEST_F(m3dPartDetailLevelCTest, lookupsGoByTheExactLevelName) {
    metaObjectC tree = parsed("PARTLOD(PARTLODENTS("
                              "PARTLODENT(NAME(\"simple\") PARTLODEXCFEATLST(\"c1\" \"s1\")) "
                              "PARTLODENT(NAME(\"other\") PARTLODEXCFEATLST(\"c2\")) "
                              "PARTLODENT(NAME(\"simple\") PARTLODEXCFEATLST(\"c3\"))))");
    m3dPartDetailLevelC levels(tree.getNodeHandle(), 0);
    EXPECT_EQ(m3dTestSupport::strings(levels.getEntryNames()),
              (std::vector<std::string>{"simple", "other", "simple"}));
    // With two entries named "simple" the lookup gives the first one. The exclusion test below
    // differs: it gathers the lists of both.
    m3dPartDetailLevelEntryC first = levels.findEntry(str("simple"));
    ASSERT_TRUE(first.hasNode());
    EXPECT_EQ(first.getNodeHandle(), levels.getEntries().getEntry(0).getNodeHandle());
    EXPECT_FALSE(levels.findEntry(str("Simple")).hasNode());

    struct caseS {
        const char* level;
        const char* feature;
        bool excluded;
    };
    // A level that does not exist, such as "SIMPLE", excludes nothing. Level and feature names are
    // both compared with their case, as the last row shows for the feature.
    const caseS cases[] = {
        {"simple", "c1", true},  {"simple", "s1", true},
        {"simple", "c3", true},  // the second entry of that name counts as well
        {"simple", "c2", false}, // listed only by another level
        {"other", "c2", true},   {"other", "c1", false},
        {"SIMPLE", "c1", false}, {"simple", "C1", false},
    };
    for (const caseS& c : cases) {
        EXPECT_EQ(levels.isFeatureExcluded(str(c.level), str(c.feature)), c.excluded)
            << c.level << " / " << c.feature;
    }
}

TEST_F(m3dPartDetailLevelCTest, applyingALevelDeletesItsFeaturesAndEveryLevel) {
    // The feature c1 sits inside the HISTORY of f, s1 stands directly in ITEMS, and "missing"
    // names no feature. The level "other" lists b1, which has to survive when "simple" is applied.
    const std::string text =
        "PART(ITEMS(SKETCH(NAME(\"s1\")) BASE(NAME(\"b1\")) "
        "FOEFEAT(NAME(\"f\") HISTORY(CUT(NAME(\"c1\") HISTORY()) BASE(NAME(\"b2\")))) "
        "CUT(NAME(\"c2\"))) "
        "PARTLOD(PARTLODENTS(PARTLODENT(NAME(\"simple\") "
        "PARTLODEXCFEATLST(\"c1\" \"s1\" \"missing\")) "
        "PARTLODENT(NAME(\"other\") PARTLODEXCFEATLST(\"b1\")))))";
    metaObjectC tree = parsed(text);
    m3dDocumentC document(tree.getNodeHandle(), 0);
    // Has to come before the successful call, because that one deletes the levels and changes the
    // text compared here.
    EXPECT_FALSE(document.applyDetailLevel(str("unknown")));
    EXPECT_EQ(rendered(tree.getNodeHandle()), text) << "an unknown level deletes nothing";

    // Success empties PARTLODENTS but keeps the node. The level "other" goes too, so no second
    // level can be applied to the reduced document.
    EXPECT_TRUE(document.applyDetailLevel(str("simple")));
    EXPECT_EQ(rendered(tree.getNodeHandle()),
              "PART(ITEMS(BASE(NAME(\"b1\")) FOEFEAT(NAME(\"f\") HISTORY(BASE(NAME(\"b2\")))) "
              "CUT(NAME(\"c2\"))) PARTLOD(PARTLODENTS()))")
        << "the nested c1 goes too, the name without feature is skipped";

    // A part without PARTLOD and a document without a node both report failure, just as an unknown
    // level does.
    metaObjectC bare = parsed("PART()");
    EXPECT_FALSE(m3dDocumentC(bare.getNodeHandle(), 0).applyDetailLevel(str("simple")));
    EXPECT_FALSE(m3dDocumentC().applyDetailLevel(str("simple")));
}

TEST_F(m3dPartDetailLevelCTest, removeAllKeepsOtherChildrenAndAnEmptyListAsItIs) {
    metaObjectC tree = parsed("PARTLODENTS(PARTLODENT(NAME(\"a\")) X() PARTLODENT())");
    m3dPartDetailLevelEntriesC entries(tree.getNodeHandle(), 0);
    // Two of the three children count: X is no entry, while the PARTLODENT without a name is one.
    EXPECT_EQ(entries.count(), 2);
    entries.removeAll();
    EXPECT_EQ(rendered(tree.getNodeHandle()), "PARTLODENTS(X())");
    // A second call finds no entries left and must leave X alone.
    entries.removeAll();
    EXPECT_EQ(rendered(tree.getNodeHandle()), "PARTLODENTS(X())");
}

} // namespace
