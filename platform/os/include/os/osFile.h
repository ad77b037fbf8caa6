// Files: appending with exclusive access (the Linux form of a Windows file opened without
// sharing; exclusion holds between all writers that open through here, in this process and in
// others), reading a whole file together with its owner and permissions, and path queries.
// Paths are UTF-8.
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
