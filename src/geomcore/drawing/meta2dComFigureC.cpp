// The FIGURE command (see meta2dCommands.h).

#include "geomcore/drawing/meta2dCommands.h"

#include "geomcore/drawing/figureNote.h"
#include "geomcore/drawing/ugReader2dC.h"

#include "vormlib/uggeomtools.h"

#include "model/m2d/m2dFigurItemsC.h"
#include "model/m2d/m2dFigureC.h"
#include "model/m2d/m2dHatchesC.h"
#include "model/m2d/m2dInsertPointC.h"
#include "model/m2d/mBaseShapes2dC.h"
#include "model/m2d/mValueHelpers.h"
#include "model/meta/metaObjEnumC.h"
#include "model/meta/metaObjKeyContainerC.h"
#include "model/meta/metaObjStrC.h"
#include "model/meta/metaTreeApi.h"

#include "uf_obj.h"

#include <cmath>
#include <vector>

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kApproximationStep = 0.01;
constexpr double kApproximationTolerance = 1e-5;
// Hatch lines take this font and width whatever the SHAPEATTR items say. They equal what take()
// yields for SHAPEWIDTH 1 and a SHAPETYP other than 1 or 2.
constexpr int kHatchFont = 1;
constexpr int kHatchWidth = 2;

// The kinds the figure draws as they are; every other item is approximated first.
mShapeKeywordListT drawnKinds() {
    // This list and buildItems belong together: a kind added here reaches buildItems unconverted,
    // and without a branch there or in makeCurve it is dropped without a message. SHAPEATTR must
    // stay listed so that the attributes keep their place between the shapes.
    mShapeKeywordListT kinds;
    for (const char* kind :
         {"SHAPEATTR", "LINE", "ARC", "CIRCLE", "ELLIPSE", "TEXT", "M2DHATCHES"}) {
        kinds.append(mzComStringC(kind));
    }
    return kinds;
}

// Turns by the figure's ROTATION about its origin, then moves to the insertion point.
void placeShapes(const metaObjectC& shapes, double rotationDegrees, const vec2d& insertion) {
    const double r = rotationDegrees * kPi / 180.0;
    // The matrices are laid out for row vectors, with the translation in row 2, so a positive
    // angle turns counterclockwise: 90 degrees takes (1, 0) to (0, 1).
    mat3x3d turn = mat3x3d::identity();
    turn.m[0][0] = std::cos(r);
    turn.m[0][1] = std::sin(r);
    turn.m[1][0] = -std::sin(r);
    turn.m[1][1] = std::cos(r);
    mat3x3d move = mat3x3d::identity();
    move.m[2][0] = insertion.x;
    move.m[2][1] = insertion.y;
    // The turn must come first. With 90 degrees and insertion (10, 0), the point (1, 0) goes to
    // (0, 1) and then to (10, 1); moving first would swing the insertion offset round as well and
    // end at (0, 11).
    transformShapes2d(shapes, turn);
    transformShapes2d(shapes, move);
}

// The line attributes of the SHAPEATTR items, as NX's numbers.
struct lineAttributesS {
    // These starting values hold for curves that come before the first SHAPEATTR item.
    int width = 0;
    int font = 1;

    // Both values are replaced on each call, so nothing carries over from an earlier SHAPEATTR
    // item.
    void take(metaObjectC& item) {
        const int32_t shapeWidth = metaObjIntC(item.childByName("SHAPEWIDTH"), 0).getInt();
        const int32_t shapeType = metaObjIntC(item.childByName("SHAPETYP"), 0).getInt();
        // SHAPEWIDTH 1 becomes 2, 2 becomes 0, and every other value becomes 1.
        width = shapeWidth == 1 ? 2 : shapeWidth == 2 ? 0 : 1;
        font = shapeType == 1 ? 2 : shapeType == 2 ? 4 : 1;
    }
};

double number(metaObjectC& item, const char* key) {
    return metaObjDoubleC(item.childByName(key), 0).getDouble();
}

// The curve of a shape item; NULL_TAG for an item that makes none.
tag_t makeCurve(const mzComStringC& kind, metaObjKeyContainerC& item) {
    // The items already have their final coordinates from placeShapes, so no further
    // transformation is applied here.
    const mat4x4d identity = mat4x4d::identity();
    if (kind == mzComStringC("LINE")) {
        return createUGLine(identity, getFirstPoint2d(item), getSecondPoint2d(item));
    }
    if (kind == mzComStringC("ARC")) {
        return createUGArc(identity, getFirstPoint2d(item), getSecondPoint2d(item),
                           getThirdPoint2d(item).getPoint());
    }
    if (kind == mzComStringC("CIRCLE")) {
        return createUGCircle(identity, getPoint2d(item), number(item, "RAD"));
    }
    if (kind == mzComStringC("ELLIPSE")) {
        return createUGEllipse(identity, getPoint2d(item), number(item, "ANGLE"),
                               number(item, "RAD1"), number(item, "RAD2"), 0.0, 360.0);
    }
    // M2DHATCHES items end here too; their lines are made by buildHatchLines.
    return NULL_TAG;
}

