// The building block of the catalogue: member tables, the choice of a member's entry by call
// flags and argument count, scripted answers and failures, errors, and the journal line of
// every call.

#include "kivocat/ScriptObject.h"

#include "internal/catalogueState.h"
#include "internal/coreBridge.h"
#include "kivocat/Journal.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace kivocat {

namespace {

std::u16string quotedName(std::u16string_view name) {
    return u"'" + std::u16string(name) + u"'";
}

bool countFits(int argc, size_t count) {
    return argc == kAnyCount || size_t(argc) == count;
}

} // namespace

// Leaves the handler by an exception that scriptObjectC::call catches and turns into the caller's
// error. Code after a fail() does not run, which textArg, intArg and dispatch depend on.
void callS::fail(int32_t code, std::u16string source, std::u16string description) const {
    throw callFailureS{{code, std::move(source), std::move(description)}};
}

void callS::fail(std::u16string description) const {
    fail(1, u"catalogue", std::move(description));
}

// The index counts from zero and the message from one, so a missing args[0] is reported as
// argument 1. Numbers and booleans pass as texts, because toText converts them; an empty value, an
// array or an object fails.
std::u16string callS::textArg(size_t index) const {
    std::u16string text;
    if (index >= args.size() || !args[index].toText(&text)) {
        fail(u"argument " + fromUtf8(std::to_string(index + 1)) + u" of " + quotedName(member) +
             u" must be a text");
    }
    return text;
}

// Converts through toInt, so the text "12" gives 12 and the real 2.6 gives 3, while values outside
// 32 bits fail.
int32_t callS::intArg(size_t index) const {
    int32_t value = 0;
    if (index >= args.size() || !args[index].toInt(&value)) {
        fail(u"argument " + fromUtf8(std::to_string(index + 1)) + u" of " + quotedName(member) +
             u" must be a number");
    }
    return value;
}

scriptObjectC::scriptObjectC(std::u16string label) : m_label(std::move(label)) {
    // Entered in the live list by address, which is how labelOf can name an object from a bare
    // pointer without calling it.
    internal::addLive(this, m_label);
}

scriptObjectC::~scriptObjectC() {
    internal::removeLive(this);
}

// A label such as "Menu#2" gives "Menu". Without a '#' the find returns npos and the whole label
// is the class name.
std::u16string scriptObjectC::className() const {
    return m_label.substr(0, m_label.find(u'#'));
}

int scriptObjectC::liveCount() {
    return internal::liveCount();
}

std::optional<std::u16string> scriptObjectC::labelOf(const mzIUnknown* object) {
    return object == nullptr ? std::nullopt : internal::liveLabel(object);
}

// Finds the member or adds it, so repeated declarations of one name gather their entries in one
// member. The spelling of the first declaration is kept.
scriptObjectC::memberS& scriptObjectC::memberFor(std::u16string name) {
    for (memberS& member : m_members) {
        if (sameName(member.name, name)) {
            return member;
        }
    }
    m_members.push_back({std::move(name), {}, {}});
    return m_members.back();
}

const scriptObjectC::memberS* scriptObjectC::findMember(std::u16string_view name) const {
    for (const memberS& member : m_members) {
        if (sameName(member.name, name)) {
            return &member;
        }
    }
    return nullptr;
}

bool scriptObjectC::hasMember(std::u16string_view name) const {
    std::lock_guard guard(internal::lock());
    return findMember(name) != nullptr;
}

scriptObjectC& scriptObjectC::method(std::u16string name, handlerT handler, int argc) {
    std::lock_guard guard(internal::lock());
    // Entries are appended and dispatch tries them in this order, so one name can have several
    // methods that differ in their argument count.
    memberFor(std::move(name))
        .entries.push_back({entryS::formE::Method, argc, std::move(handler), {}});
    return *this;
}

scriptObjectC& scriptObjectC::getter(std::u16string name, handlerT handler, int argc) {
    std::lock_guard guard(internal::lock());
    memberFor(std::move(name))
        .entries.push_back({entryS::formE::Getter, argc, std::move(handler), {}});
    return *this;
}

scriptObjectC& scriptObjectC::putter(std::u16string name, putterT handler) {
    std::lock_guard guard(internal::lock());
    memberFor(std::move(name))
        .entries.push_back({entryS::formE::Putter, kAnyCount, {}, std::move(handler)});
    return *this;
}

