// The journal of calls sent to script doubles.

#include "scriptJournal.h"

#include <utility>

namespace proxiesTest {

// The rendered token is the key, and the first role given to a double stays for when it appears as
// an argument. Line prefixes instead use the role passed to answerWith.
void scriptJournalC::name(const testSupport::scriptDoubleC& double_, const std::string& role) {
    const std::string token = kivocat::toUtf8(double_.value().render());
    for (const auto& [known, knownRole] : m_roles) {
        if (known == token) {
            return;
        }
    }
    m_roles.emplace_back(token, role);
}

std::string scriptJournalC::render(const kivocat::variantC& value) const {
    const std::string token = kivocat::toUtf8(value.render());
    for (const auto& [known, role] : m_roles) {
        if (known == token) {
            return role;
        }
    }
    return value.kind() == kivocat::kindE::Obj && value.object() != nullptr ? "<obj>" : token;
}

void scriptJournalC::answer(testSupport::scriptDoubleC& double_, const std::string& role,
                            const std::u16string& member, kivocat::variantC answer) {
    answerWith(double_, role, member, [answer](kivocat::callS&) { return answer; });
}

void scriptJournalC::answerWith(testSupport::scriptDoubleC& double_, const std::string& role,
                                const std::u16string& member, kivocat::handlerT reply) {
    name(double_, role);
    // The handler keeps a pointer to this journal, so the journal must outlive the calls to the
    // double. Role and reply are held by the handler itself.
    double_.replyWith(member, [this, role, reply = std::move(reply)](kivocat::callS& call) {
        std::string line = role + "." + kivocat::toUtf8(std::u16string(call.member)) + "(";
        for (size_t i = 0; i < call.args.size(); ++i) {
            line += (i > 0 ? "," : "") + render(call.args[i]);
        }
        // Recording comes before the reply, so a call whose reply throws still leaves its line,
        // and calls made from within the reply follow it.
        m_lines.push_back(line + ")");
        return reply(call);
    });
}

} // namespace proxiesTest
