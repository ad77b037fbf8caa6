// Tests of a part's cosmetic sketches: the list of them (the part's own, then its features' in
// item order), and their collection as copies that face along a reference axis, turned about
// their centre line when tilted, stamped with the part's number, and taken from an expanded copy
// of a part with patterns.

#include "model/m3d/m3dAnnotationCosSketchC.h"
#include "model/m3d/m3dCosSketchRetC.h"
#include "model/m3d/m3dPartC.h"
#include "model/m3d/matrixC4x4.h"

#include "model/features/m3dFeatGenC.h"
#include "model/features/m3dSketchBaseC.h"

#include "model/meta/metaObjKeyContainerC.h"

#include "m3dTestSupport.h"
#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using m3dTestSupport::childText;
using m3dTestSupport::expectNear;
using m3dTestSupport::findNamed;
using m3dTestSupport::kIdentity;
using m3dTestSupport::nameOf;
using m3dTestSupport::rowOf;
using m3dTestSupport::transformOf;
using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;

using m3dPartCCollectTest = metaTreeTestC;

// A cosmetic sketch with the name, a "MAT" and a centre line (each left out when empty).
std::string cosSketch(const char* name, const std::string& mat, const std::string& centre) {
    // An empty argument leaves the key out altogether, which is a different case from an empty
    // MAT() or CENTER(). The text ends in a space so that several sketches can be joined with a
    // plus.
    return std::string("ANNOTATIONCOSSKETCH(NAME(\"") + name + "\") " +
           (mat.empty() ? "" : "MAT(" + mat + ") ") +
           (centre.empty() ? "" : "CENTER(" + centre + ") ") +
           "COSSHAPES(LINE(POINT(0 0) "
           "POINT(1 1)))) ";
}

// Cosmetic sketches are found two levels down, in the drawing set inside the annotation sets. The
// same wrapper serves a part and a feature, so the tests can hang sketches on either.
std::string draws(const std::string& sketches) {
    return "ANNOTATIONSETS(ANNOTATIONSETCOSDRAWS(" + sketches + "))";
}

// The sketch plane x = 0 placed at (0, 0, 5): its x axis along y, its y axis along z.
const char kPlaneX0[] = "0 1 0 0 0 0 1 0 1 0 0 0 0 0 5 1";
// A half turn about x: the normal is (0, 0, -1). The position (7, 8, 9) differs from zero in each
// coordinate, so a matrix that was replaced or recomputed would be noticed.
const char kFacingDown[] = "1 0 0 0 0 -1 0 0 0 0 -1 0 7 8 9 1";

// Visits the direct children in their order and does not descend. A child without NAME adds an
// empty text, so foreign nodes in a target stay visible in the result.
std::vector<std::string> namesUnder(const metaObjectC& target) {
    std::vector<std::string> names;
    for (metaTreePtrT child = metaApi::getFirstChild(target.getNodeHandle()); child != 0;
         child = metaApi::getNext(child)) {
        names.push_back(nameOf(child));
    }
    return names;
}

// Compares exactly and not within a tolerance: a sketch that already faces along the axis must
// keep its matrix bit for bit, and a near comparison would hide a needless turn.
void expectSameMatrix(const mat4x4d& actual, const mat4x4d& expected, const std::string& label) {
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            EXPECT_EQ(actual.m[i][j], expected.m[i][j]) << label << " [" << i << "][" << j << "]";
        }
    }
}

