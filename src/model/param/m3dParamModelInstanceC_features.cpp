// m3dParamModelInstanceC: the searches over its feature, annotation and attachment instances, and
// its scale and transform, which move its feature and annotation instances by copy on write (see
// m3dParamModelInstanceC.h).

#include "model/param/m3dParamModelInstanceC.h"

#include "model/param/internal/paramCopyOnWrite.h"
#include "model/param/internal/paramReferenceAccess.h"

namespace refs = paramReferenceAccess;
namespace cow = paramCopyOnWrite;

namespace {

// Searches a model instance's feature, annotation and attachment instances, and scales or
// transforms what it holds. Each search hands a count, an element getter and a test to one shared
// helper, and the searches that take an object first reduce it to a name, an identifier text or a
// node handle. Scale and transform check their arguments, then pass the step table built here to
// the copy-on-write helper with the change to apply to a copy. The whole-model forms run the
// feature pass first and go on to the annotations only if it did not return 0.
const cow::stepsS<m3dParamFeatureInstanceC, m3dParamFeatureC>& featureSteps() {
    // Built on the first call and shared by all model instances: the lambdas capture nothing, and
    // owner and document come in as arguments. The entries are matched by position, so their order
    // must follow the members of stepsS.
    static const cow::stepsS<m3dParamFeatureInstanceC, m3dParamFeatureC> steps = {
        [](m3dParamEntityC& owner) { return owner.getFeatureInstanceRefCount(); },
        [](m3dParamEntityC& owner, int32_t i) { return owner.getFeatureInstance(i); },
        [](m3dParamEntityC& owner, int32_t i, int32_t id) {
            owner.getFeatureInstanceRefs().setAt(i, id, &metaValueValid);
        },
        [](m3dParamDocumentC& d, const m3dParamFeatureInstanceC& c) {
            (void)d.addFeatureInstance(c);
        },
        [](m3dParamDocumentC& d) { return d.getFeatureInstanceCount(); },
        [](m3dParamFeatureInstanceC& instance) { return instance.getFeature(); },
        [](m3dParamFeatureC& f, int32_t location, int32_t vector) {
            return f.findFeatureInstanceRef(location, vector);
        },
        [](m3dParamFeatureC& f, int32_t id) { (void)f.addFeatureInstanceRef(id); }};
    return steps;
}

} // namespace

m3dParamFeatureInstanceC
m3dParamModelInstanceC::findFeatureInstanceByName(const mzComStringC& name) {
    return refs::firstMatching<m3dParamFeatureInstanceC>(
        [&] { return getFeatureInstanceRefCount(); },
        [&](int32_t i) { return getFeatureInstance(i); },
        [&](m3dParamFeatureInstanceC& instance) { return instance.getFeatureName() == name; });
}

m3dParamFeatureInstanceC m3dParamModelInstanceC::findFeatureInstance(m3dGeomOpBaseC& feature) {
    mzComStringC name;
    // The match is by name and not by node, so an instance of another feature with the same name
    // is found too. The status left in metaValueValid is not looked at before the search.
    return findFeatureInstanceByName(feature.getName(name, &metaValueValid));
}

m3dParamAnnotationInstanceC
m3dParamModelInstanceC::findAnnotationInstance(const m3dParamAnnotationC& annotation) {
    const metaTreePtrT wanted = annotation.getNodeHandle();
    return refs::firstMatching<m3dParamAnnotationInstanceC>(
        [&] { return getAnnotationInstanceRefCount(); },
        [&](int32_t i) { return getAnnotationInstance(i); },
        [&](m3dParamAnnotationInstanceC& instance) {
            // Without the test for 0, an annotation that has no node would match an instance whose
            // annotation has none either, since both handles would be 0.
            return wanted != 0 && instance.getAnnotation().getNodeHandle() == wanted;
        });
}

m3dParamAttachmentInstanceC
m3dParamModelInstanceC::findAttachmentInstanceByIdent(const mzComStringC& ident) {
    return refs::firstMatching<m3dParamAttachmentInstanceC>(
        [&] { return getAttachmentInstanceRefCount(); },
        [&](int32_t i) { return getAttachmentInstance(i); },
        [&](m3dParamAttachmentInstanceC& instance) { return instance.getIdent() == ident; });
}

m3dParamAttachmentInstanceC
m3dParamModelInstanceC::findAttachmentInstance(m3dParamAttachmentC& attachment) {
    // As with features, the identifier text decides and not the node, so attachments that share
    // one are not told apart.
    return findAttachmentInstanceByIdent(attachment.getIdent(&metaValueValid));
}

int32_t m3dParamModelInstanceC::scaleFeatureInstances(double factor) {
    const geomOpArgumentsC arguments(*this, "m3dParamModelInstanceC::scaleFeatureInstances",
                                     factor);
    if (arguments.refused()) {
        return 0;
    }
    // The qualified call bypasses virtual dispatch, so this class's own scale runs on the copy.
    // Its result is dropped: the 1 returned below says that the arguments were accepted, not that
    // each copy was scaled.
    cow::moveInstancesByCopy(*this, featureSteps(), [factor](m3dParamFeatureInstanceC& copy) {
        (void)copy.m3dParamFeatureInstanceC::scale(factor);
    });
    return 1;
}

int32_t m3dParamModelInstanceC::transformFeatureInstances(const matrixC4x4<double>& matrix) {
    const geomOpArgumentsC arguments(*this, "m3dParamModelInstanceC::transformFeatureInstances",
                                     matrix);
    if (arguments.refused()) {
        return 0;
    }
    // The matrix is captured by reference and belongs to the caller, so the callback must not be
    // kept beyond this call.
    cow::moveInstancesByCopy(*this, featureSteps(), [&matrix](m3dParamFeatureInstanceC& copy) {
        (void)copy.m3dParamFeatureInstanceC::transform(matrix);
    });
    return 1;
}

int32_t m3dParamModelInstanceC::scale(double factor) {
    // A refused factor ends here before features or annotations are touched. Once this step has
    // returned 1 the features are done, and a 0 from the annotation step does not undo them.
    if (scaleFeatureInstances(factor) == 0) {
        return 0;
    }
    return scaleAnnotationInstances(factor);
}

int32_t m3dParamModelInstanceC::transform(const matrixC4x4<double>& matrix) {
    if (transformFeatureInstances(matrix) == 0) {
        return 0;
    }
    return transformAnnotationInstances(matrix);
}