void setLineAttributes(tag_t object, int font, int width) {
    (void)UF_OBJ_set_font(object, font);
    (void)UF_OBJ_set_line_width(object, width);
}

// The objects of the placed items, in order.
void buildItems(const metaObjectC& shapes, std::vector<tag_t>& made) {
    // The attributes run along the siblings: in the order SHAPEATTR, LINE, ARC, SHAPEATTR, CIRCLE,
    // the first item styles the line and the arc, the second only the circle.
    lineAttributesS attributes;
    for (metaTreePtrT child = metaApi::getFirstChild(shapes.getNodeHandle()); child != 0;
         child = metaApi::getNext(child)) {
        metaObjKeyContainerC item(child, 0);
        const mzComStringC kind = item.typeName();
        if (kind == mzComStringC("SHAPEATTR")) {
            attributes.take(item);
            continue;
        }
        if (kind == mzComStringC("TEXT")) {
            // Notes join the group but get no line attributes. An errorC from createFigureNote
            // leaves the command before any group is made.
            if (const tag_t note = createFigureNote(item); note != NULL_TAG) {
                made.push_back(note);
            }
            continue;
        }
        if (const tag_t curve = makeCurve(kind, item); curve != NULL_TAG) {
            made.push_back(curve);
            setLineAttributes(curve, attributes.font, attributes.width);
        }
    }
}

// The hatch lines, placed like the figure's items (on copies: the figure keeps its own).
void buildHatchLines(m2dFigureC& figure, double rotation, const vec2d& insertion,
                     std::vector<tag_t>& made) {
    if (!figure.hasHatches()) {
        return;
    }
    m2dHatchesC hatches = figure.getHatches();
    for (int32_t h = 0; h < hatches.getCount(); ++h) {
        m2dHatchC hatch = hatches.getItem(h);
        const metaObjectC lines(hatch.getLines().getNodeHandle(), 0);
        // placeShapes changes the tree it is given, hence the clone; the lines are read back from
        // it below.
        const metaObjectC placed(lines.cloneNode(0), 1);
        placeShapes(placed, rotation, insertion);
        m2dHatchLinesC placedLines(placed.getNodeHandle(), 0);
        for (int32_t i = 0; i < placedLines.getCount(); ++i) {
            metaObjKeyContainerC line(placedLines.getItem(i).getNodeHandle(), 0);
            const tag_t curve =
                createUGLine(mat4x4d::identity(), getFirstPoint2d(line), getSecondPoint2d(line));
            if (curve != NULL_TAG) {
                made.push_back(curve);
                setLineAttributes(curve, kHatchFont, kHatchWidth);
            }
        }
    }
}

} // namespace

// Converts the figure's items into a separate list, places them, builds curves and notes, adds the
// hatch lines and groups the lot. Placing has to precede building, because the NX objects are made
// from the items' coordinates and are not moved afterwards.
void meta2dComFigureC::execute(metaReaderC& reader, metaTreePtrT node, void* /*data*/) {
    if (node == 0) {
        return; // a figure without content draws nothing
    }
    localData2dC& build = *reader2d(reader).ctrl;
    // The node passed in is the figure's content, so the figure itself is its parent.
    m2dFigureC figure(metaApi::getParent(node), 0);
    m2dFigurItemsC shapes(1);
    (void)convertShapes2d(figure.getFigureItems().object(), 1, drawnKinds(), kApproximationStep,
                          kApproximationTolerance, shapes.object());
    m2dInsertPointC insert = figure.getInsertPoint();
    const double rotation = insert.getRotation();
    vec2d insertion = insert.getPosition();
    // The picked position is added after the rotation is read and is not turned by it: INSERTPOINT
    // (5, 0) with origin (100, 50) gives (105, 50). Items and hatch lines share this sum, which
    // keeps them aligned.
    insertion.x += build.originX;
    insertion.y += build.originY;
    placeShapes(shapes.object(), rotation, insertion);

    std::vector<tag_t> made;
    buildItems(shapes.object(), made);
    buildHatchLines(figure, rotation, insertion, made);
    const tag_t group =
        makeNamedGroup(made, metaObjStrC(figure.object().childByName("NAME"), 0).getString());
    // The DRAWING command groups whatever was appended here during its run, so a figure that made
    // nothing must not leave a NULL_TAG among the members.
    if (group != NULL_TAG) {
        build.groups.append(group);
    }
}
