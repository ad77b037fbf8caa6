// mzComStringC: derived texts, placeholder fillers, factories and the conversions out, which
// collect the service's exports through a data receiver.

#include "runtime/com/mzComStringC.h"

#include "runtime/com/internal/mzComStringServiceCall.h"
#include "runtime/com/mzComObjPtrT.h"
#include "runtime/com/mzIByteReceiverImpl.h"

#include <cstdio>

using mzComStringServiceCall::adopt;
using mzComStringServiceCall::scratchTextC;
using mzComStringServiceCall::service;

namespace {

// Runs one export into a fresh receiver held by an owning pointer and returns what it
// collected (nothing when the service refused).
template <class Receiver, class Export> auto collect(Export exportInto) {
    // The pointer keeps the receiver alive during the export and while its data is read. The plain
    // auto return type makes the result a value of its own, so it stays valid once the receiver is
    // gone.
    mzComObjPtrT<Receiver> receiver(new Receiver);
    (void)exportInto(receiver.get());
    return receiver->data();
}

// The member pointer picks the encoding, so the byte exports share one path and differ only in the
// service operation they name.
std::string collectBytes(uint32_t (mzIStringService::*operation)(mzStringHandle, mzIByteReceiver*),
                         mzStringHandle text) {
    return collect<mzIByteReceiverImpl>(
        [&](mzIByteReceiverImpl* r) { return (service().*operation)(text, r); });
}

std::u16string collectUnits(uint32_t (mzIStringService::*operation)(mzStringHandle,
                                                                    mzIWCharReceiver*),
                            mzStringHandle text) {
    return collect<mzIWCharReceiverImpl>(
        [&](mzIWCharReceiverImpl* r) { return (service().*operation)(text, r); });
}

// The value of a parse; 0 (and *ok false) when the service gives none.
template <class Value, class Parse> Value parsed(bool* ok, Parse parse) {
    // Value-initialised, so the number is defined even if the service returns without writing it.
    Value value{};
    bool good = false;
    // A parse can fail in two ways, by its status or by its flag. Either one resets both results,
    // so a partly parsed number never reaches the caller with *ok false.
    if (parse(&value, &good) != 0 || !good) {
        value = Value{};
        good = false;
    }
    // When ok is given it is written on success and on failure alike, so callers need not
    // initialise it.
    if (ok != nullptr) {
        *ok = good;
    }
    return value;
}

} // namespace

// ---- derived texts ---------------------------------------------------------------------------

mzComStringC mzComStringC::toUpper() const {
    // The pattern of the derived texts: out starts at 0, the service stores a new handle there,
    // and adopt makes the result its owner, so nothing is destroyed here. If the call fails
    // without storing one, the result holds no handle and reads as empty. This text itself is not
    // changed.
    mzStringHandle out = 0;
    (void)service().toUpper(m_handle, &out);
    return adopt(out);
}

mzComStringC mzComStringC::toLower() const {
    mzStringHandle out = 0;
    (void)service().toLower(m_handle, &out);
    return adopt(out);
}

mzComStringC mzComStringC::escaped() const {
    mzStringHandle out = 0;
    (void)service().escape(m_handle, &out);
    return adopt(out);
}

mzComStringC mzComStringC::unescaped() const {
    mzStringHandle out = 0;
    (void)service().unescape(m_handle, &out);
    return adopt(out);
}

mzComStringC mzComStringC::translate(const mzComStringC& domain) const {
    // The three translate methods call overloads of one service operation, told apart by the
    // number of handles before &out. Passing the domain handle here selects the form with a
    // domain.
    mzStringHandle out = 0;
    (void)service().translate(m_handle, domain.m_handle, &out);
    return adopt(out);
}

mzComStringC mzComStringC::translate() const {
    mzStringHandle out = 0;
    (void)service().translate(m_handle, &out);
    return adopt(out);
}

mzComStringC mzComStringC::translate(const mzComStringC& second, const mzComStringC& third) const {
    mzStringHandle out = 0;
    (void)service().translate(m_handle, second.m_handle, third.m_handle, &out);
    return adopt(out);
}

