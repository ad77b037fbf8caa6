// The exports of nxhost convert --export (see exportRun.h).
#include "exportRun.h"

#include "kivocat/Driver.h"
#include "kivocat/TestControl.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace {

namespace fs = std::filesystem;
using kivocat::variantC;

constexpr const char* kExportFormats[] = {"stl",    "bmp", "jpg", "jpeg", "step",  "stp",
                                          "jtfile", "jt",  "xt",  "x_t",  "xtfile"};

bool isExportFormat(std::string word) {
    std::transform(word.begin(), word.end(), word.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::find(std::begin(kExportFormats), std::end(kExportFormats), word) !=
           std::end(kExportFormats);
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
    std::string lower = format;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (made.status == 0 && lower == "stl") {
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
        if (!isExportFormat(word)) {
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
    std::vector<variantC> names;
    std::vector<variantC> kinds;
    std::vector<variantC> parameters;
    for (const std::string& format : formats) {
        const std::string name = stem + "." + format;
        outcome.files.push_back(name);
        names.emplace_back(kivocat::fromUtf8((fs::path(folder) / name).string()));
        kinds.emplace_back(kivocat::fromUtf8(format));
        parameters.push_back(parametersFor(format));
    }
    const kivocat::testctl::callResultS answer = kivocat::driver::call(
        representation, u"ExportToFiles",
        {variantC(std::move(names)), variantC(std::move(kinds)), variantC(std::move(parameters))});
    int32_t result = 0;
    outcome.ok = answer.status == 0 && answer.result.toInt(&result) && result == 1;
    if (!outcome.ok) {
        outcome.error = answer.status != 0 ? reasonOf(answer, "ExportToFiles")
                                           : "ExportToFiles answered 0: an export failed";
    }
    return outcome;
}
