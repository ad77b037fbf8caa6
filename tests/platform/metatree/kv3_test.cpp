// Tests of the kv3 tool, run as a program: exit codes, the FILE:LINE:COLUMN report, the
// printed tree and the usage text.
#include "metaTreeTestSupport.h"

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>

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

// The reader gives a large file's text back while it parses; errors far into the file are
// still located by line and column.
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
