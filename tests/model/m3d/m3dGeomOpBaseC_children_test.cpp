// Tests of the child walk of the 3D model: every selected child is scaled or transformed through
// the class registered for its tag, children without class are skipped, the keyword filter
// selects exactly, and the walk keeps going along its siblings while the operations add nodes;
// and of the standard children every 3D object may carry (annotation sets, placement, name).

#include "model/m3d/m3dAnnotationSetsC.h"
#include "model/m3d/m3dGeomOpBaseC.h"

#include "model/meta/metaObjPoint3dC.h"
#include "model/meta/metaObjectInterfaceHelperC.h"

#include "m3dTestSupport.h"
#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// A test class whose scale leaves a "SEEN" mark under its node and appends an unregistered
// "GROWN" sibling behind the last child of its parent: the walk must visit each of these nodes
// once and still end.
class growingObjectC : public m3dGeomOpBaseC {
public:
    int32_t scale(double) override {
        (void)addNamedChild(mzComStringC("SEEN"), metaObjectC(), 0);
        metaObjectC parentNode(parent(), 0);
        (void)parentNode.addNamedChild(mzComStringC("GROWN"), metaObjectC(), 0);
        return 1;
    }
};

} // namespace

template <> inline constexpr const char* metaObjectClassKeyword<growingObjectC> = "GROWER";

