// The call entry of script-visible objects: the thread check and the hand-over of calls to the
// creator thread, the owner lock around resolution, the default-member fallbacks, and the
// mapping of every failure into the error object and code the caller receives.

#include "runtime/com/proxyObjectC.h"

#include "runtime/com/internal/proxyObjectCPrivate.h"
#include "runtime/com/mzComEngine.h"
#include "runtime/com/mzComErrorC.h"
#include "runtime/com/mzComExceptionC.h"
#include "runtime/com/mzIDispatchC.h"
#include "runtime/com/mzLogChannel.h"
#include "runtime/com/proxyExecuteExceptionC.h"

#include "kivocore/mzIComEngine.h"

namespace {

// What went wrong while a call ran.
enum class failureKindE { Nothing, Execute, ErrorObject, Other, Conversion };

// The state of one call on its stack.
struct callStateS {
    // Only a placeholder: invokeByName moves the caller's variant in before resolution starts.
    mzComVariantC m_result = mzComVariantC::adoptHandle(0);
    // The error raised by the call itself, if any; handOutReport later attaches the report to it.
    mzComPtrT<mzIException> m_error;
    // Nothing together with a failed resolution means that no row took the call. errorReport then
    // tells a missing member from a rejected argument.
    failureKindE m_failure = failureKindE::Nothing;
    // Set from a caught exception or by errorReport. Apart from the special case of 0,
    // invokeByName resets it to 1 before reporting, so an exception's own code does not reach the
    // caller.
    int32_t m_code = 1;
};

// Asked before a log text is put together, since writeTraceLine does not test the level itself.
bool wanted(int32_t level) {
    return mzLogIsEnabled(mzLogChannelProxyObj, level);
}

void writeTraceLine(int32_t level, const char* signature, int32_t line, const mzComStringC& text) {
    mzLogWrite(mzLogChannelProxyObj, level, kProxyObjSourceFile, signature, line, text);
}

mzComTextC traceTextOf(const mzComStringC& text) {
    return text.toStdWString();
}

// How deep default-member fallbacks nest on this thread.
thread_local int32_t t_fallbackDepth = 0;

// Counts the fallbacks active on this thread across all objects. A default member that answers its
// own object would otherwise send the call round without end: each round passes through
// invokeByName and back into invokeWithDefaults on the same stack. The destructor lowers the count
// on every exit, exceptions included.
class fallbackDepthC {
public:
    fallbackDepthC() { ++t_fallbackDepth; }
    ~fallbackDepthC() { --t_fallbackDepth; }
    fallbackDepthC(const fallbackDepthC&) = delete;
    fallbackDepthC& operator=(const fallbackDepthC&) = delete;
    // Tested before a new guard is made, so no more than kDispatchChainLimit of them are alive on
    // a thread.
    static bool exhausted() { return t_fallbackDepth >= kDispatchChainLimit; }
};

// ---- error texts ---------------------------------------------------------------------------

// An argument as call texts show it: its type name and, for texts and arrays, their length;
// never its value, since call texts reach log lines.
mzComStringC argumentShape(const mzComVariantC& value) {
    // For a type name T, a text of five characters shows as "T[5]" and an array of two entries as
    // "T[2]"; other kinds show as T alone.
    mzComStringC type = value.typeName();
    if (type.isEmpty()) {
        type = mzComStringC("unknown");
    }
    const auto kind = static_cast<mzVariantKindE>(value.kind());
    if (kind == mzVariantKindE::String) {
        mzComStringC text;
        (void)value.getString(&text);
        return type + "[" + mzComStringC::number(text.length()) + "]";
    }
    if (kind == mzVariantKindE::Array) {
        mzComVariantArrayC array;
        (void)value.getArray(&array);
        return type + "[" + mzComStringC::number(array.count()) + "]";
    }
    return type;
}

// An empty name addresses the default member, so messages need a word to stand in for it.
mzComStringC shownName(const mzComStringC& name) {
    return name.isEmpty() ? mzComStringC("defcall") : name;
}

// Gives "add" without arguments and "add(T,U[3])" for a T and a three-character text whose type
// name is U. It reads the entries, so it must run before the list is finished.
mzComStringC callText(const mzComStringC& name, const proxyAutoParaListC& arguments) {
    mzComStringC text = shownName(name);
    if (arguments.count() == 0) {
        return text;
    }
    text += "(";
    for (int32_t i = 0; i < arguments.count(); ++i) {
        if (i > 0) {
            text += ",";
        }
        text += argumentShape(arguments.entry(i).m_value);
    }
    return text + ")";
}

// Only an exact single kind gets a prefix; a row that combines several kinds gets none.
const char* kindPrefix(uint32_t kind) {
    switch (kind & kProxyCallKinds) {
    case kProxyCall:
        return "call ";
    case kProxyGet:
        return "get ";
    case kProxyPut:
        return "set ";
    default:
        return "";
    }
}

// The rows named like the call, from the object's record on through first parents only, with
// their signatures; empty when none is.
mzComStringC candidateList(const proxyClassInfo* record, const proxyMemberNameC& member,
                           const mzComStringC& shown) {
    mzComStringC list;
    // A null parent list and a list that starts with null both end the walk. This covers less than
    // findRecordNamed, which visits every parent.
    for (; record != nullptr;
         record = record->m_parents != nullptr ? record->m_parents[0] : nullptr) {
        for (const proxyMethodEntry* row = record->m_methods; row != nullptr && !isEndRow(*row);
             ++row) {
            // Both sides are compared in folded form. A member that a derived record and its base
            // both declare is listed once for each.
            if (proxyMemberNameC(row->m_name).folded() != member.folded()) {
                continue;
            }
            if (!list.isEmpty()) {
                list += "\n";
            }
            list += kindPrefix(row->m_kind);
            list += proxySignatureText(proxyRowSignature(*row), shown);
        }
    }
    // Stays empty without the heading when nothing matched, because errorReport tests for that to
    // choose its default text.
    return list.isEmpty() ? list : mzComStringC("\ncandidates are:\n") + list;
}

struct reportS {
    mzComStringC m_source;
    mzComStringC m_description;
};

// Besides building the texts, this settles the outcome: it may turn Nothing into Conversion, and
// it sets the code to 4 for a missing member.
reportS errorReport(callStateS& state, const proxyObjectC& object, const mzComStringC& name,
                    const proxyMemberNameC& member, uint32_t flags,
                    const proxyAutoParaListC& arguments) {
    const mzComStringC call = callText(name, arguments);
    const mzComStringC onObject = mzComStringC("' on object '") + object.className() + "'";
    if (state.m_failure == failureKindE::Nothing && arguments.lastRead() != -1) {
        state.m_failure = failureKindE::Conversion; // every candidate rejected an argument
    }
    reportS report;
    switch (state.m_failure) {
    case failureKindE::Conversion:
        report.m_source = mzComStringC("'") + call + onObject;
        // lastRead counts from 0 and the message from 1: a lastRead of 1 is reported as "type
        // mismatch on parameter 2".
        report.m_description = mzComStringC("type mismatch on parameter ") +
                               mzComStringC::number(arguments.lastRead() + 1) +
                               candidateList(object.classInfo(), member, shownName(name));
        break;
    // The text stays general here because the details are in state.m_error, which handOutReport
    // makes the outer error.
    case failureKindE::Execute:
    case failureKindE::ErrorObject:
    case failureKindE::Other:
        report.m_source = mzComStringC("'") + call + onObject;
        report.m_description = mzComStringC("runtime error");
        break;
    case failureKindE::Nothing: {
        // Put is tested before get, so flags holding both read as "set ". A put of "width" with
        // one T gives "'set width(T)' is not member of object '...'"; a plain call gets no prefix.
        const char* prefix = (flags & kProxyPut) != 0   ? "set "
                             : (flags & kProxyGet) != 0 ? "get "
                                                        : "";
        report.m_source = mzComStringC("'") + prefix + call + "' is not member of object '" +
                          object.className() + "'";
        report.m_description = candidateList(object.classInfo(), member, shownName(name));
        state.m_code = 4;
        break;
    }
    }
    // Reached only for a missing member without candidates, since the other cases have already
    // written a description.
    if (report.m_description.isEmpty()) {
        report.m_description = mzComStringC("Object call error");
    }
    return report;
}

// The error the caller receives: the report, or the call's own error with the report attached
// as its inner error.
void handOutReport(callStateS& state, const reportS& report, mzComCellS& error) {
    mzComPtrT<mzIException> made;
    makeException(made, traceTextOf(report.m_source), traceTextOf(report.m_description));
    // The call's own error stays outermost so that the caller sees the real cause first. The
    // outcome of setInner is ignored: the error is handed out even if the report could not be
    // attached.
    if (state.m_error.isValid()) {
        (void)state.m_error->setInner(made.get());
        mzComCellAssign(error, state.m_error.get());
        return;
    }
    mzComCellAssign(error, made.get());
}

// ---- resolution under the entry --------------------------------------------------------------

// Runs the resolution and maps what it throws into the call's state; true when found.
bool resolve(proxyObjectCPrivate& object, const proxyMemberNameC& member, const mzComStringC& name,
             uint32_t kind, proxyAutoParaListC& arguments, callStateS& state,
             const char* signature) {
    // Runs inside the owner lock taken by invokeByName. Catching here lets that guard end normally
    // and leaves the failure in state, where it can be reported after the lock is free.
    try {
        return object.invokeWithDefaults(object.m_owner->classInfo(), member, name, kind, arguments,
                                         state.m_result, nullptr);
    } catch (const proxyExecuteExceptionC& failure) {
        if (wanted(kLogLevelInformation)) {
            writeTraceLine(kLogLevelInformation, signature, 791,
                           mzComStringC("execute exception s=%1,d=%2")
                               .arg(failure.source())
                               .arg(failure.description()));
        }
        makeException(state.m_error, traceTextOf(failure.source()),
                      traceTextOf(failure.description()));
        state.m_failure = failureKindE::Execute;
        // The code matters only when it is 0 and m_error is valid: invokeByName then hands m_error
        // out as it is, with no report attached.
        state.m_code = failure.code();
    } catch (const proxyExecuteComExceptionC& failure) {
        state.m_error = failure.error();
        state.m_failure = failureKindE::ErrorObject;
        state.m_code = failure.code();
    } catch (const mzComPtrT<mzIException>& failure) {
        // This exception carries no code, so m_code keeps its initial 1 and a report is attached.
        state.m_error = failure;
        state.m_failure = failureKindE::ErrorObject;
    } catch (const mzComErrorC& failure) {
        makeException(state.m_error, u"_com_error",
                      traceTextOf(mzComStringC("additional info '") + failure.reportText() + "'"));
        state.m_failure = failureKindE::Other;
    } catch (...) {
        if (wanted(kLogLevelInformation)) {
            writeTraceLine(kLogLevelInformation, signature, 832,
                           mzComStringC("unhandled exception"));
        }
        makeException(state.m_error, u"", u"unhandled exception");
        state.m_failure = failureKindE::Other;
    }
    return false;
}

// Ends the call's list. A failing post-call hook is reported as a runtime error of the call
// (the result stays stored): nothing may leave the entry.
uint32_t finishArguments(proxyAutoParaListC& arguments, const proxyObjectC& object,
                         const mzComStringC& name, mzComCellS& error, uint32_t code) {
    if (!arguments.hasHooks()) {
        arguments.finish(); // frees the entries only: nothing can fail
        return code;
    }
    // Built before finish, which frees the entries that callText reads.
    const mzComStringC call = callText(name, arguments);
    try {
        arguments.finish();
        return code;
    } catch (...) {
        mzComPtrT<mzIException> made;
        makeException(
            made,
            traceTextOf(mzComStringC("'") + call + "' on object '" + object.className() + "'"),
            u"runtime error");
        // Assigned after any error the call handed out earlier, so the caller receives the hook's
        // failure. The code becomes 1 even where the call itself ended with 0 or 4.
        mzComCellAssign(error, made.get());
        return 1;
    }
}

// Carries the call to the creator thread through the engine's system marshaller.
uint32_t marshalToCreator(proxyObjectC& object, const proxyMemberNameC& member,
                          const mzComStringC& name, uint32_t flags,
                          const mzComVariantArrayC& arguments, mzComVariantC& result,
                          mzComCellS& error) {
    // Without a marshaller the call fails with 1, and this function has written neither result nor
    // error.
    mzComPtrT<mzISystemMarshallerV5> marshaller;
    if (mzComCreateObject(mzComIIDs::mzISystemMarshaller, mzComIIDs::mzISystemMarshallerV5,
                          marshaller) != 0 ||
        !marshaller.isValid()) {
        return 1;
    }
    // The row decides whether the caller waits: for members marked that way the asynchronous flag
    // is added to whatever flags the caller passed.
    if (object.privatePart().marshalsWithoutWait(object.classInfo(), member,
                                                 flags & kProxyCallKinds)) {
        flags |= kDispatchAsync;
    }
    const mzIDispatchC self(&object);
    return marshaller->marshal(object.creatorThread(), self, name, flags, arguments, result, error);
}

} // namespace

