// exportTargetC, the file an export writes: its extension check, the refusal of a folder or a
// file that is not a regular one, and the temporary file in the same folder that replaces the
// target only once the export wrote it, so a failed export keeps the old file.
#pragma once

#include "runtime/com/mzComStringC.h"

#include <filesystem>

/// Lives on the stack of one export; never copied. Removes a temporary file that is left when
/// it ends. Any thread, one export at a time.
class exportTargetC {
public:
    explicit exportTargetC(const mzComStringC& fileName);
    ~exportTargetC();
    exportTargetC(const exportTargetC&) = delete;
    exportTargetC& operator=(const exportTargetC&) = delete;

    /// Whether the file name's extension is extension, ignoring case.
    bool hasExtension(const char* extension) const;
    /// False when something that is not a regular file (a folder, a device) has the name.
    bool isWritableTarget() const;
    /// A name no file has yet, in the target's folder and with its extension (made on the first
    /// call, the same afterwards).
    mzComStringC temporaryName();
    /// Moves the temporary file over the target when the export wrote it; true when the target
    /// is the exported file now. An export that wrote nothing leaves the target as it was and
    /// answers false.
    bool replaceTarget();

private:
    mzComStringC m_fileName;
    std::filesystem::path m_target;
    std::filesystem::path m_temporary;
};

/// Whether the export may write the target: false, after the "Invalid file name <file>! Always
/// use <extension> as extension for <format> files!" text (logged and shown to the user), for
/// another extension, and after a like text for a folder or a file that is no regular file.
bool checkExportTarget(exportTargetC& target, const mzComStringC& fileName, const char* extension,
                       const char* formatName);
