// Threads of the NX part object on a tapped hole: the symbolic-thread record (cylindrical face,
// planar start face, diameters, pitch, direction, full length), the tag recorded under the
// feature, the warning of an annotation without edge, and the cosmetic B-surface cylinders.
#include "vormlib/ugPartC.h"

#include "vormlib/ugdrilling.h"
#include "vormlib/ugqueries.h"

#include "model/meta/metaObjectC.h"

#include "NXOpen/Features/Feature.h"
#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"
#include "uf_modl.h"
#include "uf_modl_topo.h"
#include "uf_obj.h"

#include "creationWarnings.h"
#include "geometryFixture.h"
#include "metaTestSupport.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace vormlibTest;

namespace {

struct threadCaseS {
    double holeDiameter;
    double holeDepth;
    double threadLength;
    int threadDirection;
};

// A thread annotation of an M8 thread down from the top of the block at (20, 15): the thread
// diameter points at radius 4, the feature diameter points at the hole's radius.
std::string threadAnnotation(const threadCaseS& c, double x = 20, double y = 15) {
    const double r = c.holeDiameter / 2;
    const auto point = [](double px, double py, double pz) {
        return std::to_string(px) + " " + std::to_string(py) + " " + std::to_string(pz);
    };
    const double bottom = 20 - c.threadLength;
    return "ANNOTATIONSETS(ANNOTATIONSETTHREAD(ANNOTATIONTHREAD(THTYPE(\"Metric\") "
           "ANNOTATIONTHREADSPEC(ANNOTATIONCYLTHREADSPEC(THLEN(" +
           std::to_string(c.threadLength) + ") THDIA(8) THFEATDIA(6.8) THPITCH(1.25) THDIR(" +
           std::to_string(c.threadDirection) + ") ANNOTHAXISDIR(0 0 -1) ANNOTHDIASTARTPNT(" +
           point(x + 4, y, 20) + ") ANNOTHDIAENDPNT(" + point(x + 4, y, bottom) +
           ") ANNOFTDIASTARTPNT(" + point(x + r, y, 20) + ") ANNOFTDIAENDPNT(" +
           point(x + r, y, bottom) + "))))))";
}

class threadsTest : public geometryTestC {
protected:
    void SetUp() override {
        geometryTestC::SetUp();
        nxstandin::testctl::makeBlock(workPart(), 40, 30, 20);
    }
    void TearDown() override {
        m_tree = metaObjectC();
        geometryTestC::TearDown();
    }
    // A tapped drilling built through createDrilling; answers the hole.
    NXOpen::Features::Feature* tapped(const threadCaseS& c, const std::string& annotation) {
        m_tree = metaTestSupport::parsed(
            "PART(NAME(\"plate\") ITEMS(DRILLING(NAME(\"M8\") STARTPOINT(20 15 20) "
            "DIRECTION(0 0 -1) ORIENTATION(1 0 0) DEPTH(" +
            std::to_string(c.holeDepth) + ") DIAMETER(" + std::to_string(c.holeDiameter) + ") " +
            annotation + ")))");
        metaObjectC items(m_tree.childNamedAt(text("ITEMS")), 0);
        m_drilling = m3dFeatDrillingC(items.childAtPosition(0), 0);
        m_part = std::make_unique<ugPartC>(metaObjectC(m_tree.getNodeHandle(), 0), -1);
        m_part->ugActivePart = workPart();
        int32_t retVal = 0;
        NXOpen::Features::Feature* hole = createDrilling(*m_part, m_drilling, nullptr, retVal);
        EXPECT_EQ(retVal, 0);
        return hole;
    }
    std::vector<unsigned int> recordedTags() const {
        tagEntryS entry;
        std::vector<unsigned int> tags;
        if (m_part->findFeatureTags(text("M8"), entry) == 1) {
            for (uint64_t i = 0; i < entry.tags.count(); ++i) {
                tags.push_back(entry.tags.at(i));
            }
        }
        return tags;
    }

