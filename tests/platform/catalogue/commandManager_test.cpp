// Tests of the command manager and the catalogue's commands as the plug-in runs them (GetCommand,
// SetParameter in order, Execute, GetResult): the export handler with an added row winning, the
// plug-in's commands listed before the catalogue's and run by the driver, the place-manager
// dialog driven by its commands, the choice dialog's answers, the export history and instance
// records shared with the export manager, and the log of the commands run.

#include "catalogueFixture.h"

#include "kivocat/Driver.h"
#include "kivocat/StoreControl.h"
#include "testSupport.h"

namespace {

using namespace catalogueTest;
using kivocat::callS;
using kivocat::objectRefC;
using kivocat::variantC;
namespace driver = kivocat::driver;
namespace testctl = kivocat::testctl;

// The catalogue's commands, in the order the manager lists them.
const char* const kCatalogueCommands[] = {"RegisterCadInstance",
                                          "UnregisterCadInstance",
                                          "DisplayOpenFileDialog",
                                          "GetExportMode",
                                          "SetExportMode",
                                          "GetExportHandler",
                                          "GetStoredSelections",
                                          "AddExportHistoryEntry",
                                          "ConfigurePlaceManagerDialog",
                                          "GetCountPlacementStrategies",
                                          "GetPlacementStrategyByIndex",
                                          "RegisterPlacementStrategy",
                                          "UnregisterPlacementStrategy",
                                          "LockPlaceManagerDialog",
                                          "UnlockPlaceManagerDialog",
                                          "ClosePlaceManagerDialog",
                                          "NotifyPlacementFinished",
                                          "GetPlaceManagerState",
                                          "GetPlaceManagerPlacedDocument",
                                          "GetPlaceManagerTargetAssembly",
                                          "DisplayChoiceDialog2"};

// A command of the plug-in: named, with parameters and results by name; Execute copies the
// parameter "FileName" into the result "Environment".
objectRefC makePluginCommand(const std::u16string& name) {
    // The command keeps its state in its own store and not in the lambdas, so two commands made
    // here do not share parameters or results.
    objectRefC command = kivocat::makeObject(u"plugincommand[" + name + u"]");
    // The name is captured by copy, since the member is called long after this function's argument
    // is gone.
    command->method(
        u"GetName", [name](callS&) { return variantC(name); }, 0);
    command->method(
        u"SetParameter",
        [](callS& c) {
            // Each parameter is kept under its own name with a prefix, which separates it from the
            // stored result. For example, FileName set to part is held as parameter:FileName, and
            // Execute then copies part into result.
            c.self.stored(u"parameter:" + c.textArg(0)) = c.args[1];
            return variantC(int32_t(1));
        },
        2);
    command->method(
        u"Execute",
        [](callS& c) {
            // The copy happens only here, so a result shows that the parameter was set before
            // Execute ran.
            c.self.stored(u"result") = c.self.stored(u"parameter:FileName");
            return variantC(int32_t(1));
        },
        0);
    command->method(
        u"GetResultNames",
        [](callS&) { return variantC(std::vector<variantC>{text(u"Environment")}); }, 0);
    // The name asked for is ignored, which is enough because GetResultNames lists a single result.
    command->method(
        u"GetResult", [](callS& c) { return c.self.stored(u"result"); }, 1);
    return command;
}

// The tests reach the catalogue in two ways: run sends a command through the driver against the
// root, and managerCall calls the command manager directly, with the root passed as an argument
// where it is needed.
class commandManagerTest : public catalogueFixtureC {
protected:
    // The plug-in's root, as the instance reference hands it to the catalogue's driver.
    void SetUp() override {
        // The catalogue has to be installed before the instance reference can be created from it.
        // The driver's calls take no root of their own, so the one set here is the one they work
        // on.
        catalogueFixtureC::SetUp();
        (void)testctl::call(created("iface.cadinstanceref"), u"SetRef", {variantC(m_root)});
    }
    variantC manager() { return running("iface.cadcommandmanager"); }
    // A failing call comes back as text starting with two exclamation marks, so a test compares
    // answers and errors in the same way.
    std::string managerCall(const char16_t* member, std::vector<variantC> args) {
        const testctl::callResultS result = testctl::call(manager(), member, args);
        return result.status == 0 ? rendered(result.result) : "!! " + errorText(result);
    }
    // Runs a command of the root, as the plug-in does; fails the test when it cannot.
    driver::commandRunS run(std::u16string_view name, const driver::namedValuesT& parameters = {}) {
        driver::commandRunS result = driver::runCommand(name, parameters);
        // Only a command that could not be run counts as a failure here. A command that runs and
        // answers 0 passes, so tests of refusals can use this helper and check the answer of
        // Execute themselves.
        EXPECT_FALSE(result.error.has_value()) << kivocat::toUtf8(name);
        return result;
    }
    // The fallback has no quotes, while rendered texts do, so a missing result cannot be mistaken
    // for a result that is an empty text.
    static std::string resultOf(const driver::commandRunS& run, std::u16string_view name) {
        for (const auto& [resultName, value] : run.results) {
            if (resultName == name) {
                return rendered(value);
            }
        }
        return "(no result)";
    }

