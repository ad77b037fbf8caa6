// nxhost convert's hold on its target folder: one run at a time (a second run into the folder
// waits its turn), the folder's writability checked with the system's reason, and what a killed
// run left in it tidied before anything converts.
#pragma once

#include <string>
#include <vector>

/// The start of the name of a folder in which a model is built again (targetPartFiles.h).
inline constexpr const char* kRebuildFolderPrefix = ".nxhost-rebuild-";

/// An advisory lock on the folder for the life of the object: while another nxhost run holds
/// it, the constructor says so once on the standard error and waits for it.
class targetFolderLockC {
public:
    explicit targetFolderLockC(const std::string& folder);
    ~targetFolderLockC();
    targetFolderLockC(const targetFolderLockC&) = delete;
    targetFolderLockC& operator=(const targetFolderLockC&) = delete;

    /// "" when the lock is held; else the system's reason.
    const std::string& error() const { return m_error; }

private:
    int m_descriptor = -1;
    std::string m_error;
};

/// "" when a file can be made in the folder; else the system's reason ("Permission denied").
std::string writeProblem(const std::string& folder);

/// What a run killed in the folder left, tidied (call it with the folder locked): a part file
/// set aside as "<part>.nxhost-previous" is put back when its part file is missing (else
/// removed), the folders of a rebuild (".nxhost-rebuild-*") are removed, and so are the
/// temporary files of part saves ("<file>.<12 letters or digits>.tmp") and of exports
/// ("<stem>.export-<12 letters or digits><extension>"). Answers one line per thing done.
std::vector<std::string> tidyAfterInterruptedRun(const std::string& folder);
