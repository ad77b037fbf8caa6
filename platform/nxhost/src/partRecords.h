// Which document of which model built a part file of the target: the run's own account of the
// part files it wrote, and the note nxhost writes into each of them so that a later run keeping
// the file can tell a document of other text, as a later model of the same run does.
#pragma once

#include "modelParts.h"

#include <map>
#include <optional>
#include <string>

/// A part file's builder: the model (its path as the run was given it, or as a note recorded
/// it) and the document of it that built the file.
struct builtInRunS {
    std::string model;
    documentPartS document;
};
/// The part files of the target built in this run, by path.
using runPartsT = std::map<std::string, builtInRunS>;

/// Writes the builder into the part file on disk as a note beside its content (the NX stand-in
/// keeps it in the file, not in the part: NX never reads it, and a save of the part drops it).
/// "" when written, else the reason it was not.
std::string recordBuilder(const std::string& partFile, const builtInRunS& builder);

/// The builder noted in the part file; none when the file holds no note of nxhost (written by
/// an older nxhost, or saved again since) or is no part file.
std::optional<builtInRunS> recordedBuilder(const std::string& partFile);

/// Who built a part file the model kept: an earlier model of this run, else the builder noted in
/// the file by an earlier run.
struct earlierBuilderS {
    builtInRunS builder;
    bool inThisRun = false;
};
std::optional<earlierBuilderS> earlierBuilder(const std::string& partFile, const runPartsT& run);
