// How the datum proxies find what they read: the held tag is a feature, or a datum object or
// coordinate system that a representation's create operation made, which is resolved to the
// feature that owns it, so a just-created datum answers its values.
#pragma once

#include "model/meta/geometryValues.h"

#include "uf_defs.h"

#include <vector>

namespace NXOpen {
class CoordinateSystem;
class DatumAxis;
class DatumPlane;
} // namespace NXOpen

namespace KivoCadProxies::UGNX {

/// The held tag when NX calls it a feature, else the feature that owns the object
/// (UF_MODL_ask_object_feat); 0 when there is none.
tag_t datumFeatureOf(tag_t held);
/// The objects the feature made, in NX's order; empty for no feature or when NX lists none.
std::vector<tag_t> objectsOfFeature(tag_t feature);
/// The datum axis of the datum-axis feature of the held tag; null when there is none.
NXOpen::DatumAxis* datumAxisOf(tag_t held);
/// The datum plane of the datum-plane feature of the held tag; null when there is none.
NXOpen::DatumPlane* datumPlaneOf(tag_t held);
/// The held coordinate system itself, else the coordinate system of the datum
/// coordinate-system feature of the held tag; null when there is none.
NXOpen::CoordinateSystem* coordinateSystemOf(tag_t held);
/// The placement matrix of the sixteen values, row by row.
matrixC4x4<double> matrixOfRows(const double (&rows)[4][4]);

} // namespace KivoCadProxies::UGNX
