// Tests of identity records: the comparison rules (the left operand decides), the ordering of
// registries, the text form and its parsing, the 31-character cut and unique ids.
#include "runtime/com/internal/uniqueId.h"
#include "runtime/com/mzIIDS.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

// The length of the record becomes the number of bytes, and that length is what separates it from
// a name, whose length is 0: bytes({'a', 'b'}) has length 2, mzIIDS("ab") has length 0.
mzIIDS bytes(std::initializer_list<unsigned char> values) {
    const std::vector<unsigned char> data(values);
    return mzIIDS(data.data(), static_cast<uint32_t>(data.size()));
}

std::string idText(const mzIIDS& id) {
    // The capacity has to cover the longest form: for 32 bytes that is four length digits, a colon
    // and 64 hex digits, 69 characters before the terminator.
    char buffer[kIIDSTextCapacity];
    toText(id, buffer);
    return buffer;
}

// Equality is not symmetric, so pairs of names appear in both orders: MZIUNKNOWN on the left
// ignores case and matches, while mzIUnknown on the left demands the exact spelling.
TEST(mzIIDS, equalityIsDecidedByTheLeftOperand) {
    struct caseS {
        const char* m_label;
        mzIIDS m_left;
        mzIIDS m_right;
        bool m_equal;
    };
    // clang-format off
    const caseS cases[] = {
        {"capitals on the left match mzIUnknown", mzIIDS("MZIUNKNOWN"), mzComIIDs::mzIUnknown, true},
        {"mzIUnknown on the left is exact",       mzComIIDs::mzIUnknown, mzIIDS("MZIUNKNOWN"), false},
        {"identical mzI names",                   mzIIDS("mzIDispatch"), mzComIIDs::mzIDispatch, true},
        {"other names ignore case",               mzIIDS("cadObjectC"),  mzIIDS("CADOBJECTC"), true},
        {"other names ignore case, reversed",     mzIIDS("CADOBJECTC"),  mzIIDS("cadObjectC"), true},
        {"different names",                       mzIIDS("cadObjectC"),  mzIIDS("cadObjectD"), false},
        {"a name is never a binary id",           mzIIDS("ab"),          bytes({'a', 'b'}),    false},
        {"a binary id is never a name",           bytes({'a', 'b'}),     mzIIDS("ab"),         false},
        {"binary ids compare exactly",            bytes({1, 0xab}),      bytes({1, 0xab}),     true},
        {"binary ids differ in a byte",           bytes({1, 0xab}),      bytes({1, 0xAC}),     false},
        {"binary ids of other lengths",           bytes({1, 0xab}),      bytes({1, 0xab, 0}),  false},
        {"binary ids do not fold case",           bytes({'A'}),          bytes({'a'}),         false},
    };
    // clang-format on
    for (const caseS& c : cases) {
        // The operands must stay in this order; swapped, the first two rows would trade their
        // results.
        EXPECT_EQ(c.m_left == c.m_right, c.m_equal) << c.m_label;
    }
}

TEST(mzIIDS, registriesIgnoreCaseAndOrderShorterLengthsFirst) {
    // The map takes two keys as the same when neither orders before the other, so the ordering
    // decides here and not the one-sided equality.
    std::map<mzIIDS, int> registry;
    registry.emplace(mzComIIDs::mzIClassFactory, 1);
    registry.emplace(bytes({0x01}), 2);
    registry.emplace(mzIIDS("MZICLASSFACTORY"), 3); // the same key: the first stays

    ASSERT_EQ(registry.size(), 2U);
    const auto found = registry.find(mzIIDS("MZICLASSFACTORY"));
    ASSERT_NE(found, registry.end());
    EXPECT_EQ(found->second, 1);
    EXPECT_EQ(registry.begin()->second, 1) << "a name (length 0) orders before a binary id";

    // The third letter decides after case is folded, c before d. Compared by plain character codes
    // the answer would be 1, since 'a' (97) lies behind 'A' (65).
    EXPECT_EQ(compare(mzIIDS("abc"), mzIIDS("ABD")), -1);
    EXPECT_EQ(compare(mzIIDS("ABD"), mzIIDS("abc")), 1);
    EXPECT_EQ(compare(mzIIDS("mzIUnknown"), mzIIDS("MZIUNKNOWN")), 0);
    // Length is compared before content: one byte orders before two, although 2 is greater than 1.
    EXPECT_EQ(compare(bytes({2}), bytes({1, 0})), -1);
    // Unlike equality with mzIUnknown on the left, equalsName ignores case for this name too.
    EXPECT_TRUE(equalsName(mzComIIDs::mzIUnknown, "MZIUNKNOWN"));
    EXPECT_FALSE(equalsName(bytes({'a'}), "a"));
}

