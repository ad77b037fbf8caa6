// The NX root's OpenDocument with options, each test with the test document in the seam and
// again with the NX document: foreign files imported into the target folder and opened, other
// files opened directly after a warning, a target file name that is no plain name refused;
// neutral model files handed to a stand-in LoadKV3 command as a private temporary copy with
// every document's pool folder rewritten, the source untouched and the copy gone afterwards, a
// command answering no document of this module (or one whose part is gone) refused; and NX's
// SynchroniseOnLoad preference under Teamcenter, changed for a valid option and put back on
// every way out.

#include "proxy/ScriptingRoot.h"

#include "link/typedCalls.h"

#include "model/doc/mDocumentCreationOptionSettingsC.h"
#include "model/doc/mDocumentCreationOptionsC.h"
#include "model/m3d/m3dDocumentC.h"
#include "model/meta/metaObjectC.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/DexManager.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/Preferences.h"
#include "NXOpen/Session.h"
#include "NXOpen/TaggedObject.h"
#include "nxstandin/TestControl.h"
#include "os/osPath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "kivocat/ScriptObject.h"
#include "kivocat/TestControl.h"
#include "rootFixture.h"

namespace proxyTest {
namespace {

namespace fs = std::filesystem;

// The tests call the root's OpenDocument with an options dictionary and compare the part file, the
// error text and what is left on disk. For neutral models a scripted command stands in the
// catalogue: GetCommand hands it out, SetParameter records the path, Execute reads the copy into
// m_seen and then calls m_run, and GetResult answers m_document. Tests replace m_run to choose how
// the load ends and look at m_seen afterwards, because the copy no longer exists by then.
NXOpen::Preferences::SessionPdm* pdm() {
    return NXOpen::Session::GetSession()->Preferences()->Pdm();
}

// An object that is no part, or no object at all, gives an empty text, so a wrong tag shows as a
// failed comparison and not as a crash.
std::string partFilePath(tag_t part) {
    const auto* base = dynamic_cast<NXOpen::BasePart*>(NXOpen::NXObjectManager::Get(part));
    return base != nullptr ? base->FullPath().GetText() : "";
}

mzComStringC text(const std::string& value) {
    return mzComStringC::fromUtf8(value.c_str());
}

// Each test runs twice: with the test document in the seam and with the NX document.
class rootOpening : public rootFixtureC, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        rootFixtureC::SetUp();
        // Has to follow the base setup, which puts the test document into the seam; the parameter
        // true then replaces it with the NX document.
        if (GetParam()) {
            (void)KivoCadProxies::UGNX::installDocumentSeam(
                KivoCadProxies::UGNX::builtDocumentSeam());
        }
    }

    // A catalogue dictionary holding the pairs.
    KivoComApi::DictionaryObj
    options(std::initializer_list<std::pair<const char*, mzComVariantC>> pairs) {
        // The dictionary is a real catalogue object filled by name, so the root reads its options
        // through the same interface as in use.
        const mzIDispatchC dictionary = mzIDispatchC::createObject("scripting.dictionary");
        for (const auto& [key, value] : pairs) {
            mzComVariantC ignored;
            mzComVariantArrayC arguments;
            (void)arguments.append(mzComVariantC(key));
            (void)arguments.append(value);
            // A pair that could not be added fails the test here, rather than later as an option
            // that seems to be ignored.
            EXPECT_EQ(mzIDispatchC::invokeByName(dictionary, mzComStringC(u"Add"), kDispatchMethod,
                                                 arguments, ignored),
                      0);
        }
        return KivoComApi::DictionaryObj(dictionary);
    }

    // A STEP file of a block, written from a part of its own (closed again).
    std::string blockStep(const std::string& name) {
        // The STEP file is produced by NX's own exporter from a block of 10 by 20 by 30, so no
        // test file has to be kept for it.
        const tag_t source = savedPart("source.prt");
        nxstandin::testctl::makeBlock(source, 10, 20, 30);
        const std::string step = file(name);
        NXOpen::StepCreator* creator =
            NXOpen::Session::GetSession()->DexManager()->CreateStepCreator();
        // The exporter takes its input from the part file named below and not from the displayed
        // part.
        creator->SetExportFrom(NXOpen::StepCreator::ExportFromOptionExistingPart);
        creator->SetInputFile(partFilePath(source).c_str());
        creator->SetOutputFile(step.c_str());
        // The block is a solid, so solids have to be among the exported object types.
        creator->ObjectTypes()->SetSolids(true);
        creator->Commit();
        creator->Destroy();
        // The tests rely on an empty session after this: the display check and the checks that
        // nothing was loaded would otherwise see source.prt.
        sessionParts()->CloseAll(true);
        return step;
    }
};

