// Path texts of os/osPath.h: the Windows-style grammar on UTF-16 texts, and the file-system
// operations through std::filesystem on the texts' native form ("/" separators, UTF-8).

#include "os/osPath.h"

#include "os/osEnvironment.h"
#include "os/osText.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The separator of this platform's file system, put between a folder and a name when the folder's
// text shows none of its own ("out" and "plate.prt" give "out/plate.prt").
constexpr char16_t kPlatformSeparator = u'/';

// Both slashes count on input whatever the platform, so texts written in either style split alike.
bool isSeparator(char16_t unit) {
    return unit == u'/' || unit == u'\\';
}

bool isDriveLetter(char16_t unit) {
    return (unit >= u'A' && unit <= u'Z') || (unit >= u'a' && unit <= u'z');
}

// Length of the root name: "C:" or "\\server" (two separators and a name); 0 without one.
size_t rootNameLength(std::u16string_view path) {
    if (path.size() >= 2 && isDriveLetter(path[0]) && path[1] == u':') {
        return 2;
    }
    // The third unit must not be a separator: "///x" has no root name and is simply rooted. For
    // "\\server\share" the loop stops at 8, behind "\\server".
    if (path.size() >= 3 && isSeparator(path[0]) && isSeparator(path[1]) && !isSeparator(path[2])) {
        size_t end = 2;
        while (end < path.size() && !isSeparator(path[end])) {
            ++end;
        }
        return end;
    }
    return 0;
}

// Length of the whole root: the root name and the separators behind it.
size_t rootLength(std::u16string_view path) {
    // "C:\a" gives 3, "C:a" gives 2, "/a" gives 1, and a relative path gives 0.
    size_t end = rootNameLength(path);
    while (end < path.size() && isSeparator(path[end])) {
        ++end;
    }
    return end;
}

// Where the last component begins.
size_t fileNameStart(std::u16string_view path) {
    // The search never goes back into the root, so "C:plate.prt" answers 2. A path that ends in a
    // separator answers its own size, which means an empty name: "out/" gives 4.
    const size_t root = rootLength(path);
    for (size_t i = path.size(); i > root; --i) {
        if (isSeparator(path[i - 1])) {
            return i;
        }
    }
    return root;
}

// The position of the extension's dot inside a file name, npos when it has no extension.
size_t extensionDot(std::u16string_view name) {
    if (name == u"." || name == u"..") {
        return std::u16string_view::npos;
    }
    // The last dot decides, so "a.tar.gz" has the extension "gz". A name whose only dot comes
    // first, such as ".profile", has none. When there is no dot, rfind's npos passes through
    // unchanged.
    const size_t dot = name.rfind(u'.');
    return dot == 0 ? std::u16string_view::npos : dot;
}

// A leading separator already covers the server form; the comparison with 2 adds the drive form,
// since a server root name is at least 3 units long.
bool hasRoot(std::u16string_view path) {
    return !path.empty() && (isSeparator(path[0]) || rootNameLength(path) == 2);
}

// Every backslash becomes "/" before the file system sees the text, so a file whose name contains
// a backslash cannot be reached through these functions.
fs::path nativePath(std::u16string_view path) {
    std::u16string units(path);
    for (char16_t& unit : units) {
        if (unit == u'\\') {
            unit = u'/';
        }
    }
    return fs::path(osWideToMultiByte(osCodePage::Utf8, units));
}

std::u16string textOf(const fs::path& path) {
    return osMultiByteToWide(osCodePage::Utf8, path.native());
}

bool isMissing(const std::error_code& error) {
    // not_a_directory counts as missing too: when an earlier component is a file, nothing can
    // stand below it.
    return error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory;
}

} // namespace

