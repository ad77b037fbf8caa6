// Tests of the reader of 3D builds: only registered keywords run, at every level, unknown ones
// are skipped silently, and the catalogue is pinged once per node handed to the reader (also
// while the reader traces), never without a connection, and a failed ping stops the build with
// the catalogue's error; and the driver's command table.

#include "geomcore/build3d.h"
#include "geomcore/meta3dCommands.h"
#include "geomcore/ugReader3dC.h"

#include "model/meta/metaTreeApi.h"

#include "runtime/com/mzComExceptionC.h"

#include "build3dFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace build3dTest;

// Notes "KEYWORD<-first token of its content>" and runs the content through the reader, as the
// PART and ITEMS commands run their children.
class recordingCommandC : public metaComC {
public:
    recordingCommandC(const char* keyword, std::vector<std::string>& journal)
        : metaComC(mzComStringC(keyword)), m_journal(journal) {}
    void execute(metaReaderC& reader, metaTreePtrT node, void* data) override {
        mzComStringC first("-");
        if (node != 0) {
            first = metaApi::isNameNode(node) ? metaApi::getTag(node) : mzComStringC("value");
        }
        m_journal.push_back(name().toUtf8() + "<" + first.toUtf8());
        for (metaTreePtrT child = node; child != 0; child = metaApi::getNext(child)) {
            if (metaApi::isNameNode(child)) {
                reader.exeNode(child, data, 0);
            }
        }
    }

private:
    std::vector<std::string>& m_journal;
};

class ugReader3d : public build3dTestC {
protected:
    // A PART whose children and grandchildren hold unknown keywords ("FOO", and "Base", which
    // differs from BASE only in case) beside the known ones.
    static constexpr const char* kTree = "PART(NAME(\"p\") FOO(ITEMS(BASE(NAME(\"x\")))) "
                                         "ITEMS(Base(NAME(\"y\")) BASE(NAME(\"z\") FOO(1)) "
                                         "FOO()) Base())";
    // The nodes the reader is handed for kTree: PART, its four children, the three children of
    // the second ITEMS and BASE's two children.
    static constexpr int kNodesHanded = 1 + 4 + 3 + 2;

    std::vector<std::string> run(localData3dC* ctrl) {
        std::vector<std::string> journal;
        metaObjectC tree = parsedTree(kTree);
        ugReader3dC reader;
        reader.ctrl = ctrl;
        reader.addCommand(new recordingCommandC("PART", journal));
        reader.addCommand(new recordingCommandC("ITEMS", journal));
        reader.addCommand(new recordingCommandC("BASE", journal));
        reader.execute(tree.getNodeHandle(), nullptr);
        return journal;
    }
};

TEST_F(ugReader3d, onlyRegisteredKeywordsRunAtEveryLevelAndEachHandedNodePingsOnce) {
    const std::vector<std::string> expected = {"PART<NAME", "ITEMS<Base", "BASE<NAME"};
    struct caseS {
        const char* label;
        uint32_t threshold; // 5000 traces the reader's frames, 10000 does not
    };
    const caseS cases[] = {{"not tracing", 10000}, {"tracing", 5000}};
    for (const caseS& c : cases) {
        const kivoCoreTestAccess::logLevelGuardC level("quentar.codetrack", c.threshold);
        kivocat::journal().clear();
        nxCreation3dS creation = nxCreation3dS::createForLocal();
        creation.catalogueConnection = connection();
        localData3dC ctrl(creation);
        EXPECT_EQ(run(&ctrl), expected) << c.label << ": the ITEMS under FOO is never reached";
        EXPECT_EQ(pings(), kNodesHanded) << c.label;
    }
}

TEST_F(ugReader3d, withoutAConnectionOrBuildDataNothingIsPinged) {
    nxCreation3dS creation = nxCreation3dS::createForLocal();
    localData3dC ctrl(creation);
    (void)connection(); // exists, but the state does not hold it
    EXPECT_EQ(run(&ctrl).size(), 3U);
    EXPECT_EQ(run(nullptr).size(), 3U);
    EXPECT_EQ(pings(), 0);
}

