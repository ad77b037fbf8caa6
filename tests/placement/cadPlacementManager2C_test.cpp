// The place-manager dialog protocol against the catalogue's dialog model: the configuration
// sent at initialise (the preview flag only for "1") and taken back at deinitialise (strategies
// fetched from the last index and unregistered at once), a manager without a root sending
// nothing, the dialog's close calling "OnDialogClosed", the placed-document fallbacks, the
// negative-part walks, the connection-point offset table and the choice questions.

#include "placement/cadPlacementManager2C.h"

#include "proxies/cadExceptionC.h"
#include "proxies/matrixValue.h"

#include "proxy/OnlineScriptingRoot.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "catalogueFixture.h"
#include "kivocat/Driver.h"
#include "kivocat/StoreControl.h"
#include "kivocat/TestControl.h"

namespace placementTest {
namespace {

using KivoCadXchg::cadPlacementC;
using KivoCadXchg::cadPlacementManager2C;
using KivoCadXchg::cadPlacementParameterC;
namespace testctl = kivocat::testctl;
namespace driver = kivocat::driver;

// A manager whose dialog hook answers what the test sets.
class managerC : public cadPlacementManager2C {
public:
    // Answers the status a test has stored, so one override serves both the successful close and
    // the failing one.
    uint32_t OnDialogClosed() override { return m_closedStatus; }
    // 0 lets the close succeed; theDialogsCloseCallsOnDialogClosedOnTheCallback sets 1 to make the
    // script call fail.
    uint32_t m_closedStatus = 0;
};

// A strategy with no behaviour of its own, to register.
class idleStrategyC : public KivoCadXchg::cadPlacementStrategyC {
public:
    // Like the other overrides here, it reports status 0 and leaves its output argument untouched;
    // the tests register these strategies and never run them.
    uint32_t GetName(mzComStringC&) override { return 0; }
    uint32_t GetDescription(mzComStringC&) override { return 0; }
    uint32_t Supports(cadPlacementC&, bool&) override { return 0; }
    uint32_t PrepareExecute(bool&) override { return 0; }
    uint32_t Execute(cadPlacementC&, mzComStringC&) override { return 0; }
    uint32_t EndExecute() override { return 0; }
};

ProxyPtrT<KivoCadProxies::cadScriptingRootC> sessionRoot() {
    return ProxyPtrT<KivoCadProxies::cadScriptingRootC>(
        KivoCadProxies::UGNX::OnlineScriptingRoot::Instance().get());
}

// Gives each test a fresh manager that is not yet initialised. A test calls initialise() first and
// then opens a placement; withoutARootNothingIsSent relies on SetUp not having done so.
class placeManagerTest : public catalogueFixtureC {
protected:
    void SetUp() override {
        catalogueFixtureC::SetUp();
        m_manager = new managerC;
    }
    // Lets go of the manager first, then the trees it was shown, and only then runs the base
    // fixture's teardown, the reverse of the order in which they came into being.
    void TearDown() override {
        m_manager.release();
        for (uint64_t node : m_trees) {
            testctl::releaseTree(node);
        }
        catalogueFixtureC::TearDown();
    }
    // The two 1s are what the transcript later shows as AllowAutoRepeat and
    // NegativePartsHandlingMode. A failing ASSERT in a helper returns from the helper only, so the
    // calling test is marked as failed but carries on.
    void initialise() { ASSERT_EQ(m_manager->InternalInitialize(sessionRoot(), 1, 1), 0U); }
    // Opens the dialog on the neutral text as the placed document.
    void openOn(const std::u16string& neutral) {
        const uint64_t node = testctl::treeFromText(neutral);
        ASSERT_NE(node, 0U);
        // Recorded before the dialog sees the node, so TearDown releases it even if the test stops
        // early. A test may open several texts in turn; the last entry is then the one on show.
        m_trees.push_back(node);
        driver::openPlacement({{u"MetaDocument", driver::metaDocument(node)}});
    }
    mzComObjPtrT<managerC> m_manager;
    std::vector<uint64_t> m_trees;
};

// "01" and " 1" would both read as the number 1, yet they must send 0: the option is matched as
// text, not parsed. An unset option also sends 0.
TEST_F(placeManagerTest, initialiseSendsThePreviewFlagOnlyForExactlyOne) {
    struct caseS {
        std::optional<std::u16string> option;
        const char* sent;
    };
    const caseS cases[] = {
        {u"1", "<i4 1>"},  {u"true", "<i4 0>"},      {u"01", "<i4 0>"},
        {u" 1", "<i4 0>"}, {std::nullopt, "<i4 0>"},
    };
    for (const caseS& c : cases) {
        const std::string label = c.option ? kivocat::toUtf8(*c.option) : "unset";
        if (c.option) {
            testctl::setOption(u"vormnx", u"Placement", u"PL_DisplayPreviewImages", *c.option);
        } else {
            // The earlier passes left a value behind, so the unset case has to remove the option
            // explicitly.
            testctl::removeOption(u"vormnx", u"Placement", u"PL_DisplayPreviewImages");
        }
        // The transcript keeps growing over the passes, which initialise the same manager again
        // without deinitialising it. Comparing with the size before the call shows that
        // initialising sends exactly one command.
        const size_t before = commandTranscript().size();
        initialise();
        const std::vector<std::string> sent = commandTranscript();
        ASSERT_EQ(sent.size(), before + 1) << label;
        EXPECT_EQ(sent.back(),
                  std::string("ConfigurePlaceManagerDialog(AllowAutoRepeat=<i4 1>, "
                              "NegativePartsHandlingMode=<i4 1>, DisplayPreviewImages=") +
                      c.sent + ", Callback=<obj>)")
            << label;
    }
    const testctl::placeManagerStateS state = testctl::placeManagerState();
    EXPECT_TRUE(state.configured) << "the manager is the dialog's callback";
    EXPECT_EQ(state.allowAutoRepeat, 1);
    EXPECT_EQ(state.negativePartsHandlingMode, 1);
}

// Registers three strategies and checks the whole command sequence of the deinitialise, including
// its order.
TEST_F(placeManagerTest, deinitialiseUnregistersFromTheLastIndexThenTakesTheConfigurationBack) {
    initialise();
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(m_manager->RegisterStrategy(new idleStrategyC), 0U);
    }
    EXPECT_EQ(testctl::placeManagerState().strategies, 3);
    // Taken after the registrations, so that the slice compared below holds only what
    // InternalDeinitialize sends.
    const size_t before = commandTranscript().size();
    ASSERT_EQ(m_manager->InternalDeinitialize(), 0U);
    const std::vector<std::string> all = commandTranscript();
    const std::vector<std::string> sent(all.begin() + static_cast<long>(before), all.end());
    // The count is asked once, then the indices run 2, 1, 0, with each strategy unregistered
    // before the next is fetched. Removing the last entry leaves the lower indices valid; going
    // upwards, removing index 0 of a list would shift the others down and the next fetch would
    // skip one. The closing configuration zeroes both settings, empties the callback and carries
    // no DisplayPreviewImages.
    EXPECT_EQ(sent, (std::vector<std::string>{
                        "GetCountPlacementStrategies()",
                        "GetPlacementStrategyByIndex(Index=<i4 2>)",
                        "UnregisterPlacementStrategy(Strategy=<obj>)",
                        "GetPlacementStrategyByIndex(Index=<i4 1>)",
                        "UnregisterPlacementStrategy(Strategy=<obj>)",
                        "GetPlacementStrategyByIndex(Index=<i4 0>)",
                        "UnregisterPlacementStrategy(Strategy=<obj>)",
                        "ConfigurePlaceManagerDialog(AllowAutoRepeat=<i4 0>, "
                        "NegativePartsHandlingMode=<i4 0>, Callback=<empty>)",
                    }));
    EXPECT_EQ(testctl::placeManagerState().strategies, 0);
    EXPECT_FALSE(testctl::placeManagerState().configured);
    EXPECT_FALSE(m_manager->root()) << "the root was released";
}

// Calls the manager as SetUp leaves it. The calls must throw instead of returning a status,
// InternalDeinitialize included, so deinitialising is not a harmless no-op on a manager that was
// never initialised.
TEST_F(placeManagerTest, withoutARootNothingIsSent) {
    struct caseS {
        const char* label;
        std::function<void(cadPlacementManager2C&)> call;
    };
    const caseS cases[] = {
        {"LockUI", [](auto& m) { (void)m.LockUI(); }},
        {"NotifyPlacementFinished", [](auto& m) { (void)m.NotifyPlacementFinished(1); }},
        {"IsOpen", [](auto& m) { (void)m.IsOpen(); }},
        {"InternalDeinitialize", [](auto& m) { (void)m.InternalDeinitialize(); }},
        {"GetM3dDocument", [](auto& m) { (void)m.GetM3dDocument(); }},
    };
    for (const caseS& c : cases) {
        // Stays empty when nothing is thrown, so a call that merely returns fails the comparison
        // below.
        std::string thrown;
        try {
            c.call(*m_manager);
        } catch (const KivoCadProxies::cadExceptionC& error) {
            thrown = utf8(error.getDescription());
        }
        EXPECT_EQ(thrown, "Place manager not initialised") << c.label;
    }
    EXPECT_TRUE(commandTranscript().empty());
}

TEST_F(placeManagerTest, theDialogsCloseCallsOnDialogClosedOnTheCallback) {
    initialise();
    driver::openPlacement({});
    EXPECT_TRUE(m_manager->IsOpen());
    EXPECT_FALSE(m_manager->IsLocked());
    ASSERT_EQ(m_manager->LockUI(), 0U);
    EXPECT_TRUE(m_manager->IsLocked());
    ASSERT_EQ(m_manager->UnlockUI(), 0U);
    const testctl::callResultS closed = driver::closePlacement();
    EXPECT_EQ(closed.status, 0U);
    EXPECT_EQ(testctl::placeManagerState().closedCalls, 1);
    EXPECT_FALSE(m_manager->IsOpen());

    // Reaches the hook by name through the manager's dispatch interface, as a script would,
    // instead of through the C++ virtual.
    const mzIDispatchC script(static_cast<proxyObjectC*>(m_manager.get()));
    mzComVariantC result;
    ASSERT_EQ(mzIDispatchC::invokeByName(script, mzComStringC("OnDialogClosed"), 1, {}, result), 0);
    int32_t answer = 0;
    EXPECT_EQ(result.getInt(&answer), 0U);
    // The hook returned 0, but the script sees 1: the success status is turned into a true-like
    // result and not passed through.
    EXPECT_EQ(answer, 1);
    m_manager->m_closedStatus = 1;
    EXPECT_NE(mzIDispatchC::invokeByName(script, mzComStringC("OnDialogClosed"), 1, {}, result), 0)
        << "a failing hook is the script error \"Error in OnDialogClosed\"";
    EXPECT_EQ(testctl::assertBalanced(), "");
}

// The values must arrive unchanged and in call order, 1 and then 0.
TEST_F(placeManagerTest, finishedNotificationsReachTheDialog) {
    initialise();
    ASSERT_EQ(m_manager->NotifyPlacementFinished(1), 0U);
    ASSERT_EQ(m_manager->NotifyPlacementFinished(0), 0U);
    EXPECT_EQ(testctl::placeManagerState().finished, (std::vector<int32_t>{1, 0}));
}

// A catalogue object answering GetObjectType with type and member with answer.
kivocat::objectRefC modelObject(const char16_t* type, const char16_t* member,
                                kivocat::variantC answer) {
    kivocat::objectRefC object = kivocat::makeObject(kivocat::nextLabel(u"model"));
    // Copied into a string because the lambda below outlives this call; capturing the bare pointer
    // would tie the object to the caller's buffer.
    const std::u16string typeName = type;
    object->method(
        u"GetObjectType", [typeName](kivocat::callS&) { return typeName; }, 0);
    // A null member gives an object that answers its type and nothing else, enough for the end of
    // a chain.
    if (member != nullptr) {
        object->method(
            member, [answer](kivocat::callS&) { return answer; }, 0);
    }
    return object;
}

// Only CadDocument is handed to the dialog, so the definition has to come from the document's
// GetRootModelDefinition and the representation from that definition's GetDefaultRepresentation.
TEST_F(placeManagerTest, placedGettersFallBackToTheDocumentsRootModelDefinition) {
    initialise();
    // Built from the inside out, since each object needs the next one as its ready answer.
    const kivocat::objectRefC representation = modelObject(u"cadModelRepresentationC", nullptr, {});
    const kivocat::objectRefC definition =
        modelObject(u"cadModelDefinitionC", u"GetDefaultRepresentation", representation);
    const kivocat::objectRefC document =
        modelObject(u"cadDocumentC", u"GetRootModelDefinition", definition);
    driver::openPlacement({{u"CadDocument", document}});

    const auto gotDefinition = m_manager->GetCadPlacedModelDefinition();
    ASSERT_TRUE(gotDefinition);
    // Compares object pointers: the getter must lead to the very object the document answered, not
    // to an equal one.
    EXPECT_EQ(gotDefinition->getScriptObject().get(), static_cast<mzIDispatch*>(definition.get()));
    const auto gotRepresentation = m_manager->GetCadPlacedModelRepresentation();
    ASSERT_TRUE(gotRepresentation);
    EXPECT_EQ(gotRepresentation->getScriptObject().get(),
              static_cast<mzIDispatch*>(representation.get()));
    EXPECT_TRUE(m_manager->GetCadPlacedDocument());
    EXPECT_EQ(utf8(m_manager->GetCadPlacedDocumentFileName()), "");

    // Reopens without any document on the same manager, so results found for the previous
    // placement must not linger.
    driver::openPlacement({});
    EXPECT_FALSE(m_manager->GetCadPlacedModelDefinition()) << "no fallback: null";
    EXPECT_FALSE(m_manager->GetCadPlacedModelRepresentation());
    EXPECT_FALSE(m_manager->GetM3dDocument().hasNode()) << "no MetaDocument: an empty view";
}

// The box spans z from -5 to 10 and the last matrix row moves it by 2, so in the assembly it spans
// -3 to 12. The 12 in the name is that upper end.
const char16_t* const kNegative12 =
    u"ASSEMBLY(MEMBER(PART(NAME(\"n\") MTYP(NEG) BBOX3D(POINTS3D(POINT3D(0 0 -5) "
    u"POINT3D(4 4 10)))) MAT(1 0 0 0 0 1 0 0 0 0 1 0 0 0 2 1)))";

TEST_F(placeManagerTest, theNegativeWalkStopsAtTheFirstAndCollectsDepthFirst) {
    initialise();
    openOn(u"ASSEMBLY(MEMBER(PART(NAME(\"a\"))) MEMBER(PART(NAME(\"b\") MTYP(NEG))) "
           u"MEMBER(PART(NAME(\"c\"))))");
    bool has = false;
    ASSERT_EQ(m_manager->HasModelNegativeParts(&has), 0U);
    EXPECT_TRUE(has);
    EXPECT_FALSE(m_manager->IsNegativeObjectPlacement()) << "an assembly never is";
    // The tree itself serves as the trace: part "a" had no MTYP in the source text, so finding one
    // after its name shows that the walk reached it and wrote the attribute. The same text missing
    // after "c" shows that the walk had stopped at "b".
    const std::string visited = kivocat::toUtf8(testctl::treeText(m_trees.back()));
    EXPECT_NE(visited.find("NAME(\"a\") MTYP"), std::string::npos) << visited;
    EXPECT_EQ(visited.find("NAME(\"c\") MTYP"), std::string::npos)
        << "no member after the first negative part is visited: " << visited;

    // "a" and "b" lie in a nested assembly ahead of "c", so the order a, b, c proves that the walk
    // descends before going on to the next member. "x" is not negative and must be left out.
    openOn(u"ASSEMBLY(MEMBER(ASSEMBLY(MEMBER(PART(NAME(\"a\") MTYP(NEG))) "
           u"MEMBER(PART(NAME(\"b\") MTYP(NEG))))) MEMBER(PART(NAME(\"x\"))) "
           u"MEMBER(PART(NAME(\"c\") MTYP(NEG))))");
    pageMemC<m3dPartC> parts;
    ASSERT_EQ(m_manager->GetModelNegativeParts(&parts), 0U);
    std::vector<std::string> names;
    for (uint64_t i = 0; i < parts.count(); ++i) {
        const std::string part = kivocat::toUtf8(testctl::treeText(parts.at(i).getNodeHandle()));
        // Skips the five characters of NAME( and the opening quote, then takes the one-letter
        // name.
        names.push_back(part.substr(part.find("NAME(") + 6, 1));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c"}));

    openOn(u"PART(NAME(\"p\") MTYP(NEG))");
    EXPECT_TRUE(m_manager->IsNegativeObjectPlacement());
    openOn(u"ASSEMBLY()");
    // The variable still holds true from the first walk, so reading false afterwards also proves
    // that the call writes its output when there is nothing to visit.
    ASSERT_EQ(m_manager->HasModelNegativeParts(&has), 0U);
    EXPECT_FALSE(has) << "an assembly without members";
}

// Row 3, column 2 holds the z translation, the same place as the 2 in the MAT entry of
// kNegative12.
mzComVariantC frameAt(double z) {
    mat4x4d frame = mat4x4d::identity();
    frame.m[3][2] = z;
    return KivoCadProxies::matrixToVariant(frame);
}

// The labels read as upper z end of the negative parts / z of the connection point. Each row after
// the first three changes one input of the first.
TEST_F(placeManagerTest, theConnectionOffsetFollowsTheNegativeExtents) {
    const std::u16string twoParts =
        u"ASSEMBLY(MEMBER(PART(MTYP(NEG) BBOX3D(POINTS3D(POINT3D(0 0 0) POINT3D(1 1 10))))) "
        u"MEMBER(PART(MTYP(NEG) BBOX3D(POINTS3D(POINT3D(0 0 0) POINT3D(1 1 15))))))";
    struct caseS {
        const char* label;
        std::u16string model;
        double t0;
        mzComVariantC unitBase;
        const char* direction;
        int32_t negative;
        double factor;
        uint32_t status;
        double offset;
    };
    const mzComVariantC one(1.0);
    // The first row gives 20 - 12 = 8, and the third 12 - 15 = -3, measured from the higher part.
    // With the point at 5, below the upper end of 12, the answer is 5 itself and not -7. Reversing
    // the direction flips the sign, the factor divides (8 / 25.4) and the unit base multiplies (8
    // * 2 = 16). Without a negative part the offset is 0, not 20.
    const caseS cases[] = {
        {"12 / 20", kNegative12, 20, one, "Z", 0, 1.0, 0, 8.0},
        {"12 / 5", kNegative12, 5, one, "Z", 0, 1.0, 0, 5.0},
        {"10, 15 / 12", twoParts, 12, one, "Z", 0, 1.0, 0, -3.0},
        {"reversed", kNegative12, 20, one, "Z", 1, 1.0, 0, -8.0},
        {"inch", kNegative12, 20, one, "Z", 0, 25.4, 0, 8.0 / 25.4},
        {"unit base 2", kNegative12, 20, mzComVariantC(2.0), "Z", 0, 1.0, 0, 16.0},
        {"lower-case x", kNegative12, 20, one, "x", 0, 1.0, 0, 0.0},
        {"no negative part", u"ASSEMBLY(MEMBER(PART(NAME(\"p\"))))", 20, one, "Z", 0, 1.0, 0, 0.0},
        {"unit base not a number", kNegative12, 20, mzComVariantC(mzComStringC("abc")), "Z", 0, 1.0,
         1, 0.0},
    };
    initialise();
    for (const caseS& c : cases) {
        openOn(c.model);
        kivocat::objectRefC holder;
        const cadPlacementC placement =
            placementWith(holder, {{"UnitBase", c.unitBase},
                                   {"ConnectionPointPositionInWorld", frameAt(c.t0)},
                                   {"DirectionName", mzComVariantC(mzComStringC(c.direction))},
                                   {"DirectionNegative", mzComVariantC(c.negative)}});
        // A value no row expects, so the rows with offset 0 show that the output was written, even
        // when the status is 1.
        double offset = 99.0;
        EXPECT_EQ(m_manager->CalculatePartConnectionPlacementOffset(placement, c.factor, &offset),
                  c.status)
            << c.label;
        EXPECT_DOUBLE_EQ(offset, c.offset) << c.label;
    }
}

// A unit base that is absent is treated like one that is not a number: status 1, with the offset
// set to 0 instead of keeping its 99.
TEST_F(placeManagerTest, aMissingUnitBaseAnswersStatusOneAndOffsetZero) {
    initialise();
    openOn(kNegative12);
    kivocat::objectRefC holder;
    const cadPlacementC placement =
        placementWith(holder, {{"ConnectionPointPositionInWorld", frameAt(20)},
                               {"DirectionName", mzComVariantC(mzComStringC("Z"))}});
    double offset = 99.0;
    EXPECT_EQ(m_manager->CalculatePartConnectionPlacementOffset(placement, 1.0, &offset), 1U);
    EXPECT_EQ(offset, 0.0);
}

// The answer comes back through the pointer as 1, 0 or -1, while the return value tells only
// whether the question was cancelled, so "Yes" and "No" both return false.
TEST_F(placeManagerTest, choiceQuestionsMapTheAnswersAndSendTheirParametersInOrder) {
    initialise();
    struct caseS {
        std::optional<std::u16string> answer;
        int32_t expected;
    };
    // A dialog that is not shown and an unknown answer such as "Maybe" count as an abort, so
    // nothing but a clear "Yes" or "No" is taken as a decision.
    const caseS cases[] = {
        {u"Yes", 1}, {u"No", 0}, {u"Abort", -1}, {std::nullopt, -1}, {u"Maybe", -1}};
    for (const caseS& c : cases) {
        testctl::scriptChoices({c.answer});
        // 5 is none of the mapped answers, so a call that left the output alone would be noticed.
        int32_t answer = 5;
        const bool cancelled = m_manager->AskFillPatternWithInstances(&answer);
        const std::string label = c.answer ? kivocat::toUtf8(*c.answer) : "not shown";
        EXPECT_EQ(answer, c.expected) << label;
        EXPECT_EQ(cancelled, c.expected == -1) << label;
    }
    // Looks at the last pass only. The text is compared in full, umlauts included, so this source
    // has to stay in the encoding the transcript uses.
    EXPECT_EQ(commandTranscript().back(),
              "DisplayChoiceDialog2(Title=\"Bauteil platzieren\", "
              "SidePanelText=\"Möchten Sie das Muster mit Instanzen füllen?\", NoOKCancel=<i4 0>, "
              "AllowPersistence=<i4 0>, Persistence=<i4 0>, Options=<arr 2>, OptionTexts=<arr 2>, "
              "OptionIcons=<arr 2>)");
    // The second question is checked with one answer and a fragment of its text, enough to show
    // that it asks about drill holes and maps "No" in the same way.
    testctl::scriptChoices({u"No"});
    int32_t answer = 5;
    EXPECT_FALSE(m_manager->AskCreateDrillHoles(&answer));
    EXPECT_EQ(answer, 0);
    EXPECT_NE(commandTranscript().back().find("Bohrlöcher"), std::string::npos);
}

} // namespace
} // namespace placementTest
