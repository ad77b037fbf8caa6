// The string service as the plug-in reaches it: the getter, which binds the core library's
// service, and the plug-in's own local string service that stands in when the core library
// does not export one.
#pragma once

#include "runtime/com/mzComBaseC.h"
#include "runtime/com/mzIIDS.h"

#include "kivocore/mzIStringService.h"

template <> struct mzIIDSTraitT<mzIStringService> {
    static constexpr const mzIIDS& iid = mzComIIDs::mzIStringService;
};

/// The string service of the process: the core library's when it exports getStringService,
/// otherwise the local service. Bound on the first call (any thread); never null afterwards.
mzIStringService* getStringService();
/// True once getStringService has its service (so that a text can be made without binding).
bool isStringServiceBound();

/// The local string service. A handle is the address of a heap UTF-16 string owned by it.
/// It holds no state of its own and takes no lock: different handles may be used on different
/// threads at once, one handle by one thread at a time. Every operation of the contract is
/// implemented (with the core library's meanings); the positions that have no caller answer
/// 1. No exception leaves an operation: a failure, memory shortage included, answers 1.
class stringFallbackImplC final : public mzComBaseC, public mzIStringService {
public:
    stringFallbackImplC() = default;

    /// A new local service with one reference, for a caller that keeps it.
    static mzIStringService* createReferenced();

    uint32_t QueryInterface(const mzIIDS& iid, mzComCellS& out) override;
    uint32_t AddRef() override { return mzComBaseC::AddRef(); }
    uint32_t Release() override { return mzComBaseC::Release(); }

