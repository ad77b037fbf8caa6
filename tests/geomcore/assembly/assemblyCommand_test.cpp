// The ASSEMBLY command through the 3D build as the file conversion runs it: members built into
// part files of the pool (each file once), components at the members' placements with NX's
// identities written back, the default reference set, negative members, nested assemblies,
// and the command's stops, existing files and save rule.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

#include "assemblyFixture.h"
#include "kivoCoreTestAccess.h"
#include "testSupport.h"

#include "model/m2d/mDocumentAttrC.h"
#include "model/meta/metaObjStrC.h"
#include "model/meta/metaTreeApi.h"

#include "NXOpen/Assemblies/Component.h"
#include "NXOpen/BasePart.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/PartLoadStatus.h"
#include "NXOpen/Session.h"
#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"
#include "uf.h"
#include "uf_assem.h"
#include "uf_part.h"
#include "uf_tag.h"

namespace {

using namespace assemblyTest;
namespace fs = std::filesystem;
namespace inspect = nxstandin::inspect;
namespace testctl = kivocat::testctl;

// Adds readers for what the command writes back into the model tree, so that the tests can compare
// it with what NX reports.
class assemblyCommand : public assemblyTestC {
protected:
    // The index-th MEMBER of the built tree's root.
    static metaObjectC memberNode(const builtS& built, int32_t index) {
        return metaObjectC(built.tree.childByKeyNr(index, mzComStringC("MEMBER")), 0);
    }
    static int32_t intChild(const metaObjectC& node, const char* key) {
        // Does not tell a missing child from a value. Tests that expect no identity ask
        // hasChildNamed instead.
        return metaObjIntC(node.childNamedAt(mzComStringC(key)), 0).getInt();
    }
    // The document (PART or ASSEMBLY) of a member node.
    static metaObjectC documentOf(const metaObjectC& member) {
        // A member holds one of the two. PART is looked up first, and ASSEMBLY is taken when that
        // lookup gives 0.
        metaTreePtrT part = member.childNamedAt(mzComStringC("PART"));
        return metaObjectC(part != 0 ? part : member.childNamedAt(mzComStringC("ASSEMBLY")), 0);
    }
    // Sets every hook option to its own key as the hook's code, so that the list of hooks run
    // reads as the option names in the order they were called.
    std::string hookSettings() const {
        std::string settings;
        for (const char* key : partCommandTest::kHookKeys) {
            settings += build3dTest::setting(key, key);
        }
        return settings;
    }
    // NX reports a component's file with its full path, so the expected names are built the same
    // way.
    std::string inPool(const std::string& leaf) const { return (fs::path(pool()) / leaf).string(); }
};

TEST_F(assemblyCommand, twoMembersOfOnePartBecomeComponentsAtTheirPlacementsWithTheirIdentities) {
    // The blanks around both names are deliberate: they have to be gone from the display names in
    // NX. A takes its name from the DisplayName option, B falls back to its NAME.
    const std::string text = assemblyText(
        hookSettings(),
        member("A", kIdentity, cubePart(),
               "CREAOPTS(CREAOPTSETS(" + build3dTest::setting("DisplayName", " Cube A ") + "))") +
            member("  B  ", translation(100, 0, 3), cubePart()));
    // Taken before the build, so that hooks run by earlier tests are left out of the comparison.
    const size_t mark = hookMark();
    const builtS built = build(text);
    ASSERT_EQ(built.answer, 1) << built.errorText;
    EXPECT_EQ(built.lastPartFileName, inPool("asm.prt"));
    EXPECT_EQ(poolFiles(), (std::vector<std::string>{"asm.prt", "cube.prt"}))
        << "the cube is built once, the second member opens it";
    EXPECT_EQ(hooksRun(mark), (std::vector<std::string>{
                                  "AppBeforeCreate", "DocBeforeCreate", "DocAfterCreate",
                                  "DocBeforeSave", "DocOnSave", "DocAfterSave", "AppAfterCreate"}))
        << "the assembly's hooks in their order (the cube names none)";

    const tag_t assembly = partOf(built);
    ASSERT_NE(assembly, NULL_TAG);
    // The command writes the tag of the part it made into the PT child of the assembly's own node.
    EXPECT_EQ(static_cast<tag_t>(intChild(built.tree, "PT")), assembly);
    const std::vector<testctl::hookRunS> runs = testctl::hooksRun();
    // Starts at the mark for the same reason as above. The application hooks are skipped, since
    // their system object is not part of this check.
    for (size_t i = mark; i < runs.size(); ++i) {
        // DocBeforeCreate runs while there is no part yet, so its system object is 0; the later
        // document hooks get the tag.
        const bool beforeCreate = runs[i].code == u"DocBeforeCreate";
        if (runs[i].code.rfind(u"Doc", 0) == 0) {
            EXPECT_EQ(runs[i].sysobj,
                      kivocat::variantC(static_cast<int32_t>(beforeCreate ? 0 : assembly)).render())
                << "the system object of the hooks is the assembly part's tag";
        }
    }
    const std::vector<NXOpen::Assemblies::Component*> comps = components(assembly);
    ASSERT_EQ(comps.size(), 2U);
    EXPECT_EQ(std::string(comps[0]->DisplayName().GetText()), "Cube A") << "the member's own name";
    EXPECT_EQ(std::string(comps[1]->DisplayName().GetText()), "B") << "the trimmed NAME";
    // The translations given to A and B above, in member order, which is also the order of the
    // components.
    const std::array<double, 3> placements[] = {{0, 0, 0}, {100, 0, 3}};
    for (int32_t j = 0; j < 2; ++j) {
        SCOPED_TRACE(j);
        const std::array<double, 3> at = translationOf(comps[j]->Tag());
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(at[axis], placements[j][axis], 1e-9);
        }
        const metaObjectC node = memberNode(built, j);
        const tag_t occurrence = comps[j]->Tag();
        // OT and IT are two different tags: the occurrence is the component as seen in the
        // assembly, the instance is its entry in the parent part. The instance is asked from the
        // occurrence, so the two have to belong together.
        const tag_t instance = UF_ASSEM_ask_inst_of_part_occ(occurrence);
        EXPECT_EQ(static_cast<tag_t>(intChild(node, "OT")), occurrence);
        EXPECT_EQ(static_cast<tag_t>(intChild(node, "IT")), instance);
        // NX allocates the handle string for the caller, so it is freed after the comparison. The
        // handle is kept beside the tags because a tag is valid in the running session only.
        char* handle = UF_TAG_ask_handle_of_tag(instance);
        ASSERT_NE(handle, nullptr);
        EXPECT_EQ(metaObjStrC(node.childNamedAt(mzComStringC("OH")), 0).getString().toUtf8(),
                  std::string(handle));
        UF_free(handle);
        // The PT of a member's document is the tag of the part behind the component. Both members
        // share the cube's part, so both nodes carry the same tag.
        EXPECT_EQ(static_cast<tag_t>(intChild(documentOf(node), "PT")),
                  UF_ASSEM_ask_prototype_of_occ(occurrence));
        // The set comes from the "default:MODEL" entry that assemblyText gives the assembly; the
        // members name none.
        EXPECT_EQ(std::string(comps[j]->ReferenceSet().GetText()), "MODEL");
    }
}

