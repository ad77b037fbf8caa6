// Tests of the host program as its user runs it: the usage, the account of the plug-in's start
// with and without a product folder, the failures it reports, and the exports after a
// conversion (files read back).

#include "testSupport.h"

#include <gtest/gtest.h>

#include "NXOpen/DexManager.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/PartLoadStatus.h"
#include "NXOpen/Session.h"
#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"
#include "uf_part.h"

#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "exportFiles.h"

namespace {

using runS = testSupport::commandRunS;

// Runs nxhost with the arguments (already quoted for the shell), in the test binary's language:
// German, for the product's texts and nxhost's own words around them alike.
runS runHost(const std::string& arguments) {
    return testSupport::runShellCommand(std::string(VORMNX_NXHOST) + " " + arguments + " 2>&1");
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The product's variables removed from the environment the host inherits.
class nxhostTest : public ::testing::Test {
protected:
    std::vector<std::unique_ptr<testSupport::scopedEnvironmentC>> m_environment = [] {
        std::vector<std::unique_ptr<testSupport::scopedEnvironmentC>> guards;
        for (const char* name :
             {"QUENTAR", "QUENTAR_SETUP", "QUENTAR_DATA", "QUENTAR_SITESETUP", "QUENTAR_USER",
              "QUENTAR_INSTALLDIR", "QUENTAR_NOSTARTENV", "ENABLE_BASELOG"}) {
            guards.push_back(std::make_unique<testSupport::scopedEnvironmentC>(name, std::nullopt));
        }
        return guards;
    }();
};

// --help prints the usage; a bare nxhost and every usage error answer exit code 2 with one line
// that says what is wrong and where the usage is.
TEST_F(nxhostTest, printsItsUsageOnlyWhenAskedAndOneLinePerUsageError) {
    // nxhost's own sentences in English, as the expected lines are written.
    const testSupport::scopedEnvironmentC english("LC_ALL", "en_US.UTF-8");
    const runS help = runHost("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(
        contains(help.output, "usage: nxhost [--plugin <library>] [--catalogue <dir>] info"))
        << help.output;
    EXPECT_TRUE(contains(help.output, "[--overwrite]")) << help.output;
    {
        // For a German user the usage is German too.
        const testSupport::scopedEnvironmentC german("LC_ALL", "de_DE.UTF-8");
        const runS hilfe = runHost("--help");
        EXPECT_EQ(hilfe.exitCode, 0);
        EXPECT_TRUE(contains(hilfe.output, "Aufruf: nxhost [--plugin <Bibliothek>]"))
            << hilfe.output;
        EXPECT_TRUE(contains(hilfe.output, "[--overwrite]")) << hilfe.output;
        EXPECT_FALSE(contains(hilfe.output, "usage:")) << hilfe.output;
    }
    EXPECT_TRUE(contains(help.output, "  convert ")) << help.output;
    EXPECT_TRUE(contains(help.output, "  info ")) << help.output;
    struct caseS {
        const char* arguments;
        const char* line;
    };
    const caseS cases[] = {
        {"", "nxhost: no command given; see nxhost --help\n"},
        {"frobnicate", "nxhost: unknown command 'frobnicate'; see nxhost --help\n"},
        {"info extra", "nxhost: unexpected argument 'extra'; see nxhost --help\n"},
        {"info --target /tmp",
         "nxhost: info takes no --target and no --native; see nxhost --help\n"},
        {"convert a.kv3 --target", "nxhost: --target needs a value; see nxhost --help\n"},
        {"convert a.kv3",
         "nxhost: convert needs model files and --target <dir>; see nxhost --help\n"},
        {"convert --target /tmp",
         "nxhost: convert needs model files and --target <dir>; see nxhost --help\n"},
        {"convert a.kv3 --target /tmp --export stl,igs",
         "nxhost: unknown export format 'igs'; see nxhost --help\n"},
        {"convert a.kv3 --target /tmp --frob",
         "nxhost: unexpected argument '--frob'; see nxhost --help\n"},
        {"menus", "nxhost: menus needs --target <dir>; see nxhost --help\n"},
        {"press", "nxhost: press needs one button QTR_BTN<n>; see nxhost --help\n"},
    };
    for (const caseS& c : cases) {
        const runS run = runHost(c.arguments);
        EXPECT_EQ(run.exitCode, 2) << "'" << c.arguments << "'";
        EXPECT_EQ(run.output, c.line) << "'" << c.arguments << "'";
    }
}

TEST_F(nxhostTest, infoTellsWhatTheStartOfTheBuiltPluginFound) {
    const runS run = runHost("info");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string lib = std::filesystem::path(VORMNX_PLUGIN).parent_path().string();
    const std::string bin = std::string(VORMNX_QUENTAR_DIR) + "/bin/x86/64/";
    const std::string expected = "plug-in: " + std::string(VORMNX_PLUGIN) + "\n" +
                                 "QUENTAR: " + VORMNX_QUENTAR_DIR + " (from start.env " + lib +
                                 "/start.env)\n" + "core library: " + bin + "KivoCore.so\n" +
                                 "tree service: " + bin + "KivoMetaApi.so\n" + "entladen\n";
    EXPECT_EQ(run.output, expected);
}

TEST_F(nxhostTest, infoTellsThatTheLocalReplacementsAreUsedWithoutQuentar) {
    testSupport::tempFolderC folder;
    const std::filesystem::path plugin = folder.file("libvormnx.so");
    std::filesystem::create_symlink(VORMNX_PLUGIN, plugin);
    const runS run = runHost("--plugin " + plugin.string() + " info");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(contains(run.output, "QUENTAR: not set\n")) << run.output;
    EXPECT_TRUE(contains(run.output, "; the local replacements are used\n")) << run.output;
    EXPECT_TRUE(contains(run.output, "tree service: not bound\n")) << run.output;
    EXPECT_TRUE(contains(run.output, "entladen\n")) << run.output;
}

// The base log's lines (UTF-16LE, see baselog.h) as 8-bit text; empty when there is none.
std::string baseLogText(const std::filesystem::path& file) {
    const std::string bytes = testSupport::readFileBytes(file);
    std::string text;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        text += bytes[i + 1] == 0 ? bytes[i] : '?';
    }
    return text;
}

// A FIFO named start.env in a folder the search passes would block the start in open(): it is
// passed over with a note, and the next file up names the product folder.
TEST_F(nxhostTest, infoPassesOverAFifoNamedStartEnvOnTheWayUp) {
    testSupport::tempFolderC folder;
    std::filesystem::create_directories(folder.file("a/b"));
    const std::filesystem::path plugin = folder.file("a/b/libvormnx.so");
    std::filesystem::create_symlink(VORMNX_PLUGIN, plugin);
    const std::filesystem::path fifo = folder.file("a/start.env");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_TRUE(testSupport::writeFileBytes(
        folder.file("start.env"), std::string("[environs]\nQUENTAR=") + VORMNX_QUENTAR_DIR + "\n"));
    testSupport::scopedEnvironmentC log("ENABLE_BASELOG", folder.file("base.log").string());
    const runS run = runHost("--plugin " + plugin.string() + " info");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string bin = std::string(VORMNX_QUENTAR_DIR) + "/bin/x86/64/";
    EXPECT_TRUE(contains(run.output, std::string("QUENTAR: ") + VORMNX_QUENTAR_DIR +
                                         " (from start.env " + folder.file("start.env").string() +
                                         ")\n"))
        << run.output;
    EXPECT_TRUE(contains(run.output, "core library: " + bin + "KivoCore.so\n")) << run.output;
    EXPECT_TRUE(contains(baseLogText(folder.file("base.log")),
                         "start.env skipped: " + fifo.string() + " is not a regular file"));
}

// A core library that loads but exports no getter: the local replacements stand in, and the
// account says how many instead of calling the library missing.
TEST_F(nxhostTest, infoCountsTheServicesReplacedForALibraryWithoutGetters) {
    testSupport::tempFolderC quentar;
    const std::filesystem::path bin = quentar.path() / "bin" / "x86" / "64";
    std::filesystem::create_directories(bin);
    std::filesystem::create_symlink(VORMNX_LIBRARY_WITHOUT_GETTERS, bin / "KivoCore.so");
    testSupport::tempFolderC folder;
    const std::filesystem::path plugin = folder.file("libvormnx.so");
    std::filesystem::create_symlink(VORMNX_PLUGIN, plugin);
    testSupport::scopedEnvironmentC root("QUENTAR", quentar.path().string());
    const runS run = runHost("--plugin " + plugin.string() + " info");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(contains(run.output, "core library: " + (bin / "KivoCore.so").string() +
                                         " loaded, 3 services replaced\n"))
        << run.output;
    EXPECT_FALSE(contains(run.output, "not found in")) << run.output;
    EXPECT_TRUE(contains(run.output, "entladen\n")) << run.output;
}

TEST_F(nxhostTest, infoNamesAPluginItCannotLoad) {
    // nxhost's own sentences in English, as the expected lines are written.
    const testSupport::scopedEnvironmentC english("LC_ALL", "en_US.UTF-8");
    testSupport::tempFolderC folder;
    const std::string missing = folder.file("libmissing.so").string();
    const runS run = runHost("--plugin " + missing + " info");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(contains(run.output, "nxhost: cannot load " + missing)) << run.output;
}

TEST_F(nxhostTest, installsTheCatalogueOfAFolderBeforeThePluginLoads) {
    testSupport::tempFolderC folder;
    const runS installed = runHost("--catalogue " + folder.path().string() + " info");
    ASSERT_EQ(installed.exitCode, 0) << installed.output;
    EXPECT_EQ(installed.output.rfind("Katalog: " + folder.path().string() + "\n", 0), 0U)
        << installed.output;
    EXPECT_TRUE(contains(installed.output, "entladen\n")) << installed.output;

    ASSERT_TRUE(
        testSupport::writeFileBytes(folder.file("menu.kv3"), "MENU(ENTRY(Key(1)) ENTRY(Key(1)))"));
    const runS refused = runHost("--catalogue " + folder.path().string() + " info");
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(contains(refused.output, "der Katalog kann nicht installiert werden: menu.kv3:1:"))
        << refused.output;
    EXPECT_FALSE(contains(refused.output, "plug-in:")) << "the plug-in is not loaded";
}

// ---- convert ----------------------------------------------------------------------------------

// The lines of a text, without their line ends.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    return lines;
}