// The part's own p1 comes first although features could be read first just as well; then follow f1
// and f2 of the SKETCH and f3 of the CUT. The BASE has no sketches and adds nothing, and the
// sketch inside the FOEFEAT's HISTORY is left out because only the direct items are visited.
TEST_F(m3dPartCCollectTest, theListHoldsThePartsOwnSketchesThenThoseOfTheItemsInOrder) {
    metaObjectC tree =
        parsed("PART(" + draws(cosSketch("p1", "", "")) + " ITEMS(SKETCH(NAME(\"s\") " +
               draws(cosSketch("f1", "", "") + cosSketch("f2", "", "")) +
               ") BASE(NAME(\"b\")) CUT(NAME(\"c\") " + draws(cosSketch("f3", "", "")) +
               ") FOEFEAT(HISTORY(SKETCH(" + draws(cosSketch("nested", "", "")) + ")))))");
    // Listing must not write. BASE b has no annotation sets, and a getter that creates missing
    // nodes would add them there and change this text.
    const std::string before = rendered(tree.getNodeHandle());
    const pageMemC<m3dAnnotationCosSketchC> list =
        m3dPartC(tree.getNodeHandle(), 0).listCosmeticSketches();
    std::vector<std::string> names;
    for (uint64_t i = 0; i < list.count(); ++i) {
        names.push_back(nameOf(list.at(i).getNodeHandle()));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"p1", "f1", "f2", "f3"}))
        << "features in nested collections are not visited";
    EXPECT_EQ(rendered(tree.getNodeHandle()), before) << "no annotation set is made";

    // One exception to listing without a trace: a part without ITEMS gains an empty one.
    metaObjectC bare = parsed("PART()");
    EXPECT_TRUE(m3dPartC(bare.getNodeHandle(), 0).listCosmeticSketches().isEmpty());
    EXPECT_EQ(rendered(bare.getNodeHandle()), "PART(ITEMS())");
}

// In contrast to the listing of a part, asking a SKETCH feature directly does create the missing
// annotation sets, as the rendered text shows. For another kind of feature the answer is empty
// even if it holds a cosmetic sketch, here x, and its node is not changed.
TEST_F(m3dPartCCollectTest, theSketchesOfASketchFeatureAndNoneOfAnyOther) {
    metaObjectC tree = parsed("ITEMS(SKETCH(NAME(\"s\")) BASE(NAME(\"b\") " +
                              draws(cosSketch("x", "", "")) + "))");
    const metaTreePtrT sketch = findNamed(tree.getNodeHandle(), "s");
    EXPECT_TRUE(cosmeticSketchesOfSketch(m3dFeatGenC(sketch, 0)).isEmpty());
    EXPECT_EQ(rendered(sketch), "SKETCH(NAME(\"s\") ANNOTATIONSETS(ANNOTATIONSETCOSDRAWS()))");
    const metaTreePtrT base = findNamed(tree.getNodeHandle(), "b");
    const std::string before = rendered(base);
    EXPECT_TRUE(cosmeticSketchesOfSketch(m3dFeatGenC(base, 0)).isEmpty());
    EXPECT_EQ(rendered(base), before) << "any other feature is left untouched";
}

// The sketch's normal starts as (1, 0, 0) and its centre line runs along (0, 1, 0). A right-handed
// turn about y by 270 degrees takes x to z, so the normal becomes (0, 0, 1), and it takes the old
// y axis (0, 0, 1) to (-1, 0, 0). A turn by 90 degrees would have ended at (0, 0, -1).
TEST_F(m3dPartCCollectTest, aTiltedSketchIsTurnedAboutItsCentreLineUntilItFacesAlongZ) {
    metaObjectC tree =
        parsed("PART(DOCNR(4) " + draws(cosSketch("t", kPlaneX0, "POINT(0 0) POINT(2 0)")) + ")");
    metaObjKeyContainerC target(metaApi::newNamedNode(mzComStringC("OUT")), 1);
    m3dPartC(tree.getNodeHandle(), 0).collectCosmeticSketches(mat4x4d::identity(), target);
    ASSERT_EQ(countCosmeticSketchResults(target), 1);
    const metaTreePtrT copy = getCosmeticSketchResult(target, 0).getNodeHandle();
    // The rows of the copy's matrix are its axes in the part. Row 2 is the normal, which decides
    // whether a sketch faces along the reference axis.
    const mat4x4d frame = transformOf(copy);
    expectNear(rowOf(frame, 2), vec3d(0, 0, 1), "the normal is z");
    expectNear(rowOf(frame, 0), vec3d(0, 1, 0), "the centre line's direction stays");
    expectNear(rowOf(frame, 1), vec3d(-1, 0, 0), "a right-handed turn of 270 degrees");
    // Turning the axes alone is not enough, as the line itself must not move. The sketch point (2,
    // 0) maps to 2 * (0, 1, 0) + (0, 0, 5) = (0, 2, 5), the same place as before the turn.
    const vec3d start = transformPoint(vec3d(0, 0, 0), frame);
    const vec3d end = transformPoint(vec3d(2, 0, 0), frame);
    expectNear(start, vec3d(0, 0, 5), "the centre line keeps its place: start");
    expectNear(end, vec3d(0, 2, 5), "end");
    // The number is the part's DOCNR, written to the copy so that the sketch can still be assigned
    // to its part once it lies in the target.
    EXPECT_EQ(childText(copy, "COSSKETCHOWNERPARTNR"), "COSSKETCHOWNERPARTNR(4)");
    EXPECT_EQ(childText(copy, "COSSHAPES"), "COSSHAPES(LINE(POINT(0 0) POINT(1 1)))")
        << "the copy keeps every child";
    // Turn and stamp are applied to the copy only; the original has neither the new matrix nor the
    // owner key.
    const metaTreePtrT original = findNamed(tree.getNodeHandle(), "t");
    EXPECT_EQ(childText(original, "MAT"), std::string("MAT(") + kPlaneX0 + ")")
        << "the part's sketch stays";
    EXPECT_EQ(childText(original, "COSSKETCHOWNERPARTNR"), "");
}

