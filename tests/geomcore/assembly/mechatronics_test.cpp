// The mechatronics objects of the ASSEMBLY command (EnableMCD 1), read back from the NX
// stand-in's records: rigid bodies of the top-level components and the base proxy object (also
// when made twice, and in the assembly's folder), the joint each mate group chooses, joint names
// and limits, position controls with their signal adapters, graph controls with motion profiles
// and Gantt operations, the fixed joints of members no mate moves, a mate whose member has no
// component, and mate joints made while another part is the work part.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "assemblyFixture.h"

#include "geomcore/assembly/asmMechatronics.h"
#include "geomcore/assembly/mcd/mcdControls.h"
#include "geomcore/assembly/mcd/mcdJoints.h"

#include "model/doc/mDocumentCreationOptionsC.h"
#include "model/m3d/m3dDocumentC.h"

#include "NXOpen/Assemblies/Component.h"
#include "NXOpen/Assemblies/ComponentAssembly.h"
#include "NXOpen/BasePart.h"
#include "NXOpen/Body.h"
#include "NXOpen/Mechatronics/PhysicsManager.h"
#include "NXOpen/SmartObject.h"
#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"
#include "uf_assem.h"

namespace {

using namespace assemblyTest;
namespace inspect = nxstandin::inspect;
using NXOpen::Assemblies::Component;

// Escapes double quotes and nothing else, so a neutral text can travel as a string inside another:
// NAME("qtr") becomes "NAME(\"qtr\")". A backslash in the input passes through unchanged.
std::string quoted(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        if (c == '"') {
            escaped += '\\';
        }
        escaped += c;
    }
    return "\"" + escaped + "\"";
}

// One classification entry of the "qtr" scheme with its variables (name, value pairs).
std::string entry(const std::string& classId,
                  const std::vector<std::pair<std::string, std::string>>& variables) {
    std::string list;
    // The quotes stay plain here, because simulation() escapes the finished list as a whole;
    // escaping them here too would double it.
    for (const auto& [name, value] : variables) {
        list += "DOCCLASSIFYVARINFO(VARNAME(\"" + name + "\") VALUE(\"" + value + "\")) ";
    }
    return "DOCCLASSIFYIDINFO(CLASSID(\"" + classId + "\") DOCCLASSIFYVARLIST(" + list + ")) ";
}

// A mate's CLASSIFICATIONINFO child holding the entries.
std::string simulation(const std::string& entries) {
    // The classification is a neutral text of its own, held as one string value. Its inner
    // brackets must balance before quoting: three close the id list, the info and the outer list.
    return "CLASSIFICATIONINFO(" +
           quoted("DOCCLASSIFYLIST(DOCCLASSIFYINFO(NAME(\"qtr\") DOCCLASSIFYIDLIST(" + entries +
                  ")))") +
           ")";
}

// The cube with its connection points: CP1 at the top centre with the port name (none when
// empty), and CP2 at the bottom centre when asked for.
std::string cube(const std::string& name, const std::string& port = "", bool withCP2 = false,
                 const std::string& extra = "") {
    // Edits the finished cube text instead of building it anew, so geometry and file name stay
    // those of cubePart. Should the CP1 node there be spelled differently, find gives npos and
    // replace throws std::out_of_range.
    std::string text = cubePart(name, "cube.prt", extra);
    // Ends after MAT's bracket and leaves CONNPOINT open, so that whatever is appended to the
    // replacement lands inside the node.
    const std::string cp1 = "CONNPOINT(NAME(\"CP1\") MAT(" + translation(5, 5, 10) + ")";
    std::string replacement = cp1;
    if (!port.empty()) {
        replacement += " CREAOPTS(CREAOPTSETS(" + build3dTest::setting("PortName", port) + "))";
    }
    if (withCP2) {
        // The leading bracket closes CP1. CP2 is left open in its place and takes the closing
        // bracket that belonged to CP1 in the original text.
        replacement += ") CONNPOINT(NAME(\"CP2\") MAT(" + translation(5, 5, 0) + ")";
    }
    text.replace(text.find(cp1), cp1.size(), replacement);
    return text;
}

class mechatronicsCommand : public assemblyTestC {
protected:
    static std::string mcdAssembly(const std::string& settings, const std::string& members,
                                   const std::string& mates = "") {
        return assemblyText(build3dTest::setting("EnableMCD", "1") + settings, members, mates);
    }
    // Cubes A at the origin and B at (100, 0, 3) with the mates.
    static std::string pair(const std::string& mates, const std::string& settings = "",
                            const std::string& portA = "", const std::string& portB = "") {
        // Both cubes keep the point name CP1 and differ in their port names. With empty ports the
        // joint names come from the point names instead.
        return mcdAssembly(settings,
                           member("A", kIdentity, cube("CUBE", portA)) +
                               member("B", translation(100, 0, 3), cube("CUBE", portB)),
                           mates);
    }
    static std::vector<inspect::recordedObjectInfoC> ofKind(tag_t part, const std::string& kind) {
        std::vector<inspect::recordedObjectInfoC> found;
        // Keeps the order of the records, which tests use both to pair objects with components and
        // to compare lists of names.
        for (const inspect::recordedObjectInfoC& object : inspect::mcdObjects(part)) {
            if (object.last("kind") == kind) {
                found.push_back(object);
            }
        }
        return found;
    }
    static std::vector<std::string> namesOf(const std::vector<inspect::recordedObjectInfoC>& all) {
        std::vector<std::string> names;
        for (const inspect::recordedObjectInfoC& object : all) {
            names.push_back(object.name);
        }
        return names;
    }
    static inspect::recordedObjectInfoC named(tag_t part, const std::string& name) {
        for (const inspect::recordedObjectInfoC& object : inspect::mcdObjects(part)) {
            if (object.name == name) {
                return object;
            }
        }
        // Reports the failure and hands back an empty record, so the calling test goes on and its
        // later comparisons fail with readable values instead of crashing.
        ADD_FAILURE() << "no mechatronics object " << name;
        return {};
    }
    // The form in which the records refer to another object, such as "#123". Tests go back from it
    // to a tag with substr(1) and stoul.
    static std::string tagText(tag_t tag) { return "#" + std::to_string(tag); }
    static NXOpen::BasePart* basePart(tag_t part) {
        return dynamic_cast<NXOpen::BasePart*>(NXOpen::NXObjectManager::Get(part));
    }
    static std::string rootDisplayName(tag_t part) {
        // Needs a loaded part with a root component; nothing is checked on the way, so call it
        // after the build's answer has been asserted.
        return basePart(part)->ComponentAssembly()->RootComponent()->DisplayName().str();
    }
    // The warning's text, alone or followed by its place in the model on a line of its own.
    bool hasWarning(const std::string& text) const {
        const std::vector<std::string> found = warnings();
        return std::any_of(found.begin(), found.end(), [&](const std::string& w) {
            // The line break is part of the match, so a warning that merely begins with the text
            // and goes on in the same line does not count.
            return w == text || w.rfind(text + "\nat ", 0) == 0;
        });
    }
    bool hasWarningStartingWith(const std::string& text) const {
        const std::vector<std::string> found = warnings();
        // A plain prefix test for warnings whose tail varies, such as an NX message. An empty text
        // would match whatever warning there is.
        return std::any_of(found.begin(), found.end(),
                           [&](const std::string& w) { return w.rfind(text, 0) == 0; });
    }
};

