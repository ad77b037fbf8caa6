// The process environment of os/osEnvironment.h over the C library's environment.

#include "os/osEnvironment.h"

#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <unistd.h>

// Reads and changes the process environment and derives the user's language and standard folders
// from it. An empty variable counts as unset for the language and folders, while the plain lookup
// returns it as an empty string. Lookups ignoring case try the exact name first and only then walk
// the raw list of entries.
extern char** environ;

namespace {

char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Both texts must have at least length characters, since no terminator is looked for.
bool equalIgnoringCase(const char* a, const char* b, size_t length) {
    for (size_t i = 0; i < length; ++i) {
        if (asciiLower(a[i]) != asciiLower(b[i])) {
            return false;
        }
    }
    return true;
}

std::string withTrailingSlash(std::string folder) {
    if (folder.empty() || folder.back() != '/') {
        folder.push_back('/');
    }
    return folder;
}

std::string homeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
        return home;
    }
    // Without a usable HOME, the password database entry of the real user id is asked; an empty
    // string means neither knew a folder.
    const passwd* user = getpwuid(getuid());
    return user != nullptr && user->pw_dir != nullptr ? user->pw_dir : "";
}

} // namespace

std::optional<std::string> osGetEnvironmentVariable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) {
        return std::nullopt;
    }
    return std::string(value);
}

bool osSetEnvironmentVariable(const char* name, const char* value) {
    // Entries are stored as "name=value", so an empty name or one containing '=' could not be
    // found again.
    if (name[0] == '\0' || std::strchr(name, '=') != nullptr) {
        return false;
    }
    return setenv(name, value, 1) == 0;
}

std::string osUserLanguage() {
    // The first non-empty variable decides, even if it leads to an empty answer.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value == nullptr || value[0] == '\0') {
            continue;
        }
        // Cuts at the territory, encoding or modifier: "de_DE.UTF-8" gives "de", and "C.UTF-8"
        // gives "c", which is answered as no language.
        std::string language(value, std::strcspn(value, "_.@"));
        for (char& c : language) {
            c = asciiLower(c);
        }
        return language == "c" || language == "posix" ? std::string() : language;
    }
    return {};
}

void osUnsetEnvironmentVariable(const char* name) {
    unsetenv(name);
}

std::optional<std::string> osGetEnvironmentVariableIgnoringCase(const char* name) {
    if (std::optional<std::string> exact = osGetEnvironmentVariable(name)) {
        return exact;
    }
    size_t length = std::strlen(name);
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        const char* text = *entry;
        // The length is tested before text[length] is read, and the '=' there ensures a whole-name
        // match: "path" finds "PATH=..." but not "PATHEXT=...".
        if (std::strlen(text) > length && text[length] == '=' &&
            equalIgnoringCase(text, name, length)) {
            return std::string(text + length + 1);
        }
    }
    return std::nullopt;
}

std::string osSpecialFolder(osSpecialFolderE folder) {
    switch (folder) {
    case osSpecialFolderE::SystemRoot:
        return "/";
    case osSpecialFolderE::SystemTemp: {
        const char* temp = std::getenv("TMPDIR");
        return withTrailingSlash(temp != nullptr && temp[0] != '\0' ? temp : "/tmp");
    }
    case osSpecialFolderE::UserAppData: {
        const char* config = std::getenv("XDG_CONFIG_HOME");
        if (config != nullptr && config[0] != '\0') {
            return config;
        }
        std::string home = homeFolder();
        // An unknown home stays empty rather than becoming "/.config" at the root.
        return home.empty() ? home : home + "/.config";
    }
    }
    return {};
}
