// Tests of what a part's "qtr" classification adds to it besides its features: the physical
// properties by PhysicalPropertiesMode (warnings when they cannot be asserted, the density from
// the catalogue's mass) and the part-level mechatronics objects — collision bodies and transport
// surfaces on annotated faces, line and distance sensors at connection points — read back from
// the NX stand-in's mechatronics records.

#include "geomcore/part/partClassification.h"
#include "geomcore/part/partExtras.h"
#include "geomcore/part/partMechatronics.h"

#include "buildercommon/mUGPartC.h"
#include "buildercommon/readCreationOptions.h"

#include "vormlib/ugPartC.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/Body.h"
#include "NXOpen/CoordinateSystem.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/Session.h"
#include "NXOpen/SmartObject.h"
#include "NXOpen/TaggedObject.h"
#include "kivoCoreTestAccess.h"
#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "classificationText.h"
#include "partCommandFixture.h"

namespace {

using namespace partCommandTest;
using classificationTest::entryS;
using classificationTest::quotedText;
namespace inspect = nxstandin::inspect;

// Class ids used in the test documents. An entry counts for one of these either by its own class
// or through its parent list: F2 in the annotated-faces test is of class OTHER with kFaceClass as
// parent and still gets its objects.
const char* const kFaceClass = "QTR_FACE|2|1";
const char* const kLineSensorClass = "QTR_CP|5|1|1";
const char* const kDistanceSensorClass = "QTR_CP|5|1|2";

// strtod needs no valid number: empty text reads as 0.0 and trailing characters are ignored.
double real(const std::string& text) {
    return std::strtod(text.c_str(), nullptr);
}

template <class T> T* recorded(const std::string& objectText) {
    if (objectText.size() < 2 || objectText[0] != '#') {
        return nullptr;
    }
    // stoul throws when no digit follows the '#'; GoogleTest then reports the exception as a
    // failure of the running test.
    const auto tag = static_cast<tag_t>(std::stoul(objectText.substr(1)));
    return dynamic_cast<T*>(NXOpen::NXObjectManager::Get(tag));
}

// The label goes into each message because the callers compare several objects in a loop, and the
// line number alone would not tell which one differed.
void expectVector(const NXOpen::Vector3d& v, double x, double y, double z,
                  const std::string& what) {
    EXPECT_NEAR(v.X, x, 1e-9) << what;
    EXPECT_NEAR(v.Y, y, 1e-9) << what;
    EXPECT_NEAR(v.Z, z, 1e-9) << what;
}

// A face annotation at the point whose payload refers to the class instance.
std::string faceReference(const std::string& point, const std::string& classId,
                          const std::string& instId) {
    // The payload is itself document text held in a string, so quoting happens at two levels: the
    // class and instance ids are quoted inside it, and the finished payload is quoted again as the
    // value of FACD.
    const std::string payload = "RCCINS(NAME(\"ECLASSREF\") RCIPL(RCIPS(NAME(\"CLASSNAME\") "
                                "VALUE(\"qtr\")) RCIPS(NAME(\"CLASSID\") VALUE(" +
                                quotedText(classId) + ")) RCIPS(NAME(\"INSTID\") VALUE(" +
                                quotedText(instId) + "))))";
    // The vector stays (0 0 1) even for points on side faces, so in these tests the point alone
    // selects the face. The blank at the end lets callers join several annotations directly.
    return "ANNOTATIONFACE(POINT3D(" + point + ") VEC3D(0 0 1) FACD(" + quotedText(payload) + ")) ";
}

// The order of the records is kept, and the tests rely on it: they compare the n-th object with
// the n-th row of their expectations.
std::vector<inspect::recordedObjectInfoC>
ofKind(const std::vector<inspect::recordedObjectInfoC>& objects, const std::string& kind) {
    std::vector<inspect::recordedObjectInfoC> found;
    std::copy_if(objects.begin(), objects.end(), std::back_inserter(found),
                 [&](const auto& o) { return o.last("kind") == kind; });
    return found;
}

// There are two ways in. runMechatronics calls the object builder directly, while runStep goes
// through the whole step with creation options and the enableMCD switch. Both expect a part from
// newBlockPart, which a test must therefore call first.
class partClassificationExtras : public partCommandTestC {
protected:
    // A new work part holding one block with its minimum corner at the origin.
    NXOpen::BasePart* newBlockPart(const std::string& name, double lx, double ly, double lz) {
        NXOpen::BasePart* part = NXOpen::Session::GetSession()->Parts()->NewBase(
            file(name), NXOpen::BasePart::UnitsMillimeters);
        (void)nxstandin::testctl::makeBlock(part->Tag(), lx, ly, lz);
        // createMCDPartObjects is not handed a part, so the new part has to be the work part
        // before the code under test runs.
        NXOpen::Session::GetSession()->Parts()->SetWork(part);
        return part;
    }