// A negative member is neither built nor a component, whatever the case of its type; the
// members after it are paired with their own files.
TEST_F(assemblyCommand, aNegativeMemberKeepsOnlyItsAlternatesAndTheOthersTheirOwnFiles) {
    // The type is written in lower case on purpose. The drilling carries one alternate, the CUT in
    // its HISTORY, which should take the drilling's place in ITEMS.
    const std::string negative =
        "PART(NAME(\"NEGP\") MTYP(neg) CREAOPTS(CREAOPTSETS(" +
        build3dTest::setting("FileName", "neg.prt") +
        "))"
        " ITEMS(DRILLING(NAME(\"D1\") STARTPOINT(5 5 10) DIRECTION(0 0 -1) ORIENTATION(1 0 0) "
        "DEPTH(5) DIAMETER(3) SINKANGLE(90) HISTORY(CUT(NAME(\"DC\") TYP(EXTRUDE))))))";
    // The negative member stands between two ordinary ones with different files. If it used up a
    // place in the list of built files, C would get the wrong one.
    const builtS built = build(
        assemblyText("", member("A", kIdentity, cubePart()) + member("N", kIdentity, negative) +
                             member("C", translation(50, 0, 0), cubePart("CUBE2", "cube2.prt"))));
    ASSERT_EQ(built.answer, 1) << built.errorText;
    EXPECT_EQ(poolFiles(), (std::vector<std::string>{"asm.prt", "cube.prt", "cube2.prt"}));
    const std::vector<inspect::componentInfoC> comps = inspect::components(partOf(built));
    ASSERT_EQ(comps.size(), 2U);
    EXPECT_EQ(comps[0].file, inPool("cube.prt"));
    EXPECT_EQ(comps[1].file, inPool("cube2.prt")) << "not the file of the member before";
    EXPECT_EQ(comps[1].name, "C");

    const metaObjectC negativeMember = memberNode(built, 1);
    // IT is written when a component is made, so its absence from the tree shows that the member
    // was passed over.
    EXPECT_EQ(negativeMember.hasChildNamed(mzComStringC("IT")), 0) << "no component";
    const metaObjectC negativePart = documentOf(negativeMember);
    EXPECT_EQ(negativePart.hasChildNamed(mzComStringC("PT")), 0) << "not built";
    const metaObjectC items(negativePart.childNamedAt(mzComStringC("ITEMS")), 0);
    EXPECT_EQ(items.hasChildNamed(mzComStringC("DRILLING")), 0) << "replaced by its alternates";
    EXPECT_EQ(items.hasChildNamed(mzComStringC("CUT")), 1) << "its alternate is in its place";
}

