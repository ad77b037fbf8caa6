// nxhost convert's account of the part files below the target: which ones a conversion wrote,
// which ones it found built before and kept, and the kept ones set aside for a rebuild
// (--overwrite) and put back when the rebuild fails.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

/// The part files (".prt", any case) below a folder with their time and size.
using partStampsT =
    std::map<std::string, std::pair<std::filesystem::file_time_type, std::uintmax_t>>;

partStampsT partFilesBelow(const std::string& folder);

/// The files of after that are new or changed since before, in path order.
std::vector<std::string> changedPartFiles(const partStampsT& before, const partStampsT& after);

/// The part files below folder that NX read from disk (opened, of the NX session's list of part
/// files read) and that are not among written, each once, in the order read.
std::vector<std::string> keptPartFiles(const std::vector<std::string>& read,
                                       const std::string& folder,
                                       const std::vector<std::string>& written);

/// Part files moved aside for a rebuild: restore() puts each back over whatever the rebuild left
/// there, discard() removes them; the destructor restores what was neither restored nor
/// discarded.
class setAsideFilesC {
public:
    setAsideFilesC() = default;
    ~setAsideFilesC();
    setAsideFilesC(const setAsideFilesC&) = delete;
    setAsideFilesC& operator=(const setAsideFilesC&) = delete;

    /// Moves each file aside; false, with *error naming the file and the reason, when one cannot
    /// be moved (those already moved are put back).
    bool setAside(const std::vector<std::string>& files, std::string* error);
    void restore();
    void discard();

private:
    std::vector<std::pair<std::string, std::string>> m_moved; // original, aside
};