namespace {

using m3dTestSupport::childOf;
using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;

[[maybe_unused]] const bool kGrowingObject =
    metaObjectInterfaceHelperC<growingObjectC, m3dGeomOpBaseC>::registerHelper<m3dGeomOpBaseC>();

const char kMixed[] = "X(BBOX3D(POINTS3D(POINT3D(0 0 0) POINT3D(1 2 3)))"
                      " TOOLDOC(PART(NAME(\"tool\")) MAT(1 0 0 0 0 1 0 0 0 0 1 0 10 0 5 1))"
                      " FOO(POINT3D(1 1 1)))";

std::string renderedChild(metaTreePtrT node, const char* key) {
    return rendered(childOf(node, key));
}

using m3dGeomOpBaseCTest = metaTreeTestC;

TEST_F(m3dGeomOpBaseCTest, scaleChildrenScalesRegisteredChildrenAndSkipsTheOthers) {
    metaObjectC tree = parsed(kMixed);
    m3dGeomOpBaseC(tree.getNodeHandle(), 0).scaleChildren(2.0, mzComStringC());
    EXPECT_EQ(renderedChild(tree.getNodeHandle(), "BBOX3D"),
              "BBOX3D(POINTS3D(POINT3D(0.0 0.0 0.0) POINT3D(2.0 4.0 6.0)))");
    EXPECT_EQ(renderedChild(childOf(tree.getNodeHandle(), "TOOLDOC"), "MAT"),
              "MAT(1.0 0.0 0.0 0.0 0.0 1.0 0.0 0.0 0.0 0.0 1.0 0.0 20.0 0.0 10.0 1.0)")
        << "the tool document was scaled (its placement with it)";
    EXPECT_EQ(renderedChild(tree.getNodeHandle(), "FOO"), "FOO(POINT3D(1 1 1))")
        << "a child without class is skipped";
}

TEST_F(m3dGeomOpBaseCTest, theKeywordSelectsExactlyTheChildrenWithThatTag) {
    struct caseS {
        const char* keyword;
        const char* bbox; // the box afterwards
        const char* mat;  // the tool document's placement afterwards
    };
    // clang-format off
    const caseS cases[] = {
        {"BBOX3D",  "BBOX3D(POINTS3D(POINT3D(0.0 0.0 0.0) POINT3D(2.0 4.0 6.0)))",
                    "MAT(1 0 0 0 0 1 0 0 0 0 1 0 10 0 5 1)"},
        {"TOOLDOC", "BBOX3D(POINTS3D(POINT3D(0 0 0) POINT3D(1 2 3)))",
                    "MAT(1.0 0.0 0.0 0.0 0.0 1.0 0.0 0.0 0.0 0.0 1.0 0.0 20.0 0.0 10.0 1.0)"},
        {"bbox3d",  "BBOX3D(POINTS3D(POINT3D(0 0 0) POINT3D(1 2 3)))",
                    "MAT(1 0 0 0 0 1 0 0 0 0 1 0 10 0 5 1)"},
    };
    // clang-format on
    for (const caseS& c : cases) {
        metaObjectC tree = parsed(kMixed);
        m3dGeomOpBaseC(tree.getNodeHandle(), 0).scaleChildren(2.0, mzComStringC(c.keyword));
        EXPECT_EQ(renderedChild(tree.getNodeHandle(), "BBOX3D"), c.bbox) << c.keyword;
        EXPECT_EQ(renderedChild(childOf(tree.getNodeHandle(), "TOOLDOC"), "MAT"), c.mat)
            << c.keyword;
    }
}

TEST_F(m3dGeomOpBaseCTest, theWalkVisitsEachChildOnceWhileChildrenAreAdded) {
    metaObjectC tree = parsed("X(GROWER() FOO() GROWER() BBOX3D(POINTS3D(POINT3D(1 1 1))))");
    m3dGeomOpBaseC(tree.getNodeHandle(), 0).scaleChildren(3.0, mzComStringC());
    EXPECT_EQ(rendered(tree.getNodeHandle()),
              "X(GROWER(SEEN()) FOO() GROWER(SEEN()) BBOX3D(POINTS3D(POINT3D(3.0 3.0 3.0))) GROWN()"
              " GROWN())");
    const metaObjectPrototypeLeaseC lease = geomOpPrototypeForTag(mzComStringC("GROWER"));
    EXPECT_EQ(lease.as<m3dGeomOpBaseC>()->hasNode(), 0) << "the prototype was bound back";
}

TEST_F(m3dGeomOpBaseCTest, threadsWalkTheirOwnTreesAtOnce) {
    // Each thread binds its own prototypes, so walks over different trees do not meet.
    constexpr int32_t kThreads = 4;
    constexpr int32_t kRounds = 200;
    std::vector<metaObjectC> trees;
    trees.reserve(kThreads);
    for (int32_t t = 0; t < kThreads; ++t) {
        trees.push_back(parsed("CONNECT(CONNPOINT(MAT(1 0 0 0 0 1 0 0 0 0 1 0 1 1 1 1))"
                               " CONNPOINT(MAT(1 0 0 0 0 1 0 0 0 0 1 0 2 2 2 1)))"));
    }
    std::vector<std::thread> threads;
    for (int32_t t = 0; t < kThreads; ++t) {
        threads.emplace_back([&trees, t] {
            const m3dGeomOpBaseC points(trees[t].getNodeHandle(), 0);
            for (int32_t round = 0; round < kRounds; ++round) {
                points.scaleChildren(round % 2 == 0 ? 2.0 : 0.5, mzComStringC("CONNPOINT"));
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (const metaObjectC& tree : trees) {
        EXPECT_EQ(rendered(tree.childAtPosition(1)),
                  "CONNPOINT(MAT(1.0 0.0 0.0 0.0 0.0 1.0 0.0 0.0 0.0 0.0 1.0 0.0 2.0 2.0 2.0 1.0))")
            << "scaled up and down as often";
    }
}

TEST_F(m3dGeomOpBaseCTest, transformChildrenMovesEachChildThroughItsClass) {
    metaObjectC tree = parsed("X(BBOX3D(POINTS3D(POINT3D(0 0 0) POINT3D(1 2 3)))"
                              " CONNECT(CONNPOINT(NAME(\"a\"))) FOO(POINT3D(1 1 1)))");
    matrixC4x4<double> shift = matrixC4x4<double>::identity();
    shift.m[3][0] = 10.0;
    m3dGeomOpBaseC(tree.getNodeHandle(), 0).transformChildren(shift, mzComStringC());
    EXPECT_EQ(renderedChild(tree.getNodeHandle(), "BBOX3D"),
              "BBOX3D(POINTS3D(POINT3D(10.0 0.0 0.0) POINT3D(11.0 2.0 3.0)))");
    EXPECT_EQ(renderedChild(tree.getNodeHandle(), "CONNECT"),
              "CONNECT(CONNPOINT(NAME(\"a\")"
              " MAT(1.0 0.0 0.0 0.0 0.0 1.0 0.0 0.0 0.0 0.0 1.0 0.0 10.0 0.0 0.0 1.0)))");
    EXPECT_EQ(renderedChild(tree.getNodeHandle(), "FOO"), "FOO(POINT3D(1 1 1))");
}

TEST_F(m3dGeomOpBaseCTest, listBodiesAnswerOneWhateverTheChildrenAnswer) {
    metaObjectC tree = parsed("X(FOO() ANNOTATIONSETFEAT())");
    const m3dGeomOpBaseC list(tree.getNodeHandle(), 0);
    EXPECT_EQ(list.scaleListChildren(2.0), 1);
    EXPECT_EQ(list.transformListChildren(matrixC4x4<double>::identity()), 1);
    EXPECT_EQ(m3dGeomOpBaseC().scaleListChildren(2.0), 1) << "an empty view walks nothing";
}

TEST_F(m3dGeomOpBaseCTest, hasAnnotationSetsNeverCreatesAndGetCreatesOnceAtTheEnd) {
    metaObjectC tree = parsed("FEAT(NAME(\"f\"))");
    m3dGeomOpBaseC owner(tree.getNodeHandle(), 0);
    EXPECT_FALSE(owner.hasAnnotationSets());
    EXPECT_EQ(rendered(tree.getNodeHandle()), "FEAT(NAME(\"f\"))");
    const metaTreePtrT sets = owner.getAnnotationSets().getNodeHandle();
    EXPECT_EQ(rendered(tree.getNodeHandle()), "FEAT(NAME(\"f\") ANNOTATIONSETS())");
    EXPECT_TRUE(owner.hasAnnotationSets());
    EXPECT_EQ(owner.getAnnotationSets().getNodeHandle(), sets) << "the same child again";
    EXPECT_FALSE(owner.getAnnotationSets().owns());
    EXPECT_EQ(m3dGeomOpBaseC().getAnnotationSets().hasNode(), 0);
    EXPECT_FALSE(m3dGeomOpBaseC().hasAnnotationSets());
}

TEST_F(m3dGeomOpBaseCTest, getNameReadsTheTextAndLeavesAnEmptyNameBehind) {
    struct caseS {
        const char* tree;
        const char* name;
        int32_t found;
        const char* after;
    };
    // clang-format off
    const caseS cases[] = {
        {"P(NAME(\"cp\"))", "cp", 1, "P(NAME(\"cp\"))"},
        {"P()",             "",   0, "P(NAME())"},
        {"P(NAME(7))",      "",   0, "P(NAME(7))"},
    };
    // clang-format on
    for (const caseS& c : cases) {
        metaObjectC tree = parsed(c.tree);
        mzComStringC text("stale");
        int32_t found = -1;
        m3dGeomOpBaseC owner(tree.getNodeHandle(), 0);
        EXPECT_EQ(owner.getName(text, &found).toUtf8(), c.name) << c.tree;
        EXPECT_EQ(found, c.found) << c.tree;
        EXPECT_EQ(rendered(tree.getNodeHandle()), c.after) << c.tree;
    }
    mzComStringC text("stale");
    int32_t found = -1;
    EXPECT_EQ(m3dGeomOpBaseC().getName(text, &found).toUtf8(), "");
    EXPECT_EQ(found, 0);
}

TEST_F(m3dGeomOpBaseCTest, getMatrixNodeViewsThePlacement) {
    metaObjectC tree = parsed("P(MAT(1 2 3 4 5 6 7 8 9 10 11 12))");
    m3dGeomOpBaseC owner(tree.getNodeHandle(), 0);
    mObjMatrix4x4C placement = owner.getMatrixNode();
    int32_t found = -1;
    EXPECT_EQ(placement.getMatrix(&found), matrixC4x4<double>::identity()) << "12 values";
    EXPECT_EQ(found, 0);
    placement.setMatrix(matrixC4x4<double>(2.0));
    EXPECT_EQ(rendered(tree.getNodeHandle()),
              "P(MAT(2.0 2.0 2.0 2.0 2.0 2.0 2.0 2.0 2.0 2.0 2.0 2.0 2.0 2.0 2.0 2.0))");
    EXPECT_EQ(owner.getMatrixNode().getNodeHandle(), placement.getNodeHandle());
    metaObjectC bare = parsed("P()");
    EXPECT_NE(m3dGeomOpBaseC(bare.getNodeHandle(), 0).getMatrixNode().hasNode(), 0);
    EXPECT_EQ(rendered(bare.getNodeHandle()), "P(MAT())");
}

} // namespace
