// Tests of the replacement of a feature by its alternate features: the renames, the re-pointed
// pattern and face placements, the deletion of what only the feature used, the level of detail,
// the draft test of drafted extrudes, and the drilling's alternate history.

#include "model/features/m3dFeatGenC.h"
#include "model/features/m3dFeatureBaseCollectionC.h"
#include "model/features/m3dPartItemsC.h"

#include "model/m3d/m3dDocumentC.h"
#include "model/m3d/m3dFeatDrillingC.h"
#include "model/m3d/m3dPartDetailLevelC.h"

#include "model/meta/metaObjStrC.h"

#include "m3dTestSupport.h"
#include "metaTestSupport.h"
#include "partFootprint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using m3dTestSupport::childNames;
using m3dTestSupport::itemsOf;

using m3dTestSupport::childText;
using m3dTestSupport::findNamed;
using m3dTestSupport::kIdentity;
using m3dTestSupport::kSquare4;
using m3dTestSupport::nameOf;
using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;

using m3dFeatGenCAlternateTest = metaTreeTestC;

// The example list [PL, SK, E, Q]: E a drafted extrude of SK whose alternate history is a sketch S
// on PL and an extrude X of S, Q a sketch on a face of E; a level of detail leaves out E.
std::string examplePart(const std::string& history) {
    // The level of detail lists Q behind E, so the test can see that the new names take E's place
    // in the list and are not appended. The FACEID in Q's placement is there to be dropped when
    // the face is re-pointed.
    return "PART(NAME(\"P1\") ITEMS("
           "PLANE(NAME(\"PL\") TYP(XY) " +
           kIdentity +
           ") "
           "SKETCH(NAME(\"SK\") " +
           kIdentity + " SKETCHON(PLANE(\"PL\")) " + kSquare4 +
           ") "
           "BASE(NAME(\"E\") TYP(EXTRUDE) USED(\"SK\") PARAM(10 0 0) EXTDFTANGLE(3) HISTORY(" +
           history +
           ")) "
           "SKETCH(NAME(\"Q\") SKETCHON(FACE(NAME(\"E\") POINT3D(1 2 10) VEC3D(0 0 2) "
           "FACEID(7))))) "
           "PARTLOD(PARTLODENTS(PARTLODENT(NAME(\"L\") PARTLODEXCFEATLST(\"E\" \"Q\")))))";
}

// S repeats the placement and square of SK, and X the depth of 10, so the alternate solid can be
// compared with the original. PL belongs to the part and not to the history, so the reference to
// it must survive the renaming of S and X.
const std::string kHistory = "SKETCH(NAME(\"S\") " + kIdentity + " SKETCHON(PLANE(\"PL\")) " +
                             kSquare4 +
                             ") BASE(NAME(\"X\") TYP(EXTRUDE) USED(\"S\") PARAM(10 0 0))";

// Returns the names the level of detail L leaves out, in stored order. Order and repeats are kept,
// so a comparison also catches a name put in the wrong place or entered twice.
std::vector<std::string> excluded(metaObjectC& part) {
    m3dDocumentC document(part.getNodeHandle(), 0);
    const metaTreePtrT entry = findNamed(document.getDetailLevel().getNodeHandle(), "L");
    const metaTreePtrT list =
        metaObjectC(entry, 0).childNamedAt(mzComStringC("PARTLODEXCFEATLST", -1));
    std::vector<std::string> names;
    for (metaTreePtrT child = metaApi::getFirstChild(list); child != 0;
         child = metaApi::getNext(child)) {
        names.push_back(metaApi::getString(child).toUtf8());
    }
    return names;
}

TEST_F(m3dFeatGenCAlternateTest, theExampleListGetsTheAlternateFeaturesInPlaceOfTheExtrude) {
    metaObjectC part = parsed(examplePart(kHistory));
    const metaTreePtrT items = itemsOf(part);
    // What the drafted extrude builds, read before: the alternate extrude builds the same.
    m3dFeatGenC extrude(findNamed(items, "E"), 0);
    const std::vector<vec3d> before = partFootprint::ofFeature(extrude.getNodeHandle());

    // E leaves the list during this call, so everything below looks features up again by name from
    // the list, whose own handle stays usable.
    EXPECT_TRUE(extrude.replaceByAlternateHistory());

    EXPECT_EQ(childNames(items), (std::vector<std::string>{"PL", "S_ALT_E", "X_ALT_E", "Q"}))
        << "SK only served E; PL stays, S_ALT_E lies on it";
    // References between the alternate features follow the rename: S becomes S_ALT_E both as a
    // name and in USED. If only the name changed, X_ALT_E would have lost its sketch.
    EXPECT_EQ(childText(findNamed(items, "X_ALT_E"), "USED"), "USED(\"S_ALT_E\")");
    EXPECT_EQ(childText(findNamed(items, "S_ALT_E"), "SKETCHON"), "SKETCHON(PLANE(\"PL\"))");
    EXPECT_EQ(childText(findNamed(items, "Q"), "SKETCHON"),
              "SKETCHON(FACE(NAME(\"X_ALT_E\") POINT3D(1.0 2.0 10.0) VEC3D(0.0 0.0 2.0)))")
        << "the face placement names the last alternate feature, and nothing else is kept";
    // One excluded name became two, since leaving out E now means leaving out everything that
    // stands for it.
    EXPECT_EQ(excluded(part), (std::vector<std::string>{"S_ALT_E", "X_ALT_E", "Q"}));
    EXPECT_TRUE(partFootprint::sameSet(partFootprint::ofList(items), before));
}

