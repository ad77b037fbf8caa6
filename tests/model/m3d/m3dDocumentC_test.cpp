// Tests of the 3D document spine: a base document or geometry façade reaches the class registered
// for its node's tag (or answers the neutral result), its prototype is bound back after a failed
// call, and the document lists and numbers of a nested document tree.

#include "model/m3d/m3dAsmC.h"
#include "model/m3d/m3dDocumentC.h"
#include "model/m3d/m3dMemberDocumentC.h"
#include "model/m3d/m3dPartC.h"
#include "model/m3d/mUGDocumentC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

#include "m3dTestSupport.h"
#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A document class whose document list fails, to show the binding of its prototype afterwards.
class throwingDocumentC : public m3dDocumentC {
public:
    // Throwing here, before any list is returned, makes the base document's dispatched call end by
    // an exception. That is the only way out of the call that the rebinding test needs to see.
    pageMemC<metaTreePtrT> collectAllDocuments() override {
        throw std::runtime_error("no documents");
    }
};

} // namespace

// A variable template can be specialized only in a namespace that encloses it, so this stands
// outside the unnamed namespace. It must also come before the registration below, which uses the
// class and would otherwise instantiate the general keyword.
template <> inline constexpr const char* metaObjectClassKeyword<throwingDocumentC> = "THROWDOC";

