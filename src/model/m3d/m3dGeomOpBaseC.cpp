// m3dGeomOpBaseC: the dispatch of scale and transform by the node's tag, and the prototype
// lookups of the family (see m3dGeomOpBaseC.h).

#include "model/m3d/m3dGeomOpBaseC.h"

#include "model/meta/metaTreeApi.h"

#include "runtime/com/mzLogChannel.h"

#include <cmath>

int32_t m3dGeomOpBaseC::scale(double factor) {
    if (refusesScaleFactor("m3dGeomOpBaseC::scale", factor)) {
        return 0;
    }
    return dispatchByTag(*this, 0, [&](m3dGeomOpBaseC& p) { return p.scale(factor); });
}

int32_t m3dGeomOpBaseC::transform(const matrixC4x4<double>& matrix) {
    if (refusesTransform("m3dGeomOpBaseC::transform", matrix)) {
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
