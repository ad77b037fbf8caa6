// Bodies and features in the part file, and mass properties: a saved and reopened part has the
// same geometry, faces and edges in the same order with the same handles, and its features
// rebuild; mass properties come in the units asked for.
#include "nxModelFixture.h"

#include "NXOpen/MeasureManager.h"
#include "NXOpen/PartLoadStatus.h"
#include "NXOpen/Unit.h"
#include "uf.h"
#include "uf_modl_feat.h"
#include "uf_obj.h"
#include "uf_part.h"
#include "uf_tag.h"
#include "uf_weight.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <numbers>

namespace {

// Keeps plain values in the order the body lists its faces and edges, with no pointers or tags, so
// a snapshot taken before the part is closed can be compared with the reopened one.
struct topologyC {
    std::vector<int> faceTypes;
    std::vector<int> edgeTypes;
    std::vector<std::string> faceHandles;
};

// The text returned by UF is the caller's to release, so it is copied before UF_free. A null
// answer becomes an empty handle.
std::string handleOf(tag_t object) {
    char* text = UF_TAG_ask_handle_of_tag(object);
    std::string handle = text ? text : "";
    UF_free(text);
    return handle;
}

topologyC topologyOf(NXOpen::Body* body) {
    topologyC out;
    for (NXOpen::Face* face : body->GetFaces()) {
        int type = 0;
        // EXPECT is used because ASSERT needs a function returning void. After a failed query the
        // type 0 is still stored, so the lists keep one entry for each face.
        EXPECT_EQ(UF_MODL_ask_face_type(face->Tag(), &type), 0);
        out.faceTypes.push_back(type);
        out.faceHandles.push_back(handleOf(face->Tag()));
    }
    for (NXOpen::Edge* edge : body->GetEdges()) {
        int type = 0;
        EXPECT_EQ(UF_MODL_ask_edge_type(edge->Tag(), &type), 0);
        out.edgeTypes.push_back(type);
    }
    return out;
}

} // namespace

class modelPartFile : public nxModelTest {};

TEST_F(modelPartFile, reopensTheSameBodiesWithFaceOrderHandlesAndFeatures) {
    extrudeC block;
    block.sketch = sketchAt({0, 0, 0}, rectangle(0, 0, 40, 20, 0));
    extrude(block);
    extrudeC hole;
    // The circle lies 1 mm below the block and the extrusion of 12 is longer than the block's
    // height of 10, so the hole goes right through and does not end on a face of the block.
    hole.curves = {circle({20, 10, -1}, 5.0)};
    hole.end = "12";
    hole.boolean = Boolean::BooleanTypeSubtract;
    NXOpen::Features::Feature* cut = extrude(hole);
    ASSERT_EQ(UF_OBJ_set_name(firstBody()->GetFaces().at(0)->Tag(), "FIRST"), 0);
    // Everything to be compared is copied as values here, including the name of the hole feature,
    // because the objects of this part must not be used once it is closed.
    topologyC before = topologyOf(firstBody());
    double volume = onlyBody().volume;
    std::string holeName = cut->GetFeatureName().str();
    // Save returns a status object that the caller owns, so it is deleted at once.
    delete part()->Save(false, false);
    ASSERT_EQ(UF_PART_close(part()->Tag(), 1, 1), 0);

    NXOpen::PartLoadStatus* status = nullptr;
    auto* reopened = dynamic_cast<NXOpen::Part*>(
        NXOpen::Session::GetSession()->Parts()->OpenBase(file("model.prt"), &status));
    // The status is deleted before the check, because a failed ASSERT returns from the test and
    // would skip it.
    delete status;
    ASSERT_NE(reopened, nullptr);
    std::vector<NXOpen::Body*> bodies = reopened->Bodies()->ToArray();
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_NEAR(nxstandin::inspect::bodies(reopened->Tag()).at(0).volume, volume, 1e-6);
    topologyC after = topologyOf(bodies.front());
    EXPECT_EQ(after.faceTypes, before.faceTypes);
    EXPECT_EQ(after.edgeTypes, before.edgeTypes);
    EXPECT_EQ(after.faceHandles, before.faceHandles);
    EXPECT_EQ(bodies.front()->GetFaces().at(0)->Name().str(), "FIRST");

    std::vector<NXOpen::Features::Feature*> features = reopened->Features()->GetFeatures();
    // The sketch, the block and the hole. The hole was cut from a bare curve and so adds no
    // sketch; it was made last and is therefore at the back.
    ASSERT_EQ(features.size(), 3u);
    NXOpen::Features::Feature* reread = features.back();
    EXPECT_EQ(reread->GetFeatureName().str(), holeName);
    // Without the hole the volume is 40 x 20 x 10 = 8000 mm^3. Bringing it back removes pi x 5^2 x
    // 10 = 250 pi again, which leaves about 7214.6.
    reread->Suppress();
    EXPECT_NEAR(nxstandin::inspect::bodies(reopened->Tag()).at(0).volume, 8000.0, 1e-6)
        << "the reopened features rebuild the body";
    reread->Unsuppress();
    EXPECT_NEAR(nxstandin::inspect::bodies(reopened->Tag()).at(0).volume,
                8000.0 - 250.0 * std::numbers::pi, 1e-6);
}

