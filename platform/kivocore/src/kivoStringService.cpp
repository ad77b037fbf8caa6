// The core library's string service: texts live in a table keyed by handles that are never
// reused, so a destroyed or invented handle is recognised (and counted) instead of read.

#include "internal/kivoStringService.h"

#include "internal/kivoText.h"
#include "internal/kivoTranslations.h"
#include "kivocore/kivoServiceObjectT.h"
#include "kivocore/kivoTestControls.h"
#include "os/osText.h"

#include <atomic>
#include <cstring>
#include <limits>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <unordered_map>

namespace {

// Handles count up from an odd start and are never handed out twice.
class kivoStringStoreC {
public:
    // Takes the text by value and moves it into the table, so the caller's string and the stored
    // one share nothing. The lock is exclusive because inserting may rehash the map.
    mzStringHandle add(std::u16string text) {
        std::unique_lock guard(m_lock);
        const mzStringHandle handle = m_next;
        // A step of two keeps every handle odd: 0x4B0000001, then 0x4B0000003, and so on. A handle
        // is therefore never 0, which the service reads as the empty text. The number moves on
        // before the insertion, so an insertion that throws uses one up and counts no creation.
        m_next += 2;
        m_texts.emplace(handle, std::move(text));
        ++m_created;
        return handle;
    }

    // The text of a handle, or null (a misuse) for one that is not a live text. Elements of
    // the map keep their address while other handles come and go.
    std::u16string* find(mzStringHandle handle) {
        // The shared lock covers the lookup alone and is gone when the pointer is returned. The
        // pointer stays good until this same handle is removed, and using it is not guarded by the
        // store.
        std::shared_lock guard(m_lock);
        const auto it = m_texts.find(handle);
        if (it == m_texts.end()) {
            ++m_misuses;
            return nullptr;
        }
        return &it->second;
    }

    bool remove(mzStringHandle handle) {
        std::unique_lock guard(m_lock);
        // Erasing by key does the check and the removal in one step under the exclusive lock, so
        // of two threads removing the same handle one gets true and the other is counted as a
        // misuse.
        if (m_texts.erase(handle) == 0) {
            ++m_misuses;
            return false;
        }
        ++m_destroyed;
        return true;
    }

    kivoStringStatsS stats() {
        // The created and destroyed counts and the table change together under the exclusive lock,
        // so in each snapshot created minus destroyed equals the number of live texts. The two
        // atomic counts may move on while they are being read.
        std::shared_lock guard(m_lock);
        return {m_created, m_destroyed, m_texts.size(), m_misuses.load(), m_destroyCalls.load()};
    }

    // Counts calls, not removals: destroying an empty cell counts here without changing the
    // destroyed count, while kivoFreeText removes a text without counting here.
    void countDestroyCall() { ++m_destroyCalls; }

private:
    std::shared_mutex m_lock;
    std::unordered_map<mzStringHandle, std::u16string> m_texts;
    mzStringHandle m_next = 0x4B0000001;
    // Changed under the exclusive lock, so plain integers are enough for this count and the next.
    uint64_t m_created = 0;
    uint64_t m_destroyed = 0;
    // Atomic because find adds to it while holding the lock shared, when several threads may be
    // doing the same.
    std::atomic<uint64_t> m_misuses{0};
    std::atomic<uint64_t> m_destroyCalls{0};
};

kivoStringStoreC& store() {
    // Allocated once and not deleted, so objects torn down late in the process can still read and
    // free their texts.
    static kivoStringStoreC* const instance = new kivoStringStoreC;
    return *instance;
}

// While true, service operations that go through run and the kivoReadText, kivoMakeText and
// kivoPutText helpers fail without touching the store. Destroying does not look at it, so texts
// made earlier can still be freed.
std::atomic<bool> g_failing{false};

// The text a handle reads as: 0 is the empty text; an unknown handle gives null. (The empty
// text is never destroyed, so texts destroyed late at exit can still be read.)
const std::u16string* readable(mzStringHandle handle) {
    static const std::u16string* const empty = new std::u16string;
    return handle == 0 ? empty : store().find(handle);
}

// A negative length means the text ends at its first zero unit; otherwise exactly length units are
// taken, zeros included. A null pointer gives the empty text whatever the length says.
std::u16string imported(const char16_t* text, int32_t length) {
    if (text == nullptr) {
        return {};
    }
    return length < 0 ? std::u16string(text) : std::u16string(text, size_t(length));
}

// The same length rule as imported, but the result is a view of the caller's bytes and must be
// used while they are alive; decode converts it within the same expression.
std::string_view byteView(const char* text, int32_t length) {
    if (text == nullptr) {
        return {};
    }
    return length < 0 ? std::string_view(text) : std::string_view(text, size_t(length));
}

class kivoStringServiceC final : public kivoServiceObjectT<mzIStringService> {
public:
    kivoStringServiceC() : kivoServiceObjectT("mzIStringService") {}

