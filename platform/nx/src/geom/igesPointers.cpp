// The directory's and parameter section's pointers of an IGES file (see igesPointers.h).
#include "geom/igesPointers.h"

#include <charconv>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace nxstandin {

namespace {

std::string entryLabel(size_t entry) {
    return "D" + std::to_string(2 * entry + 1);
}

// Where the entry's parameter data lie (first record and count) outside the section.
std::string forwardProblem(size_t entry, long long first, long long count, size_t records) {
    const auto last = static_cast<long long>(records);
    const std::string what = entryLabel(entry) + ": its parameter data ";
    if (first < 1) {
        return what + "pointer " + std::to_string(first) +
               " is before the parameter section, which starts at P1";
    }
    if (first > last) {
        return what + "pointer " + std::to_string(first) +
               " is past the parameter section, which ends at P" + std::to_string(last);
    }
    if (first + count - 1 > last) {
        return what + "P" + std::to_string(first) + "-P" + std::to_string(first + count - 1) +
               " runs past the parameter section, which ends at P" + std::to_string(last);
    }
    return {};
}

} // namespace

igesSectionsS igesSectionsOf(std::string_view text) {
    igesSectionsS sections;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view record = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!record.empty() && record.back() == '\r') {
            record.remove_suffix(1);
        }
        if (record.size() > 72 && record[72] == 'G') {
            sections.global.push_back(record);
        } else if (record.size() > 72 && record[72] == 'D') {
            sections.directory.push_back(record);
        } else if (record.size() > 72 && record[72] == 'P') {
            sections.parameters.push_back(record);
        } else if (record.size() > 72 && record[72] == 'T') {
            sections.terminated = true;
        }
    }
    return sections;
}

std::optional<long long> igesField(std::string_view record, size_t column, size_t width) {
    if (record.size() < column + width) {
        return std::nullopt;
    }
    std::string_view field = record.substr(column, width);
    field.remove_prefix(std::min(field.find_first_not_of(' '), field.size()));
    field.remove_suffix(field.size() - (field.find_last_not_of(' ') + 1));
    long long value = 0;
    const auto [at, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (field.empty() || error != std::errc() || at != field.data() + field.size()) {
        return std::nullopt;
    }
    return value;
}

std::string igesPointerProblem(const std::string& text) {
    const igesSectionsS sections = igesSectionsOf(text);
    const size_t entries = sections.directory.size() / 2;
    std::unordered_map<long long, size_t> ownerOf; // first parameter record -> its entry
    for (size_t entry = 0; entry < entries; ++entry) {
        const std::optional<long long> first = igesField(sections.directory[2 * entry], 8, 8);
        if (!first || (!sections.terminated && *first > 0)) {
            continue; // a file cut short lacks parameter data the reader names
        }
        const std::optional<long long> count = igesField(sections.directory[2 * entry + 1], 24, 8);
        const std::string problem = forwardProblem(entry, *first, count && *count > 1 ? *count : 1,
                                                   sections.parameters.size());
        if (!problem.empty()) {
            return problem;
        }
        ownerOf.emplace(*first, entry);
    }
    const auto lastEntry = static_cast<long long>(sections.directory.size());
    for (size_t k = 0; k < sections.parameters.size(); ++k) {
        const std::optional<long long> back = igesField(sections.parameters[k], 65, 7);
        if (!back || (*back >= 1 && *back <= lastEntry)) {
            continue;
        }
        const auto number = static_cast<long long>(k + 1);
        const auto owner = ownerOf.find(number);
        const std::string record = "P" + std::to_string(number);
        return (owner == ownerOf.end()
                    ? record
                    : entryLabel(owner->second) + ": its parameter record " + record) +
               " points back to D" + std::to_string(*back) + ", " +
               (*back < 1 ? "before the directory, which starts at D1"
                          : "past the directory, which ends at D" + std::to_string(lastEntry));
    }
    return {};
}

} // namespace nxstandin
