// Tests of the assembly document: its blocks and name prefixes, its document lists over a
// three-level tree, and the request to replace drafted extrudes, which it hands to its member
// documents only when asked to.

#include "model/m3d/m3dAsmC.h"

#include "model/m3d/m3dAsmAttrC.h"
#include "model/m3d/m3dAsmDocPrefsC.h"
#include "model/m3d/m3dCosSketchRetC.h"
#include "model/m3d/m3dMatesC.h"
#include "model/m3d/m3dMembersC.h"
#include "model/m3d/m3dPartC.h"
#include "model/m3d/matrixC4x4.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

#include "assemblyTestFixture.h"
#include "m3dTestSupport.h"
#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The names of the documents asked to expand or replace features, while a test records.
thread_local std::vector<std::string>* t_visited = nullptr;
// The references the parts are handed by the collections, while a test records.
thread_local std::vector<mat4x4d>* t_references = nullptr;

// Keeps a copy of the reference for the running recorder. Outside a referenceRecorderC scope the
// pointer is null and the call does nothing, so tests that record nothing can use the same
// classes.
void recordReference(const mat4x4d& reference) {
    if (t_references != nullptr) {
        t_references->push_back(reference);
    }
}

// Stores the document's name instead of its handle, so a test can compare the whole list with
// literals. The order of the list is the order of the visits.
void recordVisit(const metaObjectC& document) {
    if (t_visited != nullptr) {
        t_visited->push_back(m3dTestSupport::nameOf(document.getNodeHandle()));
    }
}

// The part and assembly classes as the document family hands them out in this test binary: each
// notes the requests to expand or replace features and a part the reference of a collection,
// then does what its class does.
class recordingPartC : public m3dPartC {
public:
    // The visit is noted before the base class runs, so a document stands in the list ahead of the
    // members that the base call goes on to visit. Noting it afterwards would turn the expected
    // orders of the tests around.
    void expandPatterns(bool recursive) override {
        recordVisit(object());
        m3dPartC::expandPatterns(recursive);
    }
    void expandDraftedExtrudes(bool recursive) override {
        recordVisit(object());
        m3dPartC::expandDraftedExtrudes(recursive);
    }
    // The reference is noted as it arrives, before the base class works with it. The tests read
    // from it which frame the collection chose for this part.
    void collectCosmeticSketches(const matrixC4x4<double>& reference,
                                 metaObjKeyContainerC& out) override {
        recordReference(reference);
        m3dPartC::collectCosmeticSketches(reference, out);
    }
    void collectDocumentAxes(const matrixC4x4<double>& reference, pageMemC<featureAxisS>& out,
                             bool all) override {
        recordReference(reference);
        m3dPartC::collectDocumentAxes(reference, out, all);
    }
};

// Unlike the part class, this one does not note references. A sub-assembly therefore leaves no
// entry in the reference list, and the list has one entry per part asked.
class recordingAsmC : public m3dAsmC {
public:
    void expandPatterns(bool recursive) override {
        recordVisit(object());
        m3dAsmC::expandPatterns(recursive);
    }
    void expandDraftedExtrudes(bool recursive) override {
        recordVisit(object());
        m3dAsmC::expandDraftedExtrudes(recursive);
    }
};

// Sets the list the recording classes write to for one scope.
class visitRecorderC {
public:
    // The constructor redirects the thread's pointer to its own list and the destructor sets it to
    // null, not to the value it had before. Two visit recorders must therefore not be nested on
    // one thread; the tests give each one its own block.
    visitRecorderC() { t_visited = &m_visited; }
    ~visitRecorderC() { t_visited = nullptr; }
    // A copy would set the shared pointer to null when it is destroyed, and the original would
    // stop recording without notice.
    visitRecorderC(const visitRecorderC&) = delete;
    visitRecorderC& operator=(const visitRecorderC&) = delete;
    const std::vector<std::string>& visited() const { return m_visited; }

private:
    std::vector<std::string> m_visited;
};

// Sets the list of references for one scope.
class referenceRecorderC {
public:
    // Works on its own pointer, so it is independent of a visit recorder. The same rule holds
    // here: the destructor resets to null, so only one may be alive at a time on a thread.
    referenceRecorderC() { t_references = &m_references; }
    ~referenceRecorderC() { t_references = nullptr; }
    referenceRecorderC(const referenceRecorderC&) = delete;
    referenceRecorderC& operator=(const referenceRecorderC&) = delete;
    const std::vector<mat4x4d>& references() const { return m_references; }

private:
    std::vector<mat4x4d> m_references;
};

} // namespace

