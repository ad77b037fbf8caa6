// m3dParamEntityC: the moving of an instance's placement by copy on write (the instance is pointed
// at a location of its TYPE with the wanted matrix, an existing one or a new copy, so the
// location it named never changes), and the document's location matching (see
// m3dParamEntityC.h and m3dParamDocumentC.h).

#include "model/param/m3dParamDocumentC.h"

#include "model/param/internal/paramCollectionWalk.h"

#include "model/m3d/matrixC4x4.h"

#include <cmath>

int32_t m3dParamEntityC::setLocationTransform(const matrixC4x4<double>& matrix) {
    m3dParamLocationC current = getLocation();
    if (current.hasNode() == 0) {
        // Nothing to copy: an instance whose location does not resolve keeps its reference.
        return 0;
    }
    m3dParamDocumentC document = ownerDocument();
    const int32_t type = current.getType();
    const int32_t existing = document.getLocationIndex(type, matrix);
    if (existing >= 0) {
        setLocationRef(existing);
        return 1;
    }
    m3dParamLocationC copy(current.cloneNode(0), 0);
    const matrixC4x4<double> placement = copy.computeTransform();
    (void)copy.m3dParamLocationC::transform(placementProduct(invertPlacement(placement), matrix));
    (void)document.addLocation(copy);
    setLocationRef(document.getLocationCount() - 1);
    return 1;
}

int32_t m3dParamEntityC::scaleLocation(double factor) {
    matrixC4x4<double> placement = getLocation().computeTransform();
    scaleTranslationRow(placement, factor);
    return setLocationTransform(placement);
}

int32_t m3dParamEntityC::transformLocation(const matrixC4x4<double>& matrix) {
    return setLocationTransform(placementProduct(getLocation().computeTransform(), matrix));
}

int32_t m3dParamDocumentC::getLocationIndex(int32_t type, const matrixC4x4<double>& matrix) {
    return paramCollectionWalk::firstPositionWhere<m3dParamLocationC>(
        getLocations(), [&](m3dParamLocationC& candidate) {
            return candidate.getType() == type &&
                   equalWithinTolerance(candidate.computeTransform(), matrix, kLocationTolerance);
        });
}

namespace {

// Whether the location's first values differ from the given ones by at most the tolerance.
bool startsWithValues(m3dParamLocationC& location, const pageMemC<double>& values) {
    for (uint64_t j = 0; j < values.count(); ++j) {
        const double value = location.getValue(static_cast<int32_t>(j));
        if (!(std::fabs(value - values.at(j)) <= kLocationTolerance)) {
            return false;
        }
    }
    return true;
}

} // namespace

int32_t m3dParamDocumentC::getLocationIndex(int32_t type, const pageMemC<double>& values) {
    return paramCollectionWalk::firstPositionWhere<m3dParamLocationC>(
        getLocations(), [&](m3dParamLocationC& candidate) {
            return candidate.getType() == type && startsWithValues(candidate, values);
        });
}
