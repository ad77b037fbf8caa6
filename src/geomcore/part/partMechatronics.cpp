// The part-level mechatronics objects of a built part: the classification entries of its
// conveyor faces and sensors walked in order, each turned into its NX objects.
#include "geomcore/part/partMechatronics.h"

#include "buildercommon/nxText.h"
#include "geomcore/internal/classificationNumber.h"

#include "vormlib/ugbodies.h"
#include "vormlib/ugqueries.h"

#include "model/doc/mDocClassifyIdInfoC.h"
#include "model/m2d/mValueHelpers.h"
#include "model/m3d/m3dAnnotationSetC.h"
#include "model/m3d/m3dAnnotationSetFaceC.h"
#include "model/m3d/m3dAnnotationSetsC.h"
#include "model/m3d/m3dConnPointC.h"
#include "model/m3d/m3dConnectionsC.h"
#include "model/meta/metaObjPoint3dC.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/Body.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/Session.h"
#include "NXOpen/TaggedObject.h"

#include <vector>

namespace {

// The two sensor classes differ in their last field alone, and each goes to its own builder. These
// strings are handed unchanged to getIdInfosFor, so they must match the classification's spelling
// exactly.
const char* const kFaceClass = "QTR_FACE|2|1";
const char* const kLineSensorClass = "QTR_CP|5|1|1";
const char* const kDistanceSensorClass = "QTR_CP|5|1|2";
const char* const kPointPrefix = "PNT,";
// NX's face type of planar faces, the only ones the search by position takes.
constexpr int32_t kPlanarFaceType = 22;

// Wraps both literals for getVariableValue, so each caller states beside the variable name which
// text stands in for a missing value.
mzComStringC text(mDocClassifyIdInfoC& entry, const char* name, const char* defaultValue) {
    return entry.getVariableValue(mzComStringC(name), mzComStringC(defaultValue));
}

// The face of the part at the point: the first face a ray from it along +X, +Y or +Z hits
// within the modelling tolerance, else the planar face holding it; nullptr when there is none.
NXOpen::Face* faceAt(tag_t part, const vec3d& point) {
    // The ray search comes first and its first hit wins. The search by position runs just when the
    // rays found nothing, so a curved face can be found by a ray but not by the fallback.
    const std::vector<tag_t> hits = getAllObjOccsAlongVector(part, point, 0.0, 1, 0);
    tag_t face = hits.empty() ? NULL_TAG : hits.front();
    if (face == NULL_TAG) {
        const double position[3] = {point.x, point.y, point.z};
        face = queryFaceFromPart(part, position, kPlanarFaceType, NULL_TAG);
    }
    // The cast turns an object that is not a face into nullptr, which the caller takes as no face
    // found.
    return dynamic_cast<NXOpen::Face*>(NXOpen::NXObjectManager::Get(face));
}

// Name, speed and direction are read once and shared by every face the entry refers to. An entry
// with three matching annotations therefore gives up to three transport surfaces with the same
// requested name, while each collision body takes its name from its own face.
void createFaceObjects(tag_t part, m3dAnnotationSetC& faceSet, mDocClassifyIdInfoC& entry) {
    const mzComStringC name = text(entry, "QTR_ATTR_NAME", "0");
    const double speed = classificationNumber(entry, "QTR_SIM_SMMPS");
    const vec3d direction{classificationNumber(entry, "QTRSIMDIRX"),
                          classificationNumber(entry, "QTRSIMDIRY"),
                          classificationNumber(entry, "QTRSIMDIRZ")};
    pageMemC<m3dAnnotationC> annotations = faceSet.findClassReferences("qtr", entry);
    for (uint64_t i = 0; i < annotations.count(); ++i) {
        // The annotation stores a position, not a face, so the face has to be found again in the
        // built geometry.
        const vec3d point =
            mObjPoint3dC(annotations.at(i).childByKey(mObjPoint3dC::keyword()), 0).getPoint();
        NXOpen::Face* face = faceAt(part, point);
        if (face == nullptr) {
            // A point without a face skips this annotation alone; the entry's remaining faces
            // still get their objects.
            continue;
        }
        (void)createCollisionBody(NXStr2Str(face->Name()), face);
        (void)createTransportSurface(name, face, direction, speed);
    }
}

// The connection point's frame; the identity for a name that names no point.
mat4x4d connectionPointMatrix(m3dConnectionsC& connections, const mzComStringC& name) {
    // Starting from the identity means an unknown point name does not stop the sensor: it is still
    // made, at the origin and along the unrotated axes.
    mat4x4d matrix = mat4x4d::identity();
    m3dConnPointC point = connections.findByName(name);
    if (point.hasNode() != 0) {
        getMatrix4x4Value(point.getMatrixNode(), &matrix, nullptr);
    }
    return matrix;
}

// The connection point an entry names ("PNT," + name, case-sensitive); false for another text.
bool namedPoint(mDocClassifyIdInfoC& entry, mzComStringC* pointName) {
    // The empty default cannot start with the prefix, so an entry without QTR_3DID is passed over
    // like one with another text.
    const mzComStringC id = text(entry, "QTR_3DID", "");
    if (!id.startsWith(mzComStringC(kPointPrefix))) {
        return false;
    }
    *pointName = id.mid(4);
    // The 4 skipped characters are the length of kPointPrefix, so both must change together:
    // "PNT,P1" gives "P1". On false the caller's string is left untouched.
    return true;
}

// The loop returns on its first pass, so this answers whichever body the collection yields first,
// or nullptr for a part without bodies. Both sensor builders accept that nullptr and make nothing.
NXOpen::Body* firstBody(NXOpen::Part* work) {
    for (NXOpen::Body* body : *work->Bodies()) {
        return body;
    }
    return nullptr;
}

// Reads all values from the entry and leaves the geometry to createCollisionSensor, which also
// rejects a selector outside 0 to 2.
void createLineSensor(NXOpen::Part* work, m3dConnectionsC& connections,
                      mDocClassifyIdInfoC& entry) {
    mzComStringC pointName;
    if (!namedPoint(entry, &pointName)) {
        return;
    }
    const mzComStringC name = text(entry, "QTR_ATTR_NAME", "0");
    const double length = classificationNumber(entry, "Line Sensor Length");
    const double diameter = classificationNumber(entry, "Line Sensor Diameter");
    // An entry without the axis variable gets selector 0, which lays the sensor's length along the
    // connection point's Z axis.
    const int32_t axisSelector = text(entry, "QTR_DIR_AXIS", "0").toInt(nullptr);
    (void)createCollisionSensor(name, firstBody(work),
                                connectionPointMatrix(connections, pointName), axisSelector, length,
                                diameter);
}

// Follows the same path as createLineSensor but needs no axis selector, because the builder looks
// along the point's Z axis. The builder takes range before angle, the reverse of the reading order
// here; both are doubles, so a swap would compile.
void createDistanceSensorOf(NXOpen::Part* work, m3dConnectionsC& connections,
                            mDocClassifyIdInfoC& entry) {
    mzComStringC pointName;
    if (!namedPoint(entry, &pointName)) {
        return;
    }
    const mzComStringC name = text(entry, "QTR_ATTR_NAME", "0");
    const double angle = classificationNumber(entry, "QTR_SIM_TA");
    const double range = classificationNumber(entry, "QTR_SIM_TD");
    (void)createDistanceSensor(name, firstBody(work), connectionPointMatrix(connections, pointName),
                               range, angle);
}

// Build is called with a reference to each entry in the order getIdInfosFor gives them, and not at
// all when no entry has the class. An exception from build ends the walk.
template <class Build>
void forEachEntry(mDocClassifyInfoC& classification, const char* classId, Build build) {
    pageMemC<mDocClassifyIdInfoC> entries = classification.getIdInfosFor(mzComStringC(classId));
    for (uint64_t i = 0; i < entries.count(); ++i) {
        build(entries.at(i));
    }
}

} // namespace

