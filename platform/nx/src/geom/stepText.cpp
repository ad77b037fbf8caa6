// The exchange structure of a STEP file read and checked before the kernel's reader loads it
// (see stepText.h).
#include "geom/stepText.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

namespace nxstandin {

namespace {

enum class stepTokenE {
    Entity,  // #12
    Keyword, // CARTESIAN_POINT, DATA, END-ISO-10303-21
    Text,    // 'a ''quotedStepText'' text'
    Enumeration,
    Binary,
    Integer,
    Real,
    Unset, // $ or *
    Open,
    Close,
    Comma,
    Equals,
    End, // ;
    Eof,
};

struct stepTokenS {
    stepTokenE kind = stepTokenE::Eof;
    std::string_view text;
    size_t line = 1;
};

// A fault of the text, answered by readStepText as its problem.
struct stepTextFaultS {
    std::string what;
};

std::string quotedStepText(std::string_view text) {
    constexpr size_t kShown = 40;
    return "'" + std::string(text.substr(0, kShown)) + (text.size() > kShown ? "...'" : "'");
}

bool isStepKeywordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '-';
}

// The tokens of the text, one at a time; comments and line ends pass between them.
class stepLexerC {
public:
    explicit stepLexerC(std::string_view text) : m_text(text) {}

    stepTokenS next() {
        skipSpaceAndComments();
        stepTokenS token;
        token.line = m_line;
        if (m_at >= m_text.size()) {
            return token;
        }
        const size_t start = m_at;
        token.kind = scan();
        token.text = m_text.substr(start, m_at - start);
        return token;
    }

    size_t line() const { return m_line; }

private:
    char peek(size_t ahead = 0) const {
        return m_at + ahead < m_text.size() ? m_text[m_at + ahead] : '\0';
    }
    void advance() {
        if (m_text[m_at++] == '\n') {
            ++m_line;
        }
    }

    void skipSpaceAndComments() {
        while (m_at < m_text.size()) {
            if (static_cast<unsigned char>(peek()) <= ' ') {
                advance();
            } else if (peek() == '/' && peek(1) == '*') {
                const size_t line = m_line;
                m_at += 2;
                while (m_at < m_text.size() && !(peek() == '*' && peek(1) == '/')) {
                    advance();
                }
                if (m_at >= m_text.size()) {
                    throw stepTextFaultS{"line " + std::to_string(line) +
                                         ": a comment is not closed before the file ends"};
                }
                m_at += 2;
            } else {
                return;
            }
        }
    }

    // Until the closing character; a quote doubled inside a text is the quote itself.
    void until(char close, const char* what) {
        const size_t line = m_line;
        advance();
        while (m_at < m_text.size()) {
            if (peek() == close && !(close == '\'' && peek(1) == '\'')) {
                advance();
                return;
            }
            if (close == '\'' && peek() == '\'') {
                advance();
            }
            advance();
        }
        throw stepTextFaultS{"line " + std::to_string(line) + ": " + what +
                             " is not closed before the file ends"};
    }

    stepTokenE number() {
        if (peek() == '+' || peek() == '-') {
            advance();
        }
        bool real = false;
        while (std::isdigit(static_cast<unsigned char>(peek())) != 0 || (peek() == '.' && !real) ||
               peek() == 'E' || peek() == 'e' ||
               ((peek() == '+' || peek() == '-') &&
                (m_text[m_at - 1] == 'E' || m_text[m_at - 1] == 'e'))) {
            real = real || !std::isdigit(static_cast<unsigned char>(peek()));
            advance();
        }
        return real ? stepTokenE::Real : stepTokenE::Integer;
    }

