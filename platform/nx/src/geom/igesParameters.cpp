// An IGES file's global section and parameter data checked before the reader loads them (see
// igesParameters.h).
#include "geom/igesParameters.h"

#include "geom/igesPointers.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <string_view>
#include <vector>

namespace nxstandin {

namespace {

// The parameters of the entity types whose reader allocates what a count says: the count's
// place among the entity's parameters (1 the first after the type number). A count cannot
// exceed the parameters that follow it, as each thing counted takes at least one.
struct igesCountS {
    int type;
    size_t position;
};
constexpr igesCountS kCounts[] = {
    {102, 1}, // composite curve: its curves
    {106, 2}, // copious data: its points
    {112, 4}, // parametric spline curve: its segments
    {114, 3}, // parametric spline surface: its segments in u
    {114, 4}, // ... and in v
    {126, 1}, // rational B-spline curve: its last control point's index
    {126, 2}, // ... its degree
    {128, 1}, // rational B-spline surface: its last control points' indices in u
    {128, 2}, // ... in v
    {128, 3}, // ... its degree in u
    {128, 4}, // ... in v
    {141, 4}, // boundary: its curves
    {143, 3}, // bounded surface: its boundaries
    {144, 3}, // trimmedField surface: its inner boundaries
    {186, 3}, // manifold solid: its void shells
    {212, 1}, // general note: its texts
    {308, 3}, // subfigure definition: its entities
    {402, 1}, // associativity: its members
    {404, 1}, // drawing: its views
    {406, 1}, // property: its values
    {502, 1}, // vertex list: its vertices
    {504, 1}, // edge list: its edges
    {508, 1}, // loop: its edges
    {510, 2}, // face: its loops
    {514, 1}, // shell: its faces
};

// Two counts whose product the reader allocates: a net of control points or patches.
struct igesProductS {
    int type;
    size_t first;
    size_t second;
};
constexpr igesProductS kProducts[] = {{114, 3, 4}, {128, 1, 2}};

// A list of groups each holding a count of its own: the boundaries of a boundary entity (curve,
// sense, then its parameter curves) and the edges of a loop (type, edge, index, orientation,
// then its pairs of isoparametric flag and curve).
struct igesNestedS {
    int type;
    size_t position;   // of the groups' count
    size_t head;       // parameters of a group before its own count
    size_t perCounted; // parameters each thing that count counts takes
};
constexpr igesNestedS kNested[] = {{141, 4, 2, 1}, {508, 1, 4, 2}};

struct igesParameterS {
    std::string_view text;
    long long record = 0; // P<n>
    bool hollerith = false;
};

// The delimiters the global section declares (its first two parameters, "1H," and "1H;" or
// left empty for those).
struct igesDelimitersS {
    char parameter = ',';
    char record = ';';
};

igesDelimitersS delimitersOf(const std::string& global) {
    igesDelimitersS delimiters;
    size_t at = 0;
    if (global.compare(0, 2, "1H") == 0 && global.size() > 2) {
        delimiters.parameter = global[2];
        at = 3;
    }
    at = global.find(delimiters.parameter, at);
    if (at != std::string::npos && global.compare(at + 1, 2, "1H") == 0 && global.size() > at + 3) {
        delimiters.record = global[at + 3];
    }
    return delimiters;
}

std::string_view trimmedField(std::string_view text) {
    const size_t begin = text.find_first_not_of(' ');
    if (begin == std::string_view::npos) {
        return {};
    }
    return text.substr(begin, text.find_last_not_of(' ') - begin + 1);
}

// The length a Hollerith text announces ("4Hroot" -> 4), none when the text is not one.
std::optional<size_t> hollerithLength(std::string_view text) {
    const std::string_view start = trimmedField(text);
    size_t digits = 0;
    while (digits < start.size() && std::isdigit(static_cast<unsigned char>(start[digits]))) {
        ++digits;
    }
    if (digits == 0 || digits >= start.size() || start[digits] != 'H') {
        return std::nullopt;
    }
    size_t length = 0;
    std::from_chars(start.data(), start.data() + digits, length);
    return length;
}

// The data of a section's records: their first columns (64 of a parameter record, 72 of a
// global record) one after the other, with the record each character came from.
class igesDataC {
public:
    igesDataC(const std::vector<std::string_view>& records, long long first, long long count,
              size_t width)
        : m_first(first), m_width(width) {
        for (long long k = first; k < first + count; ++k) {
            const std::string_view record = records[static_cast<size_t>(k - 1)];
            m_text += std::string(record.substr(0, std::min(width, record.size())));
            m_text.resize(static_cast<size_t>(k - first + 1) * width, ' ');
        }
    }

