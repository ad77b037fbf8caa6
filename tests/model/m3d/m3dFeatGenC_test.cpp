// Tests of the generic feature: the defaults and dispatched answers by tag, which readers create
// keys and which only look, and the binding of the prototypes across nested calls and exceptions.

#include "model/features/m3dFeatGenC.h"
#include "model/features/m3dFeatureBaseCollectionC.h"

#include "model/m3d/matrixC4x4.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// A feature class of the tests: its solid operation nests a dispatch on its first child of its
// own tag and answers 10 * its VALUE + the child's answer; applying its history throws for VALUE
// 99, fails for a negative VALUE and else adds 1 to VALUE.
class testProbeFeatC : public m3dFeatGenC {
public:
    // The nested call comes before this object's own VALUE is read, and that order is the point.
    // Both calls may run on the same prototype, so if the dispatch did not bind it back to the
    // outer node, the last line would read the child's VALUE.
    int32_t getSolidOperation() override {
        int32_t nested = 0;
        if (const metaTreePtrT child = childNamedAt(mzComStringC("TESTPROBE", -1)); child != 0) {
            nested = m3dFeatGenC(child, 0).getSolidOperation();
        }
        return 10 * static_cast<int32_t>(readValueKey(*this)) + nested;
    }
    int32_t applyAlternateHistory() override {
        const double value = readValueKey(*this);
        if (value == 99.0) {
            // Thrown while the prototype is bound to the failing node, so the dispatch has to
            // restore the binding during unwinding as well as on a normal return.
            throw std::runtime_error("probe failure");
        }
        if (value < 0.0) {
            return 0;
        }
        writeValueKey(*this, value + 1.0);
        return 1;
    }
};

} // namespace

// A specialisation has to stand in a namespace that encloses its template, so the unnamed
// namespace is closed for this line. It must also come before the first use that would instantiate
// it, hence before the registration below.
template <> inline constexpr const char* metaObjectClassKeyword<testProbeFeatC> = "TESTPROBE";

