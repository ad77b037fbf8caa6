// The NX curves of a neutral sketch: lines, arcs, circles and ellipses mapped through the
// sketch's placement, the curves of one loop in either direction (with each shape that gives
// no curve and why), and the centre line of a revolve's sketch (with what NX refuses of it).
#include "vormlib/uggeomtools.h"

#include "vormlib/internal/geomToolsSupport.h"
#include "vormlib/internal/sketchShapes.h"
#include "vormlib/uglayer.h"
#include "vormlib/ugtools.h"

#include "model/m2d/mBaseArc2dC.h"
#include "model/m2d/mBaseCircle2dC.h"
#include "model/m2d/mValueHelpers.h"
#include "model/m3d/matrixC4x4.h"
#include "model/meta/metaObjKeyContainerC.h"
#include "model/meta/metaObjectC.h"
#include "model/meta/metaTreeApi.h"

#include "uf.h"
#include "uf_curve.h"
#include "uf_obj.h"

#include <array>

namespace {

constexpr double kPi = 3.141592653589793;
// Two pi, the end angle circleBody hands to arcRecord: a circle is made as an arc from 0 to a full
// turn, in the radians the record takes.
constexpr double kFullCircle = 6.283185307179586;

// NX's arc and conic records take radians: 90 gives 90 / 180 * pi = 1.5708. Nothing is reduced to
// one turn, so an end of 370 from wrappedEnd stays larger than its start.
double radians(double degrees) {
    return degrees / 180.0 * kPi;
}

// Rows 0 to 2 of the placement are the sketch's axes and row 3 its translation, which is left out
// here because the matrix object carries orientation only. Of the result, mat2ugmat hands rows 0
// and 1 to NX as the x and y axes.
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
    // The record wants the centre in the frame of its own matrix, not in part coordinates. A
    // mapped point (7, 2, 0) with axis rows (0, 1, 0), (-1, 0, 0) and (0, 0, 1) gives out = (2,
    // -7, 0). The dot products are coordinates only while the rows are unit vectors at right
    // angles.
    const vec3d mapped = mapSketchPoint(placement, centre);
    for (int k = 0; k < 3; ++k) {
        out[k] = dot3(mapped, matrixRow(placement, k));
    }
}

// An end angle below the start runs on past 360 degrees.
double wrappedEnd(double startAngle, double endAngle) {
    // Start 350 and end 10 give 370, an arc of 20 degrees through 0. Equal angles are left alone,
    // so 0 and 0 stay without extent and a full turn must come as 0 and 360. One turn at most is
    // added.
    return startAngle > endAngle ? endAngle + 360.0 : endAngle;
}

// Each body answers the curve's tag, NULL_TAG when NX refused it (its code in *failure).
unsigned int lineBody(const mat4x4d& sketchMat, const vec2d& start, const vec2d& end,
                      int* failure = nullptr) {
    // The line record has no matrix, so both ends go in as mapped points of the part, without the
    // change of frame that centreAlongAxes makes for arcs.
    UF_CURVE_line_t ugLine{};
    const ugPointS from(mapSketchPoint(sketchMat, start));
    const ugPointS to(mapSketchPoint(sketchMat, end));
    for (int k = 0; k < 3; ++k) {
        ugLine.start_point[k] = from.values[k];
        ugLine.end_point[k] = to.values[k];
    }
    tag_t obj = NULL_TAG;
    const int code =
        UF_CALL_CARE(UF_CURVE_create_line(&ugLine, &obj), "Error while creating line.");
    // The public createUGLine passes no pointer and gets the tag alone. With a pointer the code is
    // written whatever the result, so curveRefusalText can turn it into a reason.
    if (failure != nullptr) {
        *failure = code;
    }
    return obj;
}

// Three mapped points fix plane, centre and radius, so neither matrix object nor angles are
// needed. The arc runs from the first point through the second to the third; swapping first and
// third gives the same arc in the other direction, which curveOfShape uses for reversed loops.
// Points on one line fix no circle.
unsigned int arcThroughBody(const mat4x4d& sketchMat, const vec2d& firstPoint,
                            const vec2d& secondPoint, const vec2d& thirdPoint,
                            int* failure = nullptr) {
    ugPointS first(mapSketchPoint(sketchMat, firstPoint));
    ugPointS second(mapSketchPoint(sketchMat, secondPoint));
    ugPointS third(mapSketchPoint(sketchMat, thirdPoint));
    tag_t arc = NULL_TAG;
    // clang-format off
    const int code = UF_CALL_CARE(UF_CURVE_create_arc_thru_3pts(1,first.getDataPtr(),second.getDataPtr(), third.getDataPtr(),&arc),
                       "Error while creating arc");
    // clang-format on
    if (failure != nullptr) {
        *failure = code;
    }
    return arc;
}

