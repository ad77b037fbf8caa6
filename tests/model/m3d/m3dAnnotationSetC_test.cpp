// Tests of the queries by class-instance payload: annotations found by the exact class name of
// their payload, set by set in order; class references checked against a reference object; the
// string readers of payload and reference; and payloads that are empty, malformed or nested past
// the tree service's limit, which match nothing and break nothing.

#include "model/m3d/annotationPayload.h"
#include "model/m3d/m3dAnnotationSetC.h"
#include "model/m3d/m3dAnnotationSetsC.h"

#include "m3dTestSupport.h"
#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using m3dTestSupport::childTags;
using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;
using metaTestSupport::text;

using m3dAnnotationSetCTest = metaTreeTestC;

// The two payloads differ in their class name and in its capitals, so the tests can tell a
// comparison by exact letters from one that ignores case.
const char kColour[] =
    "RCCINS(NAME(\"SYS_FaceAttributeColor\") RCIPL(RCIPD(NAME(\"R\") VALUE(1))))";
const char kFaceText[] = "RCCINS(NAME(\"sys_faceattributetext\") RCIPL(RCIPS(NAME(\"text\")"
                         " VALUE(\"M8\"))))";

// Writes the payload text into the FACD of the index-th child of the set.
void setPayload(metaTreePtrT set, int32_t index, const std::string& payload) {
    // The payload goes in as one string and not as nodes of this tree, so a truncated or too
    // deeply nested text can be stored as well; it is parsed when a query reads it. The index
    // counts from 0 and must name an existing child.
    m3dAnnotationC(metaObjectC(set, 0).childAtPosition(index), 0).setFacdString(text(payload));
}

// The positions of the found annotations among the children of their parent.
std::vector<int32_t> positionsOf(const pageMemC<m3dAnnotationC>& found) {
    // Found annotations are told apart by their place in the tree, because several can carry the
    // same payload.
    std::vector<int32_t> positions;
    for (uint64_t i = 0; i < found.count(); ++i) {
        const metaTreePtrT node = found.at(i).getNodeHandle();
        int32_t position = 0;
        // Counts the siblings in front of the node, so the first child gives 0 and the third gives
        // 2. The walk ends because the node is among its own parent's children.
        for (metaTreePtrT child = metaApi::getFirstChild(metaApi::getParent(node)); child != node;
             child = metaApi::getNext(child)) {
            ++position;
        }
        positions.push_back(position);
    }
    return positions;
}

// Instances nested the given number of levels deep: RCCINS(RCCINS(...)).
std::string nestedInstances(int32_t depth) {
    std::string nested;
    for (int32_t i = 0; i < depth; ++i) {
        nested += "RCCINS(";
    }
    // As many closing brackets as opened ones: depth 2 gives RCCINS(RCCINS()). The text is thus
    // well formed at any depth, and depth alone can make the service refuse it.
    return nested + std::string(static_cast<size_t>(depth), ')');
}

// A class reference with the given string properties (each "NAME" "VALUE" pair).
std::string classReference(const std::string& properties) {
    return "RCCINS(NAME(\"ECLASSREF\") RCIPL(" + properties + "))";
}

std::string stringProperty(const char* name, const char* value) {
    // The space at the end separates properties that are joined with +. Name and value are
    // inserted without escaping, so neither may contain a quote.
    return std::string("RCIPS(NAME(\"") + name + "\") VALUE(\"" + value + "\")) ";
}

// Four annotations, of which the last gets no payload. The result keeps the order of the children,
// and a name in other capitals finds nothing.
TEST_F(m3dAnnotationSetCTest, findByFacdNameComparesTheClassNameExactlyInOrder) {
    metaObjectC tree = parsed("ANNOTATIONSETFACE(ANNOTATIONFACE() ANNOTATIONFACE()"
                              " ANNOTATIONFACE() ANNOTATIONFACE())");
    setPayload(tree.getNodeHandle(), 0, kColour);
    setPayload(tree.getNodeHandle(), 1, kFaceText);
    setPayload(tree.getNodeHandle(), 2, kColour);
    const m3dAnnotationSetC set(tree.getNodeHandle(), 0);

    EXPECT_EQ(positionsOf(set.findByFacdName("SYS_FaceAttributeColor")),
              (std::vector<int32_t>{0, 2}));
    EXPECT_TRUE(set.findByFacdName("sys_faceattributecolor").isEmpty()) << "case-sensitive";
    EXPECT_EQ(positionsOf(set.findByFacdName("sys_faceattributetext")), (std::vector<int32_t>{1}));
    EXPECT_TRUE(set.findByFacdName("").isEmpty()) << "an empty FACD matches not even \"\"";
    // The query is made on a const set and still changes the tree: looking for the payload of the
    // fourth annotation leaves an empty FACD under it.
    EXPECT_EQ(childTags(metaObjectC(tree.getNodeHandle(), 0).childAtPosition(3)),
              (std::vector<std::string>{"FACD"}))
        << "reading adds an empty FACD where it was missing";
    EXPECT_TRUE(m3dAnnotationSetC().findByFacdName("SYS_FaceAttributeColor").isEmpty());
}