// Decides the thread first, then resolves under the owner lock, and does the rest after the lock
// is released: logging, error texts and the post-call hooks. Once the argument list exists, every
// return goes through finishArguments so that the list is ended exactly once.
uint32_t proxyObjectC::invokeByName(const mzComStringC& name, uint32_t flags,
                                    const mzComVariantArrayC& arguments, mzComVariantC& result,
                                    mzComCellS& error) {
    // Also handed to resolve, so that its log lines carry the signature of this entry.
    const char* signature = __PRETTY_FUNCTION__;
    if (wanted(kLogLevelInformation)) {
        writeTraceLine(
            kLogLevelInformation, signature, 738,
            mzComStringC("called invokebyname with name=%1,flags=%2").arg(name).arg(flags));
    }
    // Resolution sees only the call kind. The remaining bits, such as kDispatchQuietMissing, are
    // tested on flags itself.
    const uint32_t kind = flags & kProxyCallKinds;
    const proxyMemberNameC member(name);
    bool locking = true;
    // An object that is not thread-bound skips this block and runs on the calling thread, where
    // lock() decides by its flags whether to lock.
    if (isThreadBound() && proxyCurrentThread() != creatorThread()) {
        if (m_private->allowsAnyThread(classInfo(), member, kind)) {
            // The member runs here without the owner lock, so it can overlap a call on the creator
            // thread that holds it.
            locking = false;
        } else {
            if (wanted(kLogLevelInformation)) {
                writeTraceLine(
                    kLogLevelInformation, signature, 745,
                    mzComStringC("object is not thread safe -> starting thread marshalling"));
            }
            // Leaves before the argument list is made, so there is nothing to finish on this
            // thread.
            return marshalToCreator(*this, member, name, flags, arguments, result, error);
        }
    }
    if (wanted(kLogLevelTrace)) {
        writeTraceLine(kLogLevelTrace, signature, 762,
                       mzComStringC("called invokebyname in correct thread=%1,flags=%2")
                           .arg(proxyCurrentThread())
                           .arg(flags));
    }
    proxyAutoParaListC list(arguments);
    callStateS state;
    // The call's value is written into the caller's variant in place (moved back below).
    state.m_result = std::move(result);
    bool found = false;
    {
        // The inner scope frees the lock before finishArguments runs. Hooks, which may run
        // arbitrary code, therefore do not run under the hold taken here.
        proxyLockGuard guard(locking ? this : nullptr);
        found = resolve(*m_private, member, name, kind, list, state, signature);
    }
    if (found) {
        result = std::move(state.m_result);
        if (wanted(kLogLevelInformation)) {
            writeTraceLine(kLogLevelInformation, signature, 979, mzComStringC("invokebyname ok"));
        }
        return finishArguments(list, *this, name, error, 0);
    }
    // The caller's value was moved into state, and the fallbacks may have left an intermediate
    // object there. A failed call hands back neither.
    result.setEmpty();
    // Tested before errorReport can turn Nothing into Conversion. With the quiet flag, a call
    // whose arguments no row accepted therefore also ends with 4 and no error object.
    if (state.m_failure == failureKindE::Nothing && (flags & kDispatchQuietMissing) != 0) {
        return finishArguments(list, *this, name, error, 4);
    }
    if (state.m_code == 0 && state.m_error.isValid()) {
        mzComCellAssign(error, state.m_error.get());
        return finishArguments(list, *this, name, error, 1);
    }
    // Drops the code taken from an exception; after this only errorReport changes it, to 4 for a
    // missing member.
    state.m_code = 1;
    // Must come before finishArguments, because the report reads the argument types and the last
    // argument read from the list.
    const reportS report = errorReport(state, *this, name, member, flags, list);
    handOutReport(state, report, error);
    if (wanted(kLogLevelInformation)) {
        writeTraceLine(kLogLevelInformation, signature, 971,
                       mzComStringC("invokebyname failed: %1, %2")
                           .arg(report.m_source)
                           .arg(report.m_description));
    }
    return finishArguments(list, *this, name, error, static_cast<uint32_t>(state.m_code));
}