// The common record of arcBody and circleBody. Its angles are radians counted from row 0 of the
// placement towards row 1, because matrix_tag is made from those rows; centre and matrix must
// therefore come from the same placement.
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

// The end is wrapped while still in degrees, since wrappedEnd adds 360. From 270 to 90 the end
// becomes 450, and the record runs from 4.712 to 7.854 radians: half a turn through 0.
unsigned int arcBody(const mat4x4d& sketchMat, const vec2d& center, double rad, double startAngle,
                     double endAngle) {
    const UF_CURVE_arc_t ugArc = arcRecord(sketchMat, center, rad, radians(startAngle),
                                           radians(wrappedEnd(startAngle, endAngle)));
    tag_t obj = NULL_TAG;
    (void)UF_CALL_CARE(UF_CURVE_create_arc(&ugArc, &obj), "Error while creating arc.");
    return obj;
}

unsigned int circleBody(const mat4x4d& sketchMat, const vec2d& center, double rad,
                        int* failure = nullptr) {
    const UF_CURVE_arc_t ugArc = arcRecord(sketchMat, center, rad, 0.0, kFullCircle);
    tag_t obj = NULL_TAG;
    const int code =
        UF_CALL_CARE(UF_CURVE_create_arc(&ugArc, &obj), "Error while creating circle.");
    if (failure != nullptr) {
        *failure = code;
    }
    return obj;
}

// Same frame rule as the arc record, with a conic record instead. rot turns the ellipse within the
// sketch plane and, like start and end, comes in degrees. A whole ellipse needs 0 and 360, as
// equal angles are not wrapped.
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

// What NX answered for a curve it did not make.
mzComStringC curveRefusalText(int code) {
    // UF_get_fail_message writes into a buffer of 133 characters that the caller provides, so the
    // size must not be reduced.
    std::array<char, 133> message{};
    // Two cases end in the general text: code 0, where NX reported no failure and yet there is no
    // curve, and a code without a message. The buffer is read only after the call has answered 0.
    if (code == 0 || UF_get_fail_message(code, message.data()) != 0) {
        return mzComStringC("NX made no curve of it");
    }
    return "NX refuses it: " + mzComStringC(message.data());
}

// The curve of one loop shape whose values read (see sketchShapeFault), NULL_TAG for a shape
// of another kind or one NX refused (its code in *failure).
unsigned int curveOfShape(metaTreePtrT node, bool reversed, const mat4x4d& sketchMat,
                          int* failure) {
    metaObjKeyContainerC shape(node, 0);
    if (shape.hasTag(mzComStringC("LINE")) != 0) {
        // A reversed loop is walked from its last shape to its first, so each line has to run
        // backwards too. (0,0)-(10,0) followed by (10,0)-(10,5) becomes (10,5)-(10,0) followed by
        // (10,0)-(0,0), and the ends still meet.
        const vec2d start = getFirstPoint2d(shape);
        const vec2d end = getSecondPoint2d(shape);
        // The body is called directly because createUGLine has no parameter for the failure code;
        // the macro gets the same text as there. Circle and arc below do likewise.
        return UG_PUBLIC_FUNCTION("createUGLine(sketchMat,start,end)",
                                  reversed ? lineBody(sketchMat, end, start, failure)
                                           : lineBody(sketchMat, start, end, failure));
    }
    if (shape.hasTag(mzComStringC("CIRCLE")) != 0) {
        // reversed plays no part here: a circle is closed in itself and has no neighbour whose end
        // it must meet.
        mBaseCircle2dC circle(node, 0);
        vec2d centre;
        circle.getPoint(&centre);
        const double radius = circle.getRadius();
        return UG_PUBLIC_FUNCTION("createUGCircle(sketchMat,center,rad)",
                                  circleBody(sketchMat, centre, radius, failure));
    }
    if (shape.hasTag(mzComStringC("ARC")) != 0) {
        // Only the ends change places in a reversed loop. The middle point stays in the middle, as
        // it fixes the side to which the arc bulges.
        const vec2d start = getFirstPoint2d(shape);
        const vec2d middle = getSecondPoint2d(shape);
        const vec2d end = mBaseArc2dC(node, 0).getThirdPoint();
        return UG_PUBLIC_FUNCTION("createUGArc(sketchMat,firstPoint,secondPoint,thirdPoint)",
                                  reversed
                                      ? arcThroughBody(sketchMat, end, middle, start, failure)
                                      : arcThroughBody(sketchMat, start, middle, end, failure));
    }
    // *failure is not touched on this way. The caller tells this case from a refusal by the
    // shape's keyword, not by the code.
    return NULL_TAG;
}

