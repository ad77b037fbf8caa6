// The neutral text writer: tokens, string escapes, shortest round-trip doubles and the walk
// that lays nodes out in mode 1 or mode 0.
#include "core/internal/neutralTextWriterC.h"

#include "core/internal/treeStoreC.h"
#include "core/treeErrorC.h"

#include <charconv>
#include <cmath>

namespace metatree {

namespace {

void appendHexEscape(std::string& text, std::uint32_t unit) {
    char digits[8];
    auto result = std::to_chars(digits, digits + sizeof(digits), unit, 16);
    text += "\\u{";
    for (char* p = digits; p != result.ptr; ++p) {
        text.push_back((*p >= 'a' && *p <= 'f') ? static_cast<char>(*p - 'a' + 'A') : *p);
    }
    text.push_back('}');
}

// A string token's text between quotes: the escapes of the format for quote, backslash, line
// breaks and tab, \u{..} for other control characters and lone surrogates, UTF-8 for the rest.
void appendQuoted(std::string& text, std::u16string_view units) {
    text.push_back('"');
    for (std::size_t i = 0; i < units.size(); ++i) {
        std::uint32_t c = units[i];
        if (c < 0x80) {
            switch (c) {
            case '"':
                text += "\\\"";
                continue;
            case '\\':
                text += "\\\\";
                continue;
            case '\n':
                text += "\\n";
                continue;
            case '\r':
                text += "\\r";
                continue;
            case '\t':
                text += "\\t";
                continue;
            default:
                break;
            }
            // Control characters without a short escape end up here, and so does 0x7F, which lies
            // above the 0x20 limit but is a control character too.
            if (c < 0x20 || c == 0x7F) {
                appendHexEscape(text, c);
                continue;
            }
            text.push_back(static_cast<char>(c));
            continue;
        }
        // Two UTF-8 bytes, the upper five bits first: 0xE9 becomes C3 A9.
        if (c < 0x800) {
            text.push_back(static_cast<char>(0xC0 | (c >> 6)));
            text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
            continue;
        }
        bool isHigh = c >= 0xD800 && c <= 0xDBFF;
        // The bounds test has to stand before the read of the next unit, since a high surrogate
        // may be the last unit of the string.
        if (isHigh && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            // Each surrogate carries ten bits above the base 0x10000: D83D DE00 gives 0x10000 +
            // 0xF400 + 0x200 = 0x1F600, written as F0 9F 98 80. The extra increment of i then
            // skips the low half, which would otherwise be written again as a lone surrogate.
            std::uint32_t cp = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00u);
            ++i;
            text.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            text.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            text.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            text.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
            continue;
        }
        // Reached by a low surrogate with no high one before it, or a high one with no low one
        // after it. UTF-8 has no valid form for either, so the unit is escaped, and the unit that
        // follows is handled on its own in the next round.
        if (c >= 0xD800 && c <= 0xDFFF) {
            appendHexEscape(text, c);
            continue;
        }
        text.push_back(static_cast<char>(0xE0 | (c >> 12)));
        text.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
    text.push_back('"');
}

// Records the error against the node's location and always returns false, so callers can write
// "return fail(...)" in one step.
bool fail(const nodeC& node, const std::string& message) {
    setLastError(treeStoreC::instance().locationOfRecord(node), 0, message);
    return false;
}

// Writes the value with up to 6 decimals when that is its shortest round-trip form and the
// form std::to_chars would choose (fixed, not scientific); false leaves the text untouched.
// A decimal m / 10^6 with m below 2^50 reads back as (double)m / 10^6, both exact, one
// rounding: so it round-trips exactly when that quotient is the value, and at most one m can.
// A shorter decimal that round-trips is the same m without trailing zeros, so the one test
// at 6 decimals finds the shortest form.
bool appendShortDecimal(std::string& text, double value) {
    double magnitude = std::fabs(value);
    // Zero, negative zero and values outside the range are left to std::to_chars in appendDouble.
    // Below 1e9 the scaled value stays under 1e15, and so under the 2^50 limit tested below.
    if (!(magnitude >= 1e-3 && magnitude < 1e9)) {
        return false;
    }
    // The product is itself rounded and may land one off the wanted integer, so both neighbours
    // are tried as well. The division test decides, not the rounding.
    double scaled = std::nearbyint(magnitude * 1e6);
    double found = 0;
    for (double candidate : {scaled, scaled - 1, scaled + 1}) {
        if (candidate > 0 && candidate < 1125899906842624.0 && candidate / 1e6 == magnitude) {
            found = candidate;
            break;
        }
    }
    // Zero can stand for "none found" because a candidate must be greater than zero. It also means
    // the trailing-zero loop below ends, as it would run forever on 0.
    if (found == 0) {
        return false;
    }
    auto digits = static_cast<std::uint64_t>(found);
    int trailingZeros = 0;
    for (std::uint64_t rest = digits; rest % 10 == 0; rest /= 10) {
        ++trailingZeros;
    }
    int significant = 0;
    for (std::uint64_t rest = digits; rest != 0; rest /= 10) {
        ++significant;
    }
    // Trace for 12.5: digits is 12500000 with 5 trailing zeros and 8 significant digits, so
    // decimals is 1 and unit 100000. That leaves digits 125, significant 3, scale 10, whole 12 and
    // fraction 5.
    int decimals = 6 - (trailingZeros < 6 ? trailingZeros : 6);
    std::uint64_t unit = 1;
    for (int i = decimals; i < 6; ++i) {
        unit *= 10;
    }
    digits /= unit;
    significant -= 6 - decimals;
    std::uint64_t scale = 1;
    for (int i = 0; i < decimals; ++i) {
        scale *= 10;
    }
    std::uint64_t whole = digits / scale;
    std::uint64_t fraction = digits % scale;
    // Fixed loses to scientific when the digits end in zeros before the point (100000 is
    // "1e+05") or start with zeros after it (0.0001 is "1e-04").
    int fixedLength = (whole == 0 ? 1 : significant - decimals) + (decimals > 0 ? decimals + 1 : 0);
    // Zeros beyond the six decimals belong to the whole part, and scientific form drops them. For
    // 100000 there are 11 trailing zeros, so 6 digits shrink to a mantissa of 1.
    int mantissaDigits = significant - (trailingZeros > 6 ? trailingZeros - 6 : 0);
    // The 4 is for "e", the sign and two exponent digits, enough for the range accepted above.
    // 100000 compares 6 with 5 and is refused; 0.001 compares 5 with 5, and a tie stays fixed.
    int scientificLength = mantissaDigits + (mantissaDigits > 1 ? 1 : 0) + 4;
    if (fixedLength > scientificLength) {
        return false;
    }
    // Nothing is appended before this point, which keeps the promise that a false return leaves
    // the text untouched. The sign is taken from value because all the arithmetic ran on the
    // magnitude.
    if (value < 0) {
        text.push_back('-');
    }
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), whole);
    text.append(buffer, result.ptr);
    if (decimals > 0) {
        text.push_back('.');
        char places[8];
        // Filled from the right so that zeros after the point survive: 1.05 has fraction 5 and two
        // decimals, giving "05" and not "5".
        for (int i = decimals - 1; i >= 0; --i, fraction /= 10) {
            places[i] = static_cast<char>('0' + fraction % 10);
        }
        text.append(places, static_cast<std::size_t>(decimals));
    }
    return true;
}