TEST(mzIIDS, textFormsRoundTrip) {
    struct caseS {
        const char* m_text;
        mzIIDS m_record;
        // What toText writes for the parsed record. Hex digits come out in lower case, so 01AB is
        // read but 01ab is written.
        const char* m_canonical;
    };
    // clang-format off
    const caseS cases[] = {
        {"0000:mzIDispatch", mzComIIDs::mzIDispatch, "0000:mzIDispatch"},
        {"0002:01ab",        bytes({0x01, 0xab}),    "0002:01ab"},
        {"0002:01AB",        bytes({0x01, 0xab}),    "0002:01ab"},
        {"000A:00ff00ff00ff00ff00ff", bytes({0, 0xff, 0, 0xff, 0, 0xff, 0, 0xff, 0, 0xff}),
                             "000a:00ff00ff00ff00ff00ff"},
        {"0000:",            mzIIDS(),               "0000:"},
    };
    // clang-format on
    for (const caseS& c : cases) {
        mzIIDS parsed;
        ASSERT_TRUE(fromText(parsed, c.m_text, static_cast<uint32_t>(strlen(c.m_text))))
            << c.m_text;
        EXPECT_EQ(parsed.length, c.m_record.length) << c.m_text;
        // The parsed record stands on the left, so the mzIDispatch row also requires the exact
        // case.
        EXPECT_TRUE(parsed == c.m_record) << c.m_text;
        EXPECT_EQ(idText(parsed), c.m_canonical) << c.m_text;
        EXPECT_EQ(toText(parsed), mzComTextFromLatin1(c.m_canonical)) << c.m_text;
    }
    // The length is hexadecimal: 0020 means 32 bytes, hence 64 digits over the two joined
    // literals. One more byte, 0021, is refused in the test of malformed texts.
    const mzIIDS full = parseIIDS("0020:000102030405060708090a0b0c0d0e0f"
                                  "101112131415161718191a1b1c1d1e1f");
    EXPECT_EQ(full.length, 32U);
    EXPECT_EQ(idText(full),
              "0020:000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
    EXPECT_TRUE(parseIIDS(u"0002:01AB") == bytes({0x01, 0xab}));
}

TEST(mzIIDS, malformedTextsAreNotIdentities) {
    const char* texts[] = {
        "",           "0002",
        "000",        "00g2:01ab",
        "0002-01ab",  "0000-mzIDispatch",
        "0002:01a",   "0002:01xz",
        "0002:01ab0", "0021:" /* 33 bytes are more than a record */,
        "zzzz:",
    };
    // Differs from the default record, so a record that was cleared on failure can be told from
    // one left alone.
    const mzIIDS before = bytes({7});
    for (const char* text : texts) {
        mzIIDS id = before;
        EXPECT_FALSE(fromText(id, text, static_cast<uint32_t>(strlen(text)))) << "'" << text << "'";
        EXPECT_TRUE(id == before) << "'" << text << "' must leave the record alone";
        // parseIIDS has no status to give: a malformed text yields the default record, the same
        // one that the valid text "0000:" yields. A caller who must tell them apart needs
        // fromText.
        EXPECT_TRUE(parseIIDS(text) == mzIIDS()) << "'" << text << "'";
    }
}

TEST(mzIIDS, longNamesAreCutTo31Characters) {
    // 26 small letters, ten digits and four capitals make 40 characters; the cut keeps the letters
    // and 01234. Index 31 then holds the terminator.
    const std::string name40 = "abcdefghijklmnopqrstuvwxyz0123456789ABCD";
    const mzIIDS id(name40.c_str());
    EXPECT_EQ(id.length, 0U);
    EXPECT_EQ(std::string(id.name), name40.substr(0, 31));
    EXPECT_EQ(id.name[31], '\0');
    EXPECT_TRUE(equalsName(id, name40.substr(0, 31).c_str()));

    mzIIDS parsed;
    const std::string text = "0000:" + name40;
    // A name that is too long is cut while parsing, not refused, whereas a binary length beyond
    // the record is refused.
    ASSERT_TRUE(fromText(parsed, text.c_str(), static_cast<uint32_t>(text.size())));
    EXPECT_EQ(std::string(parsed.name), name40.substr(0, 31));
    EXPECT_EQ(std::string(mzIIDS(nullptr).name), "");
}

TEST(mzIIDS, uniqueIdsRefuseLongPrefixes) {
    mzIIDS id = mzComIIDs::mzIUnknown;
    // Seven characters are refused; "sixsix" below shows that six still pass.
    EXPECT_EQ(makeUniqueId("toolong", id), 1U);
    EXPECT_TRUE(id == mzComIIDs::mzIUnknown) << "a refused id leaves out alone";

    mzIIDS first;
    mzIIDS second;
    ASSERT_EQ(makeUniqueId("ab", first), 0U);
    ASSERT_EQ(makeUniqueId("sixsix", second), 0U);
    EXPECT_GT(first.length, 0U) << "unique ids are binary";
    // A binary record keeps its bytes in the name field too, so they are read with an explicit
    // count instead of up to a terminator.
    EXPECT_EQ(std::string(first.name, 4), " ab:") << "the prefix is padded to three columns";
    EXPECT_FALSE(first == second);
}

// Past 0xFFFFFF the counter needs more than its four columns: the prefix part gives way, the
// counter's digits never do.
TEST(mzIIDS, uniqueIdsKeepEveryCounterDigitWithinThirtyOneCharacters) {
    // The values step over the change from six to seven hex digits and end at eight, the widest a
    // 32-bit counter gets.
    const uint32_t counters[] = {0xFFFFFE, 0xFFFFFF, 0x1000000, 0x1000001, 0x10000000, 0xFFFFFFFF};
    std::set<std::string> texts;
    for (const uint32_t counter : counters) {
        mzIIDS id;
        ASSERT_EQ(makeUniqueIdAt("sixsix", counter, id), 0U);
        const std::string text(id.name, id.length);
        EXPECT_LE(text.size(), 31U) << text;
        char digits[16];
        std::snprintf(digits, sizeof digits, ":%x", counter);
        // The colon belongs to the compared ending: without it, an id that had lost its leading
        // digit could only be noticed by the missing 1, not by the shifted separator.
        EXPECT_TRUE(text.ends_with(digits)) << text << " keeps the counter " << digits;
        EXPECT_EQ(text.rfind("six", 0), 0U) << text << " keeps what it can of the prefix";
        texts.insert(text);
    }
    // If the cut took digits, two counters could give the same text and the set would hold fewer
    // entries than the list.
    EXPECT_EQ(texts.size(), std::size(counters)) << "every counter gives its own id";
    mzIIDS untouched = mzComIIDs::mzIUnknown;
    EXPECT_EQ(makeUniqueIdAt("seven77", 1, untouched), 1U);
    EXPECT_TRUE(untouched == mzComIIDs::mzIUnknown);
    mzIIDS small;
    ASSERT_EQ(makeUniqueIdAt("sixsix", 0x10, small), 0U);
    EXPECT_EQ(std::string(small.name, 7), "sixsix:") << "with room the prefix stays whole";
}

TEST(mzIIDS, uniqueIdsFromEightThreadsAreUnique) {
    constexpr int kThreads = 8;
    constexpr int kIdsPerThread = 2000;
    // The outer vector has its full size before the threads start, and a thread touches only its
    // own element, so no lock is needed.
    std::vector<std::vector<mzIIDS>> made(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&made, t] {
            for (int i = 0; i < kIdsPerThread; ++i) {
                mzIIDS id;
                // A failing ASSERT returns from the lambda only; that thread then makes fewer ids
                // and the count at the end falls short as well.
                ASSERT_EQ(makeUniqueId("uid", id), 0U);
                made[t].push_back(id);
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    // Equal ids collapse in the set, so 8 times 2000 ids must leave 16000 entries.
    std::set<mzIIDS> all;
    for (const auto& ids : made) {
        all.insert(ids.begin(), ids.end());
    }
    EXPECT_EQ(all.size(), static_cast<size_t>(kThreads * kIdsPerThread));
}

} // namespace