// A member NX gives no component for is named with its file in a warning; the member after it
// still takes its own file.
TEST_F(assemblyCommand, aMemberWithoutComponentWarnsAndTheNextTakesTheNextFile) {
    // Lets the first component be added and refuses the next one, so the refusal falls on B, with
    // a member before it and one after.
    nxstandin::testctl::addNoComponentNext(1);
    // Set before the build, since linesAt returns the trace lines written after the mark.
    markLog();
    const builtS built = build(
        assemblyText("", member("A", kIdentity, cubePart()) +
                             member("B", translation(20, 0, 0), cubePart("CUBE2", "cube2.prt")) +
                             member("C", translation(50, 0, 0), cubePart("CUBE3", "cube3.prt"))));
    ASSERT_EQ(built.answer, 1) << built.errorText;
    const std::vector<inspect::componentInfoC> comps = inspect::components(partOf(built));
    ASSERT_EQ(comps.size(), 2U);
    EXPECT_EQ(comps[0].file, inPool("cube.prt"));
    EXPECT_EQ(comps[1].file, inPool("cube3.prt")) << "not the file of the member before";
    EXPECT_EQ(comps[1].name, "C");
    EXPECT_EQ(memberNode(built, 1).hasChildNamed(mzComStringC("IT")), 0) << "no identity";

    // The warning names the member and its file, and the second line gives the member's place in
    // the model text.
    const std::string expected = "Creation Warning: Member 'B' was not added: NX gave no "
                                 "component for '" +
                                 inPool("cube2.prt") + "'\nat line 1: MEMBER \"B\"";
    const std::vector<std::string> lines = linesAt(5000);
    const auto at = std::find(lines.begin(), lines.end(), expected);
    ASSERT_NE(at, lines.end());
    // Makes sure that the found line and the two after it exist before they are read.
    ASSERT_GE(std::distance(at, lines.end()), 3);
    EXPECT_EQ(*(at + 1), "Level =50");
    // Compared as a prefix, because the document's name follows.
    EXPECT_EQ((at + 2)->rfind("Source=Geometry engine; document '", 0), 0U) << *(at + 2);
}

