// Paged lists of counted proxy pointers: pages of eight, copies that hold their own references,
// the two conversions from and to variant arrays with null elements kept in place, and
// destruction that releases every element once and leaves an empty list.

#include "proxies/cadGeometryVBST.h"
#include "proxies/proxyList.h"

#include <gtest/gtest.h>

#include <vector>

#include "modelTestObjects.h"
#include "proxyTestObjects.h"
#include "scriptDouble.h"

namespace proxiesTest {
namespace {

using proxyList = proxiesFixtureC;
using edgeListT = kcp::proxyListT<kcp::cadEdgeC>;

// The references an object holds now (one is the caller's own pointer).
uint32_t referencesOf(proxyObjectC* object) {
    // AddRef answers the count after its own increment, so one is taken off again at the end. For
    // an object held only by the vector, AddRef gives 2, Release brings it back to 1, and 1 is
    // returned. The caller must hold a reference of its own, or the Release here would be the last
    // one and end the object.
    const uint32_t count = object->AddRef();
    object->Release();
    return count - 1;
}

// n native arc edges, each held once by the vector.
std::vector<ProxyPtrT<testArcEdgeC>> edges(int n) {
    std::vector<ProxyPtrT<testArcEdgeC>> made;
    for (int i = 0; i < n; ++i) {
        // The pointer in the vector is the object's sole holder. That makes 1 the baseline to
        // which the tests expect each count to return once lists, copies and arrays are gone.
        made.emplace_back(new testArcEdgeC);
    }
    return made;
}

// Fills the list by appending, which opens a page when an element needs it. Eight appended
// elements therefore take one page, whereas a copy or a resize to 8 takes two.
edgeListT listOf(const std::vector<ProxyPtrT<testArcEdgeC>>& objects) {
    edgeListT list;
    for (const ProxyPtrT<testArcEdgeC>& object : objects) {
        kcp::appendProxyList<kcp::cadEdgeC>(list, object);
    }
    return list;
}

TEST_F(proxyList, copiesHaveCountBy8PlusOnePagesAndTheirOwnReferences) {
    struct caseS {
        int m_count;
        uint64_t m_pages;
    };
    // The expected pages are count / 8 + 1 in whole numbers, with 0 for an empty list: 7 / 8 + 1 =
    // 1, 8 / 8 + 1 = 2, 17 / 8 + 1 = 3. The counts 7, 8 and 9 surround the page boundary.
    for (const caseS c : {caseS{0, 0}, caseS{7, 1}, caseS{8, 2}, caseS{9, 2}, caseS{17, 3}}) {
        // Declared outside the inner block so that the objects outlive both lists and their counts
        // can still be read afterwards.
        const auto objects = edges(c.m_count);
        {
            const edgeListT list = listOf(objects);
            const edgeListT copy = kcp::copyProxyList(list);
            EXPECT_EQ(copy.count(), uint64_t(c.m_count)) << c.m_count;
            EXPECT_EQ(copy.blockCount(), c.m_pages) << c.m_count;
            for (int i = 0; i < c.m_count; ++i) {
                // Both lists point at the same objects: a copy duplicates the references, not the
                // edges.
                EXPECT_EQ(copy.at(uint64_t(i)).get(), objects[size_t(i)].get()) << i;
                EXPECT_EQ(referencesOf(objects[size_t(i)].get()), 3U) << "vector, list, copy";
            }
        }
        // Both lists have left their scope here. A count above 1 would be a reference they failed
        // to give back.
        for (const auto& object : objects) {
            EXPECT_EQ(referencesOf(object.get()), 1U) << c.m_count << ": list and copy released";
        }
    }
}

// Setting a count adds count / 8 + 1 pages of null references, a count of 0 none at all; a
// plain copy of an empty list allocates nothing either.
TEST_F(proxyList, aCountAddsPagesOfNullReferencesAndZeroAllocatesNothing) {
    struct caseS {
        uint64_t m_count;
        uint64_t m_pages;
    };
    // With 3 the expected pages are 3 / 8 + 1 = 1, with 8 they are 2, although eight references
    // would fit into one page.
    for (const caseS c : {caseS{0, 0}, caseS{3, 1}, caseS{7, 1}, caseS{8, 2}, caseS{9, 2}}) {
        edgeListT list;
        list.resize(c.m_count);
        EXPECT_EQ(list.count(), c.m_count) << c.m_count;
        EXPECT_EQ(list.blockCount(), c.m_pages) << c.m_count;
        for (uint64_t i = 0; i < c.m_count; ++i) {
            EXPECT_FALSE(list.at(i)) << c.m_count << ", element " << i;
        }
        // Uses the copy constructor, where the test above goes through copyProxyList; both must
        // lead to the same number of pages.
        const edgeListT copy(list);
        EXPECT_EQ(copy.blockCount(), c.m_pages) << c.m_count << ": the copy";
    }
}

TEST_F(proxyList, theNinthElementOpensTheSecondPage) {
    const auto objects = edges(9);
    // The braces build a temporary vector from the first eight pointers. It is gone after this
    // statement, and the edges stay alive through objects and the list.
    edgeListT list = listOf({objects.begin(), objects.begin() + 8});
    EXPECT_EQ(list.blockCount(), 1U);
    kcp::appendProxyList<kcp::cadEdgeC>(list, objects[8]);
    // Index 8 falls on page 8 / 8 = 1 at slot 8 % 8 = 0, so this append is the first that needs a
    // second page.
    EXPECT_EQ(list.blockCount(), 2U);
    EXPECT_EQ(list.at(8).get(), objects[8].get()) << "page 1, slot 0";
}

TEST_F(proxyList, destroyedListsAreEmptyAndCanBeFilledAgain) {
    // Ten elements spread over two pages, so destroy has to release a full page and a partly
    // filled one.
    const auto objects = edges(10);
    {
        edgeListT list = listOf(objects);
        list.destroy();
        EXPECT_EQ(list.count(), 0U) << "a destroyed list reports no elements";
        EXPECT_EQ(list.blockCount(), 0U);
        // Checked while the list is still in scope: destroy itself must release the elements, not
        // the destructor later.
        for (const auto& object : objects) {
            EXPECT_EQ(referencesOf(object.get()), 1U);
        }
        kcp::appendProxyList<kcp::cadEdgeC>(list, objects[3]);
        ASSERT_EQ(list.count(), 1U);
        EXPECT_EQ(list.at(0).get(), objects[3].get());
        EXPECT_EQ(referencesOf(objects[3].get()), 2U);
        list.destroy();
        list.destroy(); // a second destroy of an empty list releases nothing more
        EXPECT_EQ(referencesOf(objects[3].get()), 1U);
        // Left in the list on purpose, so that the destructor has an element to release after two
        // explicit destroys. The loop below checks it.
        kcp::appendProxyList<kcp::cadEdgeC>(list, objects[4]);
    }
    for (const auto& object : objects) {
        EXPECT_EQ(referencesOf(object.get()), 1U) << "the reused list released its element once";
    }
}

TEST_F(proxyList, nullElementsKeepTheirPlaceBothWays) {
    const auto objects = edges(2);
    {
        edgeListT list;
        kcp::appendProxyList<kcp::cadEdgeC>(list, objects[0]);
        // A null pointer is appended like an element and takes index 1, so the list counts 3 and
        // not 2.
        kcp::appendProxyList<kcp::cadEdgeC>(list, ProxyPtrT<kcp::cadEdgeC>());
        kcp::appendProxyList<kcp::cadEdgeC>(list, objects[1]);
        const mzComVariantArrayC array = kcp::proxyListToArray<kcp::cadEdgeC>(list);
        ASSERT_EQ(array.count(), 3);
        EXPECT_EQ(kcp::variantToEdge(array[0]).get(), objects[0].get());
        EXPECT_TRUE(array[1].isEmpty());
        EXPECT_EQ(kcp::variantToEdge(array[2]).get(), objects[1].get());
        // The converter receives each element and its index; this one has no use for the index.
        // The null entry must come back at index 1, not close up the list.
        const edgeListT back =
            kcp::arrayToProxyList<kcp::cadEdgeC>(array, [](const mzComVariantC& element, int32_t) {
                return kcp::variantToEdge(element);
            });
        ASSERT_EQ(back.count(), 3U);
        EXPECT_EQ(back.at(0).get(), objects[0].get());
        EXPECT_FALSE(back.at(1));
        EXPECT_EQ(back.at(2).get(), objects[1].get());
    }
    for (const auto& object : objects) {
        EXPECT_EQ(referencesOf(object.get()), 1U) << "list, array and the list back released";
    }

    // A script collection's array with an empty element gives a null entry in place.
    testSupport::scriptDoubleC edge;
    // The type name the double answers selects the wrapper's class: "cadLineEdgeC" comes back
    // below as the class name of element 0.
    edge.reply(u"GetEdgeType", u"cadLineEdgeC");
    testSupport::scriptDoubleC collection;
    collection.reply(u"GetEdges", std::vector<kivocat::variantC>{edge.value(), kivocat::variantC(),
                                                                 edge.value()});
    const ProxyPtrT<kcp::cadGeometryC> wrapped(
        new kcp::cadGeometryVBST<kcp::cadGeometryC>(mzIDispatchC(collection.object())));
    const edgeListT fromScript = wrapped->GetEdges();
    ASSERT_EQ(fromScript.count(), 3U);
    EXPECT_EQ(std::string(fromScript.at(0)->classInfo()->m_className), "cadLineEdgeC");
    EXPECT_FALSE(fromScript.at(1));
    // The wrapper hands back the very object the script gave, so identity survives the trip
    // through the list.
    EXPECT_EQ(fromScript.at(2)->getScriptObject().get(), edge.object());
}

TEST_F(proxyList, itemsTheWrapRefusesBecomeNullEntriesInPlace) {
    testSupport::scriptDoubleC vertex;
    vertex.reply(u"GetGeometryItemType", u"cadVertexC");
    testSupport::scriptDoubleC stranger;
    // The wrap knows no geometry item under this type name, which makes the item in the middle the
    // refused one.
    stranger.reply(u"GetGeometryItemType", u"cadSolidC");
    testSupport::scriptDoubleC collection;
    collection.reply(u"GetItems", std::vector<kivocat::variantC>{vertex.value(), stranger.value(),
                                                                 vertex.value()});
    const ProxyPtrT<kcp::cadGeometryC> wrapped(
        new kcp::cadGeometryVBST<kcp::cadGeometryC>(mzIDispatchC(collection.object())));
    const kcp::proxyListT<kcp::cadGeometryItemC> items = wrapped->GetItems();
    ASSERT_EQ(items.count(), 3U);
    EXPECT_EQ(std::string(items.at(0)->classInfo()->m_className), "cadVertexC");
    EXPECT_FALSE(items.at(1)) << "an item of no known kind: a null entry";
    EXPECT_EQ(items.at(2)->getScriptObject().get(), vertex.object());

    // On the way back the refused item becomes an empty variant in its old place, while its
    // neighbours give their original script objects.
    const mzComVariantArrayC back = kcp::proxyListToArray<kcp::cadGeometryItemC>(items);
    ASSERT_EQ(back.count(), 3);
    EXPECT_FALSE(back[0].isEmpty());
    EXPECT_TRUE(back[1].isEmpty());
    EXPECT_EQ(kcp::variantToDispatch(back[2]).get(), vertex.object());
}

TEST_F(proxyList, aNativeListReachesTheScriptAsAnArrayInOrder) {
    // Nine edges reach into the second page, so the order is also checked across a page boundary.
    const auto objects = edges(9);
    const ProxyPtrT<testFeatureGeometryC> geometry(new testFeatureGeometryC);
    geometry->m_edges = listOf(objects);
    {
        // The call result and the array hold references of their own. The block ends them before
        // the counts are read below.
        const callS call = callByName(geometry->getScriptObject(), "GetEdges", arrayOf({}));
        ASSERT_EQ(call.m_status, 0U) << describe(call.m_error);
        mzComVariantArrayC array;
        ASSERT_EQ(call.m_result.getArray(&array), 0U);
        ASSERT_EQ(array.count(), 9);
        for (int32_t i = 0; i < 9; ++i) {
            EXPECT_EQ(kcp::variantToEdge(array[i]).get(), objects[size_t(i)].get()) << i;
        }
    }
    // The geometry lives until the end of the test and its list holds each edge, so the list is
    // emptied by hand before counting.
    geometry->m_edges.destroy();
    for (const auto& object : objects) {
        EXPECT_EQ(referencesOf(object.get()), 1U) << "the stub's list is destroyed";
    }
}

} // namespace
} // namespace proxiesTest
