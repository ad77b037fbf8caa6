// Tests of the foreign feature: the bare name kept of a file's path, the test of a name a consumer
// may write, and the embedded file put in, written out and read as text, keeping the old file
// whenever a new one cannot be read.

#include "model/features/m3dFeatForeignC.h"

#include "model/meta/metaObjStrC.h"

#include "m3dTestSupport.h"
#include "metaTestSupport.h"
#include "testSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using m3dTestSupport::childTags;
using m3dTestSupport::childText;
using m3dTestSupport::str;
using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;
using testSupport::readFileBytes;
using testSupport::tempFolderC;
using testSupport::writeFileBytes;

using m3dFeatForeignCTest = metaTreeTestC;

// Both halves must use the same narrow encoding: string() gives the path in the platform's own,
// and fromLocal8Bit takes the text as local bytes, not as UTF-8.
mzComStringC pathText(const std::filesystem::path& path) {
    return mzComStringC::fromLocal8Bit(path.string().c_str());
}

// 300 bytes running through every value, zero and 0xFF included.
std::string sampleBytes() {
    std::string bytes;
    for (int32_t i = 0; i < 300; ++i) {
        bytes.push_back(static_cast<char>(i % 256));
    }
    // Places a zero directly before 0xFF near the start, where a reader that stops at a terminator
    // would lose nearly everything. The overwritten values 7 and 8 still occur, at indexes 263 and
    // 264, because the loop wraps at 256.
    bytes[7] = '\0';
    bytes[8] = static_cast<char>(0xFF);
    return bytes;
}

TEST_F(m3dFeatForeignCTest, theBareNameIsTheTextAfterTheLastSlashElseTheLastBackslash) {
    struct caseS {
        const char* path;
        const char* bare;
    };
    // A slash decides whenever there is one, even with a backslash after it: a/b\c.stp gives
    // b\c.stp. Backslashes count only in a path without slashes, and a path ending in its
    // separator gives an empty name.
    const caseS cases[] = {
        {"a\\b/c.stp", "c.stp"},
        {"a/b\\c.stp", "b\\c.stp"},
        {"C:\\x\\part.stp", "part.stp"},
        {"p.stp", "p.stp"},
        {"dir/", ""},
        {"dir\\", ""},
        {"/abs/dir/q.igs", "q.igs"},
        {"", ""},
    };
    for (const caseS& c : cases) {
        EXPECT_EQ(foreignBareName(str(c.path)).toUtf8(), c.bare) << c.path;
    }
}

TEST_F(m3dFeatForeignCTest, onlyAPlainNameMayBecomeAFileInAFolder) {
    struct caseS {
        std::string name;
        bool plain;
    };
    // Dots are refused only when they are the whole name, so "part 2..stp" passes while "." and
    // ".." fail. Either separator, a colon, a control character or a zero anywhere makes a name
    // unfit.
    const caseS cases[] = {
        {"p.stp", true}, {"part 2..stp", true}, {"", false},      {"..", false},
        {".", false},    {"../p", false},       {"a/b", false},   {"b\\c.stp", false},
        {"c:p", false},  {"p\n", false},        {"p\x7f", false}, {std::string("p\0q", 3), false},
    };
    for (const caseS& c : cases) {
        // The length is passed explicitly so that the last name arrives as three characters. Cut
        // at its zero it would be "p", which is a plain name, and the case would test nothing.
        const mzComStringC name(c.name.c_str(), static_cast<int32_t>(c.name.size()));
        EXPECT_EQ(isPlainFileName(name), c.plain) << "\"" << c.name << "\"";
    }
}

TEST_F(m3dFeatForeignCTest, theEmbeddedFileSurvivesTheModelTextByteForByte) {
    const tempFolderC folder;
    const std::string bytes = sampleBytes();
    ASSERT_TRUE(writeFileBytes(folder.file("part.stp"), bytes));

    // The feature starts with a name only, so setForeignFile has to create the format information
    // and the payload itself.
    metaObjectC tree = parsed("FOEFEAT(NAME(\"F1\"))");
    m3dFeatForeignC feature(tree.getNodeHandle(), 0);
    EXPECT_TRUE(feature.setForeignFile(str("STP"), str("214"), pathText(folder.file("part.stp"))));
    // Only the bare name is stored; the temporary folder does not get into the model.
    EXPECT_EQ(childText(tree.getNodeHandle(), "FEATINFO"),
              "FEATINFO(FMTNAME(\"STP\") FMTVERSION(\"214\") FILENAME(\"part.stp\"))");

    // The model written as text and read back, as a saved file is.
    metaObjectC reread = parsed(rendered(tree.getNodeHandle()));
    // The copy works on the reread tree, so whatever it returns must have travelled through the
    // text and not through the first feature object.
    m3dFeatForeignC copy(reread.getNodeHandle(), 0);
    EXPECT_EQ(copy.getForeignInfo().getFileName().toUtf8(), "part.stp");
    EXPECT_EQ(copy.getForeignInfo().getFormatName().toUtf8(), "STP");
    // A successful save returns the payload's CODE, 0 here and 7 in the test of saving below, so
    // callers must compare with -1 to detect failure and not test for zero.
    EXPECT_EQ(copy.saveForeignData(pathText(folder.file("out.stp"))), 0) << "the payload's CODE";
    EXPECT_EQ(readFileBytes(folder.file("out.stp")), bytes);
}