// A member that is an assembly is built first, before the outer part exists, and its file is
// the outer assembly's component.
TEST_F(assemblyCommand, aNestedAssemblyIsBuiltFirstAndBecomesAComponent) {
    // The hook has to exist for the sub-assembly to call it, and it answers 1 so that the command
    // goes on.
    testctl::onHook(u"SubSaved", [](const testctl::hookCallS&) { return kivocat::variantC(1); });
    // The inner assembly names a hook after saving and the outer one a hook before creating. With
    // different codes, a single list of runs shows which came first.
    const std::string sub = "ASSEMBLY(NAME(\"SUB\") CREAOPTS(CREAOPTSETS(" +
                            build3dTest::setting("FileName", "sub.prt") +
                            build3dTest::setting("DocAfterSave", "SubSaved") + ")) " +
                            member("S1", translation(0, 20, 0), cubePart()) + ")";
    const size_t mark = hookMark();
    const builtS built = build(assemblyText(
        build3dTest::setting("DocBeforeCreate", "DocBeforeCreate"),
        member("SUB", translation(0, 0, 30), sub) + member("A", kIdentity, cubePart())));
    ASSERT_EQ(built.answer, 1) << built.errorText;
    EXPECT_EQ(poolFiles(), (std::vector<std::string>{"asm.prt", "cube.prt", "sub.prt"}));
    const std::vector<std::string> hooks = hooksRun(mark);
    const auto saved = std::find(hooks.begin(), hooks.end(), "SubSaved");
    const auto outerCreated = std::find(hooks.begin(), hooks.end(), "DocBeforeCreate");
    // Both hooks must have been found before their positions are compared; otherwise end() would
    // pass for a position.
    ASSERT_NE(saved, hooks.end());
    ASSERT_NE(outerCreated, hooks.end());
    EXPECT_LT(saved - hooks.begin(), outerCreated - hooks.begin()) << "the member is saved first";
    const std::vector<inspect::componentInfoC> comps = inspect::components(partOf(built));
    // The components are listed depth first, so the cube inside the sub-assembly, at depth 2,
    // comes between the two members of the outer assembly.
    ASSERT_EQ(comps.size(), 3U) << "the sub-assembly, its cube, the outer cube";
    EXPECT_EQ(comps[0].file, inPool("sub.prt"));
    EXPECT_EQ(comps[1].depth, 2);
    // Elements 3, 7 and 11 of the matrix hold the translation. The inner cube has y = 20 from its
    // own placement in the sub-assembly and z = 30 from the placement of SUB, so both are
    // combined.
    EXPECT_NEAR(comps[1].transform[7], 20.0, 1e-9) << "the cube placed inside the sub-assembly";
    EXPECT_NEAR(comps[1].transform[11], 30.0, 1e-9) << "and with it in the outer assembly";
    EXPECT_EQ(comps[2].file, inPool("cube.prt"));
}

TEST_F(assemblyCommand, eachStopOfTheCommandGivesItsText) {
    // An ordinary file standing where the pool folder should be makes it impossible to create the
    // folder.
    const std::string poolFile = file("pool-file");
    std::ofstream(poolFile) << "not a folder";
    struct caseS {
        const char* label;
        std::string fileName;
        bool poolIsFile;
        std::string expected;
    };
    // A name of one character is refused with the same text as an empty one. The third case has a
    // valid name, so the command gets as far as the pool.
    const caseS cases[] = {
        {"a file name of one character", "a", false, "Dateiname ist leer"},
        {"an empty file name", "", false, "Dateiname ist leer"},
        {"a pool that cannot be made", "asm.prt", true,
         "Unable to create pool folder at '" + poolFile + "'. Aborting export."},
    };
    for (const caseS& c : cases) {
        // Each case starts afresh, so that a stopped command leaves nothing behind for the next
        // one.
        restart();
        const std::string text = "ASSEMBLY(NAME(\"ASM\") CREAOPTS(CREAOPTSETS(" +
                                 build3dTest::setting("FileName", c.fileName) + ")) " +
                                 member("A", kIdentity, cubePart()) + ")";
        // Converts the text directly instead of through build, because the pool path changes from
        // case to case.
        const partBuildTest::convertedPartS built =
            partBuildTest::convertNeutralText(text, c.poolIsFile ? poolFile : pool(), false);
        EXPECT_TRUE(built.threw) << c.label;
        EXPECT_NE(built.errorText.find(c.expected), std::string::npos)
            << c.label << ": " << built.errorText;
        EXPECT_EQ(built.errorText.find("Fehler in "), std::string::npos)
            << c.label << ": the source location stays in the log: " << built.errorText;
        // The checks of the assembly's own name and pool come before the members, so a stop leaves
        // no half-built set of files.
        EXPECT_FALSE(fs::exists(inPool("cube.prt"))) << c.label << ": before any member is built";
    }
}

