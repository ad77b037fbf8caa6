// Tests of "ConvertFile" as the catalogue calls it: the format table, the checks of the source
// and target paths, unloadable models (with the parser's place and reason) with and without
// batch mode, files that hold no part, the build's failure with the failing node's place and its
// retry, success only for a part on disk, the native check-in's calls and errors, batch mode's
// tidying of parts, and "nativeCheckIn".

#include "host/conversionSteps.h"

#include "buildercommon/readCreationOptions.h"

#include "vormlib/ugpart.h"

#include "hostFixture.h"

#include "model/doc/mDocumentCreationOptionSettingsC.h"
#include "model/doc/mDocumentCreationOptionsC.h"
#include "model/meta/metaObjectC.h"
#include "model/meta/metaObjectInterfaceHlpGlbC.h"

#include "kivocat/Driver.h"
#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"

#include "NXOpen/PartCollection.h"
#include "NXOpen/PartLoadStatus.h"
#include "NXOpen/Session.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace hostTest;
using kivocat::variantC;
namespace driver = kivocat::driver;
namespace testctl = kivocat::testctl;

namespace fs = std::filesystem;

// The line of the BASE node in blockModel's text.
constexpr int kBlockBaseLine = 9;

// A 20 x 10 x 5 block named stem (file stem.prt) whose BASE "body" extrudes the sketch named
// used (the block's sketch is "sk1").
std::string blockModel(const std::string& stem, const std::string& used) {
    return "PART(\n"
           "  NAME(\"" +
           stem +
           "\")\n"
           "  CREAOPTS(CREAOPTSETS(CREAOPTSET(KEY(\"FILENAME\") VAL(\"" +
           stem +
           ".prt\"))))\n"
           "  ITEMS(\n"
           "    PLANE(NAME(\"XY\") TYP(XY) MAT(1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1))\n"
           "    SKETCH(NAME(\"sk1\") MAT(1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1) SKETCHON(PLANE(\"XY\"))\n"
           "      LOOP(LINE(POINT(0 0) POINT(20 0)) LINE(POINT(20 0) POINT(20 10))\n"
           "           LINE(POINT(20 10) POINT(0 10)) LINE(POINT(0 10) POINT(0 0))))\n"
           "    BASE(NAME(\"body\") TYP(EXTRUDE) USED(\"" +
           used +
           "\") PARAM(5.0 0.0 0.0))\n"
           "  )\n"
           ")\n";
}

// The volumes of the bodies of the saved part file, opened anew after every part is closed.
std::vector<double> savedVolumes(const std::string& partFile) {
    // Closing everything first makes OpenBase read the file from disk instead of finding the part
    // in the session, so the volumes are those that were saved. Part pointers a caller still holds
    // are dead afterwards.
    NXOpen::PartCollection* parts = NXOpen::Session::GetSession()->Parts();
    parts->CloseAll(true);
    NXOpen::PartLoadStatus* status = nullptr;
    NXOpen::BasePart* reopened = parts->OpenBase(partFile, &status);
    delete status;
    std::vector<double> volumes;
    for (const nxstandin::inspect::bodyInfoC& body : nxstandin::inspect::bodies(reopened->Tag())) {
        volumes.push_back(body.volume);
    }
    // Leaves the session without parts, so the reopened file cannot disturb a later conversion.
    parts->CloseAll(true);
    return volumes;
}

class convertFileTest : public hostFixtureC {
protected:
    void SetUp() override {
        hostFixtureC::SetUp();
        start();
    }

    std::string file(const std::string& name) const { return (m_setup.path() / name).string(); }
    // Answers the full path, ready for request. Loops call it again under the same name with a new
    // text for each case.
    std::string writeModel(const std::string& name, const std::string& text) const {
        EXPECT_TRUE(testSupport::writeFileBytes(file(name), text));
        return file(name);
    }
    // A saved NX part file, not loaded.
    std::string writePart(const std::string& name) const {
        // The part is closed again so that the conversion has to open it itself; whether a part
        // was loaded before decides whether batch mode closes it.
        NXOpen::BasePart* part = parts()->NewBase(file(name), NXOpen::BasePart::UnitsMillimeters);
        delete part->Save(false, false);
        part->Close(false, true);
        return file(name);
    }
    static NXOpen::PartCollection* parts() { return NXOpen::Session::GetSession()->Parts(); }

