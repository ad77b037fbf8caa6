// The core-library binder: finds the product's binary folder, loads each library of it at
// most once, binds exported symbols by name, and gives every service getter of the plug-in
// one protocol for obtaining its service (coreServiceT).
#pragma once

#include "runtime/base/mzCriticalSectionC.h"
#include "runtime/base/mzSingletonT.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

// A symbol cell: the address of one exported function, null until bound; written at most once.
using coreSymbolCellT = std::atomic<void*>;

// The loader of the product's libraries. The process's loader (instance(), a singleton
// destroyed at clean-up priority -100000) takes as base folder the expansion of
// "$QUENTAR/bin/x86/64" with all six variable sources (the first use of the environment store,
// which reads the start.env files). A base folder that is not absolute or still holds a
// variable reference is refused: nothing is loaded from it, as if the library were missing.
// So is a library whose file or one of whose folders fails the start.env owner and mode test
// (fileTrust.h). The current directory is never changed. Libraries stay loaded until the process
// ends. All binding and loading runs under the one loader lock (coreLoaderLock), taken before the
// environment lock; any thread may call.
class KivoStartupLoader : public mzSingletonT<KivoStartupLoader, -100000> {
public:
    static constexpr const char* kSingletonTypeName = "class KivoStartupLoader";

    // A loader over the given base folder, for a caller that manages its lifetime (tests).
    explicit KivoStartupLoader(std::u16string baseFolder);
    KivoStartupLoader(const KivoStartupLoader&) = delete;
    KivoStartupLoader& operator=(const KivoStartupLoader&) = delete;

    const std::u16string& baseFolder() const { return m_baseFolder; }

    // Binds symbol of library into cell: true when the cell holds the symbol afterwards. The
    // first request for a library loads it and records the handle, null included; a library
    // that failed to load is not tried again by this loader. A missing symbol leaves the cell
    // null, and the next request looks again.
    bool bindSymbol(const std::u16string& library, const char* symbol, coreSymbolCellT* cell);
    // Only loads the library (outside the table): true when a handle came back.
    bool loadOnly(const std::u16string& library);
    // Loads base folder + "/" + libraryFileName(library); null when the folder or the file is
    // refused or the file cannot be loaded. The path loaded (level 10000) or the reason of the
    // failure (level 40000) goes to the runtime's notes.
    void* loadLibraryInBaseDir(const std::u16string& library);
    // How often this loader asked the operating system to load a file.
    uint32_t loadAttempts() const { return m_loadAttempts.load(); }

    // The file of a library that the table holds loaded; empty when it holds none.
    std::u16string loadedPath(const std::u16string& library) const;
    // Records that a library was loaded but lacks the getter symbol of a service, so that the
    // local replacement stands in for it (noted at level 40000). Nothing for a library that was
    // not loaded: its absence was noted when the load failed.
    void noteReplacedService(const std::u16string& library, const char* symbol);
    // How many services of a loaded library local replacements stand in for.
    uint32_t replacedServices(const std::u16string& library) const;

private:
    friend mzSingletonT<KivoStartupLoader, -100000>;
    KivoStartupLoader();

    std::u16string m_baseFolder;
    bool m_folderUsable;
    std::map<std::u16string, void*> m_libraries;           // guarded by coreLoaderLock
    std::map<std::u16string, uint32_t> m_replacedServices; // guarded by coreLoaderLock
    std::atomic<uint32_t> m_loadAttempts{0};
};

// The loader lock: serialises every bind, load and first fill of a service cell.
mzCriticalSectionC* coreLoaderLock();

// The file name of a library: the name with "." and the platform's library extension
// (OSDLLEXT) appended, unless it already ends with them.
std::u16string libraryFileName(std::u16string_view library);

// True when a base folder may be loaded from: absolute and without variable references.
bool isUsableBaseFolder(std::u16string_view folder);

// Binds a symbol of KivoCore with the process's loader. A cell that already holds a value
// answers true at once, without the lock. With no symbol name the library is only loaded
// (outside the table) and the answer is whether a handle came back.
bool bindCoreSymbol(const char* symbol, coreSymbolCellT* cell);
// The same for a named library (used for KivoMetaApi).
bool bindLibrarySymbol(const std::u16string& library, const char* symbol, coreSymbolCellT* cell);

