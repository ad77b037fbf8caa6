// Text of the object interface: UTF-8 bytes, built from and given back as C strings.
#pragma once

#include <string>
#include <utility>

namespace NXOpen {

// A value type; copies are independent. Any thread may use its own copies.
class NXString {
public:
    enum Mode { UTF8 = 0, Locale = 1 };

    NXString() = default;
    NXString(const char* text, Mode mode = UTF8) : m_text(text ? text : "") { (void)mode; }
    NXString(std::string text) : m_text(std::move(text)) {}

    const char* GetUTF8Text() const { return m_text.c_str(); }
    /* The locale of this system is UTF-8: every form gives the same bytes. */
    const char* GetText() const { return m_text.c_str(); }
    const char* GetLocaleText() const { return m_text.c_str(); }
    const std::string& str() const { return m_text; }
    bool empty() const { return m_text.empty(); }

    friend bool operator==(const NXString& a, const NXString& b) { return a.m_text == b.m_text; }

private:
    std::string m_text;
};

} // namespace NXOpen