void createMCDPartObjects(mUGPartC document, mDocClassifyInfoC classification) {
    NXOpen::BasePart* base = NXOpen::Session::GetSession()->Parts()->BaseWork();
    // The work part can be absent or a BasePart of another kind; the cast gives nullptr in both
    // cases and nothing is made.
    auto* work = dynamic_cast<NXOpen::Part*>(base);
    if (work == nullptr) {
        return;
    }
    m3dAnnotationSetC faceSet =
        document.getAnnotationSets().getSetOfKind(m3dAnnotationSetFaceC::keyword());
    // Faces come before the connection point check because they need no connection points; a part
    // without any still gets its surfaces and collision bodies.
    forEachEntry(classification, kFaceClass, [&](mDocClassifyIdInfoC& entry) {
        createFaceObjects(work->Tag(), faceSet, entry);
    });
    m3dConnectionsC connections = document.getConnections();
    // Without this return, sensor entries of a part that has no connection points would fall back
    // to the identity frame and all land at the origin.
    if (connections.countConnPoints() == 0) {
        return;
    }
    forEachEntry(classification, kLineSensorClass,
                 [&](mDocClassifyIdInfoC& entry) { createLineSensor(work, connections, entry); });
    forEachEntry(classification, kDistanceSensorClass, [&](mDocClassifyIdInfoC& entry) {
        createDistanceSensorOf(work, connections, entry);
    });
}
