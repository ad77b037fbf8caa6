// Tests of the record of the nodes a build read: what the searches by keyword and the pattern
// search mark (the answer and every node above it), what a pause keeps out, which record takes
// the marks while two are alive, and which missed keywords a node's tag may be a misspelling of.

#include "model/meta/nodeReadRecord.h"

#include "model/meta/metaNodeCompareInterfaceC.h"

#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <string>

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

} // namespace
