// Fuzz target of the local string service: any bytes decode to a text whose UTF-8 form decodes
// back to the same text, escaping round-trips, and placeholder filling and number parsing of
// that text answer without failing the process.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "runtime/com/mzComObjPtrT.h"
#include "runtime/com/mzIByteReceiverImpl.h"
#include "runtime/com/stringFallbackImplC.h"

namespace {

mzIStringService* service() {
    static mzIStringService* const s = stringFallbackImplC::createReferenced();
    return s;
}

std::u16string unitsOf(mzStringHandle text) {
    mzComObjPtrT<mzIWCharReceiverImpl> receiver(new mzIWCharReceiverImpl);
    (void)service()->toUtf16(text, receiver.get());
    return receiver->data();
}

std::string utf8Of(mzStringHandle text) {
    mzComObjPtrT<mzIByteReceiverImpl> receiver(new mzIByteReceiverImpl);
    (void)service()->toUtf8(text, receiver.get());
    return receiver->data();
}

void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    mzIStringService* s = service();
    mzStringHandle text = 0, again = 0, escaped = 0, back = 0, filled = 0;
    const auto* bytes = reinterpret_cast<const char*>(data);
    require(s->fromUtf8(bytes, static_cast<int32_t>(size), &text) == 0);
    const std::string utf8 = utf8Of(text);
    require(s->fromUtf8(utf8.data(), static_cast<int32_t>(utf8.size()), &again) == 0);
    require(unitsOf(again) == unitsOf(text));
    require(s->escape(text, &escaped) == 0 && s->unescape(escaped, &back) == 0);
    require(unitsOf(back) == unitsOf(text));
    require(s->arg(text, text, size % 2 == 0 ? 3 : -3, u'*', &filled) == 0);
    int32_t number = 0;
    double value = 0;
    (void)s->toInt(text, &number, nullptr);
    (void)s->toDouble(text, &value, nullptr);
    for (mzStringHandle* cell : {&text, &again, &escaped, &back, &filled}) {
        (void)s->destroy(cell);
    }
    return 0;
}