// ---- rigid bodies and the base proxy object ------------------------------------------------

TEST_F(mechatronicsCommand, rigidBodiesForTopLevelComponentsWithSolidsAndTheBaseProxy) {
    // Without ITEMS the part gets no body, so its component has nothing a rigid body could be made
    // of.
    const std::string empty = "PART(NAME(\"EMPTY\") CREAOPTS(CREAOPTSETS(" +
                              build3dTest::setting("FileName", "empty.prt") +
                              ")) PARTPREFS(UNITBASE(1)))";
    const std::string sub = "ASSEMBLY(NAME(\"SUB\") CREAOPTS(CREAOPTSETS(" +
                            build3dTest::setting("FileName", "sub.prt") + ")) " +
                            member("inner", translation(0, 20, 0), cube("CUBE")) + ")";
    // Two members share the name "gear", so the number at the end of the rigid body's name has to
    // tell them apart: RB_gear_1 and RB_gear_2.
    const builtS built = build(mcdAssembly(
        "", member("gear", kIdentity, cube("CUBE")) +
                member("gear", translation(50, 0, 0), cube("CUBE")) +
                member("nothing", kIdentity, empty) + member("sub", translation(0, 0, 30), sub)));
    ASSERT_EQ(built.answer, 1) << built.errorText;
    const tag_t part = partOf(built);
    const std::vector<inspect::recordedObjectInfoC> bodies = ofKind(part, "RigidBody");
    EXPECT_EQ(namesOf(bodies), (std::vector<std::string>{"RB_gear_1", "RB_gear_2"}))
        << "none for the part without bodies, the sub-assembly or its inner cube";
    const std::vector<Component*> comps = components(part);
    ASSERT_EQ(comps.size(), 4U);
    // Pairing by index works because the two gears are the first two members, and both lists
    // follow the member order.
    for (size_t i = 0; i < bodies.size(); ++i) {
        SCOPED_TRACE(bodies[i].name);
        EXPECT_EQ(bodies[i].type, 91);
        EXPECT_EQ(bodies[i].last("Mass"), "1");
        EXPECT_EQ(bodies[i].last("InertiaIzz"), "1");
        EXPECT_EQ(bodies[i].last("InertiaIxy"), "0");
        ASSERT_EQ(bodies[i].all("geometry").size(), 1U) << "the cube's solid";
        // The record holds the solid as "#" and its tag; the number after the "#" leads back to
        // the object.
        auto* solid = dynamic_cast<NXOpen::NXObject*>(NXOpen::NXObjectManager::Get(
            static_cast<tag_t>(std::stoul(bodies[i].last("geometry").substr(1)))));
        ASSERT_NE(solid, nullptr);
        // Both gears place the same cube part, so the owning component is what proves that each
        // rigid body took its own occurrence and not the shared solid of the part.
        EXPECT_EQ(solid->OwningComponent(), comps[i]) << "seen through its component";
    }

    // The proxy's name and its parameter's name are both made from the display name of the root
    // component, so the test derives it from there and not from the text "ASM".
    const std::string base = "BASE_" + rootDisplayName(part);
    const std::vector<inspect::recordedObjectInfoC> proxies = ofKind(part, "ProxyObject");
    ASSERT_EQ(proxies.size(), 1U);
    EXPECT_EQ(proxies[0].name, base);
    EXPECT_EQ(proxies[0].last("SetBuilderType"), "1");
    EXPECT_EQ(proxies[0].last("SetMaxParamId"), "1001");
    EXPECT_EQ(proxies[0].last("parameter1.SetAttrName"), base);
    EXPECT_EQ(proxies[0].last("parameter1.SetAttrType"), "0");
    EXPECT_EQ(proxies[0].last("parameter1.SetParamId"), "1000");
    // The value is a new Boolean expression "false" of the assembly, made as a user expression.
    const std::string value = proxies[0].last("parameter1.SetBoolValue");
    // Asserted before the value is cut, since substr(1) on an empty string throws.
    ASSERT_FALSE(value.empty());
    const tag_t valueTag = static_cast<tag_t>(std::stoul(value.substr(1)));
    // Without this flag the loop would pass without checking anything if the part had no
    // expression with that tag.
    bool seen = false;
    for (const inspect::expressionInfoC& expression : inspect::expressions(part)) {
        if (expression.tag == valueTag) {
            seen = true;
            EXPECT_EQ(expression.type, "Boolean");
            EXPECT_EQ(expression.rhs, "false");
            EXPECT_FALSE(expression.system) << "CreateExpression, not the system form";
        }
    }
    EXPECT_TRUE(seen) << value;
    EXPECT_TRUE(ofKind(part, "PMNavFolderObject").empty()) << "no folder without containers";
}

// A second run in the same part reuses what the first made; the folder holds them all.
TEST_F(mechatronicsCommand, aSecondRunReusesTheRigidBodiesProxyAndFolder) {
    const builtS built =
        build(mcdAssembly(build3dTest::setting("CreateMCDContainers", "1"),
                          member("gear", kIdentity, cube("CUBE")) +
                              member("gear", translation(50, 0, 0), cube("CUBE"))));
    ASSERT_EQ(built.answer, 1) << built.errorText;
    const tag_t part = partOf(built);
    const std::vector<inspect::recordedObjectInfoC> folders = ofKind(part, "PMNavFolderObject");
    ASSERT_EQ(folders.size(), 1U);
    EXPECT_EQ(folders[0].name, rootDisplayName(part));
    // The order counts in the comparison: first the rigid bodies in member order, then the proxy
    // object. The fixed joints of the two gears exist too, yet must not be in the list.
    std::vector<std::string> expected;
    for (const char* name : {"RB_gear_1", "RB_gear_2"}) {
        expected.push_back(tagText(named(part, name).tag));
    }
    expected.push_back(tagText(ofKind(part, "ProxyObject").at(0).tag));
    EXPECT_EQ(folders[0].all("member"), expected) << "the joints of a run without mates stay out";

    tag_t previous = NULL_TAG;
    // The second run is called directly and not through build3d, so the test itself makes the
    // assembly the work part.
    ASSERT_EQ(UF_ASSEM_set_work_part_quietly(part, &previous), 0);
    (void)createRigidBodiesFromAsmComponents(*basePart(part)->ComponentAssembly(), true);
    // The counts are those after the build, two bodies, one proxy and one folder; a run that did
    // not look for existing objects would double them.
    EXPECT_EQ(ofKind(part, "RigidBody").size(), 2U);
    EXPECT_EQ(ofKind(part, "ProxyObject").size(), 1U);
    EXPECT_EQ(ofKind(part, "PMNavFolderObject").size(), 1U);
    // The undo mark set around the step has to be gone once the step is done, otherwise it would
    // stay in the session's list.
    for (const inspect::undoMarkInfoC& mark : inspect::undoMarks()) {
        EXPECT_NE(mark.name, "Create rigid bodies");
    }
}

// ---- the joint each mate group chooses --------------------------------------------------

