// Right-hand sides copied between parts (see copiedFormulas.h).
#include "records/copiedFormulas.h"

#include "session/expressionC.h"
#include "session/partStateC.h"

#include <cctype>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

namespace nxstandin {

namespace {

bool isNameCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// The right-hand side and its "//" comment (from the slashes on; "" for none) apart.
std::pair<std::string, std::string> withoutComment(const std::string& rhs) {
    bool quoted = false;
    for (size_t i = 0; i + 1 < rhs.size(); ++i) {
        if (rhs[i] == '"') {
            quoted = !quoted;
        } else if (!quoted && rhs[i] == '/' && rhs[i + 1] == '/') {
            return {rhs.substr(0, i), rhs.substr(i)};
        }
    }
    return {rhs, ""};
}

// The value of a right-hand side that is a plain number ("5", "-2.5", "1e-3"), nothing for any
// other text.
std::optional<double> plainNumber(const std::string& rhs) {
    const std::string text = trimmedBlanks(rhs);
    if (text.empty() || text.find_first_not_of("0123456789.eE+-") != std::string::npos) {
        return std::nullopt;
    }
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size()) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::string withNames(const std::string& rhs, const wordMapT& named) {
    std::string out;
    size_t i = 0;
    while (i < rhs.size()) {
        if (rhs[i] == '"') {
            size_t end = rhs.find('"', i + 1);
            end = end == std::string::npos ? rhs.size() : end + 1;
            out += rhs.substr(i, end - i);
            i = end;
            continue;
        }
        if (!isNameCharacter(rhs[i])) {
            out += rhs[i++];
            continue;
        }
        size_t end = i;
        while (end < rhs.size() && isNameCharacter(rhs[end])) {
            ++end;
        }
        out += named(rhs.substr(i, end - i));
        i = end;
    }
    return out;
}

std::string lengthInOtherUnits(const std::string& rhs, int fromUnits, int toUnits,
                               const wordTestT& isLength, const wordMapT& renamed) {
    const auto [formula, comment] = withoutComment(rhs);
    const double ratio = unitsRatio(fromUnits, toUnits);
    if (std::optional<double> number = plainNumber(formula)) {
        return formatNumber(*number * ratio) + comment;
    }
    if (ratio == 1.0 || isLength(trimmedBlanks(formula))) {
        return withNames(rhs, renamed);
    }
    const std::string from = formatNumber(millimetresPerUnit(fromUnits));
    const std::string to = formatNumber(millimetresPerUnit(toUnits));
    const std::string body = withNames(formula, [&](const std::string& word) {
        return isLength(word) ? "(" + renamed(word) + "*" + to + "/" + from + ")" : renamed(word);
    });
    return "(" + body + ")*" + from + "/" + to + comment;
}

} // namespace nxstandin
