// buildNativeThread: the faces next to a circular edge classified, the start face checked or a
// datum plane made for it, and NX's symbolic-thread record filled and created.
#include "vormlib/ugthreads.h"

#include "vormlib/ugqueries.h"
#include "vormlib/ugtools.h"

#include "link/creationWarning.h"
#include "link/linkState.h"

#include "model/m3d/matrixC4x4.h"

#include "NXOpen/Datum.h"
#include "uf_modl.h"
#include "uf_modl_feat.h"
#include "uf_modl_topo.h"
#include "uf_obj.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr double kEqualDiameters = 1e-8;
constexpr double kFullLength = 1e-4;

struct threadFacesS {
    tag_t cylinder = NULL_TAG;
    tag_t start = NULL_TAG;
    bool planeCreated = false;
};

// The diameters a cylinder of the threaded feature has: the thread's and the feature's.
struct threadDiametersS {
    double thread = 0.0;
    double feature = 0.0;
};

int faceType(tag_t face) {
    int type = 0;
    (void)UF_MODL_ask_face_type(face, &type);
    return type;
}

// The axis direction and radius NX answers for a face.
struct faceAxisS {
    vectorC3d<double> direction;
    double radius = 0.0;
};

faceAxisS faceAxis(tag_t face) {
    int type = 0;
    double point[3] = {};
    double direction[3] = {};
    double box[6] = {};
    double radius = 0.0;
    double radiusData = 0.0;
    int normalDirection = 0;
    (void)UF_MODL_ask_face_data(face, &type, point, direction, box, &radius, &radiusData,
                                &normalDirection);
    return {{direction[0], direction[1], direction[2]}, radius};
}

// How far the cylinder's diameter lies from the nearer of the feature's two diameters.
double diameterMisfit(tag_t cylinder, const threadDiametersS& diameters) {
    const double d = 2 * std::fabs(faceAxis(cylinder).radius);
    return std::min(std::fabs(d - diameters.thread), std::fabs(d - diameters.feature));
}

// Whether the cylinder fits the threaded feature better than the one held: an edge between two
// cylinders (a hole drilled into a shaft) carries the thread on the feature's own cylinder.
// Cylinders that fit alike keep NX's order: the first one found stays.
bool fitsBetter(tag_t cylinder, tag_t held, const threadDiametersS& diameters) {
    return diameterMisfit(cylinder, diameters) + kEqualDiameters < diameterMisfit(held, diameters);
}

// One pass over the two faces of the edge, in NX's order: the cylindrical face that fits the
// feature's diameters (the first of those that fit alike) is the thread's, the first planar face
// its start; any other face (also a planar or cylindrical one not taken) leads the edge on to
// that face's other circular edge.
void classifyFaces(tag_t& edge, threadFacesS& faces, const threadDiametersS& diameters) {
    uf_list_p_t list = NULL_TAG;
    (void)UF_MODL_ask_edge_faces(edge, &list);
    tag_t other = NULL_TAG;
    for (int i = 0; i < 2; ++i) {
        tag_t face = NULL_TAG;
        if (UF_MODL_ask_list_item(list, i, &face) != 0 || face == NULL_TAG) {
            continue;
        }
        const int type = faceType(face);
        if (type == UF_MODL_CYLINDRICAL_FACE && faces.cylinder == NULL_TAG) {
            faces.cylinder = face;
        } else if (type == UF_MODL_CYLINDRICAL_FACE && face != faces.cylinder &&
                   fitsBetter(face, faces.cylinder, diameters)) {
            other = faces.cylinder;
            faces.cylinder = face;
        } else if (type == UF_MODL_PLANAR_FACE && faces.start == NULL_TAG) {
            faces.start = face;
        } else {
            other = face;
        }
    }
    if (other != NULL_TAG) {
        edge = findOtherCircularEdge(edge, other);
    }
    if (list != NULL_TAG) {
        (void)UF_MODL_delete_list(&list);
    }
}

vectorC3d<double> threadFaceDirection(tag_t face) {
    return faceAxis(face).direction;
}

// NX's number text: %g with 14 digits.
std::string threadNumberText(double value) {
    return mzComStringC::number(value, 'g', 14).toUtf8();
}