std::string fixture(const char* name) {
    return std::string(VORMNX_NXHOST_DATA) + "/" + name;
}

// The volume of the bodies of a part file, reopened in the NX stand-in.
double partVolume(const std::string& file) {
    nxstandin::testctl::resetSession();
    NXOpen::PartLoadStatus* status = nullptr;
    NXOpen::BasePart* part = NXOpen::Session::GetSession()->Parts()->OpenBase(file, &status);
    delete status;
    double volume = 0.0;
    for (const nxstandin::inspect::bodyInfoC& body : nxstandin::inspect::bodies(part->Tag())) {
        volume += body.volume;
    }
    return volume;
}

// The convert runs get a setup folder of their own, so that start-up finds QUENTAR_SETUP.
class nxhostConvertTest : public nxhostTest {
protected:
    testSupport::tempFolderC m_target;
    testSupport::scopedEnvironmentC m_setup{"QUENTAR_SETUP",
                                            std::string(VORMNX_QUENTAR_DIR) + "/setup"};
};

// Every file gets its progress line in order, a file that cannot be loaded its error line (with
// the parser's place and reason), the run goes on to the end and its total and exit code count
// the failures.
TEST_F(nxhostConvertTest, convertGoesOnAfterAFailedFileAndCountsIt) {
    const runS run = runHost("convert " + fixture("broken.kv3") + " " + fixture("block.kv3") +
                             " --target " + m_target.path().string());
    EXPECT_EQ(run.exitCode, 1) << run.output;
    const std::vector<std::string> lines = linesOf(run.output);
    ASSERT_GE(lines.size(), 4U) << run.output;
    EXPECT_EQ(lines[0].rfind("[1/2] broken.kv3 ... fehlgeschlagen (", 0), 0U) << run.output;
    EXPECT_EQ(lines[1], "broken.kv3: Fehler: the model does not parse: " + fixture("broken.kv3") +
                            ":4:1: expected ')' to close PART opened at line 2")
        << "where and why the model does not parse";
    bool secondLine = false;
    for (const std::string& line : lines) {
        secondLine = secondLine || line.rfind("[2/2] block.kv3 ... ", 0) == 0;
    }
    EXPECT_TRUE(secondLine) << run.output;
    EXPECT_TRUE(contains(run.output, "\n0 umgewandelt, 2 fehlgeschlagen\n") ||
                contains(run.output, "\n1 umgewandelt, 1 fehlgeschlagen\n"))
        << run.output;
}

