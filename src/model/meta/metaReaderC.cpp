// The tree reader (see metaReaderC.h): the command table, the walk of a chain and of one node,
// their log lines and the traced shells of execute and exeNode.

#include "model/meta/metaReaderC.h"

#include "model/meta/metaApiErrorC.h"
#include "model/meta/metaTreeApi.h"
#include "model/meta/nodeReadRecord.h"

#include "runtime/com/mzLogChannel.h"
#include "runtime/com/mzTraceToggle.h"
#include "runtime/com/traceFrameC.h"

#include <algorithm>
#include <new>
#include <vector>

namespace {

// The reader's log lines carry these names, whatever file and compiler built it, so that the
// lines of every build can be compared.
constexpr const char* kReaderSourceFile = "libs/KivoMetaApi/metaread/reader";
constexpr const char* kExecuteSignature =
    "void __cdecl metaReaderC::execute(class metaTreePtrT,void *)";
constexpr const char* kExeNodeSignature =
    "void __cdecl metaReaderC::exeNode(const class metaTreePtrT,void *,int)";
constexpr const char* kExecuteCall = "execute(root,data)";
constexpr const char* kExeNodeCall = "exeNode(node,data,forceClass)";

// True when this call is the traced shell: tracing is wanted and the thread's toggle turns
// on (the nested call of the shell turns it off again and runs the body).
bool entersTracedShell() {
    return mzLogIsEnabled(mzLogChannelCodetrack, kLogLevelTrace) && mzTraceToggle();
}

// Runs the nested call inside a trace frame; an exception gets its "Exception in " line and
// goes on unchanged.
template <class Nested>
void runTraced(const char* signature, int32_t line, const char* callText, Nested nested) {
    const traceFrameC frame(kReaderSourceFile, signature, line, callText, kLogLevelTrace);
    try {
        nested();
    } catch (...) {
        traceCallException(traceSiteS{kReaderSourceFile, signature, line}, callText);
        throw;
    }
}

void logNodeLine(int32_t line, const char* what, const mzComStringC& tag, uint32_t location) {
    if (!mzLogIsEnabled(mzLogChannelCodetrack, kLogLevelInformation)) {
        return;
    }
    mzLogWrite(mzLogChannelCodetrack, kLogLevelInformation, kReaderSourceFile, kExeNodeSignature,
               line, mzComStringC(what) + tag + "' at location " + mzComStringC::number(location));
}

} // namespace

metaReaderC::~metaReaderC() {
    if (m_ownsCommands != 0) {
        // A command registered twice is deleted once.
        std::vector<metaComC*> owned;
        for (uint64_t i = 0; i < m_commands.count(); ++i) {
            owned.push_back(m_commands.at(i));
        }
        std::sort(owned.begin(), owned.end());
        owned.erase(std::unique(owned.begin(), owned.end()), owned.end());
        for (metaComC* command : owned) {
            delete command;
        }
    }
    m_commands.destroy();
}

void metaReaderC::addCommand(metaComC* command) {
    if (command == nullptr) {
        return;
    }
    try {
        m_commands.append(command);
    } catch (const std::bad_alloc&) {
        if (m_ownsCommands != 0) {
            delete command;
        }
        throw;
    }
}

metaComC* metaReaderC::findCommand(const mzComStringC& tag) const {
    for (uint64_t i = 0; i < m_commands.count(); ++i) {
        metaComC* command = m_commands.at(i);
        if (command->name() == tag) {
            return command;
        }
    }
    return nullptr;
}

metaComC* metaReaderC::commandAt(uint32_t index) const {
    return index < m_commands.count() ? m_commands.at(index) : nullptr;
}

uint32_t metaReaderC::nodeLocation(metaTreePtrT node) {
    return metaApi::getLocation(node);
}

void metaReaderC::checkLocation(metaTreePtrT node) {
    const uint32_t location = nodeLocation(node);
    if (location != m_lastLocation) {
        m_lastLocation = location;
        locationChanged(location);
    }
}

void metaReaderC::locationChanged(uint32_t /*location*/) {}

void metaReaderC::execute(metaTreePtrT root, void* data) {
    if (entersTracedShell()) {
        runTraced(kExecuteSignature, __LINE__, kExecuteCall, [&] { execute(root, data); });
        return;
    }
    runChain(root, data);
}

void metaReaderC::exeNode(metaTreePtrT node, void* data, int32_t forceClass) {
    if (entersTracedShell()) {
        runTraced(kExeNodeSignature, __LINE__, kExeNodeCall,
                  [&] { exeNode(node, data, forceClass); });
        return;
    }
    runNode(node, data, forceClass);
}

void metaReaderC::runChain(metaTreePtrT root, void* data) {
    if (root == 0) {
        throw metaApiErrorC(mzComStringC("Run to empty Node"));
    }
    for (metaTreePtrT node = root; node != 0; node = metaApi::getNext(node)) {
        exeNode(node, data, 0);
    }
}

void metaReaderC::runNode(metaTreePtrT node, void* data, int32_t forceClass) {
    if (node == 0) {
        throw metaApiErrorC(mzComStringC("Exe to a NULL node"));
    }
    checkLocation(node);
    if (!metaApi::isNameNode(node)) {
        throw metaApiErrorC(mzComStringC("non name token"));
    }
    const mzComStringC tag = metaApi::getTag(node);
    metaComC* command = findCommand(tag);
    if (command == nullptr) {
        if (forceClass != 0) {
            throw metaApiErrorC(mzComStringC("unknown commando:") + tag);
        }
        return;
    }
    nodeReads::markRead(node);
    // Read once: the command may change or release its node.
    const uint32_t location = nodeLocation(node);
    logNodeLine(__LINE__, "ExeNode Start Name '", tag, location);
    command->execute(*this, metaApi::getFirstChild(node), data);
    logNodeLine(__LINE__, "ExeNode End Name '", tag, location);
}
