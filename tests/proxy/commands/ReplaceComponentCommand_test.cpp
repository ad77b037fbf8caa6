// "ReplaceComponents": the replacement resolved before anything else, only valid selections of
// the plug-in's own components handed to NX, NX's refusal reported in "Errors" with the answer 0
// while the constraints are still solved, and a replacement that works.

#include "proxy/commands/ReplaceComponentCommand.h"

#include "proxy/features/ComponentFeatureDefinition.h"

#include "proxies/proxyConversions.h"

#include "NXOpen/Assemblies/Component.h"
#include "NXOpen/Assemblies/ComponentAssembly.h"
#include "NXOpen/BasePart.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/PartLoadStatus.h"
#include "NXOpen/Session.h"
#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"
#include "uf_part.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "commandsFixture.h"
#include "kivocat/ScriptObject.h"
#include "model/modelFixture.h"

namespace proxyTest {
namespace {

using KivoCadProxies::objectToVariant;

// The solve of the work assembly's constraints, in order, as the NX journal shows it.
const std::vector<std::string> kConstraintSolve = {"Session::SetUndoMark",
                                                   "ComponentPositioner::BeginAssemblyConstraints",
                                                   "ComponentPositioner::EstablishNetwork",
                                                   "Network::Solve",
                                                   "ComponentPositioner::ClearNetwork",
                                                   "Update::DoUpdate",
                                                   "Session::DeleteUndoMark",
                                                   "ComponentPositioner::EndAssemblyConstraints"};

// Keeps the calls that belong to a solve, in their order and with repetitions, and drops the rest.
// Comparing the result with kConstraintSolve thus proves one complete solve: a missing step, a
// changed order or a second solve makes the lists differ.
std::vector<std::string> constraintCalls(const std::vector<std::string>& calls) {
    std::vector<std::string> solve;
    std::copy_if(calls.begin(), calls.end(), std::back_inserter(solve), [](const std::string& c) {
        return std::find(kConstraintSolve.begin(), kConstraintSolve.end(), c) !=
               kConstraintSolve.end();
    });
    return solve;
}

class replaceComponents : public modelFixtureC {
protected:
    // Sets up the starting point for the tests: an assembly whose component shows old.prt, with
    // new.prt ready as its replacement. The old part has to exist before the assembly that refers
    // to its file. A component that still shows old.prt was therefore not replaced.
    void SetUp() override {
        modelFixtureC::SetUp();
        m_part = blockPart("old");
        m_replacement = blockPart("new");
        m_assembly = assemblyWith("asm", file("old.prt"));
        auto* assembly = dynamic_cast<NXOpen::BasePart*>(NXOpen::NXObjectManager::Get(m_assembly));
        // The assembly becomes the displayed part before a command runs; the returned load status
        // belongs to the caller and is deleted.
        delete NXOpen::Session::GetSession()->Parts()->SetDisplay(assembly, false, false);
    }
    // A catalogue selection, valid or not, whose object is the plug-in's component object.
    kivocat::objectRefC selectionOf(tag_t component, bool valid) {
        // The vector owns the feature, because the lambda below captures just a raw pointer to it.
        // Growing the vector moves the smart pointers but not the features, so earlier pointers
        // stay valid.
        m_features.push_back(ProxyPtrT<KivoCadProxies::cadFeatureDefinitionC>(
            new KivoCadProxies::UGNX::ComponentFeatureDefinition(m_assembly, component)));
        mzIDispatch* feature = m_features.back().get();
        kivocat::objectRefC selection = kivocat::makeObject(kivocat::nextLabel(u"test.selection"));
        // The flag is answered as an integer, 1 or 0, through the scripted method.
        selection->method(
            u"IsValid", [valid](kivocat::callS&) { return kivocat::variantC(int32_t(valid)); }, 0);
        selection->method(
            u"GetObject", [feature](kivocat::callS&) { return kivocat::variantC(feature); }, 0);
        m_selections.push_back(selection);
        return selection;
    }
    // Keeps the order of the objects, which matters where an invalid selection is put in front of
    // a valid one.
    static mzComVariantC arrayOf(const std::vector<kivocat::objectRefC>& objects) {
        mzComVariantArrayC array;
        for (const kivocat::objectRefC& object : objects) {
            (void)array.append(
                mzComVariantC(mzIDispatchC(static_cast<mzIDispatch*>(object.get()))));
        }
        return mzComVariantC(array);
    }
    struct replacedS {
        nativeRunS run;
        std::vector<std::string> errors;
        // Tells an "Errors" result that is an empty array from one that is no array at all; the
        // list of texts is empty in both cases.
        bool hasErrors = false;
    };
    static replacedS replace(const nativeParametersT& parameters) {
        // The command is held in a variable because its results are asked for after the run.
        const ProxyPtrT<KivoCadProxies::cadCommandC> command =
            KivoCadProxies::UGNX::newCommand<KivoCadProxies::UGNX::ReplaceComponentCommand>();
        replacedS replaced{runNative(command, parameters), {}, false};
        const mzComVariantC errors = command->GetResult(mzComStringC(u"Errors"));
        mzComVariantArrayC list;
        // getArray returns 0 on success. Otherwise the list stays empty and the loop below does
        // not run.
        replaced.hasErrors = errors.getArray(&list) == 0;
        for (int32_t i = 0; i < list.count(); ++i) {
            mzComStringC text;
            (void)list[i].getString(&text);
            replaced.errors.push_back(utf8(text));
        }
        return replaced;
    }
    // Follows the component to its prototype part and returns that part's path. The text is empty
    // if the tag is no component or the prototype is no part, so a comparison fails instead of
    // crashing.
    static std::string shownFile(tag_t component) {
        auto* shown =
            dynamic_cast<NXOpen::Assemblies::Component*>(NXOpen::NXObjectManager::Get(component));
        auto* part =
            shown != nullptr ? dynamic_cast<NXOpen::BasePart*>(shown->Prototype()) : nullptr;
        return part != nullptr ? part->FullPath().GetText() : "";
    }
    static size_t callsOf(const std::vector<std::string>& calls, const std::string& name) {
        return static_cast<size_t>(std::count(calls.begin(), calls.end(), name));
    }

