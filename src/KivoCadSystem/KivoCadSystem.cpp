// The KivoCadSystem utilities: each computes its result from path values, the module paths,
// the resolver or the string service, then leaves its trace record.

#include "KivoCadSystem/KivoCadSystem.h"

#include "runtime/base/modulesGlobal.h"
#include "runtime/com/mzComAutoResource.h"
#include "runtime/com/mzComEnvC.h"
#include "runtime/com/mzComPathC.h"
#include "runtime/com/mzLogChannel.h"

#include <string>

namespace KivoCadSystem {

namespace {

mzComStringC fromUnits(const std::u16string& units) {
    return mzComStringC(units.c_str(), static_cast<int32_t>(units.size()));
}

// A yes/no result as the trace records write it.
const char* digit(bool answer) {
    return answer ? "1" : "0";
}

} // namespace

bool fileExists(const mzComStringC& path) {
    const mzComPathC value(path);
    const bool result = value.exists() && value.isFile();
    MZ_LOG_TRACE("FileExists:" + path + "=" + digit(result));
    return result;
}

bool pathExists(const mzComStringC& path) {
    const mzComPathC value(path);
    const bool result = value.exists() && value.isFolder();
    MZ_LOG_TRACE("PathExists:" + path + "=" + digit(result));
    return result;
}

// The path service's removal takes a file or an empty folder only: a folder with entries
// survives whatever the file system answers about it.
bool deleteFile(const mzComStringC& path) {
    const bool result = mzComPathC(path).remove();
    MZ_LOG_TRACE("deleteFile:" + path + "=" + digit(result));
    return result;
}

bool copyFile(const mzComStringC& source, const mzComStringC& target) {
    const bool result = mzComPathC(source).copyTo(target);
    MZ_LOG_TRACE("CopyFile:" + source + "->" + target + "=" + digit(result));
    return result;
}

mzComStringC resolveEnvironment(const mzComStringC& text) {
    MZ_LOG_TRACE("Resolve Input =" + text);
    mzComStringC result = resolveReferences(text, kResolveAllSources);
    if (result.handle() == 0) {
        result = text; // no resolver: the text stays as it is
    }
    MZ_LOG_TRACE("Resolve Output=" + result);
    return result;
}

mzComStringC translateString(const mzComStringC& text) {
    // The module names its domain itself: the library's file name ("libvormnx.so") is not the
    // name its catalogues are registered under.
    const mzComStringC result = text.translate(mzComStringC(kModuleTranslationDomain));
    MZ_LOG_TRACE("Translate '" + text + "'->'" + result + "'");
    return result;
}

mzComStringC currentModulName() {
    const mzComStringC result = fromUnits(std::u16string(ownModuleFileName()));
    MZ_LOG_TRACE("CurrentModulName=" + result);
    return result;
}

mzComStringC currentModulPath() {
    const mzComStringC result = fromUnits(ownModulePath());
    MZ_LOG_TRACE("CurrentModulPath=" + result);
    return result;
}

} // namespace KivoCadSystem