scriptObjectC& scriptObjectC::value(std::u16string name, variantC initial) {
    std::lock_guard guard(internal::lock());
    // The value is stored before the member is declared, because the next line moves the name
    // away.
    m_stored[foldName(name)] = std::move(initial);
    memberFor(std::move(name)).entries.push_back({entryS::formE::Value, kAnyCount, {}, {}});
    return *this;
}

scriptObjectC& scriptObjectC::journalArgs(
    std::u16string name,
    std::function<std::vector<std::u16string>(const std::vector<variantC>&)> render) {
    std::lock_guard guard(internal::lock());
    // Replaces just the journal form of the arguments. The member is created if needed, but
    // without an entry it still cannot be called.
    memberFor(std::move(name)).render = std::move(render);
    return *this;
}

variantC& scriptObjectC::stored(std::u16string_view name) {
    std::lock_guard guard(internal::lock());
    // A name that was not stored before gets an empty value here, and the caller can write through
    // the reference.
    return m_stored[foldName(name)];
}

void scriptObjectC::answer(std::u16string_view member, variantC v) {
    std::lock_guard guard(internal::lock());
    // Rules are found by label and member name. The answer takes effect when the rule has neither
    // a handler nor a sequence, since those come first in scriptedAnswer.
    internal::rule(m_label, member).m_answer = std::move(v);
}

void scriptObjectC::answerSequence(std::u16string_view member, std::vector<variantC> vs) {
    std::lock_guard guard(internal::lock());
    internal::ruleS& r = internal::rule(m_label, member);
    r.m_sequence = std::move(vs);
    // A new sequence starts from its first value, however far the old one had gone.
    r.m_next = 0;
}

void scriptObjectC::answerWith(std::u16string_view member, handlerT h) {
    std::lock_guard guard(internal::lock());
    internal::rule(m_label, member).m_handler = std::move(h);
}

// A positive count makes that many calls fail, a negative one makes the calls fail without end,
// and zero lets them through.
void scriptObjectC::failNext(std::u16string_view member, errorS e, int times) {
    std::lock_guard guard(internal::lock());
    internal::ruleS& r = internal::rule(m_label, member);
    r.m_failure = std::move(e);
    r.m_failures = times;
}

// Not bound to a member: the next call on this object fails with it, whichever member is called,
// and uses it up.
void scriptObjectC::setPendingError(errorS e) {
    std::lock_guard guard(internal::lock());
    m_pendingError = std::move(e);
}

uint32_t scriptObjectC::QueryInterface(const mzIIDS& iid, mzComCellS& out) {
    const bool offered = iid.length == 0 && (std::string_view(iid.name) == "mzIUnknown" ||
                                             std::string_view(iid.name) == "mzIDispatch");
    if (!offered) {
        return 1;
    }
    // The new reference is counted before the cell is changed. If the cell already holds this
    // object, releasing the old pointer first could destroy it.
    AddRef();
    replaceInCell(out, static_cast<mzIDispatch*>(this));
    return 0;
}

// For derived objects with one more interface. The reference is counted on this object, so the
// Release reached through extra has to lower the same count.
uint32_t scriptObjectC::queryWithExtra(const mzIIDS& iid, mzComCellS& out,
                                       std::string_view extraName, mzIUnknown* extra) {
    if (iid.length == 0 && std::string_view(iid.name) == extraName) {
        AddRef();
        replaceInCell(out, extra);
        return 0;
    }
    // The qualified name calls the base version directly. A plain virtual call could come back to
    // a derived override that called this method.
    return scriptObjectC::QueryInterface(iid, out);
}

// Takes over a reference the caller has already counted. The cell points to the new object before
// the old one is released, so code run by that release sees the new content.
void replaceInCell(mzComCellS& out, mzIUnknown* pointer) {
    mzIUnknown* old = std::exchange(out.pointer, pointer);
    if (old != nullptr) {
        old->Release();
    }
}

uint32_t scriptObjectC::AddRef() {
    return ++m_count;
}

uint32_t scriptObjectC::Release() {
    const uint32_t count = --m_count;
    if (count == 0) {
        // The destructor edits the shared live list, so the deletion happens under the lock. After
        // it no member may be touched, which is why the count was copied to a local.
        std::lock_guard guard(internal::lock());
        delete this;
    }
    return count;
}

