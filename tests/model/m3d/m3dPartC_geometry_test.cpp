// Tests of a part's scale, transform and unit base: which children take part with which factor,
// that the representations receive the new unit base itself, the order of the steps, and the
// refusal of factors and unit bases that would corrupt every length.

#include "model/m3d/m3dPartC.h"

#include "model/m3d/matrixC4x4.h"

#include "model/doc/mGeomRepresentationC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"
#include "model/meta/metaTreeApi.h"

#include "m3dTestSupport.h"
#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// The "UNITBASE" text of the part holding the node, "" when none is stored (nothing created).
std::string storedUnitBaseAbove(const metaObjectC& node) {
    const metaTreePtrT part = node.ancestorByKey(mzComStringC("PART"));
    const metaTreePtrT prefs = metaObjectC(part, 0).childNamedAt(mzComStringC("PARTPREFS"));
    const metaTreePtrT unit = metaObjectC(prefs, 0).childNamedAt(mzComStringC("UNITBASE"));
    return unit != 0 ? metaApi::writeText(unit, 0, 0).toUtf8() : std::string();
}

// A representation that marks each call under its node: SCALED(factor), MOVED(x of the
// translation), UNIT(unit base, 1 when recursive, the part's stored unit base at that time).
class partMarkingRepresentationC : public mGeomRepresentationC {
public:
    int32_t scale(double factor) override {
        mark("SCALED", factor);
        return 1;
    }
    int32_t transform(const matrixC4x4<double>& matrix) override {
        mark("MOVED", matrix.m[3][0]);
        return 1;
    }
    void setUnitBase(double unitBase, bool recursive) override {
        metaObjectC unit = mark("UNIT", unitBase);
        (void)unit.attachNode(metaApi::newIntToken(recursive ? 1 : 0), 0);
        (void)unit.attachNode(
            metaApi::newStringToken(mzComStringC::fromUtf8(storedUnitBaseAbove(*this).c_str())), 0);
    }

private:
    metaObjectC mark(const char* key, double value) {
        metaObjectC node(addNamedChild(mzComStringC(key), metaObjectC(), 0), 0);
        (void)node.attachNode(metaApi::newDoubleToken(value), 0);
        return node;
    }
};

// A feature that records, when scaled, its factor and the part's stored unit base at that time.
class unitProbeC : public m3dGeomOpBaseC {
public:
    int32_t scale(double factor) override {
        metaObjectC seen(addNamedChild(mzComStringC("SEEN"), metaObjectC(), 0), 0);
        (void)seen.attachNode(metaApi::newDoubleToken(factor), 0);
        (void)seen.attachNode(
            metaApi::newStringToken(mzComStringC::fromUtf8(storedUnitBaseAbove(*this).c_str())), 0);
        return 1;
    }
};

} // namespace

template <>
inline constexpr const char* metaObjectClassKeyword<partMarkingRepresentationC> = "PARTMARKREP";
template <> inline constexpr const char* metaObjectClassKeyword<unitProbeC> = "UNITPROBE";