    uint32_t create(mzStringHandle* out) override {
        return run([&] { return made(u"", out); });
    }
    // The result is a separate live text with its own handle, even when the source is 0: copying
    // the empty text gives a handle that has to be destroyed like any other.
    uint32_t copy(mzStringHandle text, mzStringHandle* out) override {
        return read(text, [&](const std::u16string& t) { return made(t, out); });
    }
    uint32_t assign(mzStringHandle target, mzStringHandle source) override {
        // The source may be 0, which empties the target, but the target must be a live text.
        // Naming the same handle twice is a plain self-assignment and changes nothing.
        return read(source, [&](const std::u16string& s) {
            return edit(target, [&](std::u16string& t) { t = s; });
        });
    }
    uint32_t destroy(mzStringHandle* cell) override {
        // Counted before any check, so null and empty cells are included. This method does not go
        // through run and works while the failure switch is on.
        store().countDestroyCall();
        if (cell == nullptr) {
            return 1;
        }
        if (*cell == 0) {
            return 0;
        }
        // The cell is cleared whether or not the handle was known. A second destroy through the
        // same cell then succeeds as a no-op, while one through another copy of the handle gives 1
        // and counts as a misuse.
        const bool known = store().remove(*cell);
        *cell = 0;
        return known ? 0 : 1;
    }

    uint32_t fromLocal8Bit(const char* text, int32_t length, mzStringHandle* out) override {
        return decode(osCodePage::System, text, length, out);
    }
    uint32_t fromUtf16(const char16_t* text, int32_t length, mzStringHandle* out) override {
        // A length of -1 asks for the terminating zero to be found; anything lower is refused
        // before the pointer is looked at.
        return run([&] { return length < -1 ? 1u : made(imported(text, length), out); });
    }
    uint32_t reservedImport(const void*, const void*, int32_t, mzStringHandle*) override {
        return 1;
    }
    uint32_t fromUtf8(const char* text, int32_t length, mzStringHandle* out) override {
        return decode(osCodePage::Utf8, text, length, out);
    }
    uint32_t fromLatin1(const char* text, int32_t length, mzStringHandle* out) override {
        return decode(osCodePage::Latin1, text, length, out);
    }
    uint32_t fromWideChars(const char16_t* text, int32_t length, mzStringHandle* out) override {
        return fromUtf16(text, length, out);
    }

    uint32_t toLocal8Bit(mzStringHandle text, mzIByteReceiver* receiver) override {
        return encode(osCodePage::System, text, receiver, false);
    }
    uint32_t toUtf16(mzStringHandle text, mzIWCharReceiver* receiver) override {
        return read(text, [&](const std::u16string& t) {
            if (receiver == nullptr) {
                return 1u;
            }
            // The length is in UTF-16 units. What the receiver answers is not passed on: once it
            // has been called the status is 0. No store lock is held here, so the receiver may
            // call back into the service.
            receiver->append(t.data(), int32_t(t.size()));
            return 0u;
        });
    }
    uint32_t reservedExport(mzStringHandle, uint64_t, mzIByteReceiver*) override { return 1; }
    uint32_t toUtf8(mzStringHandle text, mzIByteReceiver* receiver) override {
        // Of the exports to bytes, this one hands back the receiver's own status, so a receiver
        // that refuses the bytes makes the call fail.
        return encode(osCodePage::Utf8, text, receiver, true);
    }
    uint32_t toLatin1(mzStringHandle text, mzIByteReceiver* receiver) override {
        return encode(osCodePage::Latin1, text, receiver, false);
    }
    uint32_t toWideChars(mzStringHandle text, mzIWCharReceiver* receiver) override {
        return toUtf16(text, receiver);
    }

