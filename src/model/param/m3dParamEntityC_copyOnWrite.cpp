// m3dParamEntityC: the copy-on-write scale and transform of the annotation instances an entity
// lists (see m3dParamEntityC.h).

#include "model/param/internal/paramCopyOnWrite.h"

namespace cow = paramCopyOnWrite;

namespace {

// Moves the annotation instances an entity lists without changing instances that others name. The
// table of steps tells the shared walk moveInstancesByCopy how to count, read and repoint the
// entity's list, how to append and count instances in the document, and how to search and extend
// the list of the annotation itself. Scale and transform check their argument before the walk
// starts, so a refused one leaves list and document untouched.
const cow::stepsS<m3dParamAnnotationInstanceC, m3dParamAnnotationC>& annotationSteps() {
    // The steps capture nothing and receive owner, document or annotation as parameters, so one
    // table built on the first call serves both operations.
    static const cow::stepsS<m3dParamAnnotationInstanceC, m3dParamAnnotationC> steps = {
        [](m3dParamEntityC& owner) { return owner.getAnnotationInstanceRefCount(); },
        [](m3dParamEntityC& owner, int32_t i) { return owner.getAnnotationInstance(i); },
        [](m3dParamEntityC& owner, int32_t i, int32_t id) {
            owner.getAnnotationInstanceRefs().setAt(i, id, &metaValueValid);
        },
        [](m3dParamDocumentC& d, const m3dParamAnnotationInstanceC& c) {
            (void)d.addAnnotationInstance(c);
        },
        [](m3dParamDocumentC& d) { return d.getAnnotationInstanceCount(); },
        [](m3dParamAnnotationInstanceC& instance) { return instance.getAnnotation(); },
        [](m3dParamAnnotationC& a, int32_t location, int32_t vector) {
            return a.findAnnotationInstanceRef(location, vector);
        },
        [](m3dParamAnnotationC& a, int32_t id) { (void)a.addAnnotationInstanceRef(id); }};
    return steps;
}

} // namespace

int32_t m3dParamEntityC::scaleAnnotationInstances(double factor) {
    const geomOpArgumentsC arguments(*this, "m3dParamEntityC::scaleAnnotationInstances", factor);
    if (arguments.refused()) {
        return 0;
    }
    // The qualified name binds the call to this class's own scale without virtual dispatch; its
    // answer is dropped, so the method answers 1 once the argument is accepted.
    cow::moveInstancesByCopy(*this, annotationSteps(), [factor](m3dParamAnnotationInstanceC& c) {
        (void)c.m3dParamAnnotationInstanceC::scale(factor);
    });
    return 1;
}

int32_t m3dParamEntityC::transformAnnotationInstances(const matrixC4x4<double>& matrix) {
    const geomOpArgumentsC arguments(*this, "m3dParamEntityC::transformAnnotationInstances",
                                     matrix);
    if (arguments.refused()) {
        return 0;
    }
    cow::moveInstancesByCopy(*this, annotationSteps(), [&matrix](m3dParamAnnotationInstanceC& c) {
        (void)c.m3dParamAnnotationInstanceC::transform(matrix);
    });
    return 1;
}
