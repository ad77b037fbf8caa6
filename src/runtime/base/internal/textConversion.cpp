// UTF-8 and UTF-16 conversions of the base runtime (see internal/textConversion.h), made by
// the platform's code-page conversion.

#include "runtime/base/internal/textConversion.h"

#include "os/osText.h"

namespace baseText {

std::u16string fromPlatform(std::string_view bytes) {
    return osMultiByteToWide(osCodePage::System, bytes);
}

std::string toPlatform(std::u16string_view units) {
    return osWideToMultiByte(osCodePage::System, units);
}

char16_t lowerCase(char16_t unit) {
    return unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit - u'A' + u'a') : unit;
}

} // namespace baseText
