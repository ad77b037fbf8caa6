// The builders of the target's part files (see partRecords.h).
#include "partRecords.h"

#include "NXOpen/NXException.h"
#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"

#include <sstream>
#include <vector>

namespace {

// The note's first line: what wrote it, so that another program's note is not read as one.
constexpr const char* kNoteHeading = "nxhost: built from";

} // namespace

std::string recordBuilder(const std::string& partFile, const builtInRunS& builder) {
    // One field a line: a model path may hold blanks, none of the fields a line end.
    const std::string note = std::string(kNoteHeading) + "\n" + builder.document.digest + "\n" +
                             builder.document.keyword + "\n" + builder.document.line + "\n" +
                             builder.model;
    try {
        nxstandin::testctl::notePartFile(partFile, note);
    } catch (const NXOpen::NXException& error) {
        return error.Message();
    }
    return "";
}

std::optional<builtInRunS> recordedBuilder(const std::string& partFile) {
    std::istringstream note(nxstandin::inspect::partFileNote(partFile));
    std::vector<std::string> fields;
    for (std::string field; std::getline(note, field);) {
        fields.push_back(field);
    }
    if (fields.size() != 5 || fields[0] != kNoteHeading || fields[1].empty()) {
        return std::nullopt;
    }
    builtInRunS builder;
    builder.document.file = partFile;
    builder.document.digest = fields[1];
    builder.document.keyword = fields[2];
    builder.document.line = fields[3];
    builder.document.built = true;
    builder.model = fields[4];
    return builder;
}

std::optional<earlierBuilderS> earlierBuilder(const std::string& partFile, const runPartsT& run) {
    const auto inRun = run.find(partFile);
    if (inRun != run.end()) {
        return earlierBuilderS{inRun->second, true};
    }
    if (std::optional<builtInRunS> noted = recordedBuilder(partFile)) {
        return earlierBuilderS{*noted, false};
    }
    return std::nullopt;
}
