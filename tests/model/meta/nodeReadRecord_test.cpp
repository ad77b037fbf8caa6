// Tests of the record of the nodes a build read: what the searches by keyword and the pattern
// search mark (the answer and every node above it), that a count marks nothing, what a pause
// keeps out, which record takes the marks while two are alive, what a look that finds nothing
// records as missed, and which missed keywords a node's tag may be a misspelling of.

#include "model/meta/nodeReadRecord.h"

#include "model/meta/metaNodeCompareInterfaceC.h"
#include "model/meta/metaObjKeyContainerC.h"
#include "model/meta/metaObjPoint3dC.h"
#include "model/meta/metaTreeApi.h"

#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using metaTestSupport::keyedChild;
using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::text;

using nodeReadRecordTest = metaTreeTestC;

const char* const kModel =
    "PART(NAME(\"p\") ITEMS(BASE(NAME(\"b\") PARAM(1 0 0)) CUTT(NAME(\"c\")))"
    " PARTPREF(UNITBASE(1)))";

TEST_F(nodeReadRecordTest, aFoundChildIsReadWithEveryNodeAboveIt) {
    metaObjectC part = parsed(kModel);
    const metaTreePtrT items = keyedChild(part.getNodeHandle(), "ITEMS");
    const metaTreePtrT base = keyedChild(items, "BASE");
    const metaTreePtrT cut = keyedChild(items, "CUTT");
    const metaTreePtrT prefs = keyedChild(part.getNodeHandle(), "PARTPREF");
    nodeReadRecordC reads;
    const metaTreePtrT param = keyedChild(base, "PARAM");
    ASSERT_NE(param, 0U);
    for (const metaTreePtrT read : {param, base, items, part.getNodeHandle()}) {
        EXPECT_TRUE(reads.isRead(read));
    }
    EXPECT_FALSE(reads.isRead(cut)) << "a sibling walked past is not read";
    EXPECT_FALSE(reads.isRead(prefs)) << "found before the record was made";
}

TEST_F(nodeReadRecordTest, aPauseAndTheRecordsLifeDecideWhatIsMarked) {
    metaObjectC part = parsed(kModel);
    const metaTreePtrT items = keyedChild(part.getNodeHandle(), "ITEMS");
    nodeReadRecordC outer;
    metaTreePtrT prefs = 0;
    {
        const nodeReadPauseC pause;
        EXPECT_FALSE(nodeReads::recording());
        prefs = keyedChild(part.getNodeHandle(), "PARTPREF");
    }
    EXPECT_FALSE(outer.isRead(prefs)) << "a rescale's reads are no reads";
    {
        nodeReadRecordC inner;
        (void)keyedChild(items, "BASE");
        EXPECT_TRUE(inner.isRead(items));
    }
    EXPECT_FALSE(outer.isRead(items)) << "the later record took the mark";
    (void)keyedChild(items, "CUTT");
    EXPECT_TRUE(outer.isRead(items)) << "the outer record takes the marks again";
}

TEST_F(nodeReadRecordTest, aMissedKeywordFindsTheTagsThatMayBeItsMisspelling) {
    metaObjectC part = parsed(kModel);
    const metaTreePtrT base = keyedChild(keyedChild(part.getNodeHandle(), "ITEMS"), "BASE");
    nodeReadRecordC reads;
    EXPECT_EQ(metaObjectC(base, 0).childNamedAt(text("TYP")), 0U);
    EXPECT_EQ(metaObjectC(base, 0).childNamedAt(text("EXTDFTANGLE")), 0U);
    // A keyword of four letters or fewer is near a tag one letter (or one swap of neighbours)
    // apart, a longer one two; a tag of the keyword itself is none (the search compared it and
    // passed it by).
    struct caseS {
        const char* tag;
        const char* missed; // "" when none is near
    };
    const caseS cases[] = {
        {"TYP", ""},
        {"typ", "TYP"},
        {"TYPE", "TYP"},
        {"TY", "TYP"},
        {"TYPES", ""},
        {"Q", ""},
        {"PARAM", ""},
        {"TYPEXX", ""},
        {"extdftangle", "EXTDFTANGLE"},
        {"TPY", "TYP"},
        {"EXTDFTNAGEL", "EXTDFTANGLE"},
        {"EXTDFTANGL", "EXTDFTANGLE"},
        {"EXTDRAFTANGLE", "EXTDFTANGLE"},
        {"EXTANGLE", ""},
    };
    for (const caseS& c : cases) {
        EXPECT_EQ(reads.missedLike(base, text(c.tag)).toUtf8(), c.missed) << c.tag;
    }
    EXPECT_TRUE(reads.missedLike(part.getNodeHandle(), text("TYP")).isEmpty())
        << "only the node searched below";
}