// Walks the member's entries in order of declaration and runs the first one whose form and
// argument count suit the call. It is reached when no scripted failure or answer has settled the
// call.
variantC scriptObjectC::dispatch(callS& call) {
    const memberS* member = findMember(call.member);
    if (member == nullptr) {
        call.fail(u"unknown member " + quotedName(call.member) + u" of " + quotedName(m_label));
    }
    const size_t count = call.args.size();
    const bool isPut = (call.flags & kDispatchPropertyPut) != 0;
    const bool isGet = (call.flags & kDispatchPropertyGet) != 0;
    const bool isMethod = (call.flags & kDispatchMethod) != 0;
    // Remembers whether some entry accepts the call flags, so that the error can tell a wrong
    // argument count from a wrong kind of call.
    bool formFits = false;
    for (const entryS& entry : member->entries) {
        switch (entry.form) {
        case entryS::formE::Putter:
            formFits = formFits || isPut;
            if (isPut && count >= 1) {
                // The value of a put is the last argument and index arguments come before it: with
                // two arguments, args[0] is the index and args[1] the new value.
                entry.putter(call, call.args.back());
                return {};
            }
            break;
        case entryS::formE::Value:
            formFits = formFits || isPut || isGet || isMethod;
            if (isPut && count == 1) {
                m_stored[foldName(member->name)] = call.args.front();
                return {};
            }
            // Reading works with the get flag and with the method flag, but takes no arguments; a
            // stored value has no index.
            if ((isGet || isMethod) && count == 0) {
                return m_stored[foldName(member->name)];
            }
            break;
        case entryS::formE::Method:
            formFits = formFits || isMethod || isGet;
            // A method without arguments may also be read like a property, for callers that leave
            // out the parentheses.
            if ((isMethod && countFits(entry.argc, count)) ||
                (isGet && count == 0 && countFits(entry.argc, 0))) {
                return entry.handler(call);
            }
            break;
        case entryS::formE::Getter:
            formFits = formFits || isGet || isMethod;
            if ((isGet && countFits(entry.argc, count)) || (isMethod && count == 0)) {
                return entry.handler(call);
            }
            break;
        }
    }
    if (formFits) {
        call.fail(u"wrong number of arguments for " + quotedName(call.member) + u" of " +
                  quotedName(m_label));
    }
    call.fail(quotedName(call.member) + u" of " + quotedName(m_label) +
              u" cannot be called with flags " + fromUtf8(std::to_string(call.flags)));
}

namespace {

// The scripted answer of a rule, or nothing when the rule scripts no answer.
std::optional<variantC> scriptedAnswer(internal::ruleS& rule, callS& call) {
    // A handler wins over a sequence, and a sequence over the single answer, whatever the order in
    // which they were set.
    if (rule.m_handler) {
        return rule.m_handler(call);
    }
    if (!rule.m_sequence.empty()) {
        // The last value repeats once the sequence is used up. With two values m_next runs 0, 1,
        // 2, 2 and the indexes are 0, 1, 1, 1.
        const size_t index = std::min(rule.m_next, rule.m_sequence.size() - 1);
        rule.m_next = std::min(rule.m_next + 1, rule.m_sequence.size());
        return rule.m_sequence[index];
    }
    return rule.m_answer;
}

} // namespace