    // The parsed tree is stored in the fixture before its node handle is taken, so it is still
    // there while the caller works with the returned mUGPartC.
    mUGPartC document(const std::string& content) {
        m_documents.push_back(build3dTest::parsedTree("PART(NAME(\"conveyor\") " + content + ")"));
        return mUGPartC(m_documents.back().getNodeHandle(), 0);
    }

    // createMCDPartObjects over the document's "qtr" scheme; the part's mechatronics objects.
    std::vector<inspect::recordedObjectInfoC> runMechatronics(NXOpen::BasePart* part,
                                                              const std::string& content) {
        // This document has no CREAOPTS, so the objects depend only on the classification, the
        // annotations and the connection points in the content.
        mUGPartC partDocument = document(content);
        partClassificationC classification(partDocument);
        createMCDPartObjects(partDocument, classification.qtr());
        // The answer covers every mechatronics object of the part, not just those of this call, so
        // a test that counts them needs a fresh part.
        return inspect::mcdObjects(part->Tag());
    }

    // Step 25.2 on a part over the block, with the options' settings.
    void runStep(NXOpen::BasePart* part, const std::string& settings, const std::string& content,
                 bool enableMCD, bool materialAssigned) {
        // The settings are written into the document and read back with readCreationOptions below,
        // so they reach the step by way of the parsed text and not as hand-made option objects.
        mUGPartC partDocument = document("CREAOPTS(CREAOPTSETS(" + settings + ")) " + content);
        // No PART command runs here, so the ugPartC is put together by hand and pointed at the
        // block part; the step finds its target through ugActivePart.
        ugPartC built(metaObjectC(partDocument.getNodeHandle(), 0), -1);
        built.ugActivePart = part->Tag();
        mDocumentCreationOptionSettingsC optionSettings =
            readCreationOptions(partDocument.object()).getSettings();
        partSteps::applyClassificationExtras(built, partDocument, enableMCD, materialAssigned,
                                             optionSettings);
    }

    // The level of the creation warning whose text starts so; -1 when there is none.
    int warningLevel(const std::string& start) const {
        // The lines are read at level 5000, so a test that uses this raises the
        // "quentar.codetrack" level with a logLevelGuardC before it runs the step.
        const std::vector<std::string> lines = linesAt(5000);
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].rfind("Creation Warning: " + start, 0) != 0) {
                continue;
            }
            // The level stands on a later line than the warning text, so the first line after it
            // that starts with "Level =" is taken. The 7 skips that prefix, and atoi passes over
            // blanks: "Level = 25" gives 25.
            for (size_t j = i + 1; j < lines.size(); ++j) {
                if (lines[j].rfind("Level =", 0) == 0) {
                    return std::atoi(lines[j].c_str() + 7);
                }
            }
        }
        // This is also reached when a matching warning has no level line after it.
        return -1;
    }

    // The text may stand anywhere in a line, unlike in warningLevel, which wants it right after
    // the "Creation Warning: " prefix.
    bool logged(const std::string& part) const {
        const std::vector<std::string> lines = linesAt(5000);
        return std::any_of(lines.begin(), lines.end(),
                           [&](const auto& l) { return l.find(part) != std::string::npos; });
    }

    // Grows by one tree per document and is emptied only with the fixture, because the part
    // objects are built from handles into these trees.
    std::vector<metaObjectC> m_documents;
};