// A sketch is copied if its normal runs along z in either direction, or if a turn about its centre
// line can bring it there. The failing rows use a normal along x. With the centre line along z, a
// turn keeps that normal in the xy plane, so it never reaches z. A line without length gives no
// axis, and one of 1e-13 is treated the same way, since its direction would be mere rounding
// noise.
TEST_F(m3dPartCCollectTest, whichSketchesAreCopiedAndWhichAreLeftOut) {
    struct caseS {
        const char* label;
        std::string sketch;
        bool copied;
    };
    const caseS cases[] = {
        {"facing along z", cosSketch("s", "", ""), true},
        {"facing against z", cosSketch("s", kFacingDown, ""), true},
        {"within the threshold", cosSketch("s", "1 0 0 0 0 1 0.0001 0 0 -0.0001 1 0 0 0 0 1", ""),
         true},
        {"tilted without centre line", cosSketch("s", kPlaneX0, ""), false},
        {"tilted, centre line along z", cosSketch("s", kPlaneX0, "POINT(0 0) POINT(0 1)"), false},
        {"tilted, centre line of no length", cosSketch("s", kPlaneX0, "POINT(1 1) POINT(1 1)"),
         false},
        {"tilted, centre line of 1e-13",
         cosSketch("s", kPlaneX0, "POINT(1 1) POINT(1.0000000000001 1)"), false},
    };
    for (const caseS& c : cases) {
        metaObjectC tree = parsed("PART(DOCNR(2) " + draws(c.sketch) + ")");
        const metaTreePtrT sketch = findNamed(tree.getNodeHandle(), "s");
        const std::string mat = childText(sketch, "MAT");
        metaObjKeyContainerC target(metaApi::newNamedNode(mzComStringC("OUT")), 1);
        m3dPartC(tree.getNodeHandle(), 0).collectCosmeticSketches(mat4x4d::identity(), target);
        ASSERT_EQ(countCosmeticSketchResults(target), c.copied ? 1 : 0) << c.label;
        if (c.copied) {
            const metaTreePtrT copy = getCosmeticSketchResult(target, 0).getNodeHandle();
            // These copies are not turned, not even the slightly tilted one: its normal (0,
            // -0.0001, 1) counts as facing along z and is not straightened.
            expectSameMatrix(transformOf(copy), transformOf(sketch), c.label);
        } else {
            // A sketch that is left out must leave no trace, neither an empty copy nor a stamp.
            EXPECT_EQ(rendered(target.getNodeHandle()), "OUT()") << c.label;
        }
    }
}