    uint32_t append(mzStringHandle text, mzStringHandle other) override {
        return read(other, [&](const std::u16string& o) {
            const std::u16string tail = o; // other may be text itself
            return edit(text, [&](std::u16string& t) { t += tail; });
        });
    }
    uint32_t prepend(mzStringHandle text, mzStringHandle other) override {
        return read(other, [&](const std::u16string& o) {
            // Copied before the edit because other may be the very text being changed: prepending
            // \"ab\" to itself has to give \"abab\".
            const std::u16string head = o;
            return edit(text, [&](std::u16string& t) { t.insert(0, head); });
        });
    }
    uint32_t mid(mzStringHandle text, int32_t index, int32_t count, mzStringHandle* out) override {
        return read(text, [&](const std::u16string& t) {
            // A negative index is an error, but one at or past the end succeeds with an empty
            // text. The test for the end also keeps substr from throwing. With \"hello\", index 1
            // and count 3 give \"ell\", and count 10 gives \"ello\".
            if (index < 0) {
                return 1u;
            }
            if (size_t(index) >= t.size()) {
                return made(u"", out);
            }
            return made(t.substr(size_t(index), count < 0 ? std::u16string::npos : size_t(count)),
                        out);
        });
    }
    uint32_t left(mzStringHandle text, int32_t count, mzStringHandle* out) override {
        return read(text, [&](const std::u16string& t) {
            // A negative count means the whole text, and substr cuts a count that is too large
            // down to the length.
            return made(count < 0 ? t : t.substr(0, size_t(count)), out);
        });
    }
    uint32_t right(mzStringHandle text, int32_t count, mzStringHandle* out) override {
        return read(text, [&](const std::u16string& t) {
            // The comparison with the size comes first so that the subtraction cannot wrap below
            // zero. For \"hello\" and count 2 the start is 5 - 2 = 3, giving \"lo\"; count 5 or
            // more returns the whole text.
            return made(count < 0 || size_t(count) >= t.size() ? t : t.substr(t.size() - count),
                        out);
        });
    }
    uint32_t length(mzStringHandle text, int32_t* out) override {
        // Counts UTF-16 units, so a character stored as a surrogate pair counts as two.
        return read(text, [&](const std::u16string& t) { return answer(int32_t(t.size()), out); });
    }
    uint32_t reservedIntProperty(mzStringHandle, int32_t*) override { return 1; }

    uint32_t arg(mzStringHandle text, mzStringHandle argument, int32_t fieldWidth, char16_t fill,
                 mzStringHandle* out) override {
        return read(argument, [&](const std::u16string& a) {
            return filled(text, a, fieldWidth, fill, false, out);
        });
    }
    uint32_t arg(mzStringHandle text, double argument, int32_t fieldWidth, char format,
                 int32_t precision, char16_t fill, mzStringHandle* out) override {
        return filled(text, kivoText::doubleText(argument, format, precision), fieldWidth, fill,
                      true, out);
    }
    uint32_t arg(mzStringHandle text, uint32_t argument, int32_t fieldWidth, int32_t base,
                 char16_t fill, mzStringHandle* out) override {
        // Widened without a sign, so 4000000000 stays positive; the int32_t overload widens with
        // its sign, so -1 stays -1.
        return integerArg(text, uint64_t{argument}, fieldWidth, base, fill, out);
    }
    uint32_t arg(mzStringHandle text, int32_t argument, int32_t fieldWidth, int32_t base,
                 char16_t fill, mzStringHandle* out) override {
        return integerArg(text, int64_t{argument}, fieldWidth, base, fill, out);
    }