TEST_F(partClassificationExtras, physicalPropertiesFollowTheModeBits) {
    const kivoCoreTestAccess::logLevelGuardC level("quentar.codetrack", 5000);
    // Only a density is given, there is no QTRMASSEXACT, and the step is told that a material is
    // assigned. This combination counts as missing key parameters.
    const std::string densityOnly =
        classificationTest::partAttributes({{"QTRPHYPROP", "1", {{"QTRDENSITY", "7.85"}}, {}}});
    const char* const missingKeys = "Failed to assert physical properties due to missing key "
                                    "parameters.";
    const char* const advice = "set PhysicalPropertiesMode to '2' in the configuration file";
    // Mode 3 is bit 1 together with bit 2. With bit 2 set the warning rises from level 25 to 50,
    // and the advice to choose '2' disappears because that bit is already there.
    const struct {
        const char* mode;
        int level;
        bool advice;
    } cases[] = {{"1", 25, true}, {"3", 50, false}};
    for (const auto& c : cases) {
        NXOpen::BasePart* part = newBlockPart(std::string("mode") + c.mode + ".prt", 10, 10, 10);
        // Each case starts from its own mark; otherwise the advice logged for mode 1 would still
        // be found when mode 3 expects none.
        markLog();
        runStep(part, build3dTest::setting("PhysicalPropertiesMode", c.mode), densityOnly, false,
                true);
        EXPECT_EQ(warningLevel(missingKeys), c.level) << "mode " << c.mode;
        EXPECT_EQ(logged(advice), c.advice) << "mode " << c.mode;
    }
}

TEST_F(partClassificationExtras, theDensityComesFromTheMassOrFromTheCatalogueDensity) {
    // The block is 10 x 10 x 10 = 1000 in volume, so a mass of 7.85 gives 7.85 / 1000 = 7.85e-3.
    // That row also carries a QTRDENSITY of 1 to show that the mass wins. Without a mass, 7.85 x
    // 1000 = 7850 is set, but only when no material was assigned.
    const struct {
        const char* label;
        std::vector<std::pair<std::string, std::string>> variables;
        bool materialAssigned;
        double density; // on the block's body, as the work part's density is set; 0: unchanged
    } cases[] = {
        {"mass / volume", {{"QTRMASSEXACT", "7.85"}, {"QTRDENSITY", "1"}}, true, 7.85e-3},
        {"density x 1000 when the material failed", {{"QTRDENSITY", "7.85"}}, false, 7850.0},
        {"no density over an assigned material", {{"QTRDENSITY", "7.85"}}, true, 0.0},
    };
    for (const auto& c : cases) {
        NXOpen::BasePart* part = newBlockPart(std::string(c.label) + ".prt", 10, 10, 10);
        // Taken before the step because the last case expects the body to keep whatever density a
        // new block starts with.
        const double before = inspect::bodies(part->Tag()).front().density;
        runStep(part, build3dTest::setting("PhysicalPropertiesMode", "2"),
                classificationTest::partAttributes({{"QTRPHYPROP", "1", c.variables, {}}}), false,
                c.materialAssigned);
        const std::vector<inspect::bodyInfoC> bodies = inspect::bodies(part->Tag());
        ASSERT_EQ(bodies.size(), 1U) << c.label;
        const double expected = c.density > 0.0 ? c.density : before;
        // The tolerance is relative because the expected values range from 7.85e-3 to 7850; one
        // absolute bound could not suit both.
        EXPECT_NEAR(bodies[0].density, expected, expected * 1e-9) << c.label;
    }
}

