// Path texts in the grammar the product writes them in (Windows style: "/" or "\" between
// components, drive letters, "\\server" roots) and the file-system questions and operations on
// them. Texts are UTF-16; the file system sees each path with every "\" turned into "/".
#pragma once

#include <string>
#include <string_view>
#include <system_error>

// ---- the grammar (no file-system access) -------------------------------------------------

// The component's text joined to the path: a component with a root (a separator first, or a
// drive letter and ':') replaces the path; otherwise a separator goes between the two when the
// path has a file-name part: the separator the path uses last, the platform's own ("/") when it
// has none. An empty path gives the component alone.
std::u16string osPathAppend(std::u16string_view path, std::u16string_view component);
// The last component: what follows the last separator behind the root ("" for "C:\temp\").
std::u16string osPathFileName(std::u16string_view path);
// The last component's part behind its last dot, without the dot. A component whose only dot
// is its first character (".profile"), or that is "." or "..", has none ("").
std::u16string osPathExtension(std::u16string_view path);
// The last component without its extension and that extension's dot (".profile" stays).
std::u16string osPathStem(std::u16string_view path);
// The path with its extension (and dot) removed and the new one appended, with a dot put in
// front when it is not empty and has none: "log" and ".log" give the same path.
std::u16string osPathReplaceExtension(std::u16string_view path, std::u16string_view extension);
// The path without its last component and the separators before it; a root stays itself
// ("C:\temp\a.txt" -> "C:\temp", "C:\temp" -> "C:\", "a" -> "").
std::u16string osPathParent(std::u16string_view path);

// ---- the file system ------------------------------------------------------------------------

// The form in which the file system takes the path: every "\" turned into "/", in UTF-8.
std::string osNativePath(std::u16string_view path);

enum class osPathKindE { Missing, File, Folder, Other };

// What the path names, following links. A missing path (or one below a file) is Missing; any
// other failure of the status query throws std::filesystem::filesystem_error with the
// operation name "exists".
osPathKindE osPathKind(std::u16string_view path);
// True when the path is a folder with at least one entry; false for anything else.
bool osFolderHasEntries(std::u16string_view path);

// Each operation below answers whether it did its work; when it did not, *error tells why
// (cleared when there was simply nothing to do).

// Removes a file, a link or an empty folder; a folder with entries is refused
// (directory_not_empty). A missing path is nothing to do.
bool osRemoveFileOrEmptyFolder(std::u16string_view path, std::error_code* error);
// Removes a file or link, or a folder with everything in it (links are removed, never
// followed). A missing path is nothing to do.
bool osRemoveAll(std::u16string_view path, std::error_code* error);
// Copies a regular file to target, replacing a file there; a source that is no regular file
// or a target that is a folder is refused.
bool osCopyFile(std::u16string_view source, std::u16string_view target, std::error_code* error);
// Creates one folder level. An existing folder is nothing to do.
bool osCreateFolder(std::u16string_view path, std::error_code* error);

// The absolute path with links and "." or ".." resolved (with "/" separators); throws
// std::filesystem::filesystem_error with the operation name "canonical" when the path does not
// exist or cannot be resolved.
std::u16string osCanonicalPathText(std::u16string_view path);

// The folder for temporary files: TMP, else TEMP, else the system's temporary folder.
std::u16string osTemporaryFolder();
// Creates a new empty file in folder, named prefix + six unique characters + extension (a dot
// put in front when the extension has none), atomically and readable and writable by the user
// only, and answers its path (folder, separator, name); empty with *error set on failure.
std::u16string osCreateTemporaryFile(std::u16string_view folder, std::u16string_view prefix,
                                     std::u16string_view extension, std::error_code* error);