    // One root serves the whole test, because registered commands, the export mode and the history
    // are kept for each root and must be looked up with the same object.
    objectRefC m_root = kivocat::makeObject(u"root");
};

TEST_F(commandManagerTest, theExportHandlerIsTheDefaultRowUnlessAnAddedRowFits) {
    struct caseS {
        const char16_t* format;
        const char16_t* subFormat;
        const char* command;
    };
    // Only META3DV2 with positive has a default row, found without case. For the other pairs the
    // command still answers 1 and gives an empty command name, so having no handler is not a
    // failure.
    const caseS cases[] = {
        {u"META3DV2", u"positive", "\"LoadKV3\""},
        {u"meta3dv2", u"Positive", "\"LoadKV3\""},
        {u"META3DV2", u"negative", "\"\""},
        {u"STEP", u"positive", "\"\""},
    };
    for (const caseS& c : cases) {
        const driver::commandRunS handler =
            run(u"GetExportHandler", {{u"Format", text(c.format)},
                                      {u"SubFormat", text(c.subFormat)},
                                      {u"Mode", variantC(int32_t(1))},
                                      {u"Environment", text(u"asm")}});
        EXPECT_EQ(rendered(handler.execute.result), "<i4 1>");
        EXPECT_EQ(resultOf(handler, u"CommandName"), c.command)
            << kivocat::toUtf8(c.format) << " " << kivocat::toUtf8(c.subFormat);
    }
    (void)testctl::call(running("iface.cadexportmanager"), u"AddCadExportHandler",
                        {variantC(m_root), text(u"META3DV2"), text(u"positive"), text(u"*"),
                         text(u"asm"), text(u"PlaceKV3"), variantC()});
    // The added row has a star where the request gives its mode, and it fits mode 1. Its
    // environment is asm, so this request matches it as well as the default row.
    const driver::namedValuesT asked = {{u"Format", text(u"META3DV2")},
                                        {u"SubFormat", text(u"positive")},
                                        {u"Mode", variantC(int32_t(1))},
                                        {u"Environment", text(u"asm")}};
    EXPECT_EQ(resultOf(run(u"GetExportHandler", asked), u"CommandName"), "\"PlaceKV3\"")
        << "the added row wins";
    driver::namedValuesT inPart = asked;
    // This relies on Environment being the last of the parameters above. With part in its place
    // the added row no longer fits, and the default row answers again.
    inPart.back().second = text(u"part");
    EXPECT_EQ(resultOf(run(u"GetExportHandler", inPart), u"CommandName"), "\"LoadKV3\"");
}

TEST_F(commandManagerTest, thePluginsCommandsComeFirstInRegistrationOrderAndRunThroughTheDriver) {
    // The driver is called directly because the helper run would fail the test on the error that
    // is expected here.
    const driver::commandRunS before = driver::runCommand(u"GetCadEnvironment", {});
    // Asserted, since the next line reads the error.
    ASSERT_TRUE(before.error.has_value());
    EXPECT_EQ(kivocat::toUtf8(before.error->description), "no command 'GetCadEnvironment'");

    const objectRefC environment = makePluginCommand(u"GetCadEnvironment");
    const objectRefC load = makePluginCommand(u"LoadKV3");
    EXPECT_EQ(managerCall(u"RegisterCommand", {variantC(m_root), variantC(environment)}), "<i4 1>");
    EXPECT_EQ(managerCall(u"RegisterCommand", {variantC(m_root), variantC(load)}), "<i4 1>");
    // The second registration answers 0 without an error and leaves the first in place, so LoadKV3
    // must appear only once in the list below.
    EXPECT_EQ(managerCall(u"RegisterCommand", {variantC(m_root), variantC(load)}), "<i4 0>")
        << "a name is registered once per root";
    // The expected list is built the way the manager answers: the root's own commands in the order
    // they were registered, then the catalogue's. The quotes are added because rendered texts
    // carry them.
    std::vector<std::string> expected = {"\"GetCadEnvironment\"", "\"LoadKV3\""};
    for (const char* name : kCatalogueCommands) {
        expected.push_back("\"" + std::string(name) + "\"");
    }
    const testctl::callResultS registered =
        testctl::call(manager(), u"GetRegisteredCommandNames", {variantC(m_root)});
    std::vector<std::string> names;
    for (const variantC& name : registered.result.elements()) {
        names.push_back(rendered(name));
    }
    EXPECT_EQ(names, expected);
    // Nothing was registered for this second root, so whatever it lists belongs to the catalogue
    // alone.
    const objectRefC other = kivocat::makeObject(u"otherroot");
    EXPECT_EQ(testctl::call(manager(), u"GetRegisteredCommandNames", {variantC(other)})
                  .result.elements()
                  .size(),
              std::size(kCatalogueCommands))
        << "another root has only the catalogue's commands";
    EXPECT_EQ(managerCall(u"HasCommand", {variantC(m_root), text(u"getcadenvironment")}),
              "<bool 1>");
    EXPECT_EQ(managerCall(u"HasCommand", {variantC(other), text(u"GetCadEnvironment")}),
              "<bool 0>");
    // An unknown command answers the empty value and no error from the manager, whereas running
    // one through the driver gives an error, as at the start of this test.
    EXPECT_EQ(managerCall(u"GetCommand", {variantC(m_root), text(u"NoSuchCommand")}), "<empty>");

    // The command copies FileName into its result, so getting part back shows the driver's whole
    // path: parameter set, command executed, result read by name.
    const driver::commandRunS ran = run(u"GetCadEnvironment", {{u"FileName", text(u"part")}});
    EXPECT_EQ(rendered(ran.execute.result), "<i4 1>");
    EXPECT_EQ(resultOf(ran, u"Environment"), "\"part\"");
    EXPECT_TRUE(testctl::commandLog().empty()) << "the plug-in's commands are not the catalogue's";
    EXPECT_EQ(managerCall(u"UnregisterCommand", {variantC(m_root), variantC(environment)}),
              "<i4 1>");
    // With the registration gone the driver is back to the error it gave before the command was
    // registered.
    EXPECT_TRUE(driver::runCommand(u"GetCadEnvironment", {}).error.has_value());
}

// The manager the plug-in hands over as the dialog's callback: counts "OnDialogClosed".
class placeCommandsTest : public commandManagerTest {
protected:
    void SetUp() override {
        commandManagerTest::SetUp();
        // The member counts through a pointer to the fixture, so the callback may be called only
        // while the test object lives.
        m_callback->method(
            u"OnDialogClosed",
            [this](callS&) {
                ++m_closed;
                return variantC(int32_t(1));
            },
            0);
    }
    // Each call runs the state command again, so a check sees the dialog as it is at that moment
    // and not an earlier copy.
    std::string state(const char16_t* name) { return resultOf(run(u"GetPlaceManagerState"), name); }

