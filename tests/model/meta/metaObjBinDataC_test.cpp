// Tests of binary payloads in the tree: the six-bit text of the bytes, the payloads that reads
// refuse, the copying to and from files and the identifier from the catalogue's tool object.

#include "model/meta/metaObjBinDataC.h"

#include "model/meta/metaObjStrC.h"
#include "model/meta/metaTreeApi.h"

#include "kivoCoreTestAccess.h"
#include "metaTestSupport.h"
#include "testSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;
using metaTestSupport::text;

class metaObjBinDataCTest : public metaTreeTestC {
protected:
    // An owning payload façade over a new free node tagged BLOB.
    static metaObjBinDataC newPayload() {
        return metaObjBinDataC(metaApi::newNamedNode(text("BLOB")), 1);
    }
    static std::string dataText(metaObjBinDataC& payload) {
        return metaObjStrC(payload.childNamedAt(text("DATA")), 0).getString().toUtf8();
    }
    static mzComStringC path(const std::filesystem::path& file) { return text(file.string()); }
};

TEST_F(metaObjBinDataCTest, bytesEncodeAsSixBitTextAndDecodeBack) {
    struct caseS {
        const char* m_label;
        std::string m_bytes;
        const char* m_text;
    };
    // clang-format off
    const caseS cases[] = {
        {"0xFF",               std::string("\xFF", 1),          ";M"},
        {"abc",                "abc",                           "om9z"},
        {"int32 1",            std::string("\x01\0\0\0", 4),    "0g0000"},
        {"three zero bytes",   std::string(3, '\0'),            "0000"},
        {"one zero byte",      std::string(1, '\0'),            "00"},
        {"five bytes",         "\x12\x34\x56\x78\x9A",          "4zhmu9E"},
    };
    // clang-format on
    for (const caseS& c : cases) {
        metaObjBinDataC payload = newPayload();
        ASSERT_EQ(payload.setData(c.m_bytes.data(), uint32_t(c.m_bytes.size()), 7), 1) << c.m_label;
        EXPECT_EQ(dataText(payload), c.m_text) << c.m_label;
        EXPECT_EQ(metaTestSupport::tokens(metaApi::getFirstChild(payload.getNodeHandle())),
                  (std::vector<std::string>{"CODE", "SIZE", "DATA"}))
            << c.m_label;
        std::string decoded;
        EXPECT_EQ(payload.getDataAsBytes(decoded), int32_t(c.m_bytes.size())) << c.m_label;
        EXPECT_EQ(decoded, c.m_bytes) << c.m_label;
    }
}

TEST_F(metaObjBinDataCTest, textLengthFollowsTheByteCount) {
    const uint32_t expected[] = {0, 2, 3, 4, 6, 7, 8, 10};
    for (uint32_t n = 1; n < std::size(expected); ++n) {
        const std::string bytes(n, '\x5A');
        metaObjBinDataC payload = newPayload();
        ASSERT_EQ(payload.setData(bytes.data(), n, 0), 1) << "n = " << n;
        EXPECT_EQ(dataText(payload).size(), expected[n]) << "n = " << n;
        std::string buffer(n, '\0');
        EXPECT_EQ(payload.getData(buffer.data(), int32_t(n)), int32_t(n)) << "n = " << n;
        EXPECT_EQ(buffer, bytes) << "n = " << n;
    }
}

TEST_F(metaObjBinDataCTest, allByteValuesRoundTripThroughTheSavedText) {
    std::string bytes;
    for (int32_t i = 0; i < 256; ++i) {
        bytes += char(i);
    }
    metaObjBinDataC payload = newPayload();
    ASSERT_EQ(payload.setData(bytes.data(), uint32_t(bytes.size()), 3), 1);
    metaObjBinDataC reread(metaApi::parseText(payload.toText(1, 0)), 1);
    int32_t found = 0;
    EXPECT_EQ(reread.getSize(&found), 256);
    EXPECT_EQ(found, 1);
    std::string decoded;
    EXPECT_EQ(reread.getDataAsBytes(decoded), 256);
    EXPECT_EQ(decoded, bytes);
    mzComStringC asText;
    EXPECT_EQ(reread.getDataAsText(asText), 256);
    EXPECT_EQ(asText.length(), 256);
    EXPECT_EQ(asText.toStdWString()[0xE4], u'\u00E4') << "bytes become Latin-1 characters";
}

TEST_F(metaObjBinDataCTest, noBytesLeaveCodeAndSizeWithoutData) {
    metaObjBinDataC payload = newPayload();
    ASSERT_EQ(payload.setData("xyz", 3, 1), 1);
    ASSERT_EQ(payload.setData(nullptr, 0, 5), 1);
    EXPECT_EQ(rendered(payload.getNodeHandle()), "BLOB(CODE(5) SIZE(0))");
    char buffer[4] = {};
    EXPECT_EQ(payload.getData(buffer, 4), -1);
    std::string bytes = "old";
    EXPECT_EQ(payload.getDataAsBytes(bytes), 0);
    EXPECT_EQ(bytes, "");
}

