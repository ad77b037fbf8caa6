// The Execute protocol of the plug-in's commands (see commandProtocol.h).

#include "proxy/commands/commandProtocol.h"

#include "proxies/cadExceptionC.h"
#include "proxies/proxyConversions.h"

#include "runtime/com/mzComVariantArrayC.h"
#include "runtime/com/mzComVariantC.h"
#include "runtime/com/proxyExecuteExceptionC.h"

#include "NXOpen/NXException.h"

#include <exception>
#include <string>

namespace KivoCadProxies {

namespace {

// What observers learn of a failed run.
struct runFailureS {
    // Stays -1 when the error has no readable number, for instance for an exception of unknown
    // type.
    int32_t m_number = -1;
    mzComStringC m_source;
    mzComStringC m_description;
};

// A call of the protocol: its status and error are dropped (the run goes on).
void protocolCall(const mzIDispatchC& target, const char* name,
                  const mzComVariantArrayC& arguments = mzComVariantArrayC()) {
    // The result and the error object end in these locals, so a failed status from a notification
    // cannot replace the hook's answer or its exception.
    mzComVariantC ignored;
    mzComPtrT<mzIException> error;
    (void)target.invokeInto(mzComStringC(name), arguments, &ignored, &error);
}

mzComVariantArrayC protocolArguments(const mzComVariantC& first, const mzComVariantC& second) {
    mzComVariantArrayC arguments;
    (void)arguments.append(first);
    (void)arguments.append(second);
    return arguments;
}

void notifyObserver(const mzIDispatchC& base, const char* event, const mzIDispatchC& dictionary) {
    protocolCall(base, "NotifyObserver",
                 protocolArguments(mzComVariantC(event), dispatchToVariant(dictionary)));
}

runFailureS failureOfErrorObject(const mzComPtrT<mzIException>& error) {
    runFailureS failure;
    // A missing error object gives the defaults, -1 and two empty texts; notifyFailure then fills
    // in the description.
    if (error.get() == nullptr) {
        return failure;
    }
    std::u16string text;
    (void)error->source(text);
    failure.m_source = mzComStringC(text.c_str());
    // The buffer is shared by both reads. Without clearing it, a description call that writes
    // nothing would leave the source text to be reported as the description.
    text.clear();
    (void)error->description(text);
    failure.m_description = mzComStringC(text.c_str());
    (void)error->code(failure.m_number);
    return failure;
}

// The error being handled, as observers are told of it.
runFailureS describeCurrentError() {
    try {
        // Rethrows the exception in flight so that its type picks a handler below. It must
        // therefore run inside a catch block; with no exception active, a bare throw terminates
        // the process. The first matching handler wins, so std::exception has to stay behind the
        // specific types.
        throw;
    } catch (const proxyExecuteExceptionC& error) {
        return {error.code(), error.source(), error.description()};
    } catch (const proxyExecuteComExceptionC& error) {
        return failureOfErrorObject(error.error());
    } catch (const mzComPtrT<mzIException>& error) {
        return failureOfErrorObject(error);
    } catch (const NXOpen::NXException& error) {
        return {error.ErrorCode(), mzComStringC(u"NXOpen"),
                mzComStringC::fromUtf8(error.Message())};
    } catch (const std::exception& error) {
        return {-1, mzComStringC(u"Proxies"), mzComStringC::fromUtf8(error.what())};
    } catch (...) {
        return {};
    }
}

// Takes the failure by value because an empty description is replaced before it is sent.
void notifyFailure(const mzIDispatchC& base, const mzIDispatchC& dictionary, runFailureS failure) {
    if (failure.m_description.isEmpty()) {
        failure.m_description = mzComStringC(u"unhandled exception");
    }
    const mzIDispatchC exception = mzIDispatchC::createObject("qtrtools.exception");
    (void)exception.setProperty(mzComStringC(u"Number"), mzComVariantC(failure.m_number));
    (void)exception.setProperty(mzComStringC(u"Source"), mzComVariantC(failure.m_source));
    (void)exception.setProperty(mzComStringC(u"Description"), mzComVariantC(failure.m_description));
    // Clears what an earlier step put into the shared dictionary, so that observers find only
    // "Exception" in it.
    protocolCall(dictionary, "RemoveAll");
    protocolCall(dictionary, "Add",
                 protocolArguments(mzComVariantC(u"Exception"), dispatchToVariant(exception)));
    notifyObserver(base, "OnException", dictionary);
}

} // namespace

// One dictionary serves all notifications and is emptied before each new content. A hook answering
// 1 leads to OnBegin with an empty dictionary, then OnComplete with "Success" set to 1, then the
// return of 1. The try block also covers the steps after the hook, so an exception thrown there is
// reported through OnException as well.
uint32_t runCommandProtocol(const mzIDispatchC& base, const std::function<uint32_t()>& hook) {
    const mzIDispatchC dictionary = mzIDispatchC::createObject("scripting.dictionary");
    try {
        protocolCall(base, "ClearResults");
        protocolCall(dictionary, "RemoveAll");
        notifyObserver(base, "OnBegin", dictionary);
        const uint32_t answer = hook();
        // Reached only when the hook has returned; after a throw the parameters stay in the
        // command base.
        protocolCall(base, "ClearParameters");
        protocolCall(dictionary, "RemoveAll");
        protocolCall(dictionary, "Add",
                     protocolArguments(mzComVariantC(u"Success"),
                                       mzComVariantC(static_cast<int32_t>(answer))));
        notifyObserver(base, "OnComplete", dictionary);
        return answer;
    } catch (const cadExceptionC& error) {
        // Handled apart from the other errors because describeCurrentError has no branch of its
        // own for this type and because the caller gets a converted error. Observers are told the
        // original code, while the caller receives 1.
        notifyFailure(base, dictionary,
                      {error.getCode(), error.getSource(), error.getDescription()});
        throwExecuteError(error.getDescription(), error.getSource(), 1);
    } catch (...) {
        // The description is made inside this handler, where the exception is still active, and
        // the bare throw afterwards passes on the same object with its type intact.
        notifyFailure(base, dictionary, describeCurrentError());
        throw;
    }
}

} // namespace KivoCadProxies
