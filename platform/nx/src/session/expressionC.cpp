// The expression evaluator: a recursive-descent reader over the right-hand side.
#include "session/expressionC.h"

#include "session/nxErrorC.h"
#include "session/sessionC.h"

#include "uf_defs.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <set>
#include <strings.h>

namespace nxstandin {

namespace {

using kindE = expressionValueC::kindE;

class readerC {
public:
    readerC(const std::string& text, const expressionLookupT& lookup)
        : m_text(text), m_lookup(lookup), m_checkOnly(!lookup) {}

    expressionValueC readAll() {
        expressionValueC value = readSum();
        skipSpace();
        if (m_at != m_text.size()) {
            syntax("unexpected text");
        }
        return value;
    }

private:
    [[noreturn]] void syntax(const char* what) {
        fail(NX_ERR_EXPRESSION_SYNTAX, std::string(what) + " at position " +
                                           std::to_string(m_at + 1) + " of '" + m_text + "'");
    }

    void skipSpace() {
        for (;;) {
            while (m_at < m_text.size() && std::isspace(static_cast<unsigned char>(m_text[m_at]))) {
                ++m_at;
            }
            if (m_text.compare(m_at, 2, "//") != 0) {
                return;
            }
            m_at = m_text.size(); // a comment runs to the end of the text
        }
    }

    bool take(char c) {
        skipSpace();
        if (m_at < m_text.size() && m_text[m_at] == c) {
            ++m_at;
            return true;
        }
        return false;
    }

    // A syntax check reads names as 0 and does not judge values (types, division by zero).
    double number(const expressionValueC& value) {
        if (value.kind != kindE::Number && m_checkOnly) {
            return 1.0;
        }
        if (value.kind != kindE::Number) {
            fail(NX_ERR_EXPRESSION_EVALUATION, "arithmetic on a value that is not a number");
        }
        return value.number;
    }

    expressionValueC numberValue(double n) {
        expressionValueC value;
        value.number = n;
        return value;
    }

    expressionValueC readSum() {
        expressionValueC left = readProduct();
        for (;;) {
            if (take('+')) {
                double a = number(left);
                left = numberValue(a + number(readProduct()));
            } else if (take('-')) {
                double a = number(left);
                left = numberValue(a - number(readProduct()));
            } else {
                return left;
            }
        }
    }

    expressionValueC readProduct() {
        expressionValueC left = readUnary();
        for (;;) {
            if (take('*')) {
                double a = number(left);
                left = numberValue(a * number(readUnary()));
            } else if (take('/')) {
                double a = number(left);
                double b = number(readUnary());
                if (b == 0.0 && !m_checkOnly) {
                    fail(NX_ERR_EXPRESSION_EVALUATION, "division by zero");
                }
                left = numberValue(b == 0.0 ? 0.0 : a / b);
            } else {
                return left;
            }
        }
    }

    expressionValueC readUnary() {
        if (take('-')) {
            return numberValue(-number(readUnary()));
        }
        if (take('+')) {
            return numberValue(number(readUnary()));
        }
        return readPrimary();
    }

    expressionValueC readPrimary() {
        skipSpace();
        if (m_at >= m_text.size()) {
            syntax("missing value");
        }
        char c = m_text[m_at];
        if (c == '(') {
            ++m_at;
            expressionValueC inner = readSum();
            if (!take(')')) {
                syntax("missing ')'");
            }
            return inner;
        }
        if (c == '"') {
            return readString();
        }
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') {
            return readNumber();
        }
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            return readName();
        }
        syntax("unexpected character");
    }

    expressionValueC readNumber() {
        double value = 0.0;
        const char* begin = m_text.data() + m_at;
        auto [end, error] = std::from_chars(begin, m_text.data() + m_text.size(), value);
        if (error != std::errc()) {
            syntax("bad number");
        }
        m_at += static_cast<size_t>(end - begin);
        return numberValue(value);
    }

    expressionValueC readString() {
        ++m_at; // opening quote
        expressionValueC value;
        value.kind = kindE::String;
        while (m_at < m_text.size() && m_text[m_at] != '"') {
            value.text += m_text[m_at++];
        }
        if (m_at >= m_text.size()) {
            syntax("missing closing quote");
        }
        ++m_at;
        return value;
    }

    expressionValueC readName() {
        size_t start = m_at;
        while (m_at < m_text.size() &&
               (std::isalnum(static_cast<unsigned char>(m_text[m_at])) || m_text[m_at] == '_')) {
            ++m_at;
        }
        std::string name = m_text.substr(start, m_at - start);
        if (take('(')) {
            return readCall(name);
        }
        if (strcasecmp(name.c_str(), "true") == 0 || strcasecmp(name.c_str(), "false") == 0) {
            expressionValueC value;
            value.kind = kindE::Boolean;
            value.boolean = strcasecmp(name.c_str(), "true") == 0;
            return value;
        }
        if (!m_lookup) {
            return numberValue(0.0);
        }
        return m_lookup(name);
    }

