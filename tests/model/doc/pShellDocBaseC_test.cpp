// Tests of the shell documents of check-out files: the depth-first search by CAD identity, the
// variables found by name ignoring case, the default number resolved from them (and stopped on a
// value that refers to itself), the file lookup in the two lists, and the variants added under a
// node.

#include "model/doc/pShellDocBaseC.h"
#include "model/doc/pShellHeaderC.h"
#include "model/doc/pShellVariantC.h"

#include "kivoCoreTestAccess.h"
#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;
using metaTestSupport::text;

using pShellDocBaseCTest = metaTreeTestC;

// A document that holds the identities at three levels, two of them twice.
constexpr const char kTree[] =
    "CHECKINOUT(DOCUMENT(CADIDENT(\"top\") MEMBERS("
    "DOCUMENT(CADIDENT(\"a\") MEMBERS(DOCUMENT(CADIDENT(\"deep\")) DOCUMENT(CADIDENT(\"b\"))))"
    " DOCUMENT(CADIDENT(\"b\"))"
    " DOCUMENT(MEMBERS(DOCUMENT(CADIDENT(\"top\")))))))";

// The CAD identities on the path from the top document to the one found, as a chain of the
// member positions ("" for the top, "0.1" for the second member of the first member).
std::string positionOf(metaTreePtrT top, const pShellDocBaseC& found) {
    // The steps are collected from the found document upwards and joined in reverse. For the
    // document at "0.1" the walk first notes 1, its place in the inner MEMBERS, then 0, the place
    // of its parent.
    std::vector<std::string> steps;
    // Each round climbs two levels, from a document to its MEMBERS and on to the document that
    // holds them. The test for 0 ends the walk for a result without a node, and for one that does
    // not lie below top.
    for (metaTreePtrT node = found.getNodeHandle(); node != 0 && node != top;) {
        const metaObjectC members(metaObjectC(node, 0).parent(), 0);
        steps.push_back(std::to_string(
            pShellMemberSetC(members.getNodeHandle(), 0).indexOf(pShellDocBaseC(node, 0))));
        node = members.parent();
    }
    std::string out;
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
        out += (out.empty() ? "" : ".") + *step;
    }
    // The top document itself has no steps and gives an empty text too, so hasNode is what keeps
    // it apart from a search that found nothing.
    return found.hasNode() ? out : "none";
}

TEST_F(pShellDocBaseCTest, findDocumentSearchesDepthFirstWithTheParentFirst) {
    metaObjectC tree = parsed(kTree);
    pShellHeaderC header(tree.getNodeHandle(), 0);
    pShellDocBaseC top = header.getDocument();
    const metaTreePtrT topNode = top.getNodeHandle();
    struct caseS {
        const char* ident;
        const char* position;
    };
    const caseS cases[] = {
        {"top", ""},     // the parent wins over the member deeper down
        {"a", "0"},      //
        {"deep", "0.0"}, // member 0 is searched completely first ...
        {"b", "0.1"},    // ... so its descendant wins over the later member 1
        {"B", "none"},   // case-sensitive
        {"", "2"},       // the first document without identity
        {"missing", "none"},
    };
    // All cases share one tree, and a search may write to it: a document without an identity gets
    // an empty one. That changes no later answer, since it is still read as empty.
    for (const caseS& c : cases) {
        EXPECT_EQ(positionOf(topNode, top.findDocument(text(c.ident))), c.position) << c.ident;
    }
    EXPECT_EQ(rendered(tree.getNodeHandle()).find("MEMBERS()"), std::string::npos)
        << "no MEMBERS was added";
    EXPECT_NE(rendered(tree.getNodeHandle())
                  .find("DOCUMENT(MEMBERS(DOCUMENT(CADIDENT(\"top\")))"
                        " CADIDENT())"),
              std::string::npos)
        << "a document looked at gets an empty identity";
    // Without a node there is no document to match, not even for the identity that a nameless
    // document would answer.
    EXPECT_FALSE(pShellDocBaseC().findDocument(text("")).hasNode());
    // The result is a view into the tree, so it must not outlive the owner of the tree.
    EXPECT_FALSE(top.findDocument(text("top")).owns());
}

