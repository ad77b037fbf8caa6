// Test access to the core library stand-in (see kivoCoreTestAccess.h).

#include "kivoCoreTestAccess.h"

#include <gtest/gtest.h>

#include "os/osLibrary.h"

#include <filesystem>

namespace kivoCoreTestAccess {

// Reaches the core library's exports by name and wraps them in typed helpers for tests. Every
// helper goes through symbol(), which loads the library once, and casts the address to the
// control's function type. Statistics start zeroed, so a missing control gives zeros. The guards
// with m_previous flip a switch inside the library in the constructor and put the old setting back
// in the destructor. That state is shared by the whole process, so nested guards must end in
// reverse order of their creation.
std::string libraryPath() {
    return std::string(VORMNX_PRODUCT_BIN_DIR) + "/KivoCore.so";
}

void* symbol(const char* name) {
    // Declared before module because module's initialiser writes into it. Both are static, so a
    // failed load is not tried again, but each later call reports it with the same text.
    static std::string error;
    static void* const module = osLoadLibrary(libraryPath(), &error);
    EXPECT_NE(module, nullptr) << "cannot load " << libraryPath() << ": " << error;
    // The module is never unloaded here, so addresses and service pointers that were handed out
    // stay usable.
    return osLibrarySymbol(module, name);
}

kivoStringStatsS stringStats() {
    kivoStringStatsS stats{};
    if (auto fn = reinterpret_cast<kivoTestStringStatsFn>(symbol("kivoTestStringStats"))) {
        fn(&stats);
    }
    return stats;
}

mzIStringService* stringService() {
    // The static runs the getter once and every later call returns the same pointer, so only one
    // reference is ever taken. A null from a failed getter is kept as well.
    static mzIStringService* const service = [] {
        mzIStringService* s = nullptr;
        if (auto fn = reinterpret_cast<getStringServiceFn>(symbol("getStringService"))) {
            fn(&s);
        }
        return s;
    }();
    return service;
}

stringFailureGuardC::stringFailureGuardC() : m_previous(false) {
    if (auto fn =
            reinterpret_cast<kivoTestFailStringServiceFn>(symbol("kivoTestFailStringService"))) {
        // The control answers the setting it replaces. An inner guard therefore saves true and
        // restores true, and only the outer one switches the failure off.
        m_previous = fn(true);
    }
}

stringFailureGuardC::~stringFailureGuardC() {
    if (auto fn =
            reinterpret_cast<kivoTestFailStringServiceFn>(symbol("kivoTestFailStringService"))) {
        fn(m_previous);
    }
}

void* requiredSymbol(const char* name) {
    void* const address = symbol(name);
    // symbol() is silent about a missing export, so the failure is raised here. It is an EXPECT
    // because ASSERT cannot be used in a function that returns a value.
    EXPECT_NE(address, nullptr) << name;
    return address;
}

kivoFrameworkInfoS frameworkInfo() {
    kivoFrameworkInfoS info{};
    // Goes through symbolAs, so a missing control fails the test instead of passing as zeros.
    if (const auto fn = symbolAs<kivoTestFrameworkInfoFn>("kivoTestFrameworkInfo")) {
        fn(&info);
    }
    return info;
}

kivoPathStatsS pathStats() {
    kivoPathStatsS stats{};
    if (auto fn = reinterpret_cast<kivoTestPathStatsFn>(symbol("kivoTestPathStats"))) {
        fn(&stats);
    }
    return stats;
}

kivoFileStatsS fileStats() {
    kivoFileStatsS stats{};
    if (auto fn = reinterpret_cast<kivoTestFileStatsFn>(symbol("kivoTestFileStats"))) {
        fn(&stats);
    }
    return stats;
}

kivoVariantStatsS variantStats() {
    kivoVariantStatsS stats{};
    if (auto fn = reinterpret_cast<kivoTestVariantStatsFn>(symbol("kivoTestVariantStats"))) {
        fn(&stats);
    }
    return stats;
}

uint64_t getterCalls(const char* name) {
    auto fn = reinterpret_cast<kivoTestGetterCallsFn>(symbol("kivoTestGetterCalls"));
    // Zero can mean "never called" or "no such control"; a test that expects zero cannot tell them
    // apart.
    return fn != nullptr ? fn(name) : 0;
}

kivoResourceStatsS resourceStats(const void* record) {
    kivoResourceStatsS stats{};
    if (auto fn = reinterpret_cast<kivoTestResourceStatsFn>(symbol("kivoTestResourceStats"))) {
        fn(record, &stats);
    }
    return stats;
}

uint32_t domainRegistrations(const char16_t* domain) {
    auto fn =
        reinterpret_cast<kivoTestDomainRegistrationsFn>(symbol("kivoTestDomainRegistrations"));
    return fn != nullptr ? fn(domain) : 0;
}

std::string shippedTranslationTablePath() {
    // The table is looked for in the library's own folder, so it moves along with the library
    // path.
    return (std::filesystem::path(libraryPath()).parent_path() / "translations_en.txt").string();
}

// A null answer becomes nullopt, which keeps "no entry" apart from an entry with an empty
// translation. The text is copied, so the result does not depend on the library's storage.
std::optional<std::u16string> shippedTranslation(const char16_t* domain, const char16_t* text) {
    auto fn = symbolAs<kivoTestShippedTranslationFn>("kivoTestShippedTranslation");
    const char16_t* found = fn != nullptr ? fn(domain, text) : nullptr;
    if (found == nullptr) {
        return std::nullopt;
    }
    return std::u16string(found);
}

// entries must not be null. It is left unwritten when the control is missing, and the returned
// text then says so.
std::string translationTableErrors(const std::string& path, uint32_t* entries) {
    auto fn = symbolAs<kivoTestReadTranslationTableFn>("kivoTestReadTranslationTable");
    if (fn == nullptr) {
        return "no kivoTestReadTranslationTable";
    }
    // The vector starts zeroed, so if the library writes nothing the result is an empty string,
    // meaning no errors. The text is read up to its first zero, within the 64 KiB whose size is
    // passed along.
    std::vector<char> errors(64 * 1024);
    *entries = fn(path.c_str(), errors.data(), static_cast<uint32_t>(errors.size()));
    return errors.data();
}

translationEntryC::translationEntryC(const char16_t* domain, const char16_t* text,
                                     const char16_t* translation) {
    if (auto fn = reinterpret_cast<kivoTestAddTranslationFn>(symbol("kivoTestAddTranslation"))) {
        // Three nulls empty the catalogue. Doing this first makes the new entry the only one,
        // whatever was added before.
        fn(nullptr, nullptr, nullptr);
        fn(domain, text, translation);
    }
}

translationEntryC::~translationEntryC() {
    if (auto fn = reinterpret_cast<kivoTestAddTranslationFn>(symbol("kivoTestAddTranslation"))) {
        // Clears instead of restoring: entries that existed before the constructor do not come
        // back, so ending an inner object also leaves an outer one without its entry.
        fn(nullptr, nullptr, nullptr);
    }
}

// Unlike the failure guards, the switch is normally on: the constructor passes false to hide the
// extension, and the previous value starts as true.
pathServiceWithoutExtensionC::pathServiceWithoutExtensionC() : m_previous(true) {
    if (auto fn = reinterpret_cast<kivoTestPathServiceExtendedFn>(
            symbol("kivoTestPathServiceExtended"))) {
        m_previous = fn(false);
    }
}

pathServiceWithoutExtensionC::~pathServiceWithoutExtensionC() {
    if (auto fn = reinterpret_cast<kivoTestPathServiceExtendedFn>(
            symbol("kivoTestPathServiceExtended"))) {
        fn(m_previous);
    }
}

pathFolderQuestionFailureC::pathFolderQuestionFailureC() : m_previous(false) {
    // This control makes the question itself fail, which callers must handle apart from a plain
    // "not a folder".
    if (auto fn = reinterpret_cast<kivoTestFailPathFolderQuestionsFn>(
            symbol("kivoTestFailPathFolderQuestions"))) {
        m_previous = fn(true);
    }
}

pathFolderQuestionFailureC::~pathFolderQuestionFailureC() {
    if (auto fn = reinterpret_cast<kivoTestFailPathFolderQuestionsFn>(
            symbol("kivoTestFailPathFolderQuestions"))) {
        fn(m_previous);
    }
}

kivoEngineStatsS engineStats() {
    kivoEngineStatsS stats{};
    if (auto fn = reinterpret_cast<kivoTestEngineStatsFn>(symbol("kivoTestEngineStats"))) {
        fn(&stats);
    }
    return stats;
}

// context is passed on as a bare pointer, so it must stay valid until the work has run. Without
// the control nothing is queued and the work never runs.
void enginePost(uint32_t threadId, kivoEngineWorkFn work, void* context) {
    if (auto fn = reinterpret_cast<kivoTestEnginePostFn>(symbol("kivoTestEnginePost"))) {
        fn(threadId, work, context);
    }
}

std::vector<listedClassS> listClasses(uint32_t* asked) {
    std::vector<listedClassS> listed;
    uint32_t count = 0;
    if (auto fn = reinterpret_cast<kivoTestListClassesFn>(symbol("kivoTestListClasses"))) {
        count = fn(
            [](void* context, const kivoListedClassS* entry) {
                // Name and module path are copied into strings, so the list does not depend on the
                // entry after the callback returns.
                static_cast<std::vector<listedClassS>*>(context)->push_back(
                    {entry->className, entry->modulePath});
            },
            &listed);
    }
    // Callers may pass null when they do not need the count. It is 0 when the control is missing.
    if (asked != nullptr) {
        *asked = count;
    }
    return listed;
}

int32_t classChanges() {
    auto fn = reinterpret_cast<kivoTestClassChangesFn>(symbol("kivoTestClassChanges"));
    return fn != nullptr ? fn() : 0;
}

engineFailureGuardC::engineFailureGuardC() : m_previous(false) {
    if (auto fn = reinterpret_cast<kivoTestFailEngineFn>(symbol("kivoTestFailEngine"))) {
        m_previous = fn(true);
    }
}

engineFailureGuardC::~engineFailureGuardC() {
    if (auto fn = reinterpret_cast<kivoTestFailEngineFn>(symbol("kivoTestFailEngine"))) {
        fn(m_previous);
    }
}

marshallerFailureGuardC::marshallerFailureGuardC() : m_previous(false) {
    if (auto fn = reinterpret_cast<kivoTestFailMarshallerFn>(symbol("kivoTestFailMarshaller"))) {
        m_previous = fn(true);
    }
}

marshallerFailureGuardC::~marshallerFailureGuardC() {
    if (auto fn = reinterpret_cast<kivoTestFailMarshallerFn>(symbol("kivoTestFailMarshaller"))) {
        fn(m_previous);
    }
}

// This switch is a number, not a flag: it says how many of the next starts fail.
serverStartFailureGuardC::serverStartFailureGuardC(uint32_t count) : m_previous(0) {
    if (auto fn =
            reinterpret_cast<kivoTestFailServerStartsFn>(symbol("kivoTestFailServerStarts"))) {
        m_previous = fn(count);
    }
}

serverStartFailureGuardC::~serverStartFailureGuardC() {
    if (auto fn =
            reinterpret_cast<kivoTestFailServerStartsFn>(symbol("kivoTestFailServerStarts"))) {
        // Puts the earlier count back, so failures not used up do not reach later tests. With 0
        // before, a guard of 2 and one start made, the remaining failure is dropped here.
        fn(m_previous);
    }
}

mzILogService* logService() {
    // Fetched once and kept, in the same way as the string service.
    static mzILogService* const service = [] {
        mzILogService* s = nullptr;
        if (auto fn = reinterpret_cast<getLogServiceFn>(symbol("getLogService"))) {
            fn(&s);
        }
        return s;
    }();
    return service;
}

bool logKeeps(const mzLogChannelS* channel) {
    auto fn = reinterpret_cast<kivoTestLogIsKeptFn>(symbol("kivoTestLogIsKept"));
    // A missing control counts as "not kept".
    return fn != nullptr && fn(channel);
}

// The name is copied because the destructor needs it again, when the caller's buffer may be gone.
logLevelGuardC::logLevelGuardC(const char* channel, int32_t level)
    : m_channel(channel), m_previous(0) {
    if (auto fn = reinterpret_cast<kivoTestSetLogLevelFn>(symbol("kivoTestSetLogLevel"))) {
        m_previous = fn(m_channel.c_str(), level);
    }
}

logLevelGuardC::~logLevelGuardC() {
    if (auto fn = reinterpret_cast<kivoTestSetLogLevelFn>(symbol("kivoTestSetLogLevel"))) {
        fn(m_channel.c_str(), m_previous);
    }
}

logCaptureC::logCaptureC() : m_previous(false) {
    if (auto fn = reinterpret_cast<kivoTestLogCaptureFn>(symbol("kivoTestLogCapture"))) {
        // Capturing is one switch in the library, not a property of this object, so a nested
        // capture leaves it on when it ends.
        m_previous = fn(true);
    }
}

logCaptureC::~logCaptureC() {
    if (auto fn = reinterpret_cast<kivoTestLogCaptureFn>(symbol("kivoTestLogCapture"))) {
        fn(m_previous);
    }
}

// Reads what the library holds and keeps nothing in the object, so two captures alive together
// read from the same place.
std::vector<logLineS> logCaptureC::lines() const {
    std::vector<logLineS> lines;
    if (auto fn = reinterpret_cast<kivoTestLogLinesFn>(symbol("kivoTestLogLines"))) {
        fn(
            [](void* context, const kivoLogLineS* l) {
                // Each field is copied out of the library's record, in the order logLineS declares
                // its members.
                static_cast<std::vector<logLineS>*>(context)->push_back(
                    {l->channel, l->level, l->sourceFile, l->signature, l->line, l->text});
            },
            &lines);
    }
    return lines;
}

std::vector<std::string> logCaptureC::texts() const {
    // Each call fetches the lines anew through lines() and keeps their order, so entry i here
    // belongs to entry i there if nothing was logged between.
    std::vector<std::string> texts;
    for (const logLineS& line : lines()) {
        texts.push_back(line.m_text);
    }
    return texts;
}

// Saves a mode, not a flag, so a guard for Failing inside one for Empty returns to Empty.
helpfuModeGuardC::helpfuModeGuardC(kivoHelpfuModeE mode) : m_previous(kivoHelpfuModeE::Normal) {
    if (auto fn = reinterpret_cast<kivoTestHelpfuModeFn>(symbol("kivoTestHelpfuMode"))) {
        m_previous = fn(mode);
    }
}

helpfuModeGuardC::~helpfuModeGuardC() {
    if (auto fn = reinterpret_cast<kivoTestHelpfuModeFn>(symbol("kivoTestHelpfuMode"))) {
        fn(m_previous);
    }
}

kivoHelpfuStatsS helpfuStats() {
    kivoHelpfuStatsS stats{};
    if (auto fn = reinterpret_cast<kivoTestHelpfuStatsFn>(symbol("kivoTestHelpfuStats"))) {
        fn(&stats);
    }
    return stats;
}

} // namespace kivoCoreTestAccess
