// Binary payloads in the tree (see metaObjBinDataC.h): the six-bit codec with its tables, the
// payload's properties, its files and its identifier.

#include "model/meta/metaObjBinDataC.h"

#include "model/meta/internal/glbCodeChars.h"
#include "model/meta/metaObjStrC.h"
#include "model/meta/metaTreeApi.h"
#include "os/osFile.h"

#include "runtime/com/mzComVariantArrayC.h"
#include "runtime/com/mzComVariantC.h"
#include "runtime/com/mzIDispatchC.h"
#include "runtime/com/mzLogChannel.h"

#include <algorithm>
#include <cstdio>
#include <new>

namespace {

// The catalogue's tool object and what md5Id asks of it.
constexpr const char* kToolClass = "qtrtools.helpfu";
constexpr const char* kToolMethod = "MD5Calculate";
constexpr const char* kIdAlphabet = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr int32_t kIdLength = 16;

// Files of this size or more cannot be payloads: their length does not fit in 32 signed bits.
constexpr uint64_t kFileLimit = uint64_t(1) << 31;

uint64_t encodedLength(uint64_t bytes) {
    return (8 * bytes + 5) / 6;
}

uint32_t lowBits(uint32_t width) {
    return (uint32_t(1) << width) - 1;
}

// Closes the file when the scope ends; close() reports whether everything reached the disk.
class fileC {
public:
    fileC(const std::string& path, const char* mode) : m_file(std::fopen(path.c_str(), mode)) {}
    fileC(const fileC&) = delete;
    fileC& operator=(const fileC&) = delete;
    ~fileC() { (void)close(); }

    std::FILE* get() const { return m_file; }
    bool close() {
        std::FILE* file = m_file;
        m_file = nullptr;
        return file != nullptr && std::fclose(file) == 0;
    }

private:
    std::FILE* m_file;
};

} // namespace

glbCodeChars::glbCodeChars() {
    m_reverse.fill(kNoValue);
    for (uint32_t i = 0; i < sizeof(kCodeChars) - 1; ++i) {
        m_reverse[static_cast<uint8_t>(kCodeChars[i])] = static_cast<uint8_t>(i);
    }
    for (uint32_t i = 0; i < m_identity.size(); ++i) {
        m_identity[i] = static_cast<uint8_t>(i);
    }
}

bool metaObjBinDataC::regroupBits(const uint8_t* input, uint32_t count, uint32_t inputBits,
                                  const uint8_t* inputMap, uint8_t* output, uint32_t capacity,
                                  uint32_t outputBits, const uint8_t* outputMap,
                                  uint32_t* outputCount) {
    if (inputBits < 1 || inputBits > 8 || outputBits < 1 || outputBits > 8) {
        return false;
    }
    const uint64_t bits = uint64_t(inputBits) * count;
    const uint64_t total =
        outputBits < inputBits ? (bits + outputBits - 1) / outputBits : bits / outputBits;
    if (total > capacity || (total > 0 && (input == nullptr || output == nullptr))) {
        return false;
    }
    // Only the symbol's own bits are taken from a mapped value: a value wider than its symbol
    // must not spill into the bits of its neighbours.
    const auto symbolAt = [&](uint32_t index) -> uint32_t {
        return index < count ? inputMap[input[index]] & lowBits(inputBits) : 0;
    };
    uint32_t next = 1;
    uint32_t value = symbolAt(0);
    uint32_t unread = inputBits;
    uint32_t accumulator = 0;
    uint32_t missing = outputBits;
    for (uint64_t written = 0; written < total;) {
        const uint32_t k = std::min(unread, missing);
        accumulator = (accumulator << k) | ((value >> (unread - k)) & lowBits(k));
        unread -= k;
        missing -= k;
        if (unread == 0) {
            value = symbolAt(next++);
            unread = inputBits;
        }
        if (missing == 0) {
            output[written++] = outputMap[accumulator];
            accumulator = 0;
            missing = outputBits;
        }
    }
    *outputCount = static_cast<uint32_t>(total);
    return true;
}