TEST_P(rootOpening, stepFileIsImportedIntoTheTargetAndOpened) {
    const std::string step = blockStep("block.stp");
    const fs::path target = fs::path(file("target"));
    fs::create_directory(target);
    // The folder is passed with a trailing "/./" on purpose. The part's path is expected as plain
    // target/N.prt, so the root has to normalise the folder first.
    const ProxyPtrT<cadDocumentC> document = m_root->OpenDocument(
        text(step), options({{"TargetDirectory", text(target.string() + "/./")},
                             {"TargetFileName", mzComVariantC(u"N.prt")}}));
    ASSERT_TRUE(document);
    EXPECT_EQ(partFilePath(partOf(document)), (target / "N.prt").string());
    EXPECT_TRUE(fs::exists(target / "N.prt"));
    // BaseDisplay is null when nothing is displayed; NULL_TAG then makes the comparison fail
    // without a null access.
    EXPECT_EQ(sessionParts()->BaseDisplay() != nullptr ? sessionParts()->BaseDisplay()->Tag()
                                                       : NULL_TAG,
              partOf(document))
        << "NX had no part: the opened one is displayed";

    // Without options the part goes beside the source under the source's name.
    const ProxyPtrT<cadDocumentC> beside = m_root->OpenDocument(text(step), options({}));
    ASSERT_TRUE(beside);
    // The source's extension is replaced: block.stp gives block.prt in the same folder.
    EXPECT_EQ(partFilePath(partOf(beside)), file("block.prt"));
}

TEST_P(rootOpening, failedImportOpensNothing) {
    // The extension selects the import, and the content then makes it fail.
    const std::string bad = file("broken.stp");
    std::ofstream(bad) << "no STEP here\n";
    // The source of the error is the import step and not "Proxies", so the failure is not reported
    // as one of opening a document.
    EXPECT_EQ(thrownBy([&] { (void)m_root->OpenDocument(text(bad), options({})); }),
              "UGNXScriptingRoot::ImportDocument|Import Failed.|-1");
    EXPECT_TRUE(loadedParts().empty());
    // The part file that the import would have made beside the source must not stay behind.
    EXPECT_FALSE(fs::exists(file("broken.prt")));
}

TEST_P(rootOpening, otherFilesAreOpenedDirectlyAfterAWarning) {
    const std::string notes = file("notes.txt");
    std::ofstream(notes) << "not a part\n";
    // An unknown extension is no refusal in itself: the open is still tried and fails because the
    // text file is no part, with the message of the plain open.
    EXPECT_EQ(thrownBy([&] { (void)m_root->OpenDocument(text(notes), options({})); }),
              "Proxies|Opening Document \"" + notes + "\" FAILED!\n|-1");
    EXPECT_TRUE(loggedAt(5000, "Creation Warning: Unsupported import file format 'txt'. "
                               "Attempting to open the source file directly..."));
    // The warning's level is logged as a line of its own after the text.
    EXPECT_TRUE(loggedAt(5000, "Level =50"));

    // A part file is opened as it is.
    const tag_t part = savedPart("plain.prt");
    // The part has to be read from disk again, which shows that a .prt file passes through without
    // an import.
    sessionParts()->CloseAll(true);
    const ProxyPtrT<cadDocumentC> opened =
        m_root->OpenDocument(text(file("plain.prt")), options({}));
    EXPECT_EQ(partFilePath(partOf(opened)), file("plain.prt"));
    (void)part;
}

TEST_P(rootOpening, targetFileNameMustBeAPlainName) {
    const std::string step = blockStep("block.stp");
    // The names cover a step to the parent, a subfolder with either separator, and the two dot
    // names, which contain no separator and need a check of their own.
    for (const char16_t* name : {u"../x", u"sub/x.prt", u"sub\\x.prt", u".", u".."}) {
        const std::string thrown = thrownBy([&] {
            (void)m_root->OpenDocument(text(step),
                                       options({{"TargetFileName", mzComVariantC(name)}}));
        });
        // Only this piece of the message is compared, with the name exactly as it was given.
        EXPECT_NE(thrown.find("TargetFileName \"" + utf8(mzComStringC(name)) +
                              "\" is no plain file name"),
                  std::string::npos)
            << thrown;
    }
    EXPECT_TRUE(loadedParts().empty()) << "nothing imported or opened";
    // Catches a root that strips the folder and goes on: "sub/x.prt" would then become x.prt in
    // this folder.
    EXPECT_FALSE(fs::exists(fs::path(file("x.prt"))));
    EXPECT_FALSE(fs::exists(fs::path(file("")).parent_path() / "x.prt"));
}