// The edge set between the other two carries a different class, so it adds nothing but must not
// end the search. Within the feature set the match is the second child, after one without payload.
TEST_F(m3dAnnotationSetCTest, theSetListConcatenatesInSetOrder) {
    metaObjectC tree = parsed("ANNOTATIONSETS(ANNOTATIONSETFACE(ANNOTATIONFACE(POINT3D(1 1 1)))"
                              " ANNOTATIONSETEDGE(ANNOTATIONEDGE())"
                              " ANNOTATIONSETFEAT(ANNOTATIONFEAT() ANNOTATIONFEAT()))");
    const metaObjectC sets(tree.getNodeHandle(), 0);
    setPayload(sets.childAtPosition(0), 0, kColour);
    setPayload(sets.childAtPosition(1), 0, kFaceText);
    setPayload(sets.childAtPosition(2), 1, kColour);
    const pageMemC<m3dAnnotationC> found =
        m3dAnnotationSetsC(tree.getNodeHandle(), 0).findByFacdName("SYS_FaceAttributeColor");
    ASSERT_EQ(found.count(), 2u);
    EXPECT_EQ(metaApi::getParent(found.at(0).getNodeHandle()), sets.childAtPosition(0))
        << "the face set's first";
    EXPECT_EQ(found.at(1).getNodeHandle(),
              metaObjectC(sets.childAtPosition(2), 0).childAtPosition(1));
}

// An annotation matches when its payload is of class ECLASSREF, its CLASSNAME equals the name
// asked for, and its CLASSID and INSTID equal those of the reference. A missing CLASSNAME counts
// as an empty one, so it matches when \"\" is asked for. Properties held by a base instance count
// like the instance's own.
TEST_F(m3dAnnotationSetCTest, findClassReferencesMatchesClassAndInstance) {
    const std::string qtrI1 =
        classReference(stringProperty("CLASSNAME", "qtr") + stringProperty("CLASSID", "c1") +
                       stringProperty("INSTID", "i1"));
    struct caseS {
        const char* label;
        std::string payload;
        const char* className;
        // Whether the set's single annotation is expected in the result.
        bool found;
    };
    const caseS cases[] = {
        {"class, id and instance match", qtrI1, "qtr", true},
        {"another instance id",
         classReference(stringProperty("CLASSNAME", "qtr") + stringProperty("CLASSID", "c1") +
                        stringProperty("INSTID", "i2")),
         "qtr", false},
        {"another class name asked", qtrI1, "QTR", false},
        {"without CLASSNAME, asked for qtr",
         classReference(stringProperty("CLASSID", "c1") + stringProperty("INSTID", "i1")), "qtr",
         false},
        {"without CLASSNAME, asked for \"\"",
         classReference(stringProperty("CLASSID", "c1") + stringProperty("INSTID", "i1")), "",
         true},
        {"another class of payload", std::string(kColour), "", false},
        {"the properties in a base instance",
         "RCCINS(NAME(\"ECLASSREF\") RCCIBC(RCCINS(NAME(\"base\") RCIPL(" +
             stringProperty("CLASSNAME", "qtr") + stringProperty("CLASSID", "c1") +
             stringProperty("INSTID", "i1") + "))))",
         "qtr", true},
    };
    for (const caseS& c : cases) {
        // Both trees are parsed anew for each case, since a query can add missing children to the
        // annotation and to the reference; reused trees would carry that over.
        metaObjectC tree = parsed("ANNOTATIONSETFACE(ANNOTATIONFACE())");
        metaObjectC reference = parsed("DOCCLASSIFYIDINFO(CLASSID(\"c1\") INSTID(\"i1\"))");
        setPayload(tree.getNodeHandle(), 0, c.payload);
        const pageMemC<m3dAnnotationC> found =
            m3dAnnotationSetC(tree.getNodeHandle(), 0).findClassReferences(c.className, reference);
        EXPECT_EQ(found.count(), c.found ? 1u : 0u) << c.label;
    }
}