TEST_F(pShellDocBaseCTest, theDefaultNumberIsResolvedFromTheCurrentVariables) {
    struct caseS {
        const char* label;
        std::string defaultNb;
        std::string variables;
        std::string expected;
    };
    // In the first case $D. finds the variable d, as names ignore case, and becomes 10; $L.
    // becomes 50, which gives M10x50. One missing variable empties the whole answer instead of
    // leaving a gap. In the fourth case <$A.> first becomes <$B.$B.> and then <11>.
    const caseS cases[] = {
        {"two references", "M$D.x$L.",
         "VAR(VARNAME(\"d\") VARVALUE(\"10\")) VAR(VARNAME(\"L\") VARVALUE(\"50\"))", "M10x50"},
        {"a missing variable", "$Q.", "VAR(VARNAME(\"D\") VARVALUE(\"10\"))", ""},
        {"a $ without a dot stays", "a$b", "VAR(VARNAME(\"b\") VARVALUE(\"x\"))", "a$b"},
        {"a value with a reference is expanded in turn", "<$A.>",
         "VAR(VARNAME(\"A\") VARVALUE(\"$B.$B.\")) VAR(VARNAME(\"B\") VARVALUE(\"1\"))", "<11>"},
        {"no template", "", "", ""},
    };
    for (const caseS& c : cases) {
        metaObjectC tree = parsed("DOCUMENT(CADIDENT(\"M6\") DEFAULTNB(\"" + c.defaultNb +
                                  "\") CURVARSET(" + c.variables + "))");
        EXPECT_EQ(pShellDocBaseC(tree.getNodeHandle(), 0).resolveDefaultNb().toUtf8(), c.expected)
            << c.label;
    }
}

TEST_F(pShellDocBaseCTest, aValueThatRefersToItsOwnVariableStopsTheExpansion) {
    const kivoCoreTestAccess::logLevelGuardC level("quentar.codetrack", 40000);
    // The capture stands before the loop, so it holds the lines of both cases when it is read at
    // the end.
    const kivoCoreTestAccess::logCaptureC log;
    const struct {
        const char* label;
        // The two values call for different stops. $D. is replaced by itself, so the text never
        // grows and a limit on its length alone would not end the expansion. x$D.x adds two
        // characters each round: x$D.x, then xx$D.xx, and so on.
        const char* value;
    } cases[] = {{"the text stays as long", "$D."}, {"the text grows", "x$D.x"}};
    for (const auto& c : cases) {
        metaObjectC tree = parsed(std::string("DOCUMENT(CADIDENT(\"M6x20.prt\") DEFAULTNB(\"$D.\") "
                                              "CURVARSET(VAR(VARNAME(\"D\") VARVALUE(\"") +
                                  c.value + "\"))))");
        const std::string resolved =
            pShellDocBaseC(tree.getNodeHandle(), 0).resolveDefaultNb().toUtf8();
        EXPECT_NE(resolved.find("$D."), std::string::npos) << c.label << ": answered as it stands";
        // The margin of 16 allows for a last replacement that passes the limit before the length
        // is checked; here one replacement adds at most two characters.
        EXPECT_LE(resolved.size(), size_t(pShellDocBaseC::kMaxResolvedLength) + 16) << c.label;
    }
    const std::vector<std::string> lines = log.texts();
    // A line counts only if it names both the method and the document. Two cases give two lines,
    // so a warning for every round of the expansion would fail here.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) {
                                return line.find("resolveDefaultNb") != std::string::npos &&
                                       line.find("M6x20.prt") != std::string::npos;
                            }),
              2)
        << "one warning naming the document each time";
}