TEST_F(mechatronicsCommand, theMatesDegreesOfFreedomChooseTheJoint) {
    struct caseS {
        const char* label;
        std::string mates;
        bool twoPoints;
        std::vector<std::string> kinds; // joints between A and B, in creation order
    };
    // Shared by four cases, so that what changes the joint in them is the distance mate next to
    // it.
    const std::string freeTurn = mate("ROTATEZ", "CP1@1", "CP1@2", "FREEVAL(30)");
    // Mates on the same pair of points are judged together and give one joint: FREEVAL on the
    // rotation alone gives a hinge, on the distance alone a slider, on both a cylindrical joint. A
    // locked distance of 5 or -5 with a free rotation is cylindrical as well. Different pairs give
    // a joint each, in the order of the mates.
    const caseS cases[] = {
        {"a distance of 0", mate("TRANSZ", "CP1@1", "CP1@2", "VALUE(0)"), false, {"FixedJoint"}},
        {"a free rotation", freeTurn, false, {"HingeJoint"}},
        {"a free distance",
         mate("TRANSZ", "CP1@1", "CP1@2", "FREEVAL(7)"),
         false,
         {"SlidingJoint"}},
        {"both free",
         mate("TRANSZ", "CP1@1", "CP1@2", "FREEVAL(7)") + freeTurn,
         false,
         {"CylindricalJoint"}},
        {"distance -5 with a free rotation",
         mate("TRANSZ", "CP1@1", "CP1@2", "VALUE(-5)") + freeTurn,
         false,
         {"CylindricalJoint"}},
        {"distance +5 with a free rotation",
         mate("TRANSZ", "CP1@1", "CP1@2", "VALUE(5)") + freeTurn,
         false,
         {"CylindricalJoint"}},
        {"two pairs of points",
         freeTurn + mate("TRANSZ", "CP2@1", "CP2@2", "FREEVAL(4)"),
         true,
         {"HingeJoint", "SlidingJoint"}},
    };
    for (const caseS& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case starts from an empty session and pool, so the files and parts of the case
        // before cannot be picked up.
        restart();
        const builtS built = build(
            mcdAssembly("",
                        member("A", kIdentity, cube("CUBE", "", c.twoPoints)) +
                            member("B", translation(100, 0, 3), cube("CUBE", "", c.twoPoints)),
                        c.mates));
        ASSERT_EQ(built.answer, 1) << built.errorText;
        std::vector<std::string> kinds;
        for (const inspect::recordedObjectInfoC& object : inspect::mcdObjects(partOf(built))) {
            const std::string kind = object.last("kind");
            // A is moved by no mate and is therefore held to the base by Fix_A_1, whatever the
            // case. Leaving it out keeps the list to the joints between A and B, including the
            // fixed joint of the first case.
            if (kind.find("Joint") != std::string::npos && object.name != "Fix_A_1") {
                kinds.push_back(kind);
            }
        }
        EXPECT_EQ(kinds, c.kinds);
    }
}

// The start values: a hinge starts at the free angle, a fixed mate group joins B to A.
TEST_F(mechatronicsCommand, aHingeStartsAtItsFreeAngleAndAFixedGroupJoinsBothRigidBodies) {
    const builtS built = build(pair(mate("ROTATEZ", "CP1@1", "CP1@2", "FREEVAL(30)")));
    ASSERT_EQ(built.answer, 1) << built.errorText;
    const tag_t part = partOf(built);
    // at(0) throws when no hinge was made, which the test framework reports as a failure, instead
    // of reading past an empty list.
    const inspect::recordedObjectInfoC hinge = ofKind(part, "HingeJoint").at(0);
    // Neither point has a port name here, so the joint is named by the two point names joined:
    // "CP1" and "CP1".
    EXPECT_EQ(hinge.name, "CP1CP1");
    EXPECT_EQ(hinge.last("StartAngle"), "30");
    // The mate's first member is the base and its second the attachment.
    EXPECT_EQ(hinge.last("SetBase"), tagText(named(part, "RB_A_1").tag));
    EXPECT_EQ(hinge.last("SetAttachment"), tagText(named(part, "RB_B_1").tag));

    restart();
    const builtS fixed = build(pair(mate("TRANSZ", "CP1@1", "CP1@2", "VALUE(0)")));
    ASSERT_EQ(fixed.answer, 1) << fixed.errorText;
    const tag_t fixedPart = partOf(fixed);
    // The roles are the other way round than for the hinge: B, the second member, is the base and
    // A the attachment, as the name "Fix_B_1_to_A_1" reads.
    const inspect::recordedObjectInfoC joint = named(fixedPart, "Fix_B_1_to_A_1");
    EXPECT_EQ(joint.last("SetBase"), tagText(named(fixedPart, "RB_B_1").tag));
    EXPECT_EQ(joint.last("SetAttachment"), tagText(named(fixedPart, "RB_A_1").tag));
}

// ---- names and limits ---------------------------------------------------------------------

TEST_F(mechatronicsCommand, jointNamesComeFromThePortNames) {
    struct caseS {
        const char* label;
        std::string portA;
        std::string portB;
        std::string hingeAndSliding;
        std::string cylindrical;
    };
    // Hinge and sliding joints turn the hyphen and the blank into underscores, so "a-1" and "b 2"
    // give "a_1b_2". The cylindrical joint joins the names as they are, which gives "a-1b 2".
    const caseS cases[] = {
        {"plain ports", "in", "out", "inout", "inout"},
        {"ports with punctuation", "a-1", "b 2", "a_1b_2", "a-1b 2"},
    };
    const std::string turn = mate("ROTATEZ", "CP1@1", "CP1@2", "FREEVAL(30)");
    const std::string slide = mate("TRANSZ", "CP1@1", "CP1@2", "FREEVAL(7)");
    struct jointS {
        std::string mates;
        const char* kind;
    };
    // The same two mates serve alone and together; together they form one group and therefore one
    // cylindrical joint. With two sets of names this makes six builds.
    const jointS joints[] = {
        {turn, "HingeJoint"}, {slide, "SlidingJoint"}, {turn + slide, "CylindricalJoint"}};
    for (const caseS& c : cases) {
        for (const jointS& j : joints) {
            SCOPED_TRACE(std::string(c.label) + ", " + j.kind);
            restart();
            const builtS built = build(pair(j.mates, "", c.portA, c.portB));
            ASSERT_EQ(built.answer, 1) << built.errorText;
            const std::vector<inspect::recordedObjectInfoC> made = ofKind(partOf(built), j.kind);
            ASSERT_EQ(made.size(), 1U);
            // The kind is compared as a std::string, because comparing two char pointers would
            // test addresses and not text.
            EXPECT_EQ(made[0].name, std::string(j.kind) == "CylindricalJoint" ? c.cylindrical
                                                                              : c.hingeAndSliding);
        }
    }
}