    long long recordAt(size_t offset) const {
        return m_first + static_cast<long long>(offset / m_width);
    }
    const std::string& text() const { return m_text; }

private:
    std::string m_text;
    long long m_first = 0;
    size_t m_width = 64;
};

// The parameters up to the record delimiter; a Hollerith text is taken whole, delimiters and
// all. A text announcing more characters than the data hold is answered as a fault naming its
// place among the parameters (the first at 0).
std::vector<igesParameterS> parametersOf(const igesDataC& data, const igesDelimitersS& delimiters,
                                         std::string& fault) {
    const std::string& text = data.text();
    const std::string ends{delimiters.parameter, delimiters.record};
    std::vector<igesParameterS> parameters;
    for (size_t at = 0; at < text.size();) {
        size_t end = at;
        const std::optional<size_t> length =
            hollerithLength(std::string_view(text).substr(at, text.find_first_of(ends, at) - at));
        if (length) {
            end = text.find('H', at) + 1;
            end = *length <= text.size() - end ? end + *length : text.size() + 1;
            if (end > text.size()) {
                fault = std::to_string(parameters.size()) + ", a text of " +
                        std::to_string(*length) + " characters, runs past the data";
                return parameters;
            }
        }
        end = text.find_first_of(ends, end);
        if (end == std::string::npos) {
            end = text.size();
        }
        parameters.push_back({trimmedField(std::string_view(text).substr(at, end - at)),
                              data.recordAt(at), length.has_value()});
        if (end >= text.size() || text[end] == delimiters.record) {
            break;
        }
        at = end + 1;
    }
    return parameters;
}

std::optional<long long> integerOf(const igesParameterS& parameter) {
    long long value = 0;
    const std::string_view text = parameter.text;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (parameter.hollerith || text.empty() || error != std::errc() ||
        end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::string quotedParameter(size_t position, const igesParameterS& parameter) {
    return "parameter " + std::to_string(position) + ", '" + std::string(parameter.text) + "'";
}

// The number the parameter writes (a double's exponent may be marked D), infinite when no
// double holds it; none when it is no number.
std::optional<double> numberOf(const igesParameterS& parameter) {
    std::string number(parameter.text);
    for (char& c : number) {
        c = (c == 'D' || c == 'd') ? 'E' : c;
    }
    char* end = nullptr;
    const double value = std::strtod(number.c_str(), &end);
    if (parameter.hollerith || number.empty() || end != number.c_str() + number.size()) {
        return std::nullopt;
    }
    return value;
}

// A real the reader would take: a number a double holds, inside the modelling range.
std::string realProblem(size_t position, const igesParameterS& parameter, double range) {
    if (parameter.text.find_first_of(".EeDd") == std::string_view::npos) {
        return {};
    }
    const std::optional<double> number = numberOf(parameter);
    if (!number) {
        return {}; // no number: the reader names it
    }
    const double value = *number;
    if (!std::isfinite(value)) {
        return quotedParameter(position, parameter) + ", is out of range (no double holds it)";
    }
    if (std::fabs(value) > range) {
        return quotedParameter(position, parameter) + ", lies outside NX's modelling range of +-" +
               std::to_string(static_cast<long long>(range));
    }
    return {};
}

// A count at the position larger than the parameters after it; "" when it fits or is no count.
std::string countProblem(const std::vector<igesParameterS>& parameters, size_t position,
                         long long counted) {
    if (position >= parameters.size()) {
        return {};
    }
    const std::optional<long long> count = integerOf(parameters[position]);
    const auto following = static_cast<long long>(parameters.size() - 1 - position);
    if (!count || *count <= following / counted) {
        return {};
    }
    return quotedParameter(position, parameters[position]) + ", counts more than the " +
           std::to_string(following) + " parameters that follow it hold";
}

std::string countsProblem(int type, const std::vector<igesParameterS>& parameters) {
    for (const igesCountS& count : kCounts) {
        if (count.type != type) {
            continue;
        }
        if (std::string problem = countProblem(parameters, count.position, 1); !problem.empty()) {
            return problem;
        }
    }
    for (const igesProductS& product : kProducts) {
        if (product.type != type || product.second >= parameters.size()) {
            continue;
        }
        const std::optional<long long> first = integerOf(parameters[product.first]);
        const std::optional<long long> second = integerOf(parameters[product.second]);
        const auto following = static_cast<long long>(parameters.size() - 1 - product.second);
        if (first && second && *first > 0 && *second > following / *first) {
            return "parameters " + std::to_string(product.first) + " and " +
                   std::to_string(product.second) + ", " +
                   std::string(parameters[product.first].text) + " by " +
                   std::string(parameters[product.second].text) + ", count more than the " +
                   std::to_string(following) + " parameters that follow them hold";
        }
    }
    for (const igesNestedS& nested : kNested) {
        if (nested.type != type || nested.position >= parameters.size()) {
            continue;
        }
        const std::optional<long long> groups = integerOf(parameters[nested.position]);
        size_t at = nested.position + 1;
        for (long long g = 0; groups && g < *groups && at + nested.head < parameters.size(); ++g) {
            at += nested.head;
            if (std::string problem = countProblem(parameters, at, nested.perCounted);
                !problem.empty()) {
                return problem;
            }
            const std::optional<long long> inner = integerOf(parameters[at]);
            at += 1 + static_cast<size_t>(inner && *inner > 0 ? *inner * nested.perCounted : 0);
        }
    }
    return {};
}

std::string entityProblem(const igesSectionsS& sections, size_t entry,
                          const igesDelimitersS& delimiters, double range) {
    const std::optional<long long> type = igesField(sections.directory[2 * entry], 0, 8);
    const std::optional<long long> first = igesField(sections.directory[2 * entry], 8, 8);
    const std::optional<long long> count = igesField(sections.directory[2 * entry + 1], 24, 8);
    const auto records = static_cast<long long>(sections.parameters.size());
    if (!type || !first || !count || *first < 1 || *count < 1 || *first + *count - 1 > records) {
        return {};
    }
    const igesDataC data(sections.parameters, *first, *count, 64);
    std::string fault;
    const std::vector<igesParameterS> parameters = parametersOf(data, delimiters, fault);
    const std::string place = "D" + std::to_string(2 * entry + 1) + " (P";
    if (!fault.empty()) {
        return place + std::to_string(*first) + "): parameter " + fault;
    }
    for (size_t k = 1; k < parameters.size(); ++k) {
        if (std::string problem = realProblem(k, parameters[k], range); !problem.empty()) {
            return place + std::to_string(parameters[k].record) + "): " + problem;
        }
    }
    if (std::string problem = countsProblem(static_cast<int>(*type), parameters);
        !problem.empty()) {
        return place + std::to_string(*first) + "): " + problem;
    }
    return {};
}

// The global section's parameters: what each is and holds.
enum class globalKindE { Text, Integer, Real };
struct globalParameterS {
    const char* name;
    globalKindE kind;
};
constexpr globalParameterS kGlobalParameters[] = {
    {"parameter delimiter", globalKindE::Text},
    {"record delimiter", globalKindE::Text},
    {"sender's product id", globalKindE::Text},
    {"file name", globalKindE::Text},
    {"native system id", globalKindE::Text},
    {"preprocessor version", globalKindE::Text},
    {"bits of an integer", globalKindE::Integer},
    {"largest power of ten of a single", globalKindE::Integer},
    {"significant digits of a single", globalKindE::Integer},
    {"largest power of ten of a double", globalKindE::Integer},
    {"significant digits of a double", globalKindE::Integer},
    {"receiver's product id", globalKindE::Text},
    {"model space scale", globalKindE::Real},
    {"unit flag", globalKindE::Integer},
    {"unit name", globalKindE::Text},
    {"line weight gradations", globalKindE::Integer},
    {"largest line weight", globalKindE::Real},
    {"date of the file", globalKindE::Text},
    {"resolution", globalKindE::Real},
    {"largest coordinate", globalKindE::Real},
    {"author", globalKindE::Text},
    {"author's organization", globalKindE::Text},
    {"version flag", globalKindE::Integer},
    {"drafting standard", globalKindE::Integer},
    {"date of the model", globalKindE::Text},
    {"application protocol", globalKindE::Text},
};
constexpr size_t kUnitFlag = 13;   // its place, from 0
constexpr size_t kModelScale = 12; // its place, from 0
constexpr long long kLastUnitFlag = 11;

// Why the parameter is not what the global section holds there; "" when it is (or is left empty,
// which gives its default).
std::string globalValueProblem(size_t index, const igesParameterS& parameter) {
    const std::string_view text = parameter.text;
    if (text.empty()) {
        return {};
    }
    switch (kGlobalParameters[index].kind) {
    case globalKindE::Text: {
        const std::optional<size_t> length = hollerithLength(text);
        if (!parameter.hollerith || !length) {
            return "is no text (nH followed by n characters)";
        }
        const size_t announced = text.find('H') + 1 + *length;
        return announced == text.size()
                   ? std::string()
                   : "holds more characters than its count " + std::to_string(*length) + " says";
    }
    case globalKindE::Integer: {
        const std::optional<long long> value = integerOf(parameter);
        if (!value) {
            return "is no integer";
        }
        return index == kUnitFlag && (*value < 1 || *value > kLastUnitFlag)
                   ? "is no unit flag (1 to 11)"
                   : std::string();
    }
    case globalKindE::Real: {
        const std::optional<double> value = numberOf(parameter);
        if (!value || !std::isfinite(*value)) {
            return "is no number a double holds";
        }
        return index == kModelScale && !(*value > 0.0) ? "is not positive" : std::string();
    }
    }
    return {};
}

// The first fault of the global section, named by the parameter and its record ("the global
// section's unit flag (parameter 14, G3), '99', is no unit flag (1 to 11)"): a delimiter that
// is no single character or the same for both, a text whose count disagrees with it, a value
// of the wrong kind, a unit flag outside the format's, a model space scale not positive.
std::string globalProblem(const igesSectionsS& sections, const igesDelimitersS& delimiters) {
    if (delimiters.parameter == delimiters.record) {
        return "the global section's parameter and record delimiters are both '" +
               std::string(1, delimiters.parameter) + "'";
    }
    const igesDataC data(sections.global, 1, static_cast<long long>(sections.global.size()), 72);
    std::string fault;
    const std::vector<igesParameterS> parameters = parametersOf(data, delimiters, fault);
    const auto place = [&](size_t index) {
        return "the global section's " + std::string(kGlobalParameters[index].name) +
               " (parameter " + std::to_string(index + 1) + ", G" +
               std::to_string(index < parameters.size() ? parameters[index].record : 1) + ")";
    };
    if (!fault.empty()) {
        const size_t index = std::stoul(fault.substr(0, fault.find(',')));
        return index < std::size(kGlobalParameters) ? place(index) + fault.substr(fault.find(','))
                                                    : "the global section: parameter " + fault;
    }
    for (size_t k = 0; k < parameters.size() && k < std::size(kGlobalParameters); ++k) {
        const std::string problem = globalValueProblem(k, parameters[k]);
        if (!problem.empty()) {
            constexpr size_t kShown = 40;
            const std::string_view text = parameters[k].text;
            return place(k) + ", '" + std::string(text.substr(0, kShown)) +
                   (text.size() > kShown ? "...', " : "', ") + problem;
        }
    }
    return {};
}

} // namespace

std::string igesParameterProblem(const std::string& text, double range) {
    const igesSectionsS sections = igesSectionsOf(text);
    if (sections.global.empty()) {
        return "the file has no global section (no record marked G in column 73), which gives "
               "its unit";
    }
    std::string global;
    for (const std::string_view record : sections.global) {
        global += std::string(record.substr(0, 72));
    }
    const igesDelimitersS delimiters = delimitersOf(global);
    if (std::string problem = globalProblem(sections, delimiters); !problem.empty()) {
        return problem;
    }
    for (size_t entry = 0; entry < sections.directory.size() / 2; ++entry) {
        std::string problem = entityProblem(sections, entry, delimiters, range);
        if (!problem.empty()) {
            return problem;
        }
    }
    return {};
}

} // namespace nxstandin