std::u16string osPathAppend(std::u16string_view path, std::u16string_view component) {
    // A rooted component replaces the path instead of being joined to it: "out" and "/tmp/a" give
    // "/tmp/a".
    if (hasRoot(component) || path.empty()) {
        return std::u16string(component);
    }
    std::u16string joined(path);
    // A separator is added only behind a non-empty last component, so "out/" and "a" give "out/a"
    // without doubling it, and "C:" and "a" give "C:a", still relative to the drive.
    if (fileNameStart(path) < path.size()) {
        const size_t last = path.find_last_of(u"/\\");
        // Repeats the separator the path used last, so "a\b" and "c" give "a\b\c".
        joined += last == std::u16string_view::npos ? kPlatformSeparator : path[last];
    }
    return joined.append(component);
}

std::u16string osPathFileName(std::u16string_view path) {
    return std::u16string(path.substr(fileNameStart(path)));
}

std::u16string osPathExtension(std::u16string_view path) {
    const std::u16string_view name = path.substr(fileNameStart(path));
    const size_t dot = extensionDot(name);
    // The dot is left out. "plate." and "plate" both give an empty text, so the result does not
    // tell them apart.
    return dot == std::u16string_view::npos ? std::u16string()
                                            : std::u16string(name.substr(dot + 1));
}

std::u16string osPathStem(std::u16string_view path) {
    const std::u16string_view name = path.substr(fileNameStart(path));
    // Without an extension the count is npos, and substr then takes the whole name.
    return std::u16string(name.substr(0, extensionDot(name)));
}

std::u16string osPathReplaceExtension(std::u16string_view path, std::u16string_view extension) {
    const size_t start = fileNameStart(path);
    // The dot is counted from the start of the file name, hence start + dot below: for
    // "out/plate.prt" that is 4 + 5, which keeps "out/plate". A dot in a folder's name is never
    // taken for the extension's.
    const size_t dot = extensionDot(path.substr(start));
    std::u16string replaced(
        path.substr(0, dot == std::u16string_view::npos ? path.size() : start + dot));
    // "prt" and ".prt" have the same effect; an empty extension removes the old one together with
    // its dot.
    if (!extension.empty() && extension.front() != u'.') {
        replaced += u'.';
    }
    return replaced.append(extension);
}

std::u16string osPathParent(std::u16string_view path) {
    const size_t root = rootLength(path);
    // A bare root is its own parent, and an empty path stays empty, so a loop that climbs upwards
    // must stop when the text no longer changes.
    if (root == path.size()) {
        return std::u16string(path);
    }
    size_t end = fileNameStart(path);
    // Drops the separators in front of the last component but none of the root's: "out//plate.prt"
    // gives "out", while "C:\a" gives "C:\". A trailing separator counts as an empty last
    // component, so "out/plate/" gives "out/plate".
    while (end > root && isSeparator(path[end - 1])) {
        --end;
    }
    return std::u16string(path.substr(0, end));
}

std::string osNativePath(std::u16string_view path) {
    return nativePath(path).native();
}

osPathKindE osPathKind(std::u16string_view path) {
    const fs::path native = nativePath(path);
    std::error_code error;
    const fs::file_status status = fs::status(native, error);
    // Tested before the general error check, because status may also set error for a path that
    // does not exist. Links are followed, so a link to nothing is Missing.
    if (status.type() == fs::file_type::not_found || (error && isMissing(error))) {
        return osPathKindE::Missing;
    }
    if (error) {
        throw fs::filesystem_error("exists", native, error);
    }
    if (fs::is_regular_file(status)) {
        return osPathKindE::File;
    }
    return fs::is_directory(status) ? osPathKindE::Folder : osPathKindE::Other;
}

bool osFolderHasEntries(std::u16string_view path) {
    std::error_code error;
    const fs::path native = nativePath(path);
    if (!fs::is_directory(native, error)) {
        return false;
    }
    const fs::directory_iterator first(native, error);
    // The iterator skips "." and "..", so any first entry is a real one. A folder that cannot be
    // opened answers false, as an empty one does.
    return !error && first != fs::directory_iterator();
}

bool osRemoveFileOrEmptyFolder(std::u16string_view path, std::error_code* error) {
    error->clear();
    // remove(3) removes a file or an empty folder and never anything inside a folder.
    return fs::remove(nativePath(path), *error);
}

