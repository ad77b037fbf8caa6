// The lines parsed nodes came from, kept per chunk of slots in well under a byte a node: for each
// block of 64 slots a base line and the steps from one slot's line to the next, and which slots
// have a line at all. Blocks whose lines do not fit the steps keep a line per slot instead.
#pragma once

#include <atomic>
#include <cstdint>

namespace metatree {

// The steps of a block's lines (see lineTableC), built as the lines come.
struct lineStepsC {
    std::uint32_t base = 0;
    std::uint32_t line = 0;  // the last line added
    std::uint32_t taken = 0; // steps so far
    std::uint32_t room = 64; // steps still free; 0 once a line did not fit
    std::uint32_t lastSlot = 0;
    bool fits = true; // false once a line would not fit the steps
    std::uint64_t steps[2] = {};

    void start(std::uint32_t slot, std::uint32_t first) {
        *this = lineStepsC{};
        base = first;
        line = first;
        lastSlot = slot;
    }
    // Adds the line of a later slot of the block. The steps and the end marks must fit the 128
    // bits: at most 64 steps, and lines that rise with the slots (a falling line is a count
    // past any room).
    __attribute__((always_inline)) void add(std::uint32_t slot, std::uint32_t next) {
        const std::uint32_t count = next - line;
        if (count > room || slot <= lastSlot) {
            fits = false;
            room = 0;
            return;
        }
        lastSlot = slot;
        if (count == 0) {
            return;
        }
        if (count == 1) {
            const std::uint32_t at = slot + taken;
            steps[at >> 6] |= std::uint64_t{1} << (at & 63);
        } else {
            addSteps(slot + taken, count);
        }
        taken += count;
        room -= count;
        line = next;
    }

private:
    // Sets `count` bits of the stream from bit `at` on.
    void addSteps(std::uint32_t at, std::uint32_t count) {
        while (count != 0) {
            const std::uint32_t inWord = at & 63;
            const std::uint32_t here = count < 64 - inWord ? count : 64 - inWord;
            const std::uint64_t ones =
                here == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << here) - 1;
            steps[at >> 6] |= ones << inWord;
            at += here;
            count -= here;
        }
    }
};

// The lines of one chunk's slots. A block's lines are written whole (record), one writer at a
// time holding the table's version odd; readers take no lock and read again when the version
// changed meanwhile.
//
// In a block, slot i's line is the base plus the number of steps before the i-th end mark of
// the block's 128-bit step stream: each slot, in order, adds its line's distance from the line
// before (one set bit a line) and ends with a clear bit. Slots without a line end at once. So
// a block's lines must rise with the slots (as the parser fills them) and span at most 64
// lines; a block where they do not keeps each slot's line in the chunk's wide table, made on
// first need (4 bytes a slot).
class lineTableC {
public:
    static constexpr std::uint32_t kSlots = 1u << 16;
    static constexpr std::uint32_t kBlockBits = 6;
    static constexpr std::uint32_t kBlockSlots = 1u << kBlockBits;
    static constexpr std::uint32_t kBlocks = kSlots >> kBlockBits;

    lineTableC() = default;
    lineTableC(const lineTableC&) = delete;
    lineTableC& operator=(const lineTableC&) = delete;
    ~lineTableC();

    // The line of the slot (its index within the chunk), 0 for none.
    std::uint32_t lineOf(std::uint32_t slot) const;
    // Sets the lines of the block's slots in `slots` (bit i for slot i of the block) to
    // lines[i], each not 0, whose steps are `built`; the block's other lines stay. Without
    // memory for the wide table the lines of a block that needs it are not kept (they read 0).
    void record(std::uint32_t block, std::uint64_t slots, const std::uint32_t (&lines)[kBlockSlots],
                const lineStepsC& built);
    // Every line of the block, 0 for slots without one.
    void readLines(std::uint32_t block, std::uint32_t (&lines)[kBlockSlots]) const;
    // The slots from `first` on, `count` of them, no longer have a line (their nodes were freed).
    void forget(std::uint32_t first, std::uint32_t count);

private:
    // A block's base when its lines are in the wide table.
    static constexpr std::uint32_t kWide = 0xFFFFFFFFu;

    // The block's lines as they are now (a writer's view, or one a reader checks the version
    // around).
    void decode(std::uint32_t block, std::uint32_t (&lines)[kBlockSlots]) const;
    // Encodes the lines of the slots in `slots` as steps; false when they do not fit.
    static bool encode(std::uint64_t slots, const std::uint32_t (&lines)[kBlockSlots],
                       lineStepsC& steps);
    std::uint32_t* wideTable();
    // Writers hold the version odd while they write; readers read again when it changed.
    std::uint32_t lockForWriting();

    std::atomic<std::uint32_t> m_version{0};
    std::atomic<std::uint32_t*> m_wide{nullptr};
    std::uint64_t m_hasLine[kBlocks] = {};
    std::uint32_t m_bases[kBlocks] = {};
    std::uint64_t m_steps[kBlocks][2] = {};
};

// The lines of one block as a reader that visits its slots one after the other (a copy) read
// them last. A live node's line never changes (writers of a block keep the lines of its other
// slots), so what was read stays true for the nodes that were live then while they live.
struct lineCursorC {
    const lineTableC* table = nullptr;
    std::uint32_t poolBlock = 0; // the block's number in the whole pool
    std::uint32_t lines[lineTableC::kBlockSlots];
};

// The lines of the nodes a writer (the parser, a copy) makes, gathered for one block at a time
// and recorded when the writer moves to another block or is done.
struct pendingLinesC {
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu; // no block: no pool has that many

    lineTableC* table = nullptr;
    std::uint32_t poolBlock = kNone; // the block's number in the whole pool
    std::uint32_t block = 0;         // within the table's chunk
    std::uint64_t slots = 0;
    std::uint32_t lines[lineTableC::kBlockSlots];
    lineStepsC steps;

    // The first line of the block's slot in the table (which holds the pool's block).
    void start(lineTableC* into, std::uint32_t intoPoolBlock, std::uint32_t slot,
               std::uint32_t line) {
        table = into;
        poolBlock = intoPoolBlock;
        block = intoPoolBlock & (lineTableC::kBlocks - 1);
        steps.start(slot, line);
        slots = std::uint64_t{1} << slot;
        lines[slot] = line;
    }
    // A later line of the block.
    __attribute__((always_inline)) void add(std::uint32_t slot, std::uint32_t line) {
        steps.add(slot, line);
        slots |= std::uint64_t{1} << slot;
        lines[slot] = line;
    }
    void flush() {
        if (poolBlock != kNone) {
            table->record(block, slots, lines, steps);
            poolBlock = kNone;
        }
    }
};

} // namespace metatree