    uint32_t replaceAll(mzStringHandle text, mzStringHandle pattern, mzStringHandle replacement,
                        int32_t caseMode) override {
        return read(pattern, [&](const std::u16string& p) {
            return read(replacement, [&](const std::u16string& r) {
                // Both are copied before the edit since either handle may name the text that is
                // about to be overwritten.
                const std::u16string what = p, with = r;
                return edit(text, [&](std::u16string& t) {
                    t = kivoText::replaced(t, what, with, caseMode);
                });
            });
        });
    }
    uint32_t replaceRange(mzStringHandle text, int32_t index, int32_t count,
                          mzStringHandle replacement) override {
        return read(replacement, [&](const std::u16string& r) {
            const std::u16string with = r;
            return editChecked(text, [&](std::u16string& t) {
                // An index equal to the size is allowed and appends. A negative count replaces
                // everything up to the end. With \"abcd\", index 1, count 2 and \"X\" the result
                // is \"aXd\".
                if (index < 0 || size_t(index) > t.size()) {
                    return false;
                }
                t.replace(size_t(index), count < 0 ? std::u16string::npos : size_t(count), with);
                return true;
            });
        });
    }
    uint32_t clear(mzStringHandle text) override {
        // The handle stays live with an empty text, so it still has to be destroyed.
        return edit(text, [](std::u16string& t) { t.clear(); });
    }
    uint32_t compare(mzStringHandle text, mzStringHandle other, int32_t caseMode,
                     int32_t* out) override {
        return read(text, [&](const std::u16string& t) {
            return read(other, [&](const std::u16string& o) {
                return answer(kivoText::compare(t, o, caseMode), out);
            });
        });
    }
    uint32_t unescape(mzStringHandle text, mzStringHandle* out) override {
        return derived(text, out, kivoText::unescaped);
    }
    uint32_t escape(mzStringHandle text, mzStringHandle* out) override {
        return derived(text, out, kivoText::escaped);
    }
    uint32_t fill(mzStringHandle text, char16_t unit, int32_t count) override {
        return editChecked(text, [&](std::u16string& t) {
            // The old content is replaced entirely: afterwards the text is count copies of unit,
            // and a count of 0 empties it.
            if (count < 0) {
                return false;
            }
            t.assign(size_t(count), unit);
            return true;
        });
    }
    uint32_t fromDouble(double value, char format, int32_t precision,
                        mzStringHandle* out) override {
        return run([&] { return made(kivoText::doubleText(value, format, precision), out); });
    }
    uint32_t fromInt(int32_t value, int32_t base, mzStringHandle* out) override {
        return numberText(int64_t{value}, base, out);
    }
    uint32_t fromUInt(uint32_t value, int32_t base, mzStringHandle* out) override {
        return numberText(uint64_t{value}, base, out);
    }
    uint32_t trimmed(mzStringHandle text, mzStringHandle* out) override {
        return derived(text, out, kivoText::trimmed);
    }
    uint32_t indexOf(mzStringHandle text, mzStringHandle pattern, int32_t from, int32_t caseMode,
                     int32_t* out) override {
        return search(text, pattern, out, [&](const std::u16string& t, const std::u16string& p) {
            return kivoText::find(t, p, from, caseMode);
        });
    }
    uint32_t lastIndexOf(mzStringHandle text, mzStringHandle pattern, int32_t from,
                         int32_t caseMode, int32_t* out) override {
        return search(text, pattern, out, [&](const std::u16string& t, const std::u16string& p) {
            return kivoText::findLast(t, p, from, caseMode);
        });
    }
    uint32_t reserved43() override { return 1; }
    uint32_t remove(mzStringHandle text, int32_t index, int32_t count) override {
        return editChecked(text, [&](std::u16string& t) {
            // Stricter than replaceRange about the count: -1 means up to the end and anything
            // lower is refused. An index equal to the size is valid and removes nothing.
            if (index < 0 || size_t(index) > t.size() || count < -1) {
                return false;
            }
            t.erase(size_t(index), count < 0 ? std::u16string::npos : size_t(count));
            return true;
        });
    }
    uint32_t resize(mzStringHandle text, int32_t length) override {
        return editChecked(text, [&](std::u16string& t) {
            // Growing adds zero units and shrinking cuts the end off. A negative length empties
            // the text and still answers 1, so a status of 1 here does not mean that the text is
            // unchanged.
            t.resize(size_t(length < 0 ? 0 : length), u'\0');
            return length >= 0;
        });
    }
    uint32_t reserve(mzStringHandle text, int32_t capacity) override {
        return editChecked(text, [&](std::u16string& t) {
            // Affects the storage but not the content or the length. A negative capacity is
            // treated as 0 for the request and then answered with 1.
            t.reserve(size_t(capacity < 0 ? 0 : capacity));
            return capacity >= 0;
        });
    }