TEST_F(partClassificationExtras, annotatedFacesGetCollisionBodiesAndTransportSurfaces) {
    NXOpen::BasePart* part = newBlockPart("conveyor.prt", 40, 20, 10);
    // The block spans 40 x 20 x 10, so the five references fall like this: (20 10 10) is on the
    // top, (40 10 5) on the side x = 40, (20 10 50) is 40 above the block and hits nothing, and
    // (20 0 5) is on the front y = 0. The last one does lie on the face x = 0, but no entry has
    // class OTHER together with instance F1, so it makes nothing: class and instance must match as
    // a pair.
    const std::string content =
        classificationTest::partAttributes(
            {{kFaceClass,
              "F1",
              {{"QTR_ATTR_NAME", " Belt 1 "},
               {"QTR_SIM_SMMPS", "250"},
               {"QTRSIMDIRX", "1"},
               {"QTRSIMDIRY", "0"},
               {"QTRSIMDIRZ", "0"}},
              {}},
             {"OTHER", "F2", {{"QTR_ATTR_NAME", "Roller"}, {"QTRSIMDIRY", "1"}}, {kFaceClass}}}) +
        "ANNOTATIONSETS(ANNOTATIONSETFACE(" + faceReference("20 10 10", kFaceClass, "F1") +
        faceReference("40 10 5", kFaceClass, "F1") + faceReference("20 10 50", kFaceClass, "F1") +
        faceReference("20 0 5", "OTHER", "F2") + faceReference("0 10 5", "OTHER", "F1") + "))";
    const std::vector<inspect::recordedObjectInfoC> objects = runMechatronics(part, content);

    const std::vector<inspect::recordedObjectInfoC> bodies = ofKind(objects, "CollisionBody");
    const std::vector<inspect::recordedObjectInfoC> surfaces = ofKind(objects, "TransportSurface");
    ASSERT_EQ(bodies.size(), 3U) << "top and side of F1 (the point off the block finds no face) "
                                    "and the front of F2, whose class is its parent";
    // Both counts are asserted, not just expected, because the loop below uses one index for
    // bodies, surfaces and expected rows.
    ASSERT_EQ(surfaces.size(), 3U);
    // F1 appears twice because two faces refer to it. " Belt 1 " loses its outer blanks and the
    // inner one becomes an underscore. F2 has no QTR_SIM_SMMPS, so its speed is 0, and its absent
    // X and Z components count as 0, which leaves (0, 1, 0).
    const struct {
        const char* name;
        double speed;
        double direction[3];
    } expected[] = {
        {"Belt_1", 250, {1, 0, 0}}, {"Belt_1", 250, {1, 0, 0}}, {"Roller", 0, {0, 1, 0}}};
    std::vector<std::string> faces;
    for (size_t i = 0; i < surfaces.size(); ++i) {
        EXPECT_EQ(bodies[i].last("SetCollisionShape"), "4");
        EXPECT_EQ(bodies[i].last("SetHighlightOnCollision"), "true");
        // Both sides are recorded object references, so equal text means the same face tag. This
        // ties the n-th collision body to the n-th surface.
        EXPECT_EQ(bodies[i].last("SetGeometry"), surfaces[i].last("face")) << "the same face";
        faces.push_back(surfaces[i].last("face"));
        EXPECT_EQ(surfaces[i].name, expected[i].name) << "trimmed, made an identifier";
        EXPECT_NEAR(real(surfaces[i].last("ParallelVelocity")), expected[i].speed, 1e-12);
        auto* direction = recorded<NXOpen::Direction>(surfaces[i].last("SetVelocityVector"));
        ASSERT_NE(direction, nullptr) << i;
        expectVector(direction->Vector(), expected[i].direction[0], expected[i].direction[1],
                     expected[i].direction[2], expected[i].name);
    }
    // Two references to the same entry must not end up on the same face.
    EXPECT_NE(faces[0], faces[1]) << "the top face and the side face";
    EXPECT_NE(faces[1], faces[2]);
    EXPECT_TRUE(ofKind(objects, "CollisionSensor").empty()) << "no connection points";
}

// The sensors' frame: X = (0, 0, 1), Y = (1, 0, 0), Z = (0, 1, 0) at (5, 6, 7).
const char* const kSensorFrame = "0 0 1 0 1 0 0 0 0 1 0 0 5 6 7 1";

