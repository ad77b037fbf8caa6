// The core library's file and text-stream services: file objects over C streams opened by
// mode, and text streams that decode and encode a file's bytes in a named encoding.

#include "internal/kivoFileService.h"

#include "internal/kivoGuard.h"
#include "internal/kivoHandleTableT.h"
#include "internal/kivoStringService.h"
#include "kivocore/kivoServiceObjectT.h"
#include "kivocore/kivoTestControls.h"
#include "os/osPath.h"
#include "os/osText.h"

#include <atomic>
#include <cstdio>
#include <string>

namespace {

using kivoGuard::guardedStatus;

// A file object: the path it was made for and, while open, the C stream and its mode.
struct fileObjectS {
    // Runs when the last shared_ptr to the object goes, whether that was the handle table's or a
    // text stream's, so a file its user left open is still written out and closed.
    ~fileObjectS() { (void)close(); }
    // False when writing out what was pending failed.
    bool close() {
        const bool written = stream == nullptr || std::fclose(stream) == 0;
        // fclose gives up the stream even when it reports an error, so the pointer is cleared in
        // both cases; otherwise the destructor would close it a second time.
        stream = nullptr;
        mode = 0;
        return written;
    }

    std::u16string path;
    std::FILE* stream = nullptr;
    uint32_t mode = 0;
};

// A text stream: the file it reads or writes (kept alive with it) and the encoding.
struct textStreamS {
    // Releasing the file handle does not end the text stream: the file stays open until the stream
    // goes too, unless it is closed explicitly.
    std::shared_ptr<fileObjectS> file;
    osCodePage codec = osCodePage::System;
};

kivoHandleTableT<fileObjectS>& files() {
    static auto* const table = new kivoHandleTableT<fileObjectS>(0xF10000001);
    return *table;
}

kivoHandleTableT<textStreamS>& textStreams() {
    static auto* const table = new kivoHandleTableT<textStreamS>(0x570000001);
    return *table;
}

std::atomic<uint64_t> g_filesMade{0};

// The out cell is checked before the object enters the table, because an object added without a
// place for its handle could not be released by the caller.
template <class Object>
uint32_t answerHandle(kivoHandleTableT<Object>& table, std::shared_ptr<Object> object,
                      uint64_t* out) {
    if (out == nullptr) {
        return 1;
    }
    *out = table.add(std::move(object));
    return 0;
}

// Removes the handle in the cell and zeroes the cell, even when the table does not know the
// handle. A second release through the same cell therefore finds 0 and answers 0.
template <class Object> uint32_t releaseCell(kivoHandleTableT<Object>& table, uint64_t* cell) {
    if (cell == nullptr) {
        return 1;
    }
    if (*cell == 0) {
        return 0;
    }
    const bool known = table.remove(*cell);
    *cell = 0;
    return known ? 0 : 1;
}

// Runs body on the object behind the handle and answers its status, or 1 when the handle is not
// found. The local shared_ptr keeps the object alive until body returns, even if the handle is
// released meanwhile. As the function is noexcept, an exception that got past guardedStatus would
// end the process.
template <class Object, class Body>
uint32_t withObject(kivoHandleTableT<Object>& table, uint64_t handle, Body body) noexcept {
    return guardedStatus([&]() -> uint32_t {
        const std::shared_ptr<Object> object = table.find(handle);
        return object == nullptr ? 1u : body(*object);
    });
}

// The open C stream of a text stream's file in a mode, or null.
std::FILE* openStream(const textStreamS& stream, uint32_t mode) {
    // Tested at each use, since the file can be closed or opened again in another mode after the
    // text stream was made.
    return stream.file->mode == mode ? stream.file->stream : nullptr;
}

bool codecNamed(const std::u16string& name, osCodePage* codec) {
    std::u16string upper = name;
    // Upper-casing a copy lets "utf-8" and "Latin1" match. The codec is written on a match alone,
    // so an unknown name leaves the stream's encoding as it was.
    for (char16_t& unit : upper) {
        unit = osCharToUpper(unit);
    }
    if (upper == u"UTF-8" || upper == u"UTF8") {
        *codec = osCodePage::Utf8;
        return true;
    }
    if (upper == u"ISO-8859-1" || upper == u"LATIN1") {
        *codec = osCodePage::Latin1;
        return true;
    }
    return false;
}

class kivoFileServiceC final : public kivoServiceObjectT<mzIFileService> {
public:
    kivoFileServiceC() : kivoServiceObjectT("mzIFileService") {}

