// mzComStringC: construction, assignment, comparison, joining, access, search and changes in
// place, each as calls of the string service.

#include "runtime/com/mzComStringC.h"

#include "runtime/com/internal/mzComStringServiceCall.h"
#include "runtime/com/stringFallbackImplC.h"

using mzComStringServiceCall::adopt;
using mzComStringServiceCall::scratchTextC;
using mzComStringServiceCall::service;

// ---- construction and assignment -----------------------------------------------------------

mzComStringC::mzComStringC() {
    (void)service().create(&m_handle);
}

// The service makes the copy as a handle of its own, so later changes to either value do not reach
// the other.
mzComStringC::mzComStringC(const mzComStringC& other) {
    (void)service().copy(other.m_handle, &m_handle);
}

// No service call is made: the handle changes owner, and zeroing the source keeps its destructor
// from destroying the handle this value now owns.
mzComStringC::mzComStringC(mzComStringC&& other) noexcept : m_handle(other.m_handle) {
    other.m_handle = 0;
}

mzComStringC::mzComStringC(const char* text, int32_t length) {
    (void)service().fromLatin1(text, length, &m_handle);
}

mzComStringC::mzComStringC(const char16_t* text, int32_t length) {
    (void)service().fromUtf16(text, length, &m_handle);
}

// The service takes text as pointer and length, so the unit is placed in a one-element array; the
// length 1 is passed explicitly because no terminator follows it.
mzComStringC::mzComStringC(mzComCharC unit) {
    const char16_t units[1] = {unit.unicode()};
    (void)service().fromWideChars(units, 1, &m_handle);
}

mzComStringC::~mzComStringC() {
    // A value that was moved from or detached holds 0 and owns nothing to destroy.
    if (m_handle != 0) {
        (void)service().destroy(&m_handle);
    }
}

mzComStringC& mzComStringC::operator=(const mzComStringC& other) {
    if (this == &other) {
        return *this;
    }
    // A value without handle, as a move or detachHandle leaves it, gives assign no target, so copy
    // writes a new handle into m_handle. Otherwise the present handle stays and only its text is
    // replaced.
    if (m_handle == 0) {
        (void)service().copy(other.m_handle, &m_handle);
    } else {
        (void)service().assign(m_handle, other.m_handle);
    }
    return *this;
}

mzComStringC& mzComStringC::operator=(mzComStringC&& other) noexcept {
    // Without this test a self-move would destroy the handle and then take over what is left of
    // it.
    if (this == &other) {
        return *this;
    }
    // The old handle has to go before m_handle is overwritten, since nothing else remembers it.
    if (m_handle != 0) {
        (void)service().destroy(&m_handle);
    }
    m_handle = other.m_handle;
    other.m_handle = 0;
    return *this;
}

mzComStringC& mzComStringC::operator=(const char* text) {
    // The temporary is complete before the move assignment destroys the old handle, and its own
    // handle is then taken over without a further copy.
    return *this = mzComStringC(text, -1);
}

mzComStringC& mzComStringC::operator=(const char16_t* text) {
    return *this = mzComStringC(text, -1);
}

mzComStringC mzComStringC::adoptHandle(mzStringHandle owned) {
    // The tag avoids the default constructor, whose service create would produce a handle that the
    // next assignment overwrites and loses.
    mzComStringC value{adoptTag{}};
    value.m_handle = owned;
    return value;
}

// The caller becomes the owner and must see to the handle's release; with m_handle at 0 the
// destructor leaves it alone.
mzStringHandle mzComStringC::detachHandle() {
    const mzStringHandle handle = m_handle;
    m_handle = 0;
    return handle;
}

// Changing methods call this first, because the service needs a target handle and a moved-from or
// detached value has none. The const methods do not call it and pass a handle of 0 on as it is.
void mzComStringC::ensureHandle() {
    if (m_handle == 0) {
        (void)service().create(&m_handle);
    }
}

// ---- comparison ------------------------------------------------------------------------------

bool mzComStringC::order(const mzComStringC& a, const mzComStringC& b, int32_t* result) {
    // Only status 0 counts as an answer. On any other status every comparison operator gives
    // false, so callers must not conclude a >= b from a < b being false.
    return service().compare(a.m_handle, b.m_handle, 1, result) == 0;
}

bool operator==(const mzComStringC& a, const mzComStringC& b) {
    int32_t result = 0;
    return mzComStringC::order(a, b, &result) && result == 0;
}

bool operator<(const mzComStringC& a, const mzComStringC& b) {
    int32_t result = 0;
    return mzComStringC::order(a, b, &result) && result < 0;
}

bool operator<=(const mzComStringC& a, const mzComStringC& b) {
    int32_t result = 0;
    return mzComStringC::order(a, b, &result) && result <= 0;
}

