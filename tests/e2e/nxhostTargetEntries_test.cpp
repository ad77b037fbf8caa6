// nxhost convert among entries it did not make, as a person meets them: the built nxhost from a
// working folder of its own (relative paths, a fresh process per run, each run bounded by a
// deadline so that one that hangs fails). Links, FIFOs and folders planted where the run writes
// its own files lead nowhere; files, folders and links that only look like what a run leaves
// stay as they are after a run that ended and after runs killed at every step; the folders of
// foreign files a killed process left in the temporary folder go only when that process has.
// What stands in the way is told in the user's language.
#include "mainJobRun.h"
#include "userFolderTest.h"

#include "testSupport.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using mainJob::hostRunS;

// Long enough for any run of these models under the sanitizers; a run past it hangs.
constexpr int kRunDeadlineSeconds = 180;
// The exit code of a run killed by its deadline or by itself (SIGKILL).
constexpr int kKilledExitCode = 137;

// What stands at a path, as the tests compare it before and after a run: a file's bytes (by
// their hash), a link's destination, a FIFO, a folder; "" for nothing.
std::string fingerprintOf(const fs::path& path) {
    std::error_code error;
    switch (fs::symlink_status(path, error).type()) {
    case fs::file_type::regular:
        return "file #" +
               std::to_string(std::hash<std::string>{}(testSupport::readFileBytes(path)));
    case fs::file_type::symlink:
        return "link to " + fs::read_symlink(path, error).string();
    case fs::file_type::fifo:
        return "fifo";
    case fs::file_type::directory:
        return "folder";
    default:
        return "";
    }
}

// Every entry below the folder (links not followed), relative to it, with its fingerprint.
std::map<std::string, std::string> entriesBelow(const fs::path& folder) {
    std::map<std::string, std::string> entries;
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        entries[it->path().lexically_relative(folder).string()] = fingerprintOf(it->path());
    }
    return entries;
}

// Whether the entry of the target is one a run leaves in flight: its record, a temporary file,
// a probe or a rebuild folder.
bool isInFlight(const std::string& name) {
    for (const char* mark :
         {".nxhost-run", ".tmp", ".export-", ".nxhost-rebuild-", ".nxhost-probe-"}) {
        if (mainJob::contains(name, mark)) {
            return true;
        }
    }
    return false;
}

// An entry planted at a path: what kind, made how, and how nxhost names it.
struct plantS {
    const char* label;
    const char* kindText;
    std::function<void(const fs::path& at, const fs::path& outside)> plant;
};

const std::vector<plantS>& plantKinds() {
    static const std::vector<plantS> kinds = {
        {"a link to a file outside", "a link",
         [](const fs::path& at, const fs::path& outside) {
             fs::create_symlink(outside / "victim", at);
         }},
        {"a dangling link out of the target", "a link",
         [](const fs::path& at, const fs::path& outside) {
             fs::create_symlink(outside / "made", at);
         }},
        {"a FIFO", "a named pipe (FIFO)",
         [](const fs::path& at, const fs::path&) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }},
        {"a folder", "a folder",
         [](const fs::path& at, const fs::path&) { fs::create_directory(at); }},
    };
    return kinds;
}

// A working folder with the plate, the assembly and the foreign-file example in "models", and
// "outside", a folder beside the target whose entries no run may touch.
class nxhostTargetEntriesTest : public mainJob::userFolderTest {
protected:
    void SetUp() override {
        userFolderTest::SetUp();
        copyExamples({"plate.kv3", "pinned.kv3", "foreign.kv3"});
        fs::create_directories(work("outside/dir"));
        ASSERT_TRUE(testSupport::writeFileBytes(work("outside/victim"), "precious"));
        ASSERT_TRUE(testSupport::writeFileBytes(work("outside/dir/kept.txt"), "kept"));
        m_outside = entriesBelow(work("outside"));
    }

    hostRunS bounded(const std::string& arguments,
                     std::vector<std::pair<std::string, std::string>> variables = {}) const {
        variables.emplace_back("TEMP", work("tmp").string());
        return mainJob::runNxhost(m_work.path(), arguments, variables, kRunDeadlineSeconds);
    }

    // The text with "@" standing for the working folder.
    std::string placed(std::string text) const {
        for (size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at)) {
            text.replace(at, 1, m_work.path().string());
        }
        return text;
    }

    std::map<std::string, std::string> m_outside;
};

