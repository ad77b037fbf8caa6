// Tests of the selections and groupings of mates (by member, by second member, by the connection
// points they join) and of whether a mate's two connection points face each other.

#include "model/m3d/m3dMatesC.h"

#include "model/m3d/m3dDocumentC.h"

#include "m3dTestSupport.h"
#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using m3dTestSupport::nameOf;
using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;

using m3dMatesCGroupsTest = metaTreeTestC;

// Sixteen numbers, row by row: the first three rows are the x, y and z axes, and the last row
// holds the position.
const char kIdentityValues[] = "1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1";

// P and Q share one placement, while R has none. R can thus serve as a different point of the same
// member when mates are grouped by connection.
std::string partMember(const std::string& mat, const std::string& pointMat) {
    return "MEMBER(MAT(" + mat + ") PART(CONNECT(CONNPOINT(NAME(\"P\") MAT(" + pointMat +
           ")) CONNPOINT(NAME(\"Q\") MAT(" + pointMat + ")) CONNPOINT(NAME(\"R\")))))";
}

// Four part members with the points P, Q and R, and the mates.
std::string assemblyWith(const std::string& mates) {
    // Members are addressed by their position counted from 1, so four of them make the paths "1"
    // to "4" lead to a part. The parts are identical, which leaves the references as the only
    // difference between the mates.
    std::string text = "ASSEMBLY(";
    for (int i = 0; i < 4; ++i) {
        text += partMember(kIdentityValues, kIdentityValues) + " ";
    }
    return text + "MATES(" + mates + "))";
}

// The list is reached through the document, as a view on the caller's tree, so the tree has to
// outlive the result.
m3dMatesC matesOf(metaObjectC& tree) {
    return m3dDocumentC(tree.getNodeHandle(), 0).getMates();
}

// Reducing mates to their names makes a selection comparable in one step, including its order. A
// mate without NAME would appear as an empty text.
std::vector<std::string> names(const pageMemC<m3dMateC>& mates) {
    std::vector<std::string> out;
    for (uint64_t i = 0; i < mates.count(); ++i) {
        out.push_back(nameOf(mates.at(i).getNodeHandle()));
    }
    return out;
}

// Calls the overload above for the mates of a group, so one comparison checks the order of the
// groups, the order inside them and the number of both.
std::vector<std::vector<std::string>> names(const pageMemC<pageMemC<m3dMateC>>& groups) {
    std::vector<std::vector<std::string>> out;
    for (uint64_t i = 0; i < groups.count(); ++i) {
        out.push_back(names(groups.at(i)));
    }
    return out;
}

using groupsT = std::vector<std::vector<std::string>>;

// What is compared is the text after the first "@", as a whole. For "P@2@1" that is "2@1", so mate
// B is not found under "2", although its path begins with that number; a comparison of the
// beginning would wrongly return B and C.
TEST_F(m3dMatesCGroupsTest, selectionsByMemberCompareWholePaths) {
    metaObjectC tree = parsed(assemblyWith("TRANSZ(NAME(\"A\") MEMBER(\"P@1\" \"Q@2\"))"
                                           " ROTATEZ(NAME(\"B\") MEMBER(\"P@2@1\" \"Q@3\"))"
                                           " TILT(NAME(\"C\") MEMBER(\"P@2\" \"Q@1\"))"));
    m3dMatesC mates = matesOf(tree);
    EXPECT_EQ(names(mates.matesWithFirstMember(mzComStringC("2"))), (std::vector<std::string>{"C"}))
        << "2@1 is another member";
    EXPECT_EQ(names(mates.matesWithFirstMember(mzComStringC("1"))),
              (std::vector<std::string>{"A"}));
    EXPECT_EQ(names(mates.matesWithSecondMember(mzComStringC("3"))),
              (std::vector<std::string>{"B"}));
    EXPECT_TRUE(mates.matesWithSecondMember(mzComStringC("4")).isEmpty());
}

// A and C both have the second member "2" and share a group although B stands between them. The
// groups keep the order in which their paths first occur: "2", then "3", then the empty path of D.
// The first members, 1 and 4, play no part.
TEST_F(m3dMatesCGroupsTest, groupsBySecondMemberInTheOrderOfTheirFirstMate) {
    metaObjectC tree = parsed(assemblyWith("TRANSZ(NAME(\"A\") MEMBER(\"P@1\" \"Q@2\"))"
                                           " TRANSZ(NAME(\"B\") MEMBER(\"P@1\" \"Q@3\"))"
                                           " ROTATEZ(NAME(\"C\") MEMBER(\"P@4\" \"Q@2\"))"
                                           " TILT(NAME(\"D\") MEMBER(\"P@4\"))"));
    pageMemC<pageMemC<m3dMateC>> groups;
    // This empty group must vanish; if the method only appended, the result would start with an
    // extra empty entry and the comparison below would fail.
    groups.append(); // emptied first
    matesOf(tree).groupBySecondMember(groups);
    EXPECT_EQ(names(groups), (groupsT{{"A", "C"}, {"B"}, {"D"}}))
        << "a mate without second reference has the empty path";
}

