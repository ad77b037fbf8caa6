// The datum and other feature proxies through the feature makers' real rows: the kind the
// factory makes, the axis, plane and coordinate-system values (also of proxies that hold the
// datum object a representation's create operation gives, and of a coordinate system read
// while another part is the work part), the column layout of a coordinate system beside the
// row layout of a component at the same placement, the layer moves, and the script-only rows
// reaching the script through the shared invoker.
#include "featureFixture.h"

#include "proxy/features/AxisFeatureDefinition.h"
#include "proxy/features/ComponentFeatureDefinition.h"
#include "proxy/features/CsysFeatureDefinition.h"
#include "proxy/features/PlaneFeatureDefinition.h"
#include "proxy/features/UnknownFeatureDefinition.h"
#include "proxy/model/FeatureDefinition.h"

#include "vormlib/uggeomtools.h"

#include "NXOpen/CoordinateSystem.h"
#include "NXOpen/Datum.h"
#include "nxstandin/TestControl.h"
#include "uf_csys.h"
#include "uf_obj.h"

#include <gtest/gtest.h>

#include "proxyTestObjects.h"

namespace featureTest {

namespace {

using namespace KivoCadProxies;
using namespace KivoCadProxies::UGNX;
using proxyTest::thrownBy;
using proxyTest::utf8;

// Checks proxies against datums built afresh in the fixture's part. A test creates its datum with
// a createNX helper, keeps the object's tag, and hands either that tag or the owning feature's tag
// (from featureOf) to a maker together with m_part. Vectors and matrices are compared as rounded
// text, and refusals as the one string thrownBy gives. The block's extrude serves as the feature
// that is no datum, and the tag of a deleted object as the dead one.
class datumFeatures : public featureFixtureC {
protected:
    // The extrude feature of the block part.
    tag_t extrude() const {
        // Starting the cycle from NULL_TAG asks for the first object of that type; the tag stays
        // NULL_TAG when there is none.
        tag_t feature = NULL_TAG;
        (void)UF_OBJ_cycle_objs_in_part(m_part, 205, &feature);
        return feature;
    }
};

// Lays the axes out as rows with the origin as the fourth row. An x axis of (0, 1, 0) gives m[0] =
// 0 1 0, and an origin of (10, 0, 0) puts 10 in m[3][0].
mat4x4d placement(const vec3d& x, const vec3d& y, const vec3d& z, const vec3d& origin) {
    mat4x4d m;
    const vec3d rows[4] = {x, y, z, origin};
    for (int i = 0; i < 4; ++i) {
        m.m[i][0] = rows[i].x;
        m.m[i][1] = rows[i].y;
        m.m[i][2] = rows[i].z;
    }
    m.m[3][3] = 1.0;
    return m;
}

// Swaps rows and columns into a new matrix, so an origin value in m[3][0] lands in t[0][3].
mat4x4d transposed(const mat4x4d& m) {
    mat4x4d t;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            t.m[r][c] = m.m[c][r];
        }
    }
    return t;
}

// Answers from the status alone; the pointer matters only for giving the reference back.
std::string queryable(cadFeatureDefinitionC& feature, const char* id) {
    mzComCellS cell{};
    const uint32_t status = feature.QueryInterface(mzIIDS(id), cell);
    // A query that succeeds hands out a counted reference. Without this release the proxy would
    // outlive its last ProxyPtrT.
    if (cell.pointer != nullptr) {
        (void)cell.pointer->Release();
    }
    return status == 0 ? "yes" : "no";
}

} // namespace