    uint32_t toDouble(mzStringHandle text, double* out, bool* ok) override {
        return parsed(text, out, ok, [](const std::u16string& t, double* value) {
            return kivoText::parseDouble(t, value);
        });
    }
    uint32_t toInt(mzStringHandle text, int32_t* out, bool* ok) override {
        return parsedSigned(text, out, ok);
    }
    uint32_t toLong(mzStringHandle text, int32_t* out, bool* ok) override {
        return parsedSigned(text, out, ok);
    }
    uint32_t toUShort(mzStringHandle text, uint16_t* out, bool* ok) override {
        return parsedLowBits(text, out, ok);
    }
    uint32_t toUInt(mzStringHandle text, uint32_t* out, bool* ok) override {
        return parsedLowBits(text, out, ok);
    }

    uint32_t charToUpper(char16_t* unit) override {
        // The cell is both input and output. It is tested here because answer's own null test
        // would come after *unit had been read.
        return run([&] { return unit == nullptr ? 1u : answer(osCharToUpper(*unit), unit); });
    }
    uint32_t makeUpper(mzStringHandle text) override {
        // Changes the letters a to z and leaves every other unit alone, accented letters included,
        // unlike charToUpper, which asks the operating system layer. Upper and lower case lie 32
        // apart: 'a' is 97 and 'A' is 65. The length never changes.
        return edit(text, [](std::u16string& t) {
            for (char16_t& u : t) {
                u = u >= u'a' && u <= u'z' ? char16_t(u - 32) : u;
            }
        });
    }
    uint32_t charToLower(char16_t* unit) override {
        return run([&] { return unit == nullptr ? 1u : answer(osCharToLower(*unit), unit); });
    }
    uint32_t makeLower(mzStringHandle text) override {
        return edit(text, [](std::u16string& t) {
            for (char16_t& u : t) {
                u = u >= u'A' && u <= u'Z' ? char16_t(u + 32) : u;
            }
        });
    }
    uint32_t toUpper(mzStringHandle text, mzStringHandle* out) override {
        // The source stays as it is: the copy is what gets edited. A status of 0 from copy also
        // proves that out is not null, so it may be dereferenced on the next line.
        const uint32_t status = copy(text, out);
        return status != 0 ? status : makeUpper(*out);
    }
    uint32_t toLower(mzStringHandle text, mzStringHandle* out) override {
        const uint32_t status = copy(text, out);
        return status != 0 ? status : makeLower(*out);
    }
    uint32_t charAt(mzStringHandle text, uint32_t index, char16_t* out) override {
        return read(text, [&](const std::u16string& t) {
            // The index is unsigned, so a negative number passed by a caller arrives as a very
            // large one and fails the same test as any index past the end.
            return index < t.size() ? answer(t[index], out) : 1u;
        });
    }
    uint32_t setCharAt(mzStringHandle text, uint32_t index, char16_t unit) override {
        return editChecked(text, [&](std::u16string& t) {
            if (index >= t.size()) {
                return false;
            }
            t[index] = unit;
            return true;
        });
    }

    uint32_t isSpace(char16_t unit, bool* out) override { return test(osIsSpace(unit), out); }
    uint32_t isLetter(char16_t unit, bool* out) override { return test(osIsLetter(unit), out); }
    uint32_t isPunct(char16_t unit, bool* out) override { return test(osIsPunct(unit), out); }
    uint32_t isUpper(char16_t unit, bool* out) override { return test(osIsUpper(unit), out); }
    uint32_t characterValue(char16_t unit, int32_t* out) override {
        // Accepts the digits '0' to '9' alone: '7' gives 7. Any other unit gives -1 with status 0,
        // so the caller has to look at the value and not at the status.
        return run([&] { return answer(unit >= u'0' && unit <= u'9' ? unit - u'0' : -1, out); });
    }
    uint32_t isLower(char16_t unit, bool* out) override { return test(osIsLower(unit), out); }
    uint32_t isDigit(char16_t unit, bool* out) override { return test(osIsDigit(unit), out); }
    uint32_t reserved67() override { return 1; }
    uint32_t reserved68() override { return 1; }