    stepTokenE scan() {
        const char c = peek();
        const auto single = [this](stepTokenE kind) {
            advance();
            return kind;
        };
        switch (c) {
        case '(':
            return single(stepTokenE::Open);
        case ')':
            return single(stepTokenE::Close);
        case ',':
            return single(stepTokenE::Comma);
        case '=':
            return single(stepTokenE::Equals);
        case ';':
            return single(stepTokenE::End);
        case '$':
        case '*':
            return single(stepTokenE::Unset);
        case '\'':
            until('\'', "a text");
            return stepTokenE::Text;
        case '"':
            until('"', "a binary");
            return stepTokenE::Binary;
        case '.':
            until('.', "an enumeration");
            return stepTokenE::Enumeration;
        case '#':
            advance();
            while (std::isdigit(static_cast<unsigned char>(peek())) != 0) {
                advance();
            }
            return stepTokenE::Entity;
        default:
            break;
        }
        if (std::isdigit(static_cast<unsigned char>(c)) != 0 || c == '+' || c == '-') {
            return number();
        }
        if (std::isalpha(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '!') {
            advance();
            while (isStepKeywordChar(peek())) {
                advance();
            }
            return stepTokenE::Keyword;
        }
        throw stepTextFaultS{"line " + std::to_string(m_line) + ": the character " +
                             quotedStepText(m_text.substr(m_at, 1)) + " stands outside any text"};
    }

    std::string_view m_text;
    size_t m_at = 0;
    size_t m_line = 1;
};

// A top-level parameter of an instance: its kind and, for a list, the entities it names.
struct stepParameterS {
    stepTokenE kind = stepTokenE::Eof;
    std::vector<long long> entities;
};

// An instance of the data: its name, line, type (of a simple instance) and parameters.
struct stepInstanceS {
    long long number = 0;
    size_t line = 0;
    std::string type;
    std::vector<stepParameterS> parameters;
};

long long entityNumber(std::string_view text) {
    return std::strtoll(std::string(text.substr(1)).c_str(), nullptr, 10);
}

bool isTypeOf(const std::string& type, std::initializer_list<const char*> types) {
    for (const char* candidate : types) {
        if (type == candidate) {
            return true;
        }
    }
    return false;
}

// The sections and instances of the text, read by recursive descent; the checks that need no
// more than one instance run as it is read.
class stepReaderC {
public:
    stepReaderC(std::string_view text, double range) : m_lexer(text), m_range(range) {}

    std::vector<stepInstanceS> read() {
        expectKeyword("ISO-10303-21");
        expect(stepTokenE::End, "after ISO-10303-21");
        for (stepTokenS token = m_lexer.next();; token = m_lexer.next()) {
            if (token.kind != stepTokenE::Keyword) {
                throw stepTextFaultS{at(token) + (token.kind == stepTokenE::Eof
                                                      ? ": the file ends before END-ISO-10303-21"
                                                      : ": a section is expected, not " +
                                                            quotedStepText(token.text))};
            }
            if (token.text == "END-ISO-10303-21") {
                expect(stepTokenE::End, "after END-ISO-10303-21");
                return std::move(m_instances);
            }
            if (token.text == "DATA") {
                dataSection(token);
            } else if (isTypeOf(std::string(token.text),
                                {"HEADER", "ANCHOR", "REFERENCE", "SIGNATURE"})) {
                otherSection(token);
            } else {
                throw stepTextFaultS{at(token) + ": " + quotedStepText(token.text) +
                                     " is no section of a STEP file (HEADER, DATA, ENDSEC)"};
            }
        }
    }

private:
    static std::string at(const stepTokenS& token) { return "line " + std::to_string(token.line); }
    std::string where() const {
        return m_current != nullptr ? "#" + std::to_string(m_current->number) + " (line " +
                                          std::to_string(m_current->line) + ")"
                                    : "line " + std::to_string(m_lexer.line());
    }

    // A list open while it lives: lists nest a few levels in any file (a surface's net of
    // points, two), so a file nesting them deeper than the reader's stack bears is refused.
    class nestingC {
    public:
        explicit nestingC(stepReaderC& reader) : m_reader(reader) {
            if (++m_reader.m_depth > kMaxDepth) {
                throw stepTextFaultS{m_reader.where() + ": its lists nest deeper than " +
                                     std::to_string(kMaxDepth) + " levels"};
            }
        }
        ~nestingC() { --m_reader.m_depth; }
        nestingC(const nestingC&) = delete;
        nestingC& operator=(const nestingC&) = delete;

    private:
        static constexpr int kMaxDepth = 100;
        stepReaderC& m_reader;
    };

    stepTokenS expect(stepTokenE kind, const char* what) {
        const stepTokenS token = m_lexer.next();
        if (token.kind != kind) {
            throw stepTextFaultS{where() + ": " +
                                 (token.kind == stepTokenE::Eof
                                      ? "the file ends " + std::string(what)
                                      : "unexpected " + quotedStepText(token.text) + " " + what)};
        }
        return token;
    }
    void expectKeyword(std::string_view keyword) {
        const stepTokenS token = m_lexer.next();
        if (token.kind != stepTokenE::Keyword || token.text != keyword) {
            throw stepTextFaultS{at(token) + ": " + std::string(keyword) + " is expected"};
        }
    }

    // A header or other section: its entities up to ENDSEC, read for their syntax only.
    void otherSection(const stepTokenS& name) {
        expect(stepTokenE::End, ("after " + std::string(name.text)).c_str());
        for (stepTokenS token = m_lexer.next(); token.text != "ENDSEC"; token = m_lexer.next()) {
            if (token.kind != stepTokenE::Keyword) {
                throw stepTextFaultS{at(token) + ": an entity of the " + std::string(name.text) +
                                     " section is expected before ENDSEC, not " +
                                     (token.kind == stepTokenE::Eof
                                          ? std::string("the end of the file")
                                          : quotedStepText(token.text))};
            }
            expect(stepTokenE::Open, ("after " + std::string(token.text)).c_str());
            list(nullptr);
            expect(stepTokenE::End, "after the entity");
        }
        expect(stepTokenE::End, "after ENDSEC");
    }