TEST_F(assemblyCommand, anExistingAssemblyIsOnlyOpened) {
    // The same text is used for both builds. Only the existing file can therefore make the second
    // one take another course.
    const std::string text =
        assemblyText(hookSettings(), member("A", kIdentity, cubePart()) +
                                         member("B", translation(100, 0, 3), cubePart()));
    const builtS first = build(text);
    ASSERT_EQ(first.answer, 1) << first.errorText;
    // The write times are kept because a file saved again with the same content would otherwise go
    // unnoticed.
    const auto assemblyTime = fs::last_write_time(inPool("asm.prt"));
    const auto cubeTime = fs::last_write_time(inPool("cube.prt"));
    // Without this the parts would still be loaded from the first build, and the second could not
    // show that the file is opened from disk.
    NXOpen::Session::GetSession()->Parts()->CloseAll(true);

    const size_t mark = hookMark();
    const builtS second = build(text);
    ASSERT_EQ(second.answer, 1) << second.errorText;
    // The two application hooks frame the command even when nothing is built; the document hooks
    // belong to making and saving a part.
    EXPECT_EQ(hooksRun(mark), (std::vector<std::string>{"AppBeforeCreate", "AppAfterCreate"}))
        << "no document hook, no member built";
    EXPECT_EQ(second.lastPartFileName, inPool("asm.prt"));
    const tag_t assembly = partOf(second);
    ASSERT_NE(assembly, NULL_TAG);
    // The opened part's tag is still written into the tree, so callers find the assembly the same
    // way as after a build.
    EXPECT_EQ(static_cast<tag_t>(intChild(second.tree, "PT")), assembly);
    // The members' nodes stay without identities, as the component step is skipped for an assembly
    // that already exists.
    EXPECT_EQ(memberNode(second, 0).hasChildNamed(mzComStringC("IT")), 0) << "no component added";
    EXPECT_EQ(fs::last_write_time(inPool("asm.prt")), assemblyTime);
    EXPECT_EQ(fs::last_write_time(inPool("cube.prt")), cubeTime);
}

// A part NX does not report modified is not saved, and its children stay loaded; a saved one
// has its children closed.
TEST_F(assemblyCommand, onlyAModifiedAssemblyIsSavedAndHasItsChildrenClosed) {
    // In the second pass the hook saves the assembly itself, so the part is no longer modified
    // when the command comes to its own save.
    for (const bool savedByHook : {false, true}) {
        SCOPED_TRACE(savedByHook);
        restart();
        testctl::onHook(u"SaveNow", [savedByHook](const testctl::hookCallS&) {
            if (savedByHook) {
                // At the time of DocOnSave the work part is the assembly, so this saves the
                // assembly and not the cube.
                NXOpen::BasePart* work = NXOpen::Session::GetSession()->Parts()->BaseWork();
                // Save gives a status object that the caller has to delete; the unique_ptr does
                // that.
                std::unique_ptr<NXOpen::PartSaveStatus> status(work->Save(false, false));
            }
            return kivocat::variantC(1);
        });
        // Restarted in every pass, so the saves of the first are not counted in the second.
        markLog();
        const builtS built = build(assemblyText(build3dTest::setting("DocOnSave", "SaveNow"),
                                                member("A", kIdentity, cubePart())));
        ASSERT_EQ(built.answer, 1) << built.errorText;
        const std::vector<std::string> lines = linesAt(5000);
        const auto has = [&lines](const std::string& text) {
            return std::any_of(lines.begin(), lines.end(), [&text](const std::string& line) {
                return line.find(text) != std::string::npos;
            });
        };
        // Whole lines are compared. The cube's save writes the line once in both passes, and the
        // assembly's adds a second one when the hook has not saved.
        const auto saves =
            std::count(lines.begin(), lines.end(), "Executing part save procedure now...");
        EXPECT_EQ(saves, savedByHook ? 1 : 2) << "the cube's save, and the assembly's unless saved";
        EXPECT_EQ(has("closeAllChildren(targetPart)"), !savedByHook)
            << "the children are closed only after the command's own save";
        // In both passes the assembly ends up saved, whichever side did it.
        EXPECT_FALSE(dynamic_cast<NXOpen::BasePart*>(NXOpen::NXObjectManager::Get(partOf(built)))
                         ->IsModified());
    }
}