// ---- default-member fallbacks ------------------------------------------------------------------

bool proxyObjectCPrivate::invokeWithDefaults(const proxyClassInfo* record,
                                             const proxyMemberNameC& member,
                                             const mzComStringC& name, uint32_t kind,
                                             proxyAutoParaListC& arguments, mzComVariantC& result,
                                             proxySignature* signature) {
    // A direct match always wins. Only this attempt fills signature; the fallbacks below pass null
    // or go through another object's entry.
    if (invokeMember(record, member, kind, arguments, result, signature)) {
        return true;
    }
    // At the limit the call counts as not found, which ends the chain with an ordinary error and
    // not a stack overflow.
    if (fallbackDepthC::exhausted()) {
        return false;
    }
    const fallbackDepthC depth;
    const proxyMemberNameC defaultMember("");
    // First reading for a call: the name is a property whose value is itself callable. For
    // items(3), "items" is read without arguments and the default member of the object it holds is
    // called with 3.
    if (kind == kProxyCall) {
        proxyAutoParaListC none;
        const bool isProperty = invokeMember(record, member, kProxyGet, none, result, nullptr);
        none.finish();
        // result doubles as scratch space: the object is taken out of it before the next call
        // writes there.
        mzIDispatchC target = isProperty ? variantToDispatchC(result) : mzIDispatchC();
        if (target.isValid()) {
            // Once the property holds an object, its answer is final; the default member of this
            // object is not tried after a refusal.
            return invokeOnObject(target, mzComStringC(), kProxyCall, arguments, result) == 0;
        }
        proxyAutoParaListC alsoNone;
        // Second reading: this object's default member, called without arguments, answers an
        // object that is then asked for the original name with the original arguments.
        const bool hasDefault =
            invokeMember(record, defaultMember, kProxyCall, alsoNone, result, nullptr);
        alsoNone.finish();
        target = hasDefault ? variantToDispatchC(result) : mzIDispatchC();
        return target.isValid() && invokeOnObject(target, name, kProxyCall, arguments, result) == 0;
    }
    // Putting v at item(7) arrives as the arguments 7 and v. It becomes a call of item with 7,
    // then a put of v into the default member of the object that call returns. A put with a single
    // argument takes the general path at the end.
    if (kind == kProxyPut && arguments.count() > 1) {
        // An indexed put: the indexed member called with the index, then a put of the value
        // into the default member of what it answers (a full call, with its own thread check
        // and lock).
        mzComVariantArrayC index;
        (void)index.append(arguments.entry(0).m_value);
        mzComVariantC indexed;
        mzComPtrT<mzIException> dropped;
        // Re-enters the entry of the same object. If this thread already holds the owner lock, its
        // recursion lets the nested call through. The nested error is dropped, and the outer call
        // reports the failure under its own name and arguments.
        if (m_owner->invokeByName(name, kProxyCall, index, indexed, dropped) != 0) {
            return false;
        }
        const mzIDispatchC target = variantToDispatchC(indexed);
        // An indexed member that answers a plain value has no default member to put into, so the
        // put fails.
        if (!target.isValid()) {
            return false;
        }
        mzComVariantArrayC values;
        (void)arguments.toVariantArray(values, 0, 1);
        mzComPtrT<mzIException> alsoDropped;
        return target->invokeByName(mzComStringC(), kProxyPut, values, result, alsoDropped) == 0;
    }
    // Gets and single-value puts look for the name on the object that the default member answers.
    // Only kind is passed on, not the caller's other flags.
    proxyAutoParaListC none;
    const bool hasDefault = invokeMember(record, defaultMember, kProxyCall, none, result, nullptr);
    none.finish();
    const mzIDispatchC target = hasDefault ? variantToDispatchC(result) : mzIDispatchC();
    return target.isValid() && invokeOnObject(target, name, kind, arguments, result) == 0;
}

// Makes a full call on another object, which applies its own thread and lock rules. The error
// object is dropped, so callers learn only success or failure, and an invalid target counts as
// failure 1.
uint32_t invokeOnObject(const mzComPtrT<mzIDispatch>& target, const mzComStringC& name,
                        uint32_t flags, const proxyAutoParaListC& arguments,
                        mzComVariantC& result) {
    if (!target.isValid()) {
        return 1;
    }
    // The target's entry takes a variant array, so the entries are written into a fresh one; the
    // original list stays with its owner, who finishes it.
    mzComVariantArrayC values;
    (void)arguments.toVariantArray(values);
    mzComPtrT<mzIException> dropped;
    return target->invokeByName(name, flags, values, result, dropped);
}