TEST_F(partClassificationExtras, lineSensorsSitAtTheirConnectionPoints) {
    NXOpen::BasePart* part = newBlockPart("sensors.prt", 40, 20, 10);
    // The length is 40 in every entry; the entries differ only in name, point reference, axis
    // selector and diameter.
    const auto lineSensor = [](const char* name, const char* id, const char* axis,
                               const char* diameter) {
        return entryS{kLineSensorClass,
                      name,
                      {{"QTR_3DID", id},
                       {"QTR_ATTR_NAME", name},
                       {"QTR_DIR_AXIS", axis},
                       {"Line Sensor Length", "40"},
                       {"Line Sensor Diameter", diameter}},
                      {}};
    };
    const kivoCoreTestAccess::logLevelGuardC level("quentar.codetrack", 5000);
    markLog();
    // Seven entries yield five sensors. "Lower" drops out because the prefix is compared with its
    // case, and "Tilted" because of its selector. "Origin" refers to a point that does not exist
    // but still gets a sensor, placed in the identity frame at (0, 0, 0).
    const std::string content =
        classificationTest::partAttributes(
            {lineSensor("Line", "PNT,CP1", "0", "0"), lineSensor("Box", "PNT,CP1", "0", "5"),
             lineSensor("Lower", "pnt,CP1", "0", "0"), lineSensor("Tilted", "PNT,CP1", "3", "0"),
             lineSensor("Turned", "PNT,CP1", "1", "0"), lineSensor("Upright", "PNT,CP1", "2", "0"),
             lineSensor("Origin", "PNT,NOWHERE", "2", "0")}) +
        "CONNECT(CONNPOINT(NAME(\"CP1\") MAT(" + kSensorFrame + ")))";
    const std::vector<inspect::recordedObjectInfoC> sensors =
        ofKind(runMechatronics(part, content), "CollisionSensor");
    ASSERT_EQ(sensors.size(), 5U) << "\"pnt,\" is not \"PNT,\"; selector 3 makes none";
    // The rejected selector is reported and does not stop the entries after it: "Turned",
    // "Upright" and "Origin" are still made.
    EXPECT_EQ(warningLevel("Line sensor \"Tilted\": the axis selector 3 is not 0, 1 or 2"), 50);

    // The rows are the point's axes in cyclic order, so the frame stays right-handed. Selector 0
    // puts Z first (Z, X, Y), selector 1 puts Y first (Y, Z, X) and selector 2 keeps X, Y, Z. A
    // diameter of 0 leaves the centre at the point. With diameter 5 the shape changes and the
    // centre moves half the length along the first row: (5, 6, 7) + 40 / 2 x (0, 1, 0) = (5, 26,
    // 7).
    const struct {
        const char* name;
        const char* shape;
        double centre[3];
        double width;
        NXOpen::Matrix3x3 rows;
    } expected[] = {
        {"Line", "2", {5, 6, 7}, 0, {0, 1, 0, 0, 0, 1, 1, 0, 0}},
        {"Box", "0", {5, 26, 7}, 5, {0, 1, 0, 0, 0, 1, 1, 0, 0}},
        {"Turned", "2", {5, 6, 7}, 0, {1, 0, 0, 0, 1, 0, 0, 0, 1}},
        {"Upright", "2", {5, 6, 7}, 0, {0, 0, 1, 1, 0, 0, 0, 1, 0}},
        {"Origin", "2", {0, 0, 0}, 0, {1, 0, 0, 0, 1, 0, 0, 0, 1}},
    };
    for (size_t i = 0; i < sensors.size(); ++i) {
        const auto& e = expected[i];
        EXPECT_EQ(sensors[i].name, e.name);
        EXPECT_EQ(sensors[i].last("SetCollisionShape"), e.shape) << e.name;
        EXPECT_EQ(sensors[i].last("SetShapeProperties"), "1") << e.name;
        EXPECT_NEAR(real(sensors[i].last("Length")), 40.0, 1e-12) << e.name;
        // The diameter is used for both width and height, so one expected value serves the two
        // checks.
        EXPECT_NEAR(real(sensors[i].last("Width")), e.width, 1e-12) << e.name;
        EXPECT_NEAR(real(sensors[i].last("Height")), e.width, 1e-12) << e.name;
        EXPECT_FALSE(sensors[i].last("SetGeometry").empty()) << e.name << ": the first body";
        auto* centre = recorded<NXOpen::Point>(sensors[i].last("SetCenterPoint"));
        ASSERT_NE(centre, nullptr) << e.name;
        expectPoint(centre->Coordinates(), e.centre[0], e.centre[1], e.centre[2], e.name);
        auto* csys = recorded<NXOpen::CoordinateSystem>(sensors[i].last("SetOrientation"));
        ASSERT_NE(csys, nullptr) << e.name;
        // The coordinate system must sit at the sensor's centre and not at the connection point;
        // only "Box", whose centre is shifted, can tell the two apart.
        expectPoint(csys->Origin(), e.centre[0], e.centre[1], e.centre[2], e.name);
        const NXOpen::Matrix3x3 m = csys->Orientation();
        // Flattened row by row, so entry k in a message is row k / 3, column k % 3; entry 5, for
        // instance, is Yz.
        const double got[9] = {m.Xx, m.Xy, m.Xz, m.Yx, m.Yy, m.Yz, m.Zx, m.Zy, m.Zz};
        const double want[9] = {e.rows.Xx, e.rows.Xy, e.rows.Xz, e.rows.Yx, e.rows.Yy,
                                e.rows.Yz, e.rows.Zx, e.rows.Zy, e.rows.Zz};
        for (int k = 0; k < 9; ++k) {
            EXPECT_NEAR(got[k], want[k], 1e-12) << e.name << " entry " << k;
        }
    }
}