    tag_t m_part = NULL_TAG;
    tag_t m_replacement = NULL_TAG;
    tag_t m_assembly = NULL_TAG;
    // Owners of the features and selections made by selectionOf, kept for the length of the test.
    std::vector<ProxyPtrT<KivoCadProxies::cadFeatureDefinitionC>> m_features;
    std::vector<kivocat::objectRefC> m_selections;
};

TEST_F(replaceComponents, withoutComponentsTheReplacementIsOpenedAndNothingElseHappens) {
    NXOpen::BasePart* loaded =
        dynamic_cast<NXOpen::BasePart*>(NXOpen::NXObjectManager::Get(blockPart("closed")));
    // Closing leaves the file on disk but unloads the part, so a tag found for it later proves
    // that the command opened it.
    loaded->Close(true, true);
    const replacedS replaced =
        replace({{u"ReplacementFileName",
                  mzComVariantC(mzComStringC::fromUtf8(file("closed.prt").c_str()))}});
    EXPECT_EQ(replaced.run.m_thrown, "nothing");
    EXPECT_EQ(replaced.run.m_answer, 1);
    // Without components there is not even an empty "Errors" array, in contrast to a replacement
    // that succeeds.
    EXPECT_FALSE(replaced.hasErrors);
    EXPECT_NE(UF_PART_ask_part_tag(file("closed.prt").c_str()), NULL_TAG);
    EXPECT_EQ(shownFile(m_component), file("old.prt"));
}

TEST_F(replaceComponents, validSelectionsAreReplacedAndTheConstraintsSolved) {
    // Recording is switched on before the run, since the solve is checked from the recorded calls.
    nxstandin::testctl::recordCalls(true);
    const replacedS replaced = replace(
        {{u"Components", arrayOf({selectionOf(m_component, true)})},
         {u"ReplacementModelRepresentation", objectToVariant(representationOver(m_replacement))}});
    EXPECT_EQ(replaced.run.m_thrown, "nothing");
    EXPECT_EQ(replaced.run.m_answer, 1);
    // After a clean replacement the array exists and is empty, so a caller can read it without a
    // special case.
    EXPECT_TRUE(replaced.hasErrors);
    EXPECT_TRUE(replaced.errors.empty());
    EXPECT_EQ(shownFile(m_component), file("new.prt"));
    EXPECT_EQ(constraintCalls(nxstandin::inspect::callJournal()), kConstraintSolve);
    // The replacement goes through a builder; none may be left alive once the command is done.
    EXPECT_EQ(nxstandin::inspect::liveBuilders(), 0);
}

TEST_F(replaceComponents, anInvalidSelectionIsLeftOut) {
    const replacedS replaced = replace(
        {{u"Components", arrayOf({selectionOf(m_component, false)})},
         {u"ReplacementModelRepresentation", objectToVariant(representationOver(m_replacement))}});
    // Leaving out a selection is not a failure: the answer is still 1 although nothing was
    // replaced.
    EXPECT_EQ(replaced.run.m_answer, 1) << replaced.run.m_thrown;
    EXPECT_EQ(shownFile(m_component), file("old.prt"));
}

TEST_F(replaceComponents, onlyTheValidSelectionsOfAListAreReplaced) {
    auto* assembly = dynamic_cast<NXOpen::Part*>(NXOpen::NXObjectManager::Get(m_assembly));
    NXOpen::PartLoadStatus* status = nullptr;
    // A second component of the same file: only the validity of its selection sets it apart from
    // m_component.
    NXOpen::Assemblies::Component* second = assembly->ComponentAssembly()->AddComponent(
        NXOpen::NXString(file("old.prt")), NXOpen::NXString(""), NXOpen::NXString(""), {},
        NXOpen::Matrix3x3{}, -1, &status);
    delete status;
    ASSERT_NE(second, nullptr);
    // The invalid selection comes first, so a command that stopped at it would leave m_component
    // at old.prt and fail the test.
    const replacedS replaced = replace(
        {{u"Components",
          arrayOf({selectionOf(second->Tag(), false), selectionOf(m_component, true)})},
         {u"ReplacementModelRepresentation", objectToVariant(representationOver(m_replacement))}});
    EXPECT_EQ(replaced.run.m_answer, 1) << replaced.run.m_thrown;
    EXPECT_TRUE(replaced.errors.empty());
    EXPECT_EQ(shownFile(m_component), file("new.prt"));
    EXPECT_EQ(shownFile(second->Tag()), file("old.prt"));
}

TEST_F(replaceComponents, aRefusedCommitIsReportedAndTheConstraintsAreStillSolved) {
    nxstandin::testctl::recordCalls(true);
    // Makes the next Commit fail with this code. It has to be set before the run, and the
    // replacement is already resolved when it takes effect.
    nxstandin::testctl::failNext("ReplaceComponentBuilder::Commit", 3520016);
    // The replacement is given as a document under "Replacement" here, so this way of naming it is
    // covered too.
    const replacedS replaced =
        replace({{u"Components", arrayOf({selectionOf(m_component, true)})},
                 {u"Replacement", objectToVariant(documentOver(m_replacement))}});
    EXPECT_EQ(replaced.run.m_thrown, "nothing");
    EXPECT_EQ(replaced.run.m_answer, 0);
    ASSERT_EQ(replaced.errors.size(), 1U);
    // Only the presence of a message is checked, not its wording.
    EXPECT_FALSE(replaced.errors[0].empty());
    EXPECT_EQ(shownFile(m_component), file("old.prt"));
    EXPECT_EQ(constraintCalls(nxstandin::inspect::callJournal()), kConstraintSolve);
    // The builder has to be released on the failing path as well.
    EXPECT_EQ(nxstandin::inspect::liveBuilders(), 0);
}

TEST_F(replaceComponents, underTeamcenterTheCommandLineNameIsGivenAndAFailedConversionReported) {
    struct teamcenterCaseS {
        const char* label;
        bool conversionFails;
        int32_t answer;
        std::string shown;
    };
    // The order of the rows matters, because both work on the same component. The failing row runs
    // first and leaves it at old.prt; the second then takes it to new.prt. Reversed, the failing
    // row would find new.prt already in place.
    const teamcenterCaseS cases[] = {
        {"a name NX cannot convert", true, 0, file("old.prt")},
        {"the representation's own part file converted", false, 1, file("new.prt")},
    };
    for (const teamcenterCaseS& c : cases) {
        SCOPED_TRACE(c.label);
        nxstandin::testctl::recordCalls(true);
        // The journal can still hold calls of the previous row, so this snapshot is subtracted
        // from the later counts.
        const std::vector<std::string> before = nxstandin::inspect::callJournal();
        nxstandin::testctl::setTeamcenterActive(true);
        if (c.conversionFails) {
            nxstandin::testctl::failNext("UF_UGMGR_convert_file_name_to_cli", 3520016);
        }
        const replacedS replaced =
            replace({{u"Components", arrayOf({selectionOf(m_component, true)})},
                     {u"ReplacementModelRepresentation",
                      objectToVariant(representationOver(m_replacement))}});
        // Teamcenter is active for the run alone; it is switched off before the checks and before
        // the next row sets up.
        nxstandin::testctl::setTeamcenterActive(false);
        EXPECT_EQ(replaced.run.m_thrown, "nothing");
        EXPECT_EQ(replaced.run.m_answer, c.answer);
        EXPECT_EQ(replaced.errors.size(), c.conversionFails ? 1U : 0U);
        EXPECT_EQ(shownFile(m_component), c.shown);
        const std::vector<std::string> calls = nxstandin::inspect::callJournal();
        // Counts the calls made since the snapshot. The counts are unsigned, so this relies on the
        // journal not being emptied in between.
        const auto ranSince = [&](const std::string& name) {
            return callsOf(calls, name) - callsOf(before, name);
        };
        // A failed conversion stops the replacement before Commit: 0 calls and one error, against
        // 1 call and no error in the other row. The solve below runs once in both.
        EXPECT_EQ(ranSince("ReplaceComponentBuilder::Commit"), c.conversionFails ? 0U : 1U);
        EXPECT_EQ(ranSince("Network::Solve"), 1U);
    }
}

TEST_F(replaceComponents, aReplacementThatCannotBeResolvedIsRefused) {
    struct refusalS {
        const char* label;
        nativeParametersT parameters;
        std::string thrown;
    };
    // The first expected text is split after \xB6 because a hex escape takes in every hex digit
    // that follows, and the two letters f of the next word would be read as part of it. The second
    // text leaves out the end of the message.
    const refusalS refusals[] = {
        {"a file that does not open",
         {{u"ReplacementFileName",
           mzComVariantC(mzComStringC::fromUtf8(file("gone.prt").c_str()))}},
         "NX|Konnte Dokumentendatei nicht \xC3\xB6"
         "ffnen.|1"},
        {"a model the document lacks: the document's own refusal",
         {{u"Replacement", objectToVariant(documentOver(m_replacement))},
          {u"ReplacementModelDefinitionName", mzComVariantC(mzComStringC(u"other"))}},
         "Proxies|Couldn't retrieve model definition with given name 'other'"},
    };
    for (const refusalS& refusal : refusals) {
        SCOPED_TRACE(refusal.label);
        const std::string thrown = replace(refusal.parameters).run.m_thrown;
        // Compares only as many characters as the row gives, so a row may end early. A thrown text
        // shorter than that is compared whole and fails; the full text is printed with it.
        EXPECT_EQ(thrown.substr(0, refusal.thrown.size()), refusal.thrown) << thrown;
    }
}

} // namespace
} // namespace proxyTest
