// The path service contract, run against both services the plug-in may end up with: its own
// local service and the core library's. Both must give the same answers.

#include "runtime/base/KivoStartupLoader.h"
#include "runtime/com/mzComPathC.h"
#include "runtime/com/mzComStringC.h"
#include "runtime/com/pathFallbackImplC.h"
#include "runtime/com/stringFallbackImplC.h"

#include "kivoCoreTestAccess.h"
#include "stringServiceProbe.h"
#include "testSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// The core library's service, bound once per process.
mzIPathService* corePathService() {
    // The static is built at the first call, so tests that run with the local service do not
    // trigger the binding.
    static coreServiceT<mzIPathService> service(u"KivoCore", "getPathService");
    return service.get(nullptr, productFolderLoader());
}

// Widens byte by byte without decoding, which is right for ASCII paths only; the temporary
// folder's path has to be ASCII as well. fsPath narrows the same way back.
std::u16string servicePath16(const std::filesystem::path& path) {
    const std::string text = path.string();
    return std::u16string(text.begin(), text.end());
}

std::filesystem::path fsPath(const std::u16string& text) {
    return std::filesystem::path(std::string(text.begin(), text.end()));
}

// A path service at its interface. Paths made through the probe are released with it.
class pathServiceProbeC {
public:
    // The name "local" selects the plug-in's own service, and any other name selects the core
    // library's. Both are then used through mzIPathService2, obtained by a query.
    explicit pathServiceProbeC(const std::string& implementation) {
        mzIPathService* service = nullptr;
        if (implementation == "local") {
            service = pathFallback();
        } else {
            service = corePathService();
            // Only this branch adds a reference, so that the single Release at the end of the
            // constructor balances both branches.
            service->AddRef();
        }
        mzComPtrT<mzIPathService2> extended;
        EXPECT_EQ(service->QueryInterface(mzIIDSOf<mzIPathService2>(), extended), 0U);
        m_service = extended.get();
        // The raw member takes a reference of its own, which the destructor gives back, so the
        // service outlasts the local cell and the Release below.
        m_service->AddRef();
        service->Release();
    }
    ~pathServiceProbeC() {
        // Paths go back before the service does, because releasing them still calls through
        // m_service.
        for (const mzPathHandle handle : m_paths) {
            (void)m_service->releasePath(handle);
        }
        m_service->Release();
    }
    // A copy would release the same paths and the same service reference a second time.
    pathServiceProbeC(const pathServiceProbeC&) = delete;
    pathServiceProbeC& operator=(const pathServiceProbeC&) = delete;

    mzIPathService2* operator->() const { return m_service; }

    mzPathHandle path(const std::u16string& text) {
        mzPathHandle made = 0;
        // The text object is a temporary that lives to the end of this statement, so its handle is
        // good for this call only.
        EXPECT_EQ(m_service->createPath(mzComStringC(text.c_str()).handle(), &made), 0U);
        return keep(made);
    }
    // Hands a path to the probe for release in the destructor. Zero passes through unrecorded, so
    // an operation's result can be given directly; a real handle must be kept only once and not be
    // released by hand as well.
    mzPathHandle keep(mzPathHandle handle) {
        if (handle != 0) {
            m_paths.push_back(handle);
        }
        return handle;
    }
    // The text of a path, "<none>" for no path.
    std::u16string text(mzPathHandle handle) {
        if (handle == 0) {
            return u"<none>";
        }
        mzStringHandle out = 0;
        EXPECT_EQ(m_service->toString(handle, &out), 0U);
        // The text made by toString belongs to the caller; adopting it lets the temporary release
        // it after its units have been copied out.
        return mzComStringC::adoptHandle(out).toStdWString();
    }
    // A text answer, "<fail>" when the operation answered 1.
    static std::u16string answer(uint32_t status, mzStringHandle out) {
        // Adopted before the status is looked at, so a text handed out together with a failure is
        // owned too.
        mzComStringC owned = mzComStringC::adoptHandle(out);
        return status == 0 ? owned.toStdWString() : u"<fail>";
    }
    // A yes/no answer: "1", "0", "<fail>" when the operation answered 1.
    static std::u16string answer(uint32_t status, uint8_t out) {
        return status != 0 ? u"<fail>" : (out != 0 ? u"1" : u"0");
    }

private:
    mzIPathService2* m_service = nullptr;
    std::vector<mzPathHandle> m_paths;
};

using pathProbeT = pathServiceProbeC;

