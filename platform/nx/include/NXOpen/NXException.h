// The exception every failing method of the object interface throws: NX's error code and the
// fail-message text of that code.
#pragma once

#include <exception>
#include <string>

namespace NXOpen {

class NXException : public std::exception {
public:
    NXException(int errorCode, std::string message)
        : m_errorCode(errorCode), m_message(std::move(message)) {}

    int ErrorCode() const noexcept { return m_errorCode; }
    const char* Message() const noexcept { return m_message.c_str(); }
    const char* what() const noexcept override { return m_message.c_str(); }

private:
    int m_errorCode;
    std::string m_message;
};

} // namespace NXOpen