    // A DATA section: "DATA;" (one in the file) or "DATA(name, schemas);" of a file of several
    // sections, which the format allows only named.
    void dataSection(const stepTokenS& data) {
        stepTokenS token = m_lexer.next();
        const bool named = token.kind == stepTokenE::Open;
        if (named) {
            list(nullptr);
            token = m_lexer.next();
        }
        if (token.kind != stepTokenE::End) {
            throw stepTextFaultS{at(token) + ": unexpected " + quotedStepText(token.text) +
                                 " after DATA"};
        }
        if (m_dataSections++ > 0 && !(named && m_namedData)) {
            throw stepTextFaultS{at(data) + ": a second DATA section, the first at line " +
                                 std::to_string(m_firstData) +
                                 "; a file holds one DATA section unless each is named"};
        }
        m_namedData = named;
        m_firstData = m_dataSections == 1 ? data.line : m_firstData;
        for (token = m_lexer.next(); token.text != "ENDSEC"; token = m_lexer.next()) {
            instance(token);
        }
        expect(stepTokenE::End, "after ENDSEC");
    }

    void instance(const stepTokenS& name) {
        if (name.kind == stepTokenE::Eof) {
            throw stepTextFaultS{at(name) +
                                 ": the file ends inside the DATA section, before ENDSEC"};
        }
        if (name.kind != stepTokenE::Entity) {
            throw stepTextFaultS{at(name) + ": an entity instance (#n = ...) is expected, not " +
                                 quotedStepText(name.text)};
        }
        m_instances.push_back({entityNumber(name.text), name.line, {}, {}});
        m_current = &m_instances.back();
        expect(stepTokenE::Equals, "after the entity's name");
        const stepTokenS first = m_lexer.next();
        if (first.kind == stepTokenE::Keyword) {
            m_current->type = std::string(first.text);
            expect(stepTokenE::Open, "after the entity's type");
            m_current->parameters = list(m_current);
        } else if (first.kind == stepTokenE::Open) {
            complexParts();
        } else {
            throw stepTextFaultS{where() + ": unexpected " + quotedStepText(first.text) +
                                 " where the entity's type belongs"};
        }
        expect(stepTokenE::End, "after the entity");
        m_current = nullptr;
    }

    // A complex instance: "(TYPE(...) TYPE(...) ...)".
    void complexParts() {
        for (stepTokenS token = m_lexer.next(); token.kind != stepTokenE::Close;
             token = m_lexer.next()) {
            if (token.kind != stepTokenE::Keyword) {
                throw stepTextFaultS{where() + ": its parameters are malformed at " +
                                     quotedStepText(token.text)};
            }
            expect(stepTokenE::Open, "after a type of the complex entity");
            list(nullptr);
        }
    }

    // The parameters after an opening parenthesis up to its closing one; the top-level ones are
    // answered when asked for (out not null).
    std::vector<stepParameterS> list(stepInstanceS* out) {
        const nestingC nesting(*this);
        std::vector<stepParameterS> parameters;
        stepTokenS token = m_lexer.next();
        if (token.kind == stepTokenE::Close) {
            return parameters;
        }
        for (;;) {
            stepParameterS parameter = value(token);
            if (out != nullptr) {
                parameters.push_back(std::move(parameter));
            }
            token = m_lexer.next();
            if (token.kind == stepTokenE::Close) {
                return parameters;
            }
            if (token.kind != stepTokenE::Comma) {
                throw stepTextFaultS{where() + (token.kind == stepTokenE::Eof
                                                    ? std::string(": the file ends inside it")
                                                    : ": its parameters are malformed at " +
                                                          quotedStepText(token.text))};
            }
            token = m_lexer.next();
        }
    }

    stepParameterS value(const stepTokenS& token) {
        stepParameterS parameter;
        parameter.kind = token.kind;
        switch (token.kind) {
        case stepTokenE::Open:
            for (const stepParameterS& element : list(m_current)) {
                parameter.entities.insert(parameter.entities.end(), element.entities.begin(),
                                          element.entities.end());
            }
            return parameter;
        case stepTokenE::Keyword: // a typed parameter: TYPE(value)
            expect(stepTokenE::Open, ("after " + std::string(token.text)).c_str());
            list(nullptr);
            return parameter;
        case stepTokenE::Entity:
            parameter.entities.push_back(entityNumber(token.text));
            return parameter;
        case stepTokenE::Real:
            checkReal(token);
            return parameter;
        case stepTokenE::Text:
        case stepTokenE::Enumeration:
        case stepTokenE::Binary:
        case stepTokenE::Integer:
        case stepTokenE::Unset:
            return parameter;
        case stepTokenE::Close:
        case stepTokenE::Comma:
        case stepTokenE::Equals:
        case stepTokenE::End:
        case stepTokenE::Eof:
            break;
        }
        throw stepTextFaultS{
            where() + (token.kind == stepTokenE::Eof
                           ? std::string(": the file ends inside it")
                           : ": its parameters are malformed at " + quotedStepText(token.text))};
    }