class mzIPathServiceContract : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        // Text handles pass between mzComStringC and the path service, so the core library's run
        // needs a process whose string service is the core library's own. A skip in SetUp keeps
        // the test body from running, and no probe is built.
        if (GetParam() != "local" && getStringService() != kivoCoreTestAccess::stringService()) {
            GTEST_SKIP() << "the process's texts are not the core library's";
        }
    }

    std::u16string entry(const std::string& name) const {
        return servicePath16(m_folder.file(name));
    }

    // GoogleTest builds a new fixture for each test and parameter, so files made by one test are
    // not seen by another.
    testSupport::tempFolderC m_folder;
};

using textOperationT = uint32_t (mzIPathService::*)(mzPathHandle, mzStringHandle*);
using pathOperationT = uint32_t (mzIPathService::*)(mzPathHandle, mzPathHandle*);
using questionT = uint32_t (mzIPathService::*)(mzPathHandle, uint8_t*);

std::u16string textResultOf(pathProbeT& p, textOperationT operation, const char16_t* path) {
    mzStringHandle out = 0;
    // The built-in ->* does not go through an overloaded arrow, so operator->() is called by name
    // to get the plain pointer that the member pointer is applied to.
    const uint32_t status = (p.operator->()->*operation)(p.path(path), &out);
    return pathProbeT::answer(status, out);
}

std::u16string pathResultOf(pathProbeT& p, pathOperationT operation, const char16_t* path) {
    mzPathHandle out = 0;
    const uint32_t status = (p.operator->()->*operation)(p.path(path), &out);
    // The new path is kept, and so released with the probe, only when the call answered 0;
    // otherwise out is not looked at.
    return status == 0 ? p.text(p.keep(out)) : u"<fail>";
}

// Takes a handle and not a text, so that a row can append to no path at all. The table expects the
// separator to follow the path: C:\temp takes a backslash, /tmp/x and the bare name out take a
// slash, and the rooted /etc/y replaces the path before it.
std::u16string appended(pathProbeT& p, mzPathHandle path, const char16_t* component) {
    mzPathHandle out = 0;
    const uint32_t status = p->append(path, mzComStringC(component).handle(), &out);
    return status == 0 ? p.text(p.keep(out)) : u"<fail>";
}

std::u16string withExtension(pathProbeT& p, const char16_t* path, const char16_t* extension) {
    const mzPathHandle handle = p.path(path);
    // Edits the path in place, unlike append, which makes a new one; therefore the same handle is
    // read afterwards.
    const uint32_t status = p->replaceExtension(handle, mzComStringC(extension).handle());
    return status == 0 ? p.text(handle) : u"<fail>";
}

struct pathCaseS {
    const char* m_label;
    // A plain function pointer: the lambdas of the table capture nothing and get the probe passed
    // in, so one table serves both services.
    std::u16string (*m_run)(pathProbeT& p);
    std::u16string m_expected;
};

// clang-format off
const pathCaseS kPathCases[] = {
    {"text of a path", [](pathProbeT& p) { return textResultOf(p, &mzIPathService::toString, u"C:\\temp\\a.txt"); }, u"C:\\temp\\a.txt"},
    {"extension", [](pathProbeT& p) { return textResultOf(p, &mzIPathService::extension, u"C:\\temp\\a.txt"); }, u"txt"},
    {"stem", [](pathProbeT& p) { return textResultOf(p, &mzIPathService::stem, u"C:\\temp\\a.txt"); }, u"a"},
    {"file name", [](pathProbeT& p) { return textResultOf(p, &mzIPathService::fileName, u"C:\\temp\\a.txt"); }, u"a.txt"},
    {"parent", [](pathProbeT& p) { return pathResultOf(p, &mzIPathService::parentPath, u"C:\\temp\\a.txt"); }, u"C:\\temp"},
    {"parent of a drive's folder", [](pathProbeT& p) { return pathResultOf(p, &mzIPathService::parentPath, u"C:\\temp"); }, u"C:\\"},
    {"parent of a root", [](pathProbeT& p) { return pathResultOf(p, &mzIPathService::parentPath, u"/"); }, u"/"},
    {"forward separators", [](pathProbeT& p) { return textResultOf(p, &mzIPathService::fileName, u"C:/temp/a.txt"); }, u"a.txt"},
    {"dot file has no extension", [](pathProbeT& p) { return textResultOf(p, &mzIPathService::extension, u"C:\\temp\\.profile"); }, u""},
    {"dot file is its own stem", [](pathProbeT& p) { return textResultOf(p, &mzIPathService::stem, u"C:\\temp\\.profile"); }, u".profile"},
    {"last dot counts", [](pathProbeT& p) { return textResultOf(p, &mzIPathService::extension, u"x.tar.gz"); }, u"gz"},
    {"extension given without dot", [](pathProbeT& p) { return withExtension(p, u"C:\\temp\\a.txt", u"log"); }, u"C:\\temp\\a.log"},
    {"extension given with dot", [](pathProbeT& p) { return withExtension(p, u"C:\\temp\\a.txt", u".log"); }, u"C:\\temp\\a.log"},
    {"extension removed", [](pathProbeT& p) { return withExtension(p, u"C:\\temp\\a.txt", u""); }, u"C:\\temp\\a"},
    {"append inserts the separator", [](pathProbeT& p) { return appended(p, p.path(u"C:\\temp"), u"a.txt"); }, u"C:\\temp\\a.txt"},
    {"append keeps forward separators", [](pathProbeT& p) { return appended(p, p.path(u"/tmp/x"), u"f"); }, u"/tmp/x/f"},
    {"append to a bare folder name", [](pathProbeT& p) { return appended(p, p.path(u"out"), u"plate.prt"); }, u"out/plate.prt"},
    {"append of a rooted component", [](pathProbeT& p) { return appended(p, p.path(u"/tmp/x"), u"/etc/y"); }, u"/etc/y"},
    {"append to the empty path", [](pathProbeT& p) { return appended(p, p.path(u""), u"a.txt"); }, u"a.txt"},
    {"append to no path", [](pathProbeT& p) { return appended(p, 0, u"a.txt"); }, u"<none>"},
    {"text of no path", [](pathProbeT& p) { mzStringHandle out = 0; const uint32_t status = p->toString(0, &out); return pathProbeT::answer(status, out); }, u""},
};
// clang-format on

