// The fixture of the tests of the Teamcenter object and the application object's NX layer: the
// NX utility library's fixture under Teamcenter, with the catalogue installed (its tool classes
// are made by name) and the engine running, the module's last Teamcenter error emptied, and
// calls by name with their answers as text.
#pragma once

#include "runtime/com/mzComVariantArrayC.h"
#include "runtime/com/mzComVariantC.h"
#include "runtime/com/mzIDispatchC.h"

#include <string>
#include <vector>

#include "vormlibFixture.h"

namespace vormlibTest {

/// One script argument of a call by name: a text or an integer.
struct argumentS {
    argumentS(const char* value) : m_text(value) {}
    argumentS(int32_t value) : m_isInt(true), m_int(value) {}
    std::string m_text;
    bool m_isInt = false;
    int32_t m_int = 0;
};

/// The arguments as the script layer passes them.
mzComVariantArrayC argumentsOf(const std::vector<argumentS>& arguments);

/// What a call by name answered, as text: "error <code>" for a failed call, an integer in
/// decimal, a text in double quotes, "<object>" or "<no object>".
std::string answerOf(const mzIDispatchC& target, const char* name, uint32_t flags,
                     const std::vector<argumentS>& arguments = {});
/// The values a catalogue collection holds ("Count", then "Item"(i)), as texts.
std::vector<std::string> itemsOf(const mzIDispatchC& collection);

class teamcenterTestC : public vormlibTestC {
protected:
    void SetUp() override;
    void TearDown() override;

private:
    bool m_started = false;
};

} // namespace vormlibTest