TEST_F(m3dFeatGenCAlternateTest, thePatternOfTheFeatureRepeatsTheLastAlternateFeature) {
    // E uses a cut here instead of a sketch, and the plane PL that the history's sketch names is
    // not in the list. Neither keeps the replacement from going ahead.
    const std::string text = "PART(ITEMS(CUT(NAME(\"C\")) BASE(NAME(\"E\") USED(\"C\") HISTORY(" +
                             kHistory +
                             ")) FEATPATTERN(NAME(\"P\") FPBASEFEAT(NAME(\"E\") POINT3D(0 0 0)))))";
    metaObjectC part = parsed(text);
    const metaTreePtrT items = itemsOf(part);
    EXPECT_TRUE(m3dFeatGenC(findNamed(items, "E"), 0).replaceByAlternateHistory());
    EXPECT_EQ(childNames(items), (std::vector<std::string>{"C", "S_ALT_E", "X_ALT_E", "P"}))
        << "a cut that only E referred to stays: it removes material of its own";
    // The pattern gets the last alternate feature, the one that carries the solid. Its point keeps
    // the spelling 0 0 0, while a re-pointed face placement is written anew with decimals such as
    // 1.0.
    EXPECT_EQ(childText(findNamed(items, "P"), "FPBASEFEAT"),
              "FPBASEFEAT(NAME(\"X_ALT_E\") POINT3D(0 0 0))");
}

// What the replacement must leave as it was.
TEST_F(m3dFeatGenCAlternateTest, withoutAlternateFeaturesNothingChanges) {
    struct caseS {
        const char* label;
        std::string text;
    };
    // The empty history comes with a sketch, a pattern and a face placement that all hang on E.
    // Deleting or re-pointing any of them before finding out that there is nothing to put in E's
    // place would leave the part broken.
    const caseS cases[] = {
        {"no history", "PART(ITEMS(SKETCH(NAME(\"S\")) BASE(NAME(\"E\") USED(\"S\"))))"},
        {"an empty history",
         "PART(ITEMS(SKETCH(NAME(\"S\")) BASE(NAME(\"E\") USED(\"S\") HISTORY()) "
         "FEATPATTERN(NAME(\"P\") FPBASEFEAT(NAME(\"E\"))) "
         "SKETCH(NAME(\"Q\") SKETCHON(FACE(NAME(\"E\"))))))"},
        {"in no list", "BASE(NAME(\"E\") HISTORY(" + kHistory + "))"},
    };
    for (const caseS& c : cases) {
        metaObjectC tree = parsed(c.text);
        // The rfind call with position 0 is a test for the prefix PART. In the last case the
        // tree's root is E itself, with no list around it to take the alternate features.
        const metaTreePtrT node = c.text.rfind("PART", 0) == 0
                                      ? findNamed(tree.getNodeHandle(), "E")
                                      : tree.getNodeHandle();
        EXPECT_FALSE(m3dFeatGenC(node, 0).replaceByAlternateHistory()) << c.label;
        // The result is compared with the input text, so the case texts must be spelled exactly as
        // the renderer writes them, blanks included.
        EXPECT_EQ(rendered(tree.getNodeHandle()), c.text) << c.label;
    }
}

TEST_F(m3dFeatGenCAlternateTest, onlyDirectChildrenOfTheListAreDeleted) {
    // A feature named SK inside the blend's history comes first in a depth-first search; the
    // replaced extrude's own sketch is the direct child SK.
    const std::string nested = "BLEND(NAME(\"B\") HISTORY(SKETCH(NAME(\"SK\"))))";
    const std::string text = "PART(ITEMS(PLANE(NAME(\"PL\")) " + nested +
                             " SKETCH(NAME(\"SK\") SKETCHON(PLANE(\"PL\"))) "
                             "BASE(NAME(\"E\") USED(\"SK\") HISTORY(" +
                             kHistory + "))))";
    metaObjectC part = parsed(text);
    const metaTreePtrT items = itemsOf(part);
    EXPECT_TRUE(m3dFeatGenC(findNamed(items, "E"), 0).replaceByAlternateHistory());
    // The direct child SK goes because only E used it, and the blend stays. A deletion that
    // searched by name through the whole tree would have hit the blend's SK first and left the
    // unused sketch in the list.
    EXPECT_EQ(childNames(items), (std::vector<std::string>{"PL", "B", "S_ALT_E", "X_ALT_E"}));
    EXPECT_EQ(rendered(findNamed(items, "B")), nested);
}

