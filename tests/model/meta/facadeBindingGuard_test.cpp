// Tests of the façade lifecycle: a model class built from two façade parts over one shared node
// handle binds its node once and releases it once; assigning containers empties their caches;
// the binding guard points a façade back at its node after one call, also when it throws.

#include "model/meta/facadeBindingGuard.h"

#include "model/meta/metaObjKeyContainerC.h"
#include "model/meta/metaObjectC.h"
#include "model/meta/metaTreeApi.h"

#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using metaTestSupport::liveNodes;
using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::text;

// Two façade parts, each a metaObjectC of its own, as a document is a geometry part and a
// document part at once.
class geometryPartC : public metaObjectC {
public:
    geometryPartC() = default;
    geometryPartC(metaTreePtrT node, int32_t owns) : metaObjectC(node, owns) {}
};

class documentPartC : public metaObjectC {
public:
    documentPartC() = default;
    documentPartC(metaTreePtrT node, int32_t owns) : metaObjectC(node, owns) {}
};

class twoPartFacadeC : public geometryPartC, public documentPartC {
public:
    twoPartFacadeC() = default;
    // The first part binds the node; the second is built over another node to show it never
    // takes the binding over.
    twoPartFacadeC(metaTreePtrT node, int32_t owns, metaTreePtrT secondNode)
        : metaObjectVirtualDataBaseC(node, owns), geometryPartC(node, owns),
          documentPartC(secondNode, 1) {}
};

using facadeLifecycleTest = metaTreeTestC;

TEST_F(facadeLifecycleTest, aTwoPartFacadeBuiltOwningReleasesItsNodeOnce) {
    metaObjectC other = parsed("OTHER()");
    const int64_t before = liveNodes();
    const metaTreePtrT node = metaApi::parseText(text("DOC(NAME(\"d\") ITEMS(A B))"));
    {
        twoPartFacadeC document(node, 1, other.getNodeHandle());
        EXPECT_EQ(document.getNodeHandle(), node);
        EXPECT_TRUE(document.owns());
        EXPECT_EQ(static_cast<documentPartC&>(document).getNodeHandle(), node)
            << "both parts share the one handle; the second never rebinds";
        EXPECT_EQ(static_cast<geometryPartC&>(document).childCount(), 2);
    }
    EXPECT_EQ(liveNodes(), before) << "the owned tree is released, exactly once";
    EXPECT_NE(other.hasNode(), 0);
    EXPECT_EQ(metaApi::getTag(other.getNodeHandle()).toUtf8(), "OTHER") << "never released";

    twoPartFacadeC copy;
    {
        twoPartFacadeC viewing(other.getNodeHandle(), 0, 0);
        copy = viewing;
    }
    EXPECT_EQ(copy.getNodeHandle(), other.getNodeHandle());
    EXPECT_FALSE(copy.owns());
}

TEST_F(facadeLifecycleTest, assigningAContainerEmptiesItsCache) {
    metaObjectC first = parsed("L(A(1) A(2) A(3))");
    metaObjectC second = parsed("L(A(7))");
    metaObjKeyContainerC target(first.getNodeHandle(), 0);
    ASSERT_EQ(target.countByKey(text("A")), 3);
    const metaObjKeyContainerC source(second.getNodeHandle(), 0);
    target = source;
    EXPECT_EQ(target.childCache().cachedCount(), 0);
    EXPECT_EQ(target.getNodeHandle(), second.getNodeHandle());
    EXPECT_EQ(target.countByKey(text("A")), 1) << "the next lookup reads the new node";
}

TEST_F(facadeLifecycleTest, theBindingGuardRestoresTheFacadeAfterOneCall) {
    metaObjectC tree = parsed("A(B() C())");
    const metaTreePtrT b = tree.childNamedAt(text("B"));
    const metaTreePtrT c = tree.childNamedAt(text("C"));
    metaObjectC prototype(b, 0);
    {
        facadeBindingGuard guard = bindFacadeToNode(prototype, c);
        EXPECT_TRUE(guard.isArmed());
        EXPECT_EQ(prototype.getNodeHandle(), c);
        EXPECT_FALSE(prototype.owns());
    }
    EXPECT_EQ(prototype.getNodeHandle(), b);

    try {
        facadeBindingGuard guard = bindFacadeToNode(prototype, c);
        throw std::runtime_error("the call failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(prototype.getNodeHandle(), b) << "restored while the exception unwound";

    facadeBindingGuard early = bindFacadeToNode(prototype, c);
    early.restore();
    prototype.bindNode(c, 0);
    early.restore(); // once only: the later binding stays
    EXPECT_EQ(prototype.getNodeHandle(), c);
    facadeBindingGuard unarmed;
    facadeBindingGuard nothing(nullptr, c);
    EXPECT_FALSE(nothing.isArmed());
}

TEST_F(facadeLifecycleTest, theBindingGuardKeepsAnOwnedNode) {
    const int64_t before = liveNodes();
    {
        metaObjectC owner = metaObjectC::createKeyNode(text("OWNED"), 1);
        metaObjectC tree = parsed("X()");
        const metaTreePtrT owned = owner.getNodeHandle();
        {
            facadeBindingGuard guard = bindFacadeToNode(owner, tree.getNodeHandle());
            EXPECT_EQ(metaApi::getTag(owned).toUtf8(), "OWNED") << "not released while away";
        }
        EXPECT_EQ(owner.getNodeHandle(), owned);
        EXPECT_TRUE(owner.owns());
    }
    EXPECT_EQ(liveNodes(), before) << "and released once with its owner";
}

} // namespace