mzComStringC mzComStringC::convertLegacyText() const {
    mzStringHandle out = 0;
    (void)service().convertLegacyText(m_handle, &out);
    return adopt(out);
}

// The service takes the field width before the base, the methods the base first.
mzComStringC mzComStringC::arg(const mzComStringC& a, int32_t fieldWidth, mzComCharC fill) const {
    // Each call fills one placeholder number and returns a new text, so calls are chained: "%1 of
    // %2" with "3" becomes "3 of %2", and a further call with "7" gives "3 of 7". The result must
    // be used, since this text keeps its placeholders.
    mzStringHandle out = 0;
    (void)service().arg(m_handle, a.m_handle, fieldWidth, fill.unicode(), &out);
    return adopt(out);
}

mzComStringC mzComStringC::arg(int32_t a, int32_t base, int32_t fieldWidth, mzComCharC fill) const {
    // Width and base are both int32_t, so exchanging them would still compile. With a = 7, base
    // 10, width 3 and fill u'0' the service gets 7, 3, 10, u'0', which pads the digit to "007".
    mzStringHandle out = 0;
    (void)service().arg(m_handle, a, fieldWidth, base, fill.unicode(), &out);
    return adopt(out);
}

mzComStringC mzComStringC::arg(uint32_t a, int32_t base, int32_t fieldWidth,
                               mzComCharC fill) const {
    // The type of a selects the service overload, so 0xFFFFFFFF is filled in as 4294967295 and not
    // as -1.
    mzStringHandle out = 0;
    (void)service().arg(m_handle, a, fieldWidth, base, fill.unicode(), &out);
    return adopt(out);
}

mzComStringC mzComStringC::argDouble(double a, char format, int32_t precision, int32_t fieldWidth,
                                     mzComCharC fill) const {
    // The public template has already widened a to double. The order changes here as well: the
    // method takes format, precision, width, while the service wants width, format, precision. As
    // char and int32_t convert into each other, the compiler would accept a mix-up.
    mzStringHandle out = 0;
    (void)service().arg(m_handle, a, fieldWidth, format, precision, fill.unicode(), &out);
    return adopt(out);
}

mzComStringC mzComStringC::arg(int64_t a, int32_t base, int32_t fieldWidth, mzComCharC fill) const {
    mzStringHandle out = 0;
    (void)service().arg(m_handle, a, fieldWidth, base, fill.unicode(), &out);
    return adopt(out);
}

// ---- factories -------------------------------------------------------------------------------

mzComStringC mzComStringC::fromLocal8Bit(const char* text, int32_t length) {
    // The length goes to the service unchanged, including the default of -1. Unlike the Latin-1
    // factories below, this one decodes, so several bytes can become one character.
    mzStringHandle out = 0;
    (void)service().fromLocal8Bit(text, length, &out);
    return adopt(out);
}

mzComStringC mzComStringC::fromUtf8(const char* text, int32_t length) {
    mzStringHandle out = 0;
    (void)service().fromUtf8(text, length, &out);
    return adopt(out);
}

mzComStringC mzComStringC::fromUtf16(const char16_t* text, int32_t length) {
    // The units are already UTF-16, so the constructor takes them without a conversion call here.
    return mzComStringC(text, length);
}

mzComStringC mzComStringC::fromLatin1(const char* text, int32_t length) {
    // The 8-bit constructor already widens byte by byte, which is exactly Latin-1: 0xE4 becomes
    // U+00E4. UTF-8 input would turn into one character per byte here and belongs in fromUtf8.
    return mzComStringC(text, length);
}

mzComStringC mzComStringC::fromAscii(const char* text, int32_t length) {
    // Bytes above 0x7F are not rejected; they widen as in fromLatin1.
    return mzComStringC(text, length);
}

mzComStringC mzComStringC::number(double value, char format, int32_t precision) {
    mzStringHandle out = 0;
    (void)service().fromDouble(value, format, precision, &out);
    return adopt(out);
}

