// The NX placement dialog as NX runs it: the reference sets it offers for a piece part and an
// assembly, a scripted session inserting components at the manipulator (with position
// overrides for flexible assemblies), an update of a block that is neither of the two changing
// nothing, and the failures that must not reach NX's dialog machinery: a failed insertion, an
// exception inside a handler, a dialog file that is missing or lacks a block.

#include "placement/dialog/NXPlaceDialog.h"

#include "NXOpen/Assemblies/Component.h"
#include "NXOpen/Assemblies/ComponentAssembly.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/PartLoadStatus.h"
#include "NXOpen/ReferenceSet.h"
#include "NXOpen/Selection.h"
#include "NXOpen/Session.h"
#include "NXOpen/TaggedObject.h"
#include "nxstandin/Script.h"
#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "kivocat/TestControl.h"
#include "pickFixture.h"

namespace placementTest {
namespace {

namespace script = nxstandin::script;
namespace inspect = nxstandin::inspect;
using step = script::blockStylerStepC;

// Scripts a user's session with the placement dialog and checks what it left behind. A test queues
// block steps or arms a failure first, then constructs the dialog, which already settles the
// offered reference sets, and calls Show, during which the steps are played. Afterwards it reads
// the callbacks' answers, the labels, the warnings and the components now in the assembly. The
// dialog file comes from a catalogue option, so a test that needs another file sets it before
// constructing the dialog.
const std::vector<std::string> kDefaults = {"MODEL", "Entire Part", "Empty"};

std::vector<std::string> texts(const std::vector<NXOpen::NXString>& names) {
    std::vector<std::string> out;
    for (const NXOpen::NXString& name : names) {
        out.push_back(name.str());
    }
    return out;
}

// Lets reference set names be compared regardless of case. The lambda takes unsigned char because
// std::toupper is undefined for negative values other than EOF.
std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// Looks for part anywhere in a line, so an expectation can give just the fixed start of a warning
// whose end holds a path or a reason.
bool contains(const std::vector<std::string>& lines, const std::string& part) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(part) != std::string::npos;
    });
}

class placeDialogTest : public pickFixtureC {
protected:
    void SetUp() override {
        pickFixtureC::SetUp();
        useDialogFile("%VORMNX_PLACE_DIALOGS%/placementdialog.dlx");
        m_bolt = makeBolt();
        // Needs m_bolt, which makeGroup adds as a component, so the bolt is made first.
        m_group = makeGroup();
        m_assembly = newPart("asm.prt");
    }
    static void useDialogFile(const std::string& file) {
        kivocat::testctl::setOption(u"vormnx", u"Interface", u"placementdialog",
                                    kivocat::variantC(kivocat::fromUtf8(file)));
    }
    // A piece part with the reference sets "Model" and "Light", saved and left loaded.
    std::string makeBolt() {
        NXOpen::BasePart* bolt = newPart("bolt.prt");
        bolt->CreateReferenceSet()->SetName("Model");
        bolt->CreateReferenceSet()->SetName("Light");
        // Save hands its status object to the caller; deleting it here avoids a leak.
        delete bolt->Save(false, false);
        return bolt->FullPath().str();
    }
    // An assembly holding the bolt as its component "BOLT", saved and left loaded.
    std::string makeGroup() {
        NXOpen::BasePart* group = newPart("group.prt");
        NXOpen::PartLoadStatus* status = nullptr;
        (void)group->ComponentAssembly()->AddComponent(m_bolt, "", "BOLT", {0, 0, 0}, {}, -1,
                                                       &status);
        // AddComponent returns the load status through the pointer and the caller frees it; if it
        // stayed null, the delete does nothing.
        delete status;
        delete group->Save(false, false);
        return group->FullPath().str();
    }
    // The components directly under the assembly. Depth 1 leaves out the bolt inside a placed
    // group, which would otherwise count as a placement of its own.
    std::vector<inspect::componentInfoC> placed() const {
        std::vector<inspect::componentInfoC> found;
        for (const inspect::componentInfoC& component : inspect::components(m_assembly->Tag())) {
            if (component.depth == 1) {
                found.push_back(component);
            }
        }
        return found;
    }

    // Initialized with the fixture object, so the variable is set before SetUp names it in the
    // dialog file's path.
    testSupport::scopedEnvironmentC m_dialogs{"VORMNX_PLACE_DIALOGS", VORMNX_PLACE_DIALOG_DIR};
    std::string m_bolt;
    std::string m_group;
};

