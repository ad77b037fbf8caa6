// The exports of nxhost convert --export (see exportRun.h).
#include "exportRun.h"
#include "hostWords.h"
#include "modelParts.h"

#include "os/osFile.h"

#include "kivocat/Driver.h"
#include "kivocat/TestControl.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using kivocat::variantC;

// Each format the representation exports and the extension of the file it is written to.
// Whether the format writes the part's solids (a picture shows the part whatever it holds).
struct exportFormatS {
    const char* name;
    const char* extension;
    bool solids;
};

constexpr exportFormatS kExportFormats[] = {
    {"stl", ".stl", true},   {"bmp", ".bmp", false},   {"jpg", ".jpg", false},
    {"jpeg", ".jpg", false}, {"step", ".step", true},  {"stp", ".stp", true},
    {"jt", ".jt", true},     {"jtfile", ".jt", true},  {"xt", ".x_t", true},
    {"x_t", ".x_t", true},   {"xtfile", ".x_t", true},
};

std::string lowerCase(std::string word) {
    std::transform(word.begin(), word.end(), word.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return word;
}

const exportFormatS* exportFormatNamed(const std::string& word) {
    const std::string lower = lowerCase(word);
    for (const exportFormatS& format : kExportFormats) {
        if (lower == format.name) {
            return &format;
        }
    }
    return nullptr;
}

using stampT = std::pair<fs::file_time_type, std::uintmax_t>;

// The time and size of a file; nullopt when there is no regular file.
std::optional<stampT> stampOf(const fs::path& file) {
    std::error_code error;
    if (!fs::is_regular_file(file, error)) {
        return std::nullopt;
    }
    const fs::file_time_type time = fs::last_write_time(file, error);
    const std::uintmax_t size = fs::file_size(file, error);
    return error ? std::nullopt : std::optional<stampT>(stampT{time, size});
}

std::string reasonOf(const kivocat::testctl::callResultS& answer, const char* member) {
    if (answer.error) {
        return kivocat::toUtf8(answer.error->description);
    }
    return userText("%1 failed", {member});
}

// The result of a call by name that must give an object; empty with *error set otherwise.
variantC objectFrom(const variantC& object, std::u16string_view member,
                    const std::vector<variantC>& args, const char* name, std::string* error) {
    const kivocat::testctl::callResultS answer = kivocat::driver::call(object, member, args);
    if (answer.status != 0 || answer.result.isEmpty()) {
        *error = reasonOf(answer, name);
        return variantC();
    }
    return answer.result;
}

// Why an export of the format to the file cannot be written, found before it is tried: a folder,
// a FIFO, a device or a socket where it goes, or solids asked of a part tree that holds none
// (solid answers whether the tree holds one); "" when nothing is in the way. A link in the way
// is the export's own to refuse or replace.
std::string exportObstacle(const fs::path& file, const std::string& format,
                           const std::function<bool()>& solid) {
    const osEntryKindE kind = osEntryKind(file.c_str());
    if (kind != osEntryKindE::None && kind != osEntryKindE::Regular && kind != osEntryKindE::Link) {
        return userText("%1 is in the way of %2", {entryKindText(kind), file.string()});
    }
    if (exportFormatNamed(format)->solids && !solid()) {
        return userText("nothing to export as %1: the part holds no solid body", {format});
    }
    return "";
}

variantC parametersFor(const std::string& format) {
    const kivocat::testctl::lookupS made = kivocat::testctl::createObject("scripting.dictionary");
    if (made.status == 0 && lowerCase(format) == "stl") {
        (void)kivocat::testctl::call(made.object, u"Add", {variantC(u"UnitBase"), variantC(1)});
    }
    return made.status == 0 ? made.object : variantC();
}

} // namespace

bool parseExportFormats(const std::string& list, std::vector<std::string>* formats,
                        std::string* unknown) {
    formats->clear();
    size_t start = 0;
    while (true) {
        const size_t comma = list.find(',', start);
        const std::string word = list.substr(start, comma - start);
        if (exportFormatNamed(word) == nullptr) {
            *unknown = word;
            return false;
        }
        formats->push_back(word);
        if (comma == std::string::npos) {
            return true;
        }
        start = comma + 1;
    }
}

exportOutcomeS exportPart(const std::string& partFile, const std::string& folder,
                          const std::vector<std::string>& formats) {
    exportOutcomeS outcome;
    const variantC root = kivocat::driver::root();
    variantC document = objectFrom(root, u"OpenDocument", {variantC(kivocat::fromUtf8(partFile))},
                                   "OpenDocument", &outcome.error);
    variantC model = document.isEmpty() ? variantC()
                                        : objectFrom(document, u"GetRootModelDefinition", {},
                                                     "GetRootModelDefinition", &outcome.error);
    variantC representation = model.isEmpty()
                                  ? variantC()
                                  : objectFrom(model, u"GetDefaultRepresentation", {},
                                               "GetDefaultRepresentation", &outcome.error);
    if (representation.isEmpty()) {
        return outcome;
    }
    // The formats that can be written are exported; every one that cannot be is named, and the
    // failure says which files were written.
    std::optional<bool> solid;
    const auto holdsSolid = [&]() {
        if (!solid) {
            solid = treeHoldsSolidBody(partFile);
        }
        return *solid;
    };
    const std::string stem = fs::path(partFile).stem().string();
    std::vector<std::string> problems;
    std::vector<std::string> tried;
    std::vector<std::string> files;
    std::vector<std::optional<stampT>> before;
    std::vector<variantC> names;
    std::vector<variantC> kinds;
    std::vector<variantC> parameters;
    for (const std::string& format : formats) {
        const std::string name = stem + exportFormatNamed(format)->extension;
        const fs::path file = fs::path(folder) / name;
        if (const std::string reason = exportObstacle(file, format, holdsSolid); !reason.empty()) {
            problems.push_back(reason);
            continue;
        }
        tried.push_back(format);
        files.push_back(name);
        before.push_back(stampOf(file));
        names.emplace_back(kivocat::fromUtf8(file.string()));
        kinds.emplace_back(kivocat::fromUtf8(format));
        parameters.push_back(parametersFor(format));
    }
    if (!tried.empty()) {
        const kivocat::testctl::callResultS answer =
            kivocat::driver::call(representation, u"ExportToFiles",
                                  {variantC(std::move(names)), variantC(std::move(kinds)),
                                   variantC(std::move(parameters))});
        int32_t result = 0;
        const bool answeredOne = answer.status == 0 && answer.result.toInt(&result) && result == 1;
        if (!answeredOne) {
            problems.push_back(answer.status != 0
                                   ? reasonOf(answer, "ExportToFiles")
                                   : userText("ExportToFiles answered 0: an export failed", {}));
        }
        // Only the files this export really wrote are listed; one asked for and not written fails.
        for (size_t i = 0; i < files.size(); ++i) {
            const std::optional<stampT> after = stampOf(fs::path(folder) / files[i]);
            if (after && after != before[i]) {
                outcome.files.push_back(files[i]);
            } else if (answeredOne) {
                problems.push_back(
                    userText("the %1 export wrote no file %2", {tried[i], files[i]}));
            }
        }
    }
    outcome.ok = problems.empty();
    for (const std::string& problem : problems) {
        outcome.error += (outcome.error.empty() ? "" : "\n") + problem;
    }
    return outcome;
}