TEST_P(mzIPathServiceContract, answersTheSharedTable) {
    // One probe serves the whole table, so the paths of all rows stay alive until the test ends.
    pathProbeT probe(GetParam());
    for (const pathCaseS& c : kPathCases) {
        EXPECT_EQ(c.m_run(probe), c.m_expected) << c.m_label;
    }
}

TEST_P(mzIPathServiceContract, copiesOutliveTheirSourceAndAssignmentsCopyTheText) {
    pathProbeT p(GetParam());
    // Not given to the probe, because the test releases it itself below; keeping it too would
    // release it twice.
    mzPathHandle source = 0;
    ASSERT_EQ(p->createPath(mzComStringC(u"C:\\temp\\a.txt").handle(), &source), 0U);
    mzPathHandle copy = 0;
    ASSERT_EQ(p->copyPath(source, &copy), 0U);
    p.keep(copy);
    EXPECT_EQ(p->releasePath(source), 0U);
    EXPECT_EQ(p.text(copy), u"C:\\temp\\a.txt");

    const mzPathHandle target = p.path(u"other");
    EXPECT_EQ(p->assignPath(target, copy), 0U);
    // Changes the copy to C:\temp\a.log after the assignment. A target that shared the copy's text
    // would now read a.log as well.
    EXPECT_EQ(p->replaceExtension(copy, mzComStringC(u"log").handle()), 0U);
    EXPECT_EQ(p.text(target), u"C:\\temp\\a.txt") << "the target holds a text of its own";
    // Assigning a path to itself must keep its text; clearing the target before reading the source
    // would lose it.
    EXPECT_EQ(p->assignPath(target, target), 0U);
    EXPECT_EQ(p.text(target), u"C:\\temp\\a.txt");
    // A start value that is no real handle: the call answers 0 and yet leaves the cell as it was.
    // For that reason the value is not given to keep.
    mzPathHandle none = 7;
    EXPECT_EQ(p->copyPath(0, &none), 0U);
    EXPECT_EQ(none, 7U) << "no path copies to nothing";
}

TEST_P(mzIPathServiceContract, questionsTellFilesFromFoldersAndMissingPaths) {
    ASSERT_TRUE(testSupport::writeFileBytes(m_folder.file("f.txt"), "x"));
    std::filesystem::create_directory(m_folder.file("d"));
    pathProbeT p(GetParam());
    struct questionCaseS {
        const char* label;
        questionT question;
        const char16_t* exists;
        const char16_t* file;
        const char16_t* folder;
        const char16_t* missing;
    };
    // clang-format off
    const questionCaseS cases[] = {
        {"exists",      &mzIPathService::exists,      u"1", u"1", u"1", u"0"},
        {"isFile",      &mzIPathService::isFile,      u"1", u"1", u"0", u"0"},
        {"isFolder",    &mzIPathService::isFolder,    u"1", u"0", u"1", u"0"},
        {"isDirectory", &mzIPathService::isDirectory, u"1", u"0", u"1", u"0"},
    };
    // clang-format on
    for (const questionCaseS& c : cases) {
        // Makes a new path for each question and folds status and cell into one text, so a refusal
        // cannot be mistaken for a no.
        auto ask = [&](const std::u16string& path) {
            uint8_t out = 0;
            const uint32_t status = (p.operator->()->*c.question)(p.path(path), &out);
            return pathProbeT::answer(status, out);
        };
        EXPECT_EQ(ask(entry("f.txt")), c.file) << c.label << " of a file";
        EXPECT_EQ(ask(entry("d")), c.folder) << c.label << " of a folder";
        EXPECT_EQ(ask(entry("missing")), c.missing) << c.label << " of a missing path";
        uint8_t out = 0;
        // No path is an ordinary no, not a failure: the expected answer is "0" and not "<fail>".
        const uint32_t status = (p.operator->()->*c.question)(0, &out);
        EXPECT_EQ(pathProbeT::answer(status, out), u"0") << c.label << " of no path";
    }
}

