// Comparison, text form, parsing and unique ids of identity records.
// Comparison works on the fixed record and allocates nothing: it runs on every QueryInterface.
#include "runtime/com/mzIIDS.h"
#include "runtime/com/internal/uniqueId.h"

#include "runtime/base/atomicWord.h"

#include "os/osThread.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// The loops over a record stop at this bound, so a name that fills the array without a NUL is
// still read within it.
constexpr uint32_t kRecordBytes = sizeof(mzIIDS::name);
constexpr size_t kMaxUniqueIdPrefix = 6;

// The module-wide counter of unique ids; the next id gets the value after the increment.
int32_t g_uniqueIdCounter = 0;

// Independent of the locale, unlike tolower: bytes outside A-Z, Latin-1 letters included, come
// back unchanged.
char foldCase(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Compares two names of at most 32 bytes up to their NUL; ignoreCase folds A-Z only.
int compareNames(const char* left, const char* right, bool ignoreCase) {
    for (uint32_t i = 0; i < kRecordBytes; ++i) {
        const char l = ignoreCase ? foldCase(left[i]) : left[i];
        const char r = ignoreCase ? foldCase(right[i]) : right[i];
        if (l != r) {
            // Compared as unsigned, so bytes from 0x80 up sort after ASCII whether or not char is
            // signed.
            return static_cast<unsigned char>(l) < static_cast<unsigned char>(r) ? -1 : 1;
        }
        if (l == '\0') {
            return 0;
        }
    }
    // All bytes matched and none was a NUL, so the names are equal.
    return 0;
}

// The test is case-sensitive. Names such as "prxMetaBaseI" or "mzScriptModulI" fall outside it, so
// operator== matches them in any case.
bool beginsWithMzI(const mzIIDS& id) {
    return id.name[0] == 'm' && id.name[1] == 'z' && id.name[2] == 'I';
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Reads `count` hex digits at text as one number; -1 when one of them is not a hex digit.
int64_t readHex(const char* text, uint32_t count) {
    int64_t value = 0;
    for (uint32_t i = 0; i < count; ++i) {
        const int digit = hexValue(text[i]);
        if (digit < 0) {
            return -1;
        }
        // Callers read at most four digits, so this cannot overflow: "001f" runs through 0, 0, 1
        // and 31.
        value = value * 16 + digit;
    }
    return value;
}

bool parseName(mzIIDS& id, const char* text, uint32_t length) {
    if (text[4] != ':') {
        return false;
    }
    // fromText has ensured at least five characters, so the subtraction cannot wrap. "0000:" alone
    // gives count 0; a longer name is cut without an error.
    const uint32_t count = std::min<uint32_t>(length - 5, mzIIDS::kNameCapacity);
    mzIIDS parsed;
    std::memcpy(parsed.name, text + 5, count);
    id = parsed;
    return true;
}

bool parseBinary(mzIIDS& id, const char* text, uint32_t length) {
    if (text[4] != ':') {
        return false;
    }
    const int64_t byteCount = readHex(text, 4);
    // The -1 for a non-hex digit is refused here, before the cast to unsigned. "0000" does not get
    // this far, as fromText hands it to parseName.
    if (byteCount < 1 || byteCount > kRecordBytes) {
        return false;
    }
    const uint32_t digits = static_cast<uint32_t>(byteCount) * 2;
    // Must come before the loop, which reads exactly this many digits: "0002:6d7a" has 5 + 4 = 9
    // characters and yields the bytes 6d and 7a.
    if (length != 5 + digits) {
        return false;
    }
    mzIIDS parsed;
    parsed.length = static_cast<uint32_t>(byteCount);
    for (uint32_t i = 0; i < parsed.length; ++i) {
        const int64_t byte = readHex(text + 5 + 2 * i, 2);
        if (byte < 0) {
            return false;
        }
        parsed.name[i] = static_cast<char>(byte);
    }
    // Assigned only after the last digit has passed, so a bad digit halfway leaves the caller's
    // record as it was.
    id = parsed;
    return true;
}

} // namespace

bool operator==(const mzIIDS& left, const mzIIDS& right) {
    if (&left == &right) {
        return true;
    }
    if (left.length != right.length) {
        return false;
    }
    // Length 0 marks a name; the lengths are equal by now, so past this block both records are
    // names.
    if (left.length != 0) {
        return std::memcmp(left.name, right.name, left.length) == 0;
    }
    return compareNames(left.name, right.name, !beginsWithMzI(left)) == 0;
}

int compare(const mzIIDS& left, const mzIIDS& right) {
    if (&left == &right) {
        return 0;
    }
    if (left.length != right.length) {
        return left.length < right.length ? -1 : 1;
    }
    if (left.length != 0) {
        const int order = std::memcmp(left.name, right.name, left.length);
        // memcmp promises only a sign, which is reduced here to -1, 0 or 1.
        return (order > 0) - (order < 0);
    }
    // Folds mzI names too: "mzIException" and "MZIEXCEPTION" share one place in an ordered
    // registry, although operator== with the first on the left tells them apart.
    return compareNames(left.name, right.name, true);
}

bool operator<(const mzIIDS& left, const mzIIDS& right) {
    return compare(left, right) < 0;
}

bool equalsName(const mzIIDS& id, const char* name) {
    // A binary id fails on its length, even when its bytes spell the name.
    return id.length == 0 && compareNames(id.name, mzIIDS(name).name, true) == 0;
}

void toText(const mzIIDS& id, char* buffer) {
    if (id.length == 0) {
        std::snprintf(buffer, kIIDSTextCapacity, "0000:%.32s", id.name);
        return;
    }
    static constexpr char kDigits[] = "0123456789abcdef";
    // The clamp keeps the output within 5 + 64 + 1 = 70 bytes, the capacity callers provide.
    const uint32_t length = std::min<uint32_t>(id.length, kRecordBytes);
    std::snprintf(buffer, kIIDSTextCapacity, "%04x:", length);
    char* out = buffer + 5;
    for (uint32_t i = 0; i < length; ++i) {
        // Without the unsigned cast, a negative char would give a negative index into kDigits.
        const auto byte = static_cast<unsigned char>(id.name[i]);
        *out++ = kDigits[byte >> 4];
        *out++ = kDigits[byte & 0x0F];
    }
    *out = '\0';
}

mzComTextC toText(const mzIIDS& id) {
    char buffer[kIIDSTextCapacity];
    toText(id, buffer);
    return mzComTextFromLatin1(buffer);
}

bool fromText(mzIIDS& id, const char* text, uint32_t textLength) {
    if (text == nullptr) {
        return false;
    }
    const auto length = static_cast<uint32_t>(strnlen(text, textLength));
    // Both parsers read the first four characters and text[4] unchecked, so shorter texts must
    // stop here.
    if (length < 5) {
        return false;
    }
    if (std::memcmp(text, "0000", 4) == 0) {
        return parseName(id, text, length);
    }
    return parseBinary(id, text, length);
}

mzIIDS parseIIDS(const char* text) {
    mzIIDS id;
    if (text != nullptr) {
        // A text that is not an identity leaves the empty name.
        (void)fromText(id, text, static_cast<uint32_t>(std::strlen(text)));
    }
    return id;
}

mzIIDS parseIIDS(const mzComTextC& text) {
    // The converted string lives until the call returns, and the result is a record of its own.
    return parseIIDS(mzComTextToLatin1(text).c_str());
}

uint32_t makeUniqueIdAt(const char* prefix, uint32_t counter, mzIIDS& out) {
    const char* text = prefix != nullptr ? prefix : "";
    const size_t prefixLength = std::strlen(text);
    if (prefixLength > kMaxUniqueIdPrefix) {
        return 1;
    }
    // The numbers are written whole; the prefix part gives way so that the text stays within
    // the record's 31 characters (a counter past 0xFFFFFF needs the room).
    char numbers[kRecordBytes];
    const int numbersLength = std::snprintf(numbers, sizeof(numbers), ":%8x:%8x:%4x",
                                            osCurrentProcessId(), osCurrentThreadId(), counter);
    // Usually 31 - 23 = 8, enough for any prefix. An eight-digit counter makes the numbers 27 long
    // and leaves 4, so a six-character prefix loses two.
    const size_t room = kRecordBytes - 1 - static_cast<size_t>(std::max(numbersLength, 0));
    char buffer[kRecordBytes];
    // Prefixes under three characters are padded with spaces on the left.
    const int written =
        std::snprintf(buffer, sizeof(buffer), "%3.*s%s",
                      static_cast<int>(std::min(prefixLength, room)), text, numbers);
    const auto length =
        static_cast<uint32_t>(std::clamp(written, 0, static_cast<int>(sizeof(buffer)) - 1));
    out = mzIIDS(buffer, length);
    return 0;
}

uint32_t makeUniqueId(const char* prefix, mzIIDS& out) {
    const char* text = prefix != nullptr ? prefix : "";
    // Tested before the increment, so a refused prefix uses up no counter value.
    if (std::strlen(text) > kMaxUniqueIdPrefix) {
        return 1;
    }
    // Atomic, so that two threads never make the same id.
    const auto counter = static_cast<uint32_t>(atomicAdd32(&g_uniqueIdCounter, 1));
    return makeUniqueIdAt(text, counter, out);
}
