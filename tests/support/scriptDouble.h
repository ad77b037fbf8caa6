// A script object of the catalogue for tests of calls into scripts: members answer fixed values
// or run a handler, and every call of a member is counted, so that a test sees what was asked.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "kivocat/ScriptObject.h"
#include "kivocat/Variant.h"
#include "kivocore/mzIDispatch.h"

namespace testSupport {

/// One catalogue object (labelled "test.script#n") called by name, with its named replies and
/// a count of the calls of each member. Members compare without ASCII case and take any number
/// of arguments; a member without a reply is not a member of the object. Copies share the
/// object and its counts. One test thread at a time.
class scriptDoubleC {
public:
    scriptDoubleC();

    /// member answers value.
    scriptDoubleC& reply(const std::u16string& member, kivocat::variantC value);
    /// member answers what handler answers (it may fail the call).
    scriptDoubleC& replyWith(const std::u16string& member, kivocat::handlerT handler);
    /// member fails with the error (code, source, description).
    scriptDoubleC& fail(const std::u16string& member, kivocat::errorS error);

    /// Calls of member so far, and of all members.
    int callsOf(const std::u16string& member) const;
    int calls() const;

    /// The object (no reference added; it lives as long as a copy of this double).
    mzIDispatch* object() const { return m_object.get(); }
    /// An object value holding the object.
    kivocat::variantC value() const { return kivocat::variantC(m_object); }

private:
    kivocat::objectRefC m_object;
    std::shared_ptr<std::map<std::u16string, int>> m_calls;
};

} // namespace testSupport