TEST_F(metaObjBinDataCTest, aBufferBelowTheSizeGetsNothing) {
    metaObjBinDataC payload = newPayload();
    ASSERT_EQ(payload.setData("\x01\x02\x03\x04", 4, 0), 1);
    char buffer[4] = {'a', 'b', 'c', 'd'};
    EXPECT_EQ(payload.getData(buffer, 3), -1);
    EXPECT_EQ(std::string(buffer, 4), "abcd") << "nothing is written";
}

TEST_F(metaObjBinDataCTest, malformedPayloadsReadAsUnreadable) {
    struct caseS {
        const char* m_label;
        const char* m_tree;
    };
    // clang-format off
    const caseS cases[] = {
        {"negative SIZE",                 R"(BLOB(CODE(0) SIZE(-3) DATA("om9z")))"},
        {"SIZE above the DATA length",    R"(BLOB(CODE(0) SIZE(4) DATA("om9z")))"},
        {"SIZE below the DATA length",    R"(BLOB(CODE(0) SIZE(2) DATA("om9z")))"},
        {"character 64 of the table",     R"(BLOB(CODE(0) SIZE(3) DATA("om9.")))"},
        {"character outside the table",   R"(BLOB(CODE(0) SIZE(3) DATA("om9@")))"},
        {"character above Latin-1",       "BLOB(CODE(0) SIZE(3) DATA(\"om9\\u{263A}\"))"},
        {"SIZE without DATA",             R"(BLOB(CODE(0) SIZE(3)))"},
        {"no SIZE",                       R"(BLOB(CODE(0) DATA("om9z")))"},
    };
    // clang-format on
    for (const caseS& c : cases) {
        metaObjectC tree = parsed(c.m_tree);
        metaObjBinDataC payload(tree.getNodeHandle(), 0);
        char buffer[16] = {'k'};
        EXPECT_EQ(payload.getData(buffer, 16), -1) << c.m_label;
        EXPECT_EQ(buffer[0], 'k') << c.m_label << ": nothing is written";
        std::string bytes;
        EXPECT_EQ(payload.getDataAsBytes(bytes), 0) << c.m_label;
        EXPECT_EQ(bytes, "") << c.m_label;
    }
}

// A 40-byte tree that claims 2 GiB: its "DATA" is checked before a buffer is made for "SIZE",
// so the read fails without the process's memory growing for it.
TEST_F(metaObjBinDataCTest, aPayloadClaimingTwoGibibytesAllocatesNothing) {
    const testSupport::tempFolderC folder;
    metaObjectC tree = parsed(R"(BLOB(CODE(0) SIZE(2147483647) DATA("om9z")))");
    metaObjBinDataC payload(tree.getNodeHandle(), 0);
    const long growth = testSupport::peakGrowthKilobytes([&] {
        std::string bytes;
        EXPECT_EQ(payload.getDataAsBytes(bytes), 0);
        mzComStringC latin1;
        EXPECT_EQ(payload.getDataAsText(latin1), 0);
        EXPECT_EQ(payload.saveBinDataToFile(path(folder.file("out.bin"))), 0);
    });
    EXPECT_FALSE(std::filesystem::exists(folder.file("out.bin")));
    if (growth >= 0) {
        EXPECT_LT(growth, 16 * 1024);
    }
}

TEST_F(metaObjBinDataCTest, anEmptyFacadeWritesNothing) {
    metaObjBinDataC payload;
    EXPECT_EQ(payload.setData("a", 1, 0), 0);
    EXPECT_EQ(payload.getSize(), 0);
}

TEST_F(metaObjBinDataCTest, regroupBitsRefusesWidthsAndShortBuffers) {
    const uint8_t identity[256] = {};
    uint8_t output[4] = {};
    uint32_t count = 99;
    const uint8_t input[3] = {1, 2, 3};
    EXPECT_FALSE(
        metaObjBinDataC::regroupBits(input, 3, 8, identity, output, 3, 6, identity, &count))
        << "4 symbols do not fit in 3";
    EXPECT_FALSE(
        metaObjBinDataC::regroupBits(input, 3, 9, identity, output, 4, 6, identity, &count));
    EXPECT_FALSE(
        metaObjBinDataC::regroupBits(input, 3, 8, identity, output, 4, 0, identity, &count));
    EXPECT_EQ(count, 99U);
}