namespace {

// Initialising this constant registers the class before a test runs. Its value is not read again,
// which is why it is marked maybe_unused.
[[maybe_unused]] const bool kProbeRegistered =
    metaObjectInterfaceHelperC<testProbeFeatC, m3dFeatGenC>::registerHelper<m3dFeatGenC>();

using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;

using m3dFeatGenCTest = metaTreeTestC;

TEST_F(m3dFeatGenCTest, tagsGiveTheirSolidOperationHistoryAndApplication) {
    struct caseS {
        const char* text;
        int32_t solidOperation;
        int32_t applied = 1; // a drilling without alternate history has none to apply
    };
    // BASE answers 0, CUT and DRILLING 1 and the other tags 2. Tags are compared with their case:
    // "base" is not BASE and gets 2.
    const caseS cases[] = {
        {"BASE(NAME(\"e\"))", 0},    {"CUT(NAME(\"c\"))", 1},    {"DRILLING(NAME(\"d\"))", 1, 0},
        {"PLANE(NAME(\"p\"))", 2},   {"SKETCH(NAME(\"s\"))", 2}, {"BLEND(NAME(\"b\"))", 2},
        {"FOEFEAT(NAME(\"f\"))", 2}, {"base(NAME(\"e\"))", 2},
    };
    for (const caseS& c : cases) {
        metaObjectC tree = parsed(c.text);
        m3dFeatGenC feature(tree.getNodeHandle(), 0);
        EXPECT_EQ(feature.getSolidOperation(), c.solidOperation) << c.text;
        EXPECT_FALSE(feature.hasAlternateHistory()) << c.text;
        EXPECT_EQ(feature.applyAlternateHistory(), c.applied) << c.text;
        pageMemC<featureAxisS> axes;
        EXPECT_EQ(feature.collectAxes(axes), 0) << c.text;
        EXPECT_EQ(axes.count(), 0u) << c.text;
        EXPECT_FALSE(feature.isParallelTo(vectorC3d<double>{0, 0, 1})) << c.text;
        // Checked after the calls above, so it covers them together, including
        // applyAlternateHistory, which must not create a HISTORY just to find it empty.
        EXPECT_EQ(rendered(tree.getNodeHandle()), c.text) << c.text << ": the queries only look";
    }
    // A feature without a node answers like an unknown tag, and the calls that would change
    // something do nothing.
    m3dFeatGenC empty;
    EXPECT_EQ(empty.getSolidOperation(), 2);
    EXPECT_FALSE(empty.hasAlternateHistory());
    EXPECT_EQ(empty.applyAlternateHistory(), 1);
    EXPECT_FALSE(empty.getAlternateHistory().hasNode());
    EXPECT_EQ(empty.renameReference(mzComStringC("a", -1), mzComStringC("b", -1)), 0);
    EXPECT_EQ(empty.scale(2.0), 1);
}

// The is- and has- queries leave the tree alone, while getType and getAlternateHistory add their
// key when it is absent. The order of the calls is therefore part of the test.
TEST_F(m3dFeatGenCTest, testOnlyQueriesLeaveTheTreeAndReadersAddTheirKey) {
    const std::string text = "FOEFEAT(NAME(\"f\"))";
    metaObjectC tree = parsed(text);
    m3dFeatGenC feature(tree.getNodeHandle(), 0);
    EXPECT_FALSE(feature.isExtrude());
    EXPECT_FALSE(feature.isRotate());
    EXPECT_FALSE(feature.hasType());
    EXPECT_FALSE(feature.hasAlternateHistory());
    EXPECT_EQ(feature.scale(2.0), 1);
    EXPECT_EQ(rendered(tree.getNodeHandle()), text);

    EXPECT_EQ(feature.getType().toUtf8(), "");
    EXPECT_EQ(rendered(tree.getNodeHandle()), "FOEFEAT(NAME(\"f\") TYP())");
    // Asking for the history creates an empty HISTORY(), and from then on hasAlternateHistory is
    // true. Code that has to know whether there was one must ask before it fetches it.
    const m3dFeatureBaseCollectionC history = feature.getAlternateHistory();
    EXPECT_EQ(history.count(), 0);
    EXPECT_EQ(rendered(tree.getNodeHandle()), "FOEFEAT(NAME(\"f\") TYP() HISTORY())");
    EXPECT_TRUE(feature.hasAlternateHistory()) << "presence, not content, counts";
    // The second call finds the key made by the first and does not add another.
    EXPECT_EQ(feature.getAlternateHistory().getNodeHandle(), history.getNodeHandle());

    feature.setTypeExtrude();
    EXPECT_TRUE(feature.isExtrude());
    EXPECT_FALSE(feature.isRotate());
    EXPECT_EQ(feature.getType().toUtf8(), "EXTRUDE");
}

TEST_F(m3dFeatGenCTest, theCommonKeysReadAndWrite) {
    metaObjectC tree = parsed("BASE()");
    m3dFeatGenC feature(tree.getNodeHandle(), 0);
    feature.setName("E1");
    feature.setUsed(mzComStringC("S1", -1));
    writeValueKey(feature, 2.5);
    mzComStringC name;
    EXPECT_EQ(feature.getName(name).toUtf8(), "E1");
    EXPECT_EQ(feature.getUsed().toUtf8(), "S1");
    EXPECT_EQ(readValueKey(feature), 2.5);
    metaObjectC noValue = parsed("X(VALUE(\"text\"))");
    EXPECT_EQ(readValueKey(noValue), 0.0) << "a value that is no number reads 0";

    metaObjectC plain = parsed("RCCINS()");
    setObjectNameC(plain, "SYS_X");
    EXPECT_EQ(rendered(plain.getNodeHandle()), "RCCINS(NAME(\"SYS_X\"))");
    setObjectName(plain, mzComStringC("SYS_Y", -1));
    EXPECT_EQ(rendered(plain.getNodeHandle()), "RCCINS(NAME(\"SYS_Y\"))") << "rewritten in place";
    metaObjectC nothing;
    // Without a node there is nothing to name, and none is created.
    setObjectNameC(nothing, "n");
    EXPECT_FALSE(nothing.hasNode());
}

TEST_F(m3dFeatGenCTest, dispatchRestoresBindingsAfterNestingAndExceptions) {
    metaObjectC tree = parsed("TESTPROBE(VALUE(7) TESTPROBE(VALUE(3)))");
    // The lease gives access to the shared prototype itself, so the test can see which node it
    // views before and after a dispatch.
    const metaObjectPrototypeLeaseC lease = featurePrototypeOfTag(mzComStringC("TESTPROBE", -1));
    ASSERT_NE(lease.as<m3dFeatGenC>(), nullptr);
    const metaTreePtrT before = lease.as<m3dFeatGenC>()->getNodeHandle();

    m3dFeatGenC outer(tree.getNodeHandle(), 0);
    // The inner node gives 10 * 3 = 30 and the outer one 10 * 7 + 30 = 100. With the binding left
    // on the inner node the outer VALUE would read 3 and the sum would be 60.
    EXPECT_EQ(outer.getSolidOperation(), 100)
        << "after the nested call the prototype views the outer node again";
    EXPECT_EQ(lease.as<m3dFeatGenC>()->getNodeHandle(), before);

    metaObjectC failing = parsed("TESTPROBE(VALUE(99))");
    EXPECT_THROW(m3dFeatGenC(failing.getNodeHandle(), 0).applyAlternateHistory(),
                 std::runtime_error);
    EXPECT_EQ(lease.as<m3dFeatGenC>()->getNodeHandle(), before);
    // The same call must still give 100 after the exception, which shows that the prototype
    // remains usable.
    EXPECT_EQ(m3dFeatGenC(tree.getNodeHandle(), 0).getSolidOperation(), 100);
}

TEST_F(m3dFeatGenCTest, renameOfAClasslessFeatureCountsItsHistoryOnce) {
    metaObjectC tree = parsed("FOEFEAT(NAME(\"f\") HISTORY(FOEFEAT(NAME(\"g\"))))");
    m3dFeatGenC feature(tree.getNodeHandle(), 0);
    // Neither f nor the g in its history refers to "a", so the count is 0; having a history adds
    // nothing to it by itself.
    EXPECT_EQ(feature.renameReference(mzComStringC("a", -1), mzComStringC("b", -1)), 0);
}

TEST(isParallelDirectionTest, zeroVectorsAreParallelToNothing) {
    struct caseS {
        const char* label;
        vectorC3d<double> a, b;
        bool parallel;
    };
    // Length and sense do not matter, as (1, 0, 0) and (-2, 0, 0) show. A zero vector needs a rule
    // of its own, since its cross product with another vector is zero just as for parallel ones.
    const caseS cases[] = {
        {"same", {0, 0, 1}, {0, 0, 5}, true},           {"opposite", {1, 0, 0}, {-2, 0, 0}, true},
        {"perpendicular", {1, 0, 0}, {0, 1, 0}, false}, {"zero first", {0, 0, 0}, {0, 0, 1}, false},
        {"zero second", {1, 0, 0}, {0, 0, 0}, false},
    };
    for (const caseS& c : cases) {
        EXPECT_EQ(isParallelDirection(c.a, c.b), c.parallel) << c.label;
    }
}

} // namespace