// Unnamed points without port names give no name: hinge and sliding give up silently, the
// cylindrical joint says why.
TEST_F(mechatronicsCommand, anEmptyJointNameMakesNoJoint) {
    const std::string unnamed = cubePart("CUBE", "cube.prt");
    std::string text = unnamed;
    // Cuts exactly the 12 characters of the name child, its trailing blank included, so that
    // CONNPOINT begins directly with its MAT.
    text.replace(text.find("NAME(\"CP1\") "), 12, "");
    struct caseS {
        std::string mates;
        const char* kind;
        bool warns;
    };
    // With nothing before the "@" the reference has an empty point name, which matches the point
    // whose name was cut out above.
    const std::string turn = mate("ROTATEZ", "@1", "@2", "FREEVAL(30)");
    const std::string slide = mate("TRANSZ", "@1", "@2", "FREEVAL(7)");
    const caseS cases[] = {{turn, "HingeJoint", false},
                           {slide, "SlidingJoint", false},
                           {turn + slide, "CylindricalJoint", true}};
    for (const caseS& c : cases) {
        SCOPED_TRACE(c.kind);
        restart();
        // Marked after the restart and before the build, so the warnings read below belong to this
        // case and not to the one before.
        markLog();
        // With the folder move on: a joint that was not made must not reach it.
        const builtS built = build(mcdAssembly(
            build3dTest::setting("CreateMCDContainers", "1"),
            member("A", kIdentity, text) + member("B", translation(100, 0, 3), text), c.mates));
        ASSERT_EQ(built.answer, 1) << built.errorText;
        EXPECT_TRUE(ofKind(partOf(built), c.kind).empty());
        EXPECT_EQ(hasWarning("Joint creation failed: Joint name is empty."), c.warns);
        // The exact text is tested above. The prefix test adds that a silent case has no other
        // joint warning either.
        EXPECT_EQ(hasWarningStartingWith("Joint creation failed: "), c.warns);
    }
}

// Compares the recorded limits of a locked axis with those of a free one. Locked means VALUE and
// free means FREEVAL; the MINVAL and MAXVAL children are present in both cases or in part, and how
// they are used depends on that difference.
TEST_F(mechatronicsCommand, aLockedAxisIsHeldAtItsStartAndAFreeOneByItsLimits) {
    // A locked rotation with a range is no fixed joint; the hinge holds it at 45.
    const builtS locked =
        build(pair(mate("ROTATEZ", "CP1@1", "CP1@2", "VALUE(45) MINVAL(40) MAXVAL(50)")));
    ASSERT_EQ(locked.answer, 1) << locked.errorText;
    const inspect::recordedObjectInfoC hinge = ofKind(partOf(locked), "HingeJoint").at(0);
    EXPECT_EQ(hinge.last("StartAngle"), "45");
    EXPECT_EQ(hinge.last("SetEnableUpperLimit"), "true");
    // Both limits are the value 45 itself, not the 50 and 40 of the mate, so the hinge has no room
    // to turn.
    EXPECT_EQ(hinge.last("UpperLimit"), "45");
    EXPECT_EQ(hinge.last("SetEnableLowerLimit"), "true");
    EXPECT_EQ(hinge.last("LowerLimit"), "45");

    restart();
    const builtS free = build(pair(mate("TRANSZ", "CP1@1", "CP1@2", "FREEVAL(10) MAXVAL(100)")));
    ASSERT_EQ(free.answer, 1) << free.errorText;
    const inspect::recordedObjectInfoC sliding = ofKind(partOf(free), "SlidingJoint").at(0);
    EXPECT_EQ(sliding.last("Offset"), "10");
    // Each limit is switched on by its own child: MAXVAL(100) enables the upper one, and without
    // MINVAL the lower one stays disabled with a recorded 0.
    EXPECT_EQ(sliding.last("SetEnableUpperLimit"), "true");
    EXPECT_EQ(sliding.last("UpperLimit"), "100");
    EXPECT_EQ(sliding.last("SetEnableLowerLimit"), "false");
    EXPECT_EQ(sliding.last("LowerLimit"), "0");
}

// B (the first member here) at (100, 0, 3): its CP1 at (105, 5, 13) pointing up.
TEST_F(mechatronicsCommand, theHingeAxisIsTheFirstPointsZAxisInAssemblyCoordinates) {
    // The references are swapped compared with the other tests, so the first point belongs to B.
    // With A first, whose placement is the identity, part and assembly coordinates would agree and
    // the test could not tell them apart.
    const builtS built = build(pair(mate("ROTATEZ", "CP1@2", "CP1@1", "FREEVAL(30)")));
    ASSERT_EQ(built.answer, 1) << built.errorText;
    const inspect::recordedObjectInfoC hinge = ofKind(partOf(built), "HingeJoint").at(0);
    auto* axis = dynamic_cast<NXOpen::Direction*>(NXOpen::NXObjectManager::Get(
        static_cast<tag_t>(std::stoul(hinge.last("SetAxisVector").substr(1)))));
    // The cast gives null when the recorded object is not a Direction, so it is asserted before
    // the origin is read.
    ASSERT_NE(axis, nullptr);
    const NXOpen::Point3d origin = axis->Origin();
    const NXOpen::Vector3d vector = axis->Vector();
    EXPECT_NEAR(origin.X, 105.0, 1e-9);
    EXPECT_NEAR(origin.Y, 5.0, 1e-9);
    EXPECT_NEAR(origin.Z, 13.0, 1e-9);
    EXPECT_NEAR(vector.X, 0.0, 1e-9);
    EXPECT_NEAR(vector.Y, 0.0, 1e-9);
    EXPECT_NEAR(vector.Z, 1.0, 1e-9);
    EXPECT_EQ(hinge.last("SetBase"), tagText(named(partOf(built), "RB_B_1").tag));
}

// ---- controls, profiles, Gantt operations and signal adapters ---------------------------

TEST_F(mechatronicsCommand, aRotationWithSimulationDataGetsAControlAndItsSignalAdapter) {
    // A maximum acceleration of 0 counts as none given, which is why SetUseAcceleration is
    // expected to be false below.
    const std::string sim = simulation(
        entry("QTRSPECPROPSIMACTROTPL", {{"QTR_SIM_SDPS", "90"}, {"QTR_SIM_MAXADPS2", "0"}}));
    // The ports "J" and "1" make the joint name J1. The other names build on it: the control is
    // Ang_J1, its adapter Signals_Ang_J1 and the signal SIG_Ang_J1_Activate.
    const builtS built =
        build(pair(mate("ROTATEZ", "CP1@1", "CP1@2", "FREEVAL(30) " + sim), "", "J", "1"));
    ASSERT_EQ(built.answer, 1) << built.errorText;
    const tag_t part = partOf(built);
    const inspect::recordedObjectInfoC hinge = named(part, "J1");
    const inspect::recordedObjectInfoC control = named(part, "Ang_J1");
    EXPECT_EQ(control.last("kind"), "PositionControl");
    EXPECT_EQ(control.last("SetAxisType"), "0");
    EXPECT_EQ(control.last("Speed"), "90");
    EXPECT_EQ(control.last("Destination"), "30");
    EXPECT_EQ(control.last("SetUseAcceleration"), "false");
    EXPECT_EQ(control.last("SetAngularPath"), "3");
    EXPECT_EQ(control.last("SetAxisJoint"), tagText(hinge.tag));
    const inspect::recordedObjectInfoC adapter = named(part, "Signals_Ang_J1");
    EXPECT_EQ(adapter.last("parameter.name"), "AngMovPos");
    EXPECT_EQ(adapter.last("parameter.object"), tagText(control.tag));
    EXPECT_EQ(adapter.last("parameter.property"), "3000");
    // The signal switches between two targets, written with 14 decimals: inactive is the mate's
    // free angle 30, active is 0, as this mate has neither a minimum nor a maximum.
    EXPECT_EQ(adapter.last("parameter.formula"),
              "If (SIG_Ang_J1_Activate) Then (0.00000000000000) Else (30.00000000000000)");
    EXPECT_EQ(adapter.last("signal.name"), "SIG_Ang_J1_Activate");
    EXPECT_EQ(adapter.last("signal.second"), "1");
    EXPECT_EQ(adapter.last("signal.id"), "1001");
    EXPECT_EQ(adapter.last("SetMaxSignalId"), "1001");
    EXPECT_TRUE(ofKind(part, "GraphControl").empty()) << "CreateMCDCAMProfiles is off";
}