TEST_F(nxhostConvertTest, convertBuildsTheModelsIntoSavedParts) {
    const runS run = runHost("convert " + fixture("plate.kv3") + " " + fixture("block.kv3") +
                             " --target " + m_target.path().string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<std::string> lines = linesOf(run.output);
    ASSERT_EQ(lines.size(), 3U) << run.output;
    const std::string plate = (m_target.path() / "plate.prt").string();
    const std::string block = (m_target.path() / "block.prt").string();
    EXPECT_EQ(lines[0].rfind("[1/2] plate.kv3 ... ok: " + plate + " (", 0), 0U) << run.output;
    EXPECT_EQ(lines[1].rfind("[2/2] block.kv3 ... ok: " + block + " (", 0), 0U) << run.output;
    EXPECT_EQ(lines[2], "2 umgewandelt, 0 fehlgeschlagen");
    EXPECT_NEAR(partVolume(plate), 8000.0 - 250.0 * M_PI, 1e-6);
    EXPECT_NEAR(partVolume(block), 4500.0, 1e-6);

    const runS mixed =
        runHost("convert " + fixture("plate.kv3") + " " + fixture("broken.kv3") + " " +
                fixture("block.kv3") + " --target " + m_target.path().string());
    EXPECT_EQ(mixed.exitCode, 1) << mixed.output;
    EXPECT_TRUE(contains(mixed.output, "broken.kv3: Fehler: ")) << mixed.output;
    EXPECT_TRUE(contains(mixed.output, "\n0 umgewandelt, 2 behalten, 1 fehlgeschlagen\n"))
        << "the parts built by the first run are kept, not converted again: " << mixed.output;
}

// NX's customer defaults of the site decide the units of a part whose model names no design
// unit: the shipped set-up says "Metric"; another base folder's file says what it says, none
// leaves NX's own default (inches), and a line of another form stops the run naming it.
TEST_F(nxhostConvertTest, theSitesCustomerDefaultsDecideTheUnitsOfANewPart) {
    namespace fs = std::filesystem;
    struct caseS {
        const char* label;
        const char* defaults; // nullptr: the shipped set-up; "": no file
        int exitCode;
        int units;
    };
    const caseS cases[] = {
        {"the shipped set-up", nullptr, 0, UF_PART_METRIC},
        {"a site's inch set-up", "# site\n\nUG_initialUnits=English\n", 0, UF_PART_ENGLISH},
        {"no file", "", 0, UF_PART_ENGLISH},
        {"a line of another form", "UG_initialUnits=Metric\nMetric\n", 1, 0},
    };
    for (const caseS& c : cases) {
        testSupport::tempFolderC base;
        std::optional<testSupport::scopedEnvironmentC> baseFolder;
        if (c.defaults != nullptr) {
            baseFolder.emplace("UGII_BASE_DIR", base.path().string());
        }
        if (c.defaults != nullptr && *c.defaults != '\0') {
            fs::create_directories(base.file("UGII"));
            ASSERT_TRUE(
                testSupport::writeFileBytes(base.file("UGII/customer_defaults.def"), c.defaults));
        }
        const fs::path target = m_target.path() / std::to_string(&c - cases);
        const runS run =
            runHost("convert " + fixture("block.kv3") + " --target " + target.string());
        EXPECT_EQ(run.exitCode, c.exitCode) << c.label << ": " << run.output;
        if (c.exitCode != 0) {
            EXPECT_EQ(run.output, "nxhost: " + base.file("UGII/customer_defaults.def").string() +
                                      ":2: NAME=WERT erwartet: Metric\n")
                << c.label;
            EXPECT_FALSE(fs::exists(target / "block.prt")) << c.label;
            continue;
        }
        nxstandin::testctl::resetSession();
        NXOpen::PartLoadStatus* status = nullptr;
        NXOpen::BasePart* part = NXOpen::Session::GetSession()->Parts()->OpenBase(
            (target / "block.prt").string(), &status);
        delete status;
        ASSERT_NE(part, nullptr) << c.label;
        int units = 0;
        ASSERT_EQ(UF_PART_ask_units(part->Tag(), &units), 0);
        EXPECT_EQ(units, c.units) << c.label;
    }
}

// An assembly model becomes its member part (built once for both members) and the assembly
// part, whose second cube sits where its mate puts it when the file is opened again.
TEST_F(nxhostConvertTest, convertBuildsAnAssemblyWithItsComponentsWhereTheMatesPutThem) {
    namespace fs = std::filesystem;
    const runS run =
        runHost("convert " + fixture("cubes.kv3") + " --target " + m_target.path().string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The creation warnings of a converted file are printed too, and the line counts them.
    EXPECT_TRUE(contains(run.output, "[1/1] cubes.kv3 ... ok (2 Warnungen): ")) << run.output;
    EXPECT_TRUE(contains(run.output,
                         "\ncubes.kv3: Warnung der Stufe 50: Geometry engine; Component "
                         "'B'; Unable to set default Reference Set 'MODEL'"))
        << run.output;
    EXPECT_TRUE(contains(run.output, "\n1 umgewandelt, 0 fehlgeschlagen\n")) << run.output;
    EXPECT_TRUE(fs::is_regular_file(m_target.path() / "cube.prt"));
    const std::string assembly = (m_target.path() / "cubes.prt").string();
    ASSERT_TRUE(fs::is_regular_file(assembly));

    nxstandin::testctl::resetSession();
    NXOpen::PartLoadStatus* status = nullptr;
    NXOpen::BasePart* part = NXOpen::Session::GetSession()->Parts()->OpenBase(assembly, &status);
    delete status;
    ASSERT_NE(part, nullptr);
    const std::vector<nxstandin::inspect::componentInfoC> components =
        nxstandin::inspect::components(part->Tag());
    ASSERT_EQ(components.size(), 2U);
    EXPECT_EQ(components[1].name, "B");
    EXPECT_NEAR(components[0].transform[11], 0.0, 1e-6);
    EXPECT_NEAR(components[1].transform[3], 100.0, 1e-6);
    EXPECT_NEAR(components[1].transform[11], 5.0, 1e-6) << "5 above A along A's Z";
}

// Every file below the folder, its own target subfolder left out.
std::vector<std::string> filesBelow(const std::filesystem::path& folder,
                                    const std::filesystem::path& leftOut) {
    std::vector<std::string> files;
    for (auto it = std::filesystem::recursive_directory_iterator(folder);
         it != std::filesystem::recursive_directory_iterator(); ++it) {
        if (it->path() == leftOut) {
            it.disable_recursion_pending();
            continue;
        }
        files.push_back(std::filesystem::relative(it->path(), folder).string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// A name from the model that climbs out of the conversion's folders (a part's file name, a
// member part's file name, a foreign feature's file name) refuses that model with its error;
// the other files of the run are converted, nothing appears outside the target, and the run's
// temporary folder is gone; an unusual but harmless name is written inside the target.
TEST_F(nxhostConvertTest, convertRefusesNamesThatLeaveItsFolders) {
    namespace fs = std::filesystem;
    struct caseS {
        const char* model;
        const char* error; // empty: converted
        const char* written;
    };
    const caseS cases[] = {
        {"escape.kv3", "file name '../escape.prt' leaves the target folder", nullptr},
        {"escape_member.kv3", "file name '../../m1.prt' leaves the target folder", nullptr},
        {"escape_foreign.kv3",
         "FILENAME '../../f.stp' of the foreign feature is no plain file name", nullptr},
        {"flansch.kv3", "", "Flansch DN 50.prt"},
    };
    const fs::path temp = m_target.path() / "temp";
    fs::create_directories(temp);
    const testSupport::scopedEnvironmentC tempFolder("TEMP", temp.string());
    for (const caseS& c : cases) {
        const fs::path target = m_target.path() / c.model / "deep" / "target";
        fs::create_directories(target);
        const std::vector<std::string> before = filesBelow(m_target.path(), target);
        const runS run = runHost("convert " + fixture(c.model) + " " + fixture("block.kv3") +
                                 " --target '" + target.string() + "'");
        if (*c.error != '\0') {
            EXPECT_EQ(run.exitCode, 1) << c.model << ": " << run.output;
            EXPECT_TRUE(contains(run.output, c.error)) << c.model << ": " << run.output;
            EXPECT_TRUE(contains(run.output, "\n1 umgewandelt, 1 fehlgeschlagen\n")) << run.output;
        } else {
            EXPECT_EQ(run.exitCode, 0) << c.model << ": " << run.output;
            EXPECT_TRUE(fs::is_regular_file(target / c.written)) << c.model;
        }
        EXPECT_TRUE(fs::is_regular_file(target / "block.prt")) << c.model;
        EXPECT_EQ(filesBelow(m_target.path(), target), before) << c.model;
        EXPECT_TRUE(fs::is_empty(temp)) << c.model << ": the run's temporary folder is removed";
    }
}

// A failed conversion speaks the user's language: the catalogue's message whole, and no
// location in the program's own source (that stays in the log).
TEST_F(nxhostConvertTest, aFailureIsReportedInTheUsersLanguage) {
    const std::filesystem::path model = m_target.path() / "nameless.kv3";
    ASSERT_TRUE(testSupport::writeFileBytes(
        model, "PART(\n  NAME(\"nameless\")\n"
               "  CREAOPTS(CREAOPTSETS(CREAOPTSET(KEY(\"FILENAME\") VAL(\"\"))))\n"
               "  PARTPREFS(UNITBASE(1))\n  ITEMS()\n)\n"));
    struct caseS {
        const char* language;
        const char* location; // the source location's text in this language, never shown
        const char* message;
    };
    const caseS cases[] = {
        {"en_US.UTF-8", "Error in ", "The file name is missing or empty."},
        {"de_DE.UTF-8", "Fehler in ", "Der Dateiname fehlt oder ist leer."},
    };
    for (const caseS& c : cases) {
        const testSupport::scopedEnvironmentC language("LC_ALL", c.language);
        const runS run =
            runHost("convert " + model.string() + " --target " + m_target.path().string());
        EXPECT_EQ(run.exitCode, 1) << c.language << ": " << run.output;
        EXPECT_FALSE(contains(run.output, c.location)) << c.language << ": " << run.output;
        EXPECT_FALSE(contains(run.output, ".cpp ,")) << c.language << ": " << run.output;
        EXPECT_TRUE(contains(run.output, c.message)) << c.language << ": " << run.output;
        EXPECT_FALSE(contains(run.output, "%1")) << c.language << ": " << run.output;
    }
}

// The block model of block.kv3 under another FILENAME (written as a model string, escapes
// included).
std::string blockNamed(const std::string& fileNameText) {
    std::string model = testSupport::readFileBytes(fixture("block.kv3"));
    const std::string given = "VAL(\"block.prt\")";
    model.replace(model.find(given), given.size(), "VAL(\"" + fileNameText + "\")");
    return model;
}

// FILENAME from the model: a name without the part file's extension gets ".prt", a name with a
// control character or one too long for a file is refused with its own error (never told it
// leaves the folder), messages quote at most 200 characters of a name, and an empty name stops
// as before.
TEST_F(nxhostConvertTest, convertNamesPartFilesFromTheModelOrRefusesTheName) {
    namespace fs = std::filesystem;
    const std::string longStem(260, 'n');
    struct caseS {
        const char* label;
        std::string fileName; // as written in the model
        std::string written;  // the part file written, empty: refused
        std::string error;    // part of the error line of a refused name
    };
    const caseS cases[] = {
        {"no extension", "a", "a.prt", ""},
        {"another extension", "x.stl", "x.stl.prt", ""},
        {"the extension in capitals", "b.PRT", "b.PRT", ""},
        {"a line break", "line\\nbreak.prt", "",
         "file name 'line\\u{A}break.prt' holds a control character (U+000A at 5)"},
        {"a NUL", "nul\\u{0}cut.prt", "",
         "file name 'nul\\u{0}cut.prt' holds a control character (U+0000 at 4)"},
        {"too long", longStem + ".prt", "",
         "file name '" + std::string(200, 'n') + "...' makes a file name longer than 255"},
        {"empty", "", "", ""},
    };
    for (const caseS& c : cases) {
        SCOPED_TRACE(c.label);
        const fs::path folder = m_target.path() / ("case" + std::to_string(&c - cases));
        fs::create_directories(folder / "out");
        const fs::path model = folder / "named.kv3";
        ASSERT_TRUE(testSupport::writeFileBytes(model, blockNamed(c.fileName)));
        const runS run =
            runHost("convert " + model.string() + " --target " + (folder / "out").string());
        std::vector<std::string> files;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder / "out")) {
            files.push_back(entry.path().filename().string());
        }
        if (!c.written.empty()) {
            EXPECT_EQ(run.exitCode, 0) << run.output;
            EXPECT_EQ(files, std::vector<std::string>{c.written}) << run.output;
            EXPECT_NEAR(partVolume((folder / "out" / c.written).string()), 4500.0, 1e-6);
            continue;
        }
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_TRUE(files.empty()) << run.output;
        EXPECT_TRUE(contains(run.output, c.error)) << run.output;
        EXPECT_FALSE(contains(run.output, "leaves the target folder")) << run.output;
        EXPECT_FALSE(contains(run.output, std::string(201, 'n'))) << "quoted at most 200";
    }
}

// The holed block of holePattern.kv3 with other pattern points, and more lines in its first
// sketch's loop when asked.
std::string holePatternWith(const std::string& points, int extraLines = 0) {
    std::string model = testSupport::readFileBytes(fixture("holePattern.kv3"));
    const std::string given = "FPSKETCHPOINTS(POINT(10 10) POINT(20 10) POINT(30 10))";
    model.replace(model.find(given), given.size(), "FPSKETCHPOINTS(" + points + ")");
    std::string lines;
    for (int i = 0; i < extraLines; ++i) {
        lines += "        LINE(POINT(0 0) POINT(0 0))\n";
    }
    const std::string loop = "      LOOP(\n";
    model.insert(model.find(loop) + loop.size(), lines);
    return model;
}

std::string pointsAlongX(int count, double from, double step) {
    std::string points;
    for (int i = 0; i < count; ++i) {
        points += "POINT(" + std::to_string(from + step * i) + " 10) ";
    }
    return points;
}

// A plate of 100 x 100 x 5 mm (its part file that of holePattern.kv3) and, sketched on its top
// face, a polygon of the lines round a circle of 40 mm cut through it or joined to it, each line
// of the polygon on line 7.
std::string plateWithPolygon(int lines, bool cuts) {
    constexpr double kPi = 3.14159265358979323846;
    std::string polygon;
    for (int k = 0; k < lines; ++k) {
        const double from = 2 * kPi * k / lines;
        const double to = 2 * kPi * ((k + 1) % lines) / lines;
        polygon += "LINE(POINT(" + std::to_string(50 + 40 * std::cos(from)) + " " +
                   std::to_string(50 + 40 * std::sin(from)) + ") POINT(" +
                   std::to_string(50 + 40 * std::cos(to)) + " " +
                   std::to_string(50 + 40 * std::sin(to)) + ")) ";
    }
    return "PART(NAME(\"blockHolePattern\")\n"
           "  CREAOPTS(CREAOPTSETS(CREAOPTSET(KEY(\"FILENAME\") VAL(\"blockHolePattern.prt\"))))\n"
           "  ITEMS(\n"
           "    SKETCH(NAME(\"S1\") MAT(1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1) LOOP(LINE(POINT(0 0) "
           "POINT(100 0)) LINE(POINT(100 0) POINT(100 100)) LINE(POINT(100 100) POINT(0 100)) "
           "LINE(POINT(0 100) POINT(0 0))))\n"
           "    BASE(NAME(\"B1\") TYP(EXTRUDE) USED(\"S1\") PARAM(5.0 0.0 0.0))\n"
           "    SKETCH(NAME(\"S2\") MAT(1 0 0 0 0 1 0 0 0 0 1 0 0 0 5 1) "
           "SKETCHON(FACE(POINT3D(2 2 5) VEC3D(0 0 1)))\n"
           "      LOOP(" +
           polygon + "))\n" +
           (cuts ? "    CUT(NAME(\"HOLE1\") TYP(EXTRUDE) USED(\"S2\") PARAM(5.0 1.0 0.0))))\n"
                 : "    BASE(NAME(\"BOSS1\") TYP(EXTRUDE) USED(\"S2\") PARAM(5.0 0.0 0.0))))\n");
}

// Builds that would not end are refused with an error naming the node and its line: a pattern
// point outside NX's modelling range, more pattern points, copies that overlap or sketch curves
// than the ceilings, more curves than a sketch cut from or joined to a body may hold; fifty
// overlapping copies of a hole end with a part.
TEST_F(nxhostConvertTest, convertRefusesPatternsAndSketchesBeyondTheirLimits) {
    namespace fs = std::filesystem;
    struct caseS {
        const char* label;
        std::string model;
        std::string error; // empty: converted
    };
    const caseS cases[] = {
        {"a point at 1e300", holePatternWith("POINT(10 10) POINT(1e300 1e300)"),
         "feature pattern 'PAT1' (line 39): instance point 2 at (1e+300, 1e+300, 10) lies "
         "outside NX's modelling range of +-500000 mm"},
        {"1001 points", holePatternWith(pointsAlongX(1001, 10, 0.01)),
         "feature pattern 'PAT1' (line 39) has 1001 instance points; a pattern has at most "
         "1000"},
        {"201 copies that overlap an earlier one", holePatternWith(pointsAlongX(202, 10, 0.01)),
         "feature pattern 'PAT1' (line 39) has 201 instance points closer to an earlier one than "
         "the size of the base feature's profile; a pattern has at most 200 such"},
        {"20001 curves", holePatternWith("POINT(10 10)", 19997),
         "sketch 'S1' (line 9) has 20001 curves; a sketch has at most 20000"},
        {"5001 curves cut from the body", plateWithPolygon(5001, true),
         "sketch 'S2' (line 6) has 5001 curves for CUT 'HOLE1' (line 8) to cut from the body; a "
         "sketch cut from or joined to a body has at most 5000"},
        {"5001 curves joined to the body", plateWithPolygon(5001, false),
         "sketch 'S2' (line 6) has 5001 curves for BASE 'BOSS1' (line 8) to join to the body; a "
         "sketch cut from or joined to a body has at most 5000"},
        {"fifty overlapping holes", holePatternWith(pointsAlongX(50, 5, 0.5)), ""},
    };
    for (const caseS& c : cases) {
        SCOPED_TRACE(c.label);
        const fs::path folder = m_target.path() / ("case" + std::to_string(&c - cases));
        fs::create_directories(folder / "out");
        const fs::path model = folder / "holePattern.kv3";
        ASSERT_TRUE(testSupport::writeFileBytes(model, c.model));
        const runS run =
            runHost("convert " + model.string() + " --target " + (folder / "out").string());
        if (c.error.empty()) {
            EXPECT_EQ(run.exitCode, 0) << run.output;
            EXPECT_TRUE(fs::is_regular_file(folder / "out" / "blockHolePattern.prt")) << run.output;
            continue;
        }
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_TRUE(contains(run.output, c.error)) << run.output;
        EXPECT_FALSE(fs::exists(folder / "out" / "blockHolePattern.prt"));
    }
}

// Pattern points closer together than a micrometre are one copy: the later ones are merged into
// the first with a warning naming the pattern and its line, and the part holds one hole there.
TEST_F(nxhostConvertTest, convertMergesCoincidentPatternPointsWithAWarning) {
    namespace fs = std::filesystem;
    const double holedBlock = 8000.0 - 270.0 * 3.14159265358979323846;
    struct caseS {
        const char* label;
        std::string points;
        std::string warning; // empty: none
    };
    const caseS cases[] = {
        {"three distinct points", "POINT(10 10) POINT(20 10) POINT(30 10)", ""},
        {"a point twice and once a nanometre off",
         "POINT(10 10) POINT(20 10) POINT(20 10) POINT(20.000001 10) POINT(30 10)",
         "holePattern.kv3: Warnung der Stufe 50: Geometry engine; part 'blockHolePattern': feature "
         "pattern 'PAT1' (line 39): 2 instance points coincide with earlier ones within 0.001 mm "
         "and are merged into them (the first: point 3 at (20, 10, 10))"},
    };
    for (const caseS& c : cases) {
        SCOPED_TRACE(c.label);
        const fs::path folder = m_target.path() / ("merge" + std::to_string(&c - cases));
        fs::create_directories(folder / "out");
        const fs::path model = folder / "holePattern.kv3";
        ASSERT_TRUE(testSupport::writeFileBytes(model, holePatternWith(c.points)));
        const runS run =
            runHost("convert " + model.string() + " --target " + (folder / "out").string());
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(contains(run.output, "coincide"), !c.warning.empty()) << run.output;
        if (!c.warning.empty()) {
            EXPECT_TRUE(contains(run.output, c.warning)) << run.output;
        }
        EXPECT_NEAR(partVolume((folder / "out" / "blockHolePattern.prt").string()), holedBlock,
                    1e-3);
    }
}

// Links planted in the target lead nowhere: the part is saved past a link at its old temporary
// name, which stays as it is (an entry nxhost did not make), and an export whose name is a link
// out of the folder is refused; the links' destinations keep their bytes. A second run converts
// again without the links.
TEST_F(nxhostConvertTest, convertNeverWritesThroughLinksInTheTarget) {
    namespace fs = std::filesystem;
    const fs::path target = m_target.path() / "target";
    const fs::path outside = m_target.path() / "outside";
    fs::create_directories(target);
    fs::create_directories(outside);
    ASSERT_TRUE(testSupport::writeFileBytes(outside / "victim", "precious"));
    fs::create_symlink(outside / "victim", target / "plate.prt.tmp");
    fs::create_symlink(outside / "victim", target / "plate.stl");
    const runS run = runHost("convert " + fixture("plate.kv3") + " --target " + target.string() +
                             " --export stl");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_TRUE(contains(run.output, "export target 'plate.stl' leaves the target folder"))
        << run.output;
    EXPECT_EQ(testSupport::readFileBytes(outside / "victim"), "precious");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target / "plate.prt")));
    EXPECT_EQ(fs::read_symlink(target / "plate.prt.tmp"), outside / "victim");
    EXPECT_GT(partVolume((target / "plate.prt").string()), 0.0);

    fs::remove(target / "plate.prt.tmp");
    fs::remove(target / "plate.stl");
    fs::remove(target / "plate.prt");
    const runS again = runHost("convert " + fixture("plate.kv3") + " --target " + target.string() +
                               " --export stl");
    EXPECT_EQ(again.exitCode, 0) << again.output;
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target / "plate.stl")));
    for (const fs::directory_entry& entry : fs::directory_iterator(target)) {
        EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
    }
}

} // namespace

