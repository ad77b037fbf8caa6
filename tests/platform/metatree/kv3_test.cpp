// Tests of the kv3 tool, run as a program: exit codes, the FILE:LINE:COLUMN report, the
// printed tree and the usage text.
#include "metaTreeTestSupport.h"

#include "assemblyModelGeneratorC.h"

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace metatree {
namespace {

using testing::dataPath;
using testSupport::readFileBytes;

struct runC {
    int status;
    std::string out;
    std::string err;
};

// Runs kv3 with the arguments (each quoted for the shell; no argument holds a quote).
runC runKv3(const std::vector<std::string>& arguments) {
    testSupport::tempFolderC output;
    std::string command = std::string("'") + VORMNX_KV3_PATH + "'";
    for (const std::string& argument : arguments) {
        command += " '" + argument + "'";
    }
    command += " >'" + output.file("out").string() + "' 2>'" + output.file("err").string() + "'";
    int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFileBytes(output.file("out")),
            readFileBytes(output.file("err"))};
}

class kv3Tool : public ::testing::Test {
protected:
    std::string write(const std::string& name, const std::string& content) {
        testSupport::writeFileBytes(m_folder.file(name), content);
        return m_folder.file(name).string();
    }

    testSupport::tempFolderC m_folder;
};

TEST_F(kv3Tool, checksAFile) {
    std::string valid = write("valid.kv3", "A(\n  B(1 2)\n)\n");
    std::string invalid = write("invalid.kv3", "A(\n  B(1 2)\n  C(\n");
    std::string empty = write("empty.kv3", "");
    std::string missing = m_folder.file("missing.kv3").string();
    struct caseC {
        std::string file;
        int status;
        std::string err;
    };
    const caseC cases[] = {
        {valid, 0, ""},
        {empty, 0, ""},
        {invalid, 1, invalid + ":4:1: expected ')' to close C opened at line 3\n"},
        {missing, 1, missing + ": cannot open the file: No such file or directory\n"},
    };
    for (const caseC& c : cases) {
        runC run = runKv3({"check", c.file});
        EXPECT_EQ(run.status, c.status) << c.file;
        EXPECT_EQ(run.out, "") << c.file;
        EXPECT_EQ(run.err, c.err) << c.file;
    }
}

// Only regular files are read, and to their end: a FIFO or a folder in the file's place gets an
// error at once instead of a hang, and a file that reports size 0 but has content (as those of
// /proc do) is read, not taken as empty.
TEST_F(kv3Tool, readsOnlyRegularFilesAndThemToTheirEnd) {
    std::string fifo = m_folder.file("fifo.kv3").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string folder = m_folder.file("folder.kv3").string();
    std::filesystem::create_directory(folder);
    struct caseC {
        std::string file;
        std::string err;
    };
    const caseC cases[] = {
        {fifo, fifo + ": cannot read the file: not a regular file\n"},
        {folder, folder + ": cannot read the file: not a regular file\n"},
        {"/proc/self/status", "/proc/self/status:1:5: expected white space between nodes\n"},
    };
    for (const caseC& c : cases) {
        runC run = runKv3({"check", c.file});
        EXPECT_EQ(run.status, 1) << c.file;
        EXPECT_EQ(run.err, c.err) << c.file;
    }
}

// Runs `kv3 check FILE` and reads its peak resident memory (through peak_memory_run).
struct measuredRunC {
    int status;
    std::string err;
    long peakKilobytes;
};

measuredRunC checkMeasured(const std::string& file) {
    testSupport::tempFolderC output;
    const std::string peak = output.file("peak").string();
    const std::string err = output.file("err").string();
    const std::string command = std::string("'") + VORMNX_PEAK_RUN_PATH + "' '" + peak + "' '" +
                                VORMNX_KV3_PATH + "' check '" + file + "' >/dev/null 2>'" + err +
                                "'";
    const int status = std::system(command.c_str());
    const std::string kilobytes = readFileBytes(peak);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFileBytes(err),
            kilobytes.empty() ? -1 : std::stol(kilobytes)};
}