// Why the shape gives no curve before NX is asked, "" when it may: a drawing-only shape, or a
// curve whose values do not read. Other keywords are not shapes of a loop and are not told here.
mzComStringC shapeRefusal(metaTreePtrT node) {
    const mzComStringC keyword = metaApi::getTag(node);
    if (isDrawingOnlyShapeKeyword(keyword)) {
        return "the " + keyword + " is not made: a 3D sketch makes no " + keyword +
               " (only LINE, ARC and CIRCLE)";
    }
    // An empty fault goes back as it is: callers test only for emptiness, so the keyword may be
    // put in front of a real fault alone.
    const mzComStringC fault = sketchShapeFault(node);
    return fault.isEmpty() ? fault : "the " + keyword + " is not made: " + fault;
}

// Walks the loop's children once and appends the tags to sketchItems in walking order, so the
// curves follow the contour. A shape has to pass the name node test, shapeRefusal and NX itself;
// one that fails is skipped and the rest are still made.
void sketchLoopBody(const m3dLoopC& sketchLoop, int32_t reverseLoops,
                    mDocumentCreationOptionSettingsC& creationSettings, const mat4x4d& sketchMat,
                    pageMemC<unsigned int>& sketchItems, sketchCurveLossesT* losses) {
    // A named local, so that it lives until the walk is over; a temporary would be gone before the
    // first curve is made.
    const ugSaveLayerC layer(mzComStringC("loop"), creationSettings);
    const int32_t n = sketchLoop.count();
    int32_t made = 0;
    // Without a list the same curves are made and only the telling is dropped.
    const auto lose = [&](metaTreePtrT node, const mzComStringC& text) {
        if (losses != nullptr) {
            losses->push_back({node, text});
        }
    };
    for (int32_t i = 0; i < n; ++i) {
        // With n = 4 and a non-zero reverseLoops, i = 0, 1, 2, 3 reads the children 3, 2, 1, 0.
        const int32_t index = reverseLoops != 0 ? n - 1 - i : i;
        const metaTreePtrT node = sketchLoop.childAt(index);
        // Children that are no name nodes count in n but are not shapes, so they are passed over
        // without a loss.
        if (node == 0 || !metaApi::isNameNode(node)) {
            continue;
        }
        // Has to come before curveOfShape, which reads points and radius without checking them.
        const mzComStringC refused = shapeRefusal(node);
        if (!refused.isEmpty()) {
            lose(node, refused + "; the loop is built without it");
            continue;
        }
        // Fresh for each shape, so that the code of one refusal is not told for a later shape.
        int failure = 0;
        const unsigned int tag = curveOfShape(node, reverseLoops != 0, sketchMat, &failure);
        if (tag != NULL_TAG) {
            sketchItems.append(tag);
            ++made;
        } else if (isSketchCurveKeyword(metaApi::getTag(node))) {
            // The keyword is that of a curve and its values were read, so the missing tag is NX's
            // answer and failure holds the reason.
            lose(node, "the " + metaApi::getTag(node) + " is not made: " +
                           curveRefusalText(failure) + "; the loop is built without it");
        } else {
            // A keyword that is neither a curve nor drawing-only gives no entry in losses; it is
            // marked at the loop's node instead.
            markCurveKeywordsMissed(sketchLoop.getNodeHandle());
        }
    }
    // Counts the curves of this call, not the size of sketchItems, which may already hold other
    // loops. A loop without children ends here too.
    if (made == 0) {
        lose(sketchLoop.getNodeHandle(),
             mzComStringC("the LOOP is left out: no curve of it is made"));
    }
}