// The order of the tests shows in what they leave behind, since reading an absent child of the
// reference adds it empty. With no class reference in the set the reference stays bare; with one,
// CLASSID appears, and since \"other\" differs from the empty id the search stops before INSTID,
// which would otherwise appear too.
TEST_F(m3dAnnotationSetCTest, theReferenceIsReadOnlyForACandidate) {
    metaObjectC tree = parsed("ANNOTATIONSETFACE(ANNOTATIONFACE() ANNOTATIONFACE())");
    setPayload(tree.getNodeHandle(), 0, kColour);
    metaObjectC reference = parsed("DOCCLASSIFYIDINFO()");
    const m3dAnnotationSetC set(tree.getNodeHandle(), 0);
    EXPECT_TRUE(set.findClassReferences("qtr", reference).isEmpty());
    EXPECT_EQ(rendered(reference.getNodeHandle()), "DOCCLASSIFYIDINFO()")
        << "no annotation came past the class test";

    setPayload(
        tree.getNodeHandle(), 1,
        classReference(stringProperty("CLASSNAME", "qtr") + stringProperty("CLASSID", "other")));
    EXPECT_TRUE(set.findClassReferences("qtr", reference).isEmpty());
    EXPECT_EQ(rendered(reference.getNodeHandle()), "DOCCLASSIFYIDINFO(CLASSID())")
        << "the id test reads CLASSID; the instance test is never reached";
}

// Unusable payloads have to be passed over without a match or a failure. Several rows ask for
// \"\", because a payload that could not be read would match there if it were treated as having an
// empty name.
TEST_F(m3dAnnotationSetCTest, emptyMalformedAndTooDeepPayloadsMatchNothing) {
    // The two depths lie on either side of the service's limit: 10,000 levels are still accepted,
    // one more is refused. The accepted one fails to match because no level has a NAME.
    const std::string atTheLimit = nestedInstances(10000);
    const std::string pastTheLimit = nestedInstances(10001);
    struct caseS {
        const char* label;
        std::string payload;
        const char* className;
    };
    const caseS cases[] = {
        {"truncated", "RCCINS {", "RCCINS"},
        {"an open bracket left", "RCCINS(NAME(\"SYS_FaceAttributeColor\")", ""},
        {"empty, asked for \"\"", "", ""},
        {"nested 10,000 levels deep", atTheLimit, "SYS_FaceAttributeColor"},
        {"nested past the service's limit, asked for \"\"", pastTheLimit, ""},
    };
    for (const caseS& c : cases) {
        metaObjectC tree = parsed("ANNOTATIONSETFEAT(ANNOTATIONFEAT())");
        setPayload(tree.getNodeHandle(), 0, c.payload);
        const m3dAnnotationSetC set(tree.getNodeHandle(), 0);
        EXPECT_TRUE(set.findByFacdName(c.className).isEmpty()) << c.label;
        // The same payload also goes through the second query, with a reference that has neither
        // id, so that missing ids on both sides can't pass for equal ones.
        metaObjectC reference = parsed("DOCCLASSIFYIDINFO()");
        EXPECT_TRUE(set.findClassReferences(c.className, reference).isEmpty()) << c.label;
    }
}

// The readers share one pattern: they return the string of a named child and, where a pointer is
// given, report in it whether there was one.
TEST_F(m3dAnnotationSetCTest, theStringReadersReadTheirChildren) {
    metaObjectC tree = parsed("X(NAME(\"n\") CLASSID(\"c\") INSTID(\"i\") VALUE(\"v\"))");
    int32_t found = 0;
    EXPECT_EQ(getObjectName(tree, &found).toUtf8(), "n");
    EXPECT_EQ(found, 1);
    EXPECT_EQ(getClassIdString(tree).toUtf8(), "c");
    EXPECT_EQ(getInstIdString(tree).toUtf8(), "i");
    EXPECT_EQ(getValueString(tree).toUtf8(), "v");

    metaObjectC numbers = parsed("X(VALUE(3))");
    // The flag still holds 1 from the first read, so the 0 below shows that the reader clears it
    // and doesn't just leave it alone on failure.
    EXPECT_EQ(getValueString(numbers, &found).toUtf8(), "");
    EXPECT_EQ(found, 0) << "a number is no string";
    EXPECT_EQ(getObjectName(numbers).toUtf8(), "");
    // The two failures differ in their effect: a VALUE of the wrong type is left as it is, while a
    // NAME that is absent is created empty.
    EXPECT_EQ(rendered(numbers.getNodeHandle()), "X(VALUE(3) NAME())") << "NAME is appended";
    metaObjectC none;
    EXPECT_EQ(getObjectName(none, &found).toUtf8(), "");
    EXPECT_EQ(found, 0);
}

} // namespace
