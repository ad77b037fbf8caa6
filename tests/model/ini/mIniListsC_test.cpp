// Tests of INI document lookups: the last definition wins whatever the case, defaults add
// nothing, an entry without text is found with an empty text, and a document without sections.

#include "model/ini/mIniListsC.h"

#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;
using metaTestSupport::text;

// The first section defines one key twice in different case, and the name "General" itself occurs
// twice in different case. "Late" exists just in the later of those sections, and "Empty" has no
// TEXT.
const char* const kDocument =
    "INI(SECTION(NAME(\"General\") ENTRY(KEY(\"Path\") TEXT(\"/old\")) "
    "ENTRY(KEY(\"PATH\") TEXT(\"/new\")) ENTRY(KEY(\"Empty\"))) "
    "SECTION(NAME(\"Other\")) SECTION(NAME(\"general\") ENTRY(KEY(\"Late\") TEXT(\"yes\"))))";

class iniDocumentTest : public metaTreeTestC {
protected:
    void SetUp() override {
        metaTreeTestC::SetUp();
        m_tree = parsed(kDocument);
    }
    void TearDown() override {
        // The tree is released before the base class checks for nodes still held.
        m_tree = metaObjectC();
        metaTreeTestC::TearDown();
    }
    mIniSectionsC sections() { return mIniSectionsC(m_tree.getNodeHandle(), 0); }
    // The entries are the children of the section node itself, so the entry list is laid over the
    // same node as the section.
    mIniEntriesC firstSection() { return mIniEntriesC(sections().getAt(0).getNodeHandle(), 0); }

    metaObjectC m_tree;
};

TEST_F(iniDocumentTest, theLaterOfTwoKeysDifferingInCaseWins) {
    for (const char* key : {"path", "Path", "PATH"}) {
        // The spelling "Path" matches the first entry exactly and still gives "/new": position
        // decides, not an exact match.
        EXPECT_EQ(firstSection().findEntry(text(key)).getText().toUtf8(), "/new") << key;
    }
    int32_t found = 0;
    EXPECT_EQ(firstSection().getText(text("pAtH"), found).toUtf8(), "/new");
    EXPECT_EQ(found, 1);
}

TEST_F(iniDocumentTest, anAbsentKeyGivesTheDefaultAndAddsNothing) {
    const std::string before = rendered(sections().getAt(0).getNodeHandle());
    EXPECT_EQ(firstSection().getText(text("missing"), text("d")).toUtf8(), "d");
    // Starts at 7 so that the 0 below proves the call wrote the flag rather than left it alone.
    int32_t found = 7;
    EXPECT_EQ(firstSection().getText(text("missing"), found).toUtf8(), "");
    EXPECT_EQ(found, 0);
    EXPECT_EQ(firstSection().count(), 3);
    EXPECT_EQ(rendered(sections().getAt(0).getNodeHandle()), before);
}

TEST_F(iniDocumentTest, anEntryWithoutTextIsFoundWithAnEmptyText) {
    int32_t found = 0;
    // The text is empty as for a missing key, so the flag is what tells the two apart. Reading
    // also adds an empty TEXT() to the entry.
    EXPECT_EQ(firstSection().getText(text("empty"), found).toUtf8(), "");
    EXPECT_EQ(found, 1);
    EXPECT_EQ(rendered(firstSection().getAt(2).getNodeHandle()), "ENTRY(KEY(\"Empty\") TEXT())");
}

TEST_F(iniDocumentTest, theLastSectionOfANameWins) {
    mIniSectionC general = sections().findSection(text("GENERAL"));
    // Of sections 0 and 2, which share the name, the one at index 2 is returned, and "late" is
    // found there.
    EXPECT_EQ(general.getNodeHandle(), sections().getAt(2).getNodeHandle());
    EXPECT_EQ(mIniEntriesC(general.getNodeHandle(), 0).getText(text("late"), text("")).toUtf8(),
              "yes");
    EXPECT_EQ(sections().findSection(text("none")).hasNode(), 0);
}

TEST_F(iniDocumentTest, aDocumentWithoutSectionsHasNone) {
    metaObjectC empty = parsed("INI()");
    mIniSectionsC none(empty.getNodeHandle(), 0);
    EXPECT_EQ(none.count(), 0);
    EXPECT_EQ(none.findSection(text("General")).hasNode(), 0);
    // Accessors without any node must answer as well: no entry, and a count of 0.
    EXPECT_FALSE(mIniEntryC().isEntry());
    EXPECT_EQ(mIniSectionsC().count(), 0);
}

} // namespace
