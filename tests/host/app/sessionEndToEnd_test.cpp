// The interactive session from end to end on the stand-ins: the host starts as NX starts it, the
// catalogue reaches the session only by name through the adapter it was handed, loads a small
// part through "LoadKV3" while subscribed to "ModelSaved", sees the save of that part, asks for
// the CAD environment, opens a neutral file into a target folder, and the host shuts down.

#include "hostFixture.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/PartLoadStatus.h"
#include "NXOpen/Session.h"
#include "NXOpen/TaggedObject.h"
#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"
#include "uf_part.h"

#include <filesystem>
#include <string>
#include <vector>

#include "kivocat/Driver.h"

namespace {

using namespace hostTest;
using kivocat::variantC;
namespace testctl = kivocat::testctl;
namespace driver = kivocat::driver;

// The answer of a call by name that must succeed.
variantC answerOf(const variantC& object, std::u16string_view member,
                  const std::vector<variantC>& args = {}) {
    // EXPECT does not stop the test: a failed call is reported under the member's name and its
    // result is still handed back, so later checks may fail as a consequence.
    const testctl::callResultS result = testctl::call(object, member, args);
    EXPECT_EQ(result.status, 0U) << kivocat::toUtf8(std::u16string(member));
    return result.result;
}

std::string text(const variantC& value) {
    return kivocat::toUtf8(value.text());
}

// Prepares a pool folder and a saved seed part before the host starts; the neutral files from
// partModel name both, so a build takes the seed as its template.
class sessionEndToEnd : public hostFixtureC {
protected:
    void SetUp() override {
        hostFixtureC::SetUp();
        m_pool = (m_setup.path() / "pool").string();
        std::filesystem::create_directories(m_pool);
        m_seed = (m_setup.path() / "seed.prt").string();
        NXOpen::PartCollection* parts = NXOpen::Session::GetSession()->Parts();
        NXOpen::BasePart* seed = parts->NewBase(m_seed, NXOpen::BasePart::UnitsMillimeters);
        (void)nxstandin::testctl::makeBlock(seed->Tag(), 40.0, 20.0, 10.0);
        delete seed->Save(false, false);
        // Closing the parts before start() leaves the seed as a file on disk, so the session
        // begins without a loaded part.
        parts->CloseAll(true);
        start();
    }
    // A neutral part file built from the seed into pool as fileName.
    std::string partModel(const std::string& name, const std::string& fileName) const {
        // For example, setting("FILENAME", "plate.prt") yields CREAOPTSET(KEY("FILENAME")
        // VAL("plate.prt")) and a blank, so the entries can simply be joined.
        const auto setting = [](const std::string& key, const std::string& value) {
            return "CREAOPTSET(KEY(\"" + key + "\") VAL(\"" + value + "\")) ";
        };
        const std::filesystem::path path = m_setup.path() / name;
        EXPECT_TRUE(testSupport::writeFileBytes(
            path, "PART(NAME(\"bracket\") CREAOPTS(CREAOPTSETS(" + setting("POOLPATH", m_pool) +
                      setting("FILENAME", fileName) + setting("TEMPLATENAME", m_seed) + ")))"));
        return path.string();
    }
    // The end-of-server lines of the template whose text holds kind.
    size_t endOfServerLines(const std::string& kind) const {
        size_t count = 0;
        for (const std::string& line : linesAt(5000)) {
            // find() == 0 accepts the text at the start of the line only, and the blank after kind
            // keeps "CadCommand" from also counting a longer name such as "CadCommandManager".
            count += line.find("Bad thing will happen soon: C++ " + kind + " ") == 0 ? 1 : 0;
        }
        return count;
    }