// The centre line drawn; what NX refuses of it is appended to losses when given, at the
// sketch's CENTER node (the sketch's own without one).
int32_t centerLineBody(featureLookupC& find, sketchCurveLossesT* losses) {
    m3dSketchC sketch(find.feature.getNodeHandle(), 0);
    m3dSketchBaseC& base = static_cast<m3dSketchBaseC&>(sketch);
    const mat4x4d placement = getTransformMatrix(base);
    vec2d start;
    vec2d end;
    // Without CENTER the points stay (0, 0): the line of no length NX refuses is told below.
    (void)sketch.getCenterLinePoints(&start, &end);
    // Looked up only to place the losses: lose falls back to the sketch's node when this is 0, so
    // an entry has a node either way.
    const metaTreePtrT center =
        metaObjectC(base.getNodeHandle(), 0).childNamedAt(mzComStringC("CENTER"));
    const auto lose = [&](const mzComStringC& text) {
        if (losses != nullptr) {
            losses->push_back({center != 0 ? center : base.getNodeHandle(), text});
        }
    };
    int failure = 0;
    const unsigned int line = lineBody(placement, start, end, &failure);
    // Tested before the font is set, since there is no object to set it on. A CENTER whose two
    // ends coincide has no length and ends here.
    if (line == NULL_TAG) {
        lose("the CENTER line is not drawn: " + curveRefusalText(failure));
        return 0;
    }
    // The font only marks the line as a centre line: a refusal leaves a line of the default font.
    const int fontFailure =
        UF_CALL_CARE(UF_OBJ_set_font(line, UF_OBJ_FONT_CENTERLINE), "Error while setting font.");
    if (fontFailure != 0) {
        lose("the CENTER line is drawn in the default font, not as a centre line: " +
             curveRefusalText(fontFailure));
    }
    // The answer says whether the line exists, so it is 1 even when the font was refused; that
    // loss shows in the list alone.
    return 1;
}

} // namespace

// Answers NULL_TAG when NX makes no line. The failure code is not handed out here;
// ugCreateSketchLoop tells the reason through its losses.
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

// Unlike the overload with three points, this one takes degrees and runs from row 0 of the
// placement towards row 1. An end below the start passes through 360, so the direction cannot be
// turned by swapping the angles: that gives the rest of the circle.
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

// A non-zero reverseLoops turns both the order of the shapes and the direction of each line and
// arc; doing only one of the two would break the chain of end points.
void ugCreateSketchLoop(const m3dLoopC& sketchLoop, const int32_t& reverseLoops,
                        mDocumentCreationOptionSettingsC& creationSettings,
                        matrixC4x4<double>& sketchMat, pageMemC<unsigned int>& sketchItems,
                        sketchCurveLossesT* losses) {
    UG_PUBLIC_FUNCTION(
        "ugCreateSketchLoop(sketchLoop,reverseLoops,creationSettings,sketchMat,sketchItems)",
        sketchLoopBody(sketchLoop, reverseLoops, creationSettings, sketchMat, sketchItems, losses));
}

// Puts the shapes of all loops through shapeRefusal without asking NX for a curve. The list
// therefore holds what can be known beforehand; NX's own refusals and loops left without a curve
// show up only in ugCreateSketchLoop.
sketchCurveLossesT unbuildableSketchShapes(const m3dSketchC& sketch) {
    sketchCurveLossesT losses;
    m3dSketchC view(sketch.getNodeHandle(), 0);
    for (metaTreePtrT loopNode : view.getLoops().loopNodes()) {
        const m3dLoopC loop(loopNode, 0);
        for (int32_t k = 0; k < loop.count(); ++k) {
            const metaTreePtrT node = loop.childAt(k);
            // The same test of the node as in sketchLoopBody: a child that is no name node gives
            // an empty text and so no loss.
            const mzComStringC refused =
                node != 0 && metaApi::isNameNode(node) ? shapeRefusal(node) : mzComStringC();
            if (!refused.isEmpty()) {
                // Same node and wording as in sketchLoopBody, so a caller that joins both lists
                // finds these shapes in it twice.
                losses.push_back({node, refused + "; the loop is built without it"});
            }
        }
    }
    return losses;
}

int32_t ugCreateCenterLine(m3dFeatRotateC& rot, featureLookupC& find, sketchCurveLossesT* losses) {
    (void)rot; // the sketch comes through find
    return UG_PUBLIC_FUNCTION("ugCreateCenterLine(rot,find)", centerLineBody(find, losses));
}