// The n-th child of the node (0-based), whatever it is.
metaTreePtrT nthChild(metaTreePtrT node, int n) {
    metaTreePtrT child = metaApi::getFirstChild(node);
    for (int i = 0; i < n && child != 0; ++i) {
        child = metaApi::getNext(child);
    }
    return child;
}

// A count walks past the nodes it counts; a look by index reads only the node it answers, and a
// point's values read the point: a LINE's third POINT nobody took stays unread.
TEST_F(nodeReadRecordTest, aNodeIsReadWhenItsContentIsTakenNotWhenItIsCounted) {
    metaObjectC line = parsed("LINE(POINT(0 0) POINT(1 0) POINT(2 0))");
    const metaTreePtrT points[3] = {nthChild(line.getNodeHandle(), 0),
                                    nthChild(line.getNodeHandle(), 1),
                                    nthChild(line.getNodeHandle(), 2)};
    nodeReadRecordC reads;
    const metaObjKeyContainerC list(line.getNodeHandle(), 0);
    EXPECT_EQ(list.countByKey(text("POINT")), 3);
    EXPECT_EQ(line.countChildrenByKey(text("POINT")), 3);
    for (const metaTreePtrT point : points) {
        EXPECT_FALSE(reads.isRead(point)) << "counted, not read";
    }
    EXPECT_EQ(list.childByKeyAt(text("POINT"), 0), points[0]);
    (void)metaObjPoint2dC(points[1], 0).getPoint();
    EXPECT_TRUE(reads.isRead(points[0])) << "answered by index";
    EXPECT_TRUE(reads.isRead(points[1])) << "its values taken";
    EXPECT_FALSE(reads.isRead(points[2])) << "nothing took it";
}

// Each way of looking that can miss records what it missed against the node it looked in: a keyed
// list asked for an index it lacks, and a pattern search that found no node of the pattern's
// keyword, or found such nodes without the pattern's children.
TEST_F(nodeReadRecordTest, aLookThatFindsNothingRecordsTheKeywordItMissed) {
    struct caseS {
        const char* label;
        const char* model;
        const char* pattern;   // "": the model's second BLENDSURREF is asked for by index
        std::vector<int> path; // from the model's root to the node looked in
        const char* tag;       // the near miss standing there
        const char* missed;
    };
    const caseS cases[] = {
        {"a keyed list's second element",
         "BLENDFACESINTER(BLENDSURREFF(1) BLENDSURREF(2))",
         "",
         {},
         "BLENDSURREFF",
         "BLENDSURREF"},
        {"a pattern's keyword",
         "CREAOPTSETS(CREAOPTSETT(KEY(\"FILENAME\") VAL(\"x\")))",
         "CREAOPTSET(KEY(\"FILENAME\"))",
         {},
         "CREAOPTSETT",
         "CREAOPTSET"},
        {"a pattern's child",
         "CREAOPTSETS(CREAOPTSET(KEZ(\"FILENAME\") VAL(\"x\")))",
         "CREAOPTSET(KEY(\"FILENAME\"))",
         {0},
         "KEZ",
         "KEY"},
    };
    for (const caseS& c : cases) {
        metaObjectC model = parsed(c.model);
        nodeReadRecordC reads;
        if (*c.pattern == '\0') {
            const metaObjKeyContainerC list(model.getNodeHandle(), 0);
            EXPECT_EQ(list.childByKeyAt(text("BLENDSURREF"), 1), 0U) << c.label;
        } else {
            metaObjectC pattern = parsed(c.pattern);
            EXPECT_EQ(metaApi::findMatching(metaApi::getFirstChild(model.getNodeHandle()),
                                            pattern.getNodeHandle(), 0),
                      0U)
                << c.label;
        }
        metaTreePtrT lookedIn = model.getNodeHandle();
        for (const int step : c.path) {
            lookedIn = nthChild(lookedIn, step);
        }
        EXPECT_EQ(reads.missedLike(lookedIn, text(c.tag)).toUtf8(), c.missed) << c.label;
    }
}

} // namespace