// The shortest text that reads back as the same double. With `keepDouble` a value that would
// read as an integer gets ".0", so a double stays a double.
bool appendDouble(std::string& text, const nodeC& node, double value, bool keepDouble) {
    if (!std::isfinite(value)) {
        return fail(node, "a number that is not finite cannot be written as text");
    }
    // The text already holds earlier output, so the check for an integral look must begin where
    // this number starts.
    std::size_t start = text.size();
    if (!appendShortDecimal(text, value)) {
        char digits[32];
        auto result = std::to_chars(digits, digits + sizeof(digits), value);
        text.append(digits, result.ptr);
    }
    // A point or an exponent already marks the number as a double: 5 becomes "5.0", while "1e+05"
    // stays as it is.
    bool looksIntegral = true;
    for (std::size_t i = start; i < text.size(); ++i) {
        looksIntegral = looksIntegral && (text[i] == '-' || (text[i] >= '0' && text[i] <= '9'));
    }
    if (keepDouble && looksIntegral) {
        text += ".0";
    }
    return true;
}

void appendInteger(std::string& text, std::int64_t value) {
    char digits[24];
    auto result = std::to_chars(digits, digits + sizeof(digits), value);
    text.append(digits, result.ptr);
}

// A currency in ten-thousandths as a decimal without trailing zeros: 125000 is "12.5".
void appendCurrency(std::string& text, std::int64_t tenThousandths) {
    // Negating as unsigned keeps the most negative 64-bit value defined, where a signed negation
    // would overflow.
    std::uint64_t magnitude = tenThousandths < 0 ? 0 - static_cast<std::uint64_t>(tenThousandths)
                                                 : static_cast<std::uint64_t>(tenThousandths);
    // The sign is written apart from the digits because the whole part can be zero: -5000 must
    // come out as "-0.5", and 0 carries no sign.
    if (tenThousandths < 0) {
        text.push_back('-');
    }
    char digits[24];
    auto result = std::to_chars(digits, digits + sizeof(digits), magnitude / 10000);
    text.append(digits, result.ptr);
    std::uint64_t fraction = magnitude % 10000;
    if (fraction == 0) {
        return;
    }
    // All four places are filled first so that inner zeros keep their position: 10500 leaves
    // fraction 500, which gives "0500" and, once trimmed, "1.05". The trimming loop stops in time
    // because a zero fraction has already returned.
    char decimals[5] = {
        static_cast<char>('0' + fraction / 1000), static_cast<char>('0' + fraction / 100 % 10),
        static_cast<char>('0' + fraction / 10 % 10), static_cast<char>('0' + fraction % 10), 0};
    std::size_t length = 4;
    while (decimals[length - 1] == '0') {
        --length;
    }
    text.push_back('.');
    text.append(decimals, length);
}

