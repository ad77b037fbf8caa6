// Files opened for appending with exclusive access: the Linux form of a Windows file opened
// without sharing. Exclusion holds between all writers that open through here, in this process
// and in others.
#pragma once

#include <cstddef>
#include <cstdint>

// Opens the file named by the UTF-8 path for appending, creating it when missing, and takes
// the exclusive lock on it without waiting. Answers -1 when the file cannot be opened or
// another writer holds it; the caller decides whether and when to try again.
int32_t osOpenExclusiveAppend(const char* path);
// Appends all bytes; answers false when the file refused some of them.
bool osWriteFile(int32_t file, const void* bytes, size_t size);
// Closes the file and releases its lock.
void osCloseFile(int32_t file);