TEST_F(placeDialogTest, theOfferFollowsThePartAndTheNameAskedFor) {
    // The offer for the bolt is the three defaults followed by the part's own sets in the order
    // they were created: MODEL, Entire Part, Empty, Model, Light.
    std::vector<std::string> piece = kDefaults;
    piece.insert(piece.end(), {"Model", "Light"});
    struct caseS {
        const char* what;
        const std::string& part;
        const char* asked;
        std::vector<std::string> offer;
        const char* selected;
    };
    // An empty name and "model" both select the part's "Model" and not the default "MODEL" at
    // index 0, so a match among the part's own sets wins over the defaults. "Heavy" matches
    // nothing and stays on index 0. The group ignores "Light" and starts on "Entire Part".
    const caseS cases[] = {
        {"empty stands for MODEL", m_bolt, "", piece, "Model"},
        {"matched regardless of case", m_bolt, "model", piece, "Model"},
        {"a set of the part", m_bolt, "LIGHT", piece, "Light"},
        {"an unknown name keeps the first default", m_bolt, "Heavy", piece, "MODEL"},
        {"an assembly offers entire and empty only",
         m_group,
         "Light",
         {"Entire Part", "Empty"},
         "Entire Part"},
    };
    for (const caseS& c : cases) {
        const NXPlaceDialog dialog(text(c.part), text(c.asked), false);
        EXPECT_TRUE(dialog.created()) << c.what;
        EXPECT_EQ(texts(dialog.referenceSetNames()), c.offer) << c.what;
        EXPECT_EQ(dialog.referenceSet().str(), c.selected) << c.what;
    }
}

TEST_F(placeDialogTest, unreadableReferenceSetsLeaveTheDefaultsWithAWarning) {
    // Armed before the constructor, which is where the sets are read. Without the part's own
    // "Model" the selection stays on the default "MODEL".
    nxstandin::testctl::failNext("BasePart::GetAllReferenceSets", 1);
    const NXPlaceDialog dialog(text(m_bolt), mzComStringC(), false);
    EXPECT_TRUE(dialog.created());
    EXPECT_EQ(texts(dialog.referenceSetNames()), kDefaults);
    EXPECT_EQ(dialog.referenceSet().str(), "MODEL");
    EXPECT_TRUE(contains(warnings(), "75|Placement engine|Failed to retrieve reference set data "
                                     "from inserted part!"));
}

TEST_F(placeDialogTest, eachApplyInsertsAComponentAtTheManipulator) {
    // The index counts from 0 through the whole offer: MODEL 0, Entire Part 1, Empty 2, Model 3,
    // Light 4.
    script::blockStyler({step::setEnum("enum0", 4), // "Light"
                         step::moveManipulator("manip0", {10, 20, 0}, {0, 1, 0}, {-1, 0, 0}),
                         step::apply(),
                         step::moveManipulator("manip0", {40, 0, 0}, {0, 1, 0}, {-1, 0, 0}),
                         step::apply(), step::respond(NXOpen::Selection::ResponseOk)});
    NXPlaceDialog dialog(text(m_bolt), mzComStringC(), false);
    EXPECT_EQ(dialog.Show(), NXOpen::Selection::ResponseOk);
    // Each entry is the callback, its block if it has one, and the value it returned, 0 for
    // success. The closing response adds no entry.
    EXPECT_EQ(inspect::blockStylerAnswers(),
              (std::vector<std::string>{"update enum0 0", "update manip0 0", "apply 0",
                                        "update manip0 0", "apply 0"}));
    EXPECT_TRUE(inspect::blockStylerErrors().empty());
    const std::vector<std::string> labels = inspect::blockStylerLabels();
    // The two escaped bytes are "ü" in UTF-8; the escape ends there because the "g" after it is no
    // hex digit.
    EXPECT_TRUE(contains(labels, "dialog: Komponente hinzuf\xC3\xBCgen")) << "the dialog's title";
    EXPECT_TRUE(contains(labels, "enum0: Reference Set")) << "the reference-set block's label";
    const std::vector<inspect::componentInfoC> components = placed();
    ASSERT_EQ(components.size(), 2u);
    // One origin per apply, in the order of the manipulator moves above.
    const double origins[2][3] = {{10, 20, 0}, {40, 0, 0}};
    for (size_t i = 0; i < 2; ++i) {
        auto* nx = dynamic_cast<NXOpen::Assemblies::Component*>(
            NXOpen::NXObjectManager::Get(components[i].tag));
        // The cast gives null when the tag is not a component, so the test stops here before using
        // it.
        ASSERT_NE(nx, nullptr);
        NXOpen::Point3d origin;
        NXOpen::Matrix3x3 axes;
        nx->GetPosition(origin, axes);
        EXPECT_NEAR(origin.X, origins[i][0], 1e-9) << i;
        EXPECT_NEAR(origin.Y, origins[i][1], 1e-9) << i;
        EXPECT_NEAR(origin.Z, origins[i][2], 1e-9) << i;
        // The matrix holds one axis per row, so Xy is the Y part of the X axis: the scripted X
        // axis (0, 1, 0) gives 1 there, and the Y axis (-1, 0, 0) gives Yx = -1. Their cross
        // product is (0, 0, 1), hence Zz = 1.
        EXPECT_NEAR(axes.Xy, 1.0, 1e-9) << "X along +Y";
        EXPECT_NEAR(axes.Yx, -1.0, 1e-9) << "Y along -X";
        EXPECT_NEAR(axes.Zz, 1.0, 1e-9);
        // The list was set once, before the first apply, and the choice holds for the second
        // component too.
        EXPECT_EQ(upper(components[i].refset), "LIGHT") << "the set picked in the dialog";
    }
    EXPECT_EQ(dialog.insertedComponent()->Tag(), components.back().tag);
}

