// The creation warnings among captured trace lines, each as level, source and message, for the
// NX utility library's tests.
#pragma once

#include "vormlibFixture.h"

#include <ostream>
#include <string>
#include <vector>

namespace vormlibTest {

struct warningS {
    int level;
    std::string source;
    std::string message;
    friend bool operator==(const warningS&, const warningS&) = default;
    friend std::ostream& operator<<(std::ostream& out, const warningS& w) {
        return out << "{" << w.level << ", \"" << w.source << "\", \"" << w.message << "\"}";
    }
};

// The warnings in order: each is the four lines "Creation Warning: ", "Level =", "Source=" and
// "Msg   =".
inline std::vector<warningS> warningsIn(const std::vector<lineS>& lines) {
    std::vector<warningS> warnings;
    for (size_t i = 0; i + 3 < lines.size(); ++i) {
        if (lines[i].text.rfind("Creation Warning: ", 0) != 0 ||
            lines[i + 1].text.rfind("Level =", 0) != 0) {
            continue;
        }
        warnings.push_back({std::stoi(lines[i + 1].text.substr(7)), lines[i + 2].text.substr(7),
                            lines[i + 3].text.substr(7)});
        i += 3;
    }
    return warnings;
}

} // namespace vormlibTest