TEST_F(datumFeatures, theFactoryMakesEachKindThroughItsRow) {
    const tag_t plane = createNXDatumPlane(mzComStringC(u"P"), {0, 0, 5}, {0, 0, 1})->Tag();
    // The second triple is a second point on the axis, not a direction: (1, 2, 4) minus (1, 2, 3)
    // gives 0 0 1.
    const tag_t axis = createNXDatumAxis(mzComStringC(u"A"), {1, 2, 3}, {1, 2, 4})->Tag();
    const tag_t csys = createNXCoordinateSystem(mzComStringC(u"C"), mat4x4d::identity())->Tag();
    struct caseS {
        const char* m_label;
        tag_t m_tag;
        const char* m_type;
        const char* m_className;
    };
    // The plane appears with both of its tags, which must lead to the same kind. The extrude has
    // no kind of its own here and falls to the unknown one.
    const caseS cases[] = {
        {"datum plane feature", featureOf(plane), "cadPlaneFeatureDefinitionC",
         "PlaneFeatureDefinition"},
        {"datum plane object", plane, "cadPlaneFeatureDefinitionC", "PlaneFeatureDefinition"},
        {"datum axis feature", featureOf(axis), "cadAxisFeatureDefinitionC",
         "AxisFeatureDefinition"},
        {"datum csys feature", featureOf(csys), "cadCsysFeatureDefinitionC",
         "CsysFeatureDefinition"},
        {"extrude", extrude(), "cadUnknownFeatureDefinitionC", "UnknownFeatureDefinition"},
    };
    for (const caseS& c : cases) {
        SCOPED_TRACE(c.m_label);
        const ProxyPtrT<cadFeatureDefinitionC> feature = createFeatureDefinition(m_part, c.m_tag);
        // Ends the test on an empty proxy, since the lines below dereference it.
        ASSERT_TRUE(feature);
        EXPECT_EQ(utf8(feature->GetFeatureType()), c.m_type);
        // The object type is the common base name for each kind; only the feature type tells the
        // kinds apart.
        EXPECT_EQ(utf8(feature->GetObjectType()), "cadFeatureDefinitionC");
        EXPECT_STREQ(feature->classInfo()->m_className, c.m_className);
        EXPECT_EQ(queryable(*feature, c.m_className), "yes");
        EXPECT_EQ(queryable(*feature, "cadFeatureDefinitionC"), "yes");
        // The counter-check: a query that said yes to any name would pass the two checks above.
        EXPECT_EQ(queryable(*feature, "cadComponentFeatureDefinitionC"), "no");
        EXPECT_TRUE(feature->IsValid());
        EXPECT_EQ(utf8(feature->GetOwner()->GetName()), "datums");
    }
}

TEST_F(datumFeatures, axisAndPlaneValuesAlsoThroughTheDatumObject) {
    const tag_t axis = createNXDatumAxis(mzComStringC(u"A"), {1, 2, 3}, {1, 2, 4})->Tag();
    // Both tags must give the same values, so the proxy has to find the axis from the feature as
    // well as from the object itself.
    for (const tag_t held : {featureOf(axis), axis}) {
        const ProxyPtrT<cadFeatureDefinitionC> made = AxisFeatureDefinition::make(m_part, held);
        auto* proxy = dynamic_cast<cadAxisFeatureDefinitionC*>(made.get());
        EXPECT_EQ(text(proxy->GetPoint()), "1 2 3") << (held == axis ? "object" : "feature");
        EXPECT_EQ(text(proxy->GetDirection()), "0 0 1");
    }
    struct planeCaseS {
        const char* m_label;
        vec3d m_point;
        vec3d m_normal;
        double m_offset;
    };
    // The expected offset is the point's distance from the origin measured along the normal: (0,
    // 0, 5) with normal (0, 0, -1) gives -5, so turning the normal round flips the sign.
    const planeCaseS planes[] = {
        {"normal up through (0, 0, 5)", {0, 0, 5}, {0, 0, 1}, 5.0},
        {"normal down through (0, 0, 5)", {0, 0, 5}, {0, 0, -1}, -5.0},
        {"through the origin", {0, 0, 0}, {0, 1, 0}, 0.0},
    };
    for (const planeCaseS& c : planes) {
        SCOPED_TRACE(c.m_label);
        const tag_t plane = createNXDatumPlane(mzComStringC(u"P"), c.m_point, c.m_normal)->Tag();
        tag_t matrix = NULL_TAG;
        double values[9] = {};
        // A normal alone leaves the plane's U and V free to turn about it, so the expected
        // directions are read from NX's own matrix for the datum object instead of being written
        // into the table.
        ASSERT_EQ(UF_CSYS_ask_matrix_of_object(plane, &matrix), 0);
        ASSERT_EQ(UF_CSYS_ask_matrix_values(matrix, values), 0);
        for (const tag_t held : {featureOf(plane), plane}) {
            const ProxyPtrT<cadFeatureDefinitionC> made =
                PlaneFeatureDefinition::make(m_part, held);
            auto* proxy = dynamic_cast<cadPlaneFeatureDefinitionC*>(made.get());
            EXPECT_EQ(text(proxy->GetNormal()), text(c.m_normal));
            EXPECT_DOUBLE_EQ(proxy->GetOffset(), c.m_offset);
            // The nine values hold the axes one after another: 0 to 2 are U, 3 to 5 are V.
            EXPECT_EQ(text(proxy->GetUDirection()), text(vec3d(values[0], values[1], values[2])));
            EXPECT_EQ(text(proxy->GetVDirection()), text(vec3d(values[3], values[4], values[5])));
        }
    }
    // The maker does not check the kind. It accepts the extrude, and the error comes only when a
    // value is asked for.
    const ProxyPtrT<cadFeatureDefinitionC> notAnAxis =
        AxisFeatureDefinition::make(m_part, extrude());
    EXPECT_EQ(
        thrownBy([&] { (void)dynamic_cast<cadAxisFeatureDefinitionC&>(*notAnAxis).GetPoint(); }),
        "Proxies|Couldn't retrieve axis data.|-1");
    const ProxyPtrT<cadFeatureDefinitionC> notAPlane =
        PlaneFeatureDefinition::make(m_part, extrude());
    auto& plane = dynamic_cast<cadPlaneFeatureDefinitionC&>(*notAPlane);
    EXPECT_EQ(thrownBy([&] { (void)plane.GetOffset(); }),
              "Proxies|Couldn't retrieve plane data.|-1");
    // Made and deleted at once, so that the tag no longer names an object when the proxy gets it.
    const tag_t dead = nxstandin::testctl::makeObject(m_part, 197, 0, "gone");
    ASSERT_EQ(UF_OBJ_delete_object(dead), 0);
    const ProxyPtrT<cadFeatureDefinitionC> deadPlane = PlaneFeatureDefinition::make(m_part, dead);
    EXPECT_EQ(thrownBy([&] {
                  (void)dynamic_cast<cadPlaneFeatureDefinitionC&>(*deadPlane).GetUDirection();
              }),
              "Proxies|Couldn't retrieve plane data.|-1")
        << "no object to read a matrix of";
}

