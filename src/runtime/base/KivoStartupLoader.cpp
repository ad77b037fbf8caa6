// The core-library binder: the base folder, the library table, symbol binding, the fatal
// start-up message and the untyped half of the service getter protocol.

#include "runtime/base/KivoStartupLoader.h"

#include "runtime/base/fileTrust.h"
#include "runtime/base/runtimeNote.h"
#include "runtime/base/variableExpansion.h"

#include "os/osLibrary.h"
#include "os/osMessageBox.h"
#include "os/osText.h"

#include <algorithm>

namespace {

// Turns a library name and a symbol name into an address: the name becomes a path under the base
// folder, the path is tested and loaded, the handle goes into the loader's table, and the symbol's
// address goes into the caller's cell. Service getters enter through coreServiceBind, other
// callers through bindCoreSymbol or bindLibrarySymbol, and these routes meet in bindSymbol. One
// lock serves all loader objects together, not one lock per loader. It has to be re-entrant:
// bindLibrarySymbol holds it while bindSymbol takes it again.
mzCriticalSectionC g_loaderLock{};

constexpr const char16_t* kCoreLibrary = u"KivoCore";

std::u16string widen(std::string_view bytes) {
    return osMultiByteToWide(osCodePage::System, bytes);
}

// The base folder with one kind of separator and without a trailing one.
std::u16string normalisedFolder(std::u16string folder) {
    // Separators are unified first, so the loop below has one kind to strip. Its size test keeps a
    // lone "/" from becoming empty; "\opt\q\" ends as "/opt/q".
    std::replace(folder.begin(), folder.end(), u'\\', u'/');
    while (folder.size() > 1 && folder.back() == u'/') {
        folder.pop_back();
    }
    return folder;
}

} // namespace

mzCriticalSectionC* coreLoaderLock() {
    return &g_loaderLock;
}

std::u16string libraryFileName(std::u16string_view library) {
    const std::u16string suffix =
        u"." + expandSystemVariables(u"$OSDLLEXT", kVariableSourcePredefined);
    std::u16string name(library);
    // The size test must come first: the subtraction is unsigned and would wrap for a name shorter
    // than the suffix. With the suffix ".so", "KivoCore" becomes "KivoCore.so", and "KivoCore.so"
    // stays as it is.
    if (name.size() < suffix.size() ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
        name += suffix;
    }
    return name;
}

bool isUsableBaseFolder(std::u16string_view folder) {
    // Expects a folder with "/" separators, so "C:/q" is refused. A leading "$QUENTAR" that was
    // not expanded already fails on its first character; collectReferences catches a reference
    // further along the path.
    return !folder.empty() && folder.front() == u'/' && collectReferences(folder).empty();
}

KivoStartupLoader::KivoStartupLoader()
    : KivoStartupLoader(expandSystemVariables(u"$QUENTAR/bin/x86/64", 127)) {}

// m_folderUsable is worked out from the normalised m_baseFolder, so m_baseFolder must stay
// declared before it in the class.
KivoStartupLoader::KivoStartupLoader(std::u16string baseFolder)
    : m_baseFolder(normalisedFolder(std::move(baseFolder))),
      m_folderUsable(isUsableBaseFolder(m_baseFolder)) {}

void* KivoStartupLoader::loadLibraryInBaseDir(const std::u16string& library) {
    if (!m_folderUsable) {
        runtimeNote(kRuntimeErrorLevel,
                    u"core library: base folder refused (not absolute or unresolved): " +
                        m_baseFolder);
        return nullptr;
    }
    const std::u16string path = m_baseFolder + u"/" + libraryFileName(library);
    // The library runs as this process: only a file and folders that no one else may have
    // changed are loaded.
    const std::u16string untrusted = untrustedPathReason(path);
    if (!untrusted.empty()) {
        runtimeNote(kRuntimeErrorLevel, u"core library: refused " + path + u": " + untrusted);
        return nullptr;
    }
    // Counted after both refusals, so a refused folder or file leaves loadAttempts() unchanged,
    // while a load that the system rejects still counts.
    ++m_loadAttempts;
    std::string error;
    void* module = osLoadLibrary(osWideToMultiByte(osCodePage::System, path), &error);
    if (module == nullptr) {
        runtimeNote(kRuntimeErrorLevel,
                    u"core library: cannot load " + path + u": " + widen(error));
        return nullptr;
    }
    runtimeNote(kRuntimeNoteLevel, u"core library: loaded " + path);
    return module;
}