    objectRefC m_callback = kivocat::makeObject(u"placementmanager");
    int m_closed = 0;
};

TEST_F(placeCommandsTest, theDialogIsConfiguredLockedAndClosedByItsCommands) {
    run(u"ConfigurePlaceManagerDialog", {{u"AllowAutoRepeat", variantC(int32_t(1))},
                                         {u"NegativePartsHandlingMode", variantC(int32_t(1))},
                                         {u"DisplayPreviewImages", variantC(int32_t(1))},
                                         {u"Callback", variantC(m_callback)}});
    const objectRefC strategies[] = {kivocat::makeObject(u"strategy[a]"),
                                     kivocat::makeObject(u"strategy[b]"),
                                     kivocat::makeObject(u"strategy[c]")};
    for (const objectRefC& strategy : strategies) {
        // They are registered in the order a, b, c, and index 0 gives a back below, so indexes
        // start at 0 and follow the order of registration.
        run(u"RegisterPlacementStrategy", {{u"Strategy", variantC(strategy)}});
    }
    EXPECT_EQ(resultOf(run(u"GetCountPlacementStrategies"), u"Count"), "<i4 3>");
    EXPECT_EQ(resultOf(run(u"GetPlacementStrategyByIndex", {{u"Index", variantC(int32_t(0))}}),
                       u"Strategy"),
              "<obj strategy[a]>");
    run(u"LockPlaceManagerDialog");
    run(u"LockPlaceManagerDialog");
    // Locks are counted: two locks and one unlock leave one, so the dialog is still locked until
    // the second unlock brings the count to 0.
    run(u"UnlockPlaceManagerDialog");
    EXPECT_EQ(state(u"IsLocked"), "<bool 1>") << "Lock, Lock, Unlock";
    // Configuring, registering strategies and locking do not open the dialog. Only the session
    // started below does.
    EXPECT_EQ(state(u"IsOpen"), "<bool 0>");
    run(u"UnlockPlaceManagerDialog");
    EXPECT_EQ(state(u"IsLocked"), "<bool 0>");

    // The test owns this tree and must keep it until the dialog and the documents that refer to
    // its node are done with it, so it is released in the last line.
    const uint64_t tree = testctl::treeFromText(u"PART(NAME(\"bolt\"))");
    ASSERT_NE(tree, 0U);
    // The first list describes the placed document and the second the target assembly. Both use
    // the field CadDocument, so the texts doc and asm show that the two are kept apart.
    driver::openPlacement(
        {{u"MetaDocument", variantC(driver::metaDocument(tree))}, {u"CadDocument", text(u"doc")}},
        {{u"CadDocument", text(u"asm")}});
    EXPECT_EQ(state(u"IsOpen"), "<bool 1>");
    const driver::commandRunS placed = run(u"GetPlaceManagerPlacedDocument");
    ASSERT_EQ(placed.results.size(), 2U) << "only the fields the session gave";
    // The handle itself is compared, so the document must stand on the very tree that was passed
    // in and not on a copy of it. The call below then shows that it can be used like any meta
    // object.
    EXPECT_EQ(testctl::metaNode(placed.results[0].second), tree);
    EXPECT_EQ(rendered(testctl::call(placed.results[0].second, u"GetTag").result), "\"PART\"");
    EXPECT_EQ(resultOf(placed, u"CadDocument"), "\"doc\"");
    EXPECT_EQ(resultOf(run(u"GetPlaceManagerTargetAssembly"), u"CadDocument"), "\"asm\"");
    // The dialog remembers this value, and it is read back as the single entry of the finished
    // list near the end of the test.
    run(u"NotifyPlacementFinished", {{u"Success", variantC(int32_t(1))}});
    // Closing is what calls the callback. The count of exactly 1 below also shows that reporting
    // the placement as finished did not call it.
    run(u"ClosePlaceManagerDialog");
    EXPECT_EQ(m_closed, 1) << "OnDialogClosed once";
    EXPECT_EQ(state(u"IsOpen"), "<bool 0>");

    // Taking it back as the plug-in does: strategies from count - 1 down, then no callback.
    for (int32_t index = 2; index >= 0; --index) {
        // The index runs down because every unregistration shortens the list. Going up, removing
        // index 0 would move the second strategy to 0, index 1 would then give the third, and
        // index 2 would find nothing.
        const driver::commandRunS fetched =
            run(u"GetPlacementStrategyByIndex", {{u"Index", variantC(index)}});
        // The size is asserted because the fetched value is read by position next and handed
        // straight back to be unregistered.
        ASSERT_EQ(fetched.results.size(), 1U);
        EXPECT_EQ(
            rendered(run(u"UnregisterPlacementStrategy", {{u"Strategy", fetched.results[0].second}})
                         .execute.result),
            "<i4 1>")
            << index;
    }
    // An empty value matches no listed strategy. The command answers 0 and not an error, which is
    // why run can be used for it.
    EXPECT_EQ(
        rendered(run(u"UnregisterPlacementStrategy", {{u"Strategy", variantC()}}).execute.result),
        "<i4 0>")
        << "a strategy the dialog does not list";
    // The empty callback is what takes the configuration back. The plain zeros alone would be
    // valid settings.
    run(u"ConfigurePlaceManagerDialog", {{u"AllowAutoRepeat", variantC(int32_t(0))},
                                         {u"NegativePartsHandlingMode", variantC(int32_t(0))},
                                         {u"Callback", variantC()}});
    const testctl::placeManagerStateS after = testctl::placeManagerState();
    EXPECT_FALSE(after.configured);
    EXPECT_EQ(after.strategies, 0);
    // The first configuration sent a 1 here. Its absence now shows that a new configuration
    // replaces the old one as a whole and is not merged into it.
    EXPECT_EQ(after.displayPreviewImages, std::nullopt) << "not sent when taking back";
    EXPECT_EQ(after.finished, (std::vector<int32_t>{1}));
    run(u"ClosePlaceManagerDialog");
    EXPECT_EQ(m_closed, 1) << "without a callback nobody is called";
    // Two locks were met by two unlocks, so there is nothing to report and the text is empty.
    EXPECT_EQ(testctl::assertBalanced(), "");
    testctl::releaseTree(tree);
}

TEST_F(placeCommandsTest, aRefusedUnlockAndAFailingCallbackAnswerZero) {
    // There was no lock before, so the unlock is refused with 0. It is not forgotten either: the
    // balance check on the next line still reports it as one unbalanced Unlock.
    EXPECT_EQ(rendered(run(u"UnlockPlaceManagerDialog").execute.result), "<i4 0>");
    EXPECT_EQ(testctl::assertBalanced(), "the place manager had 1 unbalanced Unlock; ");

    // The failure is prepared for the next call of this member only, with a code, a source and a
    // description. The source and the description come back in the journal line checked at the
    // end.
    m_callback->failNext(u"OnDialogClosed", {1, u"OnDialogClosed", u"Error in OnDialogClosed"});
    run(u"ConfigurePlaceManagerDialog", {{u"AllowAutoRepeat", variantC(int32_t(1))},
                                         {u"NegativePartsHandlingMode", variantC(int32_t(1))},
                                         {u"DisplayPreviewImages", variantC(int32_t(0))},
                                         {u"Callback", variantC(m_callback)}});
    driver::openPlacement({});
    // The callback's error does not reach the driver as an error. It becomes the answer 0 of the
    // closing command, and its text goes to the journal.
    EXPECT_EQ(rendered(run(u"ClosePlaceManagerDialog").execute.result), "<i4 0>");
    EXPECT_EQ(state(u"IsOpen"), "<bool 0>") << "the dialog closes all the same";
    const std::vector<std::string> notes = kivocat::journal().linesOf(u"placemanager");
    // The size check guards the index below, where only the second line is compared in full.
    ASSERT_EQ(notes.size(), 2U);
    EXPECT_EQ(notes[1], "placemanager: OnDialogClosed failed: OnDialogClosed: Error in "
                        "OnDialogClosed");
}

// The dialog opened on a neutral file hands out its tree as the placed document until it
// closes; a file that does not load is reported by name and position and opens nothing.
TEST_F(placeCommandsTest, aDialogOpenedOnAFileHandsOutItsTreeOrNamesTheBrokenFile) {
    const testSupport::tempFolderC folder;
    ASSERT_TRUE(testSupport::writeFileBytes(folder.file("bolt.kv3"), "PART(NAME(\"bolt\"))\n"));
    ASSERT_TRUE(testSupport::writeFileBytes(folder.file("broken.kv3"), "PART(NAME(\"bolt\"\n"));

    const std::u16string broken = kivocat::fromUtf8(folder.file("broken.kv3").string());
    const kivocat::testctl::callResultS refused = driver::openPlacementOnFile(broken, {});
    EXPECT_EQ(refused.status, 1U);
    ASSERT_TRUE(refused.error.has_value());
    EXPECT_EQ(refused.error->description.rfind(broken + u":2:", 0), 0U)
        << kivocat::toUtf8(refused.error->description);
    // The refused file must leave no half-opened dialog behind, since the same dialog is opened on
    // the good file next.
    EXPECT_EQ(state(u"IsOpen"), "<bool 0>");

    const std::u16string bolt = kivocat::fromUtf8(folder.file("bolt.kv3").string());
    ASSERT_EQ(driver::openPlacementOnFile(bolt, {{u"CadDocument", text(u"doc")}}).status, 0U);
    EXPECT_EQ(state(u"IsOpen"), "<bool 1>");
    const driver::commandRunS placed = run(u"GetPlaceManagerPlacedDocument");
    // Only CadDocument was passed in. The second field is the meta document the driver made from
    // the file, and it comes first in the results.
    ASSERT_EQ(placed.results.size(), 2U);
    EXPECT_EQ(placed.results[0].first, u"MetaDocument");
    EXPECT_EQ(rendered(testctl::call(placed.results[0].second, u"GetTag").result), "\"PART\"");
    EXPECT_EQ(resultOf(placed, u"CadDocument"), "\"doc\"");
    run(u"ClosePlaceManagerDialog");
    EXPECT_EQ(state(u"IsOpen"), "<bool 0>");
}

TEST_F(placeCommandsTest, theChoiceDialogAnswersTheScriptedChoicesOrIsNotShown) {
    // An absent choice stands for a dialog that is not shown, which is different from a choice
    // with some text.
    struct caseS {
        std::optional<std::u16string> scripted;
        const char* execute;
        const char* option;
    };
    // Abort is not among the offered options Yes and No, yet it is passed on unchanged and Execute
    // answers 1 as for them. Only a dialog that is not shown gives 0, and then there is no Option
    // result at all.
    const caseS cases[] = {{u"Yes", "<i4 1>", "\"Yes\""},
                           {u"No", "<i4 1>", "\"No\""},
                           {u"Abort", "<i4 1>", "\"Abort\""},
                           {std::nullopt, "<i4 0>", "(no result)"}};
    const driver::namedValuesT question = {
        {u"Title", text(u"Bauteil platzieren")},
        {u"SidePanelText", text(u"Möchten Sie das Muster mit Instanzen füllen?")},
        {u"NoOKCancel", variantC(int32_t(0))},
        {u"AllowPersistence", variantC(int32_t(0))},
        {u"Persistence", variantC(int32_t(0))},
        {u"Options", variantC(std::vector<variantC>{text(u"Yes"), text(u"No")})}};
    for (const caseS& c : cases) {
        // One choice is scripted for each run and that run uses it up. After the loop nothing is
        // left, so the further run below finds no script.
        testctl::scriptChoices({c.scripted});
        const driver::commandRunS asked = run(u"DisplayChoiceDialog2", question);
        EXPECT_EQ(rendered(asked.execute.result), c.execute);
        EXPECT_EQ(resultOf(asked, u"Option"), c.option);
    }
    EXPECT_EQ(rendered(run(u"DisplayChoiceDialog2", question).execute.result), "<i4 0>")
        << "nothing scripted: not shown";
}

TEST_F(commandManagerTest, instanceModeAndHistoryAreTheExportManagersRecordsOfTheRoot) {
    const variantC exports = running("iface.cadexportmanager");
    const variantC root(m_root);
    // The command takes no root as a parameter and works on the one the driver was given. The
    // export manager is then asked with that same root, so its 1 shows that both use one record.
    run(u"RegisterCadInstance");
    EXPECT_EQ(rendered(testctl::call(exports, u"UnregisterCadInstance", {root}).result), "<i4 1>")
        << "the command registered the root";
    // The mode is checked in both directions: the command writes the integer 1 and the manager
    // reads it as text, then the manager writes the text 0 and the command reads that.
    run(u"SetExportMode", {{u"Mode", variantC(int32_t(1))}});
    EXPECT_EQ(rendered(testctl::call(exports, u"GetExportMode", {root}).result), "\"1\"");
    (void)testctl::call(exports, u"SetExportMode", {root, text(u"0")});
    EXPECT_EQ(resultOf(run(u"GetExportMode"), u"Mode"), "\"0\"");
    // One path is scripted for two dialogs. The first takes it, and the second still gives a
    // FileName result, but an empty one, so a cancelled dialog is told by the empty text and not
    // by a missing result.
    testctl::scriptFileDialog({u"/pool/bolt.kv3"});
    EXPECT_EQ(resultOf(run(u"DisplayOpenFileDialog", {{u"Title", text(u"KV3")}}), u"FileName"),
              "\"/pool/bolt.kv3\"");
    EXPECT_EQ(resultOf(run(u"DisplayOpenFileDialog", {{u"Title", text(u"KV3")}}), u"FileName"),
              "\"\"")
        << "nothing more scripted: cancelled";
    EXPECT_EQ(resultOf(run(u"GetStoredSelections"), u"Selections"), "<arr 0>");

    const variantC meta =
        testctl::call(created("qtrtools.metaobjectfactory"), u"Create", {text(u"PART")}).result;
    // The entry is added by the command without naming a root, then counted and looked up by its
    // name at the export manager with the root, which shows that it was filed there.
    run(u"AddExportHistoryEntry",
        {{u"Name", text(u"bolt")}, {u"DisplayName", text(u"bolt")}, {u"MetaDocument", meta}});
    EXPECT_EQ(rendered(testctl::call(exports, u"GetCountHistoryEntries", {root}).result), "<i4 1>");
    const variantC entry = testctl::call(exports, u"GetHistoryEntry", {root, text(u"bolt")}).result;
    EXPECT_EQ(rendered(testctl::call(entry, u"GetDisplayName").result), "\"bolt\"");
}

TEST_F(commandManagerTest, theLogKeepsEachCatalogueCommandWithItsParametersInOrder) {
    run(u"NotifyPlacementFinished", {{u"Success", variantC(int32_t(0))}});
    // SubFormat is set before Format on purpose for the check below: a log sorted by name would
    // give Format first, so finding SubFormat first shows that the order of setting is kept.
    run(u"GetExportHandler", {{u"SubFormat", text(u"positive")}, {u"Format", text(u"META3DV2")}});
    const std::vector<testctl::commandLogEntryS> log = testctl::commandLog();
    // Exactly two entries are expected, so the SetRef call made in SetUp must not appear among the
    // commands.
    ASSERT_EQ(log.size(), 2U);
    EXPECT_EQ(log[0].name, u"NotifyPlacementFinished");
    ASSERT_EQ(log[0].parameters.size(), 1U);
    // The value is logged as it was sent, and a 0 for Success is kept like any other parameter.
    EXPECT_EQ(rendered(log[0].parameters[0].second), "<i4 0>");
    EXPECT_EQ(log[1].name, u"GetExportHandler");
    ASSERT_EQ(log[1].parameters.size(), 2U);
    EXPECT_EQ(log[1].parameters[0].first, u"SubFormat") << "in the order they were set";
    EXPECT_EQ(log[1].parameters[1].first, u"Format");
}

} // namespace