TEST_F(modelPartFile, refusesDamagedBodiesNamingTheKey) {
    nxstandin::testctl::makeBlock(part()->Tag(), 10, 10, 10);
    delete part()->Save(false, false);
    ASSERT_EQ(UF_PART_close(part()->Tag(), 1, 1), 0);
    // The intact bytes are kept so that each case damages a fresh copy; otherwise the damages
    // would add up and an error could name the key of an earlier case.
    const std::string saved = testSupport::readFileBytes(file("model.prt"));

    // Each damage replaces the first occurrence of a text after a marker.
    struct {
        const char* label;
        const char* marker;
        const char* from;
        const char* to;
        // Text that the refusal's message has to contain.
        const char* key;
    } const damages[] = {
        {"a face record turned into an edge", "\"kind\": \"face\"", "\"edge\": false",
         "\"edge\": true", "record"},
        {"a changed byte in the shape's text", "\"brep\"", "Curves", "Curvez", "brep"},
        {"a face missing from its body", "\"faces\": [", "[\n", "[\n 999,\n", "data.faces"},
    };
    for (const auto& d : damages) {
        std::string text = saved;
        size_t at = text.find(d.marker);
        ASSERT_NE(at, std::string::npos) << d.label;
        at = text.find(d.from, at);
        // Both searches must succeed. If the layout of the saved file changes, the test stops here
        // instead of opening a file that was never damaged.
        ASSERT_NE(at, std::string::npos) << d.label;
        text.replace(at, std::strlen(d.from), d.to);
        ASSERT_TRUE(testSupport::writeFileBytes(file("model.prt"), text)) << d.label;
        try {
            NXOpen::Session::GetSession()->Parts()->OpenBase(file("model.prt"), nullptr);
            // ADD_FAILURE records the failure without leaving the test, so the remaining damages
            // are still tried.
            ADD_FAILURE() << d.label << ": the damaged part was read";
        } catch (const NXOpen::NXException& e) {
            EXPECT_EQ(e.ErrorCode(), NX_ERR_NOT_A_PART_FILE) << d.label;
            EXPECT_NE(std::string(e.Message()).find(d.key), std::string::npos)
                << d.label << ": " << e.Message();
        }
    }
}

class massProperties : public nxModelTest {};

TEST_F(massProperties, ofABlockInGramsAndCentimetres) {
    nxstandin::testctl::makeBlock(part()->Tag(), 10, 20, 30);
    tag_t body = firstBody()->Tag();
    ASSERT_EQ(UF_MODL_set_body_density(body, UF_MODL_grams_centimeters, 7.85), 0);
    double props[47];
    double accuracy[11];
    double statistics[13];
    // A density of 0.0 makes the call use the density set on the body. The second call below
    // passes 1.0, which replaces it: 6 cm^3 then weigh 6 g instead of 47.1.
    ASSERT_EQ(UF_MODL_ask_mass_props_3d(&body, 1, 1, UF_MODL_grams_centimeters, 0.0, 1, accuracy,
                                        props, statistics),
              0);
    EXPECT_NEAR(props[1], 6.0, 1e-9) << "volume in cm^3";
    EXPECT_NEAR(props[2], 47.1, 1e-9) << "mass in g";
    // The sides are 1, 2 and 3 cm, so the area is 2 x (2 + 3 + 6) = 22. The centre lies at half of
    // each side.
    EXPECT_NEAR(props[0], 22.0, 1e-9) << "area in cm^2";
    EXPECT_NEAR(props[3], 0.5, 1e-9);
    EXPECT_NEAR(props[4], 1.0, 1e-9);
    EXPECT_NEAR(props[5], 1.5, 1e-9);
    // For a block this is mass x (b^2 + c^2) / 12 with the sides along Y and Z, 2 and 3 cm, hence
    // the 4 + 9.
    EXPECT_NEAR(props[12], 47.1 * (4.0 + 9.0) / 12.0, 1e-9) << "Ixx about the centre";
    EXPECT_NEAR(props[21], 0.0, 1e-9) << "a block has no products of inertia";
    EXPECT_NEAR(props[46], 7.85, 1e-9);

    ASSERT_EQ(UF_MODL_ask_mass_props_3d(&body, 1, 1, UF_MODL_grams_centimeters, 1.0, 1, accuracy,
                                        props, statistics),
              0);
    EXPECT_NEAR(props[2], 6.0, 1e-9) << "a given density wins over the body's";
    EXPECT_EQ(UF_MODL_ask_mass_props_3d(&body, 1, 1, 9, 0.0, 1, accuracy, props, statistics),
              NX_ERR_INVALID_UNITS);

    // With an empty unit list the answer comes in the part's own units, here mm^3 and kg; the inch
    // part below answers the same call in cubic inches and pounds.
    NXOpen::MeasureBodies* measured =
        part()->MeasureManager()->NewMassProperties({}, 0.99, {firstBody()});
    EXPECT_NEAR(measured->Volume(), 6000.0, 1e-6);
    EXPECT_NEAR(measured->Mass(), 0.0471, 1e-12);
    measured->Dispose();
    // The expected value is itself only 7.85e-6, so the tolerance has to be this small to check
    // anything.
    EXPECT_NEAR(firstBody()->Density(), 7.85e-6, 1e-18) << "kg/mm^3 in a metric part";
}