// ---- the neutral model road --------------------------------------------------------------------

// What the stand-in LoadKV3 saw of the copy it was given.
struct copySeenS {
    // Kept beyond the run so that a test can check afterwards that the file is gone.
    std::string m_path;
    bool m_existed = false;
    std::vector<std::string> m_poolPaths; // per document of the copy, in tree order
    std::string m_fileName;               // the root document's "FileName"
    std::optional<int> m_synchronise;     // NX's SynchroniseOnLoad during the run
};

std::string setting(metaTreePtrT document, const char* key) {
    // The way leads from the document's node to its creation options child, found by keyword, then
    // to the settings and to the value of the key as text.
    metaObjectC each(document, 0);
    mDocumentCreationOptionsC options(each.childByKey(mDocumentCreationOptionsC::keyword()), 0);
    mDocumentCreationOptionSettingsC settings = options.getSettings();
    return settings.getSetting(mzComStringC(key), 0).getValue().toUtf8();
}

// Works only while the command is running, since OpenDocument removes the copy before it returns
// or throws.
copySeenS readCopy(const std::string& path) {
    copySeenS seen;
    seen.m_path = path;
    seen.m_existed = fs::exists(path);
    const metaObjectC loaded = metaObjectC::loadFromFile(text(path), 0, 1);
    m3dDocumentC document(loaded.getNodeHandle(), 1);
    // Includes the documents nested below the root; for pair.kv3 that makes three.
    const pageMemC<metaTreePtrT> documents = document.collectAllDocuments();
    for (uint64_t i = 0; i < documents.count(); ++i) {
        seen.m_poolPaths.push_back(setting(documents.at(i), "PoolPath"));
    }
    // Taken from the root document alone, as the target file name concerns only the part that is
    // opened.
    seen.m_fileName = setting(document.getNodeHandle(), "FileName");
    return seen;
}

class rootNeutralModel : public rootOpening {
protected:
    void SetUp() override {
        rootOpening::SetUp();
        // The tests open a copy of the test data in the fixture's folder, so a root that wrote to
        // its source could not spoil the data for other tests.
        m_source = file("pair.kv3");
        fs::copy_file(fs::path(VORMNX_PROXY_TEST_DATA) / "pair.kv3", m_source);
        // Read before anything is opened, to be compared with the file after the load.
        m_sourceBytes = testSupport::readFileBytes(m_source);
        m_command = kivocat::makeObject(kivocat::nextLabel(u"test.loadkv3"));
        m_command->method(
            u"GetName", [](kivocat::callS&) { return kivocat::variantC(u"LoadKV3"); }, 0);
        m_command->method(
            u"SetParameter",
            [this](kivocat::callS& c) {
                // Any other parameter is accepted with the same answer and dropped.
                if (c.textArg(0) == u"FileName") {
                    m_given = c.textArg(1);
                }
                return kivocat::variantC(int32_t(1));
            },
            2);
        for (const char16_t* clear : {u"ClearResults", u"ClearParameters"}) {
            m_command->method(
                clear, [](kivocat::callS&) { return kivocat::variantC(int32_t(1)); }, 0);
        }
        m_command->method(
            u"Execute",
            [this](kivocat::callS& c) {
                // Comes before m_run, because a run may answer nothing or throw and the tests
                // still want to know what copy it was given.
                m_seen = readCopy(std::string(m_given.begin(), m_given.end()));
                // Has to follow the line above, which replaces the whole of m_seen and would wipe
                // this value.
                m_seen.m_synchronise = pdm()->SynchroniseOnLoad();
                return m_run(c);
            },
            0);
        m_command->method(
            u"GetResult",
            [this](kivocat::callS& c) {
                // Any other result name gets an empty variant.
                return c.textArg(0) == u"CadDocument" ? m_document : kivocat::variantC();
            },
            1);
        kivocat::testctl::answerWith(u"iface.cadcommandmanager", u"GetCommand",
                                     [this](kivocat::callS& c) {
                                         // The command's name is the second argument of
                                         // GetCommand.
                                         m_asked = c.textArg(1);
                                         return kivocat::variantC(m_command);
                                     });
        // By default the command builds the assembly's part and answers its document.
        m_run = [this](kivocat::callS&) {
            // The counter gives each run a file of its own, pair1.prt and then pair2.prt, since a
            // test may open more than once.
            const tag_t built = savedPart("pair" + std::to_string(++m_builds) + ".prt");
            // Made through whatever document the seam holds, so in both runs of a test the command
            // answers a document of the kind the root expects.
            m_built = KivoCadProxies::UGNX::documentSeam().m_newDocument(built);
            m_document = kivocat::variantC(static_cast<mzIDispatch*>(m_built.get()));
            return kivocat::variantC(int32_t(1));
        };
        // Keeps the default, so that a test which has replaced m_run can call it from its own
        // version or put it back.
        m_build = m_run;
    }
    void TearDown() override {
        // The answer, the document and the command are let go while the fixture is still up; the
        // command's methods also hold a pointer to this fixture.
        m_document = kivocat::variantC();
        m_built.release();
        m_command = kivocat::objectRefC();
        rootOpening::TearDown();
    }

