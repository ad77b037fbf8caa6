// Tests of the core library stand-in's catalogue tool "qtrtools.helpfu", called by name as the
// plug-in calls it: its MD5 digest gives the RFC 1321 test vectors, and bad arguments fail.

#include "runtime/com/mzComVariantArrayC.h"
#include "runtime/com/mzComVariantC.h"
#include "runtime/com/mzIDispatchC.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// MD5Calculate over an alphabet of 256 units, one per byte value, for 16 characters: character
// i is the alphabet's entry at digest byte i, so the answer spells the digest itself.
std::string digestOf(const std::string& text) {
    std::u16string alphabet;
    for (char16_t unit = 0x100; unit < 0x200; ++unit) {
        alphabet.push_back(unit);
    }
    const mzIDispatchC tool = mzIDispatchC::createObject("qtrtools.helpfu");
    EXPECT_TRUE(tool.isValid());
    mzComVariantArrayC arguments;
    appendArgument(arguments, mzComVariantC(mzComStringC::fromUtf8(text.c_str())));
    appendArgument(arguments, mzComVariantC(mzComStringC(alphabet.c_str())));
    appendArgument(arguments, mzComVariantC(16));
    mzComVariantC result;
    if (tool.invokeMethod(mzComStringC("MD5Calculate"), arguments, &result) != 0) {
        return "<fail>";
    }
    mzComStringC answer;
    EXPECT_EQ(result.toString(&answer), 0U);
    std::string hex;
    for (const char16_t unit : answer.toStdWString()) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", static_cast<unsigned>(unit - 0x100));
        hex += pair;
    }
    return hex;
}

TEST(kivoCatalogueTools, md5GivesTheTestVectorsOfItsDefinition) {
    struct vectorS {
        const char* text;
        const char* digest;
    };
    const vectorS vectors[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"1234567890123456789012345678901234567890123456789012345678901234567890123456789"
         "0",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const vectorS& v : vectors) {
        EXPECT_EQ(digestOf(v.text), v.digest) << '"' << v.text << '"';
    }
}

TEST(kivoCatalogueTools, md5RefusesAnEmptyAlphabetAndLengthsOutsideOneToSixtyFour) {
    const mzIDispatchC tool = mzIDispatchC::createObject("qtrtools.helpfu");
    ASSERT_TRUE(tool.isValid());
    struct refusalS {
        const char* alphabet;
        int32_t length;
    };
    const refusalS refusals[] = {{"", 16}, {"ab", 0}, {"ab", 65}};
    for (const refusalS& r : refusals) {
        mzComVariantArrayC arguments;
        appendArgument(arguments, mzComVariantC("om9z"));
        appendArgument(arguments, mzComVariantC(r.alphabet));
        appendArgument(arguments, mzComVariantC(r.length));
        mzComVariantC result;
        EXPECT_NE(tool.invokeMethod(mzComStringC("MD5Calculate"), arguments, &result), 0)
            << '"' << r.alphabet << "\" " << r.length;
    }
}

} // namespace