TEST_F(pShellDocBaseCTest, variablesAreFoundByNameIgnoringCaseAndAddedWithTheirName) {
    metaObjectC tree =
        parsed("CURVARSET(VAR(VARNAME(\"d\") VARVALUE(\"2,5\")) VAR(VARVALUE(\"x\")))");
    pShellCurVarSetC set(tree.getNodeHandle(), 0);
    ASSERT_EQ(set.count(), 2);
    // The stored name is d and the query D. The handle check that follows shows that the existing
    // variable is answered and no new one is made.
    pShellVarValueC d = set.getVar(text("D"));
    EXPECT_EQ(d.getNodeHandle(), set.getAt(0).getNodeHandle());
    EXPECT_DOUBLE_EQ(d.getValueDouble(), 2.5) << "a decimal comma";
    // The cast selects the overload that takes a position. It reaches the variable without a name,
    // which a search by name could not single out.
    EXPECT_EQ(set.getVar(int32_t(1)).getValue().toUtf8(), "x");
    // With two variables, -1 and 2 are the nearest positions outside the valid range; both answer
    // an object without a node.
    EXPECT_FALSE(set.getAt(-1).hasNode());
    EXPECT_FALSE(set.getAt(set.count()).hasNode());

    pShellVarValueC n = set.addVar(text("N"));
    EXPECT_EQ(n.getName().toUtf8(), "N") << "the new variable keeps its name";
    EXPECT_EQ(set.count(), 3);
    // addVar looks for the name first and adds only when nothing matches, so n gives back the
    // variable N and the count stays at 3.
    EXPECT_EQ(set.addVar(text("n")).getNodeHandle(), n.getNodeHandle()) << "and is found again";
    EXPECT_EQ(set.count(), 3);
    n.setValue(text("7"));
    // The value was written through n and is read through a fresh lookup, so both must view the
    // same node.
    EXPECT_EQ(set.getVar(text("N")).getValue().toUtf8(), "7");
    // add, unlike addVar, takes no name and appends a variable whose name is still to be set.
    EXPECT_EQ(set.add().getName().toUtf8(), "");

    // Views the same node through another set class, which has to find the variable by the same
    // rule.
    pShellVarDescSetBaseC descriptions(tree.getNodeHandle(), 0);
    EXPECT_EQ(descriptions.getVar(text("N")).getNodeHandle(), n.getNodeHandle());
    EXPECT_EQ(pShellCurVarSetC::getClassName().toUtf8(), "CURVARSET");
    EXPECT_EQ(pShellVarBaseC::getClassName().toUtf8(), "VAR");
}

TEST_F(pShellDocBaseCTest, findFileReadsBackslashesAsSlashesAndPrefersTheUsedFiles) {
    // Four backslashes in the source are two in the parsed text and one in the stored name. The
    // file x\Both.prt stands in both lists with different case, so the answer shows which list was
    // read first.
    metaObjectC tree = parsed("DOCUMENT(USEDFILES(\"a/b.prt\" \"x\\\\Both.prt\")"
                              " WANTFILES(\"X/BOTH.PRT\" \"w\\\\only.prt\"))");
    pShellDocBaseC document(tree.getNodeHandle(), 0);
    struct caseS {
        const char* query;
        const char* expected;
    };
    // The answer is the stored spelling with slashes, not the spelling of the query. x/both.prt
    // matches an entry in each list, and x/Both.prt from USEDFILES wins over X/BOTH.PRT. The last
    // query shows that whole paths are compared: b.prt does not find a/b.prt.
    const caseS cases[] = {
        {"A\\B.PRT", "a/b.prt"},
        {"x/both.prt", "x/Both.prt"},
        {"W/ONLY.prt", "w/only.prt"},
        {"", ""},
        {"b.prt", ""},
    };
    for (const caseS& c : cases) {
        EXPECT_EQ(document.findFile(text(c.query)).toUtf8(), c.expected) << c.query;
    }
    metaObjectC bare = parsed("DOCUMENT()");
    EXPECT_EQ(pShellDocBaseC(bare.getNodeHandle(), 0).findFile(text("a")).toUtf8(), "");
    // The lookup is not a pure read: it creates whichever of the two lists is missing, so a tree
    // can render differently after a search that found nothing.
    EXPECT_EQ(rendered(bare.getNodeHandle()), "DOCUMENT(USEDFILES() WANTFILES())");
}