    ProxyPtrT<cadDocumentC> open(const KivoComApi::DictionaryObj& dictionary) {
        return m_root->OpenDocument(text(m_source), dictionary);
    }

    std::string m_source;
    std::string m_sourceBytes;
    kivocat::objectRefC m_command;
    std::u16string m_given;
    std::u16string m_asked;
    copySeenS m_seen;
    std::function<kivocat::variantC(kivocat::callS&)> m_run;
    std::function<kivocat::variantC(kivocat::callS&)> m_build;
    // Lets a test compare the object that OpenDocument returns with the one the command made, and
    // reach the part behind it.
    ProxyPtrT<cadDocumentC> m_built;
    kivocat::variantC m_document;
    int m_builds = 0;
};

TEST_P(rootNeutralModel, aPrivateCopyWithThePoolFolderGoesToLoadKV3) {
    const std::string pool = file("pool");
    const ProxyPtrT<cadDocumentC> document = open(
        options({{"TargetDirectory", text(pool)}, {"TargetFileName", mzComVariantC(u"n.prt")}}));
    ASSERT_TRUE(document);
    EXPECT_EQ(document.get(), m_built.get()) << "the command's document";
    EXPECT_EQ(m_asked, u"LoadKV3");
    EXPECT_TRUE(m_seen.m_existed);
    const std::string copyName = fs::path(m_seen.m_path).filename().string();
    // The copy's name starts with a fixed word; the next check asks for something more in it, so
    // that two loads do not share one file.
    EXPECT_EQ(copyName.rfind("quentar", 0), 0U) << copyName;
    EXPECT_NE(copyName, "quentar.tmp") << "a name of its own";
    // Both sides are made canonical, as the temporary folder may be written with a trailing
    // separator or through a link.
    EXPECT_EQ(fs::weakly_canonical(fs::path(m_seen.m_path).parent_path()),
              fs::weakly_canonical(fs::path(osTemporaryFolder())));
    // One entry for each document of the copy: all three must carry the folder, not the root
    // alone.
    EXPECT_EQ(m_seen.m_poolPaths, (std::vector<std::string>{pool, pool, pool}));
    EXPECT_EQ(m_seen.m_fileName, "n.prt");
    EXPECT_FALSE(fs::exists(m_seen.m_path)) << "the copy is gone";
    EXPECT_EQ(testSupport::readFileBytes(m_source), m_sourceBytes) << "the source is untouched";
    // Asserted, because the next line reads through this pointer.
    ASSERT_NE(sessionParts()->BaseDisplay(), nullptr);
    EXPECT_EQ(sessionParts()->BaseDisplay()->Tag(), partOf(document));

    // Without a file name the root's own stays.
    (void)open(options({{"TargetDirectory", text(pool)}}));
    // pair.prt is the name stored in the source; with no TargetFileName it must reach the command
    // unchanged.
    EXPECT_EQ(m_seen.m_fileName, "pair.prt");
}