// Writes the variant as its type name and, for types that have one, a value between angle
// brackets. On failure the text keeps the part already appended, so a caller must not use it after
// false.
bool appendVariant(std::string& text, const nodeC& node) {
    const treeVariantC& value = *node.variant();
    text.push_back('<');
    text += variantTypeName(value.type());
    switch (value.type()) {
    case variantTypeE::Empty:
    case variantTypeE::Null:
        break;
    case variantTypeE::Bool:
        text += value.asBool() ? " 1" : " 0";
        break;
    case variantTypeE::I4:
    case variantTypeE::I8:
        text.push_back(' ');
        appendInteger(text, value.asInteger());
        break;
    case variantTypeE::R8:
    case variantTypeE::Date:
        text.push_back(' ');
        // No ".0" is forced here, since the type name in front already tells the value is a real
        // or a date.
        if (!appendDouble(text, node, value.asReal(), false)) {
            return false;
        }
        break;
    case variantTypeE::Str:
        text.push_back(' ');
        appendQuoted(text, value.asText());
        break;
    case variantTypeE::Cy:
        text.push_back(' ');
        appendCurrency(text, value.asInteger());
        break;
    }
    text.push_back('>');
    return true;
}

// Writes the node's own token and never looks at its children; walk and appendTokenLine check for
// those. A false return means the error has been recorded through fail.
bool appendToken(std::string& text, const treeStoreC& store, const nodeC& node) {
    switch (node.kind()) {
    case nodeKindE::NameNode:
    case nodeKindE::NameToken: {
        const tagViewC tag = store.tag(node.tag());
        if (!tag.isKeyword) {
            return fail(node, "the tag \"" + std::string(tag.utf8) +
                                  "\" is not a keyword the text can hold");
        }
        text += tag.utf8;
        return true;
    }
    case nodeKindE::String: {
        // Storage lent to textView for the units. It has to live as long as the view is read, so
        // it stays in the same scope as the call that uses it.
        char16_t scratch[nodeC::kInlineUnits];
        appendQuoted(text, node.textView(scratch));
        return true;
    }
    case nodeKindE::Number:
        if (node.isInteger()) {
            appendInteger(text, node.integer());
            return true;
        }
        return appendDouble(text, node, node.real(), true);
    case nodeKindE::Variant:
        return appendVariant(text, node);
    case nodeKindE::Unused:
        break;
    }
    return fail(node, "no node to write");
}

// A node and its children on one line, as a name node with only tokens below it is written.
bool hasOnlyTokenChildren(const treeStoreC& store, const nodeC& node) {
    // Index 0 ends a sibling chain. Only direct children matter, and a node without children also
    // yields true, so walk deals with the empty case first.
    for (std::uint32_t child = node.firstChild; child != 0; child = store.at(child).next) {
        if (store.at(child).kind() == nodeKindE::NameNode) {
            return false;
        }
    }
    return true;
}

// Only picks the message that fits the kind of node; the result is false in both cases.
bool refuseChildren(const treeStoreC& store, const nodeC& node) {
    if (node.kind() == nodeKindE::NameToken) {
        return fail(node, "the name token " + std::string(store.tag(node.tag()).utf8) +
                              " has children, which the text cannot hold");
    }
    return fail(node, "a token with children cannot be written as text");
}

// Appends the bracketed list after a name the caller has already written, as in (1 "a" 2.5), with
// no line break of its own. The children must have passed hasOnlyTokenChildren, because a name
// node here would lose its brackets.
bool appendTokenLine(std::string& text, const treeStoreC& store, const nodeC& node) {
    text.push_back('(');
    bool isFirst = true;
    for (std::uint32_t child = node.firstChild; child != 0; child = store.at(child).next) {
        const nodeC& token = store.at(child);
        if (!isFirst) {
            text.push_back(' ');
        }
        isFirst = false;
        if (token.firstChild != 0) {
            return refuseChildren(store, token);
        }
        if (!appendToken(text, store, token)) {
            return false;
        }
    }
    text.push_back(')');
    return true;
}

} // namespace