    // A text without an entry in the translation catalogue is its own translation; only
    // translations in a named domain are looked up.
    uint32_t translate(mzStringHandle text, mzStringHandle* out) override {
        return copy(text, out);
    }
    uint32_t translate(mzStringHandle text, mzStringHandle domain, mzStringHandle* out) override {
        return read(text, [&](const std::u16string& t) {
            return read(domain, [&](const std::u16string& d) {
                std::u16string translation;
                // A miss is not an error: the caller gets a new copy of the original text with
                // status 0. An unknown domain handle does fail, and is counted by the store.
                return made(kivoFindTranslation(d, t, &translation) ? translation : t, out);
            });
        });
    }
    uint32_t translate(mzStringHandle text, mzStringHandle, mzStringHandle,
                       mzStringHandle* out) override {
        // The two middle handles are not looked at, so even unknown ones neither fail the call nor
        // count as misuses.
        return copy(text, out);
    }

    uint32_t reservedBinary(mzStringHandle, mzStringHandle, mzStringHandle*) override { return 1; }
    // The older releases this catalogue knows stored their texts as they are today.
    uint32_t convertLegacyText(mzStringHandle text, mzStringHandle* out) override {
        return copy(text, out);
    }
    uint32_t reservedUnary74(mzStringHandle, mzStringHandle*) override { return 1; }
    uint32_t reservedUnary75(mzStringHandle, mzStringHandle*) override { return 1; }
    uint32_t reservedUnary76(mzStringHandle, mzStringHandle*) override { return 1; }
    uint32_t reservedUnary77(mzStringHandle, mzStringHandle*) override { return 1; }
    uint32_t reservedUnary78(mzStringHandle, mzStringHandle*) override { return 1; }

    uint32_t replaceRegExp(mzStringHandle text, mzStringHandle expression,
                           mzStringHandle replacement) override {
        return read(expression, [&](const std::u16string& e) {
            return read(replacement, [&](const std::u16string& r) {
                const std::u16string pattern = e, with = r;
                // The expression and replacement were copied because they may be the edited text.
                // The text itself goes in as a temporary copy, since the result is written back
                // into t. A false answer from the replacement becomes status 1.
                return editChecked(text, [&](std::u16string& t) {
                    return kivoText::regexReplaced(std::u16string(t), pattern, with, &t);
                });
            });
        });
    }