// Shows the fatal start-up message: a box with the text, the title "Fatal KIVO Startup Error"
// and one OK button, through the platform's message-box sink.
void fatalStartupError(const char* text);

// One service of a library, bound by its getter symbol (a function that stores a counted
// service interface I* in the cell it is given). Declare one per service as a static:
//
//     static coreServiceT<mzIStringService> s_service(u"KivoCore", "getStringService");
//     mzIStringService* service = s_service.get(&makeLocalStringService);
//
// get() follows the one protocol of every getter: a filled service cell answers at once;
// otherwise, under the loader lock, the symbol is bound and called with the service cell.
// When the symbol is missing, a local replacement (makeLocal, which returns one counted
// reference) fills the cell (a library that was loaded without the symbol is noted at level
// 40000 and counted, see replacedServices); without one the message "Error Load Service:" + symbol
// is shown once per process (later attempts are only noted at level 40000; a service declared
// Silent shows nothing) and get() answers null, so every caller must be ready for null. A filled
// cell keeps its service for the process's life.
enum class coreServiceMissingE {
    Message, // show the fatal start-up message once
    Silent,  // the caller reports the failure itself (the remoting engine)
};

template <class I> class coreServiceT {
public:
    constexpr coreServiceT(const char16_t* library, const char* symbol,
                           coreServiceMissingE missing = coreServiceMissingE::Message)
        : m_library(library), m_symbol(symbol), m_missing(missing) {}

    // A filled cell answers inline (every call of a service passes here); the first call binds.
    I* get(I* (*makeLocal)() = nullptr, KivoStartupLoader* loader = nullptr) {
        if (I* service = m_service.load(std::memory_order_acquire)) {
            return service;
        }
        return bindOnce(makeLocal, loader);
    }

    // The service when the cell is filled, else null; never binds.
    I* bound() const { return m_service.load(std::memory_order_acquire); }

private:
    // Binds the service under the loader lock (kept out of get, which is inlined).
    [[gnu::noinline]] I* bindOnce(I* (*makeLocal)(), KivoStartupLoader* loader);
    bool bindService(KivoStartupLoader* loader);
    void noteReplaced(KivoStartupLoader* loader);
    void reportMissing();

    const char16_t* m_library;
    const char* m_symbol;
    coreServiceMissingE m_missing;
    coreSymbolCellT m_symbolCell{nullptr};
    std::atomic<I*> m_service{nullptr};
    std::atomic<bool> m_reported{false};
};

// The untyped halves of coreServiceT (KivoStartupLoader.cpp).
bool coreServiceBind(const char16_t* library, const char* symbol, coreSymbolCellT* cell,
                     KivoStartupLoader* loader);
void coreServiceNoteReplaced(const char16_t* library, const char* symbol,
                             KivoStartupLoader* loader);
void coreServiceReportMissing(const char* symbol, std::atomic<bool>* reported);

template <class I> I* coreServiceT<I>::bindOnce(I* (*makeLocal)(), KivoStartupLoader* loader) {
    mzCriticalSectionGuardC guard(coreLoaderLock());
    if (I* service = m_service.load(std::memory_order_acquire)) {
        return service;
    }
    if (bindService(loader)) {
        I* service = nullptr;
        reinterpret_cast<void (*)(I**)>(m_symbolCell.load())(&service);
        m_service.store(service, std::memory_order_release);
    } else if (makeLocal != nullptr) {
        m_service.store(makeLocal(), std::memory_order_release);
        noteReplaced(loader); // after the store: writing the note may use the service
    } else if (m_missing == coreServiceMissingE::Message) {
        reportMissing();
    }
    return m_service.load(std::memory_order_acquire);
}

template <class I> bool coreServiceT<I>::bindService(KivoStartupLoader* loader) {
    return coreServiceBind(m_library, m_symbol, &m_symbolCell, loader);
}

template <class I> void coreServiceT<I>::noteReplaced(KivoStartupLoader* loader) {
    coreServiceNoteReplaced(m_library, m_symbol, loader);
}

template <class I> void coreServiceT<I>::reportMissing() {
    coreServiceReportMissing(m_symbol, &m_reported);
}
