// Test helpers for the plug-in as a loaded library (see loadedPluginC.h).

#include "loadedPluginC.h"

#include "nxstandin/TestControl.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <fcntl.h>

namespace loadTimeTest {

namespace {

// The names that clearNxVariables takes out of NX's table; productEnvironmentC also guards the
// same names in the process environment, so a name added here is covered in both places.
const char* const kProductVariables[] = {"QUENTAR", "QUENTAR_SETUP", "QUENTAR_DATA",
                                         "QUENTAR_SITESETUP", "QUENTAR_USER"};

void clearNxVariables() {
    for (const char* name : kProductVariables) {
        nxstandin::testctl::setVariable(name, std::nullopt);
    }
}

// Matches the plain function pointer that vormnxDescribeLoad takes, with the vector passed as
// context. The text is copied into a string, so it only has to last for the call.
void collectLine(void* context, const char* text) {
    static_cast<std::vector<std::string>*>(context)->push_back(text);
}

} // namespace

std::filesystem::path testPluginFile() {
    return VORMNX_TEST_PLUGIN;
}

std::filesystem::path productFolder() {
    return VORMNX_QUENTAR_DIR;
}

// m_folder is declared before m_plugin, so the folder exists when the path in it is formed. The
// link keeps the plug-in's own file name.
pluginFolderC::pluginFolderC() : m_plugin(m_folder.file(testPluginFile().filename().string())) {
    std::filesystem::create_symlink(testPluginFile(), m_plugin);
}

void pluginFolderC::writeStartEnv(const std::string& content) const {
    (void)testSupport::writeFileBytes(startEnv(), content);
}

loadedPluginC::loadedPluginC(const std::filesystem::path& plugin) : m_path(plugin) {
    // RTLD_NOW resolves undefined functions here, so an unresolved one shows as a failed load and
    // not in a later call; RTLD_LOCAL keeps the plug-in's symbols from serving libraries loaded
    // afterwards.
    m_handle = dlopen(plugin.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (m_handle == nullptr) {
        // Copied at once, because a later dl call may overwrite or clear the message.
        m_error = dlerror();
    }
}

loadedPluginC::~loadedPluginC() {
    (void)unload();
}

void* loadedPluginC::rawSymbol(const char* name) const {
    return m_handle != nullptr ? dlsym(m_handle, name) : nullptr;
}

std::map<std::string, std::string> loadedPluginC::describe() const {
    std::vector<std::string> lines;
    using describeFn = void(void (*)(void*, const char*), void*);
    // Without a handle or without this export the symbol is null, and the answer is an empty map.
    if (auto* describeLoad = symbol<describeFn>("vormnxDescribeLoad")) {
        describeLoad(&collectLine, &lines);
    }
    std::map<std::string, std::string> account;
    for (const std::string& line : lines) {
        // Splits at the first ": " only: "a: b: c" gives key "a" and value "b: c". A line without
        // the separator is dropped, and a repeated key keeps its last value.
        const size_t colon = line.find(": ");
        if (colon != std::string::npos) {
            account[line.substr(0, colon)] = line.substr(colon + 2);
        }
    }
    return account;
}

bool loadedPluginC::unload() {
    if (m_handle != nullptr) {
        dlclose(m_handle);
        m_handle = nullptr;
    }
    // RTLD_NOLOAD loads nothing: it answers a handle only if the library is still in the process.
    // That handle counts as a further reference, so it is closed again before answering false.
    void* still = dlopen(m_path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (still != nullptr) {
        dlclose(still);
        return false;
    }
    return true;
}

nxVariableC::nxVariableC(std::string name, const std::string& value) : m_name(std::move(name)) {
    nxstandin::testctl::setVariable(m_name, value);
}

nxVariableC::~nxVariableC() {
    nxstandin::testctl::setVariable(m_name, std::nullopt);
}

productEnvironmentC::productEnvironmentC() {
    for (const char* name : kProductVariables) {
        m_guards.push_back(std::make_unique<testSupport::scopedEnvironmentC>(name, std::nullopt));
    }
    for (const char* name : {"QUENTAR_INSTALLDIR", "QUENTAR_NOSTARTENV", "ENABLE_BASELOG"}) {
        m_guards.push_back(std::make_unique<testSupport::scopedEnvironmentC>(name, std::nullopt));
    }
    clearNxVariables();
}

// The body runs before the members are destroyed, so NX's table is cleared while the environment
// guards still stand.
productEnvironmentC::~productEnvironmentC() {
    clearNxVariables();
}

stderrCaptureC::stderrCaptureC() {
    // Text buffered before the capture goes to the old stream; otherwise it would end up in the
    // file.
    std::fflush(stderr);
    const int file = open(m_folder.file("stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    m_saved = dup(STDERR_FILENO);
    dup2(file, STDERR_FILENO);
    close(file);
}

stderrCaptureC::~stderrCaptureC() {
    (void)finish();
}

std::string stderrCaptureC::finish() {
    if (m_saved >= 0) {
        // Flushed while the descriptor still points to the file, so that buffered text belongs to
        // the capture.
        std::fflush(stderr);
        dup2(m_saved, STDERR_FILENO);
        close(m_saved);
        // Marks the capture as ended: a second finish(), or the destructor after it, skips the
        // restore and answers the text already kept.
        m_saved = -1;
        m_text = testSupport::readFileBytes(m_folder.file("stderr"));
    }
    return m_text;
}

} // namespace loadTimeTest
