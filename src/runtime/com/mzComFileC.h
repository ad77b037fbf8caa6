// The file and text-stream values of the core library's file and text-stream services, and
// the whole-file reading and UTF-8 writing the plug-in composes of them.
#pragma once

#include "runtime/com/mzComPathC.h"
#include "runtime/com/mzComStringC.h"
#include "runtime/com/mzIIDS.h"

#include "kivocore/mzIFileService.h"

#include <cstdint>

template <> struct mzIIDSTraitT<mzIFileService> { static constexpr mzIIDS iid{"mzIFileService"}; };
template <> struct mzIIDSTraitT<mzITextStreamService> {
    static constexpr mzIIDS iid{"mzITextStreamService"};
};

/// The services of the process, bound on first use (any thread, once). These services have no
/// local replacement: when the core library lacks the getter the fatal start-up message
/// ("Error Load Service:getFileService", "Error Load Service:getTextStreamService") is shown
/// once and the answer is null, and every operation of the values below then fails.
mzIFileService* getFileService();
mzITextStreamService* getTextStreamService();

/// A file object of the file service: made for a path text, opened in a mode, closed, and
/// freed by the destructor (which closes it). Owns its handle; not copyable. One thread at a
/// time.
class mzComFileC {
public:
    /// A file object for no file.
    mzComFileC();
    /// A file object for the path text; nothing is opened yet.
    explicit mzComFileC(const mzComStringC& path);
    mzComFileC(const mzComFileC&) = delete;
    mzComFileC& operator=(const mzComFileC&) = delete;
    ~mzComFileC();

    /// Opens the file: mode kFileOpenRead (1) reads, kFileOpenWrite (2) creates or empties it
    /// for writing. True when it is open.
    bool open(uint32_t mode);
    /// Closes the file; false when what was written could not all be written out.
    bool close();

    mzFileHandle handle() const { return m_handle; }

private:
    mzFileHandle m_handle = 0;
};

/// A text stream over an open file: reads the file's text or writes text into it in the
/// selected encoding. The file must stay open while the stream is used. Owns its handle;
/// close releases it early. Not copyable; one thread at a time.
class mzComTextStreamC {
public:
    explicit mzComTextStreamC(const mzComFileC& file);
    mzComTextStreamC(const mzComTextStreamC&) = delete;
    mzComTextStreamC& operator=(const mzComTextStreamC&) = delete;
    ~mzComTextStreamC();

    /// Selects the encoding by name ("UTF-8"); false for a name the service does not know.
    /// Without it the service's default applies (the system's 8-bit code page).
    bool setCodec(const mzComStringC& name);
    /// The whole rest of the stream; a text without handle (the empty text) when it cannot be
    /// read.
    mzComStringC readAll();
    /// Writes the text's characters as they are, with no line-end translation; false when
    /// they could not be written.
    bool writeText(const mzComStringC& text);
    /// Writes out what is pending and releases the stream; the destructor then has nothing
    /// left to release.
    void close();

    mzTextStreamHandle handle() const { return m_handle; }

private:
    mzTextStreamHandle m_handle = 0;
};

/// Reads the whole text file at path into *text, in the service's default decoding: false
/// (and no file object made, no file service bound) when the path does not exist, false when
/// the file cannot be opened for reading. *text is left as it was on failure.
bool readWholeTextFile(const mzComPathC& path, mzComStringC* text);
/// Writes text as the whole content of the file at path (created or emptied), encoded in
/// UTF-8: false when the file cannot be opened for writing or the text not written out.
bool writeWholeTextFile(const mzComPathC& path, const mzComStringC& text);
