// mzComCharC and mzComCharRefC: single units of text, their case mappings and classes through
// the string service, and the write-back of a unit into the text it came from.

#include "runtime/com/mzComStringC.h"

#include "runtime/com/internal/mzComStringServiceCall.h"

using mzComStringServiceCall::service;

namespace {

// Runs one of the service's class tests, chosen by member pointer. The flag counts only together
// with status 0, so a refused call reads as false whatever it left in the flag.
bool unitAnswered(uint32_t (mzIStringService::*test)(char16_t, bool*), char16_t unit) {
    bool yes = false;
    return (service().*test)(unit, &yes) == 0 && yes;
}

} // namespace

// The initialiser goes through the reference's char16_t conversion, so this copies the cached unit
// and does not read the text again.
mzComCharC::mzComCharC(const mzComCharRefC& ref) : m_unit(ref) {}

mzComCharC& mzComCharC::operator+=(int32_t delta) {
    // The sum is formed as int and cut to 16 bits, so it wraps: 0xFFFF plus 1 gives 0.
    m_unit = static_cast<char16_t>(m_unit + delta);
    return *this;
}

mzComCharC& mzComCharC::operator-=(int32_t delta) {
    m_unit = static_cast<char16_t>(m_unit - delta);
    return *this;
}

mzComCharC mzComCharC::toUpper() const {
    // The service maps the unit in place, hence the copy; if it writes nothing, the unit comes
    // back unmapped.
    char16_t unit = m_unit;
    (void)service().charToUpper(&unit);
    return unit;
}

mzComCharC mzComCharC::toLower() const {
    char16_t unit = m_unit;
    (void)service().charToLower(&unit);
    return unit;
}

int32_t mzComCharC::characterValue() const {
    int32_t value = 0;
    (void)service().characterValue(m_unit, &value);
    return value;
}

bool mzComCharC::isSpace() const {
    return unitAnswered(&mzIStringService::isSpace, m_unit);
}
bool mzComCharC::isLetter() const {
    return unitAnswered(&mzIStringService::isLetter, m_unit);
}
bool mzComCharC::isPunct() const {
    return unitAnswered(&mzIStringService::isPunct, m_unit);
}
bool mzComCharC::isUpper() const {
    return unitAnswered(&mzIStringService::isUpper, m_unit);
}
bool mzComCharC::isLower() const {
    return unitAnswered(&mzIStringService::isLower, m_unit);
}
bool mzComCharC::isDigit() const {
    return unitAnswered(&mzIStringService::isDigit, m_unit);
}

mzComCharRefC::mzComCharRefC(mzStringHandle handle, uint32_t index)
    : m_handle(handle), m_index(index) {
    (void)service().charAt(handle, index, &m_unit);
}

mzComCharRefC& mzComCharRefC::operator=(char16_t unit) {
    // The cache is set whatever status the write answers, so the reference reads the new unit even
    // after a refused write.
    m_unit = unit;
    (void)service().setCharAt(m_handle, m_index, unit);
    return *this;
}

mzComCharRefC& mzComCharRefC::operator+=(int32_t delta) {
    // The cast selects the char16_t assignment, which also writes to the text: u'A' plus 1 stores
    // u'B' in both places.
    return *this = static_cast<char16_t>(m_unit + delta);
}

mzComCharRefC& mzComCharRefC::operator-=(int32_t delta) {
    return *this = static_cast<char16_t>(m_unit - delta);
}

void mzComCharRefC::makeUpper() {
    // Maps a copy, then assigns it, because only the assignment carries the change into the text.
    char16_t unit = m_unit;
    (void)service().charToUpper(&unit);
    *this = unit;
}

void mzComCharRefC::makeLower() {
    char16_t unit = m_unit;
    (void)service().charToLower(&unit);
    *this = unit;
}
