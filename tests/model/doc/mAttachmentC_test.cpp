// Tests of the attachments: the lookup by identifier and MIME filter among a node's
// attachments, and the payload loaded from and saved to files.

#include "model/doc/mAttachmentC.h"

#include "metaTestSupport.h"
#include "testSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;
using metaTestSupport::text;

using mAttachmentCTest = metaTreeTestC;

// Both attachments share the ident "preview" and differ only in MIME type and name, so nothing but
// the filter can select the second.
constexpr const char kTwoPreviews[] =
    "DOC(NAME(\"d\") ATTACH(IDENT(\"preview\") MIMETYPE(\"image/png\") NAME(\"p.png\"))"
    " ATTACH(IDENT(\"preview\") MIMETYPE(\"model/step\") NAME(\"p.stp\")))";

// Each row compares node handles rather than fields, which proves that the very attachment of the
// tree is returned and not one with equal content.
TEST_F(mAttachmentCTest, findingByIdentAndMimeFilterIsExactAndTheFirstMatchWins) {
    metaObjectC tree = parsed(kTwoPreviews);
    ASSERT_EQ(attachmentCount(tree), 2);
    struct caseS {
        const char* label;
        const char* ident;
        const char* filter;
        int32_t expected; // index of the attachment found, -1 for none
    };
    const caseS cases[] = {
        {"no filter: the first", "preview", "", 0},
        {"a filter: the first whose MIME type holds it", "preview", "step", 1},
        {"a part of the type", "preview", "image", 0},
        {"the filter is case-sensitive", "preview", "STEP", -1},
        {"the ident is case-sensitive", "Preview", "", -1},
        {"an unknown ident", "thumb", "", -1},
    };
    for (const caseS& c : cases) {
        const mAttachmentC found = findAttachment(tree, text(c.ident), text(c.filter));
        // A miss is expected as handle 0, the handle of a view without node, so hits and misses go
        // through the same comparison.
        const metaTreePtrT expected =
            c.expected < 0 ? 0 : attachmentAt(tree, c.expected).getNodeHandle();
        EXPECT_EQ(found.getNodeHandle(), expected) << c.label;
    }
    // Index 2 equals the count and -1 lies below the range; both must give a view without node.
    EXPECT_FALSE(attachmentAt(tree, 2).hasNode());
    EXPECT_FALSE(attachmentAt(tree, -1).hasNode());
    mAttachmentC second = attachmentAt(tree, 1);
    EXPECT_EQ(second.getIdent().toUtf8(), "preview");
    EXPECT_EQ(second.getMimeType().toUtf8(), "model/step");
    EXPECT_EQ(second.getName().toUtf8(), "p.stp");
    EXPECT_EQ(attachmentCount(metaObjectC()), 0);
    EXPECT_FALSE(findAttachment(metaObjectC(), text("preview"), text("")).hasNode());
    EXPECT_EQ(mAttachmentC::getClassName().toUtf8(), "ATTACH");
    EXPECT_EQ(mAttachmentDataC::getClassName().toUtf8(), "ATTDATA");
}

TEST_F(mAttachmentCTest, loadingAFileReplacesThePayloadOnlyWhenTheFileCanBeRead) {
    const testSupport::tempFolderC folder;
    ASSERT_TRUE(testSupport::writeFileBytes(folder.file("empty.bin"), ""));
    // The explicit length 4 keeps the zero byte in the middle; built from the literal alone, the
    // string would end after "a". The last byte, 0xff, can't occur in UTF-8, so a payload handled
    // as text would not come back equal.
    const std::string bytes("a\0b\xff", 4);
    ASSERT_TRUE(testSupport::writeFileBytes(folder.file("data.bin"), bytes));

    metaObjectC tree = parsed("ATTACH(IDENT(\"x\"))");
    mAttachmentC attachment(tree.getNodeHandle(), 0);
    // The load fails and returns 0, yet it still reaches for the payload node, so ATTACH gains an
    // ATTDATA child.
    EXPECT_EQ(attachment.loadDataFromFile(text(folder.file("missing").string())), 0);
    EXPECT_EQ(rendered(tree.getNodeHandle()), "ATTACH(IDENT(\"x\") ATTDATA())")
        << "the payload read for the load is left empty";

    ASSERT_EQ(attachment.loadDataFromFile(text(folder.file("data.bin").string())), 1);
    // The tree is rendered after the good load so that the failed load below can be checked
    // against the whole payload, not just its size.
    const std::string loaded = rendered(tree.getNodeHandle());
    EXPECT_EQ(attachment.loadDataFromFile(text(folder.file("missing").string())), 0);
    EXPECT_EQ(rendered(tree.getNodeHandle()), loaded) << "a missing file keeps the payload";
    std::string stored;
    EXPECT_EQ(attachment.getData().getDataAsBytes(stored), 4);
    EXPECT_EQ(stored, bytes);

    // An empty file can be read, so this load succeeds and replaces the four bytes with nothing,
    // unlike the missing file above.
    EXPECT_EQ(attachment.loadDataFromFile(text(folder.file("empty.bin").string())), 1);
    EXPECT_EQ(attachment.getData().getSize(), 0);
    const std::string target = folder.file("saved.bin").string();
    EXPECT_EQ(attachment.getData().saveBinDataToFile(text(target)), 0);
    EXPECT_FALSE(std::filesystem::exists(target)) << "an empty payload creates no file";

    // The file is readable here, so the 0 comes from the attachment having no node to store into.
    EXPECT_EQ(mAttachmentC().loadDataFromFile(text(folder.file("data.bin").string())), 0);
}

} // namespace
