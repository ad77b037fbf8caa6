// mzComFileC and mzComTextStreamC, each operation one call of its service, and the whole-file
// functions in the order the file and text-stream services expect them.

#include "runtime/com/mzComFileC.h"

#include "runtime/base/KivoStartupLoader.h"

#include <utility>

namespace {

// Binds the two core services on first use and builds file and text-stream values on their
// handles. A file value gets its handle on construction and a stream value takes its handle from
// that file, so a stream comes after a successful open and is closed before the file. Each
// operation needs both a bound service and a non-zero handle; without them it fails and no call is
// made. The whole-file functions at the end run the full sequence of open, stream, transfer,
// stream close and file close.
coreServiceT<mzIFileService> g_fileService(u"KivoCore", "getFileService");
coreServiceT<mzITextStreamService> g_textStreamService(u"KivoCore", "getTextStreamService");

} // namespace

mzIFileService* getFileService() {
    return g_fileService.get();
}

mzITextStreamService* getTextStreamService() {
    return g_textStreamService.get();
}

// ---- mzComFileC ---------------------------------------------------------------------------

mzComFileC::mzComFileC() {
    if (mzIFileService* service = getFileService()) {
        (void)service->create(&m_handle);
    }
}

mzComFileC::mzComFileC(const mzComStringC& path) {
    if (mzIFileService* service = getFileService()) {
        (void)service->createForPath(path.handle(), &m_handle);
    }
}

mzComFileC::~mzComFileC() {
    // Testing the handle first keeps the destructor of an object that never got one from binding
    // the service, which could show the start-up message.
    if (m_handle == 0) {
        return;
    }
    if (mzIFileService* service = getFileService()) {
        (void)service->release(&m_handle);
    }
}

bool mzComFileC::open(uint32_t mode) {
    mzIFileService* service = getFileService();
    // Success is read from this byte, not from the call's code, so it starts at 0 and stays a
    // failure when no call is made.
    uint8_t opened = 0;
    if (service != nullptr && m_handle != 0) {
        (void)service->open(mode, m_handle, &opened);
    }
    return opened != 0;
}

bool mzComFileC::close() {
    mzIFileService* service = getFileService();
    // The handle is kept after closing; only the destructor releases it.
    return service != nullptr && m_handle != 0 && service->close(m_handle) == 0;
}

// ---- mzComTextStreamC ---------------------------------------------------------------------

mzComTextStreamC::mzComTextStreamC(const mzComFileC& file) {
    mzITextStreamService* service = getTextStreamService();
    if (service != nullptr && file.handle() != 0) {
        (void)service->create(file.handle(), &m_handle);
    }
}

mzComTextStreamC::~mzComTextStreamC() {
    close();
}

bool mzComTextStreamC::setCodec(const mzComStringC& name) {
    mzITextStreamService* service = getTextStreamService();
    return service != nullptr && m_handle != 0 && service->setCodec(name.handle(), m_handle) == 0;
}

mzComStringC mzComTextStreamC::readAll() {
    mzITextStreamService* service = getTextStreamService();
    // A failed read leaves 0 here, and readWholeTextFile tells failure from an empty text by that
    // missing handle.
    mzStringHandle text = 0;
    if (service != nullptr && m_handle != 0) {
        (void)service->readAll(m_handle, &text);
    }
    return mzComStringC::adoptHandle(text);
}

bool mzComTextStreamC::writeText(const mzComStringC& text) {
    mzITextStreamService* service = getTextStreamService();
    return service != nullptr && m_handle != 0 && service->writeText(text.handle(), m_handle) == 0;
}

void mzComTextStreamC::close() {
    if (m_handle == 0) {
        return;
    }
    if (mzITextStreamService* service = getTextStreamService()) {
        (void)service->release(&m_handle);
    }
}

// ---- whole files --------------------------------------------------------------------------

bool readWholeTextFile(const mzComPathC& path, mzComStringC* text) {
    if (!path.exists()) {
        return false;
    }
    mzComFileC file(path.toString());
    if (!file.open(kFileOpenRead)) {
        return false;
    }
    mzComTextStreamC stream(file);
    mzComStringC content = stream.readAll();
    // The stream works on the open file, so it has to go first.
    stream.close();
    (void)file.close(); // nothing was written that could be lost
    // A text read (even an empty one) always comes with a handle.
    if (content.handle() == 0) {
        return false;
    }
    *text = std::move(content);
    return true;
}

bool writeWholeTextFile(const mzComPathC& path, const mzComStringC& text) {
    mzComFileC file(path.toString());
    if (!file.open(kFileOpenWrite)) {
        return false;
    }
    mzComTextStreamC stream(file);
    // When the codec is refused nothing is written, yet opening for writing has already emptied
    // the file.
    const bool written = stream.setCodec("UTF-8") && stream.writeText(text);
    // Pending text goes out here, so this must come before the file is closed.
    stream.close();
    // close stands first so that it runs even after a failed write; with the operands swapped,
    // written == false would skip it.
    return file.close() && written;
}
