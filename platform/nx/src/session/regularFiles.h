// Reading the files NX opens (part files, seed and template parts, foreign files): only a
// regular file of bounded size is read. A pipe, a device or a folder in a part's place is
// refused before anything is read from it, so it can neither block a run nor fill its memory.
#pragma once

#include <cstdint>
#include <string>

namespace nxstandin {

// The largest file NX reads as a part or a foreign file.
inline constexpr uint64_t kMaxReadFileBytes = uint64_t{1} << 30;

/* The whole content of the regular file at path. A missing file throws NX_ERR_FILE_NOT_FOUND;
   anything else that is no regular file, a file larger than maxBytes or one that cannot be
   read throws code, naming the file and what is wrong with it. */
std::string readRegularFile(const std::string& path, int code,
                            uint64_t maxBytes = kMaxReadFileBytes);

/* The checks of readRegularFile without the read, for a reader that opens the file by name. */
void checkRegularFile(const std::string& path, int code, uint64_t maxBytes = kMaxReadFileBytes);

/* Up to count first bytes of a regular file; "" for anything else, without blocking. */
std::string headOfRegularFile(const std::string& path, size_t count);

} // namespace nxstandin