    // A request as the catalogue's driver builds it. For META3DV2 the target is a folder and may
    // be empty; the NATIVE tests pass a file path there.
    static variantC request(const std::u16string& command, const std::string& source,
                            const std::string& target, bool batched) {
        return driver::convertRequest(command, kivocat::fromUtf8(source), kivocat::fromUtf8(target),
                                      batched);
    }
    // The call itself must succeed even when the conversion fails: a failure is the answer 0 with
    // its text under "errors" in the same dictionary, which errorsOf reads afterwards.
    static int32_t convert(const variantC& dictionary) {
        const testctl::callResultS answer = driver::appCall(u"ConvertFile", {dictionary});
        EXPECT_EQ(answer.status, 0U);
        return answer.result.i4();
    }
    // The request's "errors", or "(none)" when it has none.
    static std::string errorsOf(const variantC& dictionary) {
        // Asking for the key first keeps a request without "errors" apart from one whose text is
        // empty.
        if (!testctl::call(dictionary, u"Exists", {variantC(u"errors")}).result.boolean()) {
            return "(none)";
        }
        return kivocat::toUtf8(
            testctl::call(dictionary, u"Item", {variantC(u"errors")}).result.text());
    }
    // Compares whole log entries, which may contain line breaks themselves, as the "bad\n" of the
    // check-in test does. The entries are those of the test so far, so a check that a warning is
    // absent has to come before the step that logs it.
    bool warnedAbout(const std::string& text) const {
        for (const std::string& line : linesAt(5000)) {
            if (line == "Creation Warning: " + text) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(convertFileTest, refusesRequestsWithoutAKnownFormat) {
    // Built by hand, because request puts a command into every dictionary.
    const testctl::lookupS noCommand = testctl::createObject("scripting.dictionary");
    (void)testctl::call(noCommand.object, u"Add", {variantC(u"source"), variantC(u"x.kv3")});
    // request takes only text as a command, so the command of an ordinary request is taken out and
    // put back as the number 7. Only its type is then at fault.
    const variantC numeric = request(u"META3DV2", file("x.kv3"), "", true);
    (void)testctl::call(numeric, u"Remove", {variantC(u"command")});
    (void)testctl::call(numeric, u"Add", {variantC(u"command"), variantC(7)});
    struct caseS {
        const char* name;
        variantC dictionary;
        std::string errors;
    };
    // The file x.kv3 is never written. That the errors speak of the format and not of a missing
    // source shows that the format is checked before the path. The lower-case row shows that the
    // name must match in case.
    const caseS cases[] = {
        {"no command", noCommand.object, "Formatangabe konnte nicht gelesen werden."},
        {"not a text", numeric, "Formatangabe konnte nicht gelesen werden."},
        {"empty", request(u"", file("x.kv3"), "", true),
         "Formatangabe konnte nicht gelesen werden."},
        {"lower case", request(u"meta3dv2", file("x.kv3"), "", true),
         "Angefordertes Ausgabeformat \"meta3dv2\" wird nicht unterstützt"},
        {"STEP", request(u"STEP", file("x.kv3"), "", true),
         "Angefordertes Ausgabeformat \"STEP\" wird nicht unterstützt"},
    };
    for (const caseS& c : cases) {
        EXPECT_EQ(convert(c.dictionary), 0) << c.name;
        EXPECT_EQ(errorsOf(c.dictionary), c.errors) << c.name;
    }
}

TEST_F(convertFileTest, namesAMissingSourceOrTargetFolder) {
    // The content hardly matters here: the rows that use this file fail on the target folder,
    // before anything is built.
    const std::string model = writeModel("plate.kv3", "PART(NAME(\"plate\"))\n");
    const std::string missingModel = file("missing.kv3");
    const std::string missingFolder = file("no-such-folder");
    struct caseS {
        std::u16string command;
        std::string source;
        std::string target;
        std::string errors;
    };
    // Each row has one fault. A folder as source is refused for both formats, /dev/null exists but
    // is no regular file, and a target that is itself a file is reported like a folder that is
    // missing.
    const caseS cases[] = {
        {u"META3DV2", missingModel, "", "Quelldatei \"" + missingModel + "\" nicht gefunden"},
        {u"META3DV2", m_setup.path().string(), "",
         "Quelle \"" + m_setup.path().string() + "\" ist ein Ordner, keine Datei"},
        {u"NATIVE", m_setup.path().string(), "",
         "Quelle \"" + m_setup.path().string() + "\" ist ein Ordner, keine Datei"},
        {u"META3DV2", "/dev/null", "",
         "Quelle \"/dev/null\" ist keine gewöhnliche Datei (eine Pipe, ein Gerät oder ein "
         "Socket)"},
        {u"META3DV2", model, missingFolder, "Zielordner \"" + missingFolder + "\" nicht gefunden"},
        {u"META3DV2", model, model, "Zielordner \"" + model + "\" nicht gefunden"},
        {u"NATIVE", file("missing.prt"), "",
         "Quelldatei \"" + file("missing.prt") + "\" nicht gefunden"},
    };
    for (const caseS& c : cases) {
        const variantC dictionary = request(c.command, c.source, c.target, true);
        EXPECT_EQ(convert(dictionary), 0) << c.source << " " << c.target;
        EXPECT_EQ(errorsOf(dictionary), c.errors);
    }
}

// The catalogue's warning names the source when the request is not batched; the error text
// says what went wrong: a model that does not parse is no file that cannot be opened.
TEST_F(convertFileTest, anUnloadableModelFailsWithItsTextAndWarnsUnlessBatched) {
    const std::string broken = writeModel("broken.kv3", "PART(\n  NAME(\"x\"\n");
    // An existing file NX cannot open as a part, on the native road.
    const std::string notAPart = writeModel("notapart.prt", "no part inside\n");
    const struct {
        const char16_t* format;
        std::string source;
        std::string target;
        std::string errorsStart; // the whole text when whole
        bool whole;
    } cases[] = {
        {u"META3DV2", broken, "", "the model does not parse: " + broken + ":3:1: ", false},
        {u"NATIVE", notAPart, file("out.prt"),
         "Die Datei kann nicht geöffnet werden:'" + notAPart +
             "': not a part file: not a JSON document",
         true}, // NX's reason follows, without the file named again
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        const std::string warning = "Die Datei kann nicht geöffnet werden:'" + c.source + "'";
        // The batched request has to go first: once the interactive one has logged the warning,
        // the check that batch mode logged nothing could no longer hold.
        const variantC batched = request(c.format, c.source, c.target, true);
        EXPECT_EQ(convert(batched), 0);
        if (c.whole) {
            EXPECT_EQ(errorsOf(batched), c.errorsStart);
        } else {
            EXPECT_EQ(errorsOf(batched).rfind(c.errorsStart, 0), 0U) << errorsOf(batched);
        }
        const std::string errors = errorsOf(batched);
        // The first and the last occurrence coincide only when the path stands in the text once.
        EXPECT_EQ(errors.find(c.source), errors.rfind(c.source)) << "the file is named once";
        EXPECT_FALSE(warnedAbout(warning)) << "batch mode fails silently";
        const variantC interactive = request(c.format, c.source, c.target, false);
        EXPECT_EQ(convert(interactive), 0);
        // Batch mode changes only whether the warning is logged, not the text in the request.
        EXPECT_EQ(errorsOf(interactive), errorsOf(batched));
        EXPECT_TRUE(warnedAbout(warning));
    }
}

TEST_F(convertFileTest, anUnparsableModelNamesLineColumnAndTheParsersMessage) {
    struct caseS {
        const char* text;
        const char* located; // after "SOURCE:"
    };
    const caseS cases[] = {
        {"PART(\n  NAME(\"x\")\n  ITEMS(\n", "4:1: expected ')' to close ITEMS opened at line 3"},
        {"PART(NAME(\"x\") \"open string\n)", "1:16: unterminated string"},
    };
    // Nothing at all and a mere comment do parse, so they get a message of their own without line
    // or column.
    for (const char* nothing : {"", "# a comment, nothing else\n\n"}) {
        const std::string model = writeModel("nothing.kv3", nothing);
        const variantC dictionary = request(u"META3DV2", model, "", true);
        EXPECT_EQ(convert(dictionary), 0);
        EXPECT_EQ(errorsOf(dictionary), model + ": the file holds no node");
    }
    for (const caseS& c : cases) {
        const std::string model = writeModel("unparsable.kv3", c.text);
        const variantC dictionary = request(u"META3DV2", model, "", true);
        EXPECT_EQ(convert(dictionary), 0) << c.text;
        EXPECT_EQ(errorsOf(dictionary), "the model does not parse: " + model + ":" + c.located);
    }
}

TEST_F(convertFileTest, aFileThatHoldsNoPartOrAssemblyFailsNamingItsRoot) {
    struct caseS {
        const char* label;
        const char* text;
        const char* errors;
    };
    const caseS cases[] = {
        {"unknown keyword", "SHAFT(NAME(\"s\") ITEMS())\n",
         "not a neutral model: root keyword SHAFT at line 1"},
        {"plain text", "hello world\nthese are words\n",
         "not a neutral model: root keyword hello at line 1"},
        {"a string", "# a note\n\"just a string\"\n",
         "not a neutral model: no root keyword at line 2"},
        {"a drawing", "\n\nDRAWING(NAME(\"d\"))\n",
         "not a 3D part or assembly: root keyword DRAWING at line 3"},
    };
    for (const caseS& c : cases) {
        const std::string model = writeModel("notAModel.kv3", c.text);
        // The target folder exists, so only the root of the model can make the request fail.
        const variantC dictionary = request(u"META3DV2", model, m_setup.path().string(), true);
        EXPECT_EQ(convert(dictionary), 0) << c.label;
        EXPECT_EQ(errorsOf(dictionary), c.errors) << c.label;
    }
}

TEST_F(convertFileTest, aFailedBuildNamesTheModelLineAndTheRetryInTheSameSessionSavesThePart) {
    const std::string pool = file("pool");
    // The folder has to exist beforehand, since a missing target folder is refused before the
    // build.
    fs::create_directories(pool);
    // The model holds only the sketch "sk1"; a BASE that uses "sk9" therefore parses well and
    // fails in the build.
    const std::string failing = writeModel("failing.kv3", blockModel("blk", "sk9"));
    const variantC first = request(u"META3DV2", failing, pool, true);
    EXPECT_EQ(convert(first), 0);
    const std::string errors = errorsOf(first);
    // The two escaped bytes are the letter ü in UTF-8.
    EXPECT_NE(errors.find("sk9 Kein g\xc3\xbcltiger Sketch!"), std::string::npos) << errors;
    EXPECT_EQ(errors.substr(errors.rfind('\n') + 1),
              "at " + failing + ":" + std::to_string(kBlockBaseLine) + ": BASE \"body\"")
        << errors;
    EXPECT_FALSE(fs::exists(fs::path(pool) / "blk.prt"));

    // Same part name, hence the same blk.prt as in the failed request. Had that build left its
    // part loaded with unsaved changes, this conversion would be refused, as the loaded and never
    // saved case further down shows.
    const std::string mended = writeModel("mended.kv3", blockModel("blk", "sk1"));
    const variantC retry = request(u"META3DV2", mended, pool, true);
    EXPECT_EQ(convert(retry), 1) << errorsOf(retry);
    ASSERT_TRUE(fs::is_regular_file(fs::path(pool) / "blk.prt")) << "built and saved this time";
    const std::vector<double> volumes = savedVolumes((fs::path(pool) / "blk.prt").string());
    ASSERT_EQ(volumes.size(), 1U);
    // 20 x 10 x 5 gives 1000 mm³, read from the file and not from the part in the session.
    EXPECT_NEAR(volumes[0], 1000.0, 1e-6) << "the 20 x 10 x 5 block";
}

TEST_F(convertFileTest, aCutLeftOutForWantOfItsSketchIsALevelZeroWarningOfTheConversion) {
    const std::string pool = file("pool");
    fs::create_directories(pool);
    std::string text = blockModel("cut", "sk1");
    text.insert(text.rfind("  )\n"),
                "    CUT(NAME(\"hole\") TYP(EXTRUDE) USED(\"nosketch\") PARAM(5.0 1.0 0.0))\n");
    const std::string model = writeModel("cut.kv3", text);
    const variantC dictionary = request(u"META3DV2", model, pool, true);
    // A cut left out does not fail the conversion: the answer is still 1, and only the log tells
    // of the omission.
    EXPECT_EQ(convert(dictionary), 1) << errorsOf(dictionary);
    const std::vector<std::string> lines = linesAt(5000);
    // Message and place form one entry with a line break in between. Only its start and end are
    // compared; the path and line between them are left open.
    const auto warning = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.rfind("Creation Warning: Error on creating cut feature 'hole'\nat ", 0) == 0 &&
               l.ends_with(": CUT \"hole\"");
    });
    ASSERT_NE(warning, lines.end()) << "the omission reaches the log the host reads";
    // The search starts at the warning found, so the level is the one that follows it and not that
    // of an earlier warning.
    const auto level = std::find_if(
        warning, lines.end(), [](const std::string& l) { return l.rfind("Level =", 0) == 0; });
    ASSERT_NE(level, lines.end());
    EXPECT_EQ(*level, "Level =0");
    const std::vector<double> volumes = savedVolumes((fs::path(pool) / "cut.prt").string());
    ASSERT_EQ(volumes.size(), 1U);
    // Any material taken away by a cut would bring the volume below 1000.
    EXPECT_NEAR(volumes[0], 1000.0, 1e-6) << "the saved block, without the cut left out";
}

TEST_F(convertFileTest, succeedsOnlyForAPartFileThatIsOnDiskAsNxHoldsIt) {
    const std::string pool = file("pool");
    fs::create_directories(pool);
    // The stem "blk" makes the conversion aim at pool/blk.prt, the very file of the part that is
    // loaded beforehand.
    const std::string model = writeModel("blk.kv3", blockModel("blk", "sk1"));
    const std::string partFile = (fs::path(pool) / "blk.prt").string();
    struct caseS {
        const char* label;
        bool saved; // the part loaded before the conversion is saved and unchanged
        int32_t answer;
        std::string errors;
    };
    // The loaded part is empty, not the block of the model. Saved and unchanged, it is accepted as
    // it is with the answer 1; never saved, it has no file on disk and the request fails with the
    // reason.
    const caseS cases[] = {
        {"loaded, saved and unchanged: kept", true, 1, "(none)"},
        {"loaded and never saved", false, 0,
         "Erstellung von \"" + model + "\" fehlgeschlagen: the part '" + partFile +
             "' is loaded with changes that were not saved"},
    };
    for (const caseS& c : cases) {
        // Clears away the file of the case before, so that the new part can take the same path;
        // without such a file this does nothing.
        fs::remove(partFile);
        NXOpen::BasePart* loaded =
            parts()->NewBaseDisplay(partFile, NXOpen::BasePart::UnitsMillimeters);
        if (c.saved) {
            delete loaded->Save(false, false);
        }
        const variantC dictionary = request(u"META3DV2", model, pool, false);
        EXPECT_EQ(convert(dictionary), c.answer) << c.label;
        EXPECT_EQ(errorsOf(dictionary), c.errors) << c.label;
        // The part of this case must be gone before the next one makes a part of the same name.
        parts()->CloseAll(true);
    }
}

TEST_F(convertFileTest, aBuildThatFailsNamesTheModelAndTheDriversReason) {
    const std::string model = writeModel("plate.kv3", "PART(NAME(\"plate\"))\n");
    // Source and target are in order, so the conversion gets as far as the options service, whose
    // next SetupObject call fails. The request then carries the message of the creation options
    // and not the injected text.
    testctl::failNext(u"iface.metaoptionservice", u"SetupObject",
                      testctl::injected(u"SetupObject"));
    const variantC dictionary = request(u"META3DV2", model, m_setup.path().string(), true);
    EXPECT_EQ(convert(dictionary), 0);
    EXPECT_EQ(errorsOf(dictionary), "Erstellung von \"" + model +
                                        "\" fehlgeschlagen: SetupMetaCreationOptions failed. "
                                        "Please check KIVO input and configuration data.");
}

TEST_F(convertFileTest, aTargetBecomesThePoolPathOfEveryDocument) {
    (void)metaObjectInterfaceHlpGlbC::instance();
    // Four documents: asm, its part a, the assembly sub and its part b. Only b brings a POOLPATH,
    // "/old", so one call of setPoolPath has to add the setting to three documents and replace it
    // in the fourth.
    metaObjectC tree = metaObjectC::loadFromString(
        mzComStringC("ASSEMBLY(NAME(\"asm\") MEMBER(PART(NAME(\"a\"))) "
                     "MEMBER(ASSEMBLY(NAME(\"sub\") MEMBER(PART(NAME(\"b\") "
                     "CREAOPTS(CREAOPTSETS(CREAOPTSET(KEY(\"POOLPATH\") VAL(\"/old\")))))))))"),
        1, 0);
    ASSERT_NE(tree.getNodeHandle(), 0U);
    m3dDocumentC document(tree, -1);
    const pageMemC<metaTreePtrT> documents = document.collectAllDocuments();
    ASSERT_EQ(documents.count(), 4U) << "the assemblies and their parts";
    setPoolPath(document, mzComStringC("/pool"));
    for (uint64_t i = 0; i < documents.count(); ++i) {
        metaObjectC each(documents.at(i), 0);
        mDocumentCreationOptionsC options(each.childByKey(mzComStringC("CREAOPTS")), 0);
        // The key is asked for in lower case although b's was written in capitals: the lookup does
        // not depend on case.
        EXPECT_EQ(options.getSettings().getSetting(mzComStringC("poolpath"), 0).getValue(),
                  mzComStringC("/pool"));
        // For b this tells a replaced value from an added one: a second entry beside "/old" would
        // make the count 2.
        EXPECT_EQ(options.getSettings().settingCount(), 1) << "one setting, not a second";
    }
}

TEST_F(convertFileTest, batchTidyingClosesOnlyNewPartsAndShowsThePreviousDisplayPart) {
    NXOpen::BasePart* shown =
        parts()->NewBaseDisplay(file("shown.prt"), NXOpen::BasePart::UnitsMillimeters);
    NXOpen::BasePart* edited =
        parts()->NewBase(file("edited.prt"), NXOpen::BasePart::UnitsMillimeters);
    // Makes sure that the part has unsaved changes; otherwise its survival below would prove less.
    ASSERT_TRUE(edited->IsModified());
    // The set is taken before "made" exists. closeNewParts treats what is missing from it as new.
    const std::set<tag_t> before = loadedPartTags();
    // Being made as the display part, it pushes "shown" out of the display, so the tidying has
    // something to restore.
    NXOpen::BasePart* made =
        parts()->NewBaseDisplay(file("made.prt"), NXOpen::BasePart::UnitsMillimeters);
    // Kept now because the part object must not be used once closeNewParts has closed it.
    const tag_t madeTag = made->Tag();
    closeNewParts(before, shown->Tag());
    const std::set<tag_t> after = loadedPartTags();
    EXPECT_EQ(after.count(madeTag), 0U) << "the conversion's part is closed";
    EXPECT_EQ(after.count(edited->Tag()), 1U) << "a part loaded before stays, changes and all";
    EXPECT_TRUE(edited->IsModified());
    EXPECT_EQ(displayPartTag(), shown->Tag());
}

TEST_F(convertFileTest, nativeChecksThePartInInOrderAndAddsNothingOnSuccess) {
    const std::string source = writePart("native.prt");
    const variantC dictionary = request(u"NATIVE", source, file("out.prt"), true);
    // Drops the calls made up to here, so that the list below holds those of this conversion only.
    kivocat::journal().clear();
    EXPECT_EQ(convert(dictionary), 1);
    EXPECT_EQ(errorsOf(dictionary), "(none)");
    std::vector<std::string> members;
    for (const std::string& line : journalLinesWith("iface.cadnativecheckin#")) {
        if (line.rfind("iface.cadnativecheckin#", 0) != 0) {
            continue; // the factory's Build, which names the object it made
        }
        // The object's name has a dot of its own, so the search for the member's dot starts at
        // '#'. From "iface.cadnativecheckin#1.Execute(<i4 0>)" the part between that dot and the
        // parenthesis is "Execute".
        const size_t dot = line.find('.', line.find('#'));
        members.push_back(line.substr(dot + 1, line.find('(') - dot - 1));
    }
    // The whole sequence is compared: the root is bound and names and parameters are set before
    // Execute, and GetErrors is not among the calls after a success.
    EXPECT_EQ(members,
              (std::vector<std::string>{"BindToScriptingRoot", "SetCadDocumentName",
                                        "SetOutputFileName", "SetCustomParameters", "Execute"}));
    EXPECT_FALSE(journalLinesWith(".Execute(<i4 0>)").empty()) << "Execute(false)";
    EXPECT_TRUE(parts()->ToArray().empty()) << "batch mode closed the part it opened";
}

TEST_F(convertFileTest, aFailedCheckInAppendsTheCheckInsErrorsInOrder) {
    const std::string source = writePart("native.prt");
    testctl::answer(u"iface.cadnativecheckin", u"Execute", variantC(0));
    // The texts bring their own leading blanks. They are appended as they are, so " first" and "
    // second" become "fehlgeschlagen first second".
    testctl::answer(u"iface.cadnativecheckin", u"GetErrors",
                    variantC(std::vector<variantC>{variantC(u" first"), variantC(u" second")}));
    const variantC dictionary = request(u"NATIVE", source, file("out.prt"), true);
    EXPECT_EQ(convert(dictionary), 0);
    EXPECT_EQ(errorsOf(dictionary), "Verarbeitung des Native Checkin von Dokument " + source +
                                        " fehlgeschlagen first second");
}

// A check-in that throws fails with the exception's own text after the message (the error list
// is not read then), so the user learns why.
TEST_F(convertFileTest, aCheckInThatThrowsKeepsTheExceptionsText) {
    const std::string source = writePart("native.prt");
    // Would show up in the errors if the list were read after the exception.
    testctl::answer(u"iface.cadnativecheckin", u"GetErrors",
                    variantC(std::vector<variantC>{variantC(u" unread")}));
    testctl::failNext(u"iface.cadnativecheckin", u"Execute",
                      kivocat::errorS{7, u"Checkin", u"the vault refused native.prt"});
    const variantC thrown = request(u"NATIVE", source, file("out.prt"), true);
    EXPECT_EQ(convert(thrown), 0);
    // The exception is added as its source, a comma and its description, after a colon.
    EXPECT_EQ(errorsOf(thrown), "Verarbeitung des Native Checkin von Dokument " + source +
                                    " fehlgeschlagen: Checkin, the vault refused native.prt");
}

TEST_F(convertFileTest, withoutTheCataloguesCheckInObjectBothPathsReportFailure) {
    const std::string source = writePart("native.prt");
    // The factory answers an empty value in place of the check-in object, and the first call on it
    // throws.
    testctl::answer(u"iface.cadobjectfactory", u"Build", variantC());
    const variantC dictionary = request(u"NATIVE", source, file("out.prt"), true);
    EXPECT_EQ(convert(dictionary), 0) << "a check-in that never ran is no success";
    EXPECT_EQ(errorsOf(dictionary), "Verarbeitung des Native Checkin von Dokument " + source +
                                        " fehlgeschlagen: Invoke, Call on NULL object");
    // No call was recorded for a check-in object, so the failure comes from its absence and not
    // from Execute.
    EXPECT_TRUE(journalLinesWith("iface.cadnativecheckin#").empty());
}

// An exception of the check-in reaches the caller as an error, logged under the method's call
// text, and NX is still taken back to the state before the call.
TEST_F(convertFileTest, anExceptionOfTheCheckInIsLoggedPassedOnAndUndone) {
    NXOpen::BasePart* part =
        parts()->NewBaseDisplay(file("work.prt"), NXOpen::BasePart::UnitsMillimeters);
    const tag_t partTag = part->Tag();
    struct caseS {
        const char* m_label;
        std::function<void()> m_arrange;
    };
    const caseS cases[] = {
        {"no check-in object",
         [] { testctl::answer(u"iface.cadobjectfactory", u"Build", variantC()); }},
        {"the error list fails after NX was changed",
         [partTag] {
             // This stands in for Execute and leaves a body in the part before GetErrors fails.
             // Without that change the check that NX is as before would pass even if nothing were
             // undone.
             testctl::answerWith(u"iface.cadnativecheckin", u"Execute", [partTag](kivocat::callS&) {
                 (void)nxstandin::testctl::makeBlock(partTag, 10, 10, 10);
                 return variantC(1);
             });
             testctl::failNext(u"iface.cadnativecheckin", u"GetErrors",
                               testctl::injected(u"GetErrors"));
         }},
    };
    for (const caseS& c : cases) {
        SCOPED_TRACE(c.m_label);
        c.m_arrange();
        // Counts the entries instead of looking for one, because the log keeps those of the
        // earlier case; each case must add exactly one.
        const auto logged = [this]() {
            const std::vector<std::string> errors = linesAt(40000);
            return std::count(errors.begin(), errors.end(), "Exception in nativeCheckIn()");
        };
        const auto before = logged();
        const testctl::callResultS answered = driver::appCall(u"nativeCheckIn");
        // Unlike ConvertFile, which answers 0 and keeps the call's status at 0, this method passes
        // the failure on in the status.
        EXPECT_NE(answered.status, 0U) << "the exception is no answer";
        EXPECT_EQ(logged(), before + 1);
        EXPECT_TRUE(nxstandin::inspect::bodies(partTag).empty()) << "NX is as before the call";
        EXPECT_TRUE(nxstandin::inspect::undoMarks().empty()) << "the mark is deleted";
    }
}

TEST_F(convertFileTest, nativeLeavesAPartLoadedBeforeOpenAndSavesOnlyOtherExtensions) {
    // The extension in capitals is the point: it must count as the part format, for which no save
    // is made.
    const std::string upper = writePart("UPPER.PRT");
    // Switched on only after writePart, whose own Save would otherwise be in the journal.
    nxstandin::testctl::recordCalls(true);
    EXPECT_EQ(convert(request(u"NATIVE", upper, file("out.prt"), true)), 1);
    for (const std::string& call : nxstandin::inspect::callJournal()) {
        EXPECT_EQ(call.find("BasePart::Save"), std::string::npos) << ".PRT is not saved";
    }
    NXOpen::PartLoadStatus* status = nullptr;
    // Now the same file is loaded before the request, so batch mode must treat the part as one
    // that was there and leave it open.
    NXOpen::BasePart* loaded = parts()->OpenBase(upper, &status);
    delete status;
    EXPECT_EQ(convert(request(u"NATIVE", upper, file("out.prt"), true)), 1);
    EXPECT_EQ(loadedPartTags().count(loaded->Tag()), 1U) << "a part loaded before stays open";
}

TEST_F(convertFileTest, nativeCheckInTakesEveryNxChangeBackAndAnswersItsOutcome) {
    NXOpen::BasePart* part =
        parts()->NewBaseDisplay(file("work.prt"), NXOpen::BasePart::UnitsMillimeters);
    const tag_t partTag = part->Tag();
    // Execute changes NX and reports success, so the test can see that the outcome is kept while
    // the change is taken back.
    testctl::answerWith(u"iface.cadnativecheckin", u"Execute", [partTag](kivocat::callS&) {
        (void)nxstandin::testctl::makeBlock(partTag, 10, 10, 10);
        return variantC(1);
    });
    EXPECT_EQ(driver::appCall(u"nativeCheckIn").result.i4(), 1);
    EXPECT_TRUE(nxstandin::inspect::bodies(partTag).empty()) << "NX is as before the call";
    EXPECT_TRUE(nxstandin::inspect::undoMarks().empty()) << "the mark is deleted";

    testctl::answer(u"iface.cadnativecheckin", u"GetErrors",
                    variantC(std::vector<variantC>{variantC(u"bad")}));
    // One reported error is enough for the answer 0. In the warning the error's text is followed
    // by a line break, hence "bad\n".
    EXPECT_EQ(driver::appCall(u"nativeCheckIn").result.i4(), 0) << "errors were reported";
    EXPECT_TRUE(warnedAbout("bad\n"));
    EXPECT_TRUE(nxstandin::inspect::bodies(partTag).empty());
}

} // namespace

namespace {

// A model file converts as one document: a PART after the first is named with its line before
// the first is built, and never built itself.
TEST_F(convertFileTest, aFurtherTopLevelPartIsWarnedWithItsLine) {
    const std::string model = writeModel(
        "two.kv3", "PART(\n  NAME(\"first\")\n)\n# the second\nPART(NAME(\"second\"))\n");
    const variantC dictionary = request(u"META3DV2", model, m_setup.path().string(), true);
    (void)convert(dictionary);
    // Logged although the request is batched: batch mode silences the warning about a file that
    // cannot be opened, not this one. The conversion's own outcome is left open here.
    EXPECT_TRUE(warnedAbout("'" + model +
                            "' line 5: a further top-level PART is not converted; a model file "
                            "converts its first document"));
    EXPECT_FALSE(std::filesystem::exists(file("second.prt")));
}

} // namespace