// A 1 x 2 x 3 inch block (6 in^3, 22 in^2) of steel: every unit system answers its own numbers
// of the same solid, and the accuracy the caller gives is left as given.
TEST_F(massProperties, anInchPartIsMeasuredInTheUnitsAsked) {
    auto* inch = dynamic_cast<NXOpen::Part*>(NXOpen::Session::GetSession()->Parts()->NewBase(
        file("inch.prt"), NXOpen::BasePart::UnitsInches));
    // The fixture has to be pointed at the new part first, because firstBody() is used on it
    // below.
    modelIn(inch);
    nxstandin::testctl::makeBlock(inch->Tag(), 1, 2, 3);
    tag_t body = firstBody()->Tag();
    ASSERT_EQ(UF_MODL_set_body_density(body, UF_MODL_grams_centimeters, 7.85), 0);
    // The reference solid in metric numbers: 6 in^3 are about 98322.4 mm^3, and at 7.85e-6 kg/mm^3
    // they weigh about 0.7718 kg. The expected values below are derived from these two.
    const double cubicMm = 6 * 25.4 * 25.4 * 25.4;
    const double kg = cubicMm * 7.85e-6;
    struct caseC {
        const char* label;
        int units;
        double length; // millimetres per unit
        double mass;   // kilograms per unit
    };
    // Both factors divide the metric reference. For pounds and inches the volume is 98322.4 /
    // 25.4^3 = 6 and the mass 0.7718 / 0.45359237, about 1.7016.
    const caseC cases[] = {
        {"pound-inch", UF_MODL_pounds_inches, 25.4, 0.45359237},
        {"gram-centimetre", UF_MODL_grams_centimeters, 10.0, 0.001},
        {"kilogram-metre", UF_MODL_kilograms_meters, 1000.0, 1.0},
        {"kilogram-millimetre", UF_MODL_kilograms_millimeters, 1.0, 1.0},
    };
    for (const caseC& c : cases) {
        double props[47] = {};
        // The first slot is the accuracy asked for. The fives are markers that would show if the
        // call wrote into the array.
        double accuracy[11] = {0.99, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5};
        double statistics[13];
        // Filled with -1 so that an estimate the call does not write fails the check for values of
        // at least 0.
        std::fill(std::begin(statistics), std::end(statistics), -1.0);
        ASSERT_EQ(
            UF_MODL_ask_mass_props_3d(&body, 1, 1, c.units, 0.0, 1, accuracy, props, statistics), 0)
            << c.label;
        const double l = c.length;
        // The tolerance is relative because the same volume reads 6 in inches, about 98322 in
        // millimetres and about 0.000098 in metres; one fixed tolerance could not suit all of
        // them.
        EXPECT_NEAR(props[1], cubicMm / (l * l * l), 1e-9 * props[1]) << c.label << ": volume";
        EXPECT_NEAR(props[0], 22 * 25.4 * 25.4 / (l * l), 1e-9 * props[0]) << c.label;
        EXPECT_NEAR(props[2], kg / c.mass, 1e-9 * props[2]) << c.label << ": mass";
        EXPECT_NEAR(props[5], 1.5 * 25.4 / l, 1e-9 * props[5]) << c.label << ": centre z";
        EXPECT_NEAR(props[12], kg / c.mass * (4.0 + 9.0) * 25.4 * 25.4 / 12.0 / (l * l),
                    1e-9 * props[12])
            << c.label << ": Ixx";
        EXPECT_EQ(accuracy[0], 0.99) << c.label << ": the accuracy is the caller's";
        EXPECT_EQ(accuracy[1], 5.0) << c.label;
        for (int i = 0; i < 13; ++i) {
            EXPECT_GE(statistics[i], 0.0) << c.label << ": error estimate " << i;
            // The lower limit of 1.0 keeps the bound usable in metres, where the volume alone
            // would shrink it to about 1e-10.
            EXPECT_LT(statistics[i], 1e-6 * std::max(1.0, props[1])) << c.label << " " << i;
        }
    }

    struct measureC {
        const char* label;
        std::vector<const char*> units;
        double volume, area, mass;
    };
    // The unit names are listed as area, volume, mass and then length. The last case leaves out
    // the length, so a shorter list must work too.
    const measureC measures[] = {
        {"the part's own units", {}, 6.0, 22.0, kg / 0.45359237},
        {"mm and kg",
         {"SquareMilliMeter", "CubicMilliMeter", "KiloGram", "MilliMeter"},
         cubicMm,
         22 * 25.4 * 25.4,
         kg},
        {"cm and g",
         {"SquareCentiMeter", "CubicCentiMeter", "Gram"},
         cubicMm / 1000,
         22 * 6.4516,
         kg * 1000},
    };
    for (const measureC& m : measures) {
        std::vector<NXOpen::Unit*> units;
        for (const char* name : m.units) {
            // The units are looked up in the collection of the part being measured.
            units.push_back(inch->UnitCollection()->FindObject(name));
        }
        NXOpen::MeasureBodies* measured =
            inch->MeasureManager()->NewMassProperties(units, 0.99, {firstBody()});
        EXPECT_NEAR(measured->Volume(), m.volume, 1e-9 * m.volume) << m.label;
        EXPECT_NEAR(measured->Area(), m.area, 1e-9 * m.area) << m.label;
        EXPECT_NEAR(measured->Mass(), m.mass, 1e-9 * m.mass) << m.label;
        measured->Dispose();
    }

    // The weight NX establishes for the part, in grams and centimetres.
    UF_WEIGHT_exceptions_t exceptions{};
    ASSERT_EQ(UF_WEIGHT_init_exceptions(&exceptions), 0);
    UF_WEIGHT_properties_t weight{};
    // The inch part has to be converted for this record: about 98.32 cm^3 and 771.8 g are
    // expected.
    ASSERT_EQ(UF_WEIGHT_establish_part_props(inch->Tag(), 0.99, false, UF_WEIGHT_units_gc, &weight,
                                             &exceptions),
              0);
    EXPECT_NEAR(weight.volume, cubicMm / 1000, 1e-9 * cubicMm);
    EXPECT_NEAR(weight.mass, kg * 1000, 1e-9 * kg * 1000);
    ASSERT_EQ(UF_WEIGHT_free_exceptions(&exceptions), 0);
}

