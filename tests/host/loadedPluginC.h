// Test helpers for the plug-in as a loaded library: a copy of it placed in a folder of its own
// (with or without a start.env beside it), loading and unloading it as a host does, and the
// guards of NX's variables and of the product's environment.
#pragma once

#include "testSupport.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace loadTimeTest {

// The plug-in built for these tests (the product with the test hooks) and the product folder
// of the build, which holds the stand-in core library and tree service.
std::filesystem::path testPluginFile();
std::filesystem::path productFolder();

// A folder of its own holding a link to the test plug-in, so that the start.env search starts
// there; writeStartEnv puts a start.env beside the plug-in.
class pluginFolderC {
public:
    pluginFolderC();
    const std::filesystem::path& plugin() const { return m_plugin; }
    std::filesystem::path startEnv() const { return m_folder.file("start.env"); }
    void writeStartEnv(const std::string& content) const;
    std::filesystem::path file(const std::string& name) const { return m_folder.file(name); }

private:
    testSupport::tempFolderC m_folder;
    std::filesystem::path m_plugin;
};

// The plug-in loaded with dlopen (which runs its load-time initialisation) until unload() or
// destruction.
class loadedPluginC {
public:
    explicit loadedPluginC(const std::filesystem::path& plugin);
    ~loadedPluginC();
    loadedPluginC(const loadedPluginC&) = delete;
    loadedPluginC& operator=(const loadedPluginC&) = delete;

    bool isLoaded() const { return m_handle != nullptr; }
    const std::string& error() const { return m_error; }
    // An exported function of the plug-in; null when it has none.
    template <class F> F* symbol(const char* name) const {
        return reinterpret_cast<F*>(rawSymbol(name));
    }
    // The plug-in's account of its start (vormnxDescribeLoad), by the text before ": ".
    std::map<std::string, std::string> describe() const;
    // Closes the handle; true when the library is gone from the process afterwards.
    bool unload();

private:
    void* rawSymbol(const char* name) const;

    std::filesystem::path m_path;
    void* m_handle = nullptr;
    std::string m_error;
};

// NX's variable (the stand-in's table) set for the guard's life, then removed from the table.
class nxVariableC {
public:
    nxVariableC(std::string name, const std::string& value);
    ~nxVariableC();
    nxVariableC(const nxVariableC&) = delete;
    nxVariableC& operator=(const nxVariableC&) = delete;

private:
    std::string m_name;
};

// The product's variables (the five NX copies, QUENTAR_INSTALLDIR, QUENTAR_NOSTARTENV and
// ENABLE_BASELOG) removed from the process environment and from NX's table while it lives.
class productEnvironmentC {
public:
    productEnvironmentC();
    ~productEnvironmentC();
    productEnvironmentC(const productEnvironmentC&) = delete;
    productEnvironmentC& operator=(const productEnvironmentC&) = delete;

private:
    std::vector<std::unique_ptr<testSupport::scopedEnvironmentC>> m_guards;
};

// What the standard error stream receives while it lives.
class stderrCaptureC {
public:
    stderrCaptureC();
    ~stderrCaptureC();
    stderrCaptureC(const stderrCaptureC&) = delete;
    stderrCaptureC& operator=(const stderrCaptureC&) = delete;
    // Ends the capture (once) and answers what was written.
    std::string finish();

private:
    testSupport::tempFolderC m_folder;
    int m_saved = -1;
    std::string m_text;
};

} // namespace loadTimeTest