bool osRemoveAll(std::u16string_view path, std::error_code* error) {
    error->clear();
    const std::uintmax_t removed = fs::remove_all(nativePath(path), *error);
    // remove_all answers the number of entries removed, 0 when nothing stood there, and the
    // largest value on failure; only a real removal is true.
    return !*error && removed != 0 && removed != static_cast<std::uintmax_t>(-1);
}

bool osCopyFile(std::u16string_view source, std::u16string_view target, std::error_code* error) {
    error->clear();
    const fs::path from = nativePath(source);
    if (!fs::is_regular_file(from, *error)) {
        // Keeps an error from the query itself and supplies one only when the source exists but is
        // not a regular file.
        if (!*error) {
            *error = std::make_error_code(std::errc::invalid_argument);
        }
        return false;
    }
    return fs::copy_file(from, nativePath(target), fs::copy_options::overwrite_existing, *error);
}

bool osCreateFolder(std::u16string_view path, std::error_code* error) {
    error->clear();
    // False with a clear error means the folder was already there. Parents are not created; a
    // missing one is an error.
    return fs::create_directory(nativePath(path), *error);
}

std::u16string osCanonicalPathText(std::u16string_view path) {
    const fs::path native = nativePath(path);
    std::error_code error;
    // Needs the path to exist; links and ".." are resolved, and a failure is thrown rather than
    // returned.
    const fs::path resolved = fs::canonical(native, error);
    if (error) {
        throw fs::filesystem_error("canonical", native, error);
    }
    return textOf(resolved);
}

std::u16string osTemporaryFolder() {
    for (const char* name : {"TMP", "TEMP"}) {
        // A variable that is set but empty is passed over like an unset one, and TMP wins over
        // TEMP.
        if (const auto value = osGetEnvironmentVariable(name); value && !value->empty()) {
            return osMultiByteToWide(osCodePage::Utf8, *value);
        }
    }
    return osMultiByteToWide(osCodePage::Utf8, osSpecialFolder(osSpecialFolderE::SystemTemp));
}

std::u16string osCreateTemporaryFile(std::u16string_view folder, std::u16string_view prefix,
                                     std::u16string_view extension, std::error_code* error) {
    error->clear();
    std::u16string suffix(extension);
    if (!suffix.empty() && suffix.front() != u'.') {
        suffix.insert(suffix.begin(), u'.');
    }
    std::u16string name(prefix);
    name += u"XXXXXX";
    const std::u16string pattern = osPathAppend(folder, name + suffix);
    std::string native = nativePath(pattern).native();
    std::vector<char> buffer(native.begin(), native.end());
    // mkstemps overwrites the placeholders in place and needs a terminated, writable buffer.
    buffer.push_back('\0');
    // The suffix length must be in bytes, not UTF-16 units: ".é" is 2 units but 3 bytes.
    const std::string suffixBytes = osWideToMultiByte(osCodePage::Utf8, suffix);
    // mkstemps creates the file with O_CREAT | O_EXCL and mode 0600: no other party can get
    // in between choosing the name and owning the file.
    const int file = mkstemps(buffer.data(), static_cast<int>(suffixBytes.size()));
    if (file < 0) {
        *error = std::error_code(errno, std::generic_category());
        return {};
    }
    // Only the name is handed on; the empty file stays on disk for the caller to use and remove.
    close(file);
    // The pattern's six placeholders now hold the chosen characters (all ASCII).
    const size_t at = pattern.size() - suffix.size() - 6;
    // Starts from the pattern rather than the buffer, so the folder keeps the separators the
    // caller wrote.
    std::u16string made = pattern;
    // Both positions are counted from the end, one in units, the other in bytes with the final
    // null. For "éXXXXXX.prt" the pattern has 11 units, so at is 11 - 4 - 6 = 1; the buffer has 13
    // bytes, so reading starts at 13 - 1 - 4 - 6 = 2.
    for (size_t i = 0; i < 6; ++i) {
        made[at + i] =
            static_cast<char16_t>(buffer[buffer.size() - 1 - suffixBytes.size() - 6 + i]);
    }
    return made;
}