// f1 is tilted and has no centre line, so it drops out, and the others close up in list order. The
// results are appended, so several parts can be collected into one target one after the other.
TEST_F(m3dPartCCollectTest, copiesFollowTheListAfterWhatTheTargetHeldAndCarryThePartNumber) {
    const std::string text = "PART(" + draws(cosSketch("p1", "", "")) +
                             " ITEMS(SKETCH(NAME(\"s\") " +
                             draws(cosSketch("f1", kPlaneX0, "") + cosSketch("f2", "", "")) +
                             ") CUT(NAME(\"c\") " + draws(cosSketch("f3", "", "")) + ")))";
    metaObjectC tree = parsed(text);
    metaObjKeyContainerC target(metaApi::parseText(mzComStringC("OUT(KEEP())")), 1);
    m3dPartC(tree.getNodeHandle(), 0).collectCosmeticSketches(mat4x4d::identity(), target);
    EXPECT_EQ(namesUnder(target), (std::vector<std::string>{"", "p1", "f2", "f3"}));
    // The result index does not count the KEEP node: it has no owner key, so the check would fail
    // if it were result 0.
    for (int32_t i = 0; i < countCosmeticSketchResults(target); ++i) {
        EXPECT_EQ(
            childText(getCosmeticSketchResult(target, i).getNodeHandle(), "COSSKETCHOWNERPARTNR"),
            "COSSKETCHOWNERPARTNR(0)")
            << "a part without number writes 0";
    }
    // Reading the number creates the missing key on the part, so collecting can change the part it
    // reads from, though only by this empty node.
    EXPECT_EQ(childText(tree.getNodeHandle(), "DOCNR"), "DOCNR()") << "and gains an empty one";

    // With no sketch to collect, the target stays without children.
    metaObjectC none = parsed("PART(ITEMS(SKETCH()))");
    metaObjKeyContainerC untouched(metaApi::newNamedNode(mzComStringC("OUT")), 1);
    m3dPartC(none.getNodeHandle(), 0).collectCosmeticSketches(mat4x4d::identity(), untouched);
    EXPECT_EQ(rendered(untouched.getNodeHandle()), "OUT()");
}

// Nothing to collect changes nothing: no empty "DOCNR" (nor "ITEMS") is added to the part, with
// or without a pattern, and whatever does not face the view is left out.
TEST_F(m3dPartCCollectTest, collectingNothingLeavesThePartAsItIs) {
    // The rows are a part with an empty feature, a part with nothing in it, a sketch that cannot
    // be turned to the view, and a pattern whose features hold no cosmetic sketch. The third one
    // matters because the list is not empty there, and yet nothing is copied.
    const std::string cases[] = {
        "PART(ITEMS(SKETCH()))",
        "PART()",
        "PART(" + draws(cosSketch("side", kPlaneX0, "")) + ")",
        "PART(ITEMS(SKETCH(NAME(\"S\")) BASE(NAME(\"E\") TYP(EXTRUDE) USED(\"S\"))"
        " FEATPATTERN(NAME(\"P\") FPBASEFEAT(NAME(\"E\") POINT3D(0 0 0)) FPSKETCH(" +
            kIdentity + " FPSKETCHPOINTS(POINT(20 0))))))",
    };
    for (const std::string& text : cases) {
        metaObjectC tree = parsed(text);
        // PART() must stay PART() here, although listCosmeticSketches alone would add ITEMS to it.
        // The collection therefore has to find out that there is nothing to do before it uses
        // calls that create nodes.
        const std::string before = rendered(tree.getNodeHandle());
        metaObjKeyContainerC target(metaApi::newNamedNode(mzComStringC("OUT")), 1);
        m3dPartC(tree.getNodeHandle(), 0).collectCosmeticSketches(mat4x4d::identity(), target);
        EXPECT_EQ(countCosmeticSketchResults(target), 0) << text;
        EXPECT_EQ(rendered(tree.getNodeHandle()), before) << text;
    }
}

// The feature E is built from the sketch S and carries one cosmetic sketch, e. The pattern repeats
// E with the base point (0, 0, 0) and a single sketch point (20, 0), so expanding it gives E and
// one instance shifted by 20 in x.
const std::string kPatterned =
    "PART(DOCNR(3) ITEMS(SKETCH(NAME(\"S\") " + kIdentity +
    " LOOP(LINE(POINT(0 0) POINT(10 0)) LINE(POINT(10 0) POINT(10 10)) LINE(POINT(10 10) "
    "POINT(0 10)) LINE(POINT(0 10) POINT(0 0))))"
    " BASE(NAME(\"E\") TYP(EXTRUDE) USED(\"S\") PARAM(5 0 0) " +
    draws(cosSketch("e", "", "")) +
    ")"
    " FEATPATTERN(NAME(\"P\") FPBASEFEAT(NAME(\"E\") POINT3D(0 0 0)) FPSKETCH(" +
    kIdentity + " FPSKETCHPOINTS(POINT(20 0))))))";