TEST_F(massProperties, productsOfInertiaAreTheTensorsOffDiagonal) {
    // a right triangle with legs a along X and b along Y, extruded by h: about its centroid
    // the product integral of (x - xc)(y - yc) is -a^2 b^2 h / 72
    const double a = 30;
    const double b = 20;
    const double h = 10;
    extrudeC prism;
    // Each line starts where the one before it ends, so the three close into a triangle with its
    // right angle at the origin.
    prism.curves = {part()->Curves()->CreateLine({0, 0, 0}, {a, 0, 0}),
                    part()->Curves()->CreateLine({a, 0, 0}, {0, b, 0}),
                    part()->Curves()->CreateLine({0, b, 0}, {0, 0, 0})};
    // The height is given as expression text and has to match h above, since the expected values
    // are computed from h.
    prism.end = "10";
    extrude(prism);
    tag_t body = firstBody()->Tag();
    double props[47];
    // With a density of 1 the mass equals the volume, so the inertia values are pure geometry. The
    // accuracy and statistics arrays may be null when the caller does not want them.
    ASSERT_EQ(UF_MODL_ask_mass_props_3d(&body, 1, 1, UF_MODL_kilograms_millimeters, 1.0, 1, nullptr,
                                        props, nullptr),
              0);
    EXPECT_NEAR(props[1], a * b * h / 2, 1e-6);
    // With these sides the value is 900 x 400 x 10 / 72 = 50000. It is positive because the
    // tensor's entry has the opposite sign of the integral.
    EXPECT_NEAR(props[21], a * a * b * b * h / 72, 1e-3) << "I_xy: minus the product integral";
    // The other two products vanish because the prism is symmetric about the plane at half its
    // height.
    EXPECT_NEAR(props[19], 0.0, 1e-6);
    EXPECT_NEAR(props[20], 0.0, 1e-6);
}
