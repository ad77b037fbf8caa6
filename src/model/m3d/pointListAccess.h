// Indexed access to the points of a point list: the index-th "POINT3D" child of a container read
// as a point view and written with three values (the corners of a bounding box, for example).
#pragma once

#include "model/meta/geometryValues.h"
#include "model/meta/metaObjKeyContainerC.h"
#include "model/meta/metaObjPoint3dC.h"

#include <cstdint>

/// A view (not owning) of the index-th "POINT3D" child of the list, counted from 0 among the
/// "POINT3D" children only; a view without node when there is none. Creates nothing.
mObjPoint3dC getPoint3dAt(const metaObjKeyContainerC& list, int32_t index);
/// Writes the point as the three values of the index-th "POINT3D" child (in place when it holds
/// exactly three values, else its values are replaced by three new ones); nothing when there is
/// no such child.
void setPoint3dAt(const metaObjKeyContainerC& list, int32_t index, const vectorC3d<double>& point);