TEST_F(partClassificationExtras, distanceSensorsLookAlongTheirPointsZAxis) {
    NXOpen::BasePart* part = newBlockPart("distance.prt", 40, 20, 10);
    // No axis selector is given here: the direction follows from the connection point's frame
    // alone.
    const std::string content = classificationTest::partAttributes({{kDistanceSensorClass,
                                                                     "D1",
                                                                     {{"QTR_3DID", "PNT,CP1"},
                                                                      {"QTR_ATTR_NAME", "Gap"},
                                                                      {"QTR_SIM_TA", "30"},
                                                                      {"QTR_SIM_TD", "500"}},
                                                                     {}}}) +
                                "CONNECT(CONNPOINT(NAME(\"CP1\") MAT(" + kSensorFrame + ")))";
    const std::vector<inspect::recordedObjectInfoC> sensors =
        ofKind(runMechatronics(part, content), "DistanceSensor");
    ASSERT_EQ(sensors.size(), 1U);
    EXPECT_EQ(sensors[0].name, "Gap");
    // The angle comes from QTR_SIM_TA and the range from QTR_SIM_TD, both taken over without
    // conversion.
    EXPECT_NEAR(real(sensors[0].last("Angle")), 30.0, 1e-12);
    EXPECT_NEAR(real(sensors[0].last("Range")), 500.0, 1e-12);
    auto* direction = recorded<NXOpen::Direction>(sensors[0].last("SetDirection"));
    ASSERT_NE(direction, nullptr);
    expectPoint(direction->Origin(), 5, 6, 7, "direction origin");
    // The third axis of kSensorFrame is (0, 1, 0). The frame's axes all differ from the identity,
    // so a mixed-up axis would show here.
    expectVector(direction->Vector(), 0, 1, 0, "the point's Z axis");
    auto* point = recorded<NXOpen::Point>(sensors[0].last("SetPoint"));
    ASSERT_NE(point, nullptr);
    expectPoint(point->Coordinates(), 5, 6, 7, "sensor point");
}

TEST_F(partClassificationExtras, withoutConnectionPointsNoSensorsAreMade) {
    NXOpen::BasePart* part = newBlockPart("nosensors.prt", 40, 20, 10);
    // The document has no CONNECT at all. That differs from a reference to an unknown point next
    // to existing ones, where the line sensor "Origin" above is still made at the origin.
    const std::string content = classificationTest::partAttributes(
        {{kLineSensorClass, "L", {{"QTR_3DID", "PNT,CP1"}, {"Line Sensor Length", "10"}}, {}},
         {kDistanceSensorClass, "D", {{"QTR_3DID", "PNT,CP1"}}, {}}});
    EXPECT_TRUE(runMechatronics(part, content).empty());
}