TEST_P(mzIPathServiceContract, fileOperationsAnswerWhetherTheyDidTheirWork) {
    ASSERT_TRUE(testSupport::writeFileBytes(m_folder.file("f.txt"), "content"));
    std::filesystem::create_directories(m_folder.file("full/inner"));
    ASSERT_TRUE(testSupport::writeFileBytes(m_folder.file("full/inner/g"), "x"));
    pathProbeT p(GetParam());
    // Three outcomes are told apart: "1" for work done, "0" for nothing to do, such as a folder
    // that exists already, and "<fail>" for a refusal.
    auto operation = [&](questionT op, const std::string& name) {
        uint8_t out = 0;
        const uint32_t status = (p.operator->()->*op)(p.path(entry(name)), &out);
        return pathProbeT::answer(status, out);
    };
    auto copied = [&](const std::string& from, const std::string& to) {
        uint8_t out = 0;
        // The source is a path handle but the target is a plain text, so the two are built
        // differently.
        const uint32_t status =
            p->copyTo(p.path(entry(from)), mzComStringC(entry(to).c_str()).handle(), &out);
        return pathProbeT::answer(status, out);
    };
    EXPECT_EQ(copied("f.txt", "g.txt"), u"1");
    EXPECT_EQ(testSupport::readFileBytes(m_folder.file("g.txt")), "content");
    EXPECT_EQ(copied("missing", "h.txt"), u"<fail>");
    EXPECT_FALSE(std::filesystem::exists(m_folder.file("h.txt")));

    EXPECT_EQ(operation(&mzIPathService::createDirectory, "d"), u"1");
    EXPECT_EQ(operation(&mzIPathService::isDirectory, "d"), u"1");
    EXPECT_EQ(operation(&mzIPathService::createDirectory, "d"), u"0") << "it exists already";
    // Only one level is made per call: the parent "no" does not exist, so the call fails and does
    // not create it on the way.
    EXPECT_EQ(operation(&mzIPathService::createDirectory, "no/such"), u"<fail>");

    EXPECT_EQ(operation(&mzIPathService::remove, "g.txt"), u"1");
    EXPECT_FALSE(std::filesystem::exists(m_folder.file("g.txt")));
    EXPECT_EQ(operation(&mzIPathService::remove, "g.txt"), u"0") << "nothing left to remove";
    EXPECT_EQ(operation(&mzIPathService::remove, "full"), u"<fail>")
        << "a folder with entries is never removed with them";
    EXPECT_TRUE(std::filesystem::exists(m_folder.file("full/inner/g")));
    // Emptied directly through the standard library, so that the next call meets a folder without
    // entries.
    std::filesystem::remove(m_folder.file("full/inner/g"));
    EXPECT_EQ(operation(&mzIPathService::remove, "full/inner"), u"1") << "an empty folder";
    EXPECT_FALSE(std::filesystem::exists(m_folder.file("full/inner")));
}

