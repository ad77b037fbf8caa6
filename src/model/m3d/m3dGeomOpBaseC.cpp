// m3dGeomOpBaseC: the dispatch of scale and transform by the node's tag, and the prototype
// lookups of the family (see m3dGeomOpBaseC.h).

#include "model/m3d/m3dGeomOpBaseC.h"

#include "model/meta/metaTreeApi.h"
#include "model/meta/numberMagnitudes.h"

#include "runtime/com/mzLogChannel.h"

#include <cmath>

int32_t m3dGeomOpBaseC::scale(double factor) {
    const geomOpArgumentsC arguments(*this, "m3dGeomOpBaseC::scale", factor);
    if (arguments.refused()) {
        return 0;
    }
    return dispatchByTag(*this, 0, [&](m3dGeomOpBaseC& p) { return p.scale(factor); });
}

int32_t m3dGeomOpBaseC::transform(const matrixC4x4<double>& matrix) {
    const geomOpArgumentsC arguments(*this, "m3dGeomOpBaseC::transform", matrix);
    if (arguments.refused()) {
        return 0;
    }
    return dispatchByTag(*this, 0, [&](m3dGeomOpBaseC& p) { return p.transform(matrix); });
}

bool m3dGeomOpBaseC::isUsableScaleFactor(double factor) {
    return std::isfinite(factor) && factor > 0.0;
}

bool m3dGeomOpBaseC::isUsableTransform(const matrixC4x4<double>& matrix) {
    for (const auto& row : matrix.m) {
        for (const double element : row) {
            if (!std::isfinite(element)) {
                return false;
            }
        }
    }
    return true;
}

bool m3dGeomOpBaseC::refusesScaleFactor(const char* operation, double factor) {
    if (isUsableScaleFactor(factor)) {
        return false;
    }
    MZ_LOG_ERROR(mzComStringC(operation) + ": the scale factor " + mzComStringC::number(factor) +
                 " is not a finite number above 0; nothing is changed");
    return true;
}

bool m3dGeomOpBaseC::refusesTransform(const char* operation, const matrixC4x4<double>& matrix) {
    if (isUsableTransform(matrix)) {
        return false;
    }
    MZ_LOG_ERROR(mzComStringC(operation) +
                 ": the matrix holds an element that is not a finite number; nothing is changed");
    return true;
}

namespace {

// The growth bound of the operation whose check is open on this thread (0: none is open): the
// factor of a scale, the sum of the magnitudes of a matrix's elements for a transform.
thread_local double t_openGrowth = 0.0;
thread_local bool t_openIsScale = false;

} // namespace

geomOpArgumentsC::geomOpArgumentsC(const metaObjectC& object, const char* operation,
                                   double factor) {
    if (m3dGeomOpBaseC::refusesScaleFactor(operation, factor)) {
        m_refused = true;
        return;
    }
    if (t_openGrowth != 0.0 && t_openIsScale && t_openGrowth == factor) {
        return; // a part of an operation whose check covered it
    }
    if (factor > 1.0 && numberMagnitudes::wouldOverflow(
                            numberMagnitudes::largestInSubtree(object.getNodeHandle()), factor)) {
        MZ_LOG_ERROR(mzComStringC(operation) + ": the scale factor " +
                     mzComStringC::number(factor) +
                     " would make values that are not finite; nothing is changed");
        m_refused = true;
        return;
    }
    if (t_openGrowth == 0.0) {
        t_openGrowth = factor;
        t_openIsScale = true;
        m_opensScope = true;
    }
}

geomOpArgumentsC::geomOpArgumentsC(const metaObjectC& object, const char* operation,
                                   const matrixC4x4<double>& matrix) {
    if (m3dGeomOpBaseC::refusesTransform(operation, matrix)) {
        m_refused = true;
        return;
    }
    const double growth = numberMagnitudes::growthOf(matrix);
    if (t_openGrowth != 0.0 && !t_openIsScale && t_openGrowth == growth) {
        return; // a part of an operation whose check covered it
    }
    if (growth > 1.0 && numberMagnitudes::wouldOverflow(
                            numberMagnitudes::largestInSubtree(object.getNodeHandle()), growth)) {
        MZ_LOG_ERROR(mzComStringC(operation) +
                     ": the matrix would make values that are not finite; nothing is changed");
        m_refused = true;
        return;
    }
    if (t_openGrowth == 0.0 && growth != 0.0) {
        t_openGrowth = growth;
        t_openIsScale = false;
        m_opensScope = true;
    }
}

geomOpArgumentsC::~geomOpArgumentsC() {
    if (m_opensScope) {
        t_openGrowth = 0.0;
    }
}

metaObjectPrototypeLeaseC geomOpPrototypeForTag(const mzComStringC& keyword) {
    return metaObjectPrototypeLeaseC(m3dGeomOpBaseC::familyIndex(m3dGeomOpBaseC::kFamilyName),
                                     keyword);
}

metaObjectPrototypeLeaseC facadeOfNode(metaTreePtrT node) {
    if (!metaApi::isNameNode(node)) {
        return metaObjectPrototypeLeaseC();
    }
    return geomOpPrototypeForTag(metaApi::getTag(node));
}
