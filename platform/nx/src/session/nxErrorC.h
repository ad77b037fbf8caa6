// The internal failure of the session model: an NX error code and an optional detail text.
// Session code throws it; the C entry points turn it into their return code and the object
// interface into NXOpen::NXException.
#pragma once

#include <exception>
#include <string>

namespace nxstandin {

class nxErrorC : public std::exception {
public:
    nxErrorC(int code, std::string detail);

    int code() const noexcept { return m_code; }
    const std::string& detail() const noexcept { return m_detail; }
    /* The fail-message text of the code, followed by ": <detail>" when there is one. */
    const char* what() const noexcept override { return m_message.c_str(); }

private:
    int m_code;
    std::string m_detail;
    std::string m_message;
};

[[noreturn]] void fail(int code, std::string detail = {});

/* The fail-message text of code, nullptr for a code the stand-in never answers. */
const char* failMessageText(int code);

} // namespace nxstandin
