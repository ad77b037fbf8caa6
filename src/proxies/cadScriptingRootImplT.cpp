// The root template's own bodies: the failure of a hook whose NX side is missing, the
// process id from the catalogue's process tool, and the representation name.

#include "proxies/cadScriptingRootImplT.h"

#include "runtime/com/mzLogChannel.h"

#include "os/osThread.h"

namespace KivoCadProxies {

namespace {

// Without an answer from the catalogue the id of this process is the CAD process's id: the
// plug-in runs inside it.
int32_t ownProcessId(const char* why) {
    MZ_LOG_INFO(mzComStringC("GetCadProcessId: ") + why + "; answering this process's id");
    return static_cast<int32_t>(osCurrentProcessId());
}

} // namespace

void throwRootOperationNotBuilt(const char* operation) {
    const mzComStringC text = mzComStringC("Not built: ") + operation;
    MZ_LOG_ERROR(text);
    throw cadExceptionC(text);
}

int32_t catalogueProcessId() {
    const mzIDispatchC process = mzIDispatchC::createObject("qtrtools.process");
    if (!process.isValid()) {
        return ownProcessId("no qtrtools.process");
    }
    const mzComStringC member(u"CurrentPID");
    const mzComVariantArrayC none;
    mzComVariantC answer;
    if (mzIDispatchC::invokeByName(process, member, kDispatchPropertyGet, none, answer) != 0) {
        return ownProcessId("CurrentPID could not be read");
    }
    int32_t id = 0;
    if (answer.getInt(&id) != 0) {
        (void)mzIDispatchC::setConversionError(process, member, kDispatchPropertyGet, none);
        return ownProcessId("CurrentPID is no integer");
    }
    return id;
}

mzComStringC composeRepresentationName(const mzComStringC& baseName,
                                       const mzComStringC& firstQualifier,
                                       const mzComStringC& secondQualifier) {
    const bool hasFirst = !firstQualifier.isEmpty();
    const bool hasSecond = !secondQualifier.isEmpty();
    if (hasFirst && hasSecond) {
        return baseName + "[" + secondQualifier + "](" + firstQualifier + ")";
    }
    if (hasFirst) {
        return baseName + "(" + firstQualifier + ")";
    }
    if (hasSecond) {
        return baseName + "[" + secondQualifier + "]";
    }
    return baseName;
}

} // namespace KivoCadProxies