TEST_F(assemblyCommand, aStoppingDocAfterSaveNamesTheWorkPartUntranslated) {
    // A translation for the message exists during this test. The check further down expects the
    // untranslated text with the file name filled in, so the entry must have no effect.
    const kivoCoreTestAccess::translationEntryC entry(
        u"vormnx1926_64", u"Stop in DocAfterSave. Datei: %1", u"Stopped after saving: %1");
    testctl::absent(u"iface.xchgservice");
    const builtS built = build(assemblyText(build3dTest::setting("DocAfterSave", "DocAfterSave"),
                                            member("A", kIdentity, cubePart())));
    // Given back before the checks, so that tests running later find it again whatever the outcome
    // here.
    testctl::present(u"iface.xchgservice");
    EXPECT_TRUE(built.threw);
    // %1 stands for the full path of the assembly's file, not that of the cube built before it.
    EXPECT_NE(built.errorText.find("Stop in DocAfterSave. Datei: " + inPool("asm.prt")),
              std::string::npos)
        << built.errorText;
    EXPECT_TRUE(fs::exists(inPool("asm.prt"))) << "saved before the hook";
}

} // namespace

namespace {

using namespace assemblyTest;

// Gives the tests of the last steps a way to search the trace, since those steps tell their
// failures as warnings and the build still answers 1.
class assemblyFinishing : public assemblyTestC {
protected:
    // Whether a trace line since the mark holds the text.
    bool logged(const std::string& text) const {
        // A part of a line is enough to match, so the tests need not repeat the whole warning. An
        // expected text must not reach over a line break.
        const std::vector<std::string> lines = linesAt(5000);
        return std::any_of(lines.begin(), lines.end(), [&text](const std::string& line) {
            return line.find(text) != std::string::npos;
        });
    }
};

// A default reference set the members' parts lack: one warning for each leaf component, at its
// member's place and saying what makes the set; none for the sub-assembly. An assembly that
// names no default set asks for none, and nothing is told of reference sets at all.
TEST_F(assemblyFinishing, aDefaultReferenceSetNxCannotGiveWarnsForLeafComponentsOnly) {
    // The sub-assembly brings a component that is not a leaf, and a leaf inside it, to tell the
    // two apart.
    const std::string sub = "ASSEMBLY(NAME(\"SUB\") CREAOPTS(CREAOPTSETS(" +
                            build3dTest::setting("FileName", "sub.prt") + ")) " +
                            member("S1", translation(0, 0, 0), cubePart()) + ")";
    const std::string named = assemblyText("", member("A", translation(0, 0, 0), cubePart()) +
                                                   member("SUB", translation(0, 50, 0), sub));
    struct caseS {
        const char* label;
        std::string given;  // replaces the assembly's default entry
        const char* warned; // the set a warning names; nullptr: no reference-set warning
    };
    // The second case keeps an entry in the same place but under another key, so the option is
    // present without naming a default.
    const caseS cases[] = {
        {"a set the member lacks", "default:NOSUCH", "NOSUCH"},
        {"no default set named", "refset9:none", nullptr},
    };
    for (const caseS& c : cases) {
        restart();
        std::string text = named;
        // 13 is the length of "default:MODEL". The first occurrence in the text is replaced, and
        // the rest of the model stays the same in both cases.
        text.replace(text.find("default:MODEL"), 13, c.given);
        markLog();
        const builtS built = build(text);
        // A reference set that cannot be given is a warning and does not end the build.
        ASSERT_EQ(built.answer, 1) << c.label << ": " << built.errorText;
        EXPECT_FALSE(logged("Default Reference Set missing")) << c.label;
        EXPECT_FALSE(logged("Component 'SUB'; Unable to set default Reference Set")) << c.label;
        // Without a default set the text about setting it must not appear for any component, so
        // the checks of its wording are left out.
        if (c.warned == nullptr) {
            EXPECT_FALSE(logged("Unable to set default Reference Set")) << c.label;
            continue;
        }
        const std::string set = c.warned;
        EXPECT_TRUE(logged("Geometry engine; Component 'A'; Unable to set default Reference Set '" +
                           set + "'"))
            << c.label;
        EXPECT_TRUE(
            logged("(a REFSET option 'solid:" + set + "' of the member's PART makes the set)"))
            << c.label;
        // The line number is worked out from the text: the first "MEMBER(" is that of A. The
        // expectation stays right if assemblyText changes its line breaks.
        EXPECT_TRUE(logged("at line " + std::to_string(testSupport::lineOf(text, "MEMBER(")) +
                           ": MEMBER \"A\""))
            << c.label;
    }
}

TEST_F(assemblyFinishing, missingPhysicalPropertiesWarnByTheMode) {
    // A mode with the two trace texts expected for it: the warning itself and the hint that goes
    // with it.
    struct caseS {
        const char* mode;
        bool warned;
        bool advice; // the hint at mode 2, given to mode 1 only
    };
    // Mode 1 warns and gives the hint, mode 3 warns without it, and mode 2 is silent, which is why
    // the hint names that mode.
    for (const caseS& c :
         {caseS{"1", true, true}, caseS{"3", true, false}, caseS{"2", false, false}}) {
        SCOPED_TRACE(c.mode);
        restart();
        markLog();
        // A density alone: neither the mass nor density and volume.
        const builtS built =
            build(assemblyText(build3dTest::setting("PhysicalPropertiesMode", c.mode),
                               member("A", translation(0, 0, 0), cubePart())),
                  [](metaObjectC& tree) {
                      // Changes the parsed tree before the command runs. The classification goes
                      // in as model text and holds QTRDENSITY alone, which is not enough to work
                      // out the properties.
                      mDocumentAttrC(tree.childByKey(mzComStringC("ASMATTR")), 0)
                          .setClassificationInfo(mzComStringC(
                              "DOCCLASSIFYLIST(DOCCLASSIFYINFO(NAME(\"qtr\") DOCCLASSIFYIDLIST("
                              "DOCCLASSIFYIDINFO(CLASSID(\"QTRPHYPROP\") DOCCLASSIFYVARLIST("
                              "DOCCLASSIFYVARINFO(VARNAME(\"QTRDENSITY\") VALUE(\"7.85\")))))))"));
                  });
        ASSERT_EQ(built.answer, 1) << built.errorText;
        // Comparing with the flag checks both directions: the text has to be there for modes 1 and
        // 3 and missing for mode 2.
        EXPECT_EQ(logged("Failed to assert physical properties due to missing key parameters."),
                  c.warned);
        EXPECT_EQ(logged("set PhysicalPropertiesMode to '2'"), c.advice);
    }
}

} // namespace