// The catalogue's error of a failed ping, as the build's handlers receive it.
std::string thrownDescription(const std::function<void()>& call) {
    try {
        call();
    } catch (const mzComPtrT<mzIException>& error) {
        mzComTextC description;
        (void)error->description(description);
        return mzComStringC(description.c_str()).toUtf8();
    }
    return "nothing thrown";
}

TEST_F(ugReader3d, aFailedPingStopsTheBuildWithTheCataloguesError) {
    nxCreation3dS creation = nxCreation3dS::createForLocal();
    creation.catalogueConnection = connection();
    m_connection->failNext(u"ping", kivocat::testctl::injected(u"ping"), -1);
    EXPECT_EQ(thrownDescription([&] { (void)pingCatalogue(creation); }),
              "injected failure in 'ping'");
    localData3dC ctrl(creation);
    std::vector<std::string> journal;
    EXPECT_EQ(thrownDescription([&] { journal = run(&ctrl); }), "injected failure in 'ping'");
    EXPECT_TRUE(journal.empty()) << "no command ran";
}

// The ping before the first node runs outside the driver's handlers, the ping of a node inside:
// the build stops there, with the catalogue's error as its text.
TEST_F(ugReader3d, aPingThatFailsDuringTheBuildIsTheBuildsFailure) {
    nxCreation3dS creation = nxCreation3dS::createForLocal();
    creation.catalogueConnection = connection();
    int answered = 0;
    m_connection->answerWith(u"ping", [&answered](kivocat::callS&) {
        if (++answered > 1) {
            throw kivocat::callFailureS{{1, u"catalogue", u"gone"}};
        }
        return kivocat::variantC(1);
    });
    metaObjectC tree = parsedTree(driverOnlyDocument(""));
    localData3dC ctrl(creation);
    EXPECT_EQ(thrownDescription([&] { (void)build3d(tree.getNodeHandle(), &ctrl); }), "gone");
    EXPECT_EQ(creation.out.errorText.toUtf8().rfind("1: catalogue, gone", 0), 0U)
        << creation.out.errorText.toUtf8();
    EXPECT_EQ(answered, 2);
}

TEST_F(ugReader3d, thePingAnswersTheConnectionsInteger) {
    nxCreation3dS creation = nxCreation3dS::createForLocal();
    EXPECT_EQ(pingCatalogue(creation), 0) << "no connection";
    creation.catalogueConnection = connection();
    struct caseS {
        kivocat::variantC answer;
        int32_t expected;
    };
    const caseS cases[] = {
        {kivocat::variantC(7), 7}, {kivocat::variantC(), 1}, {kivocat::variantC(u"busy"), 0}};
    for (const caseS& c : cases) {
        m_connection->answer(u"ping", c.answer);
        EXPECT_EQ(pingCatalogue(creation), c.expected) << linkTest::rendered(c.answer);
    }
}

TEST(meta3dCommands, theFifteenKeywordsAreRegisteredOnceEachInTheDriversOrder) {
    const std::vector<std::string> expected = {
        "ASSEMBLY",    "PART",  "ITEMS",          "PLANE",   "SKETCH",   "BASE",    "CUT",  "SWEEP",
        "FEATPATTERN", "MATES", "ANNOTATIONSETS", "FOEFEAT", "DRILLING", "HISTORY", "BLEND"};
    ugReader3dC reader;
    registerBuild3dCommands(reader);
    ASSERT_EQ(reader.commandCount(), kBuild3dCommandCount);
    std::vector<std::string> names;
    for (uint32_t i = 0; i < reader.commandCount(); ++i) {
        names.push_back(reader.commandAt(i)->name().toUtf8());
    }
    EXPECT_EQ(names, expected);
}

} // namespace