int32_t metaObjBinDataC::setData(const void* bytes, uint32_t count, int32_t code) {
    if (hasNode() == 0 || count > kMaxBytes || (bytes == nullptr && count != 0)) {
        return 0;
    }
    // The text is made first, so that a payload that cannot be written leaves the node as it was.
    mzComStringC text;
    if (count > 0) {
        const glbCodeChars* codec = glbCodeChars::instance();
        std::string characters;
        uint32_t written = 0;
        try {
            characters.resize(encodedLength(count));
        } catch (const std::bad_alloc&) {
            return 0;
        }
        if (!regroupBits(static_cast<const uint8_t*>(bytes), count, 8, codec->identityMap(),
                         reinterpret_cast<uint8_t*>(characters.data()),
                         static_cast<uint32_t>(characters.size()), 6, codec->codeChars(),
                         &written)) {
            return 0;
        }
        text = mzComStringC::fromLatin1(characters.data(), static_cast<int32_t>(written));
        if (text.length() != static_cast<int32_t>(written)) {
            return 0;
        }
    }
    removeChildren();
    setCode(code);
    setSize(static_cast<int32_t>(count));
    if (count > 0) {
        setDataText(text);
    }
    return 1;
}

int32_t metaObjBinDataC::getSize(int32_t* found) {
    return metaObjIntC(childByName("SIZE"), 0).getInt(found);
}

void metaObjBinDataC::setCode(int32_t code) {
    metaObjIntC(childByName("CODE"), 0).setInt(code);
}

void metaObjBinDataC::setSize(int32_t size) {
    metaObjIntC(childByName("SIZE"), 0).setInt(size);
}

void metaObjBinDataC::setDataText(const mzComStringC& text) {
    metaObjStrC(childByName("DATA"), 0).setString(text);
}

bool metaObjBinDataC::readDataText(int32_t size, std::string& characters) {
    return validatedDataText(metaObjStrC(childByName("DATA"), 0).getString(), size, characters);
}

bool metaObjBinDataC::validatedDataText(const mzComStringC& text, int32_t size,
                                        std::string& characters) {
    if (size <= 0 || uint64_t(text.length()) != encodedLength(uint64_t(size))) {
        return false;
    }
    const glbCodeChars* codec = glbCodeChars::instance();
    const std::u16string units = text.toStdWString();
    characters.resize(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        const char16_t unit = units[i];
        if (unit > 0xFF || !codec->isAlphabetChar(static_cast<uint8_t>(unit))) {
            return false;
        }
        characters[i] = static_cast<char>(unit);
    }
    return true;
}

std::string metaObjBinDataC::problem() {
    int32_t found = 0;
    const int32_t size = getSize(&found);
    if (found == 0) {
        return "SIZE is missing or no number";
    }
    if (size < 0) {
        return "SIZE " + std::to_string(size) + " is negative";
    }
    const std::u16string units = metaObjStrC(childByName("DATA"), 0).getString().toStdWString();
    const uint64_t wanted = size == 0 ? 0 : encodedLength(uint64_t(size));
    if (units.size() != wanted) {
        return "SIZE " + std::to_string(size) + " needs " + std::to_string(wanted) +
               " characters of DATA, it holds " + std::to_string(units.size());
    }
    const glbCodeChars* codec = glbCodeChars::instance();
    for (size_t i = 0; i < units.size(); ++i) {
        if (units[i] > 0x7E || units[i] < 0x20 ||
            !codec->isAlphabetChar(static_cast<uint8_t>(units[i]))) {
            const std::string shown = units[i] >= 0x20 && units[i] <= 0x7E
                                          ? "'" + std::string(1, static_cast<char>(units[i])) + "'"
                                          : "character code " + std::to_string(units[i]);
            return "DATA holds " + shown + " at character " + std::to_string(i + 1) +
                   ", which is none of its 64 characters";
        }
    }
    return {};
}

bool metaObjBinDataC::decodeDataText(const std::string& characters, void* buffer, int32_t capacity,
                                     int32_t* count) {
    const glbCodeChars* codec = glbCodeChars::instance();
    uint32_t written = 0;
    if (!regroupBits(reinterpret_cast<const uint8_t*>(characters.data()),
                     static_cast<uint32_t>(characters.size()), 6, codec->reverseMap(),
                     static_cast<uint8_t*>(buffer), static_cast<uint32_t>(capacity), 8,
                     codec->identityMap(), &written)) {
        return false;
    }
    *count = static_cast<int32_t>(written);
    return true;
}

int32_t metaObjBinDataC::getData(void* buffer, int32_t capacity) {
    const int32_t size = getSize();
    if (size <= 0 || capacity < size || buffer == nullptr) {
        return -1;
    }
    return decodePayload(metaObjStrC(childByName("DATA"), 0).getString(), size, buffer, capacity);
}