mzComStringC mzComStringC::number(int32_t value, int32_t base) {
    mzStringHandle out = 0;
    (void)service().fromInt(value, base, &out);
    return adopt(out);
}

mzComStringC mzComStringC::number(uint32_t value, int32_t base) {
    // Keeps unsigned values on the unsigned path: 4294967295 stays that number, where the int32_t
    // overload would see -1.
    return fromUInt(value, base);
}

mzComStringC mzComStringC::fromUInt(uint32_t value, int32_t base) {
    mzStringHandle out = 0;
    (void)service().fromUInt(value, base, &out);
    return adopt(out);
}

mzComStringC mzComStringC::fromInt64(int64_t value, int32_t base) {
    mzStringHandle out = 0;
    (void)service().fromInt64(value, base, &out);
    return adopt(out);
}

mzComStringC mzComStringC::fromReservedImport(const void* first, const void* second,
                                              int32_t value) {
    mzStringHandle out = 0;
    if (service().reservedImport(first, second, value, &out) != 0 || out == 0) {
        return mzComStringC();
    }
    return adopt(out);
}

// ---- conversions out -------------------------------------------------------------------------

int32_t mzComStringC::toInt(bool* ok) const {
    // The lambda only binds the handle to the service call; parsed decides what a failure returns.
    return parsed<int32_t>(ok,
                           [&](int32_t* v, bool* g) { return service().toInt(m_handle, v, g); });
}

int32_t mzComStringC::toLong(bool* ok) const {
    // The result has 32 bits on every platform, whatever the width of the native long.
    return parsed<int32_t>(ok,
                           [&](int32_t* v, bool* g) { return service().toLong(m_handle, v, g); });
}

uint32_t mzComStringC::toUInt(bool* ok) const {
    return parsed<uint32_t>(ok,
                            [&](uint32_t* v, bool* g) { return service().toUInt(m_handle, v, g); });
}

uint16_t mzComStringC::toUShort(bool* ok) const {
    // Keeping the low 16 bits is no failure: "65537" is 0x10001 and gives 1 with *ok true.
    return parsed<uint16_t>(
        ok, [&](uint16_t* v, bool* g) { return service().toUShort(m_handle, v, g); });
}

int64_t mzComStringC::toInt64(bool* ok) const {
    // For numbers beyond 32 bits: "4294967296" parses here, while toInt answers 0 and *ok false.
    return parsed<int64_t>(ok,
                           [&](int64_t* v, bool* g) { return service().toInt64(m_handle, v, g); });
}

double mzComStringC::toDouble(bool* ok) const {
    return parsed<double>(ok,
                          [&](double* v, bool* g) { return service().toDouble(m_handle, v, g); });
}

std::string mzComStringC::toUtf8() const {
    return collectBytes(&mzIStringService::toUtf8, m_handle);
}

std::string mzComStringC::toLocal8Bit() const {
    return collectBytes(&mzIStringService::toLocal8Bit, m_handle);
}

std::string mzComStringC::toStdString() const {
    // The standard string is Latin-1, so characters above U+00FF are lost; use toUtf8 where the
    // text must survive unchanged.
    return toLatin1();
}

std::string mzComStringC::toLatin1() const {
    return collectBytes(&mzIStringService::toLatin1, m_handle);
}

std::u16string mzComStringC::toStdWString() const {
    return collectUnits(&mzIStringService::toUtf16, m_handle);
}

std::u16string mzComStringC::toWCharArray() const {
    return collectUnits(&mzIStringService::toWideChars, m_handle);
}

std::string mzComStringC::toReservedExport(uint64_t argument) const {
    return collect<mzIByteReceiverImpl>(
        [&](mzIByteReceiverImpl* r) { return service().reservedExport(m_handle, argument, r); });
}

void mzComStringC::debugOutput() const {
    // Written by length and not as a format string, so percent signs and zero bytes pass through
    // as they are. No line end is added, and an empty text writes nothing.
    const std::string text = toLatin1();
    std::fwrite(text.data(), 1, text.size(), stderr);
}
