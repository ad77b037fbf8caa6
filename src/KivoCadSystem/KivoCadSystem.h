// The file, path and environment utilities through which the plug-in asks its file-system
// and environment questions: thin compositions of path values, module paths, the resolver and
// the string service, each leaving one trace record of its arguments and result.
#pragma once

#include "runtime/com/mzComStringC.h"

/// Free functions, safe on any thread (each makes its own path value). Every function writes
/// one trace record on the program's channel at level 5000 (none is built when the channel's
/// threshold is above 5000); a negative answer is no error. Errors of the path service pass
/// through (the local path service throws the platform's file-system error when the file
/// system cannot answer a question).
namespace KivoCadSystem {

/// True when the path names an existing file. Trace "FileExists:" path "=" 1 or 0.
bool fileExists(const mzComStringC& path);
/// True when the path names an existing folder. Trace "PathExists:" path "=" 1 or 0.
bool pathExists(const mzComStringC& path);
/// Removes the file, link or empty folder at path; a folder with entries is left as it is
/// (false), its contents are never deleted. Trace "deleteFile:" path "=" 1 or 0.
bool deleteFile(const mzComStringC& path);
/// Copies the file source to the target path (replacing a file there); false for a missing
/// source. Trace "CopyFile:" source "->" target "=" 1 or 0.
bool copyFile(const mzComStringC& source, const mzComStringC& target);
/// The text with its environment references ("%QUENTAR_SETUP%", "$QUENTAR_USER") expanded by
/// the core library's resolver from all variable sources (63); the text unchanged when the
/// resolver cannot be had. Traces "Resolve Input =" text before and "Resolve Output=" result
/// after.
mzComStringC resolveEnvironment(const mzComStringC& text);
/// The text translated in the plug-in's own translation domain, the one the module registers
/// its catalogues under (kModuleTranslationDomain, whatever the library file is called); the
/// text itself when it has no translation. Trace "Translate '" text "'->'" result "'".
mzComStringC translateString(const mzComStringC& text);
/// The file name of the plug-in's own module. Trace "CurrentModulName=" name.
mzComStringC currentModulName();
/// The full path of the plug-in's own module. Trace "CurrentModulPath=" path.
mzComStringC currentModulPath();

} // namespace KivoCadSystem