// Files made to exhaust the reader get their error (or their right answer) with the peak memory
// of the process staying within a bound: the file's own pages and what the format's limits and
// the node budget allow beside them.
TEST_F(kv3Tool, checksHostileFilesWithinBoundedMemory) {
    const long base = 128 * 1024; // the program and its sanitizer runtime, in KiB
    // One token past the default budget of its size, all on one line.
    std::string dense;
    const std::size_t tokens = (std::size_t{2} << 20) + 1;
    dense.reserve(2 * tokens);
    for (std::size_t i = 0; i < tokens; ++i) {
        dense += "a ";
    }
    struct caseC {
        const char* label;
        std::string file;
        int status;
        std::string err; // after "FILE:"
        long kilobytes;  // above base
    };
    const caseC cases[] = {
        {"a 100 MB string", write("string.kv3", "S(\"" + std::string(100 << 20, 'x') + "\")"), 1,
         "1:3: a string longer than 64 MiB\n", 100 * 1024},
        {"a number of 10^6 digits", write("digits.kv3", "N(" + std::string(1000000, '7') + ")"), 1,
         "1:3: number out of range '" + std::string(40, '7') + "'\n", 16 * 1024},
        {"a payload claiming 2 GiB",
         write("payload.kv3", "BLOB(CODE(0) SIZE(2147483647) DATA(\"om9z\"))"), 0, "", 16 * 1024},
        {"a line of more one-character tokens than the default budget", write("dense.kv3", dense),
         1, "1:4194305: too many nodes: more than 2097152 for a text of this size\n", 96 * 1024},
    };
    for (const caseC& c : cases) {
        measuredRunC run = checkMeasured(c.file);
        EXPECT_EQ(run.status, c.status) << c.label;
        EXPECT_EQ(run.err, c.err.empty() ? "" : c.file + ":" + c.err) << c.label;
        EXPECT_LT(run.peakKilobytes, base + c.kilobytes) << c.label;
        std::filesystem::remove(c.file);
    }
}

// However large its file, no model takes more than the most nodes any model may have
// (33,554,432, some 0.93 GB), what its names take beside its nodes counted among them (a node
// for each 24 bytes): a file of one empty name node a line, four bytes a node, which the budget
// of one node per 4 bytes of text would let grow with the file, is refused at the first node
// past the most, in its line; a file of distinct names, each a name node of its own, is refused
// where the names' memory runs out, past eight million names of eight characters; both within
// that memory.
TEST_F(kv3Tool, refusesAModelPastTheMostNodesAnyModelMayHave) {
    const long base = 128 * 1024; // the program and its sanitizer runtime, in KiB
    const std::uint64_t most = std::uint64_t{1} << 25;
    struct caseC {
        const char* label;
        std::uint64_t lines;
        std::string (*line)(std::uint64_t);
        std::uint64_t leastRefusedLine;
        std::string err; // after "FILE:LINE:"
    };
    const caseC cases[] = {
        {"empty name nodes", most + 1, [](std::uint64_t) { return std::string("A()\n"); }, most + 1,
         "1: too many nodes: more than 33554432, the most one model may have\n"},
        {"distinct names of eight characters", 9000000,
         [](std::uint64_t i) {
             std::string name(8, 'a');
             for (char& letter : name) {
                 letter = static_cast<char>('a' + i % 26);
                 i /= 26;
             }
             return name + "()\n";
         },
         8000000,
         "1: too many nodes: more than 33554432, each 24 bytes of the model's names, long "
         "strings and variants counted as a node, the most one model may have\n"},
    };
    for (const caseC& c : cases) {
        const std::string file = (m_folder.file("most.kv3")).string();
        {
            std::ofstream out(file, std::ios::binary);
            std::string block;
            for (std::uint64_t i = 0; i < c.lines; ++i) {
                block += c.line(i);
                if (block.size() >= (std::size_t{1} << 16) || i + 1 == c.lines) {
                    out << block;
                    block.clear();
                }
            }
        }
        measuredRunC run = checkMeasured(file);
        EXPECT_EQ(run.status, 1) << c.label;
        const std::size_t lineAt = run.err.find(':', file.size() + 1);
        ASSERT_EQ(run.err.rfind(file + ":", 0), 0u) << c.label << ": " << run.err;
        ASSERT_NE(lineAt, std::string::npos) << c.label << ": " << run.err;
        const std::uint64_t refusedLine = std::stoull(run.err.substr(file.size() + 1));
        EXPECT_GE(refusedLine, c.leastRefusedLine) << c.label;
        EXPECT_LE(refusedLine, c.lines) << c.label;
        EXPECT_EQ(run.err.substr(lineAt + 1), c.err) << c.label;
        EXPECT_LT(run.peakKilobytes, base + 1300 * 1024) << c.label;
        std::filesystem::remove(file);
    }
}

