// Tests of the block array and the raw buffer: elements never move as blocks are added, element
// i lives in block i / B, resizing and copying keep content, destroying frees every element, and
// the raw buffer's resize keeps its bytes while reallocate does not.

#include "model/meta/pageMemC.h"
#include "model/meta/rawBufferC.h"

#include "runtime/com/mzComStringC.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <vector>

namespace {

// Counts the elements alive, to see blocks built and destroyed whole.
struct countedS {
    // Shared by all instances, so a test has to end with every one of them destroyed for the count
    // to be back at 0.
    static inline int32_t s_alive = 0;
    int32_t value = 0;
    countedS() { ++s_alive; }
    countedS(const countedS& other) : value(other.value) { ++s_alive; }
    // Assigning builds no object, so it leaves the count alone; only the constructors and the
    // destructor move it.
    countedS& operator=(const countedS&) = default;
    ~countedS() { --s_alive; }
};

TEST(pageMemC, theNinthElementAddsABlockAndMovesNothing) {
    pageMemC<int32_t> values;
    // append returns a reference to the stored element, and its address is kept to compare with
    // once a second block exists.
    int32_t* first = &values.append(100);
    for (int32_t i = 1; i < 8; ++i) {
        values.append(100 + i);
    }
    EXPECT_EQ(values.blockCount(), 1u);
    values.append(108);
    EXPECT_EQ(values.count(), 9u);
    EXPECT_EQ(values.blockCount(), 2u);
    EXPECT_EQ(&values.at(0), first) << "element 0 stays where it was";
    EXPECT_EQ(*first, 100);
    EXPECT_EQ(values.at(8), 108);
    // Fills block 1 up to element 15. Index 16 is then both past the count and in a block that was
    // not allocated.
    for (int32_t i = 9; i < 16; ++i) {
        values.append(100 + i);
    }
    // Element 8 is slot 0 of block 1: not contiguous with element 7 of block 0.
    EXPECT_EQ(&values.at(9), &values.at(8) + 1);
    EXPECT_EQ(&values.at(15), &values.at(8) + 7);
    EXPECT_THROW((void)values.at(16), std::out_of_range);
}

TEST(pageMemC, atChecksTheIndexAgainstTheCount) {
    pageMemC<int32_t> values;
    EXPECT_THROW((void)values.at(0), std::out_of_range) << "an empty array has no element";
    for (int32_t i = 0; i < 3; ++i) {
        values.append(10 + i);
    }
    EXPECT_EQ(values.at(2), 12) << "at(count - 1) is the last element";
    EXPECT_THROW((void)values.at(3), std::out_of_range)
        << "at(count) throws although its slot lies in an allocated block";
    // The const reference picks the const overload of at, which needs the same check of its own.
    const pageMemC<int32_t>& constant = values;
    EXPECT_THROW((void)constant.at(3), std::out_of_range);
}

TEST(pageMemC, appendsToTheNinthAndSeventeenthMoveNoElement) {
    pageMemC<mzComStringC> texts;
    std::vector<const mzComStringC*> addresses;
    for (int32_t i = 0; i < 17; ++i) {
        addresses.push_back(&texts.append(mzComStringC::number(static_cast<uint32_t>(i), 10)));
        // Elements 8 and 16 are the first of a new block: 8 / 8 + 1 = 2 blocks, then 16 / 8 + 1 =
        // 3.
        if (i == 8 || i == 16) {
            EXPECT_EQ(texts.blockCount(), static_cast<uint64_t>(i / 8 + 1)) << i;
        }
    }
    for (uint64_t i = 0; i < 17; ++i) {
        EXPECT_EQ(&texts.at(i), addresses[i]) << "element " << i << " stayed where it was";
        EXPECT_EQ(texts.at(i), mzComStringC::number(static_cast<uint32_t>(i), 10));
    }
}

TEST(pageMemC, blocksAreBuiltAndDestroyedWhole) {
    {
        pageMemC<countedS> items;
        items.append().value = 1;
        EXPECT_EQ(countedS::s_alive, 8) << "a new block default-constructs all its elements";
        // Raises the count to 9. Appending it fills slot 1 of the block already built, and destroy
        // then takes away the block's 8, which leaves 1 for this local.
        countedS extra;
        extra.value = 2;
        items.append(extra);
        EXPECT_EQ(items.at(1).value, 2);
        items.destroy();
        EXPECT_EQ(countedS::s_alive, 1);
        EXPECT_EQ(items.count(), 0u);
        EXPECT_EQ(items.blockCount(), 0u);
        items.append().value = 3; // usable again after destroy
        EXPECT_EQ(items.at(0).value, 3);
    }
    // Checked outside the inner scope, after the array with its rebuilt block and the local have
    // both gone.
    EXPECT_EQ(countedS::s_alive, 0);
}

TEST(pageMemC, resizeKeepsBlocksAndResetsWhatItDrops) {
    pageMemC<mzComStringC> texts;
    texts.resize(8);
    EXPECT_EQ(texts.count(), 8u);
    // 8 / 8 + 1 gives 2 although eight elements fit into one block, so the next append finds its
    // slot already there.
    EXPECT_EQ(texts.blockCount(), 2u) << "n / 8 + 1 blocks";
    texts.at(3) = "kept";
    texts.at(5) = "dropped";
    texts.resize(4);
    EXPECT_EQ(texts.blockCount(), 2u) << "blocks are never freed by resize";
    EXPECT_EQ(texts.at(3), mzComStringC("kept"));
    // The count is 4, so this append takes slot 4, which was never written. The next one takes
    // slot 5, where "dropped" stood, and is the one that shows the reset.
    EXPECT_TRUE(texts.append().isEmpty());
    EXPECT_TRUE(texts.append().isEmpty()) << "a dropped element comes back as a default one";
    texts.resize(0);
    EXPECT_EQ(texts.count(), 0u);
    // The formula would ask for 0 / 8 + 1 = 1 block here, but resize only adds blocks, so both
    // stay.
    EXPECT_EQ(texts.blockCount(), 2u);
}

TEST(pageMemC, removeAtClosesTheGapAcrossBlocks) {
    // With four elements to a block, a to d fill block 0 and e and f lie in block 1. Removing c
    // therefore has to carry e across the border, from slot 0 of block 1 to slot 3 of block 0.
    pageMemC<mzComStringC, 4> texts;
    for (const char* word : {"a", "b", "c", "d", "e", "f"}) {
        texts.append(word);
    }
    texts.removeAt(2);
    ASSERT_EQ(texts.count(), 5u);
    EXPECT_EQ(texts.at(2), mzComStringC("d"));
    EXPECT_EQ(texts.at(3), mzComStringC("e")) << "the element of the next block moved down";
    EXPECT_EQ(texts.at(4), mzComStringC("f"));
    EXPECT_THROW((void)texts.at(5), std::out_of_range) << "the freed slot is past the count";
    texts.removeAt(5);
    EXPECT_EQ(texts.count(), 5u) << "an index past the count changes nothing";
    EXPECT_TRUE(texts.append().isEmpty()) << "the freed slot was reset to a default element";
    texts.removeAt(5);
    // Removes from the back. The index is unsigned, so the loop stops at i == 0 and uses i - 1
    // inside, which keeps it from wrapping round.
    for (uint64_t i = 5; i > 0; --i) {
        texts.removeAt(i - 1);
    }
    EXPECT_TRUE(texts.isEmpty());
    texts.removeAt(0);
    EXPECT_EQ(texts.count(), 0u) << "the count never drops below 0";
}

TEST(pageMemC, copiesAppendAllAndMoves) {
    pageMemC<int32_t, 4> source;
    for (int32_t i = 0; i < 9; ++i) {
        source.append(i);
    }
    pageMemC<int32_t, 4> copy(source);
    // The -1 marks the copy: it must not show up in the source, and it shows below where the
    // appended half begins.
    copy.at(0) = -1;
    EXPECT_EQ(copy.count(), 9u);
    EXPECT_EQ(source.at(0), 0) << "a copy owns its own blocks";
    EXPECT_EQ(copy.at(8), 8);

    // The source grows while it is read, so the end has to be fixed at the 9 elements there at the
    // start. Element 9 then repeats element 0 (-1) and element 17 repeats element 8.
    copy.appendAll(copy);
    EXPECT_EQ(copy.count(), 18u) << "appending an array to itself doubles it once";
    EXPECT_EQ(copy.at(9), -1);
    EXPECT_EQ(copy.at(17), 8);

    pageMemC<int32_t, 4> moved(std::move(copy));
    EXPECT_EQ(moved.count(), 18u);
    EXPECT_EQ(copy.count(), 0u);
    // Assigns over an array that already holds 9 elements; the 18 show that they are replaced, not
    // added to.
    source = moved;
    EXPECT_EQ(source.count(), 18u);
}

TEST(rawBufferC, resizeKeepsTheContentAndReallocateDoesNot) {
    rawBufferC buffer;
    buffer.resize(2);
    EXPECT_EQ(buffer.size, 16u) << "count x 8 bytes";
    // Fills the 2 x 8 = 16 bytes exactly; the literal's terminating zero is left out, as it would
    // be byte 17.
    std::memcpy(buffer.data, "0123456789abcdef", 16);
    buffer.resize(64);
    EXPECT_EQ(buffer.size, 512u);
    EXPECT_EQ(std::memcmp(buffer.data, "0123456789abcdef", 16), 0);

    // Reallocating frees the old block before taking the new one: nothing is carried over.
    buffer.reallocate(16);
    // reallocate takes bytes where resize takes a count of 8-byte units: 16 gives 16 here, not
    // 128.
    EXPECT_EQ(buffer.size, 16u);
    // The new block must come zero-filled, which also proves that none of the digits written above
    // survived.
    const unsigned char zeros[16] = {};
    EXPECT_EQ(std::memcmp(buffer.data, zeros, 16), 0);
    buffer.reallocate(0);
    EXPECT_EQ(buffer.data, nullptr);
    EXPECT_EQ(buffer.size, 0u);

    buffer.free();
    buffer.free(); // freeing an empty buffer does nothing
    EXPECT_EQ(buffer.data, nullptr);
}

TEST(rawBufferC, callbacksIgnoreTheirContext) {
    int32_t context = 7;
    void* memory = rawAllocate(&context, 8);
    ASSERT_NE(memory, nullptr);
    memory = rawReallocate(&context, memory, 32);
    ASSERT_NE(memory, nullptr);
    // A null context is as good as a real one, because the callbacks do not look at it.
    rawFree(nullptr, memory);
    EXPECT_EQ(context, 7);
}

} // namespace
