// The NX curves of a neutral sketch: lines, arcs, circles and ellipses mapped through the
// sketch's placement, the curves of one loop in either direction, and the centre line of a
// revolve's sketch.
#include "vormlib/uggeomtools.h"

#include "vormlib/internal/geomToolsSupport.h"
#include "vormlib/uglayer.h"
#include "vormlib/ugtools.h"

#include "model/m2d/mBaseArc2dC.h"
#include "model/m2d/mBaseCircle2dC.h"
#include "model/m2d/mValueHelpers.h"
#include "model/m3d/matrixC4x4.h"
#include "model/meta/metaObjKeyContainerC.h"

#include "uf_curve.h"
#include "uf_obj.h"

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kFullCircle = 6.283185307179586;

double radians(double degrees) {
    return degrees / 180.0 * kPi;
}

mat3x3d rotationOf(const mat4x4d& placement) {
    mat3x3d rotation;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            rotation.m[r][c] = placement.m[r][c];
        }
    }
    return rotation;
}

// The mapped centre along the sketch axes, the frame of the curve record's matrix. Arcs and
// ellipses take the same rule: the translation is in the mapped point already.
void centreAlongAxes(const mat4x4d& placement, const vec2d& centre, double (&out)[3]) {
    const vec3d mapped = mapSketchPoint(placement, centre);
    for (int k = 0; k < 3; ++k) {
        out[k] = dot3(mapped, matrixRow(placement, k));
    }
}

// An end angle below the start runs on past 360 degrees.
double wrappedEnd(double startAngle, double endAngle) {
    return startAngle > endAngle ? endAngle + 360.0 : endAngle;
}

unsigned int lineBody(const mat4x4d& sketchMat, const vec2d& start, const vec2d& end) {
    UF_CURVE_line_t ugLine{};
    const ugPointS from(mapSketchPoint(sketchMat, start));
    const ugPointS to(mapSketchPoint(sketchMat, end));
    for (int k = 0; k < 3; ++k) {
        ugLine.start_point[k] = from.values[k];
        ugLine.end_point[k] = to.values[k];
    }
    tag_t obj = NULL_TAG;
    (void)UF_CALL_CARE(UF_CURVE_create_line(&ugLine, &obj), "Error while creating line.");
    return obj;
}

unsigned int arcThroughBody(const mat4x4d& sketchMat, const vec2d& firstPoint,
                            const vec2d& secondPoint, const vec2d& thirdPoint) {
    ugPointS first(mapSketchPoint(sketchMat, firstPoint));
    ugPointS second(mapSketchPoint(sketchMat, secondPoint));
    ugPointS third(mapSketchPoint(sketchMat, thirdPoint));
    tag_t arc = NULL_TAG;
    // clang-format off
    (void)UF_CALL_CARE(UF_CURVE_create_arc_thru_3pts(1,first.getDataPtr(),second.getDataPtr(), third.getDataPtr(),&arc),
                       "Error while creating arc");
    // clang-format on
    return arc;
}

UF_CURVE_arc_t arcRecord(const mat4x4d& sketchMat, const vec2d& center, double rad,
                         double startRadians, double endRadians) {
    UF_CURVE_arc_t ugArc{};
    ugArc.matrix_tag = mat2ugmat(rotationOf(sketchMat));
    ugArc.start_angle = startRadians;
    ugArc.end_angle = endRadians;
    centreAlongAxes(sketchMat, center, ugArc.arc_center);
    ugArc.radius = rad;
    return ugArc;
}

unsigned int arcBody(const mat4x4d& sketchMat, const vec2d& center, double rad, double startAngle,
                     double endAngle) {
    const UF_CURVE_arc_t ugArc = arcRecord(sketchMat, center, rad, radians(startAngle),
                                           radians(wrappedEnd(startAngle, endAngle)));
    tag_t obj = NULL_TAG;
    (void)UF_CALL_CARE(UF_CURVE_create_arc(&ugArc, &obj), "Error while creating arc.");
    return obj;
}

unsigned int circleBody(const mat4x4d& sketchMat, const vec2d& center, double rad) {
    const UF_CURVE_arc_t ugArc = arcRecord(sketchMat, center, rad, 0.0, kFullCircle);
    tag_t obj = NULL_TAG;
    (void)UF_CALL_CARE(UF_CURVE_create_arc(&ugArc, &obj), "Error while creating circle.");
    return obj;
}

unsigned int ellipseBody(const mat4x4d& sketchMat, const vec2d& center, double rot, double radMajor,
                         double radMinor, double startAngle, double endAngle) {
    UF_CURVE_conic_t ellData{};
    ellData.matrix_tag = mat2ugmat(rotationOf(sketchMat));
    ellData.conic_type = UF_CURVE_conic_ellipse;
    ellData.rotation_angle = radians(rot);
    ellData.start_param = radians(startAngle);
    ellData.end_param = radians(wrappedEnd(startAngle, endAngle));
    centreAlongAxes(sketchMat, center, ellData.center);
    ellData.k1 = radMajor;
    ellData.k2 = radMinor;
    tag_t obj = NULL_TAG;
    (void)UF_CALL_CARE(UF_CURVE_create_conic(&ellData, &obj), "Error while creating ellipse.");
    return obj;
}

