// Module paths and the module registry: the file of the module (executable or library) that
// holds any code address, the plug-in's own file, the executable's file, and the platform
// constants published as OSNAME and OSDLLEXT.
#pragma once

#include "runtime/base/mzCriticalSectionC.h"
#include "runtime/base/mzSingletonT.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

// The process-wide cache of loaded modules, keyed by base address (the module's handle on this
// platform). A lookup that falls outside every known module enumerates the loaded modules once
// and tries again; a refresh also replaces a module that another one took the place of. Any
// thread may call; m_lock guards both maps.
class modulesGlobal : public mzSingletonT<modulesGlobal, 0> {
public:
    // The full path of the module that holds the address, empty when none does.
    std::u16string lookupPath(const void* address, bool refreshAllowed);

private:
    friend mzSingletonT<modulesGlobal, 0>;
    struct moduleS {
        uint64_t m_size;
        std::string m_platformPath;
    };

    modulesGlobal() = default;
    ~modulesGlobal() { criticalSectionDelete(&m_lock); }
    modulesGlobal(const modulesGlobal&) = delete;
    modulesGlobal& operator=(const modulesGlobal&) = delete;

    void refresh();

    mzCriticalSectionC m_lock{};
    std::map<uintptr_t, moduleS> m_modules;      // by base address
    std::map<uintptr_t, std::u16string> m_paths; // filled on first lookup of a module
};

// modulesGlobal::lookupPath with refresh allowed.
std::u16string modulePathOfAddress(const void* address);
// Copies that path into the buffer, cut to capacity - 1 units and zero-terminated (an empty
// text for an address in no module). Does nothing when capacity is 0.
void moduleFileNameOfAddress(const void* address, char16_t* buffer, size_t capacity);
// The plug-in's own full path (the module this runtime is linked into), found once.
const std::u16string& ownModulePath();
// The part of ownModulePath behind its last "/" or "\".
std::u16string_view ownModuleFileName();
std::u16string executablePath();
// The part of the executable's path behind its last "/" or "\", whichever comes later.
std::u16string executableFileName();
// u"x86", the platform name the product's folders are named after.
std::u16string_view platformArchName();
// The file extension of loadable libraries here: u"so".
std::u16string platformLibraryExtension();
