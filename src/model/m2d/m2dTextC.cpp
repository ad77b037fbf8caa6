// m2dTextC: the values of a text, its own placement and scaling, and its registration as the
// class of "TEXT" nodes (see m2dTextC.h).

#include "model/m2d/m2dTextC.h"

#include "model/meta/metaObjStrC.h"
#include "model/meta/metaObjectInterfaceHelperC.h"

namespace {

// Reads and writes the values of a text straight in the children of its node: a reader wraps the
// child in a typed view that does not own it and takes the value from there, a setter writes by
// name. No value is kept in the object, so a read after a write sees the new one. Moving touches
// only the reference point, while scaling also covers character height and box.
VORMNX_MODEL_CLASS_ROW(kM2dTextCInMBaseShape2dC, m2dTextC, mBaseShape2dC, mBaseShape2dC);

constexpr char kContent[] = "TEXT";
constexpr char kAngle[] = "ANGLE";
constexpr char kHeight[] = "HEIGHT";
constexpr char kBoxHeight[] = "TEXTBH";
constexpr char kBoxWidth[] = "TEXTBW";
constexpr char kRelativePosition[] = "TEXTRELPOS";

} // namespace

mzComStringC& m2dTextC::getText(mzComStringC& text) {
    text = metaObjStrC(mBaseShape2dC::childByName(kContent), 0).getString();
    return text;
}

void m2dTextC::getPosition(vec2d* position) {
    *position = getPoint().getPoint();
}

mObjPoint2dC m2dTextC::getPoint() {
    return mObjPoint2dC(mBaseShape2dC::childByKey(mObjPoint2dC::keyword()), 0);
}

double m2dTextC::getAngle(int32_t* found) {
    return metaObjDoubleC(mBaseShape2dC::childByName(kAngle), 0).getDouble(found);
}

double m2dTextC::getHeight(int32_t* found) {
    return metaObjDoubleC(mBaseShape2dC::childByName(kHeight), 0).getDouble(found);
}

double m2dTextC::getBoxHeight(int32_t* found) {
    return metaObjDoubleC(mBaseShape2dC::childByName(kBoxHeight), 0).getDouble(found);
}

double m2dTextC::getBoxWidth(int32_t* found) {
    return metaObjDoubleC(mBaseShape2dC::childByName(kBoxWidth), 0).getDouble(found);
}

int32_t m2dTextC::getRelPos(int32_t* found) {
    return metaObjIntC(mBaseShape2dC::childByName(kRelativePosition), 0).getInt(found);
}

void m2dTextC::setHeight(double height) {
    writeDouble(kHeight, height);
}

void m2dTextC::setBoxHeight(double height) {
    writeDouble(kBoxHeight, height);
}

int32_t m2dTextC::transform(const mat3x3d& matrix) {
    // The view does not own the child, so setPoint writes into the node's own POINT and nothing is
    // released when the local goes.
    mObjPoint2dC point = getPoint();
    point.setPoint(transformPoint(point.getPoint(), matrix));
    return 1;
}

int32_t m2dTextC::scale(double factor) {
    // Each value is read, multiplied and written back, so repeated calls compound: height 2 with
    // factor 10 becomes 20, then 200.
    writeDouble(kBoxHeight, readDouble(kBoxHeight) * factor);
    writeDouble(kBoxWidth, readDouble(kBoxWidth) * factor);
    writeDouble(kHeight, readDouble(kHeight) * factor);
    mObjPoint2dC point = getPoint();
    point.setPoint(point.getPoint() * factor);
    return 1;
}