namespace {

// A user sees the menu files the plug-in writes and what pressing one of its buttons asks.
TEST_F(nxhostConvertTest, menusListsTheFilesWrittenAndPressAsksTheCatalogue) {
    const runS menus = runHost("menus --target " + m_target.path().string());
    EXPECT_EQ(menus.exitCode, 0) << menus.output;
    for (const char* file : {"startup/Kivo_Pool.men\n", "application/Kivo_Pool.men\n",
                             "application/Kivo_PoolNoPart.men\n", "startup/Kivoworks.tbr\n"}) {
        EXPECT_TRUE(contains(menus.output, file)) << menus.output;
        EXPECT_TRUE(
            std::filesystem::exists(m_target.path() / std::string(file, std::strlen(file) - 1)));
    }
    const runS press = runHost("press QTR_BTN0");
    EXPECT_EQ(press.exitCode, 0) << press.output;
    EXPECT_TRUE(contains(press.output, "menu.TestMenu(<i4 0>, \"app\") -> <bool 1>"))
        << press.output;
    EXPECT_TRUE(contains(press.output, "menu.ExecuteMenu(<i4 0>)")) << press.output;
    EXPECT_TRUE(contains(press.output, "QTR_BTN0: Status 0")) << press.output;
    EXPECT_EQ(runHost("press B0").exitCode, 2);
    EXPECT_EQ(runHost("menus").exitCode, 2);
}

// nxhost's own lines around the plug-in's account of its start, the menu files and a pressed
// button are in the user's language; the plug-in's own lines stay as it writes them.
TEST_F(nxhostConvertTest, infoMenusAndPressSpeakTheUsersLanguage) {
    testSupport::tempFolderC catalogue;
    const std::string folder = catalogue.path().string();
    struct caseS {
        const char* language;
        std::string catalogueLine;
        const char* unloaded;
        const char* menuFiles; // before the folder's name
        const char* status;
        std::vector<std::string> absent; // nxhost's words of the other language
    };
    const caseS cases[] = {
        {"en_US.UTF-8",
         "catalogue: " + folder + "\n",
         "\nunloaded\n",
         " menu files in ",
         "QTR_BTN0: status 0\n",
         {"Katalog", "entladen", "Menüdateien", "Status"}},
        {"de_DE.UTF-8",
         "Katalog: " + folder + "\n",
         "\nentladen\n",
         " Menüdateien in ",
         "QTR_BTN0: Status 0\n",
         {"catalogue:", "unloaded", "menu files", "status"}},
    };
    for (const caseS& c : cases) {
        const testSupport::scopedEnvironmentC language("LC_ALL", c.language);
        const runS info = runHost("--catalogue " + folder + " info");
        EXPECT_EQ(info.exitCode, 0) << c.language << ": " << info.output;
        EXPECT_EQ(info.output.rfind(c.catalogueLine, 0), 0U) << c.language << ": " << info.output;
        EXPECT_TRUE(contains(info.output, c.unloaded)) << c.language << ": " << info.output;
        EXPECT_TRUE(contains(info.output, "\nplug-in: ")) << c.language << ": " << info.output;
        const runS menus = runHost("menus --target " + m_target.path().string());
        EXPECT_EQ(menus.exitCode, 0) << c.language << ": " << menus.output;
        EXPECT_TRUE(contains(menus.output, c.menuFiles + m_target.path().string() + "\n"))
            << c.language << ": " << menus.output;
        const runS press = runHost("press QTR_BTN0");
        EXPECT_EQ(press.exitCode, 0) << c.language << ": " << press.output;
        EXPECT_TRUE(contains(press.output, c.status)) << c.language << ": " << press.output;
        for (const std::string& word : c.absent) {
            EXPECT_FALSE(contains(info.output + menus.output + press.output, word))
                << c.language << ": " << word;
        }
    }
}

} // namespace