    // Point(x, y, z) and Vector(a, b, c); function names are compared without case.
    expressionValueC readCall(const std::string& name) {
        if (strcasecmp(name.c_str(), "point") != 0 && strcasecmp(name.c_str(), "vector") != 0) {
            syntax("unknown function");
        }
        expressionValueC value;
        value.kind = kindE::Triple;
        for (size_t i = 0; i < 3; ++i) {
            value.triple[i] = number(readSum());
            if (i < 2 && !take(',')) {
                syntax("missing ','");
            }
        }
        if (!take(')')) {
            syntax("missing ')'");
        }
        return value;
    }

    const std::string& m_text;
    const expressionLookupT& m_lookup;
    bool m_checkOnly;
    size_t m_at = 0;
};

expressionValueC evaluateNamed(const partStateC& part, const std::string& name,
                               std::set<std::string>& active) {
    const objectRecordC* record = findExpression(part, name);
    if (!record) {
        fail(NX_ERR_EXPRESSION_EVALUATION, "unknown expression '" + name + "'");
    }
    if (!active.insert(name).second) {
        fail(NX_ERR_EXPRESSION_EVALUATION, "expression '" + name + "' refers to itself");
    }
    expressionLookupT lookup = [&](const std::string& other) {
        return evaluateNamed(part, other, active);
    };
    expressionValueC value = evaluateExpression(record->as<expressionDataC>()->rhs, lookup);
    active.erase(name);
    return value;
}

} // namespace

expressionValueC evaluateExpression(const std::string& rhs, const expressionLookupT& lookup) {
    readerC reader(rhs, lookup);
    return reader.readAll();
}

expressionValueC evaluatePartExpression(const partStateC& part, const std::string& name) {
    std::set<std::string> active;
    return evaluateNamed(part, name, active);
}

const objectRecordC* findExpression(const partStateC& part, const std::string& name) {
    for (const auto& record : part.objects) {
        if (record->type == UF_stand_in_expression_type && record->name == name) {
            return record.get();
        }
    }
    return nullptr;
}

bool isExpressionName(const std::string& name) {
    if (name.empty() || !(std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_')) {
        return false;
    }
    for (char c : name) {
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) {
            return false;
        }
    }
    return true;
}

std::string trimmedBlanks(const std::string& text) {
    size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string::npos) {
        return "";
    }
    size_t end = text.find_last_not_of(" \t");
    return text.substr(begin, end - begin + 1);
}

std::pair<std::string, std::string> splitExpressionText(const std::string& text) {
    size_t equals = text.find('=');
    if (equals == std::string::npos) {
        fail(NX_ERR_EXPRESSION_SYNTAX, "no '=' in '" + text + "'");
    }
    return {trimmedBlanks(text.substr(0, equals)), trimmedBlanks(text.substr(equals + 1))};
}

namespace {

// clang-format off
const char* const kExpressionTypes[] = {"Number", "Integer", "Boolean", "String", "Point", "Vector"};
// clang-format on

void checkType(const std::string& type) {
    for (const char* known : kExpressionTypes) {
        if (type == known) {
            return;
        }
    }
    fail(NX_ERR_INVALID_ARGUMENT, "expression type '" + type + "'");
}

} // namespace

std::string lengthUnitName(int partUnits) {
    return partUnits == UF_PART_ENGLISH ? "Inch" : "MilliMeter";
}

bool isLengthUnit(const std::string& unit) {
    return unit == lengthUnitName(UF_PART_ENGLISH) || unit == lengthUnitName(UF_PART_METRIC);
}

tag_t addExpression(sessionC& session, tag_t part, const std::string& type, const std::string& name,
                    const std::string& rhs, bool system) {
    checkType(type);
    const partStateC& state = *session.part(part).state;
    if (!isExpressionName(name)) {
        fail(NX_ERR_INVALID_NAME, "'" + name + "' is not an expression name");
    }
    if (findExpression(state, name)) {
        fail(NX_ERR_EXPRESSION_EXISTS, name);
    }
    evaluateExpression(rhs, nullptr); // a syntax error refuses the expression
    auto data = std::make_shared<expressionDataC>();
    data->typeName = type;
    data->rhs = rhs;
    data->system = system;
    if (type == "Number") {
        data->unit = lengthUnitName(state.units);
    }
    objectRecordC record;
    record.type = UF_stand_in_expression_type;
    record.name = name;
    record.payload = data;
    return session.addObject(part, std::move(record));
}

std::string nextSystemExpressionName(const partStateC& part) {
    // One pass over the part: system names are numbered on, never filled in.
    int64_t next = 0;
    for (const auto& record : part.objects) {
        const std::string& name = record->name;
        if (record->type != UF_stand_in_expression_type || name.size() < 2 || name[0] != 'p') {
            continue;
        }
        int64_t n = 0;
        auto [end, error] = std::from_chars(name.data() + 1, name.data() + name.size(), n);
        if (error == std::errc() && end == name.data() + name.size() && n >= next) {
            next = n + 1;
        }
    }
    return "p" + std::to_string(next);
}

std::string formatNumber(double value) {
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error != std::errc()) {
        return "0";
    }
    return std::string(buffer, end);
}

} // namespace nxstandin