bool operator>(const mzComStringC& a, const mzComStringC& b) {
    int32_t result = 0;
    return mzComStringC::order(a, b, &result) && result > 0;
}

bool operator>=(const mzComStringC& a, const mzComStringC& b) {
    int32_t result = 0;
    return mzComStringC::order(a, b, &result) && result >= 0;
}

int32_t mzComStringC::compare(const mzComStringC& other, int32_t caseMode) const {
    int32_t result = 0;
    // A failed comparison gives 1, so it never reads as equal, but it cannot be told apart from a
    // real "greater".
    return service().compare(m_handle, other.m_handle, caseMode, &result) == 0 ? result : 1;
}

// ---- joining ---------------------------------------------------------------------------------

mzComStringC operator+(const mzComStringC& a, const mzComStringC& b) {
    // Appending to a copy leaves both operands unchanged; the other joining operators work the
    // same way.
    mzComStringC sum(a);
    sum += b;
    return sum;
}

mzComStringC operator+(const mzComStringC& a, const char* b) {
    mzComStringC sum(a);
    sum += b;
    return sum;
}

mzComStringC operator+(const mzComStringC& a, const char16_t* b) {
    mzComStringC sum(a);
    sum += b;
    return sum;
}

mzComStringC operator+(const char* a, const mzComStringC& b) {
    mzComStringC sum(a);
    sum += b;
    return sum;
}

mzComStringC operator+(const char16_t* a, const mzComStringC& b) {
    mzComStringC sum(a);
    sum += b;
    return sum;
}

mzComStringC& mzComStringC::operator+=(const mzComStringC& other) {
    // This must come before other.m_handle is read: when a value without handle is appended to
    // itself, both arguments are then the new handle.
    ensureHandle();
    (void)service().append(m_handle, other.m_handle);
    return *this;
}

mzComStringC& mzComStringC::operator+=(const char* text) {
    // The service appends handles, not raw characters, so the text is first converted into a
    // scratch handle.
    scratchTextC tail;
    (void)service().fromLatin1(text, -1, &tail.handle);
    ensureHandle();
    (void)service().append(m_handle, tail.handle);
    return *this;
}

mzComStringC& mzComStringC::operator+=(const char16_t* text) {
    scratchTextC tail;
    (void)service().fromUtf16(text, -1, &tail.handle);
    ensureHandle();
    (void)service().append(m_handle, tail.handle);
    return *this;
}

mzComStringC& mzComStringC::prepend(const mzComStringC& other) {
    ensureHandle();
    (void)service().prepend(m_handle, other.m_handle);
    return *this;
}

// ---- access and sub-texts --------------------------------------------------------------------

int32_t mzComStringC::length() const {
    // Starting at 0 makes the length 0 when the service writes no answer.
    int32_t units = 0;
    (void)service().length(m_handle, &units);
    return units;
}

mzComCharRefC mzComStringC::operator[](uint32_t index) {
    // The returned reference is built from the handle and the index, not from this value, so a
    // handle has to exist beforehand.
    ensureHandle();
    return mzComCharRefC(m_handle, index);
}

mzComCharC mzComStringC::operator[](uint32_t index) const {
    char16_t unit = 0;
    (void)service().charAt(m_handle, index, &unit);
    return unit;
}

mzComStringC mzComStringC::mid(int32_t index, int32_t count) const {
    // The service writes the sub-text to a new handle, which the returned value takes; this text
    // stays unchanged.
    mzStringHandle out = 0;
    (void)service().mid(m_handle, index, count, &out);
    return adopt(out);
}

mzComStringC mzComStringC::left(int32_t count) const {
    mzStringHandle out = 0;
    (void)service().left(m_handle, count, &out);
    return adopt(out);
}

mzComStringC mzComStringC::right(int32_t count) const {
    mzStringHandle out = 0;
    (void)service().right(m_handle, count, &out);
    return adopt(out);
}

mzComStringC mzComStringC::trimmed() const {
    mzStringHandle out = 0;
    (void)service().trimmed(m_handle, &out);
    return adopt(out);
}

mzComStringC mzComStringC::splitFirst(const mzComStringC& separator) {
    mzComStringC head;
    splitFirst(head, separator);
    return head;
}

mzComStringC& mzComStringC::splitFirst(mzComStringC& head, const mzComStringC& separator) {
    // Mode 1 is also what the comparison operators use. A failed search leaves -1 and is therefore
    // treated like a missing separator: the head gets the whole text and this value becomes empty.
    const int32_t at = indexOf(separator, 0, 1);
    if (at < 0) {
        head = std::move(*this);
        *this = mzComStringC("", -1);
        return head;
    }
    // The rest is taken before head is written, so separator may be the same object as head. For
    // "a=b=c" split at "=", at is 1, the rest is mid(2, -1), "b=c", and the head is left(1), "a";
    // the separator itself is dropped.
    mzComStringC rest = mid(at + separator.length(), -1);
    head = left(at);
    *this = std::move(rest);
    return head;
}