    // Positions 3 to 82, in interface order; their meanings are those of mzIStringService.
    // clang-format off
    uint32_t create(mzStringHandle* out) override;
    uint32_t copy(mzStringHandle text, mzStringHandle* out) override;
    uint32_t assign(mzStringHandle target, mzStringHandle source) override;
    uint32_t destroy(mzStringHandle* cell) override;
    uint32_t fromLocal8Bit(const char* text, int32_t length, mzStringHandle* out) override;
    uint32_t fromUtf16(const char16_t* text, int32_t length, mzStringHandle* out) override;
    uint32_t reservedImport(const void*, const void*, int32_t, mzStringHandle*) override { return 1; }
    uint32_t fromUtf8(const char* text, int32_t length, mzStringHandle* out) override;
    uint32_t fromLatin1(const char* text, int32_t length, mzStringHandle* out) override;
    uint32_t fromWideChars(const char16_t* text, int32_t length, mzStringHandle* out) override;
    uint32_t toLocal8Bit(mzStringHandle text, mzIByteReceiver* receiver) override;
    uint32_t toUtf16(mzStringHandle text, mzIWCharReceiver* receiver) override;
    uint32_t reservedExport(mzStringHandle, uint64_t, mzIByteReceiver*) override { return 1; }
    uint32_t toUtf8(mzStringHandle text, mzIByteReceiver* receiver) override;
    uint32_t toLatin1(mzStringHandle text, mzIByteReceiver* receiver) override;
    uint32_t toWideChars(mzStringHandle text, mzIWCharReceiver* receiver) override;
    uint32_t append(mzStringHandle text, mzStringHandle other) override;
    uint32_t prepend(mzStringHandle text, mzStringHandle other) override;
    uint32_t mid(mzStringHandle text, int32_t index, int32_t count, mzStringHandle* out) override;
    uint32_t left(mzStringHandle text, int32_t count, mzStringHandle* out) override;
    uint32_t right(mzStringHandle text, int32_t count, mzStringHandle* out) override;
    uint32_t length(mzStringHandle text, int32_t* out) override;
    uint32_t reservedIntProperty(mzStringHandle, int32_t*) override { return 1; }
    uint32_t arg(mzStringHandle text, mzStringHandle argument, int32_t fieldWidth, char16_t fill,
                 mzStringHandle* out) override;
    uint32_t arg(mzStringHandle text, double argument, int32_t fieldWidth, char format,
                 int32_t precision, char16_t fill, mzStringHandle* out) override;
    uint32_t arg(mzStringHandle text, uint32_t argument, int32_t fieldWidth, int32_t base,
                 char16_t fill, mzStringHandle* out) override;
    uint32_t arg(mzStringHandle text, int32_t argument, int32_t fieldWidth, int32_t base,
                 char16_t fill, mzStringHandle* out) override;
    uint32_t replaceAll(mzStringHandle text, mzStringHandle pattern, mzStringHandle replacement,
                        int32_t caseMode) override;
    uint32_t replaceRange(mzStringHandle text, int32_t index, int32_t count,
                          mzStringHandle replacement) override;
    uint32_t clear(mzStringHandle text) override;
    uint32_t compare(mzStringHandle text, mzStringHandle other, int32_t caseMode,
                     int32_t* out) override;
    uint32_t unescape(mzStringHandle text, mzStringHandle* out) override;
    uint32_t escape(mzStringHandle text, mzStringHandle* out) override;
    uint32_t fill(mzStringHandle text, char16_t unit, int32_t count) override;
    uint32_t fromDouble(double value, char format, int32_t precision, mzStringHandle* out) override;
    uint32_t fromInt(int32_t value, int32_t base, mzStringHandle* out) override;
    uint32_t fromUInt(uint32_t value, int32_t base, mzStringHandle* out) override;
    uint32_t trimmed(mzStringHandle text, mzStringHandle* out) override;
    uint32_t indexOf(mzStringHandle text, mzStringHandle pattern, int32_t from, int32_t caseMode,
                     int32_t* out) override;
    uint32_t lastIndexOf(mzStringHandle text, mzStringHandle pattern, int32_t from,
                         int32_t caseMode, int32_t* out) override;
    uint32_t reserved43() override { return 1; }
    uint32_t remove(mzStringHandle text, int32_t index, int32_t count) override;
    uint32_t resize(mzStringHandle text, int32_t length) override;
    uint32_t reserve(mzStringHandle text, int32_t capacity) override;
    uint32_t toDouble(mzStringHandle text, double* out, bool* ok) override;
    uint32_t toInt(mzStringHandle text, int32_t* out, bool* ok) override;
    uint32_t toLong(mzStringHandle text, int32_t* out, bool* ok) override;
    uint32_t toUShort(mzStringHandle text, uint16_t* out, bool* ok) override;
    uint32_t toUInt(mzStringHandle text, uint32_t* out, bool* ok) override;
    uint32_t charToUpper(char16_t* unit) override;
    uint32_t makeUpper(mzStringHandle text) override;
    uint32_t charToLower(char16_t* unit) override;
    uint32_t makeLower(mzStringHandle text) override;
    uint32_t toUpper(mzStringHandle text, mzStringHandle* out) override;
    uint32_t toLower(mzStringHandle text, mzStringHandle* out) override;
    uint32_t charAt(mzStringHandle text, uint32_t index, char16_t* out) override;
    uint32_t setCharAt(mzStringHandle text, uint32_t index, char16_t unit) override;
    uint32_t isSpace(char16_t unit, bool* out) override;
    uint32_t isLetter(char16_t unit, bool* out) override;
    uint32_t isPunct(char16_t unit, bool* out) override;
    uint32_t isUpper(char16_t unit, bool* out) override;
    uint32_t characterValue(char16_t unit, int32_t* out) override;
    uint32_t isLower(char16_t unit, bool* out) override;
    uint32_t isDigit(char16_t unit, bool* out) override;
    uint32_t reserved67() override { return 1; }
    uint32_t reserved68() override { return 1; }
    uint32_t translate(mzStringHandle text, mzStringHandle* out) override;
    uint32_t translate(mzStringHandle text, mzStringHandle domain, mzStringHandle* out) override;
    uint32_t translate(mzStringHandle text, mzStringHandle second, mzStringHandle third,
                       mzStringHandle* out) override;
    uint32_t reservedBinary(mzStringHandle, mzStringHandle, mzStringHandle*) override { return 1; }
    // The older forms this catalogue knows stored their texts as they are today: the copy.
    uint32_t convertLegacyText(mzStringHandle text, mzStringHandle* out) override;
    uint32_t reservedUnary74(mzStringHandle, mzStringHandle*) override { return 1; }
    uint32_t reservedUnary75(mzStringHandle, mzStringHandle*) override { return 1; }
    uint32_t reservedUnary76(mzStringHandle, mzStringHandle*) override { return 1; }
    uint32_t reservedUnary77(mzStringHandle, mzStringHandle*) override { return 1; }
    uint32_t reservedUnary78(mzStringHandle, mzStringHandle*) override { return 1; }
    uint32_t replaceRegExp(mzStringHandle text, mzStringHandle expression,
                           mzStringHandle replacement) override;
    uint32_t arg(mzStringHandle text, int64_t argument, int32_t fieldWidth, int32_t base,
                 char16_t fill, mzStringHandle* out) override;
    uint32_t toInt64(mzStringHandle text, int64_t* out, bool* ok) override;
    uint32_t fromInt64(int64_t value, int32_t base, mzStringHandle* out) override;
    // clang-format on
};
