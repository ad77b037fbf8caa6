// metaObjBinDataC, raw bytes kept in a node of the meta tree as three keyword properties: a
// code, the byte count and the bytes as six-bit text; with the copying of such a payload to and
// from a file and its identifier from the catalogue's tool object.
#pragma once

#include "model/meta/metaObjectC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>
#include <string>

/// A payload node (any tag) holds exactly the children "CODE" (an integer the writer chooses),
/// "SIZE" (the byte count n) and "DATA" (the n bytes as text; absent for n = 0), in this order.
/// The text: the bytes as one bit string, most significant bit first, cut into groups of six
/// bits written as characters of "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ,;"
/// (values 0 to 63), the last group filled with zero bits: (8n + 5) / 6 characters, nothing else.
///
/// Reads never throw and never trust the node: a payload whose "SIZE" is negative, whose "DATA"
/// length is not the one "SIZE" gives, or whose "DATA" holds a character outside those 64 reads
/// as unreadable (-1, or empty and 0). Like every keyword property, a read of a missing "SIZE"
/// or "DATA" leaves an empty keyword child behind. A façade (owns bit and copy rule as
/// metaObjectC) is used by one thread at a time.
class metaObjBinDataC : public metaObjectC {
public:
    /// The largest payload: "SIZE" and the length of "DATA" must both fit in 32 signed bits.
    static constexpr uint32_t kMaxBytes = 1610612735;

    metaObjBinDataC() = default;
    metaObjBinDataC(metaTreePtrT node, int32_t owns) : metaObjectC(node, owns) {}
    metaObjBinDataC(const metaObjectC& other, int32_t ownsOverride)
        : metaObjectC(other, ownsOverride) {}

    /// Replaces all children of the node by the payload of count bytes with the code. 0 (and
    /// the node unchanged) for an empty façade, a null buffer with a count, a count above
    /// kMaxBytes or when the text cannot be made; else 1.
    [[nodiscard]] int32_t setData(const void* bytes, uint32_t count, int32_t code);
    /// The "SIZE" property (found 1 when it holds a number).
    int32_t getSize(int32_t* found = nullptr);

    /// Single-property writes; they do not keep the three properties in step.
    void setCode(int32_t code);
    void setSize(int32_t size);
    void setDataText(const mzComStringC& text);

    /// What makes the payload unreadable, as a user reads it: "SIZE is missing or no number",
    /// "SIZE -3 is negative", "SIZE 15000 needs 20000 characters of DATA, it holds 20430" or
    /// "DATA holds '!' at character 12, which is none of its 64 characters"; "" when readable.
    std::string problem();
    /// Decodes the payload into buffer: the number of bytes written, or -1 (nothing written)
    /// when "SIZE" is not positive, capacity is below it or the payload is unreadable.
    int32_t getData(void* buffer, int32_t capacity);
    /// getData read without creating anything: a missing "SIZE" or "DATA" reads as unreadable
    /// (-1), and the node stays as it was.
    int32_t peekData(void* buffer, int32_t capacity) const;
    /// The payload as bytes, answering their count; empty and 0 when absent or unreadable.
    int32_t getDataAsBytes(std::string& bytes);
    /// The payload bytes as text, each byte the code point of its value (Latin-1); empty and 0
    /// when absent or unreadable.
    int32_t getDataAsText(mzComStringC& text);

    /// Writes the n payload bytes to the file (path in the system's 8-bit code page, created or
    /// truncated); 1 when all were written. 0 without touching the file system when "SIZE" is
    /// not positive or the payload is unreadable; 0 when the file cannot be opened or written.
    int32_t saveBinDataToFile(const mzComStringC& path);
    /// Makes the whole file the payload, with code 0; 1 when all of it was read. 0 with the
    /// payload unchanged when the file cannot be opened, is not a regular file or holds 2 GiB or
    /// more (or more than kMaxBytes); 0 when fewer bytes could be read than the file holds, and
    /// then the payload holds just the bytes read. An empty file gives "CODE" 0, "SIZE" 0, no
    /// "DATA", and 1.
    int32_t loadBinDataFromFile(const mzComStringC& path);

    /// The identifier of the "DATA" text that the catalogue's tool object "qtrtools.helpfu"
    /// computes ("MD5Calculate"); the empty text when it cannot be created or the call fails.
    mzComStringC md5Id();

    /// Regroups count symbols of inputBits bits each (every input symbol first looked up in
    /// inputMap, 256 entries) into symbols of outputBits bits (each looked up in outputMap, which
    /// has 2^outputBits entries) in output, most significant bits first. The output count is
    /// inputBits x count / outputBits, rounded up when outputBits < inputBits (the last symbol
    /// filled with zero bits), else down. False (nothing written) when a width is not 1 to 8 or
    /// capacity is below the output count; else true with the count in *outputCount.
    static bool regroupBits(const uint8_t* input, uint32_t count, uint32_t inputBits,
                            const uint8_t* inputMap, uint8_t* output, uint32_t capacity,
                            uint32_t outputBits, const uint8_t* outputMap, uint32_t* outputCount);

private:
    // The validated "DATA" text of a payload of size bytes as 8-bit characters; false when
    // the text's length or one of its characters does not fit.
    bool readDataText(int32_t size, std::string& characters);
    // The same for a "DATA" text already read.
    static bool validatedDataText(const mzComStringC& text, int32_t size, std::string& characters);
    // Decodes validated "DATA" characters into buffer; false when capacity is too small.
    static bool decodeDataText(const std::string& characters, void* buffer, int32_t capacity,
                               int32_t* count);
    // getData's decoding of the text of a payload of size bytes: the count written or -1.
    static int32_t decodePayload(const mzComStringC& text, int32_t size, void* buffer,
                                 int32_t capacity);
};

/// The identifier of length characters that the catalogue's tool object "qtrtools.helpfu"
/// computes for text ("MD5Calculate" over the letters and digits); the empty text when the tool
/// cannot be created, the call fails or answers no text.
mzComStringC md5IdOfText(const mzComStringC& text, int32_t length);
