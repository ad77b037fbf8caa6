// What the commands that start the plug-in share: NX's variables and the catalogue set up before
// the plug-in loads, and the plug-in loaded, started as NX starts it and ended again.
#pragma once

#include <string>

/// The variables a Windows session with NX installed has, each when the environment has none:
/// the product's setup folder (QUENTAR_SETUP, the build's), NX's STEP and IGES translator folders
/// (STEP214UG_DIR, IGES_DIR, below NX's base folder) and the session's temporary folder (TEMP and
/// TMP: TMPDIR, else /tmp).
void defaultSessionVariables();

/// NX's customer defaults of the site, from UGII/customer_defaults.def below NX's base folder
/// (UGII_BASE_DIR, else the build's "nxbase"): one NAME=VALUE per line, "#" lines and blank lines
/// ignored; no file, no defaults. False, with the file and line written, for a line of another
/// form.
bool loadCustomerDefaults();

/// Installs the catalogue over the files of folder (the default one when empty); false, with
/// the reason written, when it cannot be.
bool installCatalogue(const std::string& folder);

/// The plug-in loaded and started (ufsta) for one command, ended (ufusr_cleanup), its catalogue
/// and NX session let go of and unloaded by the destructor.
class startedPluginC {
public:
    explicit startedPluginC(const std::string& plugin);
    ~startedPluginC();
    startedPluginC(const startedPluginC&) = delete;
    startedPluginC& operator=(const startedPluginC&) = delete;

    /// Whether the plug-in loaded and joined the catalogue (else the reason was written).
    bool started() const { return m_started; }

private:
    void* m_module = nullptr;
    bool m_started = false;
};