// A specialization has to stand in a namespace that encloses its template, which is why the
// unnamed namespace is closed before these two lines and opened again after them. They must also
// come before the registrations below. The keywords are the tags in the test trees, and that is
// how a lookup by tag arrives at the recording classes.
template <> inline constexpr const char* metaObjectClassKeyword<recordingPartC> = "PART";
template <> inline constexpr const char* metaObjectClassKeyword<recordingAsmC> = "ASSEMBLY";

namespace {

using assemblyTestFixture::documentNamed;
using assemblyTestFixture::kThreeLevels;
using m3dTestSupport::namesOf;
using m3dTestSupport::strings;
using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;

// The registration runs as the initializer of a constant, when the statics of this file are set
// up, and not within a test. The value itself is not read again.
[[maybe_unused]] const bool kRecordingPart =
    metaObjectInterfaceHelperC<recordingPartC, m3dGeomOpBaseC>::registerHelper<m3dDocumentC>();
[[maybe_unused]] const bool kRecordingAssembly =
    metaObjectInterfaceHelperC<recordingAsmC, m3dGeomOpBaseC>::registerHelper<m3dDocumentC>();

using m3dAsmCTest = metaTreeTestC;

TEST_F(m3dAsmCTest, theBlocksAreTheAttributeAndPreferenceChildren) {
    metaObjectC tree = parsed("ASSEMBLY(NAME(\"A\") ASMATTR(DOCNAMEPRE(\"pre1\" \"pre2\"))"
                              " ASMPREFS(UNITBASE(1) DESIGNUNITBASE(25.4)))");
    // The 0 makes the assembly a view that does not own the node. The tree object keeps the
    // ownership and has to outlive the view.
    m3dAsmC assembly(tree.getNodeHandle(), 0);
    EXPECT_TRUE(assembly.isAssembly());
    EXPECT_EQ(strings(assembly.getDocumentNamePrefixes()),
              (std::vector<std::string>{"pre1", "pre2"}));
    // NAME is at position 0, so the attribute block is at 1 and the preference block at 2. The
    // general and the assembly-specific getter must both arrive at the same child, not at a second
    // block.
    EXPECT_EQ(assembly.getAsmAttributes().getNodeHandle(), tree.childAtPosition(1));
    EXPECT_EQ(assembly.getAttributes().getNodeHandle(), tree.childAtPosition(1));
    EXPECT_EQ(assembly.getAsmPreferences().getNodeHandle(), tree.childAtPosition(2));
    EXPECT_DOUBLE_EQ(assembly.getAsmPreferences().getDesignUnitBase(), 25.4);
    EXPECT_DOUBLE_EQ(assembly.getAsmPreferences().getUnitBase(), 1.0);

    // A base document view reaches the same blocks through the class of its tag.
    m3dDocumentC document(tree.getNodeHandle(), 0);
    EXPECT_EQ(document.getPreferences().getNodeHandle(), tree.childAtPosition(2));
    EXPECT_DOUBLE_EQ(document.getPreferences().getDesignUnitBase(), 25.4);
    EXPECT_EQ(document.getAttributes().getNodeHandle(), tree.childAtPosition(1));
    EXPECT_EQ(std::string(m3dAsmAttrC::keyword().toUtf8()), "ASMATTR");
    EXPECT_EQ(std::string(m3dAsmDocPrefsC::keyword().toUtf8()), "ASMPREFS");
}

TEST_F(m3dAsmCTest, missingBlocksAreAppendedButAnEmptyViewCreatesNothing) {
    metaObjectC tree = parsed("ASSEMBLY(NAME(\"A\"))");
    m3dAsmC assembly(tree.getNodeHandle(), 0);
    // Asking for the prefixes is not a pure read: it appends ASMATTR and, inside it, DOCNAMEPRE,
    // although the answer is empty.
    EXPECT_TRUE(assembly.getDocumentNamePrefixes().isEmpty());
    EXPECT_EQ(m3dTestSupport::childTags(tree.getNodeHandle()),
              (std::vector<std::string>{"NAME", "ASMATTR"}));
    EXPECT_EQ(m3dTestSupport::childTags(tree.childAtPosition(1)),
              (std::vector<std::string>{"DOCNAMEPRE"}));
    EXPECT_EQ(assembly.getPreferences().getUnitBase(), 0.0) << "no number stored";
    EXPECT_EQ(assembly.getMates().count(), 0);
    // The children stand in the order in which the calls above first needed them, so changing the
    // order of those calls changes this list.
    EXPECT_EQ(m3dTestSupport::childTags(tree.getNodeHandle()),
              (std::vector<std::string>{"NAME", "ASMATTR", "ASMPREFS", "MATES"}));

    // With no node there is nothing to append to. The getters answer views without a node, and the
    // counts and lists come back as zero or empty.
    m3dAsmC empty;
    EXPECT_FALSE(empty.isAssembly());
    EXPECT_TRUE(empty.getDocumentNamePrefixes().isEmpty());
    EXPECT_EQ(empty.getAsmAttributes().hasNode(), 0);
    EXPECT_EQ(empty.getPreferences().hasNode(), 0);
    EXPECT_EQ(empty.getMates().hasNode(), 0);
    EXPECT_EQ(empty.getMembers().getMemberCount(), 0);
    EXPECT_TRUE(empty.collectAllDocuments().isEmpty()) << "no null handle in the list";
    EXPECT_TRUE(empty.collectLeafDocuments().isEmpty());
    // The parsed tree is a temporary that lives until the end of the full expression, which is
    // long enough for the handle and the view made from it.
    EXPECT_FALSE(m3dDocumentC(documentNamed(parsed(kThreeLevels), "P1"), 0).isAssembly());
}

TEST_F(m3dAsmCTest, theDocumentListsOfAThreeLevelTree) {
    metaObjectC tree = parsed(kThreeLevels);
    m3dAsmC a(tree.getNodeHandle(), 0);
    // The text is taken before any list is collected, so the comparison at the end covers all
    // three calls.
    const std::string before = rendered(tree.getNodeHandle());
    // The walk goes depth first with each document ahead of its members: B comes after P1 and is
    // followed by its own P2 and P3.
    EXPECT_EQ(namesOf(a.collectAllDocuments()),
              (std::vector<std::string>{"A", "P1", "B", "P2", "P3"}));
    EXPECT_EQ(namesOf(a.collectLeafDocuments()), (std::vector<std::string>{"P1", "P2", "P3"}));
    // The list starts at the document asked, not at the root, and it is requested through a base
    // document view, which still has to find the members of B.
    EXPECT_EQ(namesOf(m3dDocumentC(documentNamed(tree, "B"), 0).collectAllDocuments()),
              (std::vector<std::string>{"B", "P2", "P3"}));
    EXPECT_EQ(rendered(tree.getNodeHandle()), before) << "the lists create nothing";
}

TEST_F(m3dAsmCTest, draftedExtrudesReachEveryMemberDocumentOnceAndOnlyWhenAsked) {
    metaObjectC tree = parsed(kThreeLevels);
    m3dAsmC a(tree.getNodeHandle(), 0);
    {
        visitRecorderC recorder;
        const std::string before = rendered(tree.getNodeHandle());
        // Without the recursive flag the request must not reach a member. The empty list shows
        // that none was asked, and the unchanged text shows that nothing was written.
        a.expandDraftedExtrudes(false);
        EXPECT_TRUE(recorder.visited().empty());
        EXPECT_EQ(rendered(tree.getNodeHandle()), before) << "no member touched";
    }
    {
        visitRecorderC recorder;
        // The call goes straight to an m3dAsmC object and not to the recording class, so A itself
        // is missing from the list. B is there because the members are reached through the
        // registered classes.
        a.expandDraftedExtrudes(true);
        EXPECT_EQ(recorder.visited(), (std::vector<std::string>{"P1", "B", "P2", "P3"}));
    }
    {
        visitRecorderC recorder;
        // Here the base view looks up the class registered for ASSEMBLY, which is the recording
        // one, so A is noted first and the rest follows as before.
        m3dDocumentC(tree.getNodeHandle(), 0).expandDraftedExtrudes(true);
        EXPECT_EQ(recorder.visited(), (std::vector<std::string>{"A", "P1", "B", "P2", "P3"}))
            << "through the class of the tag";
    }
}

TEST_F(m3dAsmCTest, patternsAreExpandedInEveryMemberDocumentOnlyWhenAsked) {
    metaObjectC tree = parsed(kThreeLevels);
    m3dAsmC a(tree.getNodeHandle(), 0);
    {
        visitRecorderC recorder;
        a.expandPatterns(false);
        a.expandBodyFeatures(false);
        a.expandSweeps(false);
        EXPECT_TRUE(recorder.visited().empty());
    }
    {
        visitRecorderC recorder;
        // As with the drafted extrudes, the direct call leaves A out and the members follow depth
        // first, B ahead of its parts.
        a.expandPatterns(true);
        EXPECT_EQ(recorder.visited(), (std::vector<std::string>{"P1", "B", "P2", "P3"}));
    }
}

// A: member 1 at x 100 holds the part "Z" (an axis along z from the origin, length 5, DOCNR 5),
// member 2 turns y into z and holds "Y" (an axis along y); member 3 at y 10 holds B, whose member
// at x 1 holds "W" (an axis along z).
const char kAxisTree[] =
    "ASSEMBLY(NAME(\"A\")"
    " MEMBER(MAT(1 0 0 0 0 1 0 0 0 0 1 0 100 0 0 1) PART(NAME(\"Z\") DOCNR(5)"
    " ITEMS(SKETCH(NAME(\"s\") LOOP(CIRCLE(POINT(0 0) RAD(1))))"
    " BASE(TYP(EXTRUDE) USED(\"s\") PARAM(5)))))"
    " MEMBER(MAT(1 0 0 0 0 0 1 0 0 -1 0 0 0 0 0 1) PART(NAME(\"Y\") DOCNR(6)"
    " ITEMS(SKETCH(NAME(\"s\") MAT(0 0 1 0 1 0 0 0 0 1 0 0 0 0 0 1)"
    " LOOP(CIRCLE(POINT(0 0) RAD(1)))) BASE(TYP(EXTRUDE) USED(\"s\") PARAM(2)))))"
    " MEMBER(MAT(1 0 0 0 0 1 0 0 0 0 1 0 0 10 0 1) ASSEMBLY(NAME(\"B\")"
    " MEMBER(MAT(1 0 0 0 0 1 0 0 0 0 1 0 1 0 0 1) PART(NAME(\"W\") DOCNR(7)"
    " ITEMS(SKETCH(NAME(\"s\") LOOP(CIRCLE(POINT(0 0) RAD(1))))"
    " BASE(TYP(EXTRUDE) USED(\"s\") PARAM(3))))))))";

TEST_F(m3dAsmCTest, axesComeBackInTheAssemblysCoordinatesAndThePartsSeeTheirOwnFrame) {
    metaObjectC tree = parsed(kAxisTree);
    m3dAsmC a(tree.getNodeHandle(), 0);
    pageMemC<featureAxisS> axes;
    // A record is put in first to show that the collection appends and moves only what it has
    // added. It also shifts the new axes to the indexes 1 to 3.
    axes.append().pointA = vec3d(-1, -1, -1);
    referenceRecorderC recorder;
    // The last argument asks for all axes, so the direction of the reference does not filter here.
    a.collectDocumentAxes(mat4x4d::identity(), axes, true);
    ASSERT_EQ(axes.count(), 4u);
    m3dTestSupport::expectNear(axes.at(0).pointA, vec3d(-1, -1, -1), "a record already there");
    m3dTestSupport::expectNear(axes.at(1).pointA, vec3d(100, 0, 0), "Z shifted by 100 in x");
    m3dTestSupport::expectNear(axes.at(1).pointB, vec3d(100, 0, 5), "Z end");
    // The sketch's matrix lays its normal along y, so in the part the axis ends at (0, 2, 0). The
    // member's second row (0, 0, 1) carries y onto z, which gives (0, 0, 2).
    m3dTestSupport::expectNear(axes.at(2).pointB, vec3d(0, 0, 2), "Y turned onto z");
    // W starts at its part's origin. Its own member adds (1, 0, 0) and the member holding B adds
    // (0, 10, 0), so both placements have to be applied on the way up.
    m3dTestSupport::expectNear(axes.at(3).pointA, vec3d(1, 10, 0), "W through two levels");
    m3dTestSupport::expectNear(axes.at(3).pointB, vec3d(1, 10, 3), "W end");
    EXPECT_EQ(axes.at(1).docNumber, 5);
    EXPECT_EQ(axes.at(3).docNumber, 7);
    // The entries follow the member order Z, Y, W. The recorder stays active for the collections
    // further down, so the size has to be checked before they run.
    ASSERT_EQ(recorder.references().size(), 3u);
    // A part gets the assembly's frame in its own coordinates, that is, through the inverse of its
    // placement: +100 in x becomes -100. For W the inverses of two placements combine to (-1, -10,
    // 0).
    EXPECT_EQ(recorder.references()[0].m[3][0], -100.0) << "the frame shifted by -100 in x";
    EXPECT_EQ(recorder.references()[2].m[3][0], -1.0) << "W's frame";
    EXPECT_EQ(recorder.references()[2].m[3][1], -10.0) << "W's frame";

    // Filtered by the assembly's z: each part classifies against z as it sees it.
    pageMemC<featureAxisS> filtered;
    // With the identity as reference the direction is the assembly's z. The part Y sees that
    // direction as its own y, along which its axis runs, so it counts as parallel like the other
    // two.
    a.collectDocumentAxes(mat4x4d::identity(), filtered, false);
    ASSERT_EQ(filtered.count(), 3u);
    for (uint64_t i = 0; i < filtered.count(); ++i) {
        EXPECT_EQ(filtered.at(i).kind, featureAxisS::kParallel) << i;
    }
    // Against x, Y's axis (along z in the assembly) is perpendicular and so are the others.
    const mat4x4d alongX =
        m3dTestSupport::matrixOf({0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 1});
    pageMemC<featureAxisS> perpendicular;
    // The third row of alongX is (1, 0, 0), so its z direction is the assembly's x. Perpendicular
    // axes pass the filter as well as parallel ones, and so the count is still three.
    a.collectDocumentAxes(alongX, perpendicular, false);
    ASSERT_EQ(perpendicular.count(), 3u);
    // This list started empty, so Y is at index 1 and not at 2 as in the first collection.
    EXPECT_EQ(perpendicular.at(1).kind, featureAxisS::kPerpendicular);
}

TEST_F(m3dAsmCTest, cosmeticSketchCopiesAreCarriedIntoTheAssemblyByTheMemberPlacement) {
    // The member turns a quarter about z and stands at (10, 20, 0); the sketch lies at z 3.
    metaObjectC tree =
        parsed("ASSEMBLY(MEMBER(MAT(0 1 0 0 -1 0 0 0 0 0 1 0 10 20 0 1) PART(DOCNR(9)"
               " ANNOTATIONSETS(ANNOTATIONSETCOSDRAWS(ANNOTATIONCOSSKETCH(NAME(\"k\")"
               " MAT(1 0 0 0 0 1 0 0 0 0 1 0 1 0 3 1)))))))");
    // The 1 hands the parsed tree over to the container, since no other object here holds it. The
    // sketch it already contains lets the test tell old entries from new ones.
    metaObjKeyContainerC target(
        metaApi::parseText(mzComStringC("OUT(ANNOTATIONCOSSKETCH(NAME(\"old\") "
                                        "MAT(1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1)))")),
        1);
    referenceRecorderC recorder;
    m3dDocumentC(tree.getNodeHandle(), 0).collectCosmeticSketches(mat4x4d::identity(), target);
    ASSERT_EQ(countCosmeticSketchResults(target), 2);
    // Results are appended, so the old sketch keeps index 0 and the copy gets index 1.
    m3dCosSketchRetC old = getCosmeticSketchResult(target, 0);
    EXPECT_EQ(getTransformMatrix(old).m[3][0], 0.0) << "what the target held is not moved";
    m3dCosSketchRetC copy = getCosmeticSketchResult(target, 1);
    const mat4x4d frame = getTransformMatrix(copy);
    // MAT·P: the sketch's x axis turns onto y, its origin (1, 0, 3) to (10, 21, 3).
    m3dTestSupport::expectNear(vec3d(frame.m[0][0], frame.m[0][1], frame.m[0][2]), vec3d(0, 1, 0),
                               "x axis");
    // The sketch's origin (1, 0, 3) is turned to (0, 1, 3), and then the member's translation (10,
    // 20, 0) is added. Translating before turning would give another point.
    m3dTestSupport::expectNear(vec3d(frame.m[3][0], frame.m[3][1], frame.m[3][2]), vec3d(10, 21, 3),
                               "origin");
    // The copy carries the DOCNR of the part it came from, which here is 9.
    EXPECT_EQ(m3dTestSupport::childText(copy.getNodeHandle(), "COSSKETCHOWNERPARTNR"),
              "COSSKETCHOWNERPARTNR(9)");
    ASSERT_EQ(recorder.references().size(), 1u);
    // The inverse first takes the translation back, giving (-10, -20, 0), and then undoes the
    // quarter turn, which gives (-20, 10, 0).
    const mat4x4d& seen = recorder.references()[0];
    // reference·P⁻¹ for the identity reference: P's inverse, translation (-20, 10, 0).
    m3dTestSupport::expectNear(vec3d(seen.m[3][0], seen.m[3][1], seen.m[3][2]), vec3d(-20, 10, 0),
                               "the frame in the member's coordinates");
}

} // namespace
