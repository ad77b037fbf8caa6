// mAttachmentC: the export of the attached file to a target, converted on the way by the
// catalogue's geometry-format manager when the target's extension asks for another format (see
// mAttachmentC.h).

#include "model/doc/mAttachmentC.h"

#include "model/doc/catalogueFileTools.h"

#include "runtime/com/mzLogChannel.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <random>
#include <string>

namespace {

// How many generated names are tried when each one is taken already.
constexpr int32_t kNameAttempts = 64;

// The extension of the last component of a path: from its last "." to the end, "" without one.
mzComStringC extensionOf(const mzComStringC& path) {
    const int32_t slash =
        std::max(path.lastIndexOf(mzComStringC("/")), path.lastIndexOf(mzComStringC("\\")));
    const mzComStringC last = path.mid(slash + 1);
    const int32_t dot = last.lastIndexOf(mzComStringC("."));
    return dot < 0 ? mzComStringC() : last.mid(dot);
}

// True when every character after the leading "." is an ASCII letter, digit, "_" or "-", so the
// extension cannot name another folder, a stream, a device or carry control characters.
bool isPlainExtension(const mzComStringC& extension) {
    const std::u16string units = extension.toStdWString();
    return std::all_of(units.begin() + (units.empty() ? 0 : 1), units.end(), [](char16_t c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
               c == u'_' || c == u'-';
    });
}

// A file name no other export of this or another process is likely to pick at the same time;
// a clash only costs another attempt.
mzComStringC generatedName(const mzComStringC& extension) {
    static const uint32_t s_process = std::random_device{}();
    static std::atomic<uint32_t> s_counter{0};
    const uint32_t n = s_counter.fetch_add(1, std::memory_order_relaxed);
    return mzComStringC("vormnx-export-") + mzComStringC::fromUInt(s_process, 16) + "-" +
           mzComStringC::fromUInt(n) + extension;
}

// Writes all bytes to the open file and closes it; true when everything was written.
bool writeAndClose(std::FILE* file, const std::string& bytes) {
    const size_t written = std::fwrite(bytes.data(), 1, bytes.size(), file);
    const bool closed = std::fclose(file) == 0;
    return written == bytes.size() && closed;
}

// The temporary source file of one export: a new file in the target's folder under a generated
// name with the attachment's extension, created exclusively and holding the payload. It removes
// the file it created (and only that one) when it goes, on every path.
class temporaryFileC {
public:
    temporaryFileC(const mzComStringC& target, const mzComStringC& extension,
                   const std::string& bytes) {
        const mzIDispatchC targetPath = createPathName();
        pathNameAppend(targetPath, target);
        const mzComStringC folder = pathNamePart(targetPath, mzComStringC("Path"));
        for (int32_t attempt = 0; attempt < kNameAttempts && !m_created; ++attempt) {
            if (!tryCreate(folder, generatedName(extension), bytes)) {
                return;
            }
        }
    }
    ~temporaryFileC() {
        if (m_created) {
            pathNameUnlink(m_path);
        }
    }
    temporaryFileC(const temporaryFileC&) = delete;
    temporaryFileC& operator=(const temporaryFileC&) = delete;

    /// True when the file was made and holds every byte.
    bool written() const { return m_written; }
    /// The file's path in the system's form, as the path tool answers it.
    mzComStringC native() const { return pathNameNative(m_path); }

private:
    // One attempt under the name; false when no further name is worth trying (the folder
    // refuses files, the path tool does not answer).
    bool tryCreate(const mzComStringC& folder, const mzComStringC& name, const std::string& bytes) {
        mzIDispatchC path = createPathName();
        pathNameAppend(path, folder);
        pathNameAppend(path, name);
        const mzComStringC native = pathNameNative(path);
        if (native.isEmpty()) {
            return false;
        }
        // "x": created new or not at all, so a file already there is never opened.
        std::FILE* file = std::fopen(native.toLocal8Bit().c_str(), "wbx");
        if (file == nullptr) {
            return errno == EEXIST;
        }
        m_path = path;
        m_created = true;
        m_written = writeAndClose(file, bytes);
        return true;
    }

    mzIDispatchC m_path;
    bool m_created = false;
    bool m_written = false;
};

// Validates the attachment's extension, writes its bytes to a new temporary file and answers
// what convert(file) answers; kNothingWritten when the extension is refused (logged), the payload
// is empty or the file cannot be made and filled. The file is removed before the return.
template <class Convert>
int32_t exportThroughTemporaryFile(mAttachmentC& attachment, const mzComStringC& target,
                                   const char* caller, Convert convert) {
    const mzComStringC extension = extensionOf(attachment.getName());
    if (!isPlainExtension(extension)) {
        MZ_LOG_ERROR(mzComStringC(caller) + ": the file name '" + attachment.getName().escaped() +
                     "' of attachment '" + attachment.getIdent() +
                     "' has an extension a temporary file cannot take; nothing written to '" +
                     target + "'");
        return mAttachmentC::kNothingWritten;
    }
    std::string bytes;
    if (attachment.getData().getDataAsBytes(bytes) <= 0) {
        return mAttachmentC::kNothingWritten;
    }
    const temporaryFileC source(target, extension, bytes);
    if (!source.written()) {
        return mAttachmentC::kNothingWritten;
    }
    return convert(source);
}

} // namespace

int32_t mAttachmentC::saveAs(const mzComStringC& target, const mzComStringC& formats) {
    if (extensionOf(getName()).compare(extensionOf(target), 0) == 0) {
        return getData().saveBinDataToFile(target) != 0 ? kWrittenAsIs : kNothingWritten;
    }
    return exportThroughTemporaryFile(
        *this, target, "mAttachmentC::saveAs", [&](const temporaryFileC& source) {
            const mzIDispatchC manager = createGeoFormatManager();
            mzComStringC rest = formats;
            for (mzComStringC format = rest.splitFirst(mzComStringC(",")); !format.isEmpty();
                 format = rest.splitFirst(mzComStringC(","))) {
                if (convertFile(manager, source.native(), target, format, mzComStringC()) != 0) {
                    return kConverted;
                }
            }
            return kNothingWritten;
        });
}

int32_t mAttachmentC::convertTo(const mzComStringC& target, const mzComStringC& format,
                                const mzComStringC& options) {
    return exportThroughTemporaryFile(
        *this, target, "mAttachmentC::convertTo", [&](const temporaryFileC& source) {
            const mzIDispatchC manager = createGeoFormatManager();
            return convertFile(manager, source.native(), target, format, options) != 0
                       ? kConverted
                       : kNothingWritten;
        });
}
