// cadExceptionC: its three forms of construction and their defaults.

#include "proxies/cadExceptionC.h"

namespace KivoCadProxies {

namespace {

// Reduces the three forms of construction to one: those without a code delegate to the constructor
// that stores all three values, so each default is applied in one place. A description alone gives
// code -1 and source "Proxies".
constexpr int32_t kNoCode = -1;
const char16_t* const kDefaultSource = u"Proxies";

} // namespace

cadExceptionC::cadExceptionC(const mzComStringC& description)
    : cadExceptionC(kNoCode, mzComStringC(kDefaultSource), description) {}

cadExceptionC::cadExceptionC(int32_t code, const mzComStringC& source,
                             const mzComStringC& description)
    : m_code(code), m_source(source), m_description(description) {}

cadExceptionC::cadExceptionC(const mzComStringC& source, const mzComStringC& description)
    : cadExceptionC(kNoCode, source, description) {}

cadExceptionC::~cadExceptionC() = default;

} // namespace KivoCadProxies
