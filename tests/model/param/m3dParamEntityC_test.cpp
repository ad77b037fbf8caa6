// Tests of the parametric entity base: the document an entity belongs to, found from its parent
// up by the exact tag "PDOC", and the dispatch of scale and transform to the class registered
// for an entity's keyword.

#include "model/param/m3dParamDocumentC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// An entity class whose scale fails, to show the binding of its prototype afterwards.
class throwingEntityC : public m3dParamEntityC {
public:
    int32_t scale(double /*factor*/) override { throw std::runtime_error("no scale"); }
};

} // namespace

template <> inline constexpr const char* metaObjectClassKeyword<throwingEntityC> = "PTHROWS";

namespace {

[[maybe_unused]] const bool kThrowingEntity =
    metaObjectInterfaceHelperC<throwingEntityC, m3dParamEntityC>::registerHelper<m3dParamEntityC>();

using metaTestSupport::rendered;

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

TEST_F(m3dParamEntityCTest, scaleReachesTheClassRegisteredAmongTheEntities) {
    struct caseS {
        const char* label;
        const char* tree;
        int32_t result;
        const char* after; // the tree afterwards
    };
    const caseS cases[] = {
        {"a part: registered among the models only", "PPART(PMODELIREFS(0))", 1,
         "PPART(PMODELIREFS(0))"},
        {"a model runs its own scale, which reads its instance list", "PMODEL()", 1,
         "PMODEL(PMODELIREFS())"},
        {"a classification has none of its own", "PCLASS(NAME(\"qtr\"))", 1,
         "PCLASS(NAME(\"qtr\"))"},
        {"an unknown keyword", "PWHAT(1)", 1, "PWHAT(1)"},
        {"an attribute walks its instances; values never scale",
         "PDOC(PATTRIS(PATTRI(VALUE(\"2\"))) PATTRS(PATTR(PATTRIREFS(0 0))))", 1,
         "PDOC(PATTRIS(PATTRI(VALUE(\"2\"))) PATTRS(PATTR(PATTRIREFS(0 0))))"},
        {"an attribute instance", "PATTRI(VALUE(\"2\"))", 1, "PATTRI(VALUE(\"2\"))"},
        {"an attachment", "PATTACH(IDENT(\"a\"))", 1, "PATTACH(IDENT(\"a\"))"},
        {"an attachment instance", "PATTACHI(PATTACHREF(0))", 1, "PATTACHI(PATTACHREF(0))"},
        {"a model instance outside a document: its lists name nothing to move",
         "PMODELI(PFEATIREFS(0))", 1, "PMODELI(PFEATIREFS(0) PANNOIREFS())"},
    };
    for (const caseS& c : cases) {
        metaObjectC tree = parsed(c.tree);
        // The entity is the root, or in a document the first entity of its second collection.
        metaTreePtrT node = tree.getNodeHandle();
        if (metaApi::getTag(node) == text("PDOC")) {
            node = metaApi::getFirstChild(metaApi::getNext(metaApi::getFirstChild(node)));
        }
        m3dParamEntityC entity(node, 0);
        EXPECT_EQ(entity.scale(2.0), c.result) << c.label;
        EXPECT_EQ(rendered(tree.getNodeHandle()), c.after) << c.label;
        EXPECT_EQ(entity.transform(matrixC4x4<double>()), c.result) << c.label;
    }
    metaObjectC classification = parsed("PCLASS()");
    EXPECT_EQ(m3dParamClassificationC(classification.getNodeHandle(), 0).scale(3.0), 1);
    EXPECT_EQ(rendered(classification.getNodeHandle()), "PCLASS()");
    EXPECT_EQ(m3dParamEntityC(classification.getNodeHandle(), 0).scale(0.0), 0)
        << "a factor that is not above 0 is refused";
    EXPECT_EQ(m3dParamEntityC().scale(2.0), 1);
}

TEST_F(m3dParamEntityCTest, anEntityViewsTheChildAtAPositionOfItsParent) {
    metaObjectC tree = parsed("PMODELS(PMODEL() PPART() PASM())");
    struct caseS {
        int32_t position;
        int32_t child; // -1: no node
    };
    const caseS cases[] = {{0, 0}, {2, 2}, {3, -1}, {-1, -1}};
    for (const caseS& c : cases) {
        const metaTreePtrT expected =
            c.child < 0 ? 0 : tree.childAtPosition(static_cast<uint32_t>(c.child));
        const m3dParamModelC model(tree, paramChildPositionS{c.position});
        EXPECT_EQ(model.getNodeHandle(), expected) << c.position;
        EXPECT_FALSE(model.owns()) << c.position;
    }
}

TEST_F(m3dParamEntityCTest, aDispatchedCallThatThrowsLeavesThePrototypeWhereItWas) {
    metaObjectC tree = parsed("ROOT(PTHROWS() PLOC())");
    const metaTreePtrT thrower = metaApi::getFirstChild(tree.getNodeHandle());
    const metaTreePtrT before = metaApi::getNext(thrower);
    metaObjectPrototypeLeaseC lease = entityPrototypeForKeyword(text("PTHROWS"));
    m3dParamEntityC* prototype = lease.as<m3dParamEntityC>();
    ASSERT_NE(prototype, nullptr);
    prototype->bindNode(before, 0);
    EXPECT_THROW(m3dParamEntityC(thrower, 0).scale(2.0), std::runtime_error);
    EXPECT_EQ(prototype->getNodeHandle(), before);
    prototype->bindNode(0, 0);

    const paramEntityFacadeS model = facadeOfEntityNode(before);
    EXPECT_NE(model.prototype.as<m3dParamLocationC>(), nullptr);
    EXPECT_EQ(model.node, before);
    EXPECT_EQ(facadeOfEntityNode(0).prototype.prototype(), nullptr);
    EXPECT_EQ(entityPrototypeForKeyword(text("PPART")).prototype(), nullptr);
}

} // namespace
