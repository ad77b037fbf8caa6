// The core library's binary and data-stream services: blocks of bytes and streams of written
// values with a read position, each in a table keyed by handles that are never reused.

#include "internal/kivoDataStreamService.h"

#include "internal/kivoGuard.h"
#include "internal/kivoHandleTableT.h"
#include "kivocore/kivoServiceObjectT.h"

#include <cstring>
#include <memory>
#include <vector>

namespace {

using kivoGuard::guardedAnswer;

using bytesT = std::vector<unsigned char>;

// The read position is an index, so it stays valid when a write makes the vector reallocate. It
// never passes the end of m_bytes, because bytes are only appended and a read advances only over
// bytes it has checked for. Once m_good is false, nothing sets it back.
struct kivoStreamS {
    bytesT m_bytes;
    size_t m_readPosition = 0;
    bool m_good = true;
};

// Made on the first call and never deleted, so calls that come late in the process's end still
// find the table.
kivoHandleTableT<bytesT>& binaries() {
    static auto* const table = new kivoHandleTableT<bytesT>(0x5C0000001);
    return *table;
}

kivoHandleTableT<kivoStreamS>& dataStreams() {
    static auto* const table = new kivoHandleTableT<kivoStreamS>(0x5D0000001);
    return *table;
}

// The fixed refusal in the form guardedAnswer takes, a callable giving bool.
bool no() {
    return false;
}

// Runs use on the entry of a handle; false when the table has no such entry or use itself refuses.
// The shared pointer keeps the entry alive until use returns, even if its handle is removed from
// the table meanwhile.
template <class T, class F> bool withEntry(kivoHandleTableT<T>& table, uint64_t handle, F&& use) {
    const std::shared_ptr<T> held = table.find(handle);
    return held != nullptr && use(*held);
}

// Null is refused before the table is touched, since an entry whose handle reaches nobody could
// never be destroyed. The cell is written only after the add has succeeded.
template <class T> bool madeEntry(kivoHandleTableT<T>& table, T value, uint64_t* out) {
    if (out == nullptr) {
        return false;
    }
    *out = table.add(std::make_shared<T>(std::move(value)));
    return true;
}

// Duplicates the whole entry under a new handle; for a stream that includes the read position and
// the good flag. An unknown source ends the chain before madeEntry, so *out keeps its old content.
template <class T> bool copied(kivoHandleTableT<T>& table, uint64_t source, uint64_t* out) {
    T value;
    return withEntry(table, source,
                     [&](const T& held) {
                         value = held;
                         return true;
                     }) &&
           madeEntry(table, std::move(value), out);
}

// The cell is set to 0 even when its handle is unknown and the answer is false. A cell already
// holding 0 counts as success, so destroying through the same cell twice is harmless.
template <class T> bool destroyed(kivoHandleTableT<T>& table, uint64_t* cell) {
    if (cell == nullptr) {
        return false;
    }
    const bool known = *cell == 0 || table.remove(*cell);
    *cell = 0;
    return known;
}

// Null data is accepted only with size 0, which gives an empty block. The bytes are copied, so the
// caller's buffer is not needed afterwards.
bool copiedBytes(const void* data, uint32_t size, bytesT* out) {
    if (data == nullptr && size != 0) {
        return false;
    }
    const auto* first = static_cast<const unsigned char*>(data);
    out->assign(first, first + size);
    return true;
}

class kivoBinaryServiceC final : public kivoServiceObjectT<mzIBinaryService> {
public:
    kivoBinaryServiceC() : kivoServiceObjectT("mzIBinaryService") {}

