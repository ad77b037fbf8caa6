// The records of the node store: a node in 24 bytes, and the text block of a long string.
#pragma once

#include "core/metaTreeCore.h"
#include "core/treeVariantC.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace metatree {

// The UTF-16 text of a string token, allocated in one piece with its units behind the header.
struct textBlockC {
    std::uint32_t length;
    std::uint32_t spare;

    char16_t* units() { return reinterpret_cast<char16_t*>(this + 1); }
    const char16_t* units() const { return reinterpret_cast<const char16_t*>(this + 1); }
    std::u16string_view view() const { return {units(), length}; }

    // A block with room for `length` units, uninitialised; null when memory runs out.
    static textBlockC* allocate(std::uint32_t length);
    static textBlockC* create(std::u16string_view text);
    static void destroy(textBlockC* block);
};

// One node in 24 bytes. Links are pool indices (0 = none). A node with a parent is one of its
// children; a node without parent may head or continue a top-level chain (prev/next), or be free.
// The first child's prev names the last child, so a parent finds its last child without a field
// of its own (prevOf gives the real previous sibling). Neither the node's number nor its line is
// in the record: the store keeps them per block of slots (checkOf, locationOf).
//
// The kind and value share one 64-bit word: a real number is its double itself (NaNs stored as
// the one quiet NaN); every other kind is a NaN with the sign set, the kind in bits 48-50 and
// the tag, integer, text or variant in the low 48 bits (user-space pointers fit in 47). A short
// string lies in the word itself: bit 47 set, its length in bits 40-42 and up to five
// characters below U+0100 a byte each from bit 0; a longer one is a text block. The word is
// kept flipped by kUnusedWord, the word of the kind Unused, so a zero record (fresh memory, a
// freed slot) holds no node.
struct nodeC {
    std::uint32_t parent;
    std::uint32_t prev;
    std::uint32_t next;
    std::uint32_t firstChild;
    std::uint64_t flippedWord;

    static constexpr std::uint64_t kBoxed = 0xFFF8000000000000ull;
    static constexpr std::uint64_t kPayload = 0x0000FFFFFFFFFFFFull;
    static constexpr std::uint64_t kUnusedWord = kBoxed; // boxed, kind Unused, payload 0

    std::uint64_t word() const { return flippedWord ^ kUnusedWord; }
    void setWord(std::uint64_t value) { flippedWord = value ^ kUnusedWord; }
    bool isUnused() const { return flippedWord == 0; }
    // Makes the slot hold no node (its payload must be freed first).
    void clearWord() { flippedWord = 0; }

    nodeKindE kind() const {
        const std::uint64_t bits = word();
        if ((bits & kBoxed) != kBoxed) {
            return nodeKindE::Number;
        }
        return static_cast<nodeKindE>((bits >> 48) & 7);
    }
    // A string or variant, whose value word may own memory.
    bool holdsPayload() const {
        std::uint64_t top = word() >> 48;
        return top == (kBoxed >> 48 | box(nodeKindE::String)) ||
               top == (kBoxed >> 48 | box(nodeKindE::Variant));
    }
    bool isInteger() const { return (word() >> 48) == (kBoxed >> 48 | box(nodeKindE::Number)); }
    std::uint32_t tag() const { return static_cast<std::uint32_t>(word()); }
    std::int32_t integer() const {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(word()));
    }
    double real() const {
        if (isInteger()) {
            return static_cast<double>(integer());
        }
        return std::bit_cast<double>(word());
    }
    static constexpr std::uint64_t kInlineText = std::uint64_t{1} << 47;
    static constexpr std::size_t kInlineUnits = 5;

    // The text of a string token; a short one is laid out in `scratch`.
    std::u16string_view textView(char16_t (&scratch)[kInlineUnits]) const {
        const std::uint64_t bits = word();
        if ((bits & kInlineText) == 0) {
            return text()->view();
        }
        auto length = static_cast<std::size_t>((bits >> 40) & 7);
        for (std::size_t i = 0; i < length; ++i) {
            scratch[i] = static_cast<char16_t>((bits >> (8 * i)) & 0xFF);
        }
        return {scratch, length};
    }
    // The value word of a string token holding the text, 0 when memory for it runs out.
    static std::uint64_t makeTextWord(std::u16string_view text) {
        if (text.size() <= kInlineUnits) {
            std::uint64_t inlined = kInlineText | (std::uint64_t{text.size()} << 40);
            std::size_t i = 0;
            for (; i < text.size() && text[i] < 0x100; ++i) {
                inlined |= std::uint64_t{text[i]} << (8 * i);
            }
            if (i == text.size()) {
                return boxed(nodeKindE::String, inlined);
            }
        }
        textBlockC* block = textBlockC::create(text);
        return block == nullptr ? 0
                                : boxed(nodeKindE::String, reinterpret_cast<std::uintptr_t>(block));
    }
    // The same for a text of ASCII bytes, each byte one unit.
    static std::uint64_t makeAsciiTextWord(std::string_view text) {
        if (text.size() <= kInlineUnits) {
            std::uint64_t inlined = kInlineText | (std::uint64_t{text.size()} << 40);
            for (std::size_t i = 0; i < text.size(); ++i) {
                inlined |= std::uint64_t{static_cast<unsigned char>(text[i])} << (8 * i);
            }
            return boxed(nodeKindE::String, inlined);
        }
        textBlockC* block = textBlockC::allocate(static_cast<std::uint32_t>(text.size()));
        if (block == nullptr) {
            return 0;
        }
        char16_t* units = block->units();
        for (std::size_t i = 0; i < text.size(); ++i) {
            units[i] = static_cast<unsigned char>(text[i]);
        }
        return boxed(nodeKindE::String, reinterpret_cast<std::uintptr_t>(block));
    }
    // Frees what a string token's value word holds (a text block, for a long text).
    static void freeTextWord(std::uint64_t textWord) {
        if ((textWord & kInlineText) == 0) {
            textBlockC::destroy(reinterpret_cast<textBlockC*>(textWord & kPayload));
        }
    }
    treeVariantC* variant() const { return reinterpret_cast<treeVariantC*>(word() & kPayload); }

    // Name nodes and name tokens.
    void setNamed(nodeKindE named, std::uint32_t id) { setWord(boxed(named, id)); }
    void setInteger(std::int32_t value) {
        setWord(boxed(nodeKindE::Number, static_cast<std::uint32_t>(value)));
    }
    void setReal(double value) {
        setWord(value != value ? 0x7FF8000000000000ull : std::bit_cast<std::uint64_t>(value));
    }
    void setVariant(treeVariantC* value) {
        setWord(boxed(nodeKindE::Variant, reinterpret_cast<std::uintptr_t>(value)));
    }

private:
    textBlockC* text() const { return reinterpret_cast<textBlockC*>(word() & kPayload); }
    static constexpr std::uint64_t box(nodeKindE kind) { return static_cast<std::uint64_t>(kind); }
    static std::uint64_t boxed(nodeKindE kind, std::uint64_t payload) {
        return kBoxed | (box(kind) << 48) | (payload & kPayload);
    }
};
static_assert(sizeof(nodeC) == 24 && sizeof(void*) == 8);

} // namespace metatree