// The reader reads a large file a window at a time; errors far into the file are still
// located by line and column.
TEST_F(kv3Tool, locatesErrorsFarIntoALargeFile) {
    std::string lines;
    for (int i = 0; i < 150000; ++i) {
        lines += "  A(1 2 3)\n";
    }
    std::string badNumber = write("number.kv3", "ROOT(\n" + lines + "  B(1.2.3)\n)\n");
    std::string unclosed = write("unclosed.kv3", "ROOT(\n" + lines);
    struct caseC {
        std::string file;
        std::string err;
    };
    const caseC cases[] = {
        {badNumber, badNumber + ":150002:5: invalid number '1.2.3'\n"},
        {unclosed, unclosed + ":150002:1: expected ')' to close ROOT opened at line 1\n"},
    };
    for (const caseC& c : cases) {
        runC run = runKv3({"check", c.file});
        EXPECT_EQ(run.status, 1) << c.file;
        EXPECT_EQ(run.err, c.err) << c.file;
    }
}

TEST_F(kv3Tool, printsTheTreeOneNodePerLine) {
    std::string file = write("model.kv3", "# comment\nPART(NAME(\"p\") POINT(1 2.50 3)) END");
    runC run = runKv3({"print", file});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "PART(\n  NAME(\"p\")\n  POINT(1 2.5 3)\n)\nEND\n");
    EXPECT_EQ(run.err, "");

    runC fixture = runKv3({"print", dataPath("format.kv3").string()});
    EXPECT_EQ(fixture.out, readFileBytes(dataPath("format.kv3")));

    std::string invalid = write("bad.kv3", "PART(NAME(\"p\") 1.2.3)");
    runC failed = runKv3({"print", invalid});
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.out, "");
    EXPECT_EQ(failed.err, invalid + ":1:16: invalid number '1.2.3'\n");
}

TEST_F(kv3Tool, printsALargeModelWhole) {
    std::string text = metatreeBench::assemblyModelGeneratorC(1).generate(1 << 20).neutralText;
    std::string file = write("large.kv3", text);
    testing::treeGuardC tree(testing::parseOrFail(text));
    runC run = runKv3({"print", file});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, testing::render(tree.get(), 1));
    EXPECT_EQ(run.err, "");
}

TEST_F(kv3Tool, keepsTheExampleModelsValid) {
    for (const auto& entry : std::filesystem::directory_iterator(VORMNX_EXAMPLES_DIR)) {
        if (entry.path().extension() != ".kv3") {
            continue;
        }
        runC run = runKv3({"check", entry.path().string()});
        EXPECT_EQ(run.status, 0) << entry.path() << ": " << run.err;
    }
}

TEST_F(kv3Tool, explainsItsUsage) {
    runC help = runKv3({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Usage: kv3 check FILE\n       kv3 print FILE\n"), std::string::npos);
    EXPECT_NE(help.out.find("FILE:LINE:COLUMN: message"), std::string::npos);
    EXPECT_NE(help.out.find("Exit status: 0 valid, 1 invalid or unreadable file, 2 wrong usage"),
              std::string::npos);
    struct caseC {
        std::vector<std::string> arguments;
        std::string message;
    };
    const caseC cases[] = {
        {{}, "kv3: no command given\n"},
        {{"lint", "x.kv3"}, "kv3: unknown command 'lint'\n"},
        {{"check"}, "kv3: no FILE given\n"},
        {{"print", "a.kv3", "b.kv3"}, "kv3: more than one FILE given\n"},
    };
    for (const caseC& c : cases) {
        runC run = runKv3(c.arguments);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_EQ(run.out, "") << c.message;
        EXPECT_EQ(run.err.rfind(c.message, 0), 0u) << run.err;
        EXPECT_NE(run.err.find("Usage: kv3 check FILE"), std::string::npos) << c.message;
    }
}

} // namespace
} // namespace metatree