    std::string m_pool;
    std::string m_seed;
};

TEST_F(sessionEndToEnd, theCatalogueDrivesTheSessionThroughTheAdapterByName) {
    // Held outside the block below because the adapter is called again after the shut-down.
    const variantC adapter = testctl::instanceRef();
    ASSERT_FALSE(adapter.isEmpty()) << "the host handed the adapter over";
    // Declared outside the block because the subscriber's callback holds it by reference and must
    // not outlive it.
    std::vector<std::string> notifications;
    std::vector<std::string> observed;
    {
        // Every object the catalogue holds here is let go before the shut-down.
        const variantC root = testctl::getObject("iface.ugnx").object;
        const variantC commands = answerOf(adapter, u"GetCommandManager");
        const std::vector<variantC> names =
            answerOf(commands, u"GetRegisteredCommandNames", {root}).elements();
        // Further commands may follow, so the count is a minimum; the first five are then compared
        // by name and order. The ASSERT protects names[i] in the loop.
        ASSERT_GE(names.size(), 5U);
        std::vector<std::string> own;
        for (size_t i = 0; i < 5; ++i) {
            own.push_back(text(names[i]));
        }
        EXPECT_EQ(own, (std::vector<std::string>{"LoadKV3", "DisplayDocument", "GetCadEnvironment",
                                                 "ReplaceComponents", "PlaceDocument"}));

        // Subscribed to "ModelSaved" through the adapter's event manager.
        const variantC event =
            answerOf(answerOf(adapter, u"GetEventManager"), u"GetEvent", {variantC(u"ModelSaved")});
        (void)answerOf(event, u"Enable");
        kivocat::objectRefC subscriber = kivocat::makeObject(u"test.subscriber");
        subscriber->method(
            u"OnSaved",
            [&](kivocat::callS& c) {
                // The event's argument is read by name through Item, as a script would do it, so
                // the test needs no type of the plug-in.
                notifications.push_back(
                    text(testctl::call(c.args[0], u"Item", {variantC(u"EventName")}).result));
                return variantC(int32_t(1));
            },
            1);
        (void)answerOf(event, u"AddSubscription", {variantC(subscriber), variantC(u"OnSaved")});

        testctl::observeCommands([&](kivocat::callS& c) {
            std::string line = text(c.args[0]);
            // Only OnComplete carries Success, which is appended to the line, so a successful run
            // reads "OnBegin", "OnComplete 1" and a failed one would differ in the number.
            if (line == "OnComplete") {
                variantC success = testctl::call(c.args[1], u"Item", {variantC(u"Success")}).result;
                line += " " + std::to_string(success.i4());
            }
            observed.push_back(line);
            return variantC();
        });
        const variantC load = answerOf(commands, u"GetCommand", {root, variantC(u"LoadKV3")});
        const driver::commandRunS run = driver::runCommandOn(
            load,
            {{u"FileName", variantC(kivocat::fromUtf8(partModel("bracket.kv3", "bracket.prt")))}});
        // The observer is removed right after the run, so the later GetCadEnvironment run adds
        // nothing to observed.
        testctl::observeCommands({});
        EXPECT_EQ(run.execute.result.i4(), 1);
        EXPECT_EQ(observed, (std::vector<std::string>{"OnBegin", "OnComplete 1"}));
        variantC fileName;
        variantC representation;
        // Results are picked by name, so their order does not matter; a missing one leaves its
        // variant empty and the checks below fail.
        for (const auto& [name, value] : run.results) {
            fileName = name == u"CadDocumentFileName" ? value : fileName;
            representation = name == u"CadModelRepresentation" ? value : representation;
        }
        EXPECT_EQ(text(fileName), m_pool + "/bracket.prt");
        EXPECT_EQ(text(answerOf(representation, u"GetObjectType")), "cadModelRepresentationC");
        EXPECT_TRUE(notifications.empty()) << "no ModelSaved notice while the part was built";
        EXPECT_EQ(nxstandin::inspect::lockDepth(), 0) << "NX's user interface is free again";

        // UF_PART_ask_part_tag finds loaded parts only, so a tag here proves that LoadKV3 left the
        // built part open in the session.
        const tag_t built = UF_PART_ask_part_tag(text(fileName).c_str());
        ASSERT_NE(built, NULL_TAG);
        // This save is made directly in NX, outside any command, and so must reach the subscriber,
        // unlike the saves during the build.
        delete dynamic_cast<NXOpen::BasePart*>(NXOpen::NXObjectManager::Get(built))
            ->Save(false, false);
        EXPECT_EQ(notifications, std::vector<std::string>{"ModelSaved"}) << "the save, once";

        const driver::commandRunS environment = driver::runCommandOn(
            answerOf(commands, u"GetCommand", {root, variantC(u"GetCadEnvironment")}), {});
        EXPECT_EQ(environment.execute.result.i4(), 1);
        ASSERT_EQ(environment.results.size(), 1U);
        EXPECT_FALSE(environment.results[0].second.text().empty());

        // The neutral file names m_pool as POOLPATH, yet plate.prt is expected in this folder:
        // TargetDirectory takes precedence over the file's own setting.
        const std::string target = (m_setup.path() / "target").string();
        std::filesystem::create_directories(target);
        const variantC options = testctl::createObject("scripting.dictionary").object;
        (void)answerOf(options, u"Add",
                       {variantC(u"TargetDirectory"), variantC(kivocat::fromUtf8(target))});
        const variantC opened =
            answerOf(adapter, u"OpenDocument",
                     {variantC(kivocat::fromUtf8(partModel("plate.kv3", "plate.prt"))), options});
        EXPECT_EQ(text(answerOf(opened, u"GetFileName")), target + "/plate.prt");
        EXPECT_TRUE(std::filesystem::exists(target + "/plate.prt"));
        // The one notice is still that of the bracket's save, because the list is never cleared.
        EXPECT_EQ(notifications.size(), 1U) << "the build into the target folder sent none";
    }

    // The block has ended by now, so its references to the commands, the event and the
    // representation are gone; one still held would show up in the end-of-server counts below.
    m_lifecycle.shutdownInterface();
    EXPECT_TRUE(m_lifecycle.shutDown());
    EXPECT_EQ(text(answerOf(adapter, u"GetCadName")), "ugnx") << "the adapter lives on";
    // Called through testctl::call instead of answerOf because a failing status is what is
    // expected here.
    const testctl::callResultS document = testctl::call(adapter, u"GetActiveDocument");
    EXPECT_NE(document.status, 0U) << "no root to ask";
    // The adapter is the one object the test still holds, hence one line for its kind and none for
    // commands, events and selections.
    EXPECT_EQ(endOfServerLines("CadScriptingRoot"), 1U) << "only the adapter's";
    EXPECT_EQ(endOfServerLines("CadCommand"), 0U);
    EXPECT_EQ(endOfServerLines("CadEvent"), 0U);
    EXPECT_EQ(endOfServerLines("CadSelection"), 0U);
}

} // namespace
