// The writer of fitted shapes into a list node (see internal/shapeListWriterC.h).

#include "model/m2d/internal/shapeListWriterC.h"

#include "model/meta/metaObjStrC.h"

void shapeListWriterC::line(const vec2d& start, const vec2d& end) {
    metaObjectC shape = metaObjectC::createKeyNode(mzComStringC("LINE"), 1);
    appendPoint2d(shape, start);
    appendPoint2d(shape, end);
    link(shape);
}

void shapeListWriterC::arc(const vec2d& start, const vec2d& middle, const vec2d& end) {
    metaObjectC shape = metaObjectC::createKeyNode(mzComStringC("ARC"), 1);
    appendPoint2d(shape, start);
    appendPoint2d(shape, middle);
    appendPoint2d(shape, end);
    link(shape);
}

void shapeListWriterC::circle(const vec2d& centre, double radius) {
    metaObjectC shape = metaObjectC::createKeyNode(mzComStringC("CIRCLE"), 1);
    appendPoint2d(shape, centre);
    metaObjDoubleC(shape.addChild(mzComStringC("RAD")), 0).setDouble(radius);
    link(shape);
}

void shapeListWriterC::link(metaObjectC& shape) {
    const metaTreePtrT node = shape.getNodeHandle();
    const bool linked = m_previous == 0 ? m_target.attachNode(node, 0) != 0
                                        : metaApi::insertAfter(node, m_previous);
    if (!linked) {
        return;
    }
    shape.clearOwns();
    m_previous = node;
    ++m_count;
}
