// Tests of the removal of negative members: which members go, in sub-assemblies too, and how the
// mates that address members by position are kept pointing at the members they named.

#include "model/m3d/m3dDocumentC.h"

#include "model/m3d/m3dMembersC.h"

#include "m3dTestSupport.h"
#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using m3dTestSupport::childTags;
using m3dTestSupport::childText;
using m3dTestSupport::findNamed;
using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;

using m3dDocumentCNegativeMembersTest = metaTreeTestC;

// Writes one member with a part in it. MTYP(NEG) is what marks the part as negative, and each part
// has a connection point "c" that mates can address as "c@1", "c@2" and so on.
std::string member(const char* name, bool negative) {
    return std::string("MEMBER(PART(NAME(\"") + name + "\")" + (negative ? " MTYP(NEG)" : "") +
           " CONNECT(CONNPOINT(NAME(\"c\")))))";
}

// Lists the direct members in their order. A sub-assembly appears by its own name and its contents
// are left out, so nested levels have to be asked separately.
std::vector<std::string> memberNames(metaTreePtrT assembly) {
    std::vector<std::string> names;
    const m3dMembersC members(assembly, 0);
    for (int32_t i = 0; i < members.getMemberCount(); ++i) {
        names.push_back(members.getMember(i).getDocumentName().toUtf8());
    }
    return names;
}

TEST_F(m3dDocumentCNegativeMembersTest, everyNegativePartMemberGoesWithItsDocument) {
    metaObjectC tree = parsed("ASSEMBLY(" + member("n1", true) + " " + member("p", false) + " " +
                              member("n2", true) + ")");
    // The result is the number of members removed. The tags below show that the whole MEMBER node
    // is gone and not just the part inside it.
    EXPECT_EQ(m3dDocumentC(tree.getNodeHandle(), 0).removeNegativeMembers(), 2);
    EXPECT_EQ(memberNames(tree.getNodeHandle()), (std::vector<std::string>{"p"}));
    EXPECT_EQ(childTags(tree.getNodeHandle()), (std::vector<std::string>{"MEMBER"}));

    metaObjectC nested = parsed("ASSEMBLY(MEMBER(ASSEMBLY(NAME(\"B\") " + member("n3", true) + " " +
                                member("q", false) + ")) " + member("n4", true) + ")");
    // The count covers all levels: n3 inside B and n4 in the root make 2. B itself stays, although
    // it has lost a member.
    EXPECT_EQ(m3dDocumentC(nested.getNodeHandle(), 0).removeNegativeMembers(), 2);
    EXPECT_EQ(memberNames(findNamed(nested.getNodeHandle(), "B")), (std::vector<std::string>{"q"}));
    EXPECT_EQ(memberNames(nested.getNodeHandle()), (std::vector<std::string>{"B"}));
}

TEST_F(m3dDocumentCNegativeMembersTest, nothingIsRemovedWithoutNegativesOrOutsideAnAssembly) {
    metaObjectC positive =
        parsed("ASSEMBLY(" + member("p", false) + " MATES(TRANSZ(MEMBER(\"c@1\" \"c@1\"))))");
    EXPECT_EQ(m3dDocumentC(positive.getNodeHandle(), 0).removeNegativeMembers(), 0);
    EXPECT_EQ(memberNames(positive.getNodeHandle()), (std::vector<std::string>{"p"}));
    EXPECT_EQ(childText(positive.getNodeHandle(), "MATES"),
              "MATES(TRANSZ(MEMBER(\"c@1\" \"c@1\")))");
    // Neither root is an assembly. A part that is negative itself and a negative member without an
    // assembly around it are both left as they are.
    for (const std::string& text : {std::string("PART(MTYP(NEG))"), member("n", true)}) {
        metaObjectC tree = parsed(text);
        const std::string before = rendered(tree.getNodeHandle());
        EXPECT_EQ(m3dDocumentC(tree.getNodeHandle(), 0).removeNegativeMembers(), 0) << text;
        EXPECT_EQ(rendered(tree.getNodeHandle()), before) << text;
    }
}

// Positions in a mate start at 1, and the last number names the member of the assembly that holds
// the mate. With n at 2 removed, 3 becomes 2 and 4 becomes 3. In "c@2@4" the 4 is B and the 2 is
// b2 inside it.
TEST_F(m3dDocumentCNegativeMembersTest, theMatesFollowTheirMembersAndThoseOfARemovedOneGo) {
    // Members p1, n, p3, p4; B holds its own mate over its own members.
    metaObjectC tree = parsed("ASSEMBLY(" + member("p1", false) + " " + member("n", true) + " " +
                              member("p3", false) + " MEMBER(ASSEMBLY(NAME(\"B\") " +
                              member("bn", true) + " " + member("b2", false) +
                              " MATES(ROTATEZ(NAME(\"inB\") MEMBER(\"c@2\" \"c@2\")))))"
                              " MATES(TRANSZ(NAME(\"kept\") MEMBER(\"c@3\" \"c@2@4\") VALUE(4))"
                              " TRANSZ(NAME(\"plain\") MEMBER(\"c@3\" \"x@4\"))"
                              " TRANSZ(NAME(\"gone\") MEMBER(\"c@1\" \"c@2\"))"
                              " ROTATEZ(NAME(\"gone too\") MEMBER(\"c@1@4\" \"c@1\"))"
                              " TILT(NAME(\"first\") MEMBER(\"c@1\" \"c@3\"))"
                              " SWIVEL(NAME(\"dangling\") MEMBER(\"c@9\" \"c@3\"))))");
    const metaTreePtrT root = tree.getNodeHandle();
    // The two are n in the root and bn in B, so the references have to be adjusted at both levels.
    EXPECT_EQ(m3dDocumentC(root, 0).removeNegativeMembers(), 2);
    const metaTreePtrT mates = metaObjectC(root, 0).childNamedAt(mzComStringC("MATES"));
    // Two mates are gone. "gone" addressed n through "c@2", and "gone too" addressed bn through
    // "c@1@4". The other four stay in their order.
    EXPECT_EQ(childTags(mates), (std::vector<std::string>{"TRANSZ", "TRANSZ", "TILT", "SWIVEL"}));
    EXPECT_EQ(childText(findNamed(root, "plain"), "MEMBER"), "MEMBER(\"c@2\" \"x@3\")");
    // Both numbers of the longer reference change: b2 moves from 2 to 1 because bn is gone from B,
    // and B moves from 4 to 3 because n is gone from the root.
    EXPECT_EQ(childText(findNamed(root, "kept"), "MEMBER"), "MEMBER(\"c@2\" \"c@1@3\")");
    EXPECT_EQ(childText(findNamed(root, "kept"), "VALUE"), "VALUE(4)");
    EXPECT_EQ(childText(findNamed(root, "first"), "MEMBER"), "MEMBER(\"c@1\" \"c@2\")")
        << "a reference before the removed member keeps its position";
    EXPECT_EQ(childText(findNamed(root, "dangling"), "MEMBER"), "MEMBER(\"c@9\" \"c@2\")")
        << "a reference that found no member stays as written";
    // The mate is stored in B, so its "c@2" counts the members of B. Removing bn turns it into
    // "c@1", whatever happens in the root.
    EXPECT_EQ(childText(findNamed(root, "inB"), "MEMBER"), "MEMBER(\"c@1\" \"c@1\")")
        << "the sub-assembly's own mates follow too";
}

} // namespace