TEST_F(placeDialogTest, aFlexiblePlacementKeepsThePlacedPartsComponentsWhereTheyAre) {
    // The order matters: both rounds insert into the same assembly and the scan below sees the
    // components of both, so the round that expects no override has to run first.
    for (const bool flexible : {false, true}) {
        script::blockStyler({step::moveManipulator("manip0", {0, 50, 0}, {1, 0, 0}, {0, 1, 0}),
                             step::apply(), step::respond(NXOpen::Selection::ResponseOk)});
        NXPlaceDialog dialog(text(m_group), mzComStringC(), flexible);
        EXPECT_EQ(dialog.Show(), NXOpen::Selection::ResponseOk);
        ASSERT_NE(dialog.insertedComponent(), nullptr);
        EXPECT_EQ(upper(dialog.insertedComponent()->ReferenceSet().str()), "ENTIRE PART");
        bool overridden = false;
        // Walks the full tree instead of using placed(), because the group's "BOLT" lies one level
        // below the inserted component.
        for (const inspect::componentInfoC& component : inspect::components(m_assembly->Tag())) {
            overridden = overridden || (component.name == "BOLT" && component.positionOverride);
        }
        EXPECT_EQ(overridden, flexible) << "the group's own component kept in place";
    }
}

TEST_F(placeDialogTest, theStaticShowPlacesWithTheModelSetAndSurvivesAMissingPart) {
    script::blockStyler({step::apply(), step::respond(NXOpen::Selection::ResponseOk)});
    NXPlaceDialog::Show_NXPlaceDialog(text(m_bolt));
    ASSERT_EQ(placed().size(), 1u);
    EXPECT_EQ(upper(placed()[0].refset), "MODEL") << "the part's \"Model\" set";
    // No part of this name was ever made. The call has to return normally, with a warning in place
    // of a component, so the count stays at the one placed before.
    NXPlaceDialog::Show_NXPlaceDialog(text(m_folder->file("absent.prt").string()));
    EXPECT_EQ(placed().size(), 1u);
    EXPECT_TRUE(contains(warnings(), "25|Placement engine|Failed to show placement dialog!"));
}

// A dialog file with a second manipulator: moving it answers 0 and changes nothing, so the
// component is inserted where the placement's own manipulator stands, with its axes.
TEST_F(placeDialogTest, anUpdateOfAnotherBlockChangesNothing) {
    const std::string file = m_folder->file("twoManipulators.dlx").string();
    // The stream is a temporary, so the file is closed at the end of this statement, before the
    // dialog reads it.
    std::ofstream(file) << R"({"blocks": {"enum0": {"type": "Enumeration"}, )"
                        << R"("manip0": {"type": "SpecifyOrientation"}, )"
                        << R"("manip1": {"type": "SpecifyOrientation"}}})";
    useDialogFile(file);
    script::blockStyler({step::moveManipulator("manip1", {10, 20, 0}, {0, 1, 0}, {-1, 0, 0}),
                         step::apply(), step::respond(NXOpen::Selection::ResponseOk)});
    NXPlaceDialog dialog(text(m_bolt), mzComStringC(), false);
    EXPECT_EQ(dialog.Show(), NXOpen::Selection::ResponseOk);
    EXPECT_EQ(inspect::blockStylerAnswers(),
              (std::vector<std::string>{"update manip1 0", "apply 0"}));
    ASSERT_EQ(placed().size(), 1u);
    auto* nx =
        dynamic_cast<NXOpen::Assemblies::Component*>(NXOpen::NXObjectManager::Get(placed()[0].tag));
    ASSERT_NE(nx, nullptr);
    NXOpen::Point3d origin;
    NXOpen::Matrix3x3 axes;
    nx->GetPosition(origin, axes);
    // Still 0 and not the 10 that "manip1" was moved to.
    EXPECT_NEAR(origin.X, 0.0, 1e-9);
    EXPECT_NEAR(origin.Y, 0.0, 1e-9);
    EXPECT_NEAR(axes.Xx, 1.0, 1e-9) << "the X axis the dialog started with";
    EXPECT_NEAR(axes.Yy, 1.0, 1e-9);
    EXPECT_EQ(upper(placed()[0].refset), "MODEL") << "the set selected at the start";
}

