// m3dFeatBodyC: the scale, references and axis test of body features, and the draft angle of an
// extrusion (see m3dFeatBodyC.h).

#include "model/features/m3dFeatBodyC.h"

#include "model/features/m3dSketchC.h"

#include "model/m3d/matrixC4x4.h"

#include "model/meta/metaObjStrC.h"

namespace {

const char kDraftAngle[] = "EXTDFTANGLE";
const char kUsed[] = "USED";

// The revolve's axis: the profile's centre line in model space. False without centre line: an
// axis from the origin to the origin would say nothing about any direction.
bool revolveAxis(m3dSketchC& profile, vec3d* axis) {
    vec3d start;
    vec3d end;
    if (profile.getCenterLineAxis3d(&start, &end) == 0) {
        return false;
    }
    *axis = addVectors(end, negatedVector(start));
    return true;
}

} // namespace

int32_t m3dFeatBodyC::scale(double factor) {
    if (m3dFeatGenC::scale(factor) == 0) {
        return 0; // a refused factor: nothing changed
    }
    if (isExtrude()) {
        setParamValue(getParam().getDouble() * factor);
    }
    return 1;
}

int32_t m3dFeatBodyC::collectReferencedNames(pageMemC<mzComStringC>& names) {
    names.append(getUsed());
    return 1;
}

int32_t m3dFeatBodyC::renameReference(const mzComStringC& oldName, const mzComStringC& newName) {
    int32_t renamed = 0;
    // Read without appending USED: a body without one refers to nothing, not even to "".
    const metaTreePtrT used = childNamedAt(mzComStringC(kUsed, -1));
    if (used != 0 && metaObjStrC(used, 0).getString() == oldName) {
        metaObjStrC(used, 0).setString(newName);
        renamed = 1;
    }
    return renamed + renameHistoryReferences(oldName, newName);
}

bool m3dFeatBodyC::isParallelTo(const vectorC3d<double>& direction) {
    if (isRotate()) {
        m3dSketchC profile = findFeatureSketch();
        vec3d axis;
        return revolveAxis(profile, &axis) && isParallelDirection(axis, direction);
    }
    if (isExtrude()) {
        m3dSketchC profile = findFeatureSketch();
        const mat4x4d placement = getTransformMatrix(static_cast<m3dSketchBaseC&>(profile));
        const vec3d normal(placement.m[2][0], placement.m[2][1], placement.m[2][2]);
        return isParallelDirection(normal, direction) && profile.isCircularProfile() != 0;
    }
    return false;
}

double m3dFeatExtrudeC::getDraftAngle(int32_t* ok) {
    if (!hasNode()) {
        if (ok != nullptr) {
            *ok = 0;
        }
        return 0.0;
    }
    return metaObjDoubleC(childByName(kDraftAngle), 0).getDouble(ok);
}

bool m3dFeatExtrudeC::hasDraftAngle() const {
    return childNamedAt(mzComStringC(kDraftAngle, -1)) != 0;
}