TEST_F(m3dFeatGenCAlternateTest, theRenamesOfTheHistoryLeaveTheLevelOfDetailOfThePartsOwnFeatures) {
    // The part has a feature of its own named S, which its level of detail leaves out; the
    // history's S is renamed, the part's S and its exclusion stay.
    const std::string text = "PART(ITEMS(SKETCH(NAME(\"S\")) SKETCH(NAME(\"SK\")) "
                             "BASE(NAME(\"E\") USED(\"SK\") HISTORY(" +
                             kHistory +
                             "))) PARTLOD(PARTLODENTS(PARTLODENT(NAME(\"L\") "
                             "PARTLODEXCFEATLST(\"S\" \"E\")))))";
    metaObjectC part = parsed(text);
    // New names join the old name, _ALT_ and the name of the replaced feature, so the history's S
    // becomes S_ALT_E and cannot be confused with the part's S. Applying the same rename to the
    // part's level of detail would turn its entry S into S_ALT_E and bring the part's own S back
    // into view.
    EXPECT_TRUE(m3dFeatGenC(findNamed(itemsOf(part), "E"), 0).replaceByAlternateHistory());
    EXPECT_EQ(childNames(itemsOf(part)), (std::vector<std::string>{"S", "S_ALT_E", "X_ALT_E"}));
    EXPECT_EQ(excluded(part), (std::vector<std::string>{"S", "S_ALT_E", "X_ALT_E"}));
}

// The draft test of the expansion over a part's items, each case a list with one candidate E
// (and a sketch it uses); replaced means E is gone and its alternate features stand there.
TEST_F(m3dFeatGenCAlternateTest, drawnExtrudesAreReplacedByTheDraftTest) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    struct caseS {
        const char* label;
        std::string draft; // the EXTDFTANGLE child, "" for none
        double value;      // written over it when not 0
        std::string type;
        bool replaced;
    };
    // The size of the angle decides, not its sign: 5e-13 is too small and 1e-12 is enough, so the
    // limit lies between them, with 1e-12 itself counted as a draft. NaN fails every ordered
    // comparison, and the test has to let it fall on the side of a draft. The type must also be
    // EXTRUDE.
    const caseS cases[] = {
        {"5e-13 is no draft", "EXTDFTANGLE(5e-13)", 0, "EXTRUDE", false},
        {"-1e-12 is a draft", "EXTDFTANGLE(-1e-12)", 0, "EXTRUDE", true},
        {"3 is a draft", "EXTDFTANGLE(3)", 0, "EXTRUDE", true},
        {"no angle", "", 0, "EXTRUDE", false},
        {"a NaN counts", "EXTDFTANGLE(0)", kNaN, "EXTRUDE", true},
        {"a revolve", "EXTDFTANGLE(3)", 0, "ROTATE", false},
    };
    for (const caseS& c : cases) {
        metaObjectC part = parsed("PART(ITEMS(PLANE(NAME(\"PL\")) BASE(NAME(\"E\") TYP(" + c.type +
                                  ") " + c.draft + " HISTORY(" + kHistory + "))))");
        const metaTreePtrT items = itemsOf(part);
        // NaN is set on the parsed node and not written in the text. The angle starts as 0, which
        // is no draft, so a replacement in this case can only come from the NaN.
        if (std::isnan(c.value)) {
            metaObjDoubleC(
                metaObjectC(findNamed(items, "E"), 0).childNamedAt(mzComStringC("EXTDFTANGLE", -1)),
                0)
                .setDouble(c.value);
        }
        m3dPartItemsC list(items, 0);
        // The call answers true even when no feature was replaced, so its result cannot tell the
        // cases apart; only the names in the list do.
        EXPECT_TRUE(list.replaceDraftedExtrudes()) << c.label;
        const std::vector<std::string> expected =
            c.replaced ? std::vector<std::string>{"PL", "S_ALT_E", "X_ALT_E"}
                       : std::vector<std::string>{"PL", "E"};
        EXPECT_EQ(childNames(items), expected) << c.label;
    }
}