TEST_F(placeDialogTest, failuresInsideTheDialogAnswerTheirErrorAndNeverReachNX) {
    struct caseS {
        const char* what;
        // Runs just before the case's script and dialog, so an armed failure strikes in that
        // case's session.
        std::function<void()> arrange;
        std::vector<std::string> answers;
        const char* warning;
    };
    // Each failure stays with the callback it hits. With no component from NX, the update answers
    // 0 and the apply 1; after an exception in the update, that answers 1 and the following apply
    // still succeeds with 0. Without the manipulator block the dialog still shows and updates, but
    // the apply answers 1.
    const caseS cases[] = {
        {"NX inserts nothing",
         [] { nxstandin::testctl::addNoComponentNext(); },
         {"update enum0 0", "apply 1"},
         "Failed to insert the placed part '"},
        {"an exception inside Update",
         [] { nxstandin::testctl::throwForeignNext("PropertyList::GetEnumAsString"); },
         {"update enum0 1", "apply 0"},
         "25|Placement engine|Failed to update placement dialog! Reason: injected foreign "
         "failure"},
        {"a dialog file without the manipulator",
         [this] {
             const std::string file = m_folder->file("enumOnly.dlx").string();
             std::ofstream(file) << R"({"blocks": {"enum0": {"type": "Enumeration"}}})";
             useDialogFile(file);
         },
         {"update enum0 0", "apply 1"},
         "Failed to initialize placement dialog! Reason: "},
    };
    for (const caseS& c : cases) {
        c.arrange();
        script::blockStyler({step::setEnum("enum0", 1), step::apply(),
                             step::respond(NXOpen::Selection::ResponseOk)});
        // The answers pile up over the cases, so the count so far marks where this case's own
        // begin.
        const size_t before = inspect::blockStylerAnswers().size();
        NXPlaceDialog dialog(text(m_bolt), mzComStringC(), false);
        EXPECT_EQ(dialog.Show(), NXOpen::Selection::ResponseOk) << c.what;
        const std::vector<std::string> answers = inspect::blockStylerAnswers();
        EXPECT_EQ(std::vector<std::string>(answers.begin() + static_cast<ptrdiff_t>(before),
                                           answers.end()),
                  c.answers)
            << c.what;
        EXPECT_TRUE(inspect::blockStylerErrors().empty()) << c.what << ": nothing reached NX";
        // The text differs from case to case, so a warning left by an earlier case cannot satisfy
        // a later one.
        EXPECT_TRUE(contains(warnings(), c.warning)) << c.what;
    }
}

TEST_F(placeDialogTest, aDialogThatCouldNotBeMadeAnswersShowWithFailure) {
    struct caseS {
        const char* what;
        std::string file;
        std::string part;
    };
    // The first two cases spoil the dialog file, the third has a good file but names a part that
    // was never made.
    const caseS cases[] = {
        {"no dialog file", m_folder->file("missing.dlx").string(), m_bolt},
        {"no option", "", m_bolt},
        {"a part NX has not loaded", "%VORMNX_PLACE_DIALOGS%/placementdialog.dlx",
         m_folder->file("absent.prt").string()},
    };
    for (const caseS& c : cases) {
        useDialogFile(c.file);
        NXPlaceDialog dialog(text(c.part), mzComStringC(), false);
        EXPECT_FALSE(dialog.created()) << c.what;
        // Differs from a dialog response such as ResponseOk, so a caller can tell that no dialog
        // was shown. No steps are queued for it.
        EXPECT_EQ(dialog.Show(), -1) << c.what;
        EXPECT_TRUE(contains(warnings(), "0|Placement engine|Failed to create placement dialog! "
                                         "Reason: "))
            << c.what;
    }
    // Checked once after the loop, which covers the three cases together.
    EXPECT_TRUE(placed().empty());
}

} // namespace
} // namespace placementTest
