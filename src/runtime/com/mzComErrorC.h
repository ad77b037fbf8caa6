// The error of a failed component call as the COM support layer reports it: a message text and,
// when the failing object left one, error information with a description and a source. Native
// code under a call by name may throw it; the call entry of script objects maps it.
#pragma once

#include "runtime/com/mzComStringC.h"

/// A failed component call. Thrown and caught by value; copying copies the texts.
class mzComErrorC {
public:
    /// Only a message (the text of the call's result code), no error information.
    explicit mzComErrorC(const mzComStringC& message) : m_message(message) {}
    /// A message with the error information the failing object left.
    mzComErrorC(const mzComStringC& message, const mzComStringC& description,
                const mzComStringC& source)
        : m_message(message), m_description(description), m_source(source), m_hasErrorInfo(true) {}

    const mzComStringC& message() const { return m_message; }
    bool hasErrorInfo() const { return m_hasErrorInfo; }
    const mzComStringC& description() const { return m_description; }
    const mzComStringC& source() const { return m_source; }

    /// The text the call entry reports: the message ("unknown" when empty), and with error
    /// information "-" and the information's description and source, each when present.
    mzComStringC reportText() const {
        mzComStringC text = m_message.isEmpty() ? mzComStringC("unknown") : m_message;
        if (m_hasErrorInfo) {
            text += "-";
            text += m_description;
            text += m_source;
        }
        return text;
    }

private:
    mzComStringC m_message;
    mzComStringC m_description;
    mzComStringC m_source;
    bool m_hasErrorInfo = false;
};
