// The neutral text reader. One pass over the bytes with a table of character classes; name
// nodes that are open wait on an explicit stack, so nesting never recurses. Any failure
// unwinds to parse(), which frees what was built and records the error.
#include "core/internal/neutralTextParserC.h"

#include "core/internal/treeStoreC.h"
#include "core/textCodec.h"
#include "core/treeErrorC.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <limits>
#include <new>
#include <string>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

namespace metatree {

namespace {

// The kinds that start a number lie together, so one range test finds them.
enum class charE : std::uint8_t {
    Other,
    Digit,
    Minus,
    Dot,
    Blank,
    LineFeed,
    CarriageReturn,
    TagStart,
    Quote,
    Less,
    Open,
    Close,
    Hash,
};

struct charTableC {
    std::array<charE, 256> kind{};
    std::array<bool, 256> isTagPart{};
    std::array<bool, 256> mayFollowToken{};  // white space, ')' or a comment
    std::array<bool, 256> isPlainInString{}; // ASCII that stands for itself and ends no line
    std::array<bool, 256> mayStartBlank{};   // white space or a comment
};

constexpr charTableC makeCharTable() {
    charTableC table;
    for (int c = 0; c < 256; ++c) {
        bool isLetter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
        bool isDigit = c >= '0' && c <= '9';
        table.isTagPart[c] = isLetter || isDigit || c == '.' || c == '$' || c == '-';
        table.kind[c] = isLetter ? charE::TagStart : isDigit ? charE::Digit : charE::Other;
    }
    table.kind[' '] = charE::Blank;
    table.kind['\t'] = charE::Blank;
    table.kind['\n'] = charE::LineFeed;
    table.kind['\r'] = charE::CarriageReturn;
    table.kind['-'] = charE::Minus;
    table.kind['.'] = charE::Dot;
    table.kind['"'] = charE::Quote;
    table.kind['<'] = charE::Less;
    table.kind['('] = charE::Open;
    table.kind[')'] = charE::Close;
    table.kind['#'] = charE::Hash;
    for (char c : {' ', '\t', '\n', '\r', '#'}) {
        table.mayFollowToken[static_cast<unsigned char>(c)] = true;
        table.mayStartBlank[static_cast<unsigned char>(c)] = true;
    }
    table.mayFollowToken[static_cast<unsigned char>(')')] = true;
    for (int c = 0; c < 0x80; ++c) {
        table.isPlainInString[c] = c != '"' && c != '\\' && c != '\n' && c != '\r';
    }
    return table;
}

constexpr charTableC kChars = makeCharTable();

charE classOf(char c) {
    return kChars.kind[static_cast<unsigned char>(c)];
}
bool isTagPart(char c) {
    return kChars.isTagPart[static_cast<unsigned char>(c)];
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// What ends a malformed token in an error message.
bool endsToken(char c) {
    charE kind = classOf(c);
    return kind == charE::Blank || kind == charE::LineFeed || kind == charE::CarriageReturn ||
           kind == charE::Open || kind == charE::Close || kind == charE::Quote ||
           kind == charE::Less || kind == charE::Hash || c == '>';
}

// Thrown inside the parser only; parse() turns it into the thread's last error.
struct parseFailureC {
    const char* where;
    std::string message;
};

[[noreturn]] void fail(const char* where, std::string message) {
    throw parseFailureC{where, std::move(message)};
}

// The tags met in one text, so each distinct tag takes the store's lock once. Keeps its own
// copy of each tag's text: a file's window is read over while the parse goes on. A tag's
// first eight bytes, as one word, make its hash and most of its comparison. Which tags the
// text has used is kept apart, one bit a tag, so each is counted once against the budget.
class tagCacheC {
public:
    tagCacheC() : m_slots(kSlots) {}

    // The id of the tag of `length` bytes at `text`; `end` is the end of the readable text.
    // `firstBytes` is the memory the tag takes when the text meets it for the first time, else
    // 0.
    std::uint32_t intern(treeStoreC& store, const char* text, std::size_t length, const char* end,
                         std::size_t& firstBytes) {
        firstBytes = 0;
        const std::uint64_t head = headOf(text, length, end);
        std::uint64_t hash = (head ^ length) * 0x9E3779B97F4A7C15ull;
        for (std::size_t i = 8; i < length; ++i) {
            hash = (hash ^ static_cast<unsigned char>(text[i])) * 0x100000001B3ull;
        }
        std::size_t pos = static_cast<std::size_t>(hash >> 40) & (kSlots - 1);
        while (m_slots[pos].isUsed) {
            const slotC& slot = m_slots[pos];
            if (slot.head == head && slot.text.size() == length &&
                (length <= 8 || std::memcmp(slot.text.data() + 8, text + 8, length - 8) == 0)) {
                return slot.id;
            }
            pos = (pos + 1) & (kSlots - 1);
        }
        std::uint32_t id = store.internTagUtf8(std::string_view(text, length));
        if (id != treeStoreC::kNoTag && isFirstUse(id)) {
            firstBytes = store.tagBytes(id);
        }
        if (id != treeStoreC::kNoTag && m_used < kSlots / 4 * 3) {
            m_slots[pos] = slotC{head, std::string(text, length), id, true};
            ++m_used;
        }
        return id;
    }

private:
    // Marks the tag used; false when it already was.
    bool isFirstUse(std::uint32_t id) {
        const std::size_t word = id >> 6;
        if (word >= m_usedTags.size()) {
            m_usedTags.resize(std::max(word + 1, m_usedTags.size() * 2), 0);
        }
        const std::uint64_t bit = std::uint64_t{1} << (id & 63);
        const bool isFirst = (m_usedTags[word] & bit) == 0;
        m_usedTags[word] |= bit;
        return isFirst;
    }

    // The first eight bytes of the tag (fewer for a shorter one, the rest zero) as one word.
    static std::uint64_t headOf(const char* text, std::size_t length, const char* end) {
        std::uint64_t head = 0;
        if (std::endian::native == std::endian::little && end - text >= 8) {
            std::memcpy(&head, text, sizeof head);
            return length >= 8 ? head : head & ((std::uint64_t{1} << (8 * length)) - 1);
        }
        for (std::size_t i = 0; i < length && i < 8; ++i) {
            head |= std::uint64_t{static_cast<unsigned char>(text[i])} << (8 * i);
        }
        return head;
    }

    static constexpr std::size_t kSlots = 1024;
    struct slotC {
        std::uint64_t head = 0;
        std::string text;
        std::uint32_t id = 0;
        bool isUsed = false;
    };
    std::vector<slotC> m_slots;
    std::size_t m_used = 0;
    std::vector<std::uint64_t> m_usedTags;
};

// A name node being read: its children are appended after `last`; when it closes, its first
// child is given the last child as its prev (see nodeC).
struct openNodeC {
    std::uint32_t index;
    std::uint32_t line;
    std::uint32_t last;
    nodeC* node;      // the record of `index`
    nodeC* firstNode; // the record of the first child, null while there is none
    nodeC* lastNode;  // the record of `last`, null while it is 0
};

// A number as scanNumber read it: where it ends and, for the exact conversion, its decimal
// mantissa (the first 19 significant digits) and power of ten.
struct numberC {
    const char* end;
    bool isIntegral; // no '.', no exponent
    bool isNegative;
    bool isTruncated; // more than 19 significant digits
    std::uint64_t mantissa;
    int significant; // the significant digits taken so far, counted by scanLongNumber only
    int exponent;
};

// The decimal exponent of a number saturates here, however many digits it has; the exact
// conversion only takes exponents up to 22 either way.
constexpr int kExponentBound = 1 << 24;

// Adds one digit to the mantissa while it holds fewer than 19 significant digits; returns
// whether the digit was taken.
bool takeDigit(numberC& number, char digit) {
    if (number.significant == 19) {
        number.isTruncated = true;
        return false;
    }
    number.mantissa = number.mantissa * 10 + static_cast<std::uint64_t>(digit - '0');
    number.significant += number.mantissa != 0 ? 1 : 0;
    return true;
}

// Whether long double arithmetic of this thread rounds to nearest with a 64-bit significand
// (the x87 unit as a process starts; a program may have set it otherwise).
bool hasWideReals() {
#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
    if constexpr (std::numeric_limits<long double>::digits == 64) {
        std::uint16_t control = 0;
        asm volatile("fnstcw %0" : "=m"(control));
        constexpr std::uint16_t kPrecisionAndRounding = 0x0F00;
        constexpr std::uint16_t kWideToNearest = 0x0300;
        return (control & kPrecisionAndRounding) == kWideToNearest;
    }
#endif
    return false;
}

// The exact conversion of a mantissa above 2^53 (up to 19 digits) by a power of ten up to 22
// either way, in long double arithmetic: the mantissa and the power are exact there, so the
// product or quotient is rounded once, to 64 bits, and then again to the double's 53. The second
// rounding is wrong only where the first one landed on the middle between two doubles; false
// for those (one in 2,048), which take the general path.
bool convertWide(const numberC& number, double& value) {
    if constexpr (std::numeric_limits<long double>::digits == 64) {
        static constexpr long double kPowers[] = {
            1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,  1e10L, 1e11L,
            1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L, 1e20L, 1e21L, 1e22L};
        auto wide = static_cast<long double>(number.mantissa);
        wide = number.exponent < 0 ? wide / kPowers[-number.exponent]
                                   : wide * kPowers[number.exponent];
        std::uint64_t significand = 0; // the 64 bits of the significand lie first
        std::memcpy(&significand, &wide, sizeof significand);
        constexpr std::uint64_t kBelowDouble = 0x7FF; // the 11 bits a double does not keep
        constexpr std::uint64_t kMiddle = 0x400;
        if ((significand & kBelowDouble) == kMiddle) {
            return false;
        }
        value = static_cast<double>(wide);
        value = number.isNegative ? -value : value;
        return true;
    }
    return false;
}

// The buffer a file's windows are read into: fresh pages of its own, which grow in place or
// move without being copied (a long line's window may grow to the file's size), and hold only
// the pages written.
class windowBufferC {
public:
    windowBufferC() = default;
    windowBufferC(const windowBufferC&) = delete;
    windowBufferC& operator=(const windowBufferC&) = delete;
    ~windowBufferC() {
        if (m_data != nullptr) {
            ::munmap(m_data, m_size);
        }
    }
    char* data() const { return m_data; }
    std::size_t size() const { return m_size; }
    // Grows to `size` bytes, keeping its contents; throws std::bad_alloc when memory runs out.
    void resize(std::size_t size) {
        void* grown = m_data == nullptr ? ::mmap(nullptr, size, PROT_READ | PROT_WRITE,
                                                 MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)
                                        : ::mremap(m_data, m_size, size, MREMAP_MAYMOVE);
        if (grown == MAP_FAILED) {
            throw std::bad_alloc();
        }
        m_data = static_cast<char*>(grown);
        m_size = size;
    }

private:
    char* m_data = nullptr;
    std::size_t m_size = 0;
};

class parserC {
public:
    // A parser of the text [begin, end), or with `fd` not -1 of the file it reads a window at a
    // time (begin and end are then ignored); a default budget grows with a file found longer.
    // `ceiling` bounds the nodes with what the model takes beside them (see m_ceiling).
    parserC(const char* begin, const char* end, int fd, std::uint64_t nodeBudget,
            std::uint64_t ceiling, bool isDefaultBudget)
        : m_store(treeStoreC::instance()), m_cache(treeStoreC::threadCache()), m_p(begin),
          m_end(end), m_token(begin), m_nodeBudget(nodeBudget), m_ceiling(ceiling),
          m_room(m_ceiling + neutralTextParserC::kFreeChargedNodes), m_nodeLimit(nodeBudget),
          m_checkStart(begin), m_fd(fd), m_isDefaultBudget(isDefaultBudget),
          m_hasWideReals(hasWideReals()) {
        if (fd >= 0) {
            m_window.resize(kWindowBytes);
            m_p = m_end = m_token = m_checkStart = m_window.data();
        }
    }

    parserC(const parserC&) = delete;
    parserC& operator=(const parserC&) = delete;
    // Slots taken for nodes and not used go back to the thread's cache.
    ~parserC() {
        settle();
        if (m_run.count != 0) {
            m_store.returnRun(m_cache, m_run);
        }
    }

    // Builds the chain and returns its first node (0 for none); throws parseFailureC.
    nodeHandleT run();
    // Frees everything built so far, after a failure.
    void discard();
    // The 1-based line and column (in characters) of a place in the text or file window.
    std::pair<std::uint32_t, std::uint32_t> placeOf(const char* where) const;

private:
    void skipBlank();
    // The next window of the file, from where the last one ended; false at the file's end.
    bool nextWindow();
    // Reads a string or variant, which may span lines: when the window ends within it, the
    // window grows and it is read again.
    void readSpanning(void (parserC::*read)());
    void readOn(std::size_t kept, std::size_t capacity);
    // A new node of the kind (value 0) in its place in the tree; its index is m_run.first - 1.
    nodeC& addNode(nodeKindE kind, std::uint32_t line);
    void takeRun();
    void noteCreated() {
        m_store.noteCreated(static_cast<std::int64_t>(m_nodes - m_noted));
        m_noted = m_nodes;
    }
    // Records the lines and numbers of the nodes made so far that are not recorded yet.
    void settle() {
        m_lines.flush();
        m_store.settle(m_numbers);
    }
    bool readTag();
    void readString();
    void readNumber();
    void readVariant();
    void closeNode();
    void decodeString(const char* quote);
    const char* readEscape(const char* quote, const char* backslash);
    numberC scanNumber(const char* start) const;
    numberC scanLongNumber(const char* start) const;
    double readDouble(const char* start, const numberC& number) const;
    // A mantissa above 2^53, more than 19 digits or a power of ten beyond 22.
    double readLongDouble(const char* start, const numberC& number) const;
    treeVariantC readVariantValue(variantTypeE type);
    std::int64_t readCurrency();
    [[noreturn]] void failToken(const char* start, std::string_view what) const;
    [[noreturn]] void failUnexpected(const char* where) const;
    [[noreturn]] void failPastBudget() const;
    [[noreturn]] void failPastCeiling() const;
    // Counts what a name or string new to the text takes beside its node against the ceiling.
    void charge(std::size_t bytes);
    void setNodeLimit() { m_nodeLimit = std::min(m_nodeBudget, m_room - m_charged); }

    treeStoreC& m_store;
    threadCacheC& m_cache;
    const char* m_p;
    const char* m_end;
    std::uint32_t m_line = 1;
    std::vector<openNodeC> m_open;
    std::uint32_t m_firstTop = 0;
    std::uint32_t m_lastTop = 0;
    nodeC* m_lastTopNode = nullptr;
    std::uint64_t m_noted = 0; // the nodes counted in the store's live count so far
    // The slots the next nodes take, one after the other within one chunk, with their records.
    treeStoreC::slotRunC m_run;
    nodeC* m_runNodes = nullptr;
    // The lines and numbers of the nodes of the last block of slots, recorded when the nodes go
    // on in another block.
    pendingLinesC m_lines;
    treeStoreC::numberClaimC m_numbers;
    const char* m_token; // where the token being read starts
    std::uint64_t m_nodeBudget;
    // The memory of a model is bounded as well as its nodes: the nodes and, for each 24 bytes
    // that the texts of its names and long strings and its variants take, one node more, may
    // come to at most the ceiling (a budget the caller gave, else the most nodes a model may
    // have; m_room with the nodes' worth not counted). m_nodeLimit is the node count the next
    // node may not reach.
    std::uint64_t m_ceiling;
    std::uint64_t m_room;
    std::uint64_t m_charged = 0;
    std::uint64_t m_nodeLimit;
    std::uint64_t m_nodes = 0;
    std::u16string m_buffer;
    tagCacheC m_tags;
    // Places from m_checkStart, the start of line m_checkLine, can be located.
    const char* m_checkStart;
    std::uint32_t m_checkLine = 1;
    // A file is read into m_window, which is used again for each window: the text from its start
    // to m_end ends after a line feed (or at the file's end), and m_filled bytes are read.
    static constexpr std::size_t kWindowBytes = std::size_t{128} << 10;
    int m_fd;
    windowBufferC m_window;
    std::size_t m_filled = 0;
    std::uint64_t m_fileBytes = 0;
    bool m_isAtFileEnd = false;
    bool m_isFirstWindow = true;
    bool m_isDefaultBudget;
    bool m_hasWideReals; // long double arithmetic converts long mantissas (convertWide)
};

nodeHandleT parserC::run() {
    for (;;) {
        skipBlank();
        if (m_p == m_end) {
            if (m_fd >= 0 && nextWindow()) {
                continue;
            }
            break;
        }
        m_token = m_p;
        // By branches, the most frequent tokens first: numbers, then tags.
        const charE kind = classOf(*m_p);
        if (kind >= charE::Digit && kind <= charE::Dot) {
            readNumber();
        } else if (kind == charE::TagStart) {
            if (readTag()) {
                continue; // a '(' needs no white space after it
            }
        } else if (kind == charE::Close) {
            closeNode();
        } else if (kind == charE::Quote) {
            readSpanning(&parserC::readString);
        } else if (kind == charE::Less) {
            readSpanning(&parserC::readVariant);
        } else if (kind == charE::Open) {
            fail(m_p, "unexpected '(': a name node's '(' must follow its tag directly");
        } else {
            failUnexpected(m_p);
        }
        if (m_p != m_end && !kChars.mayFollowToken[static_cast<unsigned char>(*m_p)]) {
            fail(m_p, "expected white space between nodes");
        }
    }
    if (!m_open.empty()) {
        const openNodeC& open = m_open.back();
        const tagViewC tag = m_store.tag(m_store.at(open.index).tag());
        fail(m_end, "expected ')' to close " + std::string(tag.utf8) + " opened at line " +
                        std::to_string(open.line));
    }
    noteCreated();
    settle();
    if (m_firstTop == 0) {
        return 0;
    }
    m_store.touch();
    return m_store.handleOf(m_firstTop);
}

void parserC::discard() {
    noteCreated();
    settle();
    for (std::uint32_t top = m_firstTop; top != 0;) {
        std::uint32_t next = m_store.at(top).next;
        m_store.releaseSubtree(m_cache, top);
        top = next;
    }
    m_firstTop = 0;
    m_lastTop = 0;
}

// Thrown when the file cannot be read on: an error without a place in the text.
struct fileFailureC {
    std::string message;
};

void parserC::readOn(std::size_t kept, std::size_t capacity) {
    if (m_window.size() < capacity) {
        m_window.resize(capacity);
    }
    m_filled = kept;
    for (;;) {
        while (m_filled != m_window.size() && !m_isAtFileEnd) {
            ssize_t got = ::read(m_fd, m_window.data() + m_filled, m_window.size() - m_filled);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got < 0) {
                throw fileFailureC{std::string("cannot read the file: ") + std::strerror(errno)};
            }
            m_isAtFileEnd = got == 0;
            m_filled += static_cast<std::size_t>(got);
            m_fileBytes += static_cast<std::uint64_t>(got);
            if (m_fileBytes > neutralTextParserC::kMaxTextBytes) {
                throw fileFailureC{"a file larger than 2 GiB"};
            }
            if (m_isDefaultBudget) {
                // The file may be longer than its size said when it was opened.
                m_nodeBudget =
                    std::max(m_nodeBudget, neutralTextParserC::defaultNodeBudget(m_fileBytes));
                setNodeLimit();
            }
        }
        const char* base = m_window.data();
        const void* lastFeed =
            m_filled > kept ? ::memrchr(base + kept, '\n', m_filled - kept) : nullptr;
        if (m_isAtFileEnd || lastFeed != nullptr) {
            m_end = m_isAtFileEnd ? base + m_filled : static_cast<const char*>(lastFeed) + 1;
            return;
        }
        m_window.resize(m_window.size() * 2); // a line longer than the window
    }
}

bool parserC::nextWindow() {
    if (m_isAtFileEnd && m_end == m_window.data() + m_filled) {
        return false;
    }
    // The bytes read after the last window's end start the next one.
    std::size_t kept = static_cast<std::size_t>(m_window.data() + m_filled - m_end);
    std::memmove(m_window.data(), m_end, kept);
    readOn(kept, m_window.size());
    m_p = m_checkStart = m_window.data();
    m_checkLine = m_line;
    if (m_isFirstWindow) {
        m_isFirstWindow = false;
        if (m_end - m_p >= 3 && std::memcmp(m_p, "\xEF\xBB\xBF", 3) == 0) {
            m_p += 3;
        }
    }
    return m_p != m_end;
}

void parserC::readSpanning(void (parserC::*read)()) {
    const std::uint32_t line = m_line;
    const std::uint64_t nodes = m_nodes;
    for (;;) {
        try {
            (this->*read)();
            return;
        } catch (const parseFailureC&) {
            if (m_fd < 0 || m_isAtFileEnd || m_nodes != nodes) {
                throw;
            }
        }
        // The window ended within the token, or the token is malformed: read it again from a
        // window twice as large, which begins where this one does.
        const std::ptrdiff_t token = m_token - m_window.data();
        readOn(m_filled, m_window.size() * 2);
        m_checkStart = m_window.data();
        m_p = m_token = m_window.data() + token;
        m_line = line;
    }
}

// The number of spaces that start the eight bytes at `p` (0 to 8).
int leadingSpaces(const char* p) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    word ^= 0x2020202020202020ull; // a space becomes a zero byte
    if (word == 0) {
        return 8;
    }
    return std::endian::native == std::endian::little ? std::countr_zero(word) / 8
                                                      : std::countl_zero(word) / 8;
}

// Inlined: it runs between every two tokens.
__attribute__((always_inline)) inline void parserC::skipBlank() {
    // By branches, the most frequent first: a space, a line feed, then what ends the blank.
    while (m_p != m_end) {
        const char c = *m_p;
        if (c == ' ') {
            // Indentation comes in long runs of spaces: eight bytes at a time.
            ++m_p;
            for (int spaces = 8; spaces == 8 && m_end - m_p >= 8; m_p += spaces) {
                spaces = leadingSpaces(m_p);
            }
        } else if (c == '\n') {
            ++m_line;
            ++m_p;
        } else if (!kChars.mayStartBlank[static_cast<unsigned char>(c)]) {
            return;
        } else if (c == '\t') {
            ++m_p;
        } else if (c == '\r') {
            ++m_p;
            if (m_p == m_end || *m_p != '\n') {
                ++m_line; // a lone CR ends a line too
            }
        } else {
            while (m_p != m_end && *m_p != '\n' && *m_p != '\r') { // a comment
                ++m_p;
            }
        }
    }
}

void parserC::takeRun() {
    // As many as lie in a row within the chunk: the runs end where the free slots or the chunk
    // end.
    m_run = m_store.takeRun(m_cache, treeStoreC::kChunkNodes);
    if (m_run.count == 0) {
        fail(m_p, "out of memory for nodes");
    }
    m_runNodes = &m_store.at(m_run.first);
}

// Inlined: every token makes a node.
__attribute__((always_inline)) inline nodeC& parserC::addNode(nodeKindE kind, std::uint32_t line) {
    if (m_nodes == m_nodeLimit) {
        failPastBudget();
    }
    if (m_run.count == 0) {
        takeRun();
    }
    const std::uint32_t index = m_run.first;
    if (!m_store.claimNumberInRow(m_numbers, index, m_store.newNumber(m_cache))) {
        fail(m_p, "out of memory for nodes");
    }
    ++m_nodes;
    ++m_run.first;
    --m_run.count;
    nodeC& node = *m_runNodes++;
    m_store.gatherLine(m_lines, index, line);
    nodeC made{};
    made.setNamed(kind, 0); // a number starts as the integer 0
    if (m_open.empty()) {
        made.prev = m_lastTop;
        if (m_lastTop != 0) {
            m_lastTopNode->next = index;
        } else {
            m_firstTop = index;
        }
        m_lastTop = index;
        m_lastTopNode = &node;
    } else {
        openNodeC& open = m_open.back();
        made.parent = open.index;
        made.prev = open.last;
        if (open.last != 0) {
            open.lastNode->next = index;
        } else {
            open.node->firstChild = index;
            open.firstNode = &node;
        }
        open.last = index;
        open.lastNode = &node;
    }
    node = made;
    return node;
}

bool parserC::readTag() {
    const char* start = m_p;
    const char* q = start + 1;
    while (q != m_end && isTagPart(*q)) {
        ++q;
    }
    std::size_t firstBytes = 0;
    std::uint32_t tag =
        m_tags.intern(m_store, start, static_cast<std::size_t>(q - start), m_end, firstBytes);
    if (tag == treeStoreC::kNoTag) {
        fail(start, "too many distinct tags");
    }
    if (firstBytes != 0) {
        charge(firstBytes);
    }
    bool opens = q != m_end && *q == '(';
    if (opens && m_open.size() == neutralTextParserC::kMaxDepth) {
        fail(start, "nesting deeper than 10000 levels");
    }
    nodeKindE kind = opens ? nodeKindE::NameNode : nodeKindE::NameToken;
    nodeC& node = addNode(kind, m_line);
    node.setNamed(kind, tag);
    m_p = q;
    if (opens) {
        m_open.push_back({m_run.first - 1, m_line, 0, &node, nullptr, nullptr}); // the node's index
        ++m_p;
    }
    return opens;
}

void parserC::readString() {
    const std::uint32_t line = m_line;
    // Most strings are ASCII on one line without escapes, their bytes their units: they are
    // taken as they stand. Any other goes through the decoding, which also finds what is wrong.
    const char* const first = m_p + 1;
    const char* const limit =
        static_cast<std::size_t>(m_end - first) > neutralTextParserC::kMaxStringBytes
            ? first + neutralTextParserC::kMaxStringBytes
            : m_end;
    const char* q = first;
    while (q != limit && kChars.isPlainInString[static_cast<unsigned char>(*q)]) {
        ++q;
    }
    const bool isPlain = q != limit && *q == '"';
    if (!isPlain) {
        decodeString(m_p);
    } else {
        m_p = q + 1;
    }
    nodeC& node = addNode(nodeKindE::String, line);
    const std::uint64_t text =
        isPlain
            ? nodeC::makeAsciiTextWord(std::string_view(first, static_cast<std::size_t>(q - first)))
            : nodeC::makeTextWord(m_buffer);
    if (text == 0) {
        fail(m_p, "out of memory for a string"); // the node holds no text block to free
    }
    node.setWord(text);
    if ((text & nodeC::kInlineText) == 0) {
        const std::size_t units = isPlain ? static_cast<std::size_t>(q - first) : m_buffer.size();
        charge(neutralTextParserC::heapBytes(sizeof(textBlockC) + units * sizeof(char16_t)));
    }
}

void parserC::decodeString(const char* quote) {
    m_buffer.clear();
    const char* q = quote + 1;
    // A run never reaches past the limit, so a string that is too long fails before the
    // buffer grows for it.
    const std::size_t limit = neutralTextParserC::kMaxStringBytes;
    const char* runLimit = static_cast<std::size_t>(m_end - q) > limit + 1 ? q + limit + 1 : m_end;
    for (;;) {
        const char* run = q;
        while (q != runLimit) {
            auto c = static_cast<unsigned char>(*q);
            if (c == '"' || c == '\\' || c >= 0x80 || c == '\n' || c == '\r') {
                break;
            }
            ++q;
        }
        if (static_cast<std::size_t>(q - quote - 1) > limit) {
            fail(quote, "a string longer than 64 MiB");
        }
        std::size_t old = m_buffer.size();
        m_buffer.resize(old + static_cast<std::size_t>(q - run));
        for (std::size_t i = old; run != q; ++run, ++i) {
            m_buffer[i] = static_cast<char16_t>(*run);
        }
        if (q == m_end) {
            fail(quote, "unterminated string");
        }
        auto c = static_cast<unsigned char>(*q);
        if (c == '"') {
            m_p = q + 1;
            return;
        }
        if (c == '\\') {
            q = readEscape(quote, q);
            continue;
        }
        if (c == '\n' || c == '\r') {
            bool endsLine = c == '\n' || q + 1 == m_end || q[1] != '\n';
            m_line += endsLine ? 1 : 0;
            m_buffer.push_back(static_cast<char16_t>(c));
            ++q;
            continue;
        }
        char32_t cp = 0;
        std::size_t length = decodeUtf8(q, static_cast<std::size_t>(m_end - q), &cp);
        if (length == 0) {
            fail(q, "invalid UTF-8");
        }
        appendUtf16(m_buffer, cp);
        q += length;
    }
}

const char* parserC::readEscape(const char* quote, const char* backslash) {
    if (backslash + 1 == m_end) {
        fail(quote, "unterminated string");
    }
    switch (backslash[1]) {
    case '"':
        m_buffer.push_back(u'"');
        return backslash + 2;
    case '\\':
        m_buffer.push_back(u'\\');
        return backslash + 2;
    case 'n':
        m_buffer.push_back(u'\n');
        return backslash + 2;
    case 'r':
        m_buffer.push_back(u'\r');
        return backslash + 2;
    case 't':
        m_buffer.push_back(u'\t');
        return backslash + 2;
    case 'u':
        break;
    default: {
        char c = backslash[1];
        bool isPrintable = c > ' ' && c < 0x7F;
        fail(backslash, isPrintable ? std::string("unknown escape '\\") + c + "' in a string"
                                    : std::string("unknown escape in a string"));
    }
    }
    const char* q = backslash + 2;
    if (q == m_end || *q != '{') {
        fail(backslash, "invalid escape: \\u must be followed by {1 to 6 hex digits}");
    }
    ++q;
    std::uint32_t cp = 0;
    const char* digits = q;
    auto result = std::from_chars(digits, m_end, cp, 16);
    std::size_t count = static_cast<std::size_t>(result.ptr - digits);
    if (result.ec != std::errc{} || count > 6 || *digits == '+' || *digits == '-' ||
        result.ptr == m_end || *result.ptr != '}') {
        fail(backslash, "invalid escape: \\u must be followed by {1 to 6 hex digits}");
    }
    if (cp > 0x10FFFF) {
        fail(backslash, "invalid escape: above U+10FFFF, not a code point");
    }
    // A surrogate stands for itself as one unit, so lone surrogates of a text survive.
    appendUtf16(m_buffer, static_cast<char32_t>(cp));
    return result.ptr + 1;
}

void parserC::failToken(const char* start, std::string_view what) const {
    const char* q = start;
    while (q != m_end && !endsToken(*q) && q - start < 40) {
        ++q;
    }
    fail(start, std::string(what) + " '" + std::string(start, q) + "'");
}

static_assert(neutralTextParserC::kBytesPerChargedNode == sizeof(nodeC));

void parserC::charge(std::size_t bytes) {
    const std::uint64_t units = neutralTextParserC::chargedNodes(bytes);
    if (units > m_room - m_charged - m_nodes) {
        failPastCeiling();
    }
    m_charged += units;
    setNodeLimit();
}

void parserC::failPastCeiling() const {
    fail(m_token, "too many nodes: more than " + std::to_string(m_ceiling) +
                      ", each 24 bytes of the model's names, long strings and variants counted "
                      "as a node" +
                      (m_ceiling == neutralTextParserC::kMostNodes ? ", the most one model may have"
                                                                   : " for a text of this size"));
}

// At the node past the budget: a budget of the default's ceiling is the most any model may have.
void parserC::failPastBudget() const {
    if (m_nodes != m_nodeBudget) {
        failPastCeiling();
    }
    fail(m_token,
         "too many nodes: more than " + std::to_string(m_nodeBudget) +
             (m_nodeBudget == neutralTextParserC::kMostNodes ? ", the most one model may have"
                                                             : " for a text of this size"));
}

void parserC::failUnexpected(const char* where) const {
    auto c = static_cast<unsigned char>(*where);
    if (c > ' ' && c < 0x7F) {
        fail(where, std::string("unexpected character '") + static_cast<char>(c) + "'");
    }
    char32_t cp = c;
    if (c >= 0x80 && decodeUtf8(where, static_cast<std::size_t>(m_end - where), &cp) == 0) {
        fail(where, "invalid UTF-8");
    }
    char name[16];
    auto result = std::to_chars(name, name + sizeof(name), static_cast<std::uint32_t>(cp), 16);
    std::string hex(name, result.ptr);
    for (char& h : hex) {
        h = (h >= 'a' && h <= 'f') ? static_cast<char>(h - 'a' + 'A') : h;
    }
    fail(where,
         "unexpected character U+" + std::string(hex.size() < 4 ? 4 - hex.size() : 0, '0') + hex);
}

// Takes the digits from `q` on into the mantissa and returns where they end: up to eight at a
// time, as one word. A mantissa of more than 19 digits wraps, as digit by digit; the caller
// reads such numbers again (scanLongNumber).
__attribute__((always_inline)) inline const char* takeDigits(const char* q, const char* end,
                                                             std::uint64_t& mantissa) {
    if constexpr (std::endian::native == std::endian::little) {
        static constexpr std::uint64_t kScales[] = {1,      10,      100,      1000,     10000,
                                                    100000, 1000000, 10000000, 100000000};
        constexpr std::uint64_t kHigh = 0xF0F0F0F0F0F0F0F0ull;
        constexpr std::uint64_t kZeros = 0x3030303030303030ull;
        constexpr std::uint64_t kPairs = 0x000000FF000000FFull;
        while (end - q >= 8) {
            std::uint64_t word;
            std::memcpy(&word, q, sizeof word);
            // A digit (0x30 to 0x39) has the high nibble 3, and so has the digit plus 6; the
            // digits before the first other byte carry nothing into it.
            const std::uint64_t others =
                ((word & kHigh) ^ kZeros) | (((word + 0x0606060606060606ull) & kHigh) ^ kZeros);
            const int count = others == 0 ? 8 : std::countr_zero(others) / 8;
            if (count == 0) {
                return q;
            }
            // The digits moved to the top bytes, below them zeros: an eight-digit number.
            std::uint64_t digits = (word - kZeros) << (64 - 8 * count);
            digits = digits * 10 + (digits >> 8); // pairs of digits in every other byte
            digits = ((digits & kPairs) * (100 + (1000000ull << 32)) +
                      ((digits >> 16) & kPairs) * (1 + (10000ull << 32))) >>
                     32;
            mantissa = mantissa * kScales[count] + digits;
            q += count;
            if (count != 8) {
                return q;
            }
        }
    }
    for (; q != end && isDigit(*q); ++q) {
        mantissa = mantissa * 10 + static_cast<std::uint64_t>(*q - '0');
    }
    return q;
}

// Inlined: numbers are most of the tokens.
__attribute__((always_inline)) inline numberC parserC::scanNumber(const char* start) const {
    // Most numbers have at most 19 digits and no exponent: their digits fit the mantissa as
    // they come. Everything else is read digit by digit (scanLongNumber).
    const bool isNegative = *start == '-';
    const char* q = start + (isNegative ? 1 : 0);
    const char* const digits = q;
    std::uint64_t mantissa = 0;
    q = takeDigits(q, m_end, mantissa);
    const char* const point = q;
    int fractionDigits = 0;
    if (q != m_end && *q == '.') {
        const char* const fraction = ++q;
        q = takeDigits(q, m_end, mantissa);
        fractionDigits = static_cast<int>(q - fraction);
    }
    const std::ptrdiff_t count = (point - digits) + fractionDigits;
    if (count == 0 || count > 19 || (q != m_end && (*q == 'e' || *q == 'E'))) {
        return scanLongNumber(start);
    }
    if (q != m_end && isTagPart(*q)) {
        failToken(start, "invalid number");
    }
    // At most 19 digits: the mantissa holds them all.
    return numberC{q, point == q, isNegative, false, mantissa, 0, -fractionDigits};
}

numberC parserC::scanLongNumber(const char* start) const {
    numberC number{start, true, *start == '-', false, 0, 0, 0};
    const char* q = start + (number.isNegative ? 1 : 0);
    const char* digits = q;
    for (; q != m_end && isDigit(*q); ++q) {
        number.exponent += takeDigit(number, *q) || number.exponent == kExponentBound ? 0 : 1;
    }
    bool hasDigits = q != digits;
    if (q != m_end && *q == '.') {
        number.isIntegral = false;
        const char* fraction = ++q;
        for (; q != m_end && isDigit(*q); ++q) {
            number.exponent -= takeDigit(number, *q) && number.exponent != -kExponentBound ? 1 : 0;
        }
        hasDigits = hasDigits || q != fraction;
    }
    if (!hasDigits) {
        failToken(start, "invalid number");
    }
    if (q != m_end && (*q == 'e' || *q == 'E')) {
        number.isIntegral = false;
        ++q;
        bool isNegativeExponent = q != m_end && *q == '-';
        q += (q != m_end && (*q == '+' || *q == '-')) ? 1 : 0;
        const char* exponent = q;
        int written = 0;
        for (; q != m_end && isDigit(*q); ++q) {
            written = written < 100000 ? written * 10 + (*q - '0') : written;
        }
        if (q == exponent) {
            failToken(start, "invalid number");
        }
        number.exponent += isNegativeExponent ? -written : written;
    }
    if (q != m_end && isTagPart(*q)) {
        failToken(start, "invalid number");
    }
    number.end = q;
    return number;
}

// Inlined: most reals take the quick conversion.
__attribute__((always_inline)) inline double parserC::readDouble(const char* start,
                                                                 const numberC& number) const {
    // A mantissa up to 2^53 and a power of ten up to 22 either way are both exact doubles, so
    // one multiplication or division rounds correctly; anything else takes a longer path.
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                         1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (!number.isTruncated && number.mantissa <= (std::uint64_t{1} << 53) &&
        number.exponent >= -22 && number.exponent <= 22) {
        double value = static_cast<double>(number.mantissa);
        value = number.exponent < 0 ? value / kPowers[-number.exponent]
                                    : value * kPowers[number.exponent];
        return number.isNegative ? -value : value;
    }
    return readLongDouble(start, number);
}

double parserC::readLongDouble(const char* start, const numberC& number) const {
    double value = 0.0;
    if (!number.isTruncated && number.exponent >= -22 && number.exponent <= 22 && m_hasWideReals &&
        convertWide(number, value)) {
        return value;
    }
    auto result = std::from_chars(start, number.end, value);
    if (result.ec != std::errc{} || result.ptr != number.end) {
        failToken(start, "number out of range");
    }
    return value;
}

void parserC::readNumber() {
    const char* start = m_p;
    numberC number = scanNumber(start);
    // The range test runs on the unsigned mantissa: a mantissa beyond the 64-bit signed range
    // has no signed negation. An integer's mantissa is all of its digits unless it has more
    // than 19 significant ones (isTruncated), and then it is too large.
    const std::uint64_t largest =
        number.isNegative ? std::uint64_t{1} << 31 : (std::uint64_t{1} << 31) - 1;
    if (number.isIntegral && !number.isTruncated && number.mantissa <= largest) {
        const auto magnitude = static_cast<std::int64_t>(number.mantissa);
        addNode(nodeKindE::Number, m_line)
            .setInteger(static_cast<std::int32_t>(number.isNegative ? -magnitude : magnitude));
        m_p = number.end;
        return;
    }
    double value = readDouble(start, number);
    addNode(nodeKindE::Number, m_line).setReal(value);
    m_p = number.end;
}

void parserC::closeNode() {
    if (m_open.empty()) {
        fail(m_p, "unexpected ')' with no node open");
    }
    const openNodeC& open = m_open.back();
    if (open.last != 0) {
        open.firstNode->prev = open.last;
    }
    m_open.pop_back();
    ++m_p;
}

struct variantNameC {
    std::string_view name;
    variantTypeE type;
};

// clang-format off
constexpr variantNameC kVariantNames[] = {
    {"empty", variantTypeE::Empty},
    {"null",  variantTypeE::Null},
    {"bool",  variantTypeE::Bool},
    {"i4",    variantTypeE::I4},
    {"i8",    variantTypeE::I8},
    {"r8",    variantTypeE::R8},
    {"str",   variantTypeE::Str},
    {"date",  variantTypeE::Date},
    {"cy",    variantTypeE::Cy},
};
// clang-format on

bool isVariantValueEnd(const char* q, const char* end) {
    return q == end || *q == '>' || classOf(*q) == charE::Blank || classOf(*q) == charE::LineFeed ||
           classOf(*q) == charE::CarriageReturn;
}

void parserC::readVariant() {
    const char* open = m_p;
    std::uint32_t line = m_line;
    ++m_p;
    skipBlank();
    const char* name = m_p;
    while (m_p != m_end && ((*m_p >= 'a' && *m_p <= 'z') || isDigit(*m_p))) {
        ++m_p;
    }
    std::string_view typeName(name, static_cast<std::size_t>(m_p - name));
    if (typeName.empty()) {
        fail(name, "expected a variant type after '<'");
    }
    const variantNameC* found = nullptr;
    for (const variantNameC& entry : kVariantNames) {
        if (entry.name == typeName) {
            found = &entry;
        }
    }
    if (found == nullptr || (m_p != m_end && isTagPart(*m_p))) {
        failToken(name, "unknown variant type");
    }
    treeVariantC value;
    if (found->type == variantTypeE::Null) {
        value = treeVariantC::makeNull();
    } else if (found->type != variantTypeE::Empty) {
        skipBlank();
        value = readVariantValue(found->type);
    }
    skipBlank();
    if (m_p == m_end || *m_p != '>') {
        fail(m_p == m_end ? open : m_p, "expected '>' to close the variant");
    }
    ++m_p;
    auto* variant = new treeVariantC(std::move(value));
    nodeC* node = nullptr;
    try {
        node = &addNode(nodeKindE::Variant, line);
    } catch (...) {
        delete variant;
        throw;
    }
    node->setVariant(variant);
    const std::size_t units = variant->asText().size();
    // A text of up to 7 units lies in the string itself.
    charge(neutralTextParserC::heapBytes(sizeof(treeVariantC)) +
           (units > 7 ? neutralTextParserC::heapBytes(2 * units + 2) : 0));
}

treeVariantC parserC::readVariantValue(variantTypeE type) {
    const char* start = m_p;
    switch (type) {
    case variantTypeE::Bool:
        if (m_p == m_end || (*m_p != '0' && *m_p != '1') || !isVariantValueEnd(m_p + 1, m_end)) {
            failToken(start, "a bool variant holds 0 or 1, not");
        }
        return treeVariantC::makeBool(*m_p++ == '1');
    case variantTypeE::I4:
    case variantTypeE::I8: {
        std::int64_t value = 0;
        auto result = std::from_chars(start, m_end, value);
        bool isI4 = type == variantTypeE::I4;
        if (result.ec == std::errc::result_out_of_range ||
            (isI4 && (value < INT32_MIN || value > INT32_MAX))) {
            failToken(start, isI4 ? "i4 value out of range" : "i8 value out of range");
        }
        if (result.ec != std::errc{} || !isVariantValueEnd(result.ptr, m_end)) {
            failToken(start, isI4 ? "invalid i4 value" : "invalid i8 value");
        }
        m_p = result.ptr;
        return isI4 ? treeVariantC::makeI4(static_cast<std::int32_t>(value))
                    : treeVariantC::makeI8(value);
    }
    case variantTypeE::R8:
    case variantTypeE::Date: {
        if (m_p == m_end || (classOf(*m_p) != charE::Digit && *m_p != '-' && *m_p != '.')) {
            failToken(start, "invalid number");
        }
        numberC number = scanNumber(start);
        double value = readDouble(start, number);
        m_p = number.end;
        return type == variantTypeE::R8 ? treeVariantC::makeR8(value)
                                        : treeVariantC::makeDate(value);
    }
    case variantTypeE::Str:
        if (m_p == m_end || *m_p != '"') {
            fail(start, "expected a string after 'str'");
        }
        decodeString(m_p);
        return treeVariantC::makeStr(m_buffer);
    case variantTypeE::Cy:
        return treeVariantC::makeCy(readCurrency());
    case variantTypeE::Empty:
    case variantTypeE::Null:
        break;
    }
    return treeVariantC();
}

std::int64_t parserC::readCurrency() {
    const char* start = m_p;
    const char* q = start;
    bool isNegative = q != m_end && *q == '-';
    q += isNegative ? 1 : 0;
    std::uint64_t units = 0;
    int digits = 0;
    int decimals = -1; // -1: no '.' yet
    bool overflow = false;
    for (; q != m_end && (isDigit(*q) || (*q == '.' && decimals < 0)); ++q) {
        if (*q == '.') {
            decimals = 0;
            continue;
        }
        ++digits;
        decimals += decimals >= 0 ? 1 : 0;
        overflow = overflow || units > (UINT64_MAX - 9) / 10;
        units = units * 10 + static_cast<std::uint64_t>(*q - '0');
    }
    if (digits == 0 || !isVariantValueEnd(q, m_end)) {
        failToken(start, "invalid cy value");
    }
    if (decimals > 4) {
        failToken(start, "a cy value has at most 4 decimals:");
    }
    for (int i = decimals < 0 ? 0 : decimals; i < 4 && !overflow; ++i) {
        overflow = units > UINT64_MAX / 10;
        units *= 10;
    }
    std::uint64_t limit = isNegative ? std::uint64_t{1} << 63 : (std::uint64_t{1} << 63) - 1;
    if (overflow || units > limit) {
        failToken(start, "cy value out of range");
    }
    m_p = q;
    return isNegative ? static_cast<std::int64_t>(0 - units) : static_cast<std::int64_t>(units);
}

// Counted afresh from the last checkpoint: errors are rare, and the parser's hot loop then needs
// to track nothing but the line.
std::pair<std::uint32_t, std::uint32_t> parserC::placeOf(const char* where) const {
    std::uint32_t line = m_checkLine;
    const char* lineStart = m_checkStart;
    for (const char* q = m_checkStart; q < where; ++q) {
        if (*q == '\n' || (*q == '\r' && (q + 1 == where || q[1] != '\n'))) {
            ++line;
            lineStart = q + 1;
        }
    }
    std::uint32_t column = 1;
    for (const char* q = lineStart; q < where; ++q) {
        column += (static_cast<unsigned char>(*q) & 0xC0) != 0x80 ? 1 : 0;
    }
    return {line, column};
}

} // namespace

