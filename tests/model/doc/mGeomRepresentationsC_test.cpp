// Tests of the geometry representations: a base representation reaches the class registered for
// its tag (or answers neutrally), and the list hands scale, transform and unit base on to every
// representation with a class, in order, skipping the others.

#include "model/doc/mGeomRepresentationsC.h"

#include "model/doc/mGeomRepAltFormatContentC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"
#include "model/meta/metaTreeApi.h"

#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// A representation that leaves a mark of each call under its node: SCALED(factor),
// MOVED(x of the translation), UNIT(unit base, 1 when recursive); its content is its first
// child. A factor of 0 throws, to show the binding of its prototype afterwards.
class markingRepresentationC : public mGeomRepresentationC {
public:
    int32_t scale(double factor) override {
        // The check comes before the mark, so a call that throws leaves the tree as it was.
        if (factor == 0.0) {
            throw std::runtime_error("no factor");
        }
        mark("SCALED", factor);
        // 7 is neither the 0 of a neutral answer nor the 1 the list operations return, so a test
        // can tell that this override was really reached.
        return 7;
    }
    int32_t transform(const matrixC4x4<double>& matrix) override {
        // Only the x part of the translation is recorded; the other elements of the matrix leave
        // no trace in the tree.
        mark("MOVED", matrix.m[3][0]);
        return 7;
    }
    void setUnitBase(double unitBase, bool recursive) override {
        // mark has already attached the unit base, so the flag becomes the second value: 25.4 with
        // true renders as UNIT(25.4 1).
        metaObjectC unit = mark("UNIT", unitBase);
        (void)unit.attachNode(metaApi::newIntToken(recursive ? 1 : 0), 0);
    }
    // The first child counts whatever its tag, so a test that checks the content has to put it
    // into the parsed text, ahead of the marks that are appended later.
    metaObjectC getContent() override { return metaObjectC(childAtPosition(0), 0); }

private:
    // Every call appends a new node and never reuses an earlier one, so the children show both the
    // number and the order of the calls. The node is added under whatever this object views at
    // that moment, which is the representation the base class bound it to for the call.
    metaObjectC mark(const char* key, double value) {
        metaObjectC node(addNamedChild(mzComStringC(key), metaObjectC(), 0), 0);
        (void)node.attachNode(metaApi::newDoubleToken(value), 0);
        return node;
    }
};

} // namespace

// A specialization has to stand in a namespace that encloses its template, so the unnamed
// namespace is closed before it and opened again after it. It must also come before the
// registration below, the first use that needs the keyword.
template <> inline constexpr const char* metaObjectClassKeyword<markingRepresentationC> = "MARKREP";