    // A real the geometry is made of: a number a double holds, inside the modelling range.
    void checkReal(const stepTokenS& token) {
        if (m_current == nullptr) {
            return;
        }
        const double value = std::strtod(std::string(token.text).c_str(), nullptr);
        if (!std::isfinite(value)) {
            throw stepTextFaultS{where() + ": the number " + quotedStepText(token.text) +
                                 " is out of range (no double holds it)"};
        }
        if (std::fabs(value) > m_range) {
            throw stepTextFaultS{where() + ": the number " + quotedStepText(token.text) +
                                 " lies outside NX's modelling range of +-" +
                                 std::to_string(static_cast<long long>(m_range))};
        }
    }

    stepLexerC m_lexer;
    double m_range;
    std::vector<stepInstanceS> m_instances;
    stepInstanceS* m_current = nullptr;
    int m_dataSections = 0;
    bool m_namedData = false;
    size_t m_firstData = 0;
    int m_depth = 0; // lists open around the reading
};

std::string instancePlace(const stepInstanceS& instance) {
    return "#" + std::to_string(instance.number) + " (line " + std::to_string(instance.line) + ")";
}

// A shell that lists a face twice: the reader pastes it as often, and sewing the copies takes
// time that grows with their square.
std::string shellProblem(const stepInstanceS& shell) {
    std::unordered_map<long long, int> seen;
    for (const long long face : shell.parameters[1].entities) {
        if (++seen[face] == 2) {
            return instancePlace(shell) + ": the shell lists the face #" + std::to_string(face) +
                   " more than once";
        }
    }
    return {};
}

// The checks across instances: names given once, each face listed once by a shell, each face
// bound belonging to one face.
std::string crossProblem(const std::vector<stepInstanceS>& instances) {
    std::unordered_set<long long> names;
    std::unordered_map<long long, const stepInstanceS*> faceOfBound;
    for (const stepInstanceS& instance : instances) {
        if (!names.insert(instance.number).second) {
            return "#" + std::to_string(instance.number) +
                   " is given twice: another entity of that name stands at line " +
                   std::to_string(instance.line);
        }
        const bool listed =
            instance.parameters.size() >= 2 && instance.parameters[1].kind == stepTokenE::Open;
        if (listed &&
            isTypeOf(instance.type, {"CLOSED_SHELL", "OPEN_SHELL", "CONNECTED_FACE_SET"})) {
            const std::string problem = shellProblem(instance);
            if (!problem.empty()) {
                return problem;
            }
        }
        if (!listed || !isTypeOf(instance.type, {"ADVANCED_FACE", "FACE_SURFACE", "FACE"})) {
            continue;
        }
        for (const long long bound : instance.parameters[1].entities) {
            const auto [owner, first] = faceOfBound.emplace(bound, &instance);
            if (!first) {
                return "#" + std::to_string(bound) + ": the face bound belongs to two faces, " +
                       instancePlace(*owner->second) + " and " + instancePlace(instance);
            }
        }
    }
    return {};
}

} // namespace

stepTextC readStepText(const std::string& text, double range) {
    stepTextC read;
    try {
        stepReaderC reader(text, range);
        const std::vector<stepInstanceS> instances = reader.read();
        for (const stepInstanceS& instance : instances) {
            read.lines.emplace(instance.number, instance.line);
        }
        read.problem = crossProblem(instances);
    } catch (const stepTextFaultS& fault) {
        read.problem = fault.what;
    }
    return read;
}

std::string withStepLines(const std::string& text,
                          const std::unordered_map<long long, size_t>& lines) {
    std::string out;
    for (size_t at = 0; at < text.size();) {
        const size_t hash = text.find('#', at);
        if (hash == std::string::npos) {
            out.append(text, at, std::string::npos);
            break;
        }
        size_t end = hash + 1;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])) != 0) {
            ++end;
        }
        out.append(text, at, end - at);
        const auto line =
            end > hash + 1 ? lines.find(entityNumber(text.substr(hash, end - hash))) : lines.end();
        if (line != lines.end() && text.compare(end, 7, " (line ") != 0) {
            out += " (line " + std::to_string(line->second) + ")";
        }
        at = end;
    }
    return out;
}

} // namespace nxstandin