TEST_F(datumFeatures, csysColumnsAndComponentRowsAreTheTransposedPair) {
    // Rotated 90 degrees about Z at (10, 0, 0).
    const mat4x4d at = placement({0, 1, 0}, {-1, 0, 0}, {0, 0, 1}, {10, 0, 0});
    const tag_t csys = createNXCoordinateSystem(mzComStringC(u"C"), at)->Tag();
    // Each axis of the placement is a column here: x (0, 1, 0) fills the first column, y (-1, 0,
    // 0) the second, and the origin's 10 ends the first row.
    const std::string columns = "0 -1 0 10 1 0 0 0 0 0 1 0 0 0 0 1";
    const tag_t other = emptyPart("other");
    // Has to come before the reads below; with m_part still the work part they would not show that
    // the proxy reads in the csys's own part.
    makeWork(other);
    for (const tag_t held : {featureOf(csys), csys}) {
        const ProxyPtrT<cadFeatureDefinitionC> made = CsysFeatureDefinition::make(m_part, held);
        EXPECT_EQ(text(dynamic_cast<cadCsysFeatureDefinitionC&>(*made).GetPosition()), columns)
            << "read in its own part while another is the work part";
    }
    // Writes the part with its new csys to disk before addComponent takes it by file path.
    save(m_part);
    const tag_t assembly = emptyPart("asm");
    // The nine numbers are the same three axes as in the csys placement, row after row, with the
    // same origin, so both proxies describe one placement.
    const tag_t component = addComponent(assembly, file("datums.prt"), "BOLT", {10, 0, 0},
                                         NXOpen::Matrix3x3{0, 1, 0, -1, 0, 0, 0, 0, 1});
    const ProxyPtrT<cadFeatureDefinitionC> placed =
        ComponentFeatureDefinition::make(assembly, component);
    const mat4x4d rows = dynamic_cast<cadComponentFeatureDefinitionC&>(*placed).GetPosition();
    EXPECT_EQ(text(rows), "0 1 0 0 -1 0 0 0 0 0 1 0 10 0 0 1");
    const ProxyPtrT<cadFeatureDefinitionC> made =
        CsysFeatureDefinition::make(m_part, featureOf(csys));
    // Transposing moves the 10 from the start of the last row to the end of the first, which is
    // where the csys proxy has it.
    EXPECT_EQ(text(transposed(rows)),
              text(dynamic_cast<cadCsysFeatureDefinitionC&>(*made).GetPosition()));

    const ProxyPtrT<cadFeatureDefinitionC> none = CsysFeatureDefinition::make(m_part, extrude());
    EXPECT_EQ(
        thrownBy([&] { (void)dynamic_cast<cadCsysFeatureDefinitionC&>(*none).GetPosition(); }),
        "Proxies|Couldn't retrieve csys data.|-1")
        << "no csys: an error, not sixteen zeros";
}