// A linear control uses acceleration when given one; a target already at the maximum switches
// to the minimum.
TEST_F(mechatronicsCommand, aDistanceWithSimulationDataGetsALinearControl) {
    const std::string sim = simulation(
        entry("QTRSPECPROPSIMACTLINPL", {{"QTR_SIM_SMMPS", "45"}, {"QTR_SIM_MAXAMMPS2", "10"}}));
    // The free value equals MAXVAL, so moving to the maximum would be no movement. The formula
    // therefore expects the minimum 5 when the signal is active and 100 when it is not.
    const builtS built =
        build(pair(mate("TRANSZ", "CP1@1", "CP1@2", "FREEVAL(100) MINVAL(5) MAXVAL(100) " + sim),
                   "", "J", "1"));
    ASSERT_EQ(built.answer, 1) << built.errorText;
    const tag_t part = partOf(built);
    const inspect::recordedObjectInfoC control = named(part, "Lin_J1");
    EXPECT_EQ(control.last("SetAxisType"), "1");
    EXPECT_EQ(control.last("Speed"), "45");
    EXPECT_EQ(control.last("Destination"), "100");
    EXPECT_EQ(control.last("SetUseAcceleration"), "true");
    // The acceleration of the data goes into MaxAcceleration alone; the deceleration keeps 0.
    EXPECT_EQ(control.last("MaxAcceleration"), "10");
    EXPECT_EQ(control.last("MaxDeceleration"), "0");
    EXPECT_EQ(control.last("SetAngularPath"), "") << "only angular controls have a path";
    EXPECT_EQ(control.last("SetAxisJoint"), tagText(named(part, "J1").tag));
    const inspect::recordedObjectInfoC adapter = named(part, "Signals_Lin_J1");
    EXPECT_EQ(adapter.last("parameter.name"), "LinMovPos");
    EXPECT_EQ(adapter.last("parameter.formula"),
              "If (SIG_Lin_J1_Activate) Then (5.00000000000000) Else (100.00000000000000)");
}

// Follows one profile from its text to the NX objects: the first entry describes the drive, the
// second the points as "master,slave" pairs separated by semicolons. The graph control has to
// refer to both the position control and the motion profile made for it.
TEST_F(mechatronicsCommand, aProfileBecomesAGraphControlWithItsMotionProfile) {
    const std::string sim =
        simulation(entry("QTRSPECPROPSIMACTROTPL", {{"QTR_SIM_SDPS", "90"}}) +
                   entry("QTRSPECPROPSIMACTROTDTP",
                         {{"QTR_SIM_DESCRIPTION", "turn 1"}, {"QTR_SIM_VALUES", "0,0;1,90;2,90"}}));
    const builtS built = build(pair(mate("ROTATEZ", "CP1@1", "CP1@2", "FREEVAL(30) " + sim),
                                    build3dTest::setting("CreateMCDCAMProfiles", "1"), "J", "1"));
    ASSERT_EQ(built.answer, 1) << built.errorText;
    const tag_t part = partOf(built);
    // Both names come from the description "turn 1" with its blank replaced by an underscore, not
    // from the joint's name J1.
    const inspect::recordedObjectInfoC graph = named(part, "EC_turn_1");
    const inspect::recordedObjectInfoC profile = named(part, "MP_turn_1");
    EXPECT_EQ(graph.last("SelectAxisControl"), tagText(named(part, "Ang_J1").tag));
    EXPECT_EQ(graph.last("SetMotionProfile"), tagText(profile.tag));
    EXPECT_EQ(graph.last("SetSlaveUnit"), "1") << "angular";
    EXPECT_EQ(graph.last("InitialTime"), "0");
    EXPECT_EQ(graph.last("MasterScaleFactor"), "1");
    const std::string work = tagText(part);
    // Each element lists master, slave, the slope coming in and the slope going out. From (0,0) to
    // (1,90) the slope is 90 / 1 = 90, from (1,90) to (2,90) it is 0. So the first point has 0 and
    // 90, the second 90 and 0, and the last, with nothing after it, 0 and 0.
    EXPECT_EQ(profile.all("AddElement"),
              (std::vector<std::string>{work + " '' 0 0 0 90 0 0 false true true",
                                        work + " '' 1 90 90 0 0 0 false true true",
                                        work + " '' 2 90 0 0 0 0 false true true"}));
    // The ranges are the extremes of the points: masters from 0 to 2, slaves from 0 to 90.
    EXPECT_EQ(profile.last("MasterMinimum"), "0");
    EXPECT_EQ(profile.last("MasterMaximum"), "2");
    EXPECT_EQ(profile.last("SlaveMinimum"), "0");
    EXPECT_EQ(profile.last("SlaveMaximum"), "90");
    const inspect::recordedObjectInfoC adapter = named(part, "SignalsMP_EC_turn_1");
    EXPECT_EQ(adapter.last("parameter.name"), "MP_enable");
    // Here the signal feeds the parameter directly, with no choice between two values as in a
    // position control's formula, since the parameter switches the profile on or off.
    EXPECT_EQ(adapter.last("parameter.formula"), "SIG_EC_turn_1");
    EXPECT_EQ(adapter.last("parameter.property"), "5000");
    EXPECT_EQ(adapter.last("signal.flag"), "true");
}