bool KivoStartupLoader::bindSymbol(const std::u16string& library, const char* symbol,
                                   coreSymbolCellT* cell) {
    mzCriticalSectionGuardC guard(&g_loaderLock);
    // Without a symbol the cell is not touched, which lets loadOnly pass null for both. The handle
    // is not recorded, so loadedPath does not learn of this load.
    if (symbol == nullptr) {
        return loadLibraryInBaseDir(library) != nullptr;
    }
    if (cell->load() != nullptr) {
        return true;
    }
    // A null handle is stored like any other. If the first request for a library fails, the second
    // finds the entry, skips the load and answers false below.
    auto entry = m_libraries.find(library);
    if (entry == m_libraries.end()) {
        entry = m_libraries.emplace(library, loadLibraryInBaseDir(library)).first;
    }
    if (entry->second == nullptr) {
        return false;
    }
    void* address = osLibrarySymbol(entry->second, symbol);
    if (address != nullptr) {
        cell->store(address);
    }
    return address != nullptr;
}

std::u16string KivoStartupLoader::loadedPath(const std::u16string& library) const {
    mzCriticalSectionGuardC guard(&g_loaderLock);
    auto entry = m_libraries.find(library);
    if (entry == m_libraries.end() || entry->second == nullptr) {
        return {};
    }
    // Put together again, as the table holds handles only; it must stay the same expression as in
    // loadLibraryInBaseDir, or the notes would name another file.
    return m_baseFolder + u"/" + libraryFileName(library);
}

void KivoStartupLoader::noteReplacedService(const std::u16string& library, const char* symbol) {
    mzCriticalSectionGuardC guard(&g_loaderLock);
    // An empty path covers both a library that was never requested and one whose load failed;
    // neither is counted.
    const std::u16string path = loadedPath(library);
    if (path.empty()) {
        return;
    }
    ++m_replacedServices[library];
    runtimeNote(kRuntimeErrorLevel, u"core library: " + path + u" lacks " + widen(symbol) +
                                        u"; the local replacement is used");
}

uint32_t KivoStartupLoader::replacedServices(const std::u16string& library) const {
    mzCriticalSectionGuardC guard(&g_loaderLock);
    auto entry = m_replacedServices.find(library);
    return entry != m_replacedServices.end() ? entry->second : 0;
}

bool KivoStartupLoader::loadOnly(const std::u16string& library) {
    return bindSymbol(library, nullptr, nullptr);
}

bool bindCoreSymbol(const char* symbol, coreSymbolCellT* cell) {
    // The null test belongs first, since a caller that only wants the library loaded may pass no
    // cell.
    if (cell != nullptr && cell->load() != nullptr) {
        return true;
    }
    return bindLibrarySymbol(kCoreLibrary, symbol, cell);
}

bool bindLibrarySymbol(const std::u16string& library, const char* symbol, coreSymbolCellT* cell) {
    // Taken before instance(), whose first call constructs the loader and expands variables. That
    // keeps the order loader lock, then environment lock.
    mzCriticalSectionGuardC guard(&g_loaderLock);
    return KivoStartupLoader::instance()->bindSymbol(library, symbol, cell);
}

void fatalStartupError(const char* text) {
    osMessageBox(text != nullptr ? text : "", "Fatal KIVO Startup Error");
}

bool coreServiceBind(const char16_t* library, const char* symbol, coreSymbolCellT* cell,
                     KivoStartupLoader* loader) {
    // A loader passed in replaces the process's loader entirely, and instance() is then not
    // called; bindSymbol takes the lock itself.
    if (loader != nullptr) {
        return loader->bindSymbol(library, symbol, cell);
    }
    return bindLibrarySymbol(library, symbol, cell);
}

void coreServiceNoteReplaced(const char16_t* library, const char* symbol,
                             KivoStartupLoader* loader) {
    mzCriticalSectionGuardC guard(&g_loaderLock);
    (loader != nullptr ? loader : KivoStartupLoader::instance())
        ->noteReplacedService(library, symbol);
}

// The message goes out once per service and process: a getter is called for every value
// operation, and a box per call would flood the user (and hang an unattended run).
void coreServiceReportMissing(const char* symbol, std::atomic<bool>* reported) {
    const std::string message = std::string("Error Load Service:") + symbol;
    // exchange sets the flag and returns its former value in one step, so of several threads
    // arriving together just one sees false and shows the box. The others fall through to the
    // note.
    if (!reported->exchange(true)) {
        fatalStartupError(message.c_str());
        return;
    }
    runtimeNote(kRuntimeErrorLevel, widen(message));
}