namespace {

namespace fs = std::filesystem;

// The volumes of the solids of a STEP file, read by the NX stand-in's importer into a new part.
std::vector<double> stepSolidVolumes(const std::string& stepFile, const std::string& readerPart) {
    nxstandin::testctl::resetSession();
    NXOpen::BasePart* reader = NXOpen::Session::GetSession()->Parts()->NewBaseDisplay(
        readerPart, NXOpen::BasePart::UnitsMillimeters);
    NXOpen::Step214Importer* importer =
        NXOpen::Session::GetSession()->DexManager()->CreateStep214Importer();
    importer->SetInputFile(stepFile);
    importer->SetImportTo(NXOpen::BaseImporter::ImportToOptionWorkPart);
    (void)importer->Commit();
    importer->Destroy();
    std::vector<double> volumes;
    for (const nxstandin::inspect::bodyInfoC& body : nxstandin::inspect::bodies(reader->Tag())) {
        volumes.push_back(body.volume);
    }
    return volumes;
}

TEST_F(nxhostConvertTest, convertExportsThePartAsTheCatalogueAsks) {
    const fs::path target = m_target.path();
    const fs::path journal = target / "journal.txt";
    // A site whose customer defaults make inch parts: the plate, which names no design unit,
    // becomes an inch part, and its exports must still hold millimetres.
    testSupport::tempFolderC base;
    fs::create_directories(base.file("UGII"));
    fs::create_directories(base.file("step214ug"));
    ASSERT_TRUE(testSupport::writeFileBytes(base.file("UGII/customer_defaults.def"),
                                            "UG_initialUnits=English\n"));
    const testSupport::scopedEnvironmentC inchSite("UGII_BASE_DIR", base.path().string());
    const runS run = runHost("convert " + fixture("plate.kv3") + " --target " + target.string() +
                             " --export stl,step,jpg --journal " + journal.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(contains(run.output, "[1/1] plate.kv3 ... ok")) << run.output;
    EXPECT_TRUE(contains(run.output, ": " + (target / "plate.prt").string() +
                                         ", plate.stl, plate.step, plate.jpg ("))
        << run.output;
    // The catalogue reaches the part's exports by name, in this order, each call answered.
    std::ifstream journalFile(journal);
    std::vector<std::string> exportCalls;
    for (std::string line; std::getline(journalFile, line);) {
        for (const char* member : {"OpenDocument", "GetRootModelDefinition",
                                   "GetDefaultRepresentation", "ExportToFiles"}) {
            if (line.rfind(std::string("driver.") + member + "(", 0) == 0) {
                EXPECT_TRUE(contains(line, " -> ")) << line;
                exportCalls.emplace_back(member);
            }
        }
    }
    EXPECT_EQ(exportCalls, (std::vector<std::string>{"OpenDocument", "GetRootModelDefinition",
                                                     "GetDefaultRepresentation", "ExportToFiles"}));
    // "UnitBase" 1 asks for millimetres: the plate's 40 x 20 x 10 in the part's unit, rescaled.
    nxstandin::testctl::resetSession();
    NXOpen::PartLoadStatus* status = nullptr;
    NXOpen::BasePart* plate =
        NXOpen::Session::GetSession()->Parts()->OpenBase((target / "plate.prt").string(), &status);
    delete status;
    ASSERT_NE(plate, nullptr);
    // The part is an inch part: its STL, rescaled to the millimetres asked, and its STEP file,
    // which states inches, read back in a metric part both hold the plate at its size in mm.
    int units = 0;
    ASSERT_EQ(UF_PART_ask_units(plate->Tag(), &units), 0);
    ASSERT_EQ(units, UF_PART_ENGLISH);
    const double millimetres = 25.4;
    const std::array<double, 3> extent = testSupport::stlExtent(target / "plate.stl");
    EXPECT_NEAR(extent[0], 40.0 * millimetres, 0.001 * millimetres);
    EXPECT_NEAR(extent[1], 20.0 * millimetres, 0.001 * millimetres);
    EXPECT_NEAR(extent[2], 10.0 * millimetres, 0.001 * millimetres);
    const double cubicMm = (8000.0 - 250.0 * M_PI) * std::pow(millimetres, 3);
    EXPECT_NEAR(testSupport::stlVolume(target / "plate.stl"), cubicMm, cubicMm * 0.005);
    const std::vector<double> volumes =
        stepSolidVolumes((target / "plate.step").string(), (target / "reader.prt").string());
    ASSERT_EQ(volumes.size(), 1U);
    EXPECT_NEAR(volumes[0], cubicMm, cubicMm * 0.001);

    const testSupport::rgbPictureS picture = testSupport::readJpegPicture(target / "plate.jpg");
    ASSERT_EQ(picture.width, 640);
    ASSERT_EQ(picture.height, 480);
    int left = 640, right = -1, top = 480, bottom = -1;
    std::vector<int> greys;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            const int distance = picture.distanceToWhite(x, y);
            if (distance > 60) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                greys.push_back(distance / 30);
            }
        }
    }
    for (const auto& [x, y] : {std::pair{0, 0}, {639, 0}, {0, 479}, {639, 479}}) {
        EXPECT_LT(picture.distanceToWhite(x, y), 30) << x << "," << y;
    }
    std::sort(greys.begin(), greys.end());
    EXPECT_GT(std::unique(greys.begin(), greys.end()) - greys.begin(), 1) << "shaded";
    // The tighter axis is filled to 90 %: either 576 px across or 432 px down.
    const int width = right - left + 1;
    const int height = bottom - top + 1;
    EXPECT_TRUE(std::abs(width - 576) <= 2 || std::abs(height - 432) <= 2)
        << width << " x " << height;
    EXPECT_NEAR(left + right, 639, 3);
    EXPECT_NEAR(top + bottom, 479, 3);
}