// Two mates belong together when both points and both members agree in the same order. T5 joins T1
// and T2 despite its kind and its distance in the list, T3 differs only in its second point, and
// T4 names the same two points the other way round and so stands alone. U1 and U2 name points that
// no part has; with both names read as empty, only the members 1 and 2 remain to compare, and
// these agree.
TEST_F(m3dMatesCGroupsTest, groupsByConnectionJoinTheSamePointsInTheSameOrderWhateverTheKind) {
    metaObjectC tree = parsed(assemblyWith("TRANSZ(NAME(\"T1\") MEMBER(\"P@1\" \"Q@2\") VALUE(3))"
                                           " ROTATEZ(NAME(\"T2\") MEMBER(\"P@1\" \"Q@2\"))"
                                           " TRANSZ(NAME(\"T3\") MEMBER(\"P@1\" \"R@2\"))"
                                           " TRANSZ(NAME(\"T4\") MEMBER(\"Q@2\" \"P@1\"))"
                                           " SWIVEL(NAME(\"T5\") MEMBER(\"P@1\" \"Q@2\"))"
                                           " TILT(NAME(\"U1\") MEMBER(\"X@1\" \"Y@2\"))"
                                           " TILT(NAME(\"U2\") MEMBER(\"Z@1\" \"W@2\"))"));
    pageMemC<pageMemC<m3dMateC>> groups;
    matesOf(tree).groupByConnection(groups);
    EXPECT_EQ(names(groups), (groupsT{{"T1", "T2", "T5"}, {"T3"}, {"T4"}, {"U1", "U2"}}))
        << "points not found have the empty name";
}

// With no mates, even a search for the empty path finds nothing, and the grouping calls leave no
// empty group behind.
TEST_F(m3dMatesCGroupsTest, anEmptyListGivesEmptyResults) {
    metaObjectC tree = parsed(assemblyWith(""));
    m3dMatesC mates = matesOf(tree);
    pageMemC<pageMemC<m3dMateC>> groups;
    mates.groupBySecondMember(groups);
    EXPECT_TRUE(groups.isEmpty());
    mates.groupByConnection(groups);
    EXPECT_TRUE(groups.isEmpty());
    EXPECT_TRUE(mates.matesWithFirstMember(mzComStringC("")).isEmpty());
}

// The answer is 1 when the z axes of the two points oppose each other in the assembly, 2 when they
// do not, and 0 when a point cannot be reached. A perpendicular pair counts as 2, so 2 does not
// mean parallel.
TEST_F(m3dMatesCGroupsTest, theAlignmentOfTheConnectionPointsInTheAssembly) {
    // A half turn about x: the z row is (0, 0, -1).
    const char kFlipped[] = "1 0 0 0 0 -1 0 0 0 0 -1 0 0 0 0 1";
    // A quarter turn about x: the z row is (0, -1, 0), at a right angle to the z axis of an
    // unturned point.
    const char kTilted[] = "1 0 0 0 0 0 1 0 0 -1 0 0 0 0 0 1";
    struct caseS {
        const char* label;
        const char* secondMember; // the second member's MAT
        const char* secondPoint;  // its points' MAT
        int32_t alignment;
    };
    // Member placement and point placement act together. Flipping either one turns the second z
    // axis to (0, 0, -1) and gives 1; flipping both cancels out, the axis is (0, 0, 1) again, and
    // the answer is 2.
    const caseS cases[] = {
        {"opposed z axes", kIdentityValues, kFlipped, 1},
        {"parallel z axes", kIdentityValues, kIdentityValues, 2},
        {"perpendicular z axes", kIdentityValues, kTilted, 2},
        {"opposed by the member placement", kFlipped, kIdentityValues, 1},
        {"both flipped", kFlipped, kFlipped, 2},
    };
    for (const caseS& c : cases) {
        // The first member and its points stay unturned, so the z axis on that side is (0, 0, 1)
        // in each row and the result depends on the second member alone.
        metaObjectC tree = parsed("ASSEMBLY(" + partMember(kIdentityValues, kIdentityValues) + " " +
                                  partMember(c.secondMember, c.secondPoint) +
                                  " MATES(TRANSZ(MEMBER(\"P@1\" \"P@2\"))))");
        EXPECT_EQ(matesOf(tree).mateAt(0).getAlignment(), c.alignment) << c.label;
    }
    // Paths are written from the inside out: "1@2" is the first member of the assembly held by
    // member 2. The path "2" ends at that sub-assembly, which has no point P of its own, and so
    // the first mate answers 0. The member around the sub-assembly has no MAT, which leaves the
    // axes inside it parallel to those outside.
    metaObjectC nested =
        parsed("ASSEMBLY(" + partMember(kIdentityValues, kIdentityValues) + " MEMBER(ASSEMBLY(" +
               partMember(kIdentityValues, kIdentityValues) + "))" +
               " MATES(TRANSZ(MEMBER(\"P@1\" \"P@2\")) "
               "TRANSZ(MEMBER(\"P@1\" \"P@1@2\"))))");
    EXPECT_EQ(matesOf(nested).mateAt(0).getAlignment(), 0) << "a member holding a sub-assembly";
    EXPECT_EQ(matesOf(nested).mateAt(1).getAlignment(), 2) << "a part inside it";
    // Member paths are resolved from the assembly around the mates. Here the list hangs under a
    // PART, so even a reference to an existing-looking member "1" leads nowhere.
    metaObjectC loose = parsed("PART(MATES(TRANSZ(MEMBER(\"P@1\" \"P@1\"))))");
    const m3dMatesC looseMates(
        metaObjectC(loose.getNodeHandle(), 0).childNamedAt(mzComStringC("MATES")), 0);
    EXPECT_EQ(looseMates.mateAt(0).getAlignment(), 0) << "a mate in no assembly";
}

} // namespace
