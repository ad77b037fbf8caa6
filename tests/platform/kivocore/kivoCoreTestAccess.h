// Test access to the core library stand-in of the build's product folder: its exported
// getters and its test controls, looked up by symbol name in the loaded library.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kivocore/kivoTestControls.h"
#include "kivocore/mzILogService.h"
#include "kivocore/mzIStringService.h"

namespace kivoCoreTestAccess {

// The full path of the stand-in in the build's product folder.
std::string libraryPath();
// The address of an exported symbol of the stand-in (loading it on first use); null when it
// has none. Fails the calling test when the library cannot be loaded.
void* symbol(const char* name);
// symbol, failing the calling test when the stand-in has none.
void* requiredSymbol(const char* name);
// The exported symbol as a function of type F; fails the calling test (and answers null) when
// the stand-in has none.
template <class F> F symbolAs(const char* name) {
    return reinterpret_cast<F>(requiredSymbol(name));
}
// What the stand-in's string service has done so far.
kivoStringStatsS stringStats();
// The stand-in's string service as its getter hands it out (one reference, kept).
mzIStringService* stringService();

// While it lives, every string operation of the stand-in (but destroy) answers 1.
class stringFailureGuardC {
public:
    stringFailureGuardC();
    ~stringFailureGuardC();
    stringFailureGuardC(const stringFailureGuardC&) = delete;
    stringFailureGuardC& operator=(const stringFailureGuardC&) = delete;

private:
    bool m_previous;
};

// The English table shipped beside the stand-in: its path, the entry of text in domain (nothing
// when it has none), and what reading a table file gives: its errors ("file:line: message"
// lines) and in *entries the number of its entries.
std::string shippedTranslationTablePath();
std::optional<std::u16string> shippedTranslation(const char16_t* domain, const char16_t* text);
std::string translationTableErrors(const std::string& path, uint32_t* entries);

// What the stand-in's path service holds, and what its file and text-stream services did.
kivoPathStatsS pathStats();
// What the stand-in's framework has been asked so far (kivoTestFrameworkInfo); fails the
// calling test when the stand-in has no such control.
kivoFrameworkInfoS frameworkInfo();
kivoFileStatsS fileStats();
// How often the stand-in's service getter of that name was called.
uint64_t getterCalls(const char* symbol);
// What the stand-in engine's resource registry did with a record, and how often its
// translation registry was given a domain.
kivoResourceStatsS resourceStats(const void* record);
uint32_t domainRegistrations(const char16_t* domain);

// While it lives, the stand-in's translation catalogue holds one entry (and nothing else).
class translationEntryC {
public:
    translationEntryC(const char16_t* domain, const char16_t* text, const char16_t* translation);
    ~translationEntryC();
    translationEntryC(const translationEntryC&) = delete;
    translationEntryC& operator=(const translationEntryC&) = delete;
};

// While it lives, the stand-in's path service answers no to "mzIPathService2".
class pathServiceWithoutExtensionC {
public:
    pathServiceWithoutExtensionC();
    ~pathServiceWithoutExtensionC();
    pathServiceWithoutExtensionC(const pathServiceWithoutExtensionC&) = delete;
    pathServiceWithoutExtensionC& operator=(const pathServiceWithoutExtensionC&) = delete;

private:
    bool m_previous;
};

// While it lives, the stand-in's path service cannot tell whether a path is a folder: isFolder
// and isDirectory answer 1 without an answer byte.
class pathFolderQuestionFailureC {
public:
    pathFolderQuestionFailureC();
    ~pathFolderQuestionFailureC();
    pathFolderQuestionFailureC(const pathFolderQuestionFailureC&) = delete;
    pathFolderQuestionFailureC& operator=(const pathFolderQuestionFailureC&) = delete;

private:
    bool m_previous;
};

// What the stand-in's variant, variant-array, binary and data-stream services hold and did.
kivoVariantStatsS variantStats();

// What the stand-in's remoting engine holds and has done so far.
kivoEngineStatsS engineStats();
// Queues work(context) for the thread of that id in the stand-in's engine.
void enginePost(uint32_t threadId, kivoEngineWorkFn work, void* context);

// One class a factory reported while the stand-in's engine listed the classes.
struct listedClassS {
    std::string m_className;
    std::u16string m_modulePath;
};
// The engine asks every registered class factory for its class list: what they reported, and
// in *asked (when given) how many factories it asked.
std::vector<listedClassS> listClasses(uint32_t* asked = nullptr);
// The engine's change counter of its class registry.
int32_t classChanges();

// While it lives, the stand-in's engine getter answers 1 (the engine is not available).
class engineFailureGuardC {
public:
    engineFailureGuardC();
    ~engineFailureGuardC();
    engineFailureGuardC(const engineFailureGuardC&) = delete;
    engineFailureGuardC& operator=(const engineFailureGuardC&) = delete;

private:
    bool m_previous;
};

// While it lives, the stand-in's engine creates no system marshaller.
class marshallerFailureGuardC {
public:
    marshallerFailureGuardC();
    ~marshallerFailureGuardC();
    marshallerFailureGuardC(const marshallerFailureGuardC&) = delete;
    marshallerFailureGuardC& operator=(const marshallerFailureGuardC&) = delete;

private:
    bool m_previous;
};

// While it lives, the next count server starts of the stand-in's engine answer 1.
class serverStartFailureGuardC {
public:
    explicit serverStartFailureGuardC(uint32_t count);
    ~serverStartFailureGuardC();
    serverStartFailureGuardC(const serverStartFailureGuardC&) = delete;
    serverStartFailureGuardC& operator=(const serverStartFailureGuardC&) = delete;

private:
    uint32_t m_previous;
};

// One line the stand-in's log service was given.
struct logLineS {
    std::string m_channel;
    uint32_t m_level;
    std::string m_sourceFile;
    std::string m_signature;
    int32_t m_line;
    std::string m_text;
};

// The stand-in's log service as its getter hands it out (one reference, kept).
mzILogService* logService();
// True while the stand-in's log service keeps the channel record.
bool logKeeps(const mzLogChannelS* channel);

// While it lives, the named channel of the stand-in's log service has the given threshold
// (written into every record of that name the service keeps); the old one comes back after.
class logLevelGuardC {
public:
    logLevelGuardC(const char* channel, int32_t level);
    ~logLevelGuardC();
    logLevelGuardC(const logLevelGuardC&) = delete;
    logLevelGuardC& operator=(const logLevelGuardC&) = delete;

private:
    std::string m_channel;
    int32_t m_previous;
};

// While it lives, the stand-in's log lines go to a capture that lines() reads.
class logCaptureC {
public:
    logCaptureC();
    ~logCaptureC();
    logCaptureC(const logCaptureC&) = delete;
    logCaptureC& operator=(const logCaptureC&) = delete;

    std::vector<logLineS> lines() const;
    // The texts of the captured lines, oldest first.
    std::vector<std::string> texts() const;

private:
    bool m_previous;
};

// While it lives, the stand-in's catalogue tool class "qtrtools.helpfu" behaves as the mode
// says; the previous mode comes back after.
class helpfuModeGuardC {
public:
    explicit helpfuModeGuardC(kivoHelpfuModeE mode);
    ~helpfuModeGuardC();
    helpfuModeGuardC(const helpfuModeGuardC&) = delete;
    helpfuModeGuardC& operator=(const helpfuModeGuardC&) = delete;

private:
    kivoHelpfuModeE m_previous;
};
// How many tool objects of that class were made and how many calls they took.
kivoHelpfuStatsS helpfuStats();

} // namespace kivoCoreTestAccess