// A model whose body is a foreign feature carrying a STEP file of a 20 mm cube, with a hole of
// diameter 10 cut through it after it: converted outside Teamcenter as a person runs it (from
// the model's folder, relative paths, twice), the part holds the cube with the hole.
TEST_F(nxhostConvertTest, aForeignStepFeatureConvertsAndACutGoesThroughIt) {
    const fs::path work = m_target.path() / "work";
    fs::create_directories(work / "out");
    fs::create_directories(work / "temp");
    const testSupport::scopedEnvironmentC tempFolder("TEMP", (work / "temp").string());
    fs::create_directories(work / "step214ug"); // NX's STEP translator is installed
    const testSupport::scopedEnvironmentC translator("STEP214UG_DIR",
                                                     (work / "step214ug").string());
    nxstandin::testctl::resetSession();
    NXOpen::BasePart* source = NXOpen::Session::GetSession()->Parts()->NewBase(
        (work / "cube_source.prt").string(), NXOpen::BasePart::UnitsMillimeters);
    nxstandin::testctl::makeBlock(source->Tag(), 20, 20, 20);
    NXOpen::StepCreator* creator = NXOpen::Session::GetSession()->DexManager()->CreateStepCreator();
    creator->SetExportFrom(NXOpen::StepCreator::ExportFromOptionExistingPart);
    creator->SetInputFile(source->FullPath());
    creator->SetOutputFile((work / "cube.stp").string());
    creator->ObjectTypes()->SetSolids(true);
    (void)creator->Commit();
    creator->Destroy();
    nxstandin::testctl::resetSession();
    const std::string step = testSupport::readFileBytes(work / "cube.stp");
    ASSERT_FALSE(step.empty());
    std::ofstream(work / "linked.kv3")
        << "PART(NAME(\"linked\") CREAOPTS(CREAOPTSETS(CREAOPTSET(KEY(\"FILENAME\") "
           "VAL(\"linked.prt\")))) PARTPREFS(UNITBASE(1)) ITEMS(\n"
        << "  PLANE(NAME(\"Plane XY\") TYP(XY) MAT(1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1))\n"
        << "  FOEFEAT(NAME(\"link\") FEATINFO(FILENAME(\"link.stp\") FMTNAME(\"STP\"))\n"
        << "    FEATDATA(CODE(0) SIZE(" << step.size() << ") DATA(\""
        << testSupport::payloadText(step) << "\")))\n"
        << "  SKETCH(NAME(\"sk\") MAT(1 0 0 0 0 1 0 0 0 0 1 0 0 0 20 1) SKETCHON(PLANE(\"Plane "
           "XY\")) LOOP(CIRCLE(POINT(10 10) RAD(5.0))))\n"
        << "  CUT(NAME(\"hole\") TYP(EXTRUDE) USED(\"sk\") PARAM(20.0 1.0 0.0))\n"
        << "))\n";
    const std::string command = "cd '" + work.string() + "' && " + std::string(VORMNX_NXHOST) +
                                " convert linked.kv3 --target '" + (work / "out").string() +
                                "' 2>&1";
    for (int attempt = 1; attempt <= 2; ++attempt) {
        const runS run = testSupport::runShellCommand(command);
        const std::string& output = run.output;
        ASSERT_EQ(run.exitCode, 0) << attempt << ": " << output;
        EXPECT_TRUE(contains(output, "[1/1] linked.kv3 ... ok: ")) << attempt << ": " << output;
    }
    const double volume = partVolume((work / "out" / "linked.prt").string());
    EXPECT_NEAR(volume, 8000.0 - 25.0 * M_PI * 20.0, 1e-6 * 8000.0)
        << "the cube of the STEP file with the hole through it";
}