// Runs one call under the recursive lock, so handlers may call other objects of the catalogue. It
// returns true with result filled or false with error filled, and adds a journal entry in both
// cases.
bool scriptObjectC::call(std::u16string_view member, uint32_t flags,
                         const std::vector<variantC>& args, variantC* result, errorS* error) {
    std::lock_guard guard(internal::lock());
    // The object stays alive through the call even when a handler lets go of it.
    AddRef();
    callS call{*this, member, flags, args};
    journalEntryS entry{0, m_label, std::u16string(member), flags, {}, false, false, {}};
    // The arguments are rendered before the handler runs, so the journal shows them as they were
    // at the time of the call, even for an unknown member.
    const memberS* known = findMember(member);
    if (known != nullptr && known->render) {
        entry.args = known->render(args);
    } else {
        for (const variantC& arg : args) {
            entry.args.push_back(arg.render());
        }
    }
    try {
        // A pending error comes before the rules, and a scripted failure before a scripted answer.
        // The exchange clears the pending error before the throw, so it strikes once.
        if (m_pendingError) {
            const errorS pending = *std::exchange(m_pendingError, std::nullopt);
            throw callFailureS{pending};
        }
        internal::ruleS* rule = internal::ruleFor(*this, member);
        if (rule != nullptr && rule->m_failure && rule->m_failures != 0) {
            // A count of 2 fails two calls and then stays at 0, which lets the third through. A
            // negative count is not lowered and so does not run out.
            if (rule->m_failures > 0) {
                --rule->m_failures;
            }
            throw callFailureS{*rule->m_failure};
        }
        // A scripted answer skips dispatch altogether, so a rule can answer for a member that the
        // object does not declare.
        std::optional<variantC> scripted =
            rule != nullptr ? scriptedAnswer(*rule, call) : std::nullopt;
        *result = scripted ? std::move(*scripted) : dispatch(call);
    } catch (const callFailureS& failure) {
        *error = failure.m_error;
        entry.failed = true;
    } catch (const std::exception& exception) {
        *error = {1, u"catalogue", fromUtf8(exception.what())};
        entry.failed = true;
    } catch (...) {
        *error = {1, u"catalogue", u"unknown failure in " + quotedName(member)};
        entry.failed = true;
    }
    // A failure is written as code, source and description, for example "1 catalogue: unknown
    // failure in 'Open'".
    entry.outcome = entry.failed ? fromUtf8(std::to_string(error->code)) + u" " + error->source +
                                       u": " + error->description
                                 : result->render();
    const bool answered = !entry.failed;
    // Added after the handler has finished, so calls that the handler made in turn stand before
    // this one in the journal.
    journal().add(std::move(entry));
    // This may delete the object, so the result was copied to a local before and no member is used
    // after it.
    Release();
    return answered;
}

// Returns 0 for an answer, 1 for a failure and 4 for a missing member that the caller asked to
// pass over quietly.
uint32_t scriptObjectC::invokeByName(const mzComStringC& name, uint32_t flags,
                                     const mzComVariantArrayC& arguments, mzComVariantC& result,
                                     mzComCellS& error) {
    try {
        const std::u16string member = internal::readText(*mzHandleCellOf(name));
        const std::vector<variantC> args = internal::readArray(*mzHandleCellOf(arguments));
        // A member that exists just as a rule counts as present. The quiet return comes before
        // call(), so it leaves no journal entry and no error.
        if ((flags & kDispatchQuietMissing) != 0 && !hasMember(member) &&
            internal::ruleFor(*this, member) == nullptr) {
            return 4;
        }
        variantC answer;
        errorS failure;
        // The quiet flag is removed because it concerns this method alone; handlers, the journal
        // and the error text see the remaining flags.
        if (!call(member, flags & ~kDispatchQuietMissing, args, &answer, &failure)) {
            internal::putError(failure, error);
            return 1;
        }
        if (!internal::writeVariant(answer, mzHandleCellOf(result))) {
            internal::putError({1, u"catalogue", u"the answer cannot be written"}, error);
            return 1;
        }
        return 0;
    } catch (...) {
        // Nothing escapes into the caller (out of memory while reading the call).
        return 1;
    }
}

// Takes over an existing reference without adding one. makeObject relies on this for the reference
// that a new object starts with.
objectRefC objectRefC::adopt(scriptObjectC* object) {
    objectRefC ref;
    ref.m_object = object;
    return ref;
}

objectRefC::objectRefC(const objectRefC& other) : m_object(other.m_object) {
    if (m_object != nullptr) {
        m_object->AddRef();
    }
}

objectRefC& objectRefC::operator=(objectRefC other) {
    // The parameter is already a copy. After the swap it holds the old object and releases it on
    // return, which also makes self-assignment work.
    std::swap(m_object, other.m_object);
    return *this;
}

objectRefC::~objectRefC() {
    if (m_object != nullptr) {
        m_object->Release();
    }
}

objectRefC::operator variantC() const {
    // The cast through mzIDispatch gives the same address that QueryInterface hands out, so values
    // can be compared by pointer. The value adds its own reference.
    return variantC(static_cast<mzIUnknown*>(static_cast<mzIDispatch*>(m_object)));
}

objectRefC makeObject(std::u16string label) {
    return objectRefC::adopt(new scriptObjectC(std::move(label)));
}

} // namespace kivocat