TEST_F(m3dFeatGenCAlternateTest, theExpansionReplacesEveryDraftedExtrudeButNoneInANestedList) {
    // Each feature gets the same history, with the same names S and X. The suffix with the
    // replaced feature's name keeps the two sets apart in one list, as S_ALT_A and S_ALT_B.
    const std::string alternate = "HISTORY(SKETCH(NAME(\"S\")) BASE(NAME(\"X\") USED(\"S\")))";
    // N passes the draft test and has an alternate history, so only its place inside the history
    // of F protects it.
    const std::string inner = "BASE(NAME(\"N\") TYP(EXTRUDE) EXTDFTANGLE(3) " + alternate + ")";
    metaObjectC part = parsed("PART(ITEMS(BASE(NAME(\"A\") TYP(EXTRUDE) EXTDFTANGLE(3) " +
                              alternate + ") FOEFEAT(NAME(\"F\") HISTORY(" + inner +
                              ")) BASE(NAME(\"B\") TYP(EXTRUDE) "
                              "EXTDFTANGLE(2) " +
                              alternate + ")))");
    const metaTreePtrT items = itemsOf(part);
    // The list grows while it is worked through: A gives way to two features before B is reached.
    // A walk holding on to A's node or to fixed positions could miss B or visit a new feature.
    EXPECT_TRUE(m3dPartItemsC(items, 0).replaceDraftedExtrudes());
    EXPECT_EQ(childNames(items),
              (std::vector<std::string>{"S_ALT_A", "X_ALT_A", "F", "S_ALT_B", "X_ALT_B"}));
    EXPECT_EQ(rendered(findNamed(items, "F")), "FOEFEAT(NAME(\"F\") HISTORY(" + inner + "))");

    // One feature at a time: the draft test first.
    metaObjectC single =
        parsed("PART(ITEMS(BASE(NAME(\"A\") TYP(EXTRUDE) EXTDFTANGLE(0) " + alternate + ")))");
    // The history is present, so the angle of 0 alone keeps A. Calling replaceByAlternateHistory
    // directly would replace it, as that method also takes features that have no draft angle at
    // all.
    m3dFeatGenC(findNamed(itemsOf(single), "A"), 0).expandIfDrafted();
    EXPECT_EQ(childNames(itemsOf(single)), (std::vector<std::string>{"A"}));
}

TEST_F(m3dFeatGenCAlternateTest, aDrillingAppliesItsAlternateHistoryThroughTheFamily) {
    metaObjectC part = parsed("PART(ITEMS(PLANE(NAME(\"PL\")) DRILLING(NAME(\"D\") HISTORY(" +
                              kHistory + ")) DRILLING(NAME(\"D2\"))))");
    const metaTreePtrT items = itemsOf(part);
    // The node is opened through the generic class, which still reaches the drilling's behaviour.
    // The result 1 comes with the same replacement and naming as for an extrude.
    EXPECT_EQ(m3dFeatGenC(findNamed(items, "D"), 0).applyAlternateHistory(), 1);
    EXPECT_EQ(childNames(items), (std::vector<std::string>{"PL", "S_ALT_D", "X_ALT_D", "D2"}));
    EXPECT_EQ(m3dFeatGenC(findNamed(items, "D2"), 0).applyAlternateHistory(), 0)
        << "a drilling without alternate history has nothing to stand in for it";
    EXPECT_EQ(childNames(items), (std::vector<std::string>{"PL", "S_ALT_D", "X_ALT_D", "D2"}));
}

TEST_F(m3dFeatGenCAlternateTest, theUsersOfANameAreTheDirectChildrenReferringToIt) {
    metaObjectC part = parsed("ITEMS(SKETCH(NAME(\"S\") SKETCHON(PLANE(\"PL\"))) "
                              "BASE(NAME(\"E\") USED(\"S\")) SWEEP(NAME(\"W\") "
                              "SWEEPSKLIST(\"S\" \"T\" \"S\")) "
                              "BLEND(NAME(\"B\") HISTORY(BASE(NAME(\"I\") USED(\"S\")))))");
    m3dFeatureBaseCollectionC list(part.getNodeHandle(), 0);
    EXPECT_EQ(m3dTestSupport::strings(list.collectUsersOf(mzComStringC("S", -1))),
              (std::vector<std::string>{"E", "W", "W"}));
    EXPECT_TRUE(list.collectUsersOf(mzComStringC("none", -1)).isEmpty());

    pageMemC<mzComStringC> names;
    resizeStringBlockArray(names, 0);
    EXPECT_EQ(names.blockCount(), 0u) << "no count, no block";
    // Nine strings need two blocks, so one block holds fewer than nine.
    resizeStringBlockArray(names, 9);
    EXPECT_EQ(names.count(), 9u);
    EXPECT_EQ(names.blockCount(), 2u);
    // Shrinking lowers only the count. The blocks stay allocated, so the block count tells the
    // largest size reached and not the present one.
    resizeStringBlockArray(names, 1);
    EXPECT_EQ(names.count(), 1u);
    EXPECT_EQ(names.blockCount(), 2u) << "never frees a block";
}

} // namespace