TEST_F(nxhostConvertTest, exportFormatsAreCheckedFirstAndAFailedExportFailsTheFile) {
    const fs::path target = m_target.path();
    const runS usage = runHost("convert " + fixture("plate.kv3") + " --target " + target.string() +
                               " --export stl,igs");
    EXPECT_EQ(usage.exitCode, 2) << usage.output;
    EXPECT_TRUE(contains(usage.output, "unbekanntes Exportformat 'igs'")) << usage.output;
    EXPECT_FALSE(fs::exists(target / "plate.prt")) << "nothing is converted";

    // A folder where the STEP file goes makes the STEP export fail.
    fs::create_directories(target / "plate.step");
    const runS run = runHost("convert " + fixture("plate.kv3") + " --target " + target.string() +
                             " --export stl,step,jpg");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_TRUE(contains(run.output, "[1/1] plate.kv3 ... fehlgeschlagen (")) << run.output;
    EXPECT_TRUE(contains(run.output, "plate.kv3: Fehler: Export von ")) << run.output;
    // The part file written stays, and is listed with the exports written.
    EXPECT_TRUE(
        contains(run.output, "\n  geschriebene Dateien: " + (target / "plate.prt").string() +
                                 ", plate.stl, plate.jpg\n"))
        << run.output;
    EXPECT_TRUE(fs::is_regular_file(target / "plate.prt"));
    EXPECT_TRUE(fs::is_regular_file(target / "plate.stl"));
    EXPECT_TRUE(fs::is_directory(target / "plate.step"));
}

} // namespace