namespace {

using m3dTestSupport::findNamed;
using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;

[[maybe_unused]] const bool kMarkingRepresentation =
    metaObjectInterfaceHelperC<partMarkingRepresentationC,
                               mGeomRepresentationC>::registerHelper<mGeomRepresentationC>();
[[maybe_unused]] const bool kUnitProbe =
    metaObjectInterfaceHelperC<unitProbeC, m3dGeomOpBaseC>::registerHelper<m3dGeomOpBaseC>();

using m3dPartCGeometryTest = metaTreeTestC;

// The origin (row 3 of "MAT") of the node named so below the root.
vec3d originOf(metaTreePtrT root, const char* name) {
    metaObjectC node(findNamed(root, name), 0);
    const mat4x4d frame = getTransformMatrix(node);
    return vec3d(frame.m[3][0], frame.m[3][1], frame.m[3][2]);
}

void expectOrigin(metaTreePtrT root, const char* name, double x, double y, double z,
                  const std::string& label) {
    const vec3d origin = originOf(root, name);
    EXPECT_DOUBLE_EQ(origin.x, x) << label << ": " << name;
    EXPECT_DOUBLE_EQ(origin.y, y) << label << ": " << name;
    EXPECT_DOUBLE_EQ(origin.z, z) << label << ": " << name;
}

// A part with lengths in its features, connection points, construction items and box, a tool
// document placed away from the origin, and a marking representation.
std::string preferencesPartText(const std::string& preferences) {
    return "PART(NAME(\"P\") " + preferences +
           " ITEMS(SKETCH(NAME(\"s\") MAT(1 0 0 0 0 1 0 0 0 0 1 0 100 200 300 1)))"
           " CONNECT(CONNPOINT(NAME(\"c\") MAT(1 0 0 0 0 1 0 0 0 0 1 0 1000 0 0 1)))"
           " PARTCONSTITEMS(SKETCH(NAME(\"k\") MAT(1 0 0 0 0 1 0 0 0 0 1 0 10 0 0 1)))"
           " TOOLDOCS(TOOLDOC(NAME(\"t\") PART(NAME(\"T\") CONNECT(CONNPOINT(NAME(\"tc\")"
           " MAT(1 0 0 0 0 1 0 0 0 0 1 0 0 500 0 1))))"
           " MAT(1 0 0 0 0 1 0 0 0 0 1 0 0 0 2000 1)))"
           " GEOMREPS(PARTMARKREP()))";
}

TEST_F(m3dPartCGeometryTest, setUnitBaseRescalesByOldOverNewAndStoresTheNewUnitBase) {
    struct caseS {
        const char* label;
        const char* preferences;
        double unitBase;
        bool withToolDocuments;
        double contents;            // the factor the part's own lengths end up multiplied by
        double tools;               // the same for the tool document (its placement included)
        const char* unitAfter;      // "PARTPREFS" afterwards
        const char* representation; // the marks the representation holds afterwards
    };
    const caseS cases[] = {
        {"no preferences, inches", "", 25.4, false, 1.0 / 25.4, 1.0, "PARTPREFS(UNITBASE(25.4))",
         "PARTMARKREP(UNIT(25.4 1 \"UNITBASE()\"))"},
        {"no preferences, the default unit", "", 1.0, false, 1.0, 1.0, "PARTPREFS(UNITBASE())",
         "PARTMARKREP()"},
        {"millimetres to metres with the tools", "PARTPREFS(UNITBASE(1))", 1000.0, true, 0.001,
         0.001, "PARTPREFS(UNITBASE(1000.0))", "PARTMARKREP(UNIT(1000.0 1 \"UNITBASE(1)\"))"},
        {"millimetres to metres without the tools", "PARTPREFS(UNITBASE(1))", 1000.0, false, 0.001,
         1.0, "PARTPREFS(UNITBASE(1000.0))", "PARTMARKREP(UNIT(1000.0 1 \"UNITBASE(1)\"))"},
        {"a stored 0 reads as 1", "PARTPREFS(UNITBASE(0))", 1.0, true, 1.0, 1.0,
         "PARTPREFS(UNITBASE(0))", "PARTMARKREP()"},
        {"the same unit base", "PARTPREFS(UNITBASE(25.4))", 25.4, true, 1.0, 1.0,
         "PARTPREFS(UNITBASE(25.4))", "PARTMARKREP()"},
    };
    for (const caseS& c : cases) {
        metaObjectC tree = parsed(preferencesPartText(c.preferences));
        const metaTreePtrT root = tree.getNodeHandle();
        m3dPartC(root, 0).setUnitBase(c.unitBase, c.withToolDocuments);
        expectOrigin(root, "s", 100 * c.contents, 200 * c.contents, 300 * c.contents, c.label);
        expectOrigin(root, "c", 1000 * c.contents, 0, 0, c.label);
        expectOrigin(root, "k", 10 * c.contents, 0, 0, c.label);
        expectOrigin(root, "t", 0, 0, 2000 * c.tools, c.label);
        expectOrigin(root, "tc", 0, 500 * c.tools, 0, c.label);
        EXPECT_EQ(m3dTestSupport::childText(root, "PARTPREFS"), c.unitAfter) << c.label;
        EXPECT_EQ(m3dTestSupport::childText(root, "GEOMREPS"),
                  std::string("GEOMREPS(") + c.representation + ")")
            << c.label << ": told the unit base itself, before it is stored, never scaled";
    }
}

TEST_F(m3dPartCGeometryTest, aRefusedUnitBaseOrFactorChangesNothing) {
    const double refusedValues[] = {0.0, std::numeric_limits<double>::quiet_NaN(),
                                    std::numeric_limits<double>::infinity(),
                                    -std::numeric_limits<double>::infinity(), -25.4};
    for (const double value : refusedValues) {
        for (const char* preferences : {"", "PARTPREFS(UNITBASE(1))"}) {
            metaObjectC tree = parsed(preferencesPartText(preferences));
            const std::string before = rendered(tree.getNodeHandle());
            m3dPartC part(tree.getNodeHandle(), 0);
            part.setUnitBase(value, true);
            EXPECT_EQ(rendered(tree.getNodeHandle()), before)
                << "unit base " << value << " with '" << preferences << "'";
            EXPECT_EQ(part.scale(value), 0) << "scale factor " << value;
            part.scaleContents(value, true);
            EXPECT_EQ(m3dGeomOpBaseC(tree.getNodeHandle(), 0).scale(value), 0)
                << "scale factor " << value << " through the geometry family";
            EXPECT_EQ(rendered(tree.getNodeHandle()), before) << "scale factor " << value;
        }
    }
}

// A usable unit base whose rescale the part's numbers would not survive finite (1e300 times
// 1e10) is refused before anything is written: the stored unit base stays with its numbers, and
// a missing preferences block is not made.
TEST_F(m3dPartCGeometryTest, aUnitBaseWhoseRescaleWouldNotBeFiniteChangesNothing) {
    for (const char* preferences : {"", "PARTPREFS(UNITBASE(1))", "PARTPREFS(UNITBASE(25.4))"}) {
        metaObjectC tree = parsed(std::string("PART(NAME(\"P\") ") + preferences +
                                  " ITEMS(BASE(NAME(\"b\") TYP(EXTRUDE) PARAM(1e+300)))"
                                  " TOOLDOCS(TOOLDOC(PART(NAME(\"T\")))))");
        const std::string before = rendered(tree.getNodeHandle());
        m3dPartC part(tree.getNodeHandle(), 0);
        part.setUnitBase(1e-10, true);
        EXPECT_EQ(rendered(tree.getNodeHandle()), before) << "with '" << preferences << "'";
        part.setUnitBase(1e10, true);
        EXPECT_NE(rendered(tree.getNodeHandle()), before) << "a shrinking rescale is taken";
    }
}

TEST_F(m3dPartCGeometryTest, theContentsAreScaledBeforeTheUnitBaseIsStored) {
    metaObjectC tree = parsed("PART(PARTPREFS(UNITBASE(1)) ITEMS(UNITPROBE()))");
    m3dPartC(tree.getNodeHandle(), 0).setUnitBase(2.0, false);
    EXPECT_EQ(m3dTestSupport::childText(tree.getNodeHandle(), "ITEMS"),
              "ITEMS(UNITPROBE(SEEN(0.5 \"UNITBASE(1)\")))");
}

TEST_F(m3dPartCGeometryTest, scaleReachesTheRepresentationsAndToolsScaleContentsNeither) {
    metaObjectC tree = parsed(preferencesPartText("PARTPREFS(UNITBASE(1))"));
    const metaTreePtrT root = tree.getNodeHandle();
    m3dPartC part(root, 0);
    part.scaleContents(2.0, false);
    expectOrigin(root, "s", 200, 400, 600, "scaleContents");
    expectOrigin(root, "k", 20, 0, 0, "scaleContents");
    expectOrigin(root, "t", 0, 0, 2000, "scaleContents leaves the tools");
    EXPECT_EQ(m3dTestSupport::childText(root, "GEOMREPS"), "GEOMREPS(PARTMARKREP())");
    EXPECT_EQ(m3dTestSupport::childText(root, "PARTPREFS"), "PARTPREFS(UNITBASE(1))")
        << "scaling never touches the unit base";

    EXPECT_EQ(part.scale(2.0), 1);
    expectOrigin(root, "s", 400, 800, 1200, "scale");
    expectOrigin(root, "c", 4000, 0, 0, "scale");
    expectOrigin(root, "t", 0, 0, 4000, "scale: the tool placement");
    expectOrigin(root, "tc", 0, 1000, 0, "scale: the tool's own contents");
    EXPECT_EQ(m3dTestSupport::childText(root, "GEOMREPS"), "GEOMREPS(PARTMARKREP(SCALED(2.0)))");
}

TEST_F(m3dPartCGeometryTest, scaleByOneChangesNoLengthButAppendsTheToolList) {
    metaObjectC tree = parsed("PART(ITEMS(SKETCH(NAME(\"s\") MAT(1 0 0 0 0 1 0 0 0 0 1 0 1 2 3 "
                              "1))) BBOX3D(POINTS3D(POINT3D(0 0 0) POINT3D(1 2 3))))");
    EXPECT_EQ(m3dPartC(tree.getNodeHandle(), 0).scale(1.0), 1);
    EXPECT_EQ(rendered(tree.getNodeHandle()),
              "PART(ITEMS(SKETCH(NAME(\"s\") MAT(1 0 0 0 0 1 0 0 0 0 1 0 1 2 3 1)))"
              " BBOX3D(POINTS3D(POINT3D(0 0 0) POINT3D(1 2 3))) TOOLDOCS())");
}

TEST_F(m3dPartCGeometryTest, transformMovesEverythingButTheConstructionItems) {
    metaObjectC tree = parsed(preferencesPartText("PARTPREFS(UNITBASE(1))"));
    const metaTreePtrT root = tree.getNodeHandle();
    mat4x4d shift = mat4x4d::identity();
    shift.m[3][0] = 5.0;
    EXPECT_EQ(m3dPartC(root, 0).transform(shift), 1);
    expectOrigin(root, "s", 105, 200, 300, "the features");
    expectOrigin(root, "c", 1005, 0, 0, "the connection points");
    expectOrigin(root, "t", 5, 0, 2000, "the tool placement");
    expectOrigin(root, "k", 10, 0, 0, "the construction items stay");
    EXPECT_EQ(m3dTestSupport::childText(root, "GEOMREPS"), "GEOMREPS(PARTMARKREP(MOVED(5.0)))");

    metaObjectC bare = parsed("PART()");
    EXPECT_EQ(m3dPartC(bare.getNodeHandle(), 0).transform(shift), 1);
    EXPECT_EQ(rendered(bare.getNodeHandle()), "PART(ITEMS())") << "only ITEMS is appended";
}

TEST_F(m3dPartCGeometryTest, aUnitChangeReachesTheBodiesAndLeavesEmbeddedFilesAlone) {
    const std::string embedded = "ALTFMTREP(ALTFMTREPCONTENT(CODE(0) SIZE(1) DATA(\"c0\") "
                                 "FMTNAME(\"STEP\")))";
    metaObjectC tree = parsed("PART(PARTPREFS(UNITBASE(1)) ITEMS("
                              "BASE(TYP(EXTRUDE) PARAM(10 1 0)) CUT(TYP(ROTATE) PARAM(90 0 1))) "
                              "GEOMREPS(" +
                              embedded + "))");
    const metaTreePtrT root = tree.getNodeHandle();
    m3dPartC part(root, 0);
    part.setUnitBase(0.5, true);
    EXPECT_EQ(part.scale(2.0), 1);
    mat4x4d shift = mat4x4d::identity();
    shift.m[3][0] = 5.0;
    EXPECT_EQ(part.transform(shift), 1);
    EXPECT_EQ(m3dTestSupport::childText(root, "ITEMS"),
              "ITEMS(BASE(TYP(EXTRUDE) PARAM(40.0 1.0 0.0)) CUT(TYP(ROTATE) PARAM(90 0 1)))")
        << "the extrusion's length follows, the revolve's angle stays";
    EXPECT_EQ(m3dTestSupport::childText(root, "GEOMREPS"), "GEOMREPS(" + embedded + ")");
}

TEST_F(m3dPartCGeometryTest, theBaseOperationsReachThePart) {
    metaObjectC tree = parsed(preferencesPartText("PARTPREFS(UNITBASE(1))"));
    const metaTreePtrT root = tree.getNodeHandle();
    m3dDocumentC document(root, 0);
    document.setUnitBase(10.0, true);
    expectOrigin(root, "c", 100, 0, 0, "setUnitBase through the document family");
    expectOrigin(root, "t", 0, 0, 200, "setUnitBase through the document family");
    EXPECT_EQ(m3dGeomOpBaseC(root, 0).scale(2.0), 1);
    expectOrigin(root, "c", 200, 0, 0, "scale through the geometry family");
}

} // namespace