    uint32_t arg(mzStringHandle text, int64_t argument, int32_t fieldWidth, int32_t base,
                 char16_t fill, mzStringHandle* out) override {
        return integerArg(text, argument, fieldWidth, base, fill, out);
    }
    uint32_t toInt64(mzStringHandle text, int64_t* out, bool* ok) override {
        return parsedSigned(text, out, ok);
    }
    uint32_t fromInt64(int64_t value, int32_t base, mzStringHandle* out) override {
        return numberText(value, base, out);
    }

private:
    // Runs one operation: 1 while the failure switch is on, and 1 for anything it throws.
    template <class Body> static uint32_t run(Body body) noexcept {
        // Tested again at every nesting level, because read, editChecked and others each go
        // through run: a switch turned on halfway makes the inner step fail.
        if (g_failing.load()) {
            return 1;
        }
        try {
            return body();
        } catch (...) {
            // No exception leaves an operation that runs here: a failed allocation, for one, turns
            // into the status 1. The noexcept on this function relies on this handler.
            return 1;
        }
    }
    template <class Body> static uint32_t read(mzStringHandle handle, Body body) noexcept {
        return run([&]() -> uint32_t {
            // The lookup has released the store's lock before the body starts. The body can
            // therefore add texts or look up further handles, which would deadlock if this thread
            // still held the lock.
            const std::u16string* text = readable(handle);
            return text == nullptr ? 1u : body(*text);
        });
    }
    // Edits a live text in place; the body answers whether the edit was possible.
    template <class Body> static uint32_t editChecked(mzStringHandle handle, Body body) noexcept {
        return run([&]() -> uint32_t {
            // Handle 0 is refused because it stands for the one empty text that all readers share;
            // editing that would change what every 0 handle reads as.
            std::u16string* text = handle == 0 ? nullptr : store().find(handle);
            return text != nullptr && body(*text) ? 0u : 1u;
        });
    }
    template <class Body> static uint32_t edit(mzStringHandle handle, Body body) noexcept {
        // For edits that cannot be refused: the outcome then depends on the handle, the failure
        // switch and exceptions alone.
        return editChecked(handle, [&](std::u16string& t) {
            body(t);
            return true;
        });
    }
    template <class Value> static uint32_t answer(Value value, auto* out) {
        // The common end of the operations that give back a value: a null destination is an error
        // and not a request to skip the result.
        if (out == nullptr) {
            return 1;
        }
        *out = value;
        return 0;
    }
    static uint32_t made(std::u16string text, mzStringHandle* out) {
        // The destination is tested before the text is added; otherwise the store would keep a
        // text whose handle nobody holds. A handle already in *out is overwritten and not
        // destroyed, so the caller must have dealt with it.
        return out == nullptr ? 1u : answer(store().add(std::move(text)), out);
    }
    static uint32_t test(bool yes, bool* out) {
        return run([&] { return answer(yes, out); });
    }
    template <class Transform>
    static uint32_t derived(mzStringHandle text, mzStringHandle* out, Transform transform) {
        // The transform reads the source and returns a new string, so the source text stays
        // unchanged and the caller owns the result.
        return read(text, [&](const std::u16string& t) { return made(transform(t), out); });
    }
    template <class Find>
    static uint32_t search(mzStringHandle text, mzStringHandle pattern, int32_t* out, Find find) {
        return read(text, [&](const std::u16string& t) {
            // The position goes to out and the status is 0 whatever find answers, so a search
            // without a match has to be told from the position.
            return read(pattern, [&](const std::u16string& p) { return answer(find(t, p), out); });
        });
    }
    static uint32_t decode(osCodePage page, const char* text, int32_t length, mzStringHandle* out) {
        return run([&] {
            return length < -1 ? 1u : made(osMultiByteToWide(page, byteView(text, length)), out);
        });
    }
    static uint32_t encode(osCodePage page, mzStringHandle text, mzIByteReceiver* receiver,
                           bool passResult) {
        return read(text, [&](const std::u16string& t) {
            if (receiver == nullptr) {
                return 1u;
            }
            const std::string bytes = osWideToMultiByte(page, t);
            // The bytes live in a local string, so the pointer is good during this call and a
            // receiver that needs them later has to copy them.
            const uint32_t accepted = receiver->append(bytes.data(), int32_t(bytes.size()));
            return passResult ? accepted : 0u;
        });
    }
    static uint32_t filled(mzStringHandle text, const std::u16string& argument, int32_t width,
                           char16_t fill, bool numeric, mzStringHandle* out) {
        return read(text, [&](const std::u16string& t) {
            return made(kivoText::withArgument(t, argument, width, fill, numeric), out);
        });
    }
    template <class Value>
    static uint32_t integerArg(mzStringHandle text, Value value, int32_t width, int32_t base,
                               char16_t fill, mzStringHandle* out) {
        std::u16string digits;
        return run([&] {
            // When the number cannot be written in this base the call fails before the text handle
            // is looked up. Otherwise the digits take the same path as a text argument, marked as
            // numeric.
            return kivoText::integerText(value, base, &digits)
                       ? filled(text, digits, width, fill, true, out)
                       : 1u;
        });
    }
    template <class Value>
    static uint32_t numberText(Value value, int32_t base, mzStringHandle* out) {
        std::u16string digits;
        return run(
            [&] { return kivoText::integerText(value, base, &digits) ? made(digits, out) : 1u; });
    }
    template <class Value, class Parse>
    static uint32_t parsed(mzStringHandle text, Value* out, bool* ok, Parse parse) {
        return read(text, [&](const std::u16string& t) {
            Value value{};
            // A null out counts as a failed parse, so ok becomes false too. On failure *out keeps
            // its old value. If the text handle is unknown or the failure switch is on, this body
            // does not run and ok is not written either.
            const bool good = out != nullptr && parse(t, &value);
            if (ok != nullptr) {
                *ok = good;
            }
            return good ? answer(value, out) : 1u;
        });
    }
    template <class Value> static uint32_t parsedSigned(mzStringHandle text, Value* out, bool* ok) {
        return parsed(text, out, ok, [](const std::u16string& t, Value* value) {
            int64_t wide = 0;
            // The limits come from the destination type, so one body serves the 32-bit and 64-bit
            // readers, and a number accepted within them survives the narrowing unchanged.
            const bool good = kivoText::parseSigned(t, std::numeric_limits<Value>::min(),
                                                    std::numeric_limits<Value>::max(), &wide);
            *value = Value(wide);
            return good;
        });
    }
    // toUInt and toUShort: toInt's parse (32-bit signed), its two's complement cut to the type.
    template <class Value>
    static uint32_t parsedLowBits(mzStringHandle text, Value* out, bool* ok) {
        return parsed(text, out, ok, [](const std::u16string& t, Value* value) {
            int64_t wide = 0;
            // The limits are those of int32_t for both unsigned types. A parsed -1 becomes
            // 4294967295 as uint32_t and 65535 as uint16_t; a parsed 70000 becomes 70000 - 65536 =
            // 4464 as uint16_t.
            const bool good = kivoText::parseSigned(t, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max(), &wide);
            *value = Value(uint32_t(wide));
            return good;
        });
    }
};

} // namespace

