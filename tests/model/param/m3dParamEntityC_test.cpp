// Tests of the parametric entity base: the document an entity belongs to, found from its parent
// up by the exact tag "PDOC".

#include "model/param/m3dParamDocumentC.h"

#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::text;

// The index-th node in document order whose tag is the key, searched below the root.
metaTreePtrT nodeTagged(metaTreePtrT root, const char* key, int32_t index) {
    std::vector<metaTreePtrT> pending{root};
    int32_t seen = 0;
    while (!pending.empty()) {
        const metaTreePtrT node = pending.front();
        pending.erase(pending.begin());
        if (metaApi::isNameNode(node) && metaApi::getTag(node) == text(key) && seen++ == index) {
            return node;
        }
        std::vector<metaTreePtrT> children;
        for (metaTreePtrT c = metaApi::getFirstChild(node); c != 0; c = metaApi::getNext(c)) {
            children.push_back(c);
        }
        pending.insert(pending.begin(), children.begin(), children.end());
    }
    return 0;
}

using m3dParamEntityCTest = metaTreeTestC;

TEST_F(m3dParamEntityCTest, anEntityBelongsToTheNearestDocumentAbove) {
    metaObjectC tree = parsed("ROOT(PDOC(NAME(\"outer\") PLOCS(PLOC(NAME(\"a\")) "
                              "PDOC(NAME(\"inner\") PLOCS(PLOC(NAME(\"b\")))))) "
                              "PLOC(NAME(\"c\")) pdoc(PLOCS(PLOC(NAME(\"d\")))))");
    const metaTreePtrT outer = nodeTagged(tree.getNodeHandle(), "PDOC", 0);
    const metaTreePtrT inner = nodeTagged(tree.getNodeHandle(), "PDOC", 1);
    struct caseS {
        const char* label;
        metaTreePtrT entity;
        metaTreePtrT expected;
    };
    const caseS cases[] = {
        {"under a collection", nodeTagged(tree.getNodeHandle(), "PLOC", 0), outer},
        {"under two documents: the nearer", nodeTagged(tree.getNodeHandle(), "PLOC", 1), inner},
        {"outside any document", nodeTagged(tree.getNodeHandle(), "PLOC", 2), 0},
        {"under a lower-case pdoc", nodeTagged(tree.getNodeHandle(), "PLOC", 3), 0},
        {"a document inside another", inner, outer},
        {"the outermost document", outer, 0},
    };
    for (const caseS& c : cases) {
        ASSERT_NE(c.entity, 0u) << c.label;
        EXPECT_EQ(m3dParamLocationC(c.entity, 0).ownerDocument().getNodeHandle(), c.expected)
            << c.label;
    }
    EXPECT_EQ(m3dParamLocationC().ownerDocument().hasNode(), 0);
}

} // namespace
