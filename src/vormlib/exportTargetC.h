// exportTargetC, the file an export writes: its extension check, the refusal of a folder, of a
// file that is not a regular one and of a link that leads out of the target's folder, and the
// temporary file in the same folder that replaces the target only once the export wrote it, so
// a failed export keeps the last good file. Every export of the product writes through it.
#pragma once

#include "runtime/com/mzComStringC.h"

#include <cstdio>
#include <filesystem>

/// Lives on the stack of one export; never copied. Removes a temporary file that is left when
/// it ends. Any thread, one export at a time.
class exportTargetC {
public:
    explicit exportTargetC(const mzComStringC& fileName);
    explicit exportTargetC(const std::filesystem::path& target);
    ~exportTargetC();
    exportTargetC(const exportTargetC&) = delete;
    exportTargetC& operator=(const exportTargetC&) = delete;

    const std::filesystem::path& target() const { return m_target; }
    /// Whether the file name's extension is extension, ignoring case.
    bool hasExtension(const char* extension) const;
    /// False when something that is not a regular file (a folder, a device) has the name, or a
    /// link whose destination lies outside the target's folder.
    bool isWritableTarget() const;
    /// Whether the name is a link whose destination lies outside the target's folder.
    bool isLinkOutOfFolder() const;
    /// A new, empty file in the target's folder with the target's extension, made on the first
    /// call under an unpredictable name that no file had (never a link); the same afterwards.
    /// Empty when no such file can be made.
    std::filesystem::path temporaryPath();
    /// temporaryPath() as a text.
    mzComStringC temporaryName();
    /// The temporary file opened for writing from its start; null when it cannot be made.
    /// Closed by replaceTarget() or when the object ends.
    std::FILE* temporaryStream();
    /// Moves the temporary file over the target when the export wrote something into it (a link
    /// at the target is replaced, never written through); true when the target is the exported
    /// file now. An export that wrote nothing, or a stream that could not be written whole,
    /// leaves the target as it was and answers false.
    bool replaceTarget();

private:
    mzComStringC m_fileName;
    std::filesystem::path m_target;
    std::filesystem::path m_temporary;
    std::FILE* m_stream = nullptr;
};

/// Whether the export may write the target: false, after the "Invalid file name <file>! Always
/// use <extension> as extension for <format> files!" text (logged and shown to the user), for
/// another extension, and after a like text for a folder, a file that is no regular file or a
/// link out of the folder.
bool checkExportTarget(exportTargetC& target, const mzComStringC& fileName, const char* extension,
                       const char* formatName);