    uint32_t create(mzBinaryHandle* out) override {
        return guardedAnswer([&] { return madeEntry(binaries(), bytesT(), out); });
    }
    uint32_t copy(mzBinaryHandle source, mzBinaryHandle* out) override {
        return guardedAnswer([&] { return copied(binaries(), source, out); });
    }
    uint32_t fromData(const void* data, uint32_t size, mzBinaryHandle* out) override {
        return guardedAnswer([&] {
            bytesT bytes;
            return copiedBytes(data, size, &bytes) && madeEntry(binaries(), std::move(bytes), out);
        });
    }
    uint32_t destroy(mzBinaryHandle* cell) override {
        return guardedAnswer([&] { return destroyed(binaries(), cell); });
    }
    uint32_t size(mzBinaryHandle binary, uint32_t* out) override {
        return guardedAnswer([&] {
            // The cast loses nothing: each block gets its content from a call with a 32-bit size
            // or from another block.
            return out != nullptr && withEntry(binaries(), binary, [&](const bytesT& bytes) {
                       *out = uint32_t(bytes.size());
                       return true;
                   });
        });
    }
    // The new bytes are copied before the old block is replaced. So data may point into this same
    // binary, as handed out by data(), and a failed copy leaves the old content in place.
    uint32_t setData(mzBinaryHandle binary, const void* data, uint32_t size) override {
        return guardedAnswer([&] {
            bytesT bytes;
            return copiedBytes(data, size, &bytes) &&
                   withEntry(binaries(), binary, [&](bytesT& held) {
                       held = std::move(bytes);
                       return true;
                   });
        });
    }
    // Hands out a pointer into the held block, not a copy. It holds until the binary is given new
    // content by setData or assign, or is destroyed. For an empty binary the pointer may be null,
    // so callers must go by size().
    uint32_t data(mzBinaryHandle binary, const void** out) override {
        return guardedAnswer([&] {
            return out != nullptr && withEntry(binaries(), binary, [&](const bytesT& bytes) {
                       *out = bytes.data();
                       return true;
                   });
        });
    }
    uint32_t reserved10() override { return 1; }
    uint32_t reserved11() override { return 1; }
    // Copies the source out completely before looking up the target, so assigning a binary to
    // itself keeps its content. An unknown handle on either side changes nothing.
    uint32_t assign(mzBinaryHandle target, mzBinaryHandle source) override {
        return guardedAnswer([&] {
            bytesT bytes;
            return withEntry(binaries(), source,
                             [&](const bytesT& held) {
                                 bytes = held;
                                 return true;
                             }) &&
                   withEntry(binaries(), target, [&](bytesT& held) {
                       held = std::move(bytes);
                       return true;
                   });
        });
    }
};

class kivoDataStreamServiceC final : public kivoServiceObjectT<mzIDataStreamService> {
public:
    kivoDataStreamServiceC() : kivoServiceObjectT("mzIDataStreamService") {}

