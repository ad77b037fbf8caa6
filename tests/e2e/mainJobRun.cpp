// The main job run as a user runs it and its saved parts reopened (see mainJobRun.h).
#include "mainJobRun.h"

#include <gtest/gtest.h>

#include "NXOpen/BasePart.h"
#include "NXOpen/NXException.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/PartLoadStatus.h"
#include "NXOpen/Session.h"
#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"
#include "uf_disp.h"
#include "uf_modl.h"
#include "uf_modl_topo.h"
#include "uf_part.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "nxQueries.h"
#include "testSupport.h"

namespace mainJob {

namespace {

namespace fs = std::filesystem;
namespace inspect = nxstandin::inspect;

// What a user's shell does not carry: the product's variables of the test's environment, the
// Windows session's temporary folder and the language settings, which each case sets itself.
constexpr const char* kUnsetVariables[] = {"QUENTAR",
                                           "QUENTAR_SETUP",
                                           "QUENTAR_DATA",
                                           "QUENTAR_SITESETUP",
                                           "QUENTAR_USER",
                                           "QUENTAR_INSTALLDIR",
                                           "QUENTAR_NOSTARTENV",
                                           "ENABLE_BASELOG",
                                           "VORMNX_CATALOGUE_DIR",
                                           "UGII_BASE_DIR",
                                           "STEP214UG_DIR",
                                           "IGES_DIR",
                                           "TEMP",
                                           "TMP",
                                           "LANG",
                                           "LANGUAGE",
                                           "LC_ALL",
                                           "LC_MESSAGES"};

// Inside single quotes the shell takes each character literally except the quote itself, so that
// one is written by closing the string, adding an escaped quote and opening it again: it's becomes
// 'it'\''s'. Empty text becomes '', which still counts as a word.
std::string shellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

// A line counts once its newline is found: "ok\n\nrest" gives "ok" and an empty line, while "rest"
// stays out of the list and can be read in the whole output only.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    return lines;
}

} // namespace

// Builds one shell command and splits what it printed. With a deadline of 5 it reads: cd
// '<folder>' && timeout -s KILL 5 env -u QUENTAR ... LANG='de' '<nxhost>' <arguments> 2>&1. The &&
// keeps nxhost from starting in another folder when cd fails.
hostRunS runNxhost(const fs::path& workingFolder, const std::string& arguments,
                   const std::vector<std::pair<std::string, std::string>>& variables,
                   int deadlineSeconds) {
    std::string command = "cd " + shellQuoted(workingFolder.string()) + " && ";
    if (deadlineSeconds > 0) {
        // timeout stands before env because env replaces itself with nxhost, so the KILL signal
        // reaches nxhost itself. The shell's code for that is 128 + 9 = 137.
        command += "timeout -s KILL " + std::to_string(deadlineSeconds) + " ";
    }
    command += "env";
    // env wants its -u options before the assignments. A name unset here can therefore still be
    // given a value by the caller, as LANG can.
    for (const char* name : kUnsetVariables) {
        command += std::string(" -u ") + name;
    }
    for (const auto& [name, value] : variables) {
        // Only the value is quoted, so the name must be a plain variable name.
        command += " " + name + "=" + shellQuoted(value);
    }
    command += " " + shellQuoted(VORMNX_NXHOST) + " " + arguments + " 2>&1";
    const testSupport::commandRunS finished = testSupport::runShellCommand(command);
    hostRunS run;
    run.exitCode = finished.exitCode;
    run.output = finished.output;
    run.lines = linesOf(run.output);
    return run;
}

// A missing text is reported with ADD_FAILURE, since gtest's fatal assertions cannot be used in a
// function that returns a value. The caller then goes on with the unchanged example, in a test
// already marked as failed.
std::string exampleWith(const std::string& example, const std::string& given,
                        const std::string& replacement) {
    std::string text = testSupport::readFileBytes(fs::path(VORMNX_EXAMPLES) / example);
    const size_t at = text.find(given);
    if (at == std::string::npos) {
        ADD_FAILURE() << example << " holds no " << given;
        return text;
    }
    return text.replace(at, given.size(), replacement);
}

// The search text includes the indentation and must match the example to the letter, so mates has
// to bring its own indentation.
std::string pinnedWithMates(const std::string& mates) {
    return exampleWith("pinned.kv3", "  MATES(TRANSZ(MEMBER(\"top@1\" \"foot@2\") VALUE(0)))",
                       mates);
}

// Resetting the session first makes the file load from disk. The measured values are copies and
// outlive the next reopen, but the tag does not.
savedPartS reopen(const fs::path& partFile) {
    nxstandin::testctl::resetSession();
    savedPartS saved;
    NXOpen::PartLoadStatus* status = nullptr;
    NXOpen::BasePart* part = nullptr;
    try {
        part = NXOpen::Session::GetSession()->Parts()->OpenBase(partFile.string(), &status);
    } catch (const NXOpen::NXException& error) {
        saved.error = error.Message();
    }
    // The load status belongs to the caller and is deleted on the failing path too; deleting null
    // does nothing.
    delete status;
    if (part == nullptr) {
        return saved;
    }
    saved.opened = true;
    saved.tag = part->Tag();
    (void)UF_PART_ask_units(saved.tag, &saved.units);
    for (const inspect::bodyInfoC& body : inspect::bodies(saved.tag)) {
        saved.bodies.push_back({body.volume, body.faceCount, body.box});
    }
    for (const inspect::componentInfoC& component : inspect::components(saved.tag)) {
        // This matrix keeps its translation at the end of the first three rows (3, 7, 11), unlike
        // a model's MAT, which has it in elements 12 to 14.
        saved.components.push_back(
            {component.name,
             component.file,
             {component.transform[3], component.transform[7], component.transform[11]}});
    }
    for (const inspect::recordedObjectInfoC& object : inspect::pmiObjects(saved.tag)) {
        if (object.last("kind") == "coordinateNote") {
            saved.notes.push_back(object.last("title"));
        }
    }
    saved.threads = inspect::threads(saved.tag).size();
    return saved;
}

// Asks the open session through the part's tag, so call it before the next reopen. The first
// matching face in body order decides.
int faceColour(const savedPartS& part, const std::array<double, 3>& normal) {
    for (const inspect::bodyInfoC& body : inspect::bodies(part.tag)) {
        uf_list_p_t faces = 0;
        if (UF_MODL_ask_body_faces(body.tag, &faces) != 0) {
            continue;
        }
        for (const tag_t face : nxQueries::takeListItems(faces)) {
            if (nxQueries::isPlanarFacing(face, normal)) {
                return inspect::display(face).color;
            }
        }
    }
    return -1;
}

// The error code keeps a missing folder from throwing: it gives an empty list, as after a run that
// wrote nothing. Sorting is needed because directory order is unspecified.
std::vector<std::string> filesBelow(const fs::path& folder) {
    std::vector<std::string> files;
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        files.push_back(fs::relative(it->path(), folder).string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

bool startsWith(const std::string& text, const std::string& start) {
    // Searching backwards from position 0 can match at the very start only, so the rest of the
    // text is not scanned.
    return text.rfind(start, 0) == 0;
}

} // namespace mainJob
