// The process environment: lookup (exact, or ignoring letter case as on Windows), setting and
// removal of variables, and the special folders. Names and values are 8-bit text (UTF-8 here).
#pragma once

#include <optional>
#include <string>

// The variable's value, or nothing when it is not set (an empty value is a value).
std::optional<std::string> osGetEnvironmentVariable(const char* name);
// Sets or replaces the variable. Answers false for a name that is empty or holds '='.
bool osSetEnvironmentVariable(const char* name, const char* value);
void osUnsetEnvironmentVariable(const char* name);
// The variable whose name equals the given one ignoring the case of ASCII letters: an exact
// match when there is one, else the first such entry of the environment; nothing when none.
std::optional<std::string> osGetEnvironmentVariableIgnoringCase(const char* name);

// The language of the user's messages as its lower-case code ("de", "en"): the first of
// LC_ALL, LC_MESSAGES and LANG that is set and not empty, up to its territory, code set or
// modifier ("de_AT.UTF-8" gives "de"). Empty when none is set, and for the neutral "C" and
// "POSIX".
std::string osUserLanguage();

// The folders Windows computes for the system and the user, in their Linux forms.
enum class osSpecialFolderE {
    SystemRoot,  // "/"
    SystemTemp,  // $TMPDIR or "/tmp", always with a trailing "/"
    UserAppData, // $XDG_CONFIG_HOME or the home folder's ".config"; empty without a home
};
std::string osSpecialFolder(osSpecialFolderE folder);