    uint32_t create(mzDataStreamHandle* out) override {
        return guardedAnswer([&] { return madeEntry(dataStreams(), kivoStreamS(), out); });
    }
    uint32_t copy(mzDataStreamHandle source, mzDataStreamHandle* out) override {
        return guardedAnswer([&] { return copied(dataStreams(), source, out); });
    }
    uint32_t destroy(mzDataStreamHandle* cell) override {
        return guardedAnswer([&] { return destroyed(dataStreams(), cell); });
    }
    // The reserved members up to reservedWrite20 answer 1 without looking up the stream or
    // touching their arguments, so they leave the good flag as it is.
    uint32_t reservedDerive(mzDataStreamHandle, mzDataStreamHandle*) override { return 1; }
    uint32_t reservedRead7(mzDataStreamHandle, uint64_t) override { return 1; }
    uint32_t reservedWrite8(mzDataStreamHandle, uint64_t) override { return 1; }
    uint32_t reservedRead9(mzDataStreamHandle, uint64_t) override { return 1; }
    uint32_t reservedWrite10(mzDataStreamHandle, uint64_t) override { return 1; }
    uint32_t reservedRead11(mzDataStreamHandle, uint64_t) override { return 1; }
    uint32_t reservedWrite12(mzDataStreamHandle, uint64_t) override { return 1; }
    uint32_t reservedRead13(mzDataStreamHandle, void*) override { return 1; }
    uint32_t reservedWrite14(mzDataStreamHandle, const void*) override { return 1; }
    uint32_t reservedRead15(mzDataStreamHandle, void*) override { return 1; }
    uint32_t reservedWrite16(mzDataStreamHandle, const void*) override { return 1; }
    uint32_t reservedRead17(mzDataStreamHandle, void*) override { return 1; }
    uint32_t reservedWrite18(mzDataStreamHandle, const void*) override { return 1; }
    uint32_t reservedRead19(mzDataStreamHandle, void*) override { return 1; }
    uint32_t reservedWrite20(mzDataStreamHandle, const void*) override { return 1; }
    uint32_t readDouble(mzDataStreamHandle stream, double* value) override {
        return guardedAnswer([&] {
            return withEntry(dataStreams(), stream, [&](kivoStreamS& held) {
                // The subtraction cannot wrap, as the position never exceeds the size. With two
                // doubles written (16 bytes) and both read, 16 - 16 = 0 is less than 8, so a third
                // read fails. A failed read clears the good flag but leaves the position, so a
                // later write makes reading possible again. A null value clears the flag too.
                if (value == nullptr || held.m_bytes.size() - held.m_readPosition < sizeof *value) {
                    held.m_good = false;
                    return false;
                }
                // memcpy because the bytes are raw storage, which may not be read through a double
                // pointer.
                std::memcpy(value, held.m_bytes.data() + held.m_readPosition, sizeof *value);
                held.m_readPosition += sizeof *value;
                return true;
            });
        });
    }
    // Appends the value's bytes in the machine's own order, wherever the read position stands.
    // Unlike in readDouble, a null value leaves the good flag alone.
    uint32_t writeDouble(mzDataStreamHandle stream, const double* value) override {
        return guardedAnswer([&] {
            return value != nullptr && withEntry(dataStreams(), stream, [&](kivoStreamS& held) {
                       const auto* bytes = reinterpret_cast<const unsigned char*>(value);
                       held.m_bytes.insert(held.m_bytes.end(), bytes, bytes + sizeof *value);
                       return true;
                   });
        });
    }
    uint32_t isGood(mzDataStreamHandle stream, bool* out) override {
        return guardedAnswer([&] {
            return out != nullptr && withEntry(dataStreams(), stream, [&](const kivoStreamS& held) {
                       *out = held.m_good;
                       return true;
                   });
        });
    }
    // True for a new stream, and false again as soon as something is written behind the last read.
    // Asking does not change the good flag; only a failed read does.
    uint32_t atEnd(mzDataStreamHandle stream, bool* out) override {
        return guardedAnswer([&] {
            return out != nullptr && withEntry(dataStreams(), stream, [&](const kivoStreamS& held) {
                       *out = held.m_readPosition >= held.m_bytes.size();
                       return true;
                   });
        });
    }
    uint32_t reservedState25(mzDataStreamHandle, bool*) override { return guardedAnswer(no); }
};

} // namespace

// The service object carries no data of its own; the blocks live in the table, so each caller can
// share this one object.
mzIBinaryService* kivoBinaryService() {
    static kivoBinaryServiceC* const service = new kivoBinaryServiceC;
    return service;
}

mzIDataStreamService* kivoDataStreamService() {
    static kivoDataStreamServiceC* const service = new kivoDataStreamServiceC;
    return service;
}

// The three pointers must not be null. The figures are read one after the other, so they need not
// belong to the same instant while other threads use the services.
void kivoDataStreamStats(uint64_t* liveBinaries, uint64_t* liveStreams, uint64_t* misuses) {
    *liveBinaries = binaries().live();
    *liveStreams = dataStreams().live();
    *misuses = binaries().misuses() + dataStreams().misuses();
}