    metaObjectC m_tree;
    m3dFeatDrillingC m_drilling;
    std::unique_ptr<ugPartC> m_part;
};

int faceType(tag_t face) {
    int type = 0;
    EXPECT_EQ(UF_MODL_ask_face_type(face, &type), 0);
    return type;
}

TEST_F(threadsTest, aTappedHoleGetsItsSymbolicThread) {
    const threadCaseS c{6.8, 15, 12, 0};
    NXOpen::Features::Feature* hole = tapped(c, threadAnnotation(c));
    ASSERT_NE(hole, nullptr);
    const std::vector<nxstandin::inspect::threadInfoC> threads =
        nxstandin::inspect::threads(workPart());
    ASSERT_EQ(threads.size(), 1U);
    const nxstandin::inspect::threadInfoC& t = threads[0];
    EXPECT_EQ(faceType(t.cylinderFace), UF_MODL_CYLINDRICAL_FACE);
    EXPECT_EQ(faceType(t.startFace), UF_MODL_PLANAR_FACE) << "the top around the rim";
    EXPECT_EQ(recordedTags(), (std::vector<unsigned int>{hole->Tag(), t.feature}));
    EXPECT_EQ(t.rotation, 1) << "THDIR 0";
    EXPECT_EQ(t.lengthFlag, 0);
    EXPECT_EQ(t.internal, 1);
    EXPECT_EQ(t.length, "12");
    EXPECT_EQ(t.majorDiameter, "8");
    EXPECT_EQ(t.minorDiameter, "6.8");
    EXPECT_EQ(t.tappedDiameter, "6.8");
    EXPECT_EQ(t.pitch, "1.25");
    EXPECT_EQ(t.form, "Metric");
    EXPECT_EQ(t.method, "Cut");
    EXPECT_EQ(t.angle, "60");
}

TEST_F(threadsTest, fullLengthLeftHandAndACylinderAsWideAsTheThread) {
    // A hole as wide as the thread diameter: the feature diameter takes the cylinder's place.
    const threadCaseS c{8, 15, 15, 1};
    ASSERT_NE(tapped(c, threadAnnotation(c)), nullptr);
    const std::vector<nxstandin::inspect::threadInfoC> threads =
        nxstandin::inspect::threads(workPart());
    ASSERT_EQ(threads.size(), 1U);
    EXPECT_EQ(threads[0].rotation, 2) << "THDIR 1";
    EXPECT_EQ(threads[0].lengthFlag, 1) << "as long as the cylinder";
    EXPECT_EQ(threads[0].majorDiameter, "8");
    EXPECT_EQ(threads[0].minorDiameter, "6.8");
}

TEST_F(threadsTest, anAnnotationWithoutEdgeWarnsAndTheLastAnswerCounts) {
    setThreshold(1);
    markLog();
    const threadCaseS c{6.8, 15, 12, 0};
    // The first annotation fits the hole, the second lies far from it.
    std::string both = threadAnnotation(c);
    const std::string far = threadAnnotation(c, 200, 200);
    const std::string head = "ANNOTATIONSETS(ANNOTATIONSETTHREAD(";
    both.insert(both.size() - 2, " " + far.substr(head.size(), far.size() - head.size() - 2));
    NXOpen::Features::Feature* hole = tapped(c, both);
    ASSERT_NE(hole, nullptr);
    EXPECT_EQ(nxstandin::inspect::threads(workPart()).size(), 1U);
    EXPECT_EQ(recordedTags().size(), 2U) << "the hole and the first thread";
    const std::vector<warningS> warnings = warningsIn(lines());
    ASSERT_EQ(warnings.size(), 1U);
    EXPECT_EQ(warnings[0], (warningS{25, "Geometry engine; part 'plate'",
                                     "Failed to build thread on feature 'M8': No cylinder face "
                                     "found."}));
    EXPECT_EQ(m_part->createNativeThread(text(""), m_drilling), 0U)
        << "the tag of the last annotation's thread only";
}

// A shaft of Ø20 along X whose top line is at z 20: a hole drilled into it has no planar face
// around its rim, and the rim leads to the shaft's end faces, across the thread.
class curvedThreadsTest : public threadsTest {
protected:
    void SetUp() override {
        geometryTestC::SetUp();
        cylinder({0, 15, 10}, {1, 0, 0}, 20, 40);
    }
};

TEST_F(curvedThreadsTest, withoutAPlanarStartFaceADatumPlaneIsMade) {
    setThreshold(1);
    markLog();
    const threadCaseS c{6.8, 15, 12, 0};
    // A drill point: the hole has no planar bottom either.
    NXOpen::Features::Feature* hole = tapped(c, "SINKANGLE(118) " + threadAnnotation(c));
    ASSERT_NE(hole, nullptr);
    const std::vector<warningS> warnings = warningsIn(lines());
    ASSERT_FALSE(warnings.empty());
    EXPECT_EQ(warnings[0], (warningS{75, "Geometry engine",
                                     "Planar face for thread not found, creating datum plane."}));
    const std::vector<nxstandin::inspect::threadInfoC> threads =
        nxstandin::inspect::threads(workPart());
    ASSERT_EQ(threads.size(), 1U);
    int type = 0;
    int subtype = 0;
    EXPECT_EQ(UF_OBJ_ask_type_and_subtype(threads[0].startFace, &type, &subtype), 0);
    EXPECT_EQ(type, UF_datum_plane_type) << "the thread starts on the plane made for it";
    // The rim joins the hole to the shaft, two cylinders; NX lists the shaft's first. The thread
    // is the hole's, so it goes on the cylinder whose diameter fits the drilling (never on the
    // shaft, an M8 thread of Ø20 the model never described), and the shaft leads the edge on.
    uf_list_p_t rimFaces = NULL_TAG;
    tag_t first = NULL_TAG;
    tag_t second = NULL_TAG;
    double within = 1.0;
    const tag_t rim = findClosestEdge(hole->Tag(), {23.4, 15, 20}, within);
    ASSERT_NE(rim, NULL_TAG);
    ASSERT_EQ(UF_MODL_ask_edge_faces(rim, &rimFaces), 0);
    ASSERT_EQ(UF_MODL_ask_list_item(rimFaces, 0, &first), 0);
    ASSERT_EQ(UF_MODL_ask_list_item(rimFaces, 1, &second), 0);
    (void)UF_MODL_delete_list(&rimFaces);
    ASSERT_NEAR(faceData(first).radius, 10, 1e-9) << "the shaft comes first in NX's list";
    EXPECT_EQ(threads[0].cylinderFace, second);
    EXPECT_NEAR(faceData(threads[0].cylinderFace).radius, 3.4, 1e-9);
    EXPECT_EQ(threads[0].majorDiameter, "8");
    EXPECT_EQ(threads[0].minorDiameter, "6.8");
    EXPECT_EQ(threads[0].tappedDiameter, "6.8");
}

// A thread up from the bottom of the tipped hole: its start edge joins the hole's cylinder
// to the drill point's cone, whose other edge is no circle, so the second look at the faces
// finds no edge and no faces at all; the cylinder of the first look carries the thread.
TEST_F(curvedThreadsTest, aThreadFromTheDrillPointStartsOnADatumPlane) {
    setThreshold(1);
    markLog();
    const threadCaseS c{6.8, 15, 10, 0};
    // The cylinder ends where the 118 degree point begins.
    const double bottom = 20 - 15 + 3.4 / std::tan(59 * M_PI / 180);
    const auto point = [](double z, double r) {
        return std::to_string(20 + r) + " 15 " + std::to_string(z);
    };
    const std::string upward =
        "ANNOTATIONSETS(ANNOTATIONSETTHREAD(ANNOTATIONTHREAD(THTYPE(\"Metric\") "
        "ANNOTATIONTHREADSPEC(ANNOTATIONCYLTHREADSPEC(THLEN(10) THDIA(8) THFEATDIA(6.8) "
        "THPITCH(1.25) THDIR(0) ANNOTHAXISDIR(0 0 1) ANNOTHDIASTARTPNT(" +
        point(bottom, 4) + ") ANNOTHDIAENDPNT(" + point(bottom + 10, 4) + ") ANNOFTDIASTARTPNT(" +
        point(bottom, 3.4) + ") ANNOFTDIAENDPNT(" + point(bottom + 10, 3.4) + "))))))";
    NXOpen::Features::Feature* hole = tapped(c, "SINKANGLE(118) " + upward);
    ASSERT_NE(hole, nullptr);
    const std::vector<warningS> warnings = warningsIn(lines());
    ASSERT_EQ(warnings.size(), 1U);
    EXPECT_EQ(warnings[0], (warningS{75, "Geometry engine",
                                     "Planar face for thread not found, creating datum plane."}));
    const std::vector<nxstandin::inspect::threadInfoC> threads =
        nxstandin::inspect::threads(workPart());
    ASSERT_EQ(threads.size(), 1U);
    EXPECT_EQ(faceType(threads[0].cylinderFace), UF_MODL_CYLINDRICAL_FACE);
    int type = 0;
    int subtype = 0;
    EXPECT_EQ(UF_OBJ_ask_type_and_subtype(threads[0].startFace, &type, &subtype), 0);
    EXPECT_EQ(type, UF_datum_plane_type);
    EXPECT_EQ(threads[0].lengthFlag, 0) << "shorter than the hole's cylinder";
    EXPECT_EQ(recordedTags(), (std::vector<unsigned int>{hole->Tag(), threads[0].feature}));
}

TEST_F(threadsTest, cosmeticThreadsAreYellowSheetCylinders) {
    const metaObjectC tree = metaTestSupport::parsed("PART(NAME(\"p\"))");
    ugPartC part(metaObjectC(tree.getNodeHandle(), 0), -1);
    ugThreadRecordS record;
    record.radius = 4;
    record.length = 12;
    record.placement[3][0] = 100; // the origin
    part.threadRecords.append(record);
    const size_t before = nxstandin::inspect::bodies(workPart()).size();
    part.buildThreads();
    const std::vector<nxstandin::inspect::bodyInfoC> bodies =
        nxstandin::inspect::bodies(workPart());
    ASSERT_EQ(bodies.size(), before + 1);
    const nxstandin::inspect::bodyInfoC& sheet = bodies.back();
    int bodyType = 0;
    EXPECT_EQ(UF_MODL_ask_body_type(sheet.tag, &bodyType), 0);
    EXPECT_EQ(bodyType, UF_MODL_SHEET_BODY);
    EXPECT_EQ(sheet.color, 6);
    EXPECT_NEAR(sheet.area, 2 * M_PI * 4 * 12, 2 * M_PI * 4 * 12 * 5e-3)
        << "the stand-in measures the sheet's area approximately";
    EXPECT_NEAR(sheet.box[0], 96, 1e-6);
    EXPECT_NEAR(sheet.box[5], 12, 1e-6);
}

} // namespace