// The part holds one cosmetic sketch, but the result has two, because the instance brings its own.
// The call goes through the general document view, so it also shows that a PART is passed on to
// the collection of its class.
TEST_F(m3dPartCCollectTest, aPartWithAPatternIsCollectedFromAnExpandedCopyAndStaysAsItIs) {
    metaObjectC tree = parsed(kPatterned);
    const std::string before = rendered(tree.getNodeHandle());
    metaObjKeyContainerC target(metaApi::newNamedNode(mzComStringC("OUT")), 1);
    m3dDocumentC(tree.getNodeHandle(), 0).collectCosmeticSketches(mat4x4d::identity(), target);
    ASSERT_EQ(countCosmeticSketchResults(target), 2) << "one per instance";
    // Row 3 holds the position: x is 0 for the sketch of E itself and 0 + 20 for that of the
    // instance. Copying e twice without moving it would give the right count but fail here.
    EXPECT_EQ(transformOf(getCosmeticSketchResult(target, 0).getNodeHandle()).m[3][0], 0.0);
    EXPECT_EQ(transformOf(getCosmeticSketchResult(target, 1).getNodeHandle()).m[3][0], 20.0)
        << "the instance's copy is where the instance is";
    for (int32_t i = 0; i < 2; ++i) {
        EXPECT_EQ(
            childText(getCosmeticSketchResult(target, i).getNodeHandle(), "COSSKETCHOWNERPARTNR"),
            "COSSKETCHOWNERPARTNR(3)");
    }
    // Unrolling the pattern replaces it by single features, which would be a lasting change to the
    // model; hence it is done on a copy and the part's text stays the same.
    EXPECT_EQ(rendered(tree.getNodeHandle()), before) << "the part keeps its pattern";
}

// A collection that expanded again for as long as it met a pattern would never finish on this
// part. Expansion is tried once, and what remains is then collected as it stands, so k appears a
// single time.
TEST_F(m3dPartCCollectTest, aPatternThatSurvivesTheExpansionIsCollectedOnce) {
    // The pattern names no base feature, so nothing unrolls it; the collection still ends.
    metaObjectC tree = parsed("PART(ITEMS(SKETCH(NAME(\"s\") " + draws(cosSketch("k", "", "")) +
                              ") FEATPATTERN(NAME(\"P\") FPBASEFEAT(NAME(\"missing\")))))");
    metaObjKeyContainerC target(metaApi::newNamedNode(mzComStringC("OUT")), 1);
    m3dPartC(tree.getNodeHandle(), 0).collectCosmeticSketches(mat4x4d::identity(), target);
    EXPECT_EQ(namesUnder(target), (std::vector<std::string>{"k"}));
}

// A part with a pattern is collected from an expanded copy, but its number is the part's own:
// a part without one gains the empty "DOCNR" itself, as a part without pattern does.
TEST_F(m3dPartCCollectTest, aPatternedPartWithoutNumberGainsItOnItself) {
    // The text to erase must match kPatterned exactly, with the space after it. If it were not
    // found, erase would get npos as its position and throw std::out_of_range, so a change to the
    // constant has to be repeated here.
    std::string text = kPatterned;
    text.erase(text.find("DOCNR(3) "), std::string("DOCNR(3) ").size());
    metaObjectC tree = parsed(text);
    metaObjKeyContainerC target(metaApi::newNamedNode(mzComStringC("OUT")), 1);
    m3dPartC(tree.getNodeHandle(), 0).collectCosmeticSketches(mat4x4d::identity(), target);
    // Both instances are needed first: a collection that found nothing would leave the part as it
    // is, and no DOCNR would appear.
    ASSERT_EQ(countCosmeticSketchResults(target), 2);
    // If the number were read from the expanded copy, the empty key would be created there and be
    // lost with it.
    EXPECT_EQ(childText(tree.getNodeHandle(), "DOCNR"), "DOCNR()");
}

} // namespace