TEST_F(pShellDocBaseCTest, aVariantIsAddedOnceUnlessItIsReplaced) {
    metaObjectC tree = parsed("HOLDER(NAME(\"h\"))");
    pShellBaseC holder(tree.getNodeHandle(), 0);
    const pShellVariantC first = holder.addVariant(text("size"), text("M6"), false);
    // With false an existing variant of the same name and value is answered, which the equal
    // handles prove.
    const pShellVariantC again = holder.addVariant(text("size"), text("M6"), false);
    EXPECT_EQ(again.getNodeHandle(), first.getNodeHandle());
    EXPECT_FALSE(again.owns());
    EXPECT_EQ(rendered(tree.getNodeHandle()),
              "HOLDER(NAME(\"h\") VARIANT(VARNAME(\"size\") VARVALUE(\"M6\")))");

    (void)holder.addChild(text("OTHER"));
    // The child OTHER was added in between to make the replacement visible: a variant overwritten
    // in place would still stand before it, at position 1.
    const pShellVariantC replaced = holder.addVariant(text("size"), text("M6"), true);
    EXPECT_EQ(rendered(tree.getNodeHandle()),
              "HOLDER(NAME(\"h\") OTHER() VARIANT(VARNAME(\"size\") VARVALUE(\"M6\")))")
        << "one variant, now the last child";
    EXPECT_EQ(replaced.getNodeHandle(), tree.childAtPosition(2));
    EXPECT_TRUE(replaced.isVariant());
    (void)holder.addVariant(text("size"), text("M8"), false);
    // Name and value together identify a variant, so size with M8 does not touch the one with M6.
    EXPECT_EQ(holder.countChildrenByKey(text("VARIANT")), 2) << "another value, another variant";

    EXPECT_FALSE(pShellBaseC().addVariant(text("a"), text("b"), false).hasNode());
    const pShellVariantC made = pShellVariantC::create(1);
    EXPECT_TRUE(made.owns());
    EXPECT_TRUE(made.isVariant());
    // This form takes a node handle and judges by the node alone. It has to answer false for no
    // node as well as for a node with another tag.
    EXPECT_FALSE(pShellVariantC::isVariant(0));
    EXPECT_FALSE(pShellVariantC::isVariant(tree.getNodeHandle()));
}

TEST_F(pShellDocBaseCTest, aCheckoutHeaderOwnsTheTreeAndItsDocumentIsKeptAsACheckout) {
    metaObjectC loaded = parsed("CHECKINOUT(DOCUMENT(CADIDENT(\"M6x20.prt\")))");
    // The 1 makes the header an owner of the tree, which loaded owns already.
    pShellHeaderC header(loaded.getNodeHandle(), 1);
    // Gives up the first ownership. With two owners the same tree would be released twice at the
    // end of the test.
    loaded.clearOwns();
    // The header's document arrives as a temporary. The checkout keeps a view of the node, so it
    // depends on the header staying alive.
    const pShellDocCheckoutC checkout(header.getDocument());
    EXPECT_FALSE(checkout.owns());
    EXPECT_EQ(pShellDocCheckoutC(checkout).getCadIdent().toUtf8(), "M6x20.prt");
    // The set views the document node itself, and the CADIDENT child below it is not counted as a
    // member.
    EXPECT_EQ(pShellMemberSetC(checkout.getNodeHandle(), 0).count(), 0);
    metaObjectC emptyRoot = parsed("CHECKINOUT()");
    // getDocument creates the missing document. The header is a temporary that does not own the
    // tree, so the handle stays valid through emptyRoot.
    EXPECT_EQ(rendered(pShellHeaderC(emptyRoot.getNodeHandle(), 0).getDocument().getNodeHandle()),
              "DOCUMENT()");
}

} // namespace