// Every name the run writes in the target under its own name, with something else planted
// there: the run refuses it naming the path and what stands there, or writes its own file in
// its place by rename (never through it), never hangs, and nothing outside the target is
// written or made. The temporary files and rebuild folders have names no one can foresee (a
// new entry made with O_EXCL, so nothing planted can stand there).
TEST_F(nxhostTargetEntriesTest, nothingIsWrittenOutsideThroughAnEntryPlantedInTheTarget) {
    struct nameS {
        const char* name;
        // What the run says for each planted kind, in plantKinds() order ("@" the working
        // folder, "%" the kind's text); "" where the run writes its own file in its place.
        std::vector<std::string> told;
    };
    const std::string record = "nxhost: cannot write the run's record @/out/.nxhost-run: % stands "
                               "there, no file of nxhost's (remove it to convert into the folder)";
    const auto exportTold = [](const std::string& file) {
        const std::string leaves = "export target '" + file + "' leaves the target folder '@/out'";
        return std::vector<std::string>{leaves, leaves, "% is in the way of @/out/" + file,
                                        "% is in the way of @/out/" + file};
    };
    const nameS names[] = {
        {".nxhost-run", {record, record, record, record}},
        {"plate.prt",
         {"file name 'plate.prt' leaves the target folder '@/out'", "",
          "'@/out/plate.prt' is a pipe (FIFO), not a part or exchange file",
          "'@/out/plate.prt' is a folder, not a part or exchange file"}},
        {"plate.stl", exportTold("plate.stl")},
        {"plate.step", exportTold("plate.step")},
        {"plate.jpg", exportTold("plate.jpg")},
    };
    for (const nameS& n : names) {
        for (size_t k = 0; k < plantKinds().size(); ++k) {
            const plantS& kind = plantKinds()[k];
            const std::string label = std::string(n.name) + " as " + kind.label;
            fs::remove_all(work("out"));
            fs::create_directories(work("out"));
            kind.plant(work("out") / n.name, work("outside"));
            const std::string planted = fingerprintOf(work("out") / n.name);
            const hostRunS converted =
                bounded("convert models/plate.kv3 --target out --export stl,step,jpg");
            ASSERT_NE(converted.exitCode, kKilledExitCode) << label << ": hangs";
            std::string told = n.told[k];
            if (const size_t at = told.find('%'); at != std::string::npos) {
                told.replace(at, 1, kind.kindText);
            }
            if (told.empty()) {
                EXPECT_EQ(converted.exitCode, 0) << label << ": " << converted.output;
                EXPECT_TRUE(mainJob::reopen(work("out") / n.name).opened)
                    << label << ": the run's own file in the place of the link";
            } else {
                EXPECT_EQ(converted.exitCode, 1) << label << ": " << converted.output;
                EXPECT_TRUE(mainJob::contains(converted.output, placed(told)))
                    << label << ": " << converted.output;
                EXPECT_EQ(fingerprintOf(work("out") / n.name), planted) << label;
            }
            EXPECT_EQ(entriesBelow(work("outside")), m_outside) << label;
            for (const auto& [entry, fingerprint] : entriesBelow(work("out"))) {
                EXPECT_TRUE(entry == n.name || !isInFlight(entry))
                    << label << ": " << entry << " left in the target";
            }
        }
    }
}

// What stands in the way of the run's own files is told in the user's language, as nxhost's
// other sentences are.
TEST_F(nxhostTargetEntriesTest, whatStandsInTheWayIsToldInTheUsersLanguage) {
    struct caseS {
        const char* language;
        const char* name; // a FIFO planted there
        const char* told; // "@" the working folder
    };
    const caseS cases[] = {
        {"de_DE.UTF-8", ".nxhost-run",
         "nxhost: der Vermerk des Laufs @/out/.nxhost-run kann nicht geschrieben werden: dort "
         "steht eine benannte Pipe (FIFO), keine Datei von nxhost (entfernen Sie es, um in den "
         "Ordner umzuwandeln)"},
        {"de_DE.UTF-8", "plate.stl", "eine benannte Pipe (FIFO) steht @/out/plate.stl im Weg"},
        {"en_GB.UTF-8", "plate.stl", "a named pipe (FIFO) is in the way of @/out/plate.stl"},
    };
    for (const caseS& c : cases) {
        const std::string label = std::string(c.language) + ", " + c.name;
        fs::remove_all(work("out"));
        fs::create_directories(work("out"));
        ASSERT_EQ(::mkfifo((work("out") / c.name).c_str(), 0600), 0);
        const hostRunS told =
            bounded("convert models/plate.kv3 --target out --export stl", {{"LANG", c.language}});
        EXPECT_EQ(told.exitCode, 1) << label << ": " << told.output;
        EXPECT_TRUE(mainJob::contains(told.output, placed(c.told))) << label << ": " << told.output;
        EXPECT_EQ(fingerprintOf(work("out") / c.name), "fifo") << label;
    }
}

