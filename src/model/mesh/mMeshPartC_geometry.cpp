// mMeshPartC: the unit base, transform and scale of a mesh part and the transform of its threads
// (see mMeshPartC.h).

#include "model/mesh/mMeshPartC.h"

#include "model/mesh/internal/meshKeys.h"
#include "model/mesh/internal/meshRefusals.h"
#include "model/mesh/internal/meshValues.h"
#include "model/mesh/mMeshSizeC.h"

#include "model/meta/metaTreeApi.h"

namespace {

// Every child of the list, whatever its tag, read as a point, mapped and written back: a
// well-formed point straight into the tokens its read found (one walk over its values), a
// malformed one, which counts as the origin, by replacing its values.
template <class Map> void mapEveryPoint(metaTreePtrT list, Map map) {
    for (metaTreePtrT child = metaApi::getFirstChild(list); child != 0;
         child = metaApi::getNext(child)) {
        vec3d point;
        metaTreePtrT tokens[3] = {};
        if (meshValues::readPoint(child, &point, &tokens)) {
            meshValues::writeTokens(tokens, map(point));
        } else {
            meshValues::writePoint(child, map(point));
        }
    }
}

// The children whose numbers a mapping grows: the points, the size box and the threads (the
// normals are normalised, the patches hold point numbers); 0 for one that is absent.
metaTreePtrT grownChild(const metaObjectC& part, const char* key) {
    return part.childNamedAt(mzComStringC(key));
}

bool refusesFactorFor(const metaObjectC& part, const char* operation, double factor) {
    return meshRefusals::refusesFactorFor(operation,
                                          {grownChild(part, meshKeys::kPoints),
                                           grownChild(part, meshKeys::kMeshSize),
                                           grownChild(part, meshKeys::kThreads)},
                                          factor);
}

bool refusesMatrixFor(const metaObjectC& part, const char* operation, const mat4x4d& matrix) {
    return meshRefusals::refusesMatrixFor(operation,
                                          {grownChild(part, meshKeys::kPoints),
                                           grownChild(part, meshKeys::kMeshSize),
                                           grownChild(part, meshKeys::kThreads)},
                                          matrix);
}

} // namespace

void mMeshPartC::setUnitBase(double unitBase, bool /*recursive*/) {
    if (unitBase == 0.0 || meshRefusals::refusesUnitBase("mMeshPartC::setUnitBase", unitBase)) {
        return;
    }
    // Checked before anything is written: a rescale the numbers would not survive finite is
    // refused, and the stored unit base stays with the numbers it belongs to.
    const metaTreePtrT prefsNode = object().childNamedAt(mzComStringC(meshKeys::kMeshPartPrefs));
    const double stored =
        meshValues::effectiveUnitBase(mDocumentPrefsC(prefsNode, 0).readUnitBase());
    const double factor = stored / unitBase;
    if (refusesFactorFor(object(), "mMeshPartC::setUnitBase", factor)) {
        return;
    }
    mMeshPartPrefsC preferences = getPartPreferences();
    (void)preferences.getUnitBase(); // appended when missing, as every read of it does
    if (stored == unitBase) {
        return;
    }
    mapGeometry(meshValues::scaleMatrix(factor));
    preferences.setUnitBaseValue(unitBase);
}

void mMeshPartC::transform(const matrixC4x4<double>& matrix) {
    if (object().hasNode() == 0 || refusesMatrixFor(object(), "mMeshPartC::transform", matrix)) {
        return;
    }
    mapGeometry(matrix);
}

void mMeshPartC::scale(double factor) {
    if (refusesFactorFor(object(), "mMeshPartC::scale", factor)) {
        return;
    }
    mapGeometry(meshValues::scaleMatrix(factor));
}

void mMeshPartC::mapGeometry(const matrixC4x4<double>& matrix) {
    if (object().hasNode() == 0) {
        return;
    }
    mapEveryPoint(getPoints().getNodeHandle(),
                  [&](const vec3d& point) { return transformPoint(point, matrix); });
    const matrixC4x4<double> linear = meshValues::withoutTranslation(matrix);
    mapEveryPoint(getNormals().getNodeHandle(), [&](const vec3d& normal) {
        return meshValues::normalisedOrZero(meshValues::transformDirection(normal, linear));
    });
    transformSizeIfPresent(matrix);
    // Threads are geometry of the part: they move, scale and change unit with it.
    if (object().hasChildNamed(mzComStringC(meshKeys::kThreads)) != 0) {
        transformThreads(matrix);
    }
}

void mMeshPartC::transformThreads(const matrixC4x4<double>& matrix) {
    getThreads().transformThreads(matrix);
}