// The rotary control of a cylindrical joint with Gantt operations: one from the profile's first
// point to its second.
TEST_F(mechatronicsCommand, aCylindricalJointsRotaryProfileGivesAGanttOperation) {
    // No drive entry is given this time; the profile entry alone is enough for the control Ang_J1
    // to be made.
    const std::string sim =
        simulation(entry("QTRSPECPROPSIMACTROTDTP", {{"QTR_SIM_VALUES", "0,0;2,90;3,90"}}));
    const builtS built =
        build(pair(mate("TRANSZ", "CP1@1", "CP1@2", "FREEVAL(7)") +
                       mate("ROTATEZ", "CP1@1", "CP1@2", "FREEVAL(0) " + sim),
                   build3dTest::setting("CreateMCDGanttOperations", "1"), "J", "1"));
    ASSERT_EQ(built.answer, 1) << built.errorText;
    const std::vector<inspect::recordedObjectInfoC> operations =
        ofKind(partOf(built), "GanttOperation");
    ASSERT_EQ(operations.size(), 1U);
    const inspect::recordedObjectInfoC& op = operations[0];
    EXPECT_EQ(op.name, "OP_Ang_J1");
    // Taken from the first two points, (0,0) and (2,90): start 0, duration 2 - 0 = 2, target 90
    // and speed 90 / 2 = 45. The third point at (3,90) brings no further operation.
    EXPECT_EQ(op.last("SetStartTime"), "0");
    EXPECT_EQ(op.last("SetDuration"), "2");
    EXPECT_EQ(op.last("SetParentID"), "Root");
    EXPECT_EQ(op.last("SetPhysics"), tagText(named(partOf(built), "Ang_J1").tag));
    EXPECT_EQ(op.all("parameter1.SetParameterName"), std::vector<std::string>{"speed"});
    EXPECT_EQ(op.last("parameter1.SetParameterValue"), "45.00000000000000");
    EXPECT_EQ(op.last("parameter2.SetParameterValue"), "90.00000000000000");
    EXPECT_EQ(op.last("parameter3.SetParameterName"), "acceleration");
    EXPECT_EQ(op.last("parameter3.SetParameterValue"), "Auto Calculate");
    // The two outputs have separate settings, so the same profile gives no graph control while
    // CreateMCDCAMProfiles is not set.
    EXPECT_TRUE(ofKind(partOf(built), "GraphControl").empty());
}

// Equal master values: no slope (profile segment) and no speed (Gantt operation) can be given.
TEST_F(mechatronicsCommand, aSegmentWithoutDurationIsSkippedWithAWarning) {
    // Both points have master 0 while the slave goes from 0 to 90, so slope and speed would each
    // be a division by zero.
    const std::string sim =
        simulation(entry("QTRSPECPROPSIMACTROTDTP", {{"QTR_SIM_VALUES", "0,0;0,90"}}));
    markLog();
    // Both settings are on, because the segment is read twice, once for the motion profile and
    // once for the Gantt operation, and each reader has its own warning.
    const builtS built = build(pair(mate("TRANSZ", "CP1@1", "CP1@2", "FREEVAL(7)") +
                                        mate("ROTATEZ", "CP1@1", "CP1@2", "FREEVAL(0) " + sim),
                                    build3dTest::setting("CreateMCDGanttOperations", "1") +
                                        build3dTest::setting("CreateMCDCAMProfiles", "1"),
                                    "J", "1"));
    ASSERT_EQ(built.answer, 1) << built.errorText;
    const tag_t part = partOf(built);
    // The data has no description, so the profile and the graph control are named after the
    // control: MP_Ang_J1 and EC_Ang_J1.
    const inspect::recordedObjectInfoC profile = named(part, "MP_Ang_J1");
    EXPECT_EQ(profile.all("AddElement").size(), 1U) << "only the first point";
    EXPECT_TRUE(hasWarning(
        "Skipped a profile segment with equal master values in graph control 'EC_Ang_J1'"));
    EXPECT_TRUE(ofKind(part, "GanttOperation").empty());
    EXPECT_TRUE(
        hasWarning("Skipped a Gantt operation of zero duration on control object 'Ang_J1'"));
}

// A profile point that is not two numbers "master,slave" is told with the profile's values,
// when a graph control or a Gantt operation reads them; points that are pairs are not.
TEST_F(mechatronicsCommand, aProfilePointThatIsNotTwoNumbersIsTold) {
    // The cases differ in where the list breaks. In "0,0;1;2,90" the middle point has one number,
    // in "0,0;1,2,3" the last has three. An empty point between two semicolons is told as ";",
    // while an empty end after a closing semicolon is accepted. The last case has an unreadable
    // point that no setting asks to be read.
    struct caseS {
        const char* label;
        const char* values;
        const char* options; // "cam", "gantt" or "" for neither
        const char* point;   // the point told; "" for no warning
    } const cases[] = {
        {"a word for a slave", "0,0;1,x", "cam", "1,x"},
        {"a point without slave", "0,0;1;2,90", "cam", "1"},
        {"three numbers in a point", "0,0;1,2,3", "gantt", "1,2,3"},
        {"an empty point between two", "0,0;;1,90", "cam", ";"},
        {"a closing semicolon", "0,0;1,90;", "cam", ""},
        {"unread values", "0,0;1,x", "", ""},
    };
    for (const caseS& c : cases) {
        const std::string sim =
            simulation(entry("QTRSPECPROPSIMACTROTDTP",
                             {{"QTR_SIM_DESCRIPTION", "turn"}, {"QTR_SIM_VALUES", c.values}}));
        // Turns on just the reader the case names, so a warning can be attributed to it. An empty
        // option turns on neither.
        const std::string option = std::string(c.options) == "cam"
                                       ? build3dTest::setting("CreateMCDCAMProfiles", "1")
                                   : std::string(c.options) == "gantt"
                                       ? build3dTest::setting("CreateMCDGanttOperations", "1")
                                       : std::string();
        restart();
        markLog();
        const builtS built = build(pair(mate("TRANSZ", "CP1@1", "CP1@2", "FREEVAL(7)") +
                                            mate("ROTATEZ", "CP1@1", "CP1@2", "FREEVAL(0) " + sim),
                                        option, "J", "1"));
        ASSERT_EQ(built.answer, 1) << c.label << ": " << built.errorText;
        // The warning quotes both the single point and the complete list, so the user can find it
        // in the data.
        const std::string told = std::string("the motion profile 'turn' has the point \"") +
                                 c.point + "\" in its QTR_SIM_VALUES \"" + c.values + "\"";
        EXPECT_EQ(hasWarningStartingWith(told), *c.point != '\0') << c.label;
        // Repeated with the bare prefix, so that the cases without a warning also fail if a
        // profile warning with some other point appears.
        EXPECT_EQ(hasWarningStartingWith("the motion profile "), *c.point != '\0') << c.label;
    }
}

// ---- members held to the base, marks and the folder ---------------------------------------

TEST_F(mechatronicsCommand, membersNoMateMovesAreFixedToTheBase) {
    // The negative part takes part as a member but must not be held by a joint; it stands last, so
    // it does not shift the numbers the mate uses.
    const std::string negative = cubePart("NEGP", "neg.prt", "MTYP(NEG)");
    // The mate joins members 1 and 3, counted from 1, so C is the one that moves. A is its partner
    // and B is in no mate, and those two are expected to be held.
    const builtS built = build(mcdAssembly(
        build3dTest::setting("CreateMCDContainers", "1"),
        member("A", kIdentity, cube("CUBE")) + member("B", translation(50, 0, 0), cube("CUBE")) +
            member("C", translation(100, 0, 3), cube("CUBE")) + member("N", kIdentity, negative),
        mate("ROTATEZ", "CP1@1", "CP1@3", "FREEVAL(30)")));
    ASSERT_EQ(built.answer, 1) << built.errorText;
    const tag_t part = partOf(built);
    const std::vector<inspect::recordedObjectInfoC> fixed = ofKind(part, "FixedJoint");
    EXPECT_EQ(namesOf(fixed), (std::vector<std::string>{"Fix_A_1", "Fix_B_1"}))
        << "none for the moved C or the negative N";
    // These joints hang on the base proxy object, unlike the fixed joint of a mate, which joins
    // two rigid bodies.
    const std::string proxy = tagText(ofKind(part, "ProxyObject").at(0).tag);
    for (const inspect::recordedObjectInfoC& joint : fixed) {
        SCOPED_TRACE(joint.name);
        EXPECT_EQ(joint.last("SetBase"), proxy);
        EXPECT_FALSE(joint.last("SetFeedbackPoint").empty());
    }
    const std::vector<std::string> members = ofKind(part, "PMNavFolderObject").at(0).all("member");
    const std::string hinge = tagText(ofKind(part, "HingeJoint").at(0).tag);
    // The folder is filled in the step before the joints exist, so finding the hinge and a fixed
    // joint there shows that they were moved in afterwards.
    EXPECT_NE(std::find(members.begin(), members.end(), hinge), members.end())
        << "the joints join the folder";
    EXPECT_NE(std::find(members.begin(), members.end(), tagText(fixed[0].tag)), members.end());
    // The mark set while joints are made must be removed again at the end of the step.
    for (const inspect::undoMarkInfoC& mark : inspect::undoMarks()) {
        EXPECT_NE(mark.name, "Create joints");
    }
}