TEST_F(partClassificationExtras, theStepMakesMechatronicsObjectsOnlyWithEnableMCD) {
    // The entry has neither QTR_SIM_TA nor QTR_SIM_TD; a sensor is expected all the same, so the
    // two values are optional.
    const std::string content =
        classificationTest::partAttributes({{kDistanceSensorClass,
                                             "D1",
                                             {{"QTR_3DID", "PNT,CP1"}, {"QTR_ATTR_NAME", "Gap"}},
                                             {}}}) +
        "CONNECT(CONNPOINT(NAME(\"CP1\") MAT(" + std::string(kSensorFrame) + ")))";
    // The two runs use separate parts because the objects are counted per part; with a shared part
    // the second count would depend on the first run.
    NXOpen::BasePart* off = newBlockPart("off.prt", 10, 10, 10);
    runStep(off, "", content, false, true);
    EXPECT_TRUE(inspect::mcdObjects(off->Tag()).empty());
    NXOpen::BasePart* on = newBlockPart("on.prt", 10, 10, 10);
    runStep(on, build3dTest::setting("LAYER_JOINTS", "joints:77:1:"), content, true, true);
    const std::vector<inspect::recordedObjectInfoC> objects = inspect::mcdObjects(on->Tag());
    ASSERT_EQ(objects.size(), 1U);
    EXPECT_EQ(objects[0].name, "Gap");
}

// The whole PART command: ports and anchors (step 19) and, with EnableMCD, the mechatronics
// objects (step 25.2) in the saved part.
class partClassificationBuild : public partCommandTestC {};

TEST_F(partClassificationBuild, aBuiltPartKeepsItsPortsAnchorsAndMechatronicsObjects) {
    const std::string payload =
        "RCCINS(NAME(\"ECLASSREF\") RCIPL(RCIPS(NAME(\"CLASSNAME\") VALUE(\"qtr\")) "
        "RCIPS(NAME(\"CLASSID\") VALUE(\"QTR_FACE|2|1\")) RCIPS(NAME(\"INSTID\") VALUE(\"F1\"))))";
    // One point and one annotation at (20, 10, 10) feed both steps. CP1 carries AnchorConnPoint in
    // its own CREAOPTS and is also the point that the distance sensor D1 refers to, while the
    // annotation leads to the entry F1.
    const std::string content =
        classificationTest::partAttributes(
            {{"QTR_FACE|2|1", "F1", {{"QTR_ATTR_NAME", "Belt"}, {"QTRSIMDIRX", "1"}}, {}},
             {"QTR_CP|5|1|2", "D1", {{"QTR_3DID", "PNT,CP1"}, {"QTR_ATTR_NAME", "Gap"}}, {}}}) +
        "CONNECT(CONNPOINT(NAME(\"CP1\") MAT(1 0 0 0 0 1 0 0 0 0 1 0 20 10 10 1) "
        "CREAOPTS(CREAOPTSETS(" +
        build3dTest::setting("AnchorConnPoint", "1") + ")))) " +
        "ANNOTATIONSETS(ANNOTATIONSETFACE(ANNOTATIONFACE(POINT3D(20 10 10) VEC3D(0 0 1) FACD(" +
        classificationTest::quotedText(payload) + "))))";
    // This runs the conversion from neutral text. The checks below read the reopened part, so they
    // cover what was saved and not just what was in memory during the build.
    const partBuildTest::convertedPartS built = partBuildTest::convertNeutralText(
        partText(partSettings("classified.prt") + build3dTest::setting("EnableMCD", "1"), content),
        pool());
    ASSERT_EQ(built.answer, 1) << built.errorText;
    ASSERT_NE(built.reopened, nullptr);
    const tag_t part = built.reopened->Tag();

    std::vector<std::string> routing;
    for (const inspect::recordedObjectInfoC& object : inspect::routingObjects(part)) {
        routing.push_back(object.name);
    }
    // The single anchor point yields two routing objects, and the comparison fixes their order:
    // first the port named after the point, then the anchor with its own name.
    EXPECT_EQ(routing, (std::vector<std::string>{"CP1", "ANCH"}));
    std::vector<std::string> mechatronics;
    for (const inspect::recordedObjectInfoC& object : inspect::mcdObjects(part)) {
        mechatronics.push_back(object.last("kind") + " " + object.name);
    }
    ASSERT_EQ(mechatronics.size(), 3U);
    // Only the kind of the collision body is checked, by prefix, so its name is left open; the
    // other two must carry their QTR_ATTR_NAME.
    EXPECT_EQ(mechatronics[0].rfind("CollisionBody ", 0), 0U) << mechatronics[0];
    EXPECT_EQ(mechatronics[1], "TransportSurface Belt");
    EXPECT_EQ(mechatronics[2], "DistanceSensor Gap");
}

} // namespace
