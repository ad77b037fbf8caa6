// Tests of the standard children of a 3D document: each "has" test only looks, each "get"
// appends the missing child once, as the last child, and later calls answer the same node.

#include "model/m3d/m3dBoundingBoxC.h"
#include "model/m3d/m3dConnectionsC.h"
#include "model/m3d/m3dDocumentC.h"

#include "model/m2d/mDocumentAttrC.h"

#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;

using m3dDocumentCChildrenTest = metaTreeTestC;

TEST_F(m3dDocumentCChildrenTest, hasNeverCreatesAndGetCreatesOnceAtTheEnd) {
    // Each row ties a tag to the test and the getter for that child, so one loop can check the
    // same contract for all of them. A new standard child needs just another row.
    struct caseS {
        const char* key;
        std::function<bool(m3dDocumentC&)> has;
        std::function<metaTreePtrT(m3dDocumentC&)> get;
    };
    const caseS cases[] = {
        {"CONNECT", [](m3dDocumentC& d) { return d.hasConnections(); },
         [](m3dDocumentC& d) { return d.getConnections().getNodeHandle(); }},
        {"BBOX3D", [](m3dDocumentC& d) { return d.hasBoundingBox(); },
         [](m3dDocumentC& d) { return d.getBoundingBox().getNodeHandle(); }},
        {"GEOMREPS", [](m3dDocumentC& d) { return d.hasGeomRepresentations(); },
         [](m3dDocumentC& d) { return d.getGeomRepresentations().getNodeHandle(); }},
    };
    for (const caseS& c : cases) {
        metaObjectC tree = parsed("PART(NAME(\"p\"))");
        m3dDocumentC part(tree.getNodeHandle(), 0);
        // The test has to come before the getter, because the getter appends the child. The
        // unchanged text then shows that looking alone wrote nothing.
        EXPECT_FALSE(c.has(part)) << c.key;
        EXPECT_EQ(rendered(tree.getNodeHandle()), "PART(NAME(\"p\"))") << c.key;
        const metaTreePtrT child = c.get(part);
        EXPECT_EQ(rendered(tree.getNodeHandle()), "PART(NAME(\"p\") " + std::string(c.key) + "())")
            << c.key;
        EXPECT_TRUE(c.has(part)) << c.key;
        // The second call has to find the child made by the first. Together with the count of two,
        // NAME and the new child, this rules out a second copy.
        EXPECT_EQ(c.get(part), child) << c.key << ": the same child again";
        EXPECT_EQ(tree.childCount(), 2) << c.key;

        m3dDocumentC empty;
        EXPECT_FALSE(c.has(empty)) << c.key;
        // An empty view has no node to append to, so the getter answers the handle 0.
        EXPECT_EQ(c.get(empty), 0u) << c.key << ": an empty view creates nothing";
    }
}

TEST_F(m3dDocumentCChildrenTest, theGettersViewTheFirstChildWithoutOwningIt) {
    // The second CONNECT is empty, so the count of one point below also shows that the first was
    // taken.
    metaObjectC tree = parsed("ASSEMBLY(CONNECT(CONNPOINT(NAME(\"a\"))) CONNECT())");
    m3dDocumentC assembly(tree.getNodeHandle(), 0);
    const m3dConnectionsC points = assembly.getConnections();
    EXPECT_EQ(points.getNodeHandle(), tree.childAtPosition(0));
    EXPECT_FALSE(points.owns());
    EXPECT_EQ(points.countConnPoints(), 1);
}

TEST_F(m3dDocumentCChildrenTest, theNamePrefixesAreTheTextsOfDocNamePre) {
    metaObjectC tree = parsed("PARTATTR(DOCNAMEPRE(\"pre1\" \"pre2\"))");
    mDocumentAttrC attributes(tree.getNodeHandle(), 0);
    const pageMemC<mzComStringC> prefixes = attributes.getDocumentNamePrefix().allStrings();
    // An ASSERT, not an EXPECT, so the test ends here if the list is too short for the access at
    // index 1.
    ASSERT_EQ(prefixes.count(), 2u);
    EXPECT_EQ(prefixes.at(1).toUtf8(), "pre2");

    metaObjectC bare = parsed("PARTATTR()");
    // Counting goes through the getter, which appends the missing DOCNAMEPRE. The count is 0, but
    // the tree has changed.
    EXPECT_EQ(mDocumentAttrC(bare.getNodeHandle(), 0).getDocumentNamePrefix().count(), 0);
    EXPECT_EQ(rendered(bare.getNodeHandle()), "PARTATTR(DOCNAMEPRE())");
}

} // namespace