bool neutralTextWriterC::writeToken(std::uint32_t index, std::string& text) {
    const treeStoreC& store = treeStoreC::instance();
    return appendToken(text, store, store.at(index));
}

// Appends to whatever text already holds. With no sink the whole output gathers there, and after a
// failure the part written so far remains.
bool neutralTextWriterC::write(std::uint32_t index, bool withFollowing, std::uint32_t mode,
                               std::string& text) {
    return walk(index, withFollowing, mode, text, nullptr);
}

// Sends the output in parts and uses buffer as working space, so its former content is lost. Parts
// accepted by the sink before a failure are not taken back.
bool neutralTextWriterC::write(std::uint32_t index, bool withFollowing, std::uint32_t mode,
                               std::string& buffer, textSinkC& sink) {
    buffer.clear();
    // The size is tested only between nodes, so a part can run past kPartBytes; the extra eighth
    // makes room for a usual overshoot without a new allocation.
    buffer.reserve(kPartBytes + kPartBytes / 8);
    if (!walk(index, withFollowing, mode, buffer, &sink)) {
        return false;
    }
    // Sends the rest, including closing brackets that walk appended after its last handOver. An
    // empty buffer is not sent.
    return buffer.empty() || sink.put(buffer);
}

namespace {

// Hands the text to the sink once it is a part long; false when the sink refused it.
bool handOver(std::string& text, textSinkC* sink) {
    if (sink == nullptr || text.size() < neutralTextWriterC::kPartBytes) {
        return true;
    }
    if (!sink->put(text)) {
        return false;
    }
    // Without this the next part would repeat the text the sink has already taken.
    text.clear();
    return true;
}

} // namespace

// Walks the tree in a loop over the firstChild, next and parent links, so deep trees cost no call
// stack. depth counts the brackets open below the starting level. A name node a holding 1 and an
// empty b gives "a(1 b())" in mode 0, and in other modes one indented line for each child with the
// closing bracket on its own line.
bool neutralTextWriterC::walk(std::uint32_t index, bool withFollowing, std::uint32_t mode,
                              std::string& text, textSinkC* sink) {
    const treeStoreC& store = treeStoreC::instance();
    const bool isPretty = mode != 0;
    std::size_t depth = 0;
    bool isFirstOfLevel = true;
    std::uint32_t current = index;
    for (;;) {
        const nodeC& node = store.at(current);
        if (isPretty) {
            text.append(2 * depth, ' ');
        } else if (!isFirstOfLevel) {
            text.push_back(' ');
        }
        if (!appendToken(text, store, node)) {
            return false;
        }
        if (node.kind() != nodeKindE::NameNode && node.firstChild != 0) {
            return refuseChildren(store, node);
        }
        if (node.kind() == nodeKindE::NameNode) {
            if (node.firstChild == 0) {
                // An empty name node still gets brackets, which sets it apart from a name token
                // with the same tag.
                text += "()";
            } else if (isPretty && hasOnlyTokenChildren(store, node)) {
                if (!appendTokenLine(text, store, node)) {
                    return false;
                }
            } else {
                text += isPretty ? "(\n" : "(";
                ++depth;
                current = node.firstChild;
                isFirstOfLevel = true;
                // Goes straight down to the first child; the line end, the handover and the move
                // to a sibling wait until a node is complete.
                continue;
            }
        }
        if (isPretty) {
            text.push_back('\n');
        }
        if (!handOver(text, sink)) {
            return false;
        }
        // Move on: the next sibling, or close the parents that have no more children.
        for (;;) {
            const nodeC& done = store.at(current);
            // Tested before the parent link is followed, so the walk never climbs above the
            // starting node, even when that node has a parent. Its siblings are written only if
            // withFollowing is set.
            if (depth == 0) {
                if (!withFollowing || done.next == 0) {
                    return true;
                }
                current = done.next;
                break;
            }
            if (done.next != 0) {
                current = done.next;
                break;
            }
            current = done.parent;
            // Lowered before the indent is written, so the closing bracket lines up with the name
            // that opened it. The loop then looks at the parent's own sibling and may close
            // several levels in a row.
            --depth;
            if (isPretty) {
                text.append(2 * depth, ' ');
                text += ")\n";
            } else {
                text.push_back(')');
            }
        }
        // A flag rather than a look at the text decides on the separating space in mode 0, since
        // handOver may just have emptied the text.
        isFirstOfLevel = false;
    }
}

} // namespace metatree