// ---- search ----------------------------------------------------------------------------------

int32_t mzComStringC::indexOf(const mzComStringC& pattern, int32_t from, int32_t caseMode) const {
    // The preset -1 stands when the service writes no position, so contains, startsWith and
    // endsWith then answer false.
    int32_t at = -1;
    (void)service().indexOf(m_handle, pattern.m_handle, from, caseMode, &at);
    return at;
}

int32_t mzComStringC::lastIndexOf(const mzComStringC& pattern, int32_t from,
                                  int32_t caseMode) const {
    int32_t at = -1;
    (void)service().lastIndexOf(m_handle, pattern.m_handle, from, caseMode, &at);
    return at;
}

bool mzComStringC::contains(const mzComStringC& pattern, int32_t caseMode) const {
    return indexOf(pattern, 0, caseMode) >= 0;
}

bool mzComStringC::contains(mzComCharC unit, int32_t caseMode) const {
    return contains(mzComStringC(unit), caseMode);
}

bool mzComStringC::startsWith(const mzComStringC& pattern, int32_t caseMode) const {
    // The first match must lie at 0: for the pattern "ab", "abab" gives 0 and true, "xab" gives 1
    // and false. When the text does not begin with the pattern, the search runs on past the start.
    return indexOf(pattern, 0, caseMode) == 0;
}

bool mzComStringC::startsWith(mzComCharC unit, int32_t caseMode) const {
    return startsWith(mzComStringC(unit), caseMode);
}

bool mzComStringC::startsWith(char c, int32_t caseMode) const {
    return startsWith(mzComCharC(c), caseMode);
}

bool mzComStringC::endsWith(const mzComStringC& pattern, int32_t caseMode) const {
    // The search begins at the only position where the pattern could end the text. With 7 units
    // and a pattern of 3 it starts at 4; starting at 0 could stop at an earlier occurrence. A
    // pattern longer than the text makes the position negative and is refused without a search.
    const int32_t at = length() - pattern.length();
    return at >= 0 && indexOf(pattern, at, caseMode) == at;
}

bool mzComStringC::endsWith(mzComCharC unit, int32_t caseMode) const {
    return endsWith(mzComStringC(unit), caseMode);
}

// ---- changes in place ------------------------------------------------------------------------

uint32_t mzComStringC::clear() {
    ensureHandle();
    // The status reaches the caller here, as in remove, resize and reserve; the changes that
    // return the value itself for chaining drop it.
    return service().clear(m_handle);
}

uint32_t mzComStringC::remove(int32_t index, int32_t count) {
    ensureHandle();
    return service().remove(m_handle, index, count);
}

mzComStringC& mzComStringC::replace(const mzComStringC& before, const mzComStringC& after,
                                    int32_t caseMode) {
    // The handle is made sure of before the arguments' handles are read, so passing this same
    // value as an argument also works when it had none.
    ensureHandle();
    (void)service().replaceAll(m_handle, before.m_handle, after.m_handle, caseMode);
    return *this;
}

mzComStringC& mzComStringC::replace(uint32_t index, uint32_t count, const mzComStringC& after) {
    ensureHandle();
    (void)service().replaceRange(m_handle, static_cast<int32_t>(index), static_cast<int32_t>(count),
                                 after.m_handle);
    return *this;
}

mzComStringC& mzComStringC::replaceRegExp(const mzComStringC& expression,
                                          const mzComStringC& replacement) {
    ensureHandle();
    (void)service().replaceRegExp(m_handle, expression.m_handle, replacement.m_handle);
    return *this;
}

mzComStringC& mzComStringC::fill(mzComCharC unit, int32_t count) {
    ensureHandle();
    (void)service().fill(m_handle, unit.unicode(), count);
    return *this;
}

uint32_t mzComStringC::resize(int32_t length) {
    ensureHandle();
    return service().resize(m_handle, length);
}

uint32_t mzComStringC::reserve(int32_t capacity) {
    ensureHandle();
    return service().reserve(m_handle, capacity);
}

mzComStringC& mzComStringC::makeUpper() {
    // The case change works on the handle's own text, so a caller that needs the old spelling must
    // copy the value first.
    ensureHandle();
    (void)service().makeUpper(m_handle);
    return *this;
}

mzComStringC& mzComStringC::makeLower() {
    ensureHandle();
    (void)service().makeLower(m_handle);
    return *this;
}