TEST_F(metaObjBinDataCTest, payloadBytesGoToAFileAndBack) {
    const testSupport::tempFolderC folder;
    const std::string bytes("\x00\x01\xFE\xFF\r\n\x1A payload", 15);
    metaObjBinDataC source = newPayload();
    ASSERT_EQ(source.setData(bytes.data(), uint32_t(bytes.size()), 9), 1);
    ASSERT_EQ(source.saveBinDataToFile(path(folder.file("out.bin"))), 1);
    EXPECT_EQ(testSupport::readFileBytes(folder.file("out.bin")), bytes);

    metaObjBinDataC target = newPayload();
    ASSERT_EQ(target.loadBinDataFromFile(path(folder.file("out.bin"))), 1);
    EXPECT_EQ(metaObjIntC(target.childNamedAt(text("CODE")), 0).getInt(), 0);
    std::string decoded;
    EXPECT_EQ(target.getDataAsBytes(decoded), int32_t(bytes.size()));
    EXPECT_EQ(decoded, bytes);
}

TEST_F(metaObjBinDataCTest, anEmptyPayloadSavesNoFileAndAnEmptyFileLoadsEmpty) {
    const testSupport::tempFolderC folder;
    metaObjBinDataC empty = newPayload();
    ASSERT_EQ(empty.setData(nullptr, 0, 0), 1);
    EXPECT_EQ(empty.saveBinDataToFile(path(folder.file("none.bin"))), 0);
    EXPECT_FALSE(std::filesystem::exists(folder.file("none.bin")));

    ASSERT_TRUE(testSupport::writeFileBytes(folder.file("empty.bin"), ""));
    metaObjBinDataC loaded = newPayload();
    ASSERT_EQ(loaded.setData("abc", 3, 4), 1);
    EXPECT_EQ(loaded.loadBinDataFromFile(path(folder.file("empty.bin"))), 1);
    EXPECT_EQ(rendered(loaded.getNodeHandle()), "BLOB(CODE(0) SIZE(0))");
}

TEST_F(metaObjBinDataCTest, unreadableFilesLeaveThePayloadUnchanged) {
    const testSupport::tempFolderC folder;
    // A sparse file of 2 GiB takes no room on the disk.
    const std::filesystem::path huge = folder.file("huge.bin");
    ASSERT_TRUE(testSupport::writeFileBytes(huge, ""));
    std::filesystem::resize_file(huge, uint64_t(1) << 31);
    // A FIFO without a writer would block an ordinary open for ever.
    const std::filesystem::path fifo = folder.file("fifo.bin");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::filesystem::path paths[] = {folder.file("missing.bin"), folder.path(), huge, fifo};
    for (const std::filesystem::path& file : paths) {
        metaObjBinDataC payload = newPayload();
        ASSERT_EQ(payload.setData("abc", 3, 4), 1);
        EXPECT_EQ(payload.loadBinDataFromFile(path(file)), 0) << file;
        EXPECT_EQ(rendered(payload.getNodeHandle()), R"(BLOB(CODE(4) SIZE(3) DATA("om9z")))")
            << file;
    }
    metaObjBinDataC payload = newPayload();
    ASSERT_EQ(payload.setData("abc", 3, 4), 1);
    EXPECT_EQ(payload.saveBinDataToFile(path(folder.file("no/such/folder.bin"))), 0);
}

TEST_F(metaObjBinDataCTest, identifierComesFromTheCatalogueTool) {
    metaObjBinDataC payload = newPayload();
    ASSERT_EQ(payload.setData("abc", 3, 0), 1);
    // MD5 of "om9z" mapped onto a-z0-9, 16 characters, as the stand-in tool computes it.
    EXPECT_EQ(payload.md5Id().toUtf8(), "5d7afcruuo34uob3");
}

TEST_F(metaObjBinDataCTest, identifierIsEmptyWithoutTheTool) {
    // The tool class cannot be created (whether or not an earlier test bound the engine).
    const kivoCoreTestAccess::helpfuModeGuardC absent(kivoHelpfuModeE::Absent);
    metaObjBinDataC payload = newPayload();
    ASSERT_EQ(payload.setData("abc", 3, 0), 1);
    EXPECT_EQ(payload.md5Id().toUtf8(), "");
}

} // namespace

// What makes a payload unreadable is told as a user reads it; a readable one has no problem.
TEST_F(metaObjBinDataCTest, anUnreadablePayloadSaysWhatIsWrong) {
    struct caseS {
        const char* m_label;
        int32_t m_size;
        const char* m_data;
        const char* m_problem;
    };
    const caseS cases[] = {
        {"readable", 3, "om9z", ""},
        {"SIZE above DATA", 5, "om9z", "SIZE 5 needs 7 characters of DATA, it holds 4"},
        {"SIZE below DATA", 2, "om9z", "SIZE 2 needs 3 characters of DATA, it holds 4"},
        {"negative SIZE", -3, "om9z", "SIZE -3 is negative"},
        {"a character outside the alphabet", 3, "om!z",
         "DATA holds '!' at character 3, which is none of its 64 characters"},
    };
    for (const caseS& c : cases) {
        metaObjBinDataC payload = newPayload();
        payload.setCode(0);
        payload.setSize(c.m_size);
        payload.setDataText(text(c.m_data));
        EXPECT_EQ(payload.problem(), c.m_problem) << c.m_label;
    }
}