struct threadTextsS {
    std::string length;
    std::string form;
    std::string major;
    std::string minor;
    std::string pitch;
};

int32_t buildNativeThreadBody(tag_t edge, const vectorC3d<double>& head, double threadLength,
                              double threadDia, double featDia, int32_t isInnerThread,
                              const mzComStringC& threadPitch, const mzComStringC& threadType,
                              int32_t threadDirection, const vectorC3d<double>& startPoint,
                              mDocumentCreationOptionsC& myOptions, unsigned int& ugThread) {
    threadFacesS faces;
    const threadDiametersS diameters{threadDia, featDia};
    tag_t current = edge;
    classifyFaces(current, faces, diameters);
    if (faces.cylinder == NULL_TAG || faces.start == NULL_TAG) {
        classifyFaces(current, faces, diameters);
        if (faces.cylinder == NULL_TAG) {
            return kNoCylinderFace;
        }
    }
    if (faces.start != NULL_TAG && !isParallelDirection(threadFaceDirection(faces.start), head)) {
        faces.start = NULL_TAG;
    }
    if (faces.start == NULL_TAG) {
        faces.start = threadStartPlane(startPoint, head, myOptions);
        faces.planeCreated = faces.start != NULL_TAG;
    }
    int numRadii = 0;
    double radii[2] = {};
    double positions[6] = {};
    double params[4] = {};
    (void)UF_MODL_ask_face_min_radii(faces.cylinder, &numRadii, radii, positions, params);
    double radius = std::fabs(radii[0]);
    if (std::fabs(2 * radius - threadDia) < kEqualDiameters) {
        radius = featDia / 2;
    }
    const double d = 2 * radius;
    double height = 0.0;
    const int fullLength =
        getFaceHeight(faces.cylinder, height) == 1 && height - threadLength <= kFullLength ? 1 : 0;
    const threadTextsS texts{threadNumberText(threadLength), threadType.toUtf8(),
                             threadNumberText(d > threadDia ? d : threadDia),
                             threadNumberText(d > threadDia ? threadDia : d), threadPitch.toUtf8()};
    UF_MODL_symb_thread_data_t thread{};
    thread.cyl_face = faces.cylinder;
    thread.start_face = faces.start;
    thread.axis_direction[0] = head.x;
    thread.axis_direction[1] = head.y;
    thread.axis_direction[2] = head.z;
    thread.include_instances = 1;
    thread.rotation = threadDirection + 1;
    thread.length_flag = fullLength;
    thread.tapered = 0;
    thread.num_starts = 1;
    thread.length = texts.length.c_str();
    thread.form = texts.form.c_str();
    thread.method = "Cut";
    thread.callout = nullptr;
    thread.major_dia = texts.major.c_str();
    thread.minor_dia = texts.minor.c_str();
    thread.tapped_dia = texts.minor.c_str();
    thread.pitch = texts.pitch.c_str();
    thread.angle = "60";
    thread.internal_thread = isInnerThread == 1 ? 1 : 0;
    tag_t targetBody = NULL_TAG;
    (void)UF_MODL_ask_face_body(faces.cylinder, &targetBody);
    (void)UF_CALL_CARE(UF_MODL_active_part(targetBody, 0));
    // clang-format off
    const int32_t code = UF_CALL(UF_MODL_create_symb_thread(&thread,&ugThread));
    // clang-format on
    if (code != 0 && faces.planeCreated) {
        (void)UF_OBJ_delete_object(faces.start);
    }
    return code;
}

} // namespace

int32_t buildNativeThread(tag_t edge, vectorC3d<double> head, double& threadLength,
                          double& threadDia, double& featDia, int32_t& isInnerThread,
                          mzComStringC threadPitch, mzComStringC threadType,
                          int32_t threadDirection, vectorC3d<double> startPoint,
                          mDocumentCreationOptionsC myOptions, unsigned int& ugThread) {
    return UG_PUBLIC_FUNCTION(
        "buildNativeThread(edge, head, threadLength, threadDia, featDia, isInnerThread, "
        "threadPitch, threadType, threadDirection, startPoint, myOptions, ugThread)",
        buildNativeThreadBody(edge, head, threadLength, threadDia, featDia, isInnerThread,
                              threadPitch, threadType, threadDirection, startPoint, myOptions,
                              ugThread));
}
