// nxhost convert's hold on its target folder: one run at a time (a second run into the folder
// waits its turn), the folder's writability checked with the system's reason, and what a killed
// run left in it tidied before anything converts.
#pragma once

#include <string>
#include <vector>

/// The start of the name of a folder in which a model is built again (targetPartFiles.h).
inline constexpr const char* kRebuildFolderPrefix = ".nxhost-rebuild-";

/// The file in the target in which a run records that it is converting there: written when the
/// run holds the folder, removed when it ends. Found by the next run, it says that a run did not
/// end, and only then is what such a run leaves tidied.
inline constexpr const char* kRunRecordName = ".nxhost-run";

/// An advisory lock on the folder for the life of the object: while another nxhost run holds
/// it, the constructor says so on the standard error (naming the folder, whose lock it is), says
/// every 30 seconds how long it has waited, waits for it, and says how long it waited.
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

/// What a run killed in the folder left, tidied (call it with the folder locked), and only when
/// that run's record (kRunRecordName) is there: a file of another program is never touched,
/// whatever its name. Only what is tied to a part file goes: a part file set aside as
/// "<name>.prt.nxhost-previous" is put back when its part file is missing (else removed), the
/// folders of a rebuild (".nxhost-rebuild-*") are removed, and so are the temporary files of part
/// saves ("<name>.prt.<12 letters or digits>.tmp") and of exports ("<stem>.export-<12 letters or
/// digits><extension>" beside a part file <stem>.prt). Answers one line per thing done.
std::vector<std::string> tidyAfterInterruptedRun(const std::string& folder);

/// The run's record, written into the folder when the object is made (with the process and
/// the time it started) and removed when it is destroyed; a run killed leaves it for the next
/// one. error() names the file and the system's reason when it cannot be written.
class runRecordC {
public:
    explicit runRecordC(const std::string& folder);
    ~runRecordC();
    runRecordC(const runRecordC&) = delete;
    runRecordC& operator=(const runRecordC&) = delete;

    const std::string& error() const { return m_error; }

private:
    std::string m_path;
    std::string m_error;
};