namespace {

using namespace assemblyTest;

using simplifiedAssembly = assemblyTestC;

// With simplifyAssemblies the assembly part is made first and every member's geometry is built
// into it at the member's placement: one part file, no components.
TEST_F(simplifiedAssembly, membersAreBuiltIntoTheOnePartAtTheirPlacements) {
    // The option is given to the assembly and to the cube, as each document has creation options
    // of its own.
    const std::string simplify = build3dTest::setting("simplifyAssemblies", "1");
    std::string cube = cubePart();
    // 12 is the length of "CREAOPTSETS(", so the option lands right behind the bracket as the
    // first one of the cube.
    cube.insert(cube.find("CREAOPTSETS(") + 12, simplify);
    const builtS built =
        build(assemblyText(simplify, member("A", translation(0, 0, 0), cube) +
                                         member("B", translation(100, 0, 3), cube)));
    ASSERT_EQ(built.answer, 1) << built.errorText;
    // The cube names a file of its own, but none is written: its geometry goes into the assembly's
    // part.
    EXPECT_EQ(poolFiles(), (std::vector<std::string>{"asm.prt"}));
    const tag_t assembly = partOf(built);
    EXPECT_TRUE(components(assembly).empty());
    const std::vector<nxstandin::inspect::bodyInfoC> bodies = nxstandin::inspect::bodies(assembly);
    ASSERT_EQ(bodies.size(), 2U);
    // Two cubes of 1000 each. A missing cube, or two lying on each other and united, would give
    // less.
    EXPECT_NEAR(partBuildTest::solidVolume(assembly), 2000.0, 1e-6);
    // box[0] is the smallest x and box[2] the smallest z of a body. The first cube starts at x =
    // 0, the second is moved by 100 in x and 3 in z.
    EXPECT_NEAR(bodies[0].box[0], 0.0, 1e-6);
    EXPECT_NEAR(bodies[1].box[0], 100.0, 1e-6) << "the second cube at its member's placement";
    EXPECT_NEAR(bodies[1].box[2], 3.0, 1e-6);
}

} // namespace