namespace {

using m3dTestSupport::findNamed;
using m3dTestSupport::namesOf;
using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;

// The registration is the initializer of a constant at namespace scope, so merely loading the test
// program performs it and no test has to call it. The value is not read afterwards, hence the
// attribute.
[[maybe_unused]] const bool kThrowingDocument =
    metaObjectInterfaceHelperC<throwingDocumentC, m3dGeomOpBaseC>::registerHelper<m3dDocumentC>();

// Assembly A: member 1 holds assembly B, whose only member holds part P3; member 2 holds part P2.
const char kNested[] = "ASSEMBLY(NAME(\"A\")"
                       " MEMBER(ASSEMBLY(NAME(\"B\") MEMBER(PART(NAME(\"P3\")))))"
                       " MEMBER(PART(NAME(\"P2\"))))";

using m3dDocumentCTest = metaTreeTestC;

// Each row gives the lengths of the two lists that a plain m3dDocumentC answers for one tag. A
// part is its own leaf, so it gives 1 and 1. An assembly without members and a PDOC list
// themselves but no leaf, 1 and 0. With an unregistered tag, or none, both lists are empty.
TEST_F(m3dDocumentCTest, aBaseDocumentAnswersForTheClassOfItsTagOrNeutrally) {
    struct caseS {
        const char* label;
        const char* tree;
        bool firstChild; // view the root's first child instead of the root
        uint64_t allDocuments;
        uint64_t leafDocuments;
    };
    // clang-format off
    const caseS cases[] = {
        {"part",                 "PART(NAME(\"p\"))",     false, 1, 1},
        {"assembly, no members", "ASSEMBLY(NAME(\"a\"))", false, 1, 0},
        {"parametric document",  "PDOC(NAME(\"d\"))",     false, 1, 0},
        {"unregistered tag",     "FOO(NAME(\"f\"))",      false, 0, 0},
        {"node without tag",     "X(7)",                  true,  0, 0},
    };
    // clang-format on
    for (const caseS& c : cases) {
        // The document below is built with 0 as its second argument and so does not own the node.
        // The tree has to stay in scope as long as the document is used.
        metaObjectC tree = parsed(c.tree);
        // In X(7) the root does have a tag, X. Only the value 7 beneath it is a node without one,
        // so that row has to view the child.
        const metaTreePtrT node = c.firstChild ? tree.childAtPosition(0) : tree.getNodeHandle();
        m3dDocumentC document(node, 0);
        const pageMemC<metaTreePtrT> all = document.collectAllDocuments();
        ASSERT_EQ(all.count(), c.allDocuments) << c.label;
        // The entry must be the viewed handle itself; a copy of the node with equal content would
        // not pass.
        if (all.count() == 1) {
            EXPECT_EQ(all.at(0), node) << c.label << ": its own node";
        }
        EXPECT_EQ(document.collectLeafDocuments().count(), c.leafDocuments) << c.label;
    }
    EXPECT_TRUE(m3dDocumentC().collectAllDocuments().isEmpty()) << "a view without node";
}

// FOO has no registered class, so each call has to give its neutral answer: a façade without node,
// or 0. The text of the tree is taken before and after, because a getter that created its child on
// demand would show up there even if its result looked right.
TEST_F(m3dDocumentCTest, neutralResultsOfTheOtherOperationsCreateNothing) {
    metaObjectC tree = parsed("FOO(NAME(\"f\"))");
    const std::string before = metaTestSupport::rendered(tree.getNodeHandle());
    m3dDocumentC document(tree.getNodeHandle(), 0);
    EXPECT_EQ(document.getPreferences().hasNode(), 0);
    EXPECT_EQ(document.getAttributes().hasNode(), 0);
    EXPECT_EQ(document.scale(2.0), 0);
    EXPECT_EQ(document.transform(matrixC4x4<double>::identity()), 0);
    // These two calls return nothing to check. The comparison of the rendered text after them is
    // what shows that they left no child behind.
    document.setUnitBase(25.4, true);
    document.expandPatterns(true);
    EXPECT_EQ(metaTestSupport::rendered(tree.getNodeHandle()), before);
}

// The order matters: the first call throws, the lease then looks at the prototype at rest, and the
// second call shows that the dispatch still works after both.
TEST_F(m3dDocumentCTest, thePrototypeIsBoundBackAfterAThrowingCall) {
    metaObjectC tree = parsed("THROWDOC(NAME(\"t\"))");
    m3dDocumentC document(tree.getNodeHandle(), 0);
    EXPECT_THROW((void)document.collectAllDocuments(), std::runtime_error);
    {
        // The lease lives in a block of its own, so it has ended before the next dispatch needs
        // the prototype for the same tag.
        const metaObjectPrototypeLeaseC lease = documentPrototypeForTag(mzComStringC("THROWDOC"));
        // An assertion that ends the test, since the next line dereferences the pointer.
        ASSERT_NE(lease.as<m3dDocumentC>(), nullptr);
        EXPECT_EQ(lease.as<m3dDocumentC>()->hasNode(), 0) << "views no node between calls";
    }
    // Throwing again proves that the tag still reaches throwingDocumentC. Had the dispatch been
    // lost, the base would have answered its neutral empty list and nothing would be thrown.
    EXPECT_THROW((void)document.collectAllDocuments(), std::runtime_error) << "dispatches again";
    EXPECT_EQ(document.getDocNumber(), 0) << "operations without dispatch still work";
}

// A and B carry the same tag, so the class registered for ASSEMBLY is entered for B while its call
// for A is still running. Pre-order means that member 1 is finished completely (B, then P3) before
// member 2 adds P2. The leaf list keeps this order and leaves the assemblies out.
TEST_F(m3dDocumentCTest, nestedAssembliesListTheirDocumentsInPreOrder) {
    metaObjectC tree = parsed(kNested);
    m3dDocumentC top(tree.getNodeHandle(), 0);
    EXPECT_EQ(namesOf(top.collectAllDocuments()), (std::vector<std::string>{"A", "B", "P3", "P2"}));
    EXPECT_EQ(namesOf(top.collectLeafDocuments()), (std::vector<std::string>{"P3", "P2"}));
    const metaObjectPrototypeLeaseC lease = documentPrototypeForTag(mzComStringC("ASSEMBLY"));
    EXPECT_EQ(lease.as<m3dDocumentC>()->hasNode(), 0)
        << "the nested dispatch gave the outer binding back, and the outer call its own";
}

// The first member holds only a placement. It must be passed over and not add a handle 0, so the
// list is A, P and has no gap between them.
TEST_F(m3dDocumentCTest, aMemberWithoutDocumentAddsNothingToTheLists) {
    metaObjectC tree = parsed("ASSEMBLY(NAME(\"A\") MEMBER(MAT()) MEMBER(PART(NAME(\"P\"))))");
    m3dAsmC assembly(tree.getNodeHandle(), 0);
    EXPECT_EQ(namesOf(assembly.collectAllDocuments()), (std::vector<std::string>{"A", "P"}));
    EXPECT_EQ(namesOf(assembly.collectLeafDocuments()), (std::vector<std::string>{"P"}));
    // Called directly on the concrete classes, with no dispatch in between that could answer for a
    // missing node. Each class has to notice by itself that it has no node to list.
    EXPECT_TRUE(m3dAsmC().collectAllDocuments().isEmpty()) << "no null handle in a list";
    EXPECT_TRUE(m3dPartC().collectLeafDocuments().isEmpty());
}

// The expected values are not written out. They come from the concrete class viewing the same
// node, so the member and NX documents are checked for agreement with it, while the literal lists
// are checked by the tests above.
TEST_F(m3dDocumentCTest, memberAndNxDocumentsBehaveAsTheClassOfTheirTag) {
    struct caseS {
        const char* label;
        const char* tree;
        // The class the tag is registered for (a plain document for an unregistered tag).
        std::unique_ptr<m3dDocumentC> (*concrete)(metaTreePtrT);
    };
    const caseS cases[] = {
        {"part", "PART(NAME(\"P\"))",
         [](metaTreePtrT n) -> std::unique_ptr<m3dDocumentC> {
             // The lambda names its return type because make_unique gives a pointer to m3dPartC
             // here. Without it the lambda would not convert to the function pointer in caseS,
             // which returns a pointer to m3dDocumentC.
             return std::make_unique<m3dPartC>(n, 0);
         }},
        {"nested assembly", kNested,
         [](metaTreePtrT n) -> std::unique_ptr<m3dDocumentC> {
             return std::make_unique<m3dAsmC>(n, 0);
         }},
        {"unregistered tag", "FOO(NAME(\"F\"))",
         [](metaTreePtrT n) { return std::make_unique<m3dDocumentC>(n, 0); }},
    };
    for (const caseS& c : cases) {
        metaObjectC tree = parsed(c.tree);
        const metaTreePtrT node = tree.getNodeHandle();
        const std::unique_ptr<m3dDocumentC> concrete = c.concrete(node);
        // The concrete document and both views are made with 0 and share the one node of the tree,
        // so none of them releases it.
        m3dMemberDocumentC member(node, 0);
        mUGDocumentC nx(metaObjectC(node, 0), 0);
        m3dDocumentC* const views[] = {&member, &nx};
        for (m3dDocumentC* view : views) {
            EXPECT_EQ(namesOf(view->collectAllDocuments()),
                      namesOf(concrete->collectAllDocuments()))
                << c.label;
            EXPECT_EQ(namesOf(view->collectLeafDocuments()),
                      namesOf(concrete->collectLeafDocuments()))
                << c.label;
            // Handles are compared, not contents: both classes have to arrive at the same stored
            // node. For FOO, both have to arrive at none.
            EXPECT_EQ(view->getPreferences().getNodeHandle(),
                      concrete->getPreferences().getNodeHandle())
                << c.label;
            EXPECT_EQ(view->getAttributes().getNodeHandle(),
                      concrete->getAttributes().getNodeHandle())
                << c.label;
        }
    }
    metaObjectC unregistered = parsed("FOO(NAME(\"F\"))");
    EXPECT_EQ(m3dMemberDocumentC(unregistered.getNodeHandle(), 0).getPreferences().hasNode(), 0)
        << "no class: preferences without node";
    EXPECT_EQ(m3dMemberDocumentC(unregistered.getNodeHandle(), 0).getPreferences().getUnitBase(),
              0.0);
}

// The return value is the last number given, first + count - 1. Four documents from 1 give 4 and
// from 10 give 13; with no document at all, 1 gives 0.
TEST_F(m3dDocumentCTest, numberDocumentsNumbersInPreOrderAndAnswersTheLastNumber) {
    metaObjectC tree = parsed(kNested);
    m3dDocumentC top(tree.getNodeHandle(), 0);
    EXPECT_EQ(top.numberDocuments(1), 4);
    const char* const order[] = {"A", "B", "P3", "P2"};
    for (int32_t i = 0; i < 4; ++i) {
        int32_t found = 0;
        // Each document is looked up by name and read on its own, so the array spells out the
        // pre-order: A is 1, B is 2, P3 is 3, P2 is 4. The tree starts without any DOCNR, so these
        // numbers must have been stored by the call above.
        EXPECT_EQ(m3dDocumentC(findNamed(tree.getNodeHandle(), order[i]), 0).getDocNumber(&found),
                  i + 1)
            << order[i];
        EXPECT_EQ(found, 1) << order[i];
    }
    // The documents already carry 1 to 4 at this point. The new run replaces those numbers and
    // does not continue from them.
    EXPECT_EQ(top.numberDocuments(10), 13) << "numbered again from another first number";
    EXPECT_EQ(m3dDocumentC().numberDocuments(1), 0) << "no document: first - 1";
}

// B has no DOCNR, and P3 and P2 share the number 3, so the tree covers both a missing and a
// duplicate number.
TEST_F(m3dDocumentCTest, findDocumentByNumberFindsTheFirstMatchInPreOrder) {
    metaObjectC tree = parsed("ASSEMBLY(NAME(\"A\") DOCNR(1)"
                              " MEMBER(ASSEMBLY(NAME(\"B\") MEMBER(PART(NAME(\"P3\") DOCNR(3)))))"
                              " MEMBER(PART(NAME(\"P2\") DOCNR(3))))");
    m3dDocumentC top(tree.getNodeHandle(), 0);
    const metaTreePtrT b = findNamed(tree.getNodeHandle(), "B");
    // This has to be checked before the first search, because the search itself adds the child.
    EXPECT_EQ(metaObjectC(b, 0).hasChildNamed(mzComStringC("DOCNR")), 0);
    // A is visited first and holds 1. B has no number, which reads as 0, so the search for 0 stops
    // there.
    EXPECT_EQ(top.findDocumentByNumber(0), b) << "the first document without number";
    EXPECT_NE(metaObjectC(b, 0).hasChildNamed(mzComStringC("DOCNR")), 0)
        << "reading the number left an empty DOCNR";
    EXPECT_EQ(top.findDocumentByNumber(3), findNamed(tree.getNodeHandle(), "P3")) << "first wins";
    EXPECT_EQ(top.findDocumentByNumber(1), tree.getNodeHandle());
    // Handle 0 is the answer when no document carries the number.
    EXPECT_EQ(top.findDocumentByNumber(99), 0u);
}

// A copy follows the ownership of its source: copying a view gives another view of the same node,
// copying an owner clones the whole tree and owns the clone.
TEST_F(m3dDocumentCTest, copiesOfOwningDocumentsCloneAndViewsShare) {
    const int64_t before = metaTestSupport::liveNodes();
    {
        const metaTreePtrT node = metaApi::parseText(metaTestSupport::text(kNested));
        // The owner takes over the bare handle. It is declared before the views and therefore
        // destroyed after them, so they never outlast the node.
        const m3dDocumentC owner(node, 1);
        const m3dDocumentC view(node, 0);
        const m3dDocumentC sharing(view);
        EXPECT_EQ(sharing.getNodeHandle(), node);
        EXPECT_FALSE(sharing.owns());
        const m3dDocumentC cloned(owner);
        EXPECT_NE(cloned.getNodeHandle(), node);
        EXPECT_TRUE(cloned.owns());
        EXPECT_EQ(metaTestSupport::rendered(cloned.getNodeHandle()),
                  metaTestSupport::rendered(node));
        EXPECT_EQ(cloned.object().getNodeHandle(), cloned.getNodeHandle())
            << "both parts view the clone";

        m3dDocumentC assigned;
        assigned = view;
        // The document keeps a node handle in its mDocumentC base and another in object().
        // Assignment has to set both, or the two halves would answer for different nodes.
        EXPECT_EQ(static_cast<const mDocumentC&>(assigned).getNodeHandle(), node);
        EXPECT_EQ(assigned.object().getNodeHandle(), node);
    }
    // Two trees were made in the block, the parsed one and its clone. The count returns to its
    // start only if both owners released theirs.
    EXPECT_EQ(metaTestSupport::liveNodes(), before) << "owner and clone released their trees";
}

// The same class reads PARTPREFS and ASMPREFS. A unit base of 0.0 stands for "not stored", and
// setting a value creates the missing UNITBASE child.
TEST_F(m3dDocumentCTest, preferencesHoldTheUnitBase) {
    metaObjectC tree = parsed("X(PARTPREFS(UNITBASE(25.4)) ASMPREFS())");
    m3dDocPrefsC stored(tree.childAtPosition(0), 0);
    EXPECT_EQ(stored.getUnitBase(), 25.4);
    m3dDocPrefsC missing(tree.childAtPosition(1), 0);
    EXPECT_EQ(missing.getUnitBase(), 0.0) << "no number stored";
    missing.setUnitBaseValue(1000.0);
    EXPECT_EQ(metaTestSupport::rendered(tree.childAtPosition(1)), "ASMPREFS(UNITBASE(1000.0))");
    EXPECT_EQ(m3dDocPrefsC().getUnitBase(), 0.0);
}

// The last row of MAT holds the translation, so scaling by 2 turns (10, 0, 5) into (20, 0, 10) and
// leaves the axes alone. The result 1 tells that a class did the work; an unregistered tag or a
// missing node answers 0.
TEST_F(m3dDocumentCTest, aBaseGeometryFacadeReachesTheClassOfItsTag) {
    metaObjectC tree = parsed("X(MEMBER(MAT(1 0 0 0 0 1 0 0 0 0 1 0 10 0 5 1)) FOO())");
    m3dGeomOpBaseC member(tree.childAtPosition(0), 0);
    EXPECT_EQ(member.scale(2.0), 1) << "the member's own scale";
    EXPECT_EQ(metaTestSupport::rendered(tree.childAtPosition(0)),
              "MEMBER(MAT(1.0 0.0 0.0 0.0 0.0 1.0 0.0 0.0 0.0 0.0 1.0 0.0 20.0 0.0 10.0 1.0))");
    EXPECT_EQ(m3dGeomOpBaseC(tree.childAtPosition(1), 0).scale(2.0), 0) << "unregistered";
    EXPECT_EQ(m3dGeomOpBaseC().transform(matrixC4x4<double>::identity()), 0) << "no node";
}

} // namespace
