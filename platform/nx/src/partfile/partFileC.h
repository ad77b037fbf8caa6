// The part file: one JSON document per part (two-space indent, fixed key order, so the same
// content always gives the same bytes). Only this folder reads or writes it.
#pragma once

#include "session/attributeC.h"
#include "session/partStateC.h"

#include <memory>
#include <string>
#include <vector>

namespace nxstandin {

/* A part file name as this file system takes it: NX reads "\" in a file name as a separator,
   as it reads "/", so every "\" becomes "/" ("out\plate.prt" is plate.prt in the folder out). */
std::string partFileSystemName(std::string name);

/* The file text of a part's content. */
std::string partFileText(const partStateC& state);

/* Writes the text atomically (a new temporary file that is never a link, then a rename, see
   replacedFileC); a failure throws NX_ERR_PART_WRITE_FAILED and leaves an existing file as it
   was. No other file beside it is touched, whatever its name. */
void writePartFile(const std::string& path, const partStateC& state);

/* Reads a part file into a fresh state whose records have no tags yet. A missing file throws
   NX_ERR_FILE_NOT_FOUND; anything that is not a part file NX_ERR_NOT_A_PART_FILE with the
   file and the offending key in the detail. */
std::shared_ptr<partStateC> readPartFile(const std::string& path);

/* The part's own attributes, read from the file without loading the part. */
std::vector<attributeC> readPartFileAttributes(const std::string& path);

/* A host program's note in the part file on disk (what made the file, say): written in place
   (atomically, as writePartFile writes) without loading the part, and read back the same way
   ("" when the file holds none). NX's own calls neither read nor keep it, so a part saved again
   drops it. Either throws as parsing a part file does (NX_ERR_NOT_A_PART_FILE ...), the write
   NX_ERR_PART_WRITE_FAILED when the file cannot be replaced. */
void writePartFileNote(const std::string& path, const std::string& note);
std::string readPartFileNote(const std::string& path);

} // namespace nxstandin