namespace {

using namespace assemblyTest;

using assemblyDimensions = assemblyTestC;

// With CreateDimensions 1 the assembly's custom-dimension sets become PMI dimensions of the
// assembly part; without it none is made.
TEST_F(assemblyDimensions, customDimensionSetsBecomeDimensionsOfTheAssemblyPart) {
    // The second reference point is the first one moved by B's placement: 0 0 10 plus 100 0 3
    // gives 100 0 13. The points are written in the assembly's coordinates.
    const std::string sets =
        "ANNOTATIONSETS(ANNOTATIONSETCUSTOMDIM(ANNOCUSTDIMP2P(ANNOCUSTDIMTYPE(\"vertical\") "
        "ANNOCUSTDIMREFPOINTS(ANNOCUSTDIMREFPOINT(POINT3D(0 0 10)) "
        "ANNOCUSTDIMREFPOINT(POINT3D(100 0 13))) ANNOCUSTDIMVIEWLIST(ANNOCUSTDIMVIEW(VIEWNR(0) "
        "VIEWTEXT(\"A=1\") VIEWTEXTALIGN(33) ANNOCUSTOMDIMVIEWTEXTPOST(50 0 20))))))";
    // The same model is built with the option on and off, so the option alone accounts for the
    // difference.
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on);
        restart();
        const builtS built =
            build(assemblyText(build3dTest::setting("CreateDimensions", on ? "1" : "0"),
                               member("A", translation(0, 0, 0), cubePart()) +
                                   member("B", translation(100, 0, 3), cubePart()) + sets));
        ASSERT_EQ(built.answer, 1) << built.errorText;
        const std::vector<nxstandin::inspect::recordedObjectInfoC> made =
            nxstandin::inspect::pmiObjects(partOf(built));
        // Stops the test on a wrong count, so that made[0] below is read when it exists.
        ASSERT_EQ(made.size(), on ? 1U : 0U);
        if (on) {
            EXPECT_EQ(made[0].last("kind"), "vertical");
            // View 0 is the one view listed, and it brings its opposite view BOTTOM with it.
            EXPECT_EQ(made[0].all("view"), (std::vector<std::string>{"TOP", "BOTTOM"}));
        }
    }
}

} // namespace
