// Neutral text of a part's catalogue classification for the builders' tests: entries of the
// "qtr" scheme with their class, instance, parents and variables, wrapped as the PARTATTR block
// the catalogue writes (CLASSIFICATIONINFO holds the tree as a quoted text).
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace classificationTest {

/// The text as a quoted string of the tree syntax (quotes and backslashes escaped).
inline std::string quotedText(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    return out + "\"";
}

/// One DOCCLASSIFYIDINFO.
struct entryS {
    std::string classId;
    std::string instId;
    std::vector<std::pair<std::string, std::string>> variables;
    std::vector<std::string> parents;
};

inline std::string entryText(const entryS& entry) {
    std::string text = "DOCCLASSIFYIDINFO(CLASSID(" + quotedText(entry.classId) + ") INSTID(" +
                       quotedText(entry.instId) + ")";
    if (!entry.parents.empty()) {
        text += " DOCCLASSPARENTLST(";
        for (const std::string& parent : entry.parents) {
            text += quotedText(parent) + " ";
        }
        text += ")";
    }
    text += " DOCCLASSIFYVARLIST(";
    for (const auto& [name, value] : entry.variables) {
        text += "DOCCLASSIFYVARINFO(VARNAME(" + quotedText(name) + ") VALUE(" + quotedText(value) +
                ")) ";
    }
    return text + "))";
}

/// PARTATTR(CLASSIFICATIONINFO("<list with the scheme "qtr" holding the entries>")).
inline std::string partAttributes(const std::vector<entryS>& entries) {
    std::string list = "DOCCLASSIFYLIST(DOCCLASSIFYINFO(NAME(\"qtr\") DOCCLASSIFYIDLIST(";
    for (const entryS& entry : entries) {
        list += entryText(entry) + " ";
    }
    list += ")))";
    return "PARTATTR(CLASSIFICATIONINFO(" + quotedText(list) + ")) ";
}

} // namespace classificationTest