namespace {

using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;
using metaTestSupport::text;

// The registration runs as the initializer of this constant, before the tests start. Nothing reads
// the value, hence the attribute that keeps the compiler from warning.
[[maybe_unused]] const bool kMarkingRepresentation =
    metaObjectInterfaceHelperC<markingRepresentationC,
                               mGeomRepresentationC>::registerHelper<mGeomRepresentationC>();

using mGeomRepresentationsCTest = metaTreeTestC;

// Sets the same element that the marking representation records, so translation(3.0) shows up in
// the tree as MOVED(3.0).
mat4x4d translation(double x) {
    mat4x4d m = mat4x4d::identity();
    m.m[3][0] = x;
    return m;
}

TEST_F(mGeomRepresentationsCTest, aBaseRepresentationAnswersForTheClassOfItsTagOrNeutrally) {
    // One child for each way a lookup can go: MARKREP has a registered class, FOO has none, and
    // the child of X is a bare value without a tag.
    metaObjectC tree = parsed("GEOMREPS(MARKREP(CONTENT()) FOO(CONTENT()) X(1))");
    // The object has the base type, so the answer 7 can only come from the class found through the
    // tag MARKREP.
    mGeomRepresentationC marked(tree.childAtPosition(0), 0);
    EXPECT_EQ(marked.scale(2.0), 7);
    EXPECT_EQ(marked.transform(translation(3.0)), 7);
    marked.setUnitBase(25.4, true);
    EXPECT_EQ(marked.getContent().getNodeHandle(), marked.childAtPosition(0));
    // The marks stand behind CONTENT in the order of the calls, which is why the content is still
    // the first child in the check before.
    EXPECT_EQ(rendered(tree.childAtPosition(0)),
              "MARKREP(CONTENT() SCALED(2.0) MOVED(3.0) UNIT(25.4 1))");

    struct caseS {
        const char* label;
        mGeomRepresentationC representation;
    };
    const caseS neutral[] = {
        {"unregistered tag", mGeomRepresentationC(tree.childAtPosition(1), 0)},
        {"node without tag",
         mGeomRepresentationC(metaObjectC(tree.childAtPosition(2), 0).childAtPosition(0), 0)},
        {"view without node", mGeomRepresentationC()},
    };
    const std::string before = rendered(tree.getNodeHandle());
    // The case is copied because the operations are not const while the table is. The copy views
    // the same node, so a change would still reach the tree compared below.
    for (caseS c : neutral) {
        EXPECT_EQ(c.representation.scale(2.0), 0) << c.label;
        EXPECT_EQ(c.representation.transform(translation(3.0)), 0) << c.label;
        // This call has no result to check; only the comparison after the loop can show that it
        // did nothing.
        c.representation.setUnitBase(25.4, true);
        EXPECT_EQ(c.representation.getContent().hasNode(), 0) << c.label;
    }
    EXPECT_EQ(rendered(tree.getNodeHandle()), before) << "the neutral answers change nothing";
}

TEST_F(mGeomRepresentationsCTest, thePrototypeIsBoundBackAfterAThrowingCall) {
    metaObjectC tree = parsed("GEOMREPS(MARKREP())");
    mGeomRepresentationC marked(tree.childAtPosition(0), 0);
    // The factor 0 makes the registered class throw, and the exception has to come out through the
    // base call unchanged. The tree stays alive to the end of the test, so a prototype that was
    // still bound would view a live node and be noticed below.
    EXPECT_THROW((void)marked.scale(0.0), std::runtime_error);
    // Borrows the prototype that serves the tag MARKREP in this family, the object the call above
    // ran on, to look at its state from outside.
    const metaObjectPrototypeLeaseC lease(
        mGeomRepresentationC::familyIndex(mGeomRepresentationC::kFamilyName),
        mzComStringC("MARKREP"));
    // Stops the test on null, because the next line dereferences the pointer.
    ASSERT_NE(lease.as<mGeomRepresentationC>(), nullptr);
    EXPECT_EQ(lease.as<mGeomRepresentationC>()->hasNode(), 0) << "views no node between calls";
}

TEST_F(mGeomRepresentationsCTest, theListHandsEachOperationToEveryRepresentationWithAClass) {
    // Two representations with a class stand around one without and a bare value, so a walk that
    // stopped at the first child it cannot handle would miss the last one.
    metaObjectC tree = parsed("GEOMREPS(MARKREP() FOO() 5 MARKREP(NAME(\"second\")))");
    const mGeomRepresentationsC list(tree.getNodeHandle(), 0);
    EXPECT_EQ(list.scaleAll(2.0), 1) << "whatever the representations answer";
    EXPECT_EQ(list.transformAll(translation(3.0)), 1);
    // The recursive flag is false here, so the marks end in 0. The value arrives as 1000.0, not
    // turned into a factor first.
    list.setUnitBaseAll(1000.0, false);
    EXPECT_EQ(rendered(tree.getNodeHandle()),
              "GEOMREPS(MARKREP(SCALED(2.0) MOVED(3.0) UNIT(1000.0 0)) FOO() 5"
              " MARKREP(NAME(\"second\") SCALED(2.0) MOVED(3.0) UNIT(1000.0 0)))")
        << "in order, the unit base itself handed on, the others skipped";

    const mGeomRepresentationsC none;
    EXPECT_EQ(none.scaleAll(2.0), 1);
    // On a list without a node there is nothing to render; the call passes by returning.
    none.setUnitBaseAll(1000.0, true);
    mzComStringC tag;
    // The keyword comes back twice, as the result and in the argument, so both are checked.
    EXPECT_EQ(mGeomRepresentationsC::typeKeyword(tag).toUtf8(), "GEOMREPS");
    EXPECT_EQ(tag.toUtf8(), "GEOMREPS");
}

constexpr const char kAltFormat[] =
    "ALTFMTREP(ALTFMTREPCONTENT(CODE(0) SIZE(2) DATA(\"c0g\") FMTNAME(\"STEP\")"
    " FMTVERSION(\"214\") FMTOPTIONS(\"\") FILENAME(\"a.stp\")))";

TEST_F(mGeomRepresentationsCTest, theBulkWalksLeaveAnAlternativeFormatAsItIs) {
    metaObjectC tree = parsed(std::string("GEOMREPS(") + kAltFormat + ")");
    const std::string before = rendered(tree.getNodeHandle());
    const mGeomRepresentationsC list(tree.getNodeHandle(), 0);
    list.setUnitBaseAll(25.4, true);
    EXPECT_EQ(list.scaleAll(2.0), 1);
    mat4x4d turn = translation(5.0);
    // An element outside the translation is set as well, so the matrix is no plain shift and the
    // answer does not rest on that simple case.
    turn.m[0][1] = 1.0;
    EXPECT_EQ(list.transformAll(turn), 1);
    EXPECT_EQ(rendered(tree.getNodeHandle()), before) << "the embedded file keeps its geometry";

    // A list with a node but no children is a different case from a list without a node: it too
    // answers 1, and it must not gain children from the walk.
    metaObjectC empty = parsed("GEOMREPS()");
    const mGeomRepresentationsC none(empty.getNodeHandle(), 0);
    EXPECT_EQ(none.scaleAll(2.0), 1);
    EXPECT_EQ(none.transformAll(turn), 1);
    none.setUnitBaseAll(25.4, true);
    EXPECT_EQ(rendered(empty.getNodeHandle()), "GEOMREPS()");
}

TEST_F(mGeomRepresentationsCTest, lookupsFindTheFirstAlternativeFormatAndTheFirstContentTag) {
    // By position: 0 is a mesh that holds a format content under a tag without a class, 1 has no
    // content, 2 and 3 differ only in the case of the format name, and 4 has another format. The
    // expected positions below rest on this order.
    metaObjectC tree = parsed("GEOMREPS(MESHREPCONTENT(ALTFMTREPCONTENT(FMTNAME(\"STEP\")))"
                              " ALTFMTREP(NAME(\"no content\"))"
                              " ALTFMTREP(NAME(\"first\") ALTFMTREPCONTENT(FMTNAME(\"STEP\")))"
                              " ALTFMTREP(NAME(\"second\") ALTFMTREPCONTENT(FMTNAME(\"step\")))"
                              " ALTFMTREP(NAME(\"iges\") ALTFMTREPCONTENT(FMTNAME(\"IGES\"))))");
    const mGeomRepresentationsC list(tree.getNodeHandle(), 0);
    ASSERT_EQ(list.count(), 5);

    // The query is in lower case, so an exact comparison would answer position 3. Ignoring case, 2
    // matches first.
    EXPECT_EQ(list.findAltFormat(text("step")).getNodeHandle(), list.at(2).getNodeHandle())
        << "ignoring case, the first in document order, never the mesh";
    EXPECT_EQ(list.findAltFormat(text("iges")).getNodeHandle(), list.at(4).getNodeHandle());
    // A format nobody has gives an object without a node, so a caller has to test hasNode before
    // using the result.
    EXPECT_FALSE(list.findAltFormat(text("JT")).hasNode());

    // The NAME child is not taken for a content, although it is the first child here.
    EXPECT_EQ(list.at(1).contentTypeName().toUtf8(), "") << "no content, the empty tag";
    EXPECT_EQ(list.at(2).contentTypeName().toUtf8(), "ALTFMTREPCONTENT");
    EXPECT_EQ(list.findByContentTag(text("ALTFMTREPCONTENT")).getNodeHandle(),
              list.at(2).getNodeHandle())
        << "skips the unregistered mesh and the representation without content";
    EXPECT_FALSE(list.findByContentTag(text("altfmtrepcontent")).hasNode()) << "exact tag";
    // With five entries the valid positions are 0 to 4. The first one past the end and a negative
    // one both answer an object without a node.
    EXPECT_FALSE(list.at(5).hasNode());
    EXPECT_FALSE(list.at(-1).hasNode());

    EXPECT_FALSE(mGeomRepresentationC(tree.getNodeHandle(), 0).getContent().hasNode())
        << "a GEOMREPS node has no class in the family";
    EXPECT_FALSE(mGeomRepresentationsC().findAltFormat(text("STEP")).hasNode());
}

TEST_F(mGeomRepresentationsCTest, aNewContentIsFreeAndReportsWhetherItNamesAFormat) {
    // The argument 1 makes the object own its node. No tree holds it, so the owner has to release
    // it.
    mGeomRepAltFormatContentC content = mGeomRepAltFormatContentC::create(1);
    ASSERT_TRUE(content.hasNode());
    EXPECT_TRUE(content.owns());
    EXPECT_EQ(content.parent(), 0);
    // Starts at 1 so that the 0 expected below proves the getter writes the flag also when there
    // is no name.
    int32_t found = 1;
    EXPECT_EQ(content.getFormatName(&found).toUtf8(), "");
    EXPECT_EQ(found, 0);
    content.setFormatName(text("STEP"));
    content.setFormatOptions(text("AP242"));
    EXPECT_EQ(content.getFormatName(&found).toUtf8(), "STEP");
    EXPECT_EQ(found, 1);
    // Only the two values that were set appear. Neither create nor the earlier read of the missing
    // name left an empty child behind.
    EXPECT_EQ(rendered(content.getNodeHandle()),
              "ALTFMTREPCONTENT(FMTNAME(\"STEP\") FMTOPTIONS(\"AP242\"))");
}

} // namespace