// A component longer than the file system takes: the file system cannot answer, so every
// operation that asks it answers 1 and none throws.
TEST_P(mzIPathServiceContract, aComponentTooLongForTheFileSystemAnswersOneFromEveryOperation) {
    ASSERT_TRUE(testSupport::writeFileBytes(m_folder.file("f.txt"), "content"));
    pathProbeT p(GetParam());
    // 300 characters exceed the 255 that common file systems allow for one component, while the
    // folder in front of it does exist.
    const std::u16string tooLong = entry(std::string(300, 'n'));
    struct operationCaseS {
        const char* label;
        questionT operation;
    };
    const operationCaseS cases[] = {
        {"exists", &mzIPathService::exists},
        {"isFile", &mzIPathService::isFile},
        {"isFolder", &mzIPathService::isFolder},
        {"isDirectory", &mzIPathService::isDirectory},
        {"remove", &mzIPathService::remove},
        {"createDirectory", &mzIPathService::createDirectory},
    };
    for (const operationCaseS& c : cases) {
        // 7 is neither of the two answers, so a cell that was written in spite of the failure
        // shows.
        uint8_t out = 7;
        // Starts as success, so an operation that throws before the assignment also fails the
        // check for 1.
        uint32_t status = 0;
        EXPECT_NO_THROW(status = (p.operator->()->*c.operation)(p.path(tooLong), &out)) << c.label;
        EXPECT_EQ(status, 1U) << c.label;
        EXPECT_EQ(out, 7U) << c.label << " gives no answer";
    }
    uint8_t copied = 7;
    const mzComStringC target(tooLong.c_str());
    // The long name is tried first as the target, then as the source; both calls share one cell,
    // which must hold 7 after the second.
    EXPECT_EQ(p->copyTo(p.path(entry("f.txt")), target.handle(), &copied), 1U);
    EXPECT_EQ(p->copyTo(p.path(tooLong), mzComStringC(entry("g.txt").c_str()).handle(), &copied),
              1U);
    EXPECT_EQ(copied, 7U);
    mzPathHandle resolved = 0;
    EXPECT_NO_THROW(EXPECT_EQ(p->canonical(p.path(tooLong), &resolved), 1U));
    // A failed call must leave the cell at 0, and keep lets 0 pass without recording it.
    EXPECT_EQ(p.keep(resolved), 0U);
}

TEST_P(mzIPathServiceContract, canonicalResolvesRelativeParts) {
    std::filesystem::create_directory(m_folder.file("d"));
    pathProbeT p(GetParam());
    // The tail is joined with backslashes onto a path that uses slashes, so the service must take
    // both as separators. The expected value is resolved by the standard library as well, because
    // the temporary folder itself may lie behind a symbolic link.
    const std::u16string dotted = entry("d") + u"\\..\\d";
    EXPECT_EQ(pathResultOf(p, &mzIPathService::canonical, dotted.c_str()),
              servicePath16(std::filesystem::canonical(m_folder.file("d"))));
}

TEST_P(mzIPathServiceContract, temporaryNamesAreFilesOfTheTemporaryFolder) {
    testSupport::scopedEnvironmentC tmp("TMP", m_folder.path().string());
    pathProbeT p(GetParam());
    // tempDirectory and makeTempFileName write into a path that exists already, so an empty one is
    // made for them first.
    const mzPathHandle folder = p.path(u"");
    EXPECT_EQ(p->tempDirectory(folder), 0U);
    EXPECT_EQ(p.text(folder), servicePath16(m_folder.path()));

    const mzPathHandle name = p.path(u"");
    EXPECT_EQ(p->makeTempFileName(name, mzComStringC("nx").handle(), mzComStringC("prt").handle()),
              0U);
    const std::filesystem::path made = fsPath(p.text(name));
    EXPECT_EQ(made.parent_path(), m_folder.path());
    EXPECT_EQ(made.extension(), ".prt");
    EXPECT_EQ(made.filename().string().rfind("nx", 0), 0U);
    struct stat status {};
    // Giving the name also creates the file, so the name is taken from then on. The struct keyword
    // above is needed because stat names a function too.
    ASSERT_EQ(stat(made.c_str(), &status), 0) << "the file exists when its name is given";
    // The mask drops the file type bits; what remains must be read and write for the owner and
    // nothing for others.
    EXPECT_EQ(status.st_mode & 0777, 0600U);

    // The probe was built before this change and still has to fail, so the service must look at
    // TMP when it is called and not remember the earlier folder.
    testSupport::scopedEnvironmentC missing("TMP", m_folder.file("missing").string());
    // Starts with a text of its own, to show that a failed call does not touch the path.
    const mzPathHandle failed = p.path(u"kept");
    EXPECT_EQ(p->makeTempFileName(failed, mzComStringC("nx").handle(), mzComStringC("").handle()),
              1U);
    EXPECT_EQ(p.text(failed), u"kept");
}

// GoogleTest accepts only letters, digits and underscores in these names, so "core library" with
// its blank needs another spelling.
std::string pathServiceName(const testing::TestParamInfo<std::string>& param) {
    return param.param == "local" ? "local" : "coreLibrary";
}

// The strings matter: SetUp and the probe compare them with "local" and treat other values as the
// core library.
INSTANTIATE_TEST_SUITE_P(bothServices, mzIPathServiceContract,
                         testing::Values(std::string("local"), std::string("core library")),
                         pathServiceName);

} // namespace