// The fixed joints to the base do not depend on mates, but the move into the folder does: without
// mates the folder exists and holds the rigid bodies, while the joints stay outside it.
TEST_F(mechatronicsCommand, anAssemblyWithoutMatesHasFixedJointsNoFolderMoveAndNoMark) {
    const builtS built = build(mcdAssembly(build3dTest::setting("CreateMCDContainers", "1"),
                                           member("A", kIdentity, cube("CUBE")) +
                                               member("B", translation(50, 0, 0), cube("CUBE"))));
    ASSERT_EQ(built.answer, 1) << built.errorText;
    const tag_t part = partOf(built);
    const std::vector<inspect::recordedObjectInfoC> fixed = ofKind(part, "FixedJoint");
    EXPECT_EQ(namesOf(fixed), (std::vector<std::string>{"Fix_A_1", "Fix_B_1"}));
    const std::vector<std::string> members = ofKind(part, "PMNavFolderObject").at(0).all("member");
    EXPECT_EQ(std::find(members.begin(), members.end(), tagText(fixed[0].tag)), members.end())
        << "nothing of the joints step is moved";
    for (const inspect::undoMarkInfoC& mark : inspect::undoMarks()) {
        EXPECT_NE(mark.name, "Create joints");
        EXPECT_NE(mark.name, "Create rigid bodies");
    }
}

// The rigid body found by name must be the component's own: a joint on another component's
// rigid body would hold the wrong part.
TEST_F(mechatronicsCommand, aFixedJointNeedsTheComponentsOwnRigidBody) {
    const std::string empty = "PART(NAME(\"EMPTY\") CREAOPTS(CREAOPTSETS(" +
                              build3dTest::setting("FileName", "empty.prt") +
                              ")) PARTPREFS(UNITBASE(1)))";
    // E has no solid, so the build makes no rigid body for it and the name RB_E_1 is still unused
    // when the test takes it.
    const builtS built = build(
        mcdAssembly("", member("A", kIdentity, cube("CUBE")) + member("E", kIdentity, empty)));
    ASSERT_EQ(built.answer, 1) << built.errorText;
    const tag_t part = partOf(built);
    const std::vector<Component*> comps = components(part);
    ASSERT_EQ(comps.size(), 2U);
    tag_t previous = NULL_TAG;
    // The builder works in the assembly, so it has to be the work part before the rigid body is
    // made by hand.
    ASSERT_EQ(UF_ASSEM_set_work_part_quietly(part, &previous), 0);
    // A rigid body carrying E's name, made on A's solid.
    auto* work = dynamic_cast<NXOpen::Part*>(basePart(part));
    NXOpen::Mechatronics::RigidBodyBuilder* builder =
        work->PhysicsManager()->RigidBodies()->CreateRigidBodyBuilder(nullptr);
    // This is the name a search for E's rigid body looks for; the geometry added below belongs to
    // A, which makes the name misleading on purpose.
    builder->SetName("RB_E_1");
    auto* cubePartObject = dynamic_cast<NXOpen::Part*>(comps[0]->Prototype());
    ASSERT_NE(cubePartObject, nullptr);
    // The body list belongs to the cube part itself. FindOccurrence turns its first body into the
    // one seen through component A, which is what a rigid body of the assembly must hold.
    builder->Geometry()->Add(comps[0]->FindOccurrence(cubePartObject->Bodies()->ToArray().at(0)));
    ASSERT_NE(builder->Commit(), nullptr);
    // A builder is destroyed after its commit; the object it made stays in the part.
    builder->Destroy();
    // Counted after the build, which has already made joints of its own, so the comparison shows
    // whether the refused call left anything behind.
    const size_t before = ofKind(part, "FixedJoint").size();
    EXPECT_EQ(createFixedJoint(comps[1], nullptr), nullptr);
    EXPECT_EQ(ofKind(part, "FixedJoint").size(), before);
    // The counterpart: A's rigid body is its own, so the same call succeeds. It shows that the
    // null above comes from the ownership check and not from the way the test calls the function.
    EXPECT_NE(createFixedJoint(comps[0], nullptr), nullptr);
}

// What NX refuses: a rigid body or a fixed joint is a warning and the build goes on; a Gantt
// operation stops the build naming its control.
TEST_F(mechatronicsCommand, nxRefusalsWarnOrStopByTheObject) {
    // In a case that builds, text is looked for at the start of a warning; in one that stops,
    // anywhere in the error text. absent names the object whose commit was refused.
    struct caseS {
        const char* call;
        bool builds;
        std::string text; // the start of a warning, or a part of the error text
        const char* absent;
    };
    const caseS cases[] = {
        {"RigidBodyBuilder::Commit", true, "Unable to create a rigid body from part \"", "RB_A_1"},
        {"FixedJointBuilder::Commit", true, "Joint creation failed: ", "Fix_A_1"},
        {"GanttOperationBuilder::Commit", false,
         "Unable to create an MCD Gantt operation on control object 'Ang_J1': ", "OP_Ang_J1"},
    };
    // Two points give exactly one segment, so one Gantt operation is attempted. The same model
    // serves the three cases, as it needs rigid bodies, a fixed joint and that operation.
    const std::string sim =
        simulation(entry("QTRSPECPROPSIMACTROTDTP", {{"QTR_SIM_VALUES", "0,0;2,90"}}));
    const std::string mates = mate("TRANSZ", "CP1@1", "CP1@2", "FREEVAL(7)") +
                              mate("ROTATEZ", "CP1@1", "CP1@2", "FREEVAL(0) " + sim);
    for (const caseS& c : cases) {
        SCOPED_TRACE(c.call);
        restart();
        markLog();
        // Armed after the restart and directly before the build, so the refusal hits the first
        // commit of that kind in this build: A's rigid body, A's fixed joint or the operation.
        nxstandin::testctl::failNext(c.call, 1234);
        const builtS built =
            build(pair(mates, build3dTest::setting("CreateMCDGanttOperations", "1"), "J", "1"));
        if (!c.builds) {
            EXPECT_NE(built.answer, 1);
            EXPECT_NE(built.errorText.find(c.text), std::string::npos) << built.errorText;
            // A stopped build is judged by its error text alone; the checks below need a finished
            // assembly.
            continue;
        }
        ASSERT_EQ(built.answer, 1) << built.errorText;
        EXPECT_TRUE(hasWarningStartingWith(c.text));
        for (const inspect::recordedObjectInfoC& object : inspect::mcdObjects(partOf(built))) {
            EXPECT_NE(object.name, c.absent);
        }
    }
}