// The curve of one loop shape, 0 for a shape of another kind or one NX refused.
unsigned int curveOfShape(metaTreePtrT node, bool reversed, const mat4x4d& sketchMat) {
    metaObjKeyContainerC shape(node, 0);
    if (shape.hasTag(mzComStringC("LINE")) != 0) {
        const vec2d start = getFirstPoint2d(shape);
        const vec2d end = getSecondPoint2d(shape);
        return reversed ? createUGLine(sketchMat, end, start) : createUGLine(sketchMat, start, end);
    }
    if (shape.hasTag(mzComStringC("CIRCLE")) != 0) {
        mBaseCircle2dC circle(node, 0);
        vec2d centre;
        circle.getPoint(&centre);
        return createUGCircle(sketchMat, centre, circle.getRadius());
    }
    if (shape.hasTag(mzComStringC("ARC")) != 0) {
        const vec2d start = getFirstPoint2d(shape);
        const vec2d middle = getSecondPoint2d(shape);
        const vec2d end = mBaseArc2dC(node, 0).getThirdPoint();
        return reversed ? createUGArc(sketchMat, end, middle, start)
                        : createUGArc(sketchMat, start, middle, end);
    }
    return NULL_TAG;
}

void sketchLoopBody(const m3dLoopC& sketchLoop, int32_t reverseLoops,
                    mDocumentCreationOptionSettingsC& creationSettings, const mat4x4d& sketchMat,
                    pageMemC<unsigned int>& sketchItems) {
    const ugSaveLayerC layer(mzComStringC("loop"), creationSettings);
    const int32_t n = sketchLoop.count();
    for (int32_t i = 0; i < n; ++i) {
        const int32_t index = reverseLoops != 0 ? n - 1 - i : i;
        const unsigned int tag =
            curveOfShape(sketchLoop.childAt(index), reverseLoops != 0, sketchMat);
        if (tag != NULL_TAG) {
            sketchItems.append(tag);
        }
    }
}

int32_t centerLineBody(featureLookupC& find) {
    m3dSketchC sketch(find.feature.getNodeHandle(), 0);
    const mat4x4d placement = getTransformMatrix(static_cast<m3dSketchBaseC&>(sketch));
    vec2d start;
    vec2d end;
    (void)sketch.getCenterLinePoints(&start, &end);
    const unsigned int line = createUGLine(placement, start, end);
    if (line == NULL_TAG) {
        return 0;
    }
    // The font only marks the line as a centre line; a refusal changes nothing else.
    (void)UF_OBJ_set_font(line, UF_OBJ_FONT_CENTERLINE);
    return 1;
}

} // namespace

unsigned int createUGLine(const matrixC4x4<double>& sketchMat, const vectorC2d<double>& start,
                          const vectorC2d<double>& end) {
    return UG_PUBLIC_FUNCTION("createUGLine(sketchMat,start,end)", lineBody(sketchMat, start, end));
}

unsigned int createUGArc(const matrixC4x4<double>& sketchMat, const vectorC2d<double>& firstPoint,
                         const vectorC2d<double>& secondPoint,
                         const vectorC2d<double>& thirdPoint) {
    return UG_PUBLIC_FUNCTION("createUGArc(sketchMat,firstPoint,secondPoint,thirdPoint)",
                              arcThroughBody(sketchMat, firstPoint, secondPoint, thirdPoint));
}

unsigned int createUGArc(const matrixC4x4<double>& sketchMat, const vectorC2d<double>& center,
                         const double& rad, const double& startAngle, const double& endAngle) {
    return UG_PUBLIC_FUNCTION("createUGArc(sketchMat,center,rad,startAngle,endAngle)",
                              arcBody(sketchMat, center, rad, startAngle, endAngle));
}

unsigned int createUGCircle(const matrixC4x4<double>& sketchMat, const vectorC2d<double>& center,
                            const double& rad) {
    return UG_PUBLIC_FUNCTION("createUGCircle(sketchMat,center,rad)",
                              circleBody(sketchMat, center, rad));
}

unsigned int createUGEllipse(const matrixC4x4<double>& sketchMat, const vectorC2d<double>& center,
                             const double& rot, const double& radMajor, const double& radMinor,
                             const double& startAngle, const double& endAngle) {
    return UG_PUBLIC_FUNCTION(
        "createUGEllipse(sketchMat,center,rot,radMajor,radMinor,startAngle,endAngle)",
        ellipseBody(sketchMat, center, rot, radMajor, radMinor, startAngle, endAngle));
}

void ugCreateSketchLoop(const m3dLoopC& sketchLoop, const int32_t& reverseLoops,
                        mDocumentCreationOptionSettingsC& creationSettings,
                        matrixC4x4<double>& sketchMat, pageMemC<unsigned int>& sketchItems) {
    UG_PUBLIC_FUNCTION(
        "ugCreateSketchLoop(sketchLoop,reverseLoops,creationSettings,sketchMat,sketchItems)",
        sketchLoopBody(sketchLoop, reverseLoops, creationSettings, sketchMat, sketchItems));
}

int32_t ugCreateCenterLine(m3dFeatRotateC& rot, featureLookupC& find) {
    (void)rot; // the sketch comes through find
    return UG_PUBLIC_FUNCTION("ugCreateCenterLine(rot,find)", centerLineBody(find));
}
