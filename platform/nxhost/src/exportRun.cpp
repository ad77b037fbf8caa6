// The exports of nxhost convert --export (see exportRun.h).
#include "exportRun.h"

#include "kivocat/Driver.h"
#include "kivocat/TestControl.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using kivocat::variantC;

// Each format the representation exports and the extension of the file it is written to.
struct exportFormatS {
    const char* name;
    const char* extension;
};

constexpr exportFormatS kExportFormats[] = {
    {"stl", ".stl"},   {"bmp", ".bmp"}, {"jpg", ".jpg"},    {"jpeg", ".jpg"},
    {"step", ".step"}, {"stp", ".stp"}, {"jt", ".jt"},      {"jtfile", ".jt"},
    {"xt", ".x_t"},    {"x_t", ".x_t"}, {"xtfile", ".x_t"},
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
    return std::string(member) + " failed";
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
    const std::string stem = fs::path(partFile).stem().string();
    std::vector<std::string> files;
    std::vector<std::optional<stampT>> before;
    std::vector<variantC> names;
    std::vector<variantC> kinds;
    std::vector<variantC> parameters;
    for (const std::string& format : formats) {
        const std::string name = stem + exportFormatNamed(format)->extension;
        files.push_back(name);
        before.push_back(stampOf(fs::path(folder) / name));
        names.emplace_back(kivocat::fromUtf8((fs::path(folder) / name).string()));
        kinds.emplace_back(kivocat::fromUtf8(format));
        parameters.push_back(parametersFor(format));
    }
    const kivocat::testctl::callResultS answer = kivocat::driver::call(
        representation, u"ExportToFiles",
        {variantC(std::move(names)), variantC(std::move(kinds)), variantC(std::move(parameters))});
    int32_t result = 0;
    outcome.ok = answer.status == 0 && answer.result.toInt(&result) && result == 1;
    // Only the files this export really wrote are listed; one asked for and not written fails.
    for (size_t i = 0; i < files.size(); ++i) {
        const std::optional<stampT> after = stampOf(fs::path(folder) / files[i]);
        if (after && after != before[i]) {
            outcome.files.push_back(files[i]);
        } else if (outcome.ok) {
            outcome.ok = false;
            outcome.error = "the " + formats[i] + " export wrote no file " + files[i];
        }
    }
    if (answer.status != 0 || result != 1) {
        outcome.error = answer.status != 0 ? reasonOf(answer, "ExportToFiles")
                                           : "ExportToFiles answered 0: an export failed";
    }
    return outcome;
}