TEST_P(rootNeutralModel, noDocumentFromTheCommandFailsAndLeavesNoCopy) {
    // The command runs but leaves m_document empty.
    m_run = [](kivocat::callS&) { return kivocat::variantC(int32_t(0)); };
    EXPECT_EQ(thrownBy([&] { (void)open(options({})); }),
              "Proxies|Opening Document \"" + m_source + "\" FAILED!\n|-1");
    // Shows that the command was reached with a copy in place, so the failure comes from its
    // answer and there was a file to remove.
    EXPECT_TRUE(m_seen.m_existed);
    EXPECT_FALSE(fs::exists(m_seen.m_path));

    // A script document is no document of this module either.
    const kivocat::objectRefC script = kivocat::makeObject(kivocat::nextLabel(u"test.document"));
    script->method(
        u"GetObjectType", [](kivocat::callS&) { return kivocat::variantC(u"cadDocumentC"); }, 0);
    m_run = [&](kivocat::callS&) {
        m_document = kivocat::variantC(script);
        // Execute reports success here, so the refusal has to come from looking at the returned
        // object.
        return kivocat::variantC(int32_t(1));
    };
    EXPECT_EQ(thrownBy([&] { (void)open(options({})); }),
              "Proxies|Opening Document \"" + m_source + "\" FAILED!\n|-1");
    EXPECT_FALSE(fs::exists(m_seen.m_path));

    // A document of this module whose part is gone by the time the command answers.
    m_run = [this](kivocat::callS& c) {
        (void)m_build(c);
        // The tag is read first, while the document still has its part.
        const tag_t built = partOf(m_built);
        // Closes only the part. The document object lives on in m_built and is of the right kind,
        // so the root has to look for the part itself.
        dynamic_cast<NXOpen::BasePart*>(NXOpen::NXObjectManager::Get(built))->Close(true, true);
        return kivocat::variantC(int32_t(1));
    };
    EXPECT_EQ(thrownBy([&] { (void)open(options({})); }),
              "Proxies|Opening Document \"" + m_source + "\" FAILED!\n|-1");
    EXPECT_FALSE(fs::exists(m_seen.m_path));
}

TEST_P(rootNeutralModel, synchroniseOnLoadUnderTeamcenterIsPutBackOnEveryWayOut) {
    // The preference is changed only under Teamcenter, so without this switch there would be
    // nothing to put back.
    nxstandin::testctl::setTeamcenterActive(true);
    const auto before = pdm()->SynchroniseOnLoad();
    // One above the current value, so that both the change and the return to the old value can be
    // seen.
    const int wanted = static_cast<int>(before) + 1;
    (void)open(options({{"SynchronizeStructureOnLoad", mzComVariantC(int32_t(wanted))}}));
    EXPECT_EQ(m_seen.m_synchronise, wanted) << "changed for the load";
    EXPECT_EQ(pdm()->SynchroniseOnLoad(), before) << "and put back";
    EXPECT_TRUE(loggedAt(5000, "original value of SynchroniseOnLoad setting: "));

    // fail leaves by an exception, so the body has no return and the result type must be spelled
    // out to fit m_run.
    m_run = [](kivocat::callS& c) -> kivocat::variantC { c.fail(u"the build broke"); };
    EXPECT_NE(thrownBy([&] {
                  (void)open(options({{"SynchronizeStructureOnLoad", mzComVariantC(wanted)}}));
              }),
              "nothing");
    EXPECT_EQ(m_seen.m_synchronise, wanted);
    EXPECT_EQ(pdm()->SynchroniseOnLoad(), before) << "put back when the command throws";
    EXPECT_FALSE(fs::exists(m_seen.m_path));

    m_run = m_build;
    // Two ways of giving no valid option: the key is absent, or its value is the text "1" where a
    // number is wanted.
    for (const auto& absentOrText :
         {options({}), options({{"SynchronizeStructureOnLoad", mzComVariantC(u"1")}})}) {
        // Cleared so that a value recorded by an earlier run cannot satisfy the check.
        m_seen = {};
        EXPECT_EQ(thrownBy([&] { (void)open(absentOrText); }), "nothing");
        // An empty optional is unequal to any number, so this also fails if the command was not
        // run.
        EXPECT_EQ(m_seen.m_synchronise, static_cast<int>(before)) << "left alone";
    }
    nxstandin::testctl::setTeamcenterActive(false);
}

// Replaces the suffixes 0 and 1 in the test names; googletest accepts only letters, digits and
// underscores there.
std::string seamName(const ::testing::TestParamInfo<bool>& info) {
    return info.param ? "nxDocument" : "testDocument";
}

INSTANTIATE_TEST_SUITE_P(seams, rootOpening, ::testing::Bool(), seamName);
// Needed beside the line above: googletest instantiates by fixture class, so the tests of a
// derived fixture are not run by the base's instantiation.
INSTANTIATE_TEST_SUITE_P(seams, rootNeutralModel, ::testing::Bool(), seamName);

} // namespace
} // namespace proxyTest