// Entries of other programs whose names look like what a run leaves (temporary files of part
// saves and exports, parts set aside, rebuild folders), as files, links, a FIFO and a folder.
struct lookAlikeS {
    const char* name;
    const char* kind; // "file", "link", "dangling", "fifo", "folder", "folder link"
};

constexpr lookAlikeS kLookAlikes[] = {
    {"plate.prt.0a1b2c3d4e5f.tmp", "file"},
    {"plate.export-0a1b2c3d4e5f.stl", "file"},
    {"pinned.export-0a1b2c3d4e5f.step", "file"},
    {"notes.export-0a1b2c3d4e5f.csv", "file"},
    {".nxsave-0a1b2c3d4e5f.tmp", "file"},
    {".export-0a1b2c3d4e5f.jpg", "file"},
    {"plate.prt.nxhost-previous", "file"},
    {"lost.prt.nxhost-previous", "file"},
    {"plate.prt.tmp", "file"},
    {".nxhost-probe-0a1b2c", "file"},
    {".nxhost-rebuild-theirs", "folder"},
    {"base.prt.abcdefghijkl.tmp", "link"},
    {"pin.export-abcdefghijkl.stl", "dangling"},
    {"plate.export-abcdefghijkl.jpg", "fifo"},
    {".nxhost-rebuild-abcdefghijkl", "folder link"},
};

void plantLookAlike(const fs::path& target, const fs::path& outside, const lookAlikeS& entry) {
    const fs::path at = target / entry.name;
    const std::string kind = entry.kind;
    if (kind == "file") {
        ASSERT_TRUE(testSupport::writeFileBytes(at, std::string("theirs: ") + entry.name));
    } else if (kind == "folder") {
        fs::create_directory(at);
        ASSERT_TRUE(testSupport::writeFileBytes(at / "notes.txt", "theirs"));
    } else if (kind == "link") {
        fs::create_symlink(outside / "victim", at);
    } else if (kind == "dangling") {
        fs::create_symlink(outside / "made", at);
    } else if (kind == "fifo") {
        ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0);
    } else {
        fs::create_directory_symlink(outside / "dir", at);
    }
}