// Unlike an object NX refuses, a mate that cannot find its component is an error of the model, so
// the build stops with a text for the user and without an undo mark left in the session.
TEST_F(mechatronicsCommand, aMateWhoseMemberHasNoComponentStopsTheBuild) {
    // The parts are named A and B and the members NA and NB, so the expected message shows which
    // of the two names it uses: those of the parts.
    const std::string negative = cubePart("A", "neg.prt", "MTYP(NEG)");
    const builtS built = build(mcdAssembly(
        "", member("NA", kIdentity, negative) + member("NB", translation(100, 0, 3), cube("B")),
        mate("ROTATEZ", "CP1@1", "CP1@2", "FREEVAL(30)")));
    EXPECT_NE(built.answer, 1);
    EXPECT_NE(built.errorText.find(
                  "Unable to create a joint between components 'A' and 'B': 'A' is missing."),
              std::string::npos)
        << built.errorText;
    // The user's text must not carry the name of the source file that raised the error.
    EXPECT_EQ(built.errorText.find("buildMCD.cpp"), std::string::npos)
        << "the source location stays in the log: " << built.errorText;
    for (const inspect::undoMarkInfoC& mark : inspect::undoMarks()) {
        EXPECT_NE(mark.name, "Create joints") << "not left behind by the error";
    }
}

// Asked to move into a folder the part does not have: a warning, and the joints are kept.
TEST_F(mechatronicsCommand, aMissingFolderIsAWarningAndTheJointsStay) {
    // Not const, because the kept tree is changed below and used for a second run.
    builtS built = build(pair(mate("ROTATEZ", "CP1@1", "CP1@2", "FREEVAL(30)")));
    ASSERT_EQ(built.answer, 1) << built.errorText;
    const tag_t part = partOf(built);
    // Makes sure of the starting point: the build ran without CreateMCDContainers, so the part has
    // no folder.
    ASSERT_TRUE(ofKind(part, "PMNavFolderObject").empty());
    m3dDocumentC document(built.tree.getNodeHandle(), 0);
    mDocumentCreationOptionsC options(
        document.object().childByKey(mDocumentCreationOptionsC::keyword()), 0);
    // Switching the setting on after the build brings about the mismatch: the joint step now
    // expects a folder that the earlier step was not asked to make.
    options.getSettings()
        .getSetting(mzComStringC("CreateMCDContainers"), 1)
        .setValue(mzComStringC("1"));
    tag_t previous = NULL_TAG;
    ASSERT_EQ(UF_ASSEM_set_work_part_quietly(part, &previous), 0);
    markLog();
    // Runs the joint step alone on the finished assembly, with the document of the changed tree.
    EXPECT_NO_THROW(createMCDObjectsFromMates(mUGAsmC(document)));
    EXPECT_TRUE(hasWarning("The mechatronics folder '" + rootDisplayName(part) +
                           "' was not found; the joints stay outside it"));
    // One hinge from the build and one from this run. Joints are not looked up and reused the way
    // rigid bodies are, so the count of two proves that the second was made in spite of the
    // warning.
    EXPECT_EQ(ofKind(part, "HingeJoint").size(), 2U) << "the second run's joint is made";
}

// A mate joint is made in the work part, but the rigid bodies it joins are looked up in the part
// that owns the components: with another part as the work part (the assembly's bodies are not
// there), each kind still joins the assembly's rigid bodies of its two components.
TEST_F(mechatronicsCommand, mateJointsFindTheRigidBodiesInTheComponentsOwnPart) {
    // Without mates the build makes the rigid bodies but no hinge, sliding or cylindrical joint,
    // so one found later comes from the direct calls below.
    const builtS built = build(pair(""));
    ASSERT_EQ(built.answer, 1) << built.errorText;
    const tag_t assembly = partOf(built);
    const std::vector<Component*> comps = components(assembly);
    ASSERT_EQ(comps.size(), 2U);
    // Read while the assembly is at hand, as these are the objects the joints in the other part
    // must refer to.
    const std::string baseBody = tagText(named(assembly, "RB_A_1").tag);
    const std::string attachedBody = tagText(named(assembly, "RB_B_1").tag);
    const tag_t other = newSavedPart("other.prt");
    tag_t previous = NULL_TAG;
    ASSERT_EQ(UF_ASSEM_set_work_part_quietly(other, &previous), 0);

    // The connection points come from a small text of their own, because the functions take points
    // and components separately. The names IN and OUT make the joint name INOUT.
    const metaObjectC points =
        build3dTest::parsedTree("POINTS(CONNPOINT(NAME(\"IN\") MAT(" + translation(5, 5, 10) +
                                ")) CONNPOINT(NAME(\"OUT\") MAT(" + kIdentity + ")))");
    const m3dConnPointC first(points.childAtPosition(0), 0);
    const m3dConnPointC second(points.childAtPosition(1), 0);
    // One set of axis values serves the three kinds; the cylindrical joint takes it twice, once
    // for each of its two axes.
    const mcdAxisValuesS free{true, 10.0, false, 0.0, false, 0.0};
    struct caseS {
        const char* kind;
        std::function<NXOpen::NXObject*()> make;
    };
    // The lambdas capture by reference and are called in the loop below, while the points,
    // components and values still exist.
    const caseS cases[] = {
        {"HingeJoint",
         [&] { return createHingeJointFromMate(first, second, comps[0], comps[1], free); }},
        {"SlidingJoint",
         [&] { return createSlidingJointFromMate(first, second, comps[0], comps[1], free); }},
        {"CylindricalJoint",
         [&] {
             return createCylindricalJointFromMate(first, second, comps[0], comps[1], free, free);
         }},
    };
    for (const caseS& c : cases) {
        SCOPED_TRACE(c.kind);
        markLog();
        NXOpen::NXObject* joint = c.make();
        ASSERT_NE(joint, nullptr) << (warnings().empty() ? "" : warnings().back());
        inspect::recordedObjectInfoC made;
        for (const inspect::recordedObjectInfoC& object : inspect::mcdObjects(other)) {
            // Matched by tag because the session is not restarted between the cases: the three
            // joints gather in the same part under the same name INOUT.
            if (object.tag == joint->Tag()) {
                made = object;
            }
        }
        EXPECT_EQ(made.name, "INOUT");
        EXPECT_EQ(made.last("kind"), c.kind);
        EXPECT_EQ(made.last("SetBase"), baseBody);
        EXPECT_EQ(made.last("SetAttachment"), attachedBody);
        // Together with the record found in the other part, this shows that the joint follows the
        // work part while its two rigid bodies follow the components.
        EXPECT_TRUE(ofKind(assembly, c.kind).empty()) << "made in the work part";
        EXPECT_EQ(warnings(), std::vector<std::string>{});
    }
}

} // namespace
