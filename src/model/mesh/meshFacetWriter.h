// The writing of a mesh part from the facets of a tessellation, as the face's "GetMesh" answer
// is made: one patch per facet, every corner its own point and normal, numbered from 0.
#pragma once

#include "model/meta/geometryValues.h"

#include <span>
#include <vector>

class mMeshPartC;

/// One facet of a tessellation: its corner points and its corner normals, in corner order.
/// A plain value.
struct meshFacetS {
    std::vector<vec3d> vertices;
    std::vector<vec3d> normals;
};

/// Appends one "MESHPATCH" per facet, in order, to the part's patches, and the facet's corners to
/// its points ("MESH3DPKS") and normals ("MESH3DNORS"), each corner's running number (from the
/// lists' "POINT3D" counts at the start, so 0 on a fresh part) to the patch's "MPKNRS" and
/// "MNORNRS": no point or normal is shared between patches. The three lists are appended when
/// missing; nothing for a part without node. On the caller's thread and tree.
void appendFacetMesh(mMeshPartC& part, std::span<const meshFacetS> facets);