TEST_F(m3dFeatForeignCTest, aSecondFileReplacesTheFirstAndAFailedReadKeepsIt) {
    const tempFolderC folder;
    ASSERT_TRUE(writeFileBytes(folder.file("one.stp"), "first"));
    ASSERT_TRUE(writeFileBytes(folder.file("two.igs"), "second"));
    // The payload node is already there, with another child behind it, so the first call also has
    // to overwrite and not append.
    metaObjectC tree = parsed("FOEFEAT(NAME(\"F1\") FEATDATA(CODE(0) SIZE(0)) HISTORY())");
    m3dFeatForeignC feature(tree.getNodeHandle(), 0);

    EXPECT_TRUE(feature.setForeignFile(str("STP"), str("1"), pathText(folder.file("one.stp"))));
    EXPECT_TRUE(feature.setForeignFile(str("IGS"), str("5"), pathText(folder.file("two.igs"))));
    EXPECT_EQ(metaObjectC(tree.getNodeHandle(), 0).countChildrenByKey(str("FEATDATA")), 1);
    EXPECT_EQ(feature.getForeignDataText().toUtf8(), "second");
    // The snapshot holds the state after the second file: format IGS, version 5, name two.igs and
    // its bytes.
    const std::string kept = rendered(tree.getNodeHandle());

    struct caseS {
        const char* label;
        std::filesystem::path path;
    };
    const caseS failures[] = {
        {"a missing file", folder.file("missing.stp")},
        {"a folder", folder.path()},
    };
    for (const caseS& c : failures) {
        // The format and version passed here differ from the kept ones. If setForeignFile stored
        // them before the read had succeeded, the comparison with the snapshot would show it.
        EXPECT_FALSE(feature.setForeignFile(str("STP"), str("9"), pathText(c.path))) << c.label;
        EXPECT_EQ(rendered(tree.getNodeHandle()), kept)
            << c.label << ": the old name, format and bytes stay";
    }
}

TEST_F(m3dFeatForeignCTest, savingReportsAFileThatCannotBeWritten) {
    const tempFolderC folder;
    metaObjectC tree = parsed("FOEFEAT(FEATDATA(CODE(7) SIZE(3) DATA(\"om9z\")))");
    m3dFeatForeignC feature(tree.getNodeHandle(), 0);
    EXPECT_EQ(feature.getForeignDataText().toUtf8(), "abc");
    EXPECT_EQ(feature.saveForeignData(pathText(folder.file("ok.bin"))), 7);
    EXPECT_EQ(readFileBytes(folder.file("ok.bin")), "abc");

    EXPECT_EQ(feature.saveForeignData(pathText(folder.file("missing") / "x.bin")), -1)
        << "into a missing folder";
    EXPECT_EQ(feature.saveForeignData(pathText(folder.path())), -1) << "onto a folder";

    // The same payload with one character less in DATA while SIZE still says 3. The save reports
    // it with the same -1 as a target that cannot be written.
    metaObjectC broken = parsed("FOEFEAT(FEATDATA(CODE(7) SIZE(3) DATA(\"om9\")))");
    EXPECT_EQ(m3dFeatForeignC(broken.getNodeHandle(), 0)
                  .saveForeignData(pathText(folder.file("broken.bin"))),
              -1)
        << "an unreadable payload";
}

TEST_F(m3dFeatForeignCTest, aMissingPayloadIsAddedEmptyAndSavedAsAnEmptyFile) {
    const tempFolderC folder;
    metaObjectC tree = parsed("FOEFEAT(NAME(\"F\"))");
    m3dFeatForeignC feature(tree.getNodeHandle(), 0);
    EXPECT_EQ(feature.getForeignDataText().toUtf8(), "");
    // Reading is not free of side effects: by now the tree has gained a FEATDATA node behind NAME,
    // so code that compares trees must take its snapshot with this in mind.
    EXPECT_EQ(childTags(tree.getNodeHandle()), (std::vector<std::string>{"NAME", "FEATDATA"}));
    // Old content in the target shows that an empty payload still truncates the file; skipping the
    // write would leave "stale" there.
    ASSERT_TRUE(writeFileBytes(folder.file("empty.stp"), "stale"));
    EXPECT_EQ(feature.saveForeignData(pathText(folder.file("empty.stp"))), 0);
    EXPECT_TRUE(std::filesystem::exists(folder.file("empty.stp")));
    EXPECT_EQ(readFileBytes(folder.file("empty.stp")), "");
}

TEST_F(m3dFeatForeignCTest, aForeignFeatureHasTheGenericFeatureAnswers) {
    metaObjectC tree = parsed("FOEFEAT(NAME(\"F\") FEATINFO(FILENAME(\"a.stp\")))");
    // The node is a FOEFEAT, but it is opened through the generic class to see which answers that
    // class gives for this tag.
    m3dFeatGenC feature(tree.getNodeHandle(), 0);
    EXPECT_EQ(feature.getSolidOperation(), 2);
    // The answer is 1 although the feature has no HISTORY child, whereas a drilling without one
    // answers 0.
    EXPECT_EQ(feature.applyAlternateHistory(), 1);
    const std::string before = rendered(tree.getNodeHandle());
    EXPECT_EQ(m3dGeomOpBaseC(tree.getNodeHandle(), 0).scale(2), 0) << "no class takes the node";
    EXPECT_EQ(rendered(tree.getNodeHandle()), before);
}

} // namespace