TEST_F(datumFeatures, layersOfAxesPlanesAndCoordinateSystems) {
    const tag_t axis = createNXDatumAxis(mzComStringC(u"A"), {0, 0, 0}, {0, 0, 1})->Tag();
    const tag_t plane = createNXDatumPlane(mzComStringC(u"P"), {0, 0, 0}, {0, 0, 1})->Tag();
    const tag_t csys = createNXCoordinateSystem(mzComStringC(u"C"), mat4x4d::identity())->Tag();
    const tag_t dead = nxstandin::testctl::makeObject(m_part, 70, 0, "gone");
    ASSERT_EQ(UF_OBJ_delete_object(dead), 0);
    // m_held is the tag the proxy is made from, m_moved the object whose layer is read afterwards.
    // They differ for the csys feature, where the layer of the csys object must change.
    struct caseS {
        const char* m_label;
        ProxyPtrT<cadFeatureDefinitionC> (*m_make)(tag_t, tag_t);
        tag_t m_held;
        tag_t m_moved;
    };
    const caseS cases[] = {
        {"axis", &AxisFeatureDefinition::make, axis, axis},
        {"plane", &PlaneFeatureDefinition::make, plane, plane},
        {"csys from the csys object", &CsysFeatureDefinition::make, csys, csys},
        {"csys from the feature tag", &CsysFeatureDefinition::make, featureOf(csys), csys},
    };
    for (const caseS& c : cases) {
        SCOPED_TRACE(c.m_label);
        const ProxyPtrT<cadFeatureDefinitionC> made = c.m_make(m_part, c.m_held);
        // setLayer is called on the implementation class, so the interface pointer is cast first.
        // It answers 0 for moved, 1 for an object that is gone and 2 for a layer outside 1 to 256.
        auto& feature = dynamic_cast<FeatureDefinition&>(*made);
        const int before = layerOf(c.m_moved);
        EXPECT_EQ(feature.setLayer(0), 2);
        EXPECT_EQ(feature.setLayer(257), 2);
        EXPECT_EQ(layerOf(c.m_moved), before) << "out of range: nothing moved";
        // Moves to both ends of the range in turn, so at least one of the two calls must really
        // change the layer, wherever the datum started.
        EXPECT_EQ(feature.setLayer(1), 0);
        EXPECT_EQ(layerOf(c.m_moved), 1);
        EXPECT_EQ(feature.setLayer(256), 0);
        EXPECT_EQ(layerOf(c.m_moved), 256);
        const ProxyPtrT<cadFeatureDefinitionC> gone = c.m_make(m_part, dead);
        EXPECT_EQ(dynamic_cast<FeatureDefinition&>(*gone).setLayer(5), 1) << "dead object";
    }
}

TEST_F(datumFeatures, scriptOnlyRowsReachTheScriptThroughTheInvoker) {
    const tag_t axis = createNXDatumAxis(mzComStringC(u"A"), {0, 0, 0}, {0, 0, 1})->Tag();
    // These two pointers own the proxies; the table below keeps only raw pointers, so they must
    // live until the loop ends.
    const ProxyPtrT<cadFeatureDefinitionC> unknown =
        UnknownFeatureDefinition::make(m_part, extrude());
    const ProxyPtrT<cadFeatureDefinitionC> datum = AxisFeatureDefinition::make(m_part, axis);
    // m_answer counts only in rows with an empty m_error; the 0 in the error rows is never
    // compared.
    struct caseS {
        const char* m_label;
        cadFeatureDefinitionC* m_object;
        const char* m_method;
        mzComVariantArrayC m_arguments;
        std::string m_error;
        int32_t m_answer;
    };
    // The order of the axis rows matters: layer 7 is the last one set, and the check after the
    // loop relies on it.
    const caseS cases[] = {
        {"unknown: product interface",
         unknown.get(),
         "AddToProductInterface",
         {},
         "Proxies|Invalid Operation",
         0},
        {"unknown: reference set", unknown.get(), "SetReferenceSet",
         proxiesTest::arrayOf({mzComVariantC(mzComStringC(u"MODEL"))}), "Proxies|Invalid Operation",
         0},
        {"axis: layer out of range", datum.get(), "SetLayer",
         proxiesTest::arrayOf({mzComVariantC(0)}), "", 2},
        {"axis: layer", datum.get(), "SetLayer", proxiesTest::arrayOf({mzComVariantC(7)}), "", 0},
        {"axis: missing reference set", datum.get(), "SetReferenceSet",
         proxiesTest::arrayOf({mzComVariantC(mzComStringC(u"none"))}),
         "setReferenceSet|Failed to add object 'A' to the Reference Set 'none' in 'datums'. "
         "Reason: Reference Set not found",
         0},
    };
    for (const caseS& c : cases) {
        SCOPED_TRACE(c.m_label);
        const proxiesTest::callS call =
            proxiesTest::callByName(c.m_object->getScriptObject(), c.m_method, c.m_arguments);
        EXPECT_EQ(proxiesTest::describe(call.m_error), c.m_error);
        // No row expects -1, so an answer that was never written cannot pass for a real one.
        int32_t answer = -1;
        if (c.m_error.empty()) {
            ASSERT_EQ(call.m_result.toInt(&answer), 0U);
            EXPECT_EQ(answer, c.m_answer);
        }
    }
    // Read from NX itself: the script's call moved the datum, and the failed reference set call
    // after it left the layer alone.
    EXPECT_EQ(layerOf(axis), 7);
}

} // namespace featureTest