// After a run that ended, and after a run killed (kill -9) before each entry it makes in the
// target in turn, the next run leaves every planted look-alike and everything outside the
// target as it was, and what the killed run made is gone: the tidy takes only what the killed
// run's record lists as made by it.
TEST_F(nxhostTargetEntriesTest, aLaterRunRemovesOnlyWhatAKilledRunRecordedAsItsOwn) {
    ASSERT_EQ(bounded("convert models/plate.kv3 models/pinned.kv3 --target out").exitCode, 0);
    for (const lookAlikeS& entry : kLookAlikes) {
        plantLookAlike(work("out"), work("outside"), entry);
    }
    std::map<std::string, std::string> planted;
    for (const lookAlikeS& entry : kLookAlikes) {
        planted[entry.name] = fingerprintOf(work("out") / entry.name);
    }
    planted[".nxhost-rebuild-theirs/notes.txt"] =
        fingerprintOf(work("out/.nxhost-rebuild-theirs/notes.txt"));
    const std::string busy =
        "convert models/plate.kv3 models/pinned.kv3 --target out --overwrite --export stl,step,jpg";
    const auto expectUntouched = [&](const std::string& label) {
        std::map<std::string, std::string> after;
        for (const auto& [entry, fingerprint] : entriesBelow(work("out"))) {
            if (planted.count(entry) != 0) {
                after[entry] = fingerprint;
            } else {
                EXPECT_FALSE(isInFlight(entry)) << label << ": " << entry << " left in the target";
            }
        }
        EXPECT_EQ(after, planted) << label;
        EXPECT_EQ(entriesBelow(work("outside")), m_outside) << label;
    };
    const hostRunS ended = bounded(busy);
    EXPECT_EQ(ended.exitCode, 0) << ended.output;
    EXPECT_FALSE(mainJob::contains(ended.output, "nxhost: "))
        << "nothing to tidy: " << ended.output;
    expectUntouched("after a run that ended");
    int tidied = 0;
    int killedAt = 1;
    for (; killedAt < 200; ++killedAt) {
        const std::string label = "killed before its entry " + std::to_string(killedAt);
        const hostRunS killed =
            bounded(busy, {{"NXHOST_TEST_KILL_AT", "creating-" + std::to_string(killedAt)}});
        if (killed.exitCode == 0) {
            break; // the run makes fewer entries: it ended
        }
        ASSERT_EQ(killed.exitCode, kKilledExitCode) << label << ": " << killed.output;
        EXPECT_EQ(fingerprintOf(work("out/.nxhost-run")).rfind("file", 0), 0U) << label;
        const hostRunS next = bounded("convert models/plate.kv3 models/pinned.kv3 --target out");
        EXPECT_EQ(next.exitCode, 0) << label << ": " << next.output;
        tidied += mainJob::contains(next.output, "nxhost: removed ") ? 1 : 0;
        expectUntouched(label);
    }
    // A rebuild folder, the temporaries of part saves and of exports of two models: the runs
    // were killed at each of them, and what they left was found and removed.
    EXPECT_GE(killedAt, 12) << "the entries a busy run makes";
    EXPECT_GT(tidied, 0) << "killed runs whose leftovers the next run removed";
}

// The id of a process that has ended: a child started and waited for.
pid_t endedProcess() {
    pid_t child = 0;
    char program[] = "/bin/true";
    char* arguments[] = {program, nullptr};
    EXPECT_EQ(::posix_spawn(&child, program, nullptr, nullptr, arguments, nullptr), 0);
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    return child;
}

// The folder of a foreign file a killed process left in the temporary folder goes with the
// next foreign file converted, when its process has ended; one of a live process, a link or a
// file of such a name, and folders named otherwise stay, and nothing outside is touched.
TEST_F(nxhostTargetEntriesTest, aForeignFilesFolderGoesOnlyWhenItsProcessHasEnded) {
    const std::string ended = std::to_string(endedProcess());
    const std::string live = std::to_string(::getpid());
    struct leftS {
        std::string name;
        const char* kind; // "folder", "file" or "folder link"
        bool goes;
    };
    const leftS left[] = {
        {"nxTemp" + ended + "_0", "folder", true}, {"nxTemp" + ended + "_7", "folder", true},
        {"nxTemp" + live + "_0", "folder", false}, {"nxTemp" + ended + "_1", "folder link", false},
        {"nxTemp" + ended + "_2", "file", false},  {"nxTemp" + ended + "x_0", "folder", false},
        {"nxTemp_" + ended, "folder", false},      {"mine" + ended + "_0", "folder", false},
    };
    for (const leftS& entry : left) {
        const fs::path at = work("tmp") / entry.name;
        const std::string kind = entry.kind;
        if (kind == "folder") {
            fs::create_directory(at);
            ASSERT_TRUE(testSupport::writeFileBytes(at / "payload.stp", "left"));
        } else if (kind == "file") {
            ASSERT_TRUE(testSupport::writeFileBytes(at, "a file"));
        } else {
            fs::create_directory_symlink(work("outside/dir"), at);
        }
    }
    const hostRunS converted = bounded("convert models/foreign.kv3 --target out");
    ASSERT_EQ(converted.exitCode, 0) << converted.output;
    for (const leftS& entry : left) {
        EXPECT_EQ(fs::exists(fs::symlink_status(work("tmp") / entry.name)), !entry.goes)
            << entry.name << " (" << entry.kind << ")";
    }
    EXPECT_TRUE(fs::is_regular_file(work("tmp") / ("nxTemp" + live + "_0") / "payload.stp"));
    EXPECT_EQ(entriesBelow(work("outside")), m_outside);
}

} // namespace
