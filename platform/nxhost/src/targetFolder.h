// nxhost convert's hold on its target folder: one run at a time (a second run into the folder
// waits its turn), the folder's writability checked with the system's reason, and what a killed
// run left in it tidied before anything converts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// The start of the name of a folder in which a model is built again (targetPartFiles.h).
inline constexpr const char* kRebuildFolderPrefix = ".nxhost-rebuild-";

/// The file in the target in which a run records that it is converting there, and each file and
/// folder it is about to make there, before it makes it: written when the run holds the folder,
/// removed when it ends. Found by the next run, it says that a run did not end and what of the
/// folder was that run's own; only that is tidied.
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

/// What a run that did not end left in the folder, tidied (call it with the folder locked), and
/// only what that run's record (kRunRecordName) lists as made by it: each listed file that is
/// still a regular file of this user is removed, each listed rebuild folder (".nxhost-rebuild-*")
/// that is still a folder of this user is removed with what is in it. A link, a FIFO or any
/// other entry at a listed name, and every file the record does not list, whatever its name,
/// stay as they are; no name leads out of the folder or through a link. Answers one line per
/// thing done (or that could not be done).
std::vector<std::string> tidyAfterInterruptedRun(const std::string& folder);

/// The run's record, written into the folder when the object is made (with the process and the
/// time it started) and removed when it is destroyed; a run killed leaves it for the next one.
/// While it lives, every file and folder the process makes below the folder through
/// os/osFile.h's osCreateNewFile or osMakeNewFolder (NX's temporary files of part saves and
/// exports, the product's export temporaries, the rebuild folders) is appended to it before it
/// is made. The record is opened without following a link or waiting on a FIFO; error() names
/// the file and what stands there, or the system's reason, when it cannot be written.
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
    int32_t m_file = -1;
};
