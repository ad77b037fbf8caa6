// The main job as a user runs it, for the end-to-end tests: the built nxhost started as a fresh
// process in a working folder of the test's (relative paths mean what they mean to a user), and
// every part file it saved reopened in a new NX session and measured.
#pragma once

#include "testSupport.h"
#include "uf_defs.h"

#include <array>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace mainJob {

/// What one run of nxhost printed (standard output and error in the order written) and its exit
/// code.
struct hostRunS {
    int exitCode = -1;
    std::string output;
    std::vector<std::string> lines;
};

/// Runs nxhost with the arguments (already quoted for the shell) in the working folder, without
/// the product's variables of the test's environment, with LANG and LC_* taken out and the
/// given variables (name, value) set, as a user's shell would start it. A run still going after
/// deadlineSeconds (when not 0) is killed (exit code 137), so that a run that hangs fails its
/// test instead of holding it.
hostRunS runNxhost(const std::filesystem::path& workingFolder, const std::string& arguments,
                   const std::vector<std::pair<std::string, std::string>>& variables = {},
                   int deadlineSeconds = 0);

/// A body of a reopened part, measured in the part's units.
struct bodyS {
    double volume = 0.0;
    int faces = 0;
    std::array<double, 6> box{}; // min x y z, max x y z
};

/// A component of a reopened assembly: its name, its part's file and its position.
struct componentS {
    std::string name;
    std::string file;
    std::array<double, 3> origin{};
};

/// A part file reopened in a new NX session: whether it opened (else why not), its units
/// (UF_PART_METRIC or UF_PART_ENGLISH), bodies, components, coordinate-note titles and the
/// number of NX threads (of holes, as features). The
/// part stays open in that session (tag) until the next reopen.
struct savedPartS {
    bool opened = false;
    std::string error;
    tag_t tag = NULL_TAG;
    int units = 0;
    std::vector<bodyS> bodies;
    std::vector<componentS> components;
    std::vector<std::string> notes;
    size_t threads = 0;
};

savedPartS reopen(const std::filesystem::path& partFile);

/// The colour of the face of the reopened part whose outward normal is the direction; -1 when
/// there is none.
int faceColour(const savedPartS& part, const std::array<double, 3>& normal);

/// The text of the example model (a file of examples/) with the first occurrence of given
/// replaced; a test failure when the example does not hold it.
std::string exampleWith(const std::string& example, const std::string& given,
                        const std::string& replacement);

/// examples/pinned.kv3 with its MATES (one TRANSZ of VALUE 0) replaced.
std::string pinnedWithMates(const std::string& mates);

/// Every file and folder below the folder, relative to it, sorted.
std::vector<std::string> filesBelow(const std::filesystem::path& folder);

/// What the tests ask of the lines a run printed and of the model texts they wrote.
bool contains(const std::string& text, const std::string& part);
bool startsWith(const std::string& text, const std::string& start);
/// The model line of the first line of text that holds the part (1-based); 0 when none does.
using testSupport::lineOf;

} // namespace mainJob
