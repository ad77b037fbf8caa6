// Files: appending with exclusive access (the Linux form of a Windows file opened without
// sharing; exclusion holds between all writers that open through here, in this process and in
// others), reading a whole file together with its owner and permissions, path queries, and the
// files a program keeps for itself in a folder others share: opened without following a link
// or waiting on a FIFO, made new under unpredictable names, each one told to a watcher before
// it is made. Paths are UTF-8.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Opens the file named by the UTF-8 path for appending, creating it when missing, and takes
// the exclusive lock on it without waiting. Answers -1 when the file cannot be opened or
// another writer holds it; the caller decides whether and when to try again.
int32_t osOpenExclusiveAppend(const char* path);
// Appends all bytes; answers false when the file refused some of them.
bool osWriteFile(int32_t file, const void* bytes, size_t size);
// Closes the file and releases its lock.
void osCloseFile(int32_t file);

// What a path names, who owns it and who may write it.
struct osFileInfoS {
    uint32_t m_ownerId;
    bool m_writableByOthers; // writable by its group or by everyone
    bool m_exists;
    bool m_isRegular; // a regular file: no folder, FIFO, socket or device
    bool m_isSticky;  // a folder whose entries only their owners may remove or rename
    uint64_t m_size;  // bytes of a regular file
};

// Reads the whole regular file into bytes and describes the file it read (the same open file,
// so the description cannot belong to another one). Opens without blocking, so a FIFO or
// device in the file's place cannot hang the caller. Answers false when the path names no
// readable regular file; m_exists with m_isRegular false then tells one that is something else.
// A file of more than maxBytes is not read (false, m_size tells its length), so a caller with a
// bound allocates nothing for a file that is too large.
bool osReadFile(const char* path, std::string* bytes, osFileInfoS* info,
                uint64_t maxBytes = UINT64_MAX);
// Describes what the path names, links followed; false (m_exists false) when nothing.
bool osDescribePath(const char* path, osFileInfoS* info);
// True when the path names an existing file or folder.
bool osPathExists(const char* path);
// The absolute path with every link and "." or ".." resolved; empty when it does not exist.
std::string osCanonicalPath(const char* path);
// The id of the user the process runs as (0 is the administrator).
uint32_t osCurrentUserId();

// ---- a program's own files in a shared folder -----------------------------------------------

// What stands at a path itself (a link is a link, whatever it points at).
enum class osEntryKindE : int32_t { None, Regular, Folder, Link, Fifo, Device, Socket };
osEntryKindE osEntryKind(const char* path);

enum class osOwnOpenE : int32_t {
    Read,    // an existing regular file
    Rewrite, // created when missing, emptied when there; every write appends
};

// Opens the regular file at path as the mode says, never through a link at the path's end and
// never waiting on a FIFO or device: anything but a regular file there is refused, and so is a
// file to be rewritten that has a second name (a hard link, told as Link). Answers the
// descriptor (close it with osCloseFile), or -1 with *found telling what stands at the path
// (Regular or None when the system refused for its own reason: errno tells it).
int32_t osOpenOwnFile(const char* path, osOwnOpenE mode, osEntryKindE* found);
// The whole content of a regular file opened as osOpenOwnFile's Read; false when it is no
// regular file (*found tells what stands there), holds more than maxBytes or cannot be read.
bool osReadOwnFile(const char* path, std::string* bytes, osEntryKindE* found,
                   uint64_t maxBytes = UINT64_MAX);

// Told of each file and folder osCreateNewFile and osMakeNewFolder are about to make, before it
// is made (made false), and once more when a name was taken by something else and nothing was
// made there (made true is never told: a name told and not withdrawn may have been made). One
// watcher for the process; nullptr stops the telling.
using osCreationWatcherT = void (*)(const char* path, bool withdrawn);
void osSetCreationWatcher(osCreationWatcherT watcher);

// Makes a new file "<prefix><12 lower-case letters or digits><suffix>" in folder, open for
// writing: never an entry that was there (no link is followed, no FIFO opened), another name
// tried while one is taken. Answers the descriptor and *path, or -1 with errno set.
int32_t osCreateNewFile(const std::string& folder, const std::string& prefix,
                        const std::string& suffix, std::string* path);
// Makes a new folder "<prefix><12 lower-case letters or digits>" in folder (the user's alone),
// as osCreateNewFile makes a file; false with errno set when none could be made.
bool osMakeNewFolder(const std::string& folder, const std::string& prefix, std::string* path);