int32_t metaObjBinDataC::peekData(void* buffer, int32_t capacity) const {
    const metaTreePtrT sizeNode = childNamedAt(mzComStringC("SIZE", -1));
    const metaTreePtrT dataNode = childNamedAt(mzComStringC("DATA", -1));
    if (sizeNode == 0 || dataNode == 0) {
        return -1;
    }
    const int32_t size = metaObjIntC(sizeNode, 0).getInt();
    if (size <= 0 || capacity < size || buffer == nullptr) {
        return -1;
    }
    return decodePayload(metaObjStrC(dataNode, 0).getString(), size, buffer, capacity);
}

int32_t metaObjBinDataC::decodePayload(const mzComStringC& text, int32_t size, void* buffer,
                                       int32_t capacity) {
    try {
        std::string characters;
        int32_t count = 0;
        if (!validatedDataText(text, size, characters) ||
            !decodeDataText(characters, buffer, capacity, &count)) {
            return -1;
        }
        return count;
    } catch (const std::bad_alloc&) {
        return -1;
    }
}

int32_t metaObjBinDataC::getDataAsBytes(std::string& bytes) {
    bytes.clear();
    const int32_t size = getSize();
    if (size <= 0) {
        return 0;
    }
    try {
        // "DATA" is checked against "SIZE" before the buffer is made, so a payload that only
        // claims a large size allocates nothing for it.
        std::string characters;
        if (!readDataText(size, characters)) {
            return 0;
        }
        std::string decoded(static_cast<size_t>(size), '\0');
        int32_t count = 0;
        if (!decodeDataText(characters, decoded.data(), size, &count)) {
            return 0;
        }
        decoded.resize(static_cast<size_t>(count));
        bytes = std::move(decoded);
        return count;
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

int32_t metaObjBinDataC::getDataAsText(mzComStringC& text) {
    std::string bytes;
    const int32_t count = getDataAsBytes(bytes);
    text = count > 0 ? mzComStringC::fromLatin1(bytes.data(), count) : mzComStringC();
    return count;
}

int32_t metaObjBinDataC::saveBinDataToFile(const mzComStringC& path) {
    std::string bytes;
    if (getDataAsBytes(bytes) <= 0) {
        return 0;
    }
    fileC file(path.toLocal8Bit(), "wb");
    if (file.get() == nullptr) {
        return 0;
    }
    const size_t written = std::fwrite(bytes.data(), 1, bytes.size(), file.get());
    const bool closed = file.close();
    return written == bytes.size() && closed ? 1 : 0;
}

int32_t metaObjBinDataC::loadBinDataFromFile(const mzComStringC& path) {
    // One open file is checked and read, so nothing can take the checked file's place between
    // the check and the read; a FIFO or device there is refused without blocking.
    const uint64_t bound = std::min<uint64_t>(kFileLimit - 1, kMaxBytes);
    std::string bytes;
    osFileInfoS info{};
    try {
        if (!osReadFile(path.toLocal8Bit().c_str(), &bytes, &info, bound)) {
            if (info.m_isRegular && info.m_size > bound) {
                MZ_LOG_ERROR(mzComStringC("loadBinDataFromFile: the file holds ") +
                             mzComStringC::fromInt64(int64_t(info.m_size)) +
                             " bytes, too many for a payload: " + path);
            }
            return 0;
        }
    } catch (const std::bad_alloc&) {
        return 0;
    }
    return setData(bytes.data(), static_cast<uint32_t>(bytes.size()), 0) == 0 ? 0 : 1;
}

mzComStringC md5IdOfText(const mzComStringC& text, int32_t length) {
    const mzIDispatchC tool = mzIDispatchC::createObject(kToolClass);
    mzComVariantArrayC arguments;
    appendArgument(arguments, mzComVariantC(text));
    appendArgument(arguments, mzComVariantC(kIdAlphabet));
    appendArgument(arguments, mzComVariantC(length));
    mzComVariantC result;
    if (tool.invokeMethod(mzComStringC(kToolMethod), arguments, &result) != 0) {
        return mzComStringC();
    }
    mzComStringC id;
    if (result.toString(&id) != 0) {
        return mzComStringC();
    }
    return id;
}

mzComStringC metaObjBinDataC::md5Id() {
    return md5IdOfText(metaObjStrC(childByName("DATA"), 0).getString(), kIdLength);
}
