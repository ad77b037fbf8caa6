// A journal of what script doubles were sent, in call order, for the tests of the selection
// wrappers and of a whole selection task: each line names the double by its role.
#pragma once

#include <string>
#include <vector>

#include "kivocat/ScriptObject.h"
#include "kivocat/Variant.h"
#include "scriptDouble.h"

namespace proxiesTest {

/// Lines "role.Member(argument, ...)" with the member as the caller spelled it; an argument
/// that is a named double shows as its role, other values in their token form ("text",
/// <i4 1>, <empty>, <obj> for objects that are not named doubles). One test thread.
class scriptJournalC {
public:
    /// Names double role and makes member of it record its calls and answer answer.
    void answer(testSupport::scriptDoubleC& double_, const std::string& role,
                const std::u16string& member, kivocat::variantC answer);
    /// As answer, but the reply is made by reply after the call is recorded.
    void answerWith(testSupport::scriptDoubleC& double_, const std::string& role,
                    const std::u16string& member, kivocat::handlerT reply);

    std::vector<std::string> m_lines;

private:
    void name(const testSupport::scriptDoubleC& double_, const std::string& role);
    std::string render(const kivocat::variantC& value) const;

    std::vector<std::pair<std::string, std::string>> m_roles; // token form, role
};

} // namespace proxiesTest
