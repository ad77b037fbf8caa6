// Tests of the creation-option readers the builders share: one setting behind the spellings of
// a key, the integer readers with and without a default, the design unit of a preference node,
// a member's own options, and the NX part tag on document nodes.

#include "buildercommon/creationOptionReaders.h"
#include "buildercommon/mUGAsmC.h"
#include "buildercommon/mUGMemberC.h"
#include "buildercommon/mUGPartC.h"
#include "buildercommon/readCreationOptions.h"

#include "model/m3d/mUGDocumentC.h"

#include <gtest/gtest.h>

#include "metaTestSupport.h"

namespace {

using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::text;

class creationOptionReaders : public metaTreeTestC {};

// Three spellings are used, "poolpath", "poolPath" and "POOLPATH". A write through the second must
// replace the value of the first, so the count stays 1 and the third reads "/other".
TEST_F(creationOptionReaders, aKeyIsOneSettingWhateverItsCase) {
    metaObjectC document = parsed("PART(NAME(\"p\"))");
    mDocumentCreationOptionSettingsC settings = readCreationOptions(document).getSettings();
    // The second argument is 1 where a setting is to be written and may have to be made, and 0
    // where it is only read.
    settings.getSetting(text("poolpath"), 1).setValue(text("/pool"));
    EXPECT_EQ(settings.getSetting(text("poolPath"), 0).getValue().toUtf8(), "/pool");
    settings.getSetting(text("poolPath"), 1).setValue(text("/other"));
    EXPECT_EQ(settings.settingCount(), 1) << "the second spelling wrote the same setting";
    EXPECT_EQ(settings.getSetting(text("POOLPATH"), 0).getValue().toUtf8(), "/other");
}

// Compares getValueInt(1) with getValueAsInt on the same setting. They part only where there is no
// value: an absent or empty setting gives 1 and 0. A text that is no number, such as "x", counts
// as a value and gives 0 in both.
TEST_F(creationOptionReaders, theIntegerReadersDifferOnlyInTheirDefault) {
    struct caseS {
        const char* value; // nullptr: no setting at all
        int32_t withDefaultOne;
        int32_t asInt;
    };
    const caseS cases[] = {
        {"0", 0, 0}, {"", 1, 0}, {"1", 1, 1}, {"x", 0, 0}, {"12", 12, 12}, {nullptr, 1, 0},
    };
    for (const caseS& c : cases) {
        const std::string label = c.value != nullptr ? std::string("\"") + c.value + "\"" : "none";
        // A new document for each row, so that the row without a setting does not find one written
        // by an earlier row.
        metaObjectC document = parsed("PART(NAME(\"p\"))");
        mDocumentCreationOptionSettingsC settings = readCreationOptions(document).getSettings();
        // The nullptr row writes nothing and so tests an absent setting, while "" tests one that
        // exists with an empty value.
        if (c.value != nullptr) {
            settings.getSetting(text("UseAsmMates"), 1).setValue(text(c.value));
        }
        EXPECT_EQ(settings.getSetting(text("UseAsmMates"), 0).getValueInt(1), c.withDefaultOne)
            << label;
        EXPECT_EQ(getValueAsInt(settings.getSetting(text("UseAsmMates"), 0)), c.asInt) << label;
    }
}

// The two units differ in the first node, so 25.4 proves that DESIGNUNITBASE is read and not
// UNITBASE. A node without it, and an object without a node, both give 0.0.
TEST_F(creationOptionReaders, theDesignUnitIsReadWithoutAddingAChild) {
    metaObjectC withUnit = parsed("PARTPREFS(UNITBASE(1.0) DESIGNUNITBASE(25.4))");
    EXPECT_DOUBLE_EQ(getDesignUnitBase(withUnit), 25.4);
    metaObjectC without = parsed("ASMPREFS(UNITBASE(1.0))");
    EXPECT_DOUBLE_EQ(getDesignUnitBase(without), 0.0);
    EXPECT_EQ(without.hasChildNamed(text("DESIGNUNITBASE")), 0);
    EXPECT_DOUBLE_EQ(getDesignUnitBase(metaObjectC()), 0.0);
}

TEST_F(creationOptionReaders, aMemberHasItsOwnOptionsMadeOnFirstRead) {
    metaObjectC assembly = parsed("ASSEMBLY(MEMBER(PART(NAME(\"a\")) MAT()) MEMBER(PART()))");
    // The index counts from 0 among the children with that key, so 0 and 1 are the two members.
    mUGMemberC first(assembly.childByKeyNr(0, text("MEMBER")), 0);
    mUGMemberC second(assembly.childByKeyNr(1, text("MEMBER")), 0);
    EXPECT_FALSE(hasMemberCreationOptions(first));
    // Asking for the options creates them on this member, whereas hasMemberCreationOptions only
    // looks; hence the check for false has to come first.
    getMemberCreationOptions(first)
        .getSettings()
        .getSetting(text("DisplayName"), 1)
        .setValue(text("a.prt"));
    EXPECT_TRUE(hasMemberCreationOptions(first));
    EXPECT_FALSE(hasMemberCreationOptions(second)) << "the other member is untouched";
    EXPECT_EQ(metaObjectC(first.childNamedAt(text("PART")), 0).hasChildNamed(text("CREAOPTS")), 0)
        << "the member's options, not its document's";
    // A member without a node has nowhere to put options, so what comes back has no node either.
    mUGMemberC empty;
    EXPECT_FALSE(getMemberCreationOptions(empty).hasNode());
}

TEST_F(creationOptionReaders, onePartTagPairServesPartAssemblyAndMemberDocuments) {
    metaObjectC assembly = parsed("ASSEMBLY(NAME(\"top\") MEMBER(PART(NAME(\"a\"))))");
    mUGAsmC asmView(assembly.getNodeHandle(), 0);
    EXPECT_EQ(asmView.getPartTag(), 0U);
    EXPECT_EQ(asmView.object().hasChildNamed(text("PT")), 0) << "reading creates nothing";
    // The top bit is set, so the tag would not survive being stored or read as a signed 32-bit
    // number.
    asmView.setPartTag(0x80000001U);
    EXPECT_EQ(mUGDocumentC(assembly.getNodeHandle(), 0).getPartTag(), 0x80000001U)
        << "the same child, unsigned tags kept whole";

    // Goes down from the assembly through its first MEMBER to the PART inside it.
    metaObjectC memberDocument(
        metaObjectC(assembly.childNamedAt(text("MEMBER")), 0).childNamedAt(text("PART")), 0);
    mUGPartC part(memberDocument.getNodeHandle(), 0);
    // Set twice on purpose: the second call must overwrite the PT child, leaving one child with
    // 43, not add another.
    part.setPartTag(42);
    part.setPartTag(43);
    EXPECT_EQ(getPartTag(memberDocument), 43U);
    EXPECT_EQ(memberDocument.countChildrenByKey(text("PT")), 1);

    mUGPartC second{mUGDocumentC(memberDocument.getNodeHandle(), 0)};
    EXPECT_EQ(second.getPartTag(), 43U) << "a second view of the node";
    EXPECT_FALSE(second.owns());
    // Without a node the setter does nothing and the getter gives 0, the same answer as for a
    // document that has no tag yet.
    mUGPartC none;
    none.setPartTag(5);
    EXPECT_EQ(none.getPartTag(), 0U);
}

} // namespace