    uint32_t create(mzFileHandle* out) override { return made(std::u16string(), out); }
    uint32_t createForPath(mzStringHandle path, mzFileHandle* out) override {
        return guardedStatus([&]() -> uint32_t {
            std::u16string units;
            return kivoReadText(path, &units) ? made(std::move(units), out) : 1u;
        });
    }
    uint32_t release(mzFileHandle* cell) override {
        return guardedStatus([&] { return releaseCell(files(), cell); });
    }
    uint32_t reservedQuery6(mzFileHandle, uint8_t*) override { return 1; }
    uint32_t open(uint32_t mode, mzFileHandle file, uint8_t* out) override {
        return withObject(files(), file, [&](fileObjectS& f) -> uint32_t {
            // Refused before anything is touched, so a call with a bad mode leaves a stream that
            // is already open as it is.
            if (out == nullptr || (mode != kFileOpenRead && mode != kFileOpenWrite)) {
                return 1;
            }
            (void)f.close();
            // Both modes are binary, so bytes pass without newline translation; "wb" also empties
            // an existing file.
            f.stream =
                std::fopen(osNativePath(f.path).c_str(), mode == kFileOpenRead ? "rb" : "wb");
            // A file that cannot be opened is not a failed call: the status is 0, *out is 0 and
            // the object is left closed. Callers have to look at both values.
            f.mode = f.stream != nullptr ? mode : 0;
            *out = f.stream != nullptr ? 1 : 0;
            return 0;
        });
    }
    uint32_t close(mzFileHandle file) override {
        return withObject(files(), file, [](fileObjectS& f) { return f.close() ? 0u : 1u; });
    }
    uint32_t reservedQuery9(mzFileHandle, uint8_t*) override { return 1; }
    uint32_t reservedQuery10(mzFileHandle, uint8_t*) override { return 1; }

private:
    static uint32_t made(std::u16string path, mzFileHandle* out) {
        auto object = std::make_shared<fileObjectS>();
        object->path = std::move(path);
        const uint32_t status = answerHandle(files(), std::move(object), out);
        // A creation counts once its handle has been stored; a null out leaves the count alone.
        g_filesMade += status == 0 ? 1 : 0;
        return status;
    }
};

class kivoTextStreamServiceC final : public kivoServiceObjectT<mzITextStreamService> {
public:
    kivoTextStreamServiceC() : kivoServiceObjectT("mzITextStreamService") {}

    uint32_t create(mzFileHandle file, mzTextStreamHandle* out) override {
        return guardedStatus([&]() -> uint32_t {
            std::shared_ptr<fileObjectS> object = files().find(file);
            // The file must be open already, in either mode; whether the mode fits is decided
            // later by the call that reads or writes.
            if (object == nullptr || object->stream == nullptr) {
                return 1;
            }
            auto stream = std::make_shared<textStreamS>();
            stream->file = std::move(object);
            return answerHandle(textStreams(), std::move(stream), out);
        });
    }
    uint32_t release(mzTextStreamHandle* cell) override {
        return guardedStatus([&]() -> uint32_t {
            if (cell != nullptr && *cell != 0) {
                if (const std::shared_ptr<textStreamS> stream = textStreams().find(*cell)) {
                    // Pushes pending text out to the file now, because the file object may stay
                    // open after its text stream is gone.
                    if (std::FILE* file = openStream(*stream, kFileOpenWrite)) {
                        std::fflush(file);
                    }
                }
            }
            return releaseCell(textStreams(), cell);
        });
    }
    uint32_t setCodec(mzStringHandle name, mzTextStreamHandle stream) override {
        return withObject(textStreams(), stream, [&](textStreamS& s) -> uint32_t {
            std::u16string units;
            return kivoReadText(name, &units) && codecNamed(units, &s.codec) ? 0u : 1u;
        });
    }
    uint32_t reservedRead6(uint32_t, mzTextStreamHandle, mzStringHandle*) override { return 1; }
    uint32_t readAll(mzTextStreamHandle stream, mzStringHandle* out) override {
        return withObject(textStreams(), stream, [&](textStreamS& s) -> uint32_t {
            std::FILE* file = openStream(s, kFileOpenRead);
            if (file == nullptr || out == nullptr) {
                return 1;
            }
            std::string bytes;
            char buffer[8192];
            size_t got = 0;
            // Reads from the current position to the end, so a second call goes on where the first
            // stopped. A file of 20000 bytes arrives as 8192, 8192 and 3616 bytes, then fread
            // answers 0.
            while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
                bytes.append(buffer, got);
            }
            // fread answers 0 at the end and on an error alike; this check keeps a partial read
            // from passing as the whole text.
            if (std::ferror(file) != 0) {
                return 1;
            }
            // Decoding waits until the bytes are joined, as one UTF-8 character may lie across two
            // buffers.
            return kivoMakeText(osMultiByteToWide(s.codec, bytes), out) ? 0u : 1u;
        });
    }
    uint32_t reservedRead8(uint32_t, mzTextStreamHandle, mzStringHandle*) override { return 1; }
    uint32_t writeText(mzStringHandle text, mzTextStreamHandle stream) override {
        return withObject(textStreams(), stream, [&](textStreamS& s) -> uint32_t {
            std::FILE* file = openStream(s, kFileOpenWrite);
            std::u16string units;
            if (file == nullptr || !kivoReadText(text, &units)) {
                return 1;
            }
            const std::string bytes = osWideToMultiByte(s.codec, units);
            // Success means the C stream took every byte; some may still sit in its buffer, so a
            // write error can first show up in close.
            return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() ? 0u : 1u;
        });
    }
    uint32_t reservedQuery10(mzTextStreamHandle, int32_t*) override { return 1; }
    uint32_t reservedQuery11(mzTextStreamHandle, uint8_t*) override { return 1; }
};

} // namespace

mzIFileService* kivoFileService() {
    static kivoFileServiceC* const service = new kivoFileServiceC;
    return service;
}

mzITextStreamService* kivoTextStreamService() {
    static kivoTextStreamServiceC* const service = new kivoTextStreamServiceC;
    return service;
}

// The first figure only grows, while the live ones fall as handles are released; the misuses of
// both tables are given as one sum.
extern "C" __attribute__((visibility("default"))) void kivoTestFileStats(kivoFileStatsS* out) {
    if (out != nullptr) {
        *out = {g_filesMade.load(), files().live(), textStreams().live(),
                files().misuses() + textStreams().misuses()};
    }
}
