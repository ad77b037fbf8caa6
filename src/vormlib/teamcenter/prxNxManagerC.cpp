// The Teamcenter object: its class record and method table, its creation, the module's last
// Teamcenter error, and the auto-lock, numbering, folder, item-test and PDM-server entries.
#include "vormlib/teamcenter/prxNxManagerC.h"

#include "vormlib/internal/ugTracedCall.h"
#include "vormlib/ugpart.h"
#include "vormlib/ugteamcenter.h"
#include "vormlib/ugtools.h"

#include "buildercommon/nxText.h"

#include "runtime/com/proxyMethodStubT.h"

#include "uf.h"
#include "uf_ugmgr.h"

#include <mutex>
#include <new>
#include <string>

namespace {

// The last Teamcenter error of the module: one text for every object, kept from the first
// failure to unload. Script calls may arrive on several threads, so it is only touched under
// its lock.
struct lastErrorS {
    std::mutex m_lock;
    mzComStringC m_text;
};

lastErrorS& lastError() {
    static lastErrorS error;
    return error;
}

// Keeps NX's message of a failed call as the last error; a call that did not fail leaves
// message empty and the last error as it was.
void keepFailure(const mzComStringC& message) {
    if (!message.isEmpty()) {
        prxNxManagerC::setLastTeamcenterError(message);
    }
}

} // namespace

mzIDispatchC prxNxManagerC::newInstance() {
    auto* object = new (std::nothrow) prxNxManagerC;
    if (object == nullptr) {
        return mzIDispatchC();
    }
    return mzIDispatchC(static_cast<proxyObjectC*>(object));
}

mzComStringC prxNxManagerC::lastTeamcenterError() {
    const std::lock_guard<std::mutex> guard(lastError().m_lock);
    return lastError().m_text;
}

void prxNxManagerC::setLastTeamcenterError(const mzComStringC& message) {
    const std::lock_guard<std::mutex> guard(lastError().m_lock);
    lastError().m_text = message;
}

int32_t prxNxManagerC::getAutoLock() {
    logical status = false;
    // A failed question answers "off"; it is traced, not reported.
    if (UG_TRACED_CALL(UF_UGMGR_ask_autolock_status(&status)) != 0) {
        return 0;
    }
    return status ? 1 : 0;
}

int32_t prxNxManagerC::setAutoLock(int32_t on) {
    // A refused switch shows in the status read back.
    (void)UG_TRACED_CALL(UF_UGMGR_set_autolock_status(on != 0));
    return getAutoLock();
}

int32_t prxNxManagerC::isTeamcenterActive() {
    return isTCActive();
}

mzComStringC prxNxManagerC::getLastError() {
    return lastTeamcenterError();
}

int32_t prxNxManagerC::setDefaultItemType(const mzComStringC& type) {
    m_defaultItemType = type;
    return 1;
}

mzComStringC prxNxManagerC::getPartNumber() {
    const std::string itemType = m_defaultItemType.toUtf8();
    char partNumber[UF_UGMGR_PARTNO_BUFSIZE] = {};
    logical modifiable = false;
    mzComStringC message;
    if (UFMGR_CALL(UF_UGMGR_assign_part_number("", itemType.c_str(), partNumber, &modifiable),
                   message) != 0) {
        keepFailure(message);
        return mzComStringC();
    }
    return utf8ToString(partNumber);
}

mzComStringC prxNxManagerC::getPartRevision(const mzComStringC& number) {
    const std::string partNumber = number.toUtf8();
    const std::string itemType = m_defaultItemType.toUtf8();
    char revision[UF_UGMGR_PARTREV_BUFSIZE] = {};
    logical modifiable = false;
    mzComStringC message;
    if (UFMGR_CALL(
            UF_UGMGR_assign_part_rev(partNumber.c_str(), itemType.c_str(), revision, &modifiable),
            message) != 0) {
        keepFailure(message);
        return mzComStringC();
    }
    return utf8ToString(revision);
}

int32_t prxNxManagerC::importFolder(const mzComStringC& folder) {
    return importUserFolder(mzComStringC(), folder);
}

int32_t prxNxManagerC::importUserFolder(const mzComStringC& user, const mzComStringC& folder) {
    mzComStringC message;
    const int32_t done = setTeamcenterDefaultFolder(user, folder, message);
    keepFailure(message);
    return done;
}

int32_t prxNxManagerC::doesFileExist(const mzComStringC& name) {
    return ugFileExists(name.left(kMaxFileSpecSize), 1);
}

int32_t prxNxManagerC::doesRevisionExist(const mzComStringC& number, const mzComStringC& revision) {
    return tcItemExists(number, revision, mzComStringC());
}

int32_t prxNxManagerC::doesDatasetExist(const mzComStringC& number, const mzComStringC& revision,
                                        const mzComStringC& dataset) {
    return tcItemExists(number, revision, dataset);
}

int32_t prxNxManagerC::invokePDMServer(int32_t function, const mzComStringC& input) {
    // The input may hold anything a script passes on to the server: only its size is logged.
    MZ_LOG_TRACE(mzComStringC("InvokePDMServer: function ") + mzComStringC::number(function) +
                 ", input length " + mzComStringC::number(input.length()));
    int outputCode = 0;
    if (isTCActive() == 0) {
        setLastTeamcenterError(mzComStringC("Teamcenter is not active"));
        return outputCode;
    }
    const std::string text = input.toUtf8();
    char* output = nullptr;
    mzComStringC message;
    if (UFMGR_CALL(UF_UGMGR_invoke_pdm_server(function, text.c_str(), &outputCode, &output),
                   message) != 0) {
        keepFailure(message);
    }
    if (output != nullptr) {
        UF_free(output);
    }
    return outputCode;
}

const proxyClassInfo* prxNxManagerC::staticClassInfo() {
    using C = prxNxManagerC;
    // clang-format off
    static const proxyMethodEntry kMethods[] = {
        proxyMethod<&C::getAutoLock>               ("AutoLock",              kProxyGet),
        proxyMethod<&C::setAutoLock>               ("AutoLock",              kProxyPut),
        proxyMethod<&C::setAutoLock>               ("AutoLock"),
        proxyMethod<&C::isTeamcenterActive>        ("isTeamcenterActive"),
        proxyMethod<&C::getLastError>              ("LastError",             kProxyGet),
        proxyMethod<&C::setDefaultItemType>        ("DefaultItemType"),
        proxyMethod<&C::getPartNumber>             ("AssignPartNumber"),
        proxyMethod<&C::getPartRevision>           ("AssignPartRevision"),
        proxyMethod<&C::getEncodedPartName>        ("EncodePartName"),
        proxyMethod<&C::importFolder>              ("ImportFolder"),
        proxyMethod<&C::importUserFolder>          ("ImportFolder"),
        proxyMethod<&C::doesFileExist>             ("DoesItemExist"),
        proxyMethod<&C::doesRevisionExist>         ("DoesItemExist"),
        proxyMethod<&C::doesDatasetExist>          ("DoesItemExist"),
        proxyMethod<&C::getItemRevisions>          ("ItemRevisions"),
        proxyMethod<&C::getDecodedPartName>        ("DecodePartName"),
        proxyMethod<&C::getDecodedPartRevision>    ("DecodePartRevision"),
        proxyMethod<&C::getDecodedPartDatasetName> ("DecodePartDatasetName"),
        proxyMethod<&C::invokePDMServer>           ("InvokePDMServer"),
        proxyMethodEnd(),
    };
    // clang-format on
    static const proxyClassInfo record =
        proxyClassRecord("prxNxManagerC", proxyParents<proxyObjectC>(), kMethods);
    return &record;
}