namespace {

// Runs the parser, turning its failures into the thread's last error.
nodeHandleT runParser(parserC& parser) {
    try {
        return parser.run();
    } catch (const parseFailureC& failure) {
        parser.discard();
        auto [line, column] = parser.placeOf(failure.where);
        setLastError(line, column, failure.message);
    } catch (const fileFailureC& failure) {
        parser.discard();
        setLastError(0, 0, failure.message);
    } catch (...) {
        parser.discard();
        throw;
    }
    return 0;
}

} // namespace

nodeHandleT neutralTextParserC::parse(std::string_view text, std::uint64_t nodeBudget) {
    clearLastError();
    if (text.size() > kMaxTextBytes) {
        setLastError(0, 0, "a text larger than 2 GiB");
        return 0;
    }
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (text.size() >= 3 && std::memcmp(begin, "\xEF\xBB\xBF", 3) == 0) {
        begin += 3;
    }
    try {
        parserC parser(begin, end, -1,
                       nodeBudget != 0 ? nodeBudget : defaultNodeBudget(text.size()),
                       nodeBudget != 0 ? nodeBudget : kMostNodes, false);
        return runParser(parser);
    } catch (const std::bad_alloc&) {
        setLastError(0, 0, "out of memory");
    }
    return 0;
}

nodeHandleT neutralTextParserC::parseFile(int fd, std::uint64_t sizeGuess,
                                          std::uint64_t nodeBudget) {
    clearLastError();
    try {
        parserC parser(nullptr, nullptr, fd,
                       nodeBudget != 0 ? nodeBudget : defaultNodeBudget(sizeGuess),
                       nodeBudget != 0 ? nodeBudget : kMostNodes, nodeBudget == 0);
        return runParser(parser);
    } catch (const std::bad_alloc&) {
        setLastError(0, 0, "out of memory");
    }
    return 0;
}

} // namespace metatree