mzIStringService* kivoStringService() {
    // One object for the whole process, made on the first call and not deleted, so the returned
    // pointer stays valid until the process ends.
    static kivoStringServiceC* const service = new kivoStringServiceC;
    return service;
}

bool kivoReadText(mzStringHandle handle, std::u16string* units) {
    // Handle 0 reads as the empty text and succeeds. On false, units is left untouched and an
    // unknown handle has been counted as a misuse.
    const std::u16string* text = g_failing.load() ? nullptr : readable(handle);
    if (text == nullptr) {
        return false;
    }
    *units = *text;
    return true;
}

bool kivoMakeText(std::u16string units, mzStringHandle* out) {
    // On true the caller owns the new handle and has to free it, through kivoFreeText or the
    // service's destroy. This helper does not go through run, so an exception from the store
    // reaches the caller.
    if (out == nullptr || g_failing.load()) {
        return false;
    }
    *out = store().add(std::move(units));
    return true;
}

bool kivoPutText(std::u16string units, mzStringHandle* out) {
    if (out == nullptr || g_failing.load()) {
        return false;
    }
    // An empty cell gets a new text that the caller then owns. A cell with a live handle keeps
    // that handle and has its text replaced in place, so everyone holding the same handle sees the
    // new text.
    if (*out == 0) {
        *out = store().add(std::move(units));
        return true;
    }
    std::u16string* text = store().find(*out);
    if (text == nullptr) {
        return false;
    }
    *text = std::move(units);
    return true;
}

void kivoFreeText(mzStringHandle* cell) {
    // The cell is cleared only when the handle was live; an unknown handle stays in it and is
    // counted as a misuse. A cell holding 0 is skipped, so this may follow a kivoMakeText that
    // failed and left the cell at 0.
    if (cell != nullptr && *cell != 0 && store().remove(*cell)) {
        *cell = 0;
    }
}

extern "C" __attribute__((visibility("default"))) void kivoTestStringStats(kivoStringStatsS* out) {
    if (out != nullptr) {
        *out = store().stats();
    }
}

extern "C" __attribute__((visibility("default"))) bool kivoTestFailStringService(bool on) {
    // Returns the previous state, so a test can put back what it found. Texts that exist already
    // are kept and can be read again once the switch is off.
    return g_failing.exchange(on);
}
