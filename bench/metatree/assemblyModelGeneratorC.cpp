// The assembly model generator (see assemblyModelGeneratorC.h).
#include "assemblyModelGeneratorC.h"

#include <cstdio>

namespace metatreeBench {

namespace {
// The one-element token list of both UNITBASE entries, since tokens() takes a pointer to strings.
const std::string kOne = "1";
} // namespace

assemblyModelGeneratorC::assemblyModelGeneratorC(std::uint64_t seed)
    : m_state(seed * 2862933555777941757ull + 3037000493ull) {}

// The output, depth and comma flag start afresh on each call but the random state runs on, so a
// second call on the same object gives a different model.
generatedModelC assemblyModelGeneratorC::generate(std::size_t neutralTextBytes) {
    m_out = generatedModelC{};
    // Room for the last member to run past the requested size without a reallocation.
    m_out.neutralText.reserve(neutralTextBytes + (std::size_t{64} << 10));
    m_out.json.reserve(neutralTextBytes + neutralTextBytes / 2);
    m_out.json += "[";
    m_depth = 0;
    m_jsonNeedsComma = false;
    m_out.neutralText += "# a generated assembly model\n";
    open("ASSEMBLY");
    stringValue("NAME", "generated assembly");
    tokens("UNITBASE", &kOne, 1);
    open("ITEMS");
    // The size is tested only between members, so the last one is always finished. The header
    // already counts: a request of 0 bytes gives an assembly with no members.
    for (std::uint64_t index = 0; m_out.neutralText.size() < neutralTextBytes; ++index) {
        member(index);
    }
    close();
    close();
    m_out.json += "]\n";
    // A member is not moved implicitly on return; without the move both large texts would be
    // copied.
    return std::move(m_out);
}

// A linear congruential step modulo 2^64. The low bits of such a state repeat after short periods,
// so only the top 31 are returned. Every draw shifts all later ones: adding or reordering a call
// changes the rest of the model for a given seed.
std::uint64_t assemblyModelGeneratorC::next() {
    m_state = m_state * 6364136223846793005ull + 1442695040888963407ull;
    return m_state >> 33;
}

std::string assemblyModelGeneratorC::number() {
    // Small integers, short decimals and now and then a full-precision double, as placements
    // and sketch coordinates of catalogue parts are.
    char buffer[32];
    // Of eight picks, three give an integer from -100 to 99, four a decimal from 0.000 to 199.999
    // and one a 17-digit double. Each form is also a valid JSON number.
    std::uint64_t pick = next() % 8;
    if (pick < 3) {
        std::snprintf(buffer, sizeof buffer, "%d", static_cast<int>(next() % 200) - 100);
    } else if (pick < 7) {
        std::snprintf(buffer, sizeof buffer, "%.3f", static_cast<double>(next() % 200000) / 1e3);
    } else {
        std::snprintf(buffer, sizeof buffer, "%.17g", static_cast<double>(next()) / 7.0e5);
    }
    return buffer;
}

void assemblyModelGeneratorC::indent() {
    m_out.neutralText.append(2 * m_depth, ' ');
    m_out.json.append(2 * m_depth, ' ');
}

void assemblyModelGeneratorC::open(const std::string& tag) {
    if (m_jsonNeedsComma) {
        // Skipped only for the root, which follows the opening bracket directly.
        m_out.json += ",\n";
    } else if (m_depth != 0 || m_out.json.size() > 1) {
        m_out.json += "\n";
    }
    indent();
    m_out.neutralText += tag + "(\n";
    m_out.json += "{\"" + tag + "\":[";
    // Raised after the tag is indented, and lowered in close() before the bracket is, so both
    // stand in the same column.
    ++m_depth;
    m_jsonNeedsComma = false;
}

void assemblyModelGeneratorC::close() {
    --m_depth;
    m_out.json += "\n";
    indent();
    m_out.neutralText += ")\n";
    m_out.json += "]}";
    // The closed node is now a sibling of whatever comes next at this level.
    m_jsonNeedsComma = true;
}

// The values go unchanged into both texts, so each must be valid in both: a number or a quoted
// string. Bare names need nameValue().
void assemblyModelGeneratorC::tokens(const std::string& tag, const std::string* values,
                                     std::size_t count) {
    m_out.json += m_jsonNeedsComma ? ",\n" : "\n";
    indent();
    m_out.neutralText += tag + "(";
    m_out.json += "{\"" + tag + "\":[";
    for (std::size_t i = 0; i < count; ++i) {
        m_out.neutralText += (i == 0 ? "" : " ") + values[i];
        m_out.json += (i == 0 ? "" : ",") + values[i];
    }
    m_out.neutralText += ")\n";
    m_out.json += "]}";
    m_jsonNeedsComma = true;
}

void assemblyModelGeneratorC::stringValue(const std::string& tag, const std::string& text) {
    // The generated texts need no escapes in either form.
    std::string quoted = "\"" + text + "\"";
    tokens(tag, &quoted, 1);
}

void assemblyModelGeneratorC::nameValue(const std::string& tag, const std::string& name) {
    m_out.json += m_jsonNeedsComma ? ",\n" : "\n";
    indent();
    // Only JSON needs the quotes; in the neutral text they would turn the name into a string.
    m_out.neutralText += tag + "(" + name + ")\n";
    m_out.json += "{\"" + tag + "\":[\"" + name + "\"]}";
    m_jsonNeedsComma = true;
}

void assemblyModelGeneratorC::numbers(const std::string& tag, std::size_t count) {
    std::string values[16];
    for (std::size_t i = 0; i < count && i < 16; ++i) {
        values[i] = number();
    }
    // A count above 16, the size of a matrix, is cut to 16.
    tokens(tag, values, count < 16 ? count : 16);
}

void assemblyModelGeneratorC::point() {
    numbers("POINT", 2);
}

void assemblyModelGeneratorC::member(std::uint64_t index) {
    open("MEMBER");
    stringValue("NAME", "m" + std::to_string(index));
    numbers("MAT", 16);
    part(index);
    close();
}

void assemblyModelGeneratorC::part(std::uint64_t index) {
    open("PART");
    // Part names repeat after 997 members: member 997 holds "part 0" again.
    stringValue("NAME", "part " + std::to_string(index % 997));
    tokens("UNITBASE", &kOne, 1);
    open("ITEMS");
    open("PLANE");
    stringValue("NAME", "Plane XY");
    nameValue("TYP", "XY");
    numbers("MAT", 16);
    close();
    // One to three sketches, each written before the extrusion that names it in USED. With two,
    // "sk1" gives the BASE "body" and "sk2" the CUT "hole 1".
    std::uint64_t sketches = 1 + next() % 3;
    for (std::uint64_t s = 0; s < sketches; ++s) {
        std::string name = "sk" + std::to_string(s + 1);
        sketch(name, s == 0);
        extrusion(s == 0 ? "BASE" : "CUT", s == 0 ? "body" : "hole " + std::to_string(s), name);
    }
    close();
    close();
}

void assemblyModelGeneratorC::sketch(const std::string& name, bool isProfile) {
    open("SKETCH");
    stringValue("NAME", name);
    numbers("MAT", 16);
    open("SKETCHON");
    stringValue("PLANE", "Plane XY");
    close();
    open("LOOP");
    // Only the first sketch gets lines; their ends are drawn independently, so they need not meet.
    if (isProfile) {
        for (int line = 0; line < 4; ++line) {
            open("LINE");
            point();
            point();
            close();
        }
    }
    open("CIRCLE");
    point();
    numbers("RAD", 1);
    close();
    close();
    close();
}

void assemblyModelGeneratorC::extrusion(const std::string& tag, const std::string& name,
                                        const std::string& used) {
    open(tag);
    stringValue("NAME", name);
    nameValue("TYP", "EXTRUDE");
    stringValue("USED", used);
    numbers("PARAM", 3);
    close();
}

} // namespace metatreeBench
