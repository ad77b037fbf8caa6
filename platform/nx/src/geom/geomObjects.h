// Geometry objects of a part: reading the payload of a tag as a kind (curve, matrix, coordinate
// system, datum, smart object, sketch, section) and making new ones.
#pragma once

#include "geom/geomPayloads.h"
#include "session/nxErrorC.h"
#include "session/sessionC.h"

#include <memory>
#include <string>

namespace nxstandin {

/* The payload of a live object as T; another kind throws NX_ERR_WRONG_OBJECT_TYPE naming
   what was expected. */
template <class T> const T& payloadOf(const sessionC& session, tag_t tag, const char* what) {
    const T* data = session.object(tag).as<T>();
    if (!data) {
        fail(NX_ERR_WRONG_OBJECT_TYPE, "tag " + std::to_string(tag) + " is not " + what);
    }
    return *data;
}

/* Replaces the payload of a live object of kind T by a copy that change has changed (undo
   snapshots keep the old one). */
template <class T, class F>
void changePayload(sessionC& session, tag_t tag, const char* what, F&& change) {
    auto changed = std::make_shared<T>(payloadOf<T>(session, tag, what));
    change(*changed);
    session.editObject(tag).payload = std::move(changed);
}

/* The C-interface type of a curve record (point 2, line 3, arc 5, ellipse 6). */
int curveType(const curveDataC& curve);

/* Adds an object of that type and payload to the part (colour: 1 for curves and points). */
tag_t makeGeometryObject(sessionC& session, tag_t part, int type,
                         std::shared_ptr<const objectPayloadC> payload);
tag_t makeCurve(sessionC& session, tag_t part, const curveDataC& curve);
/* A matrix object; values not orthonormal within 1e-8 throw NX_ERR_MATRIX_NOT_ORTHONORMAL. */
tag_t makeMatrix(sessionC& session, tag_t part, const mat3T& values);
/* A matrix object of the part with these values: an equal one that exists, or a new one. */
tag_t matrixObjectFor(sessionC& session, tag_t part, const mat3T& values);
tag_t makeCsys(sessionC& session, tag_t part, const vec3T& origin, const mat3T& matrix);
tag_t makeSmart(sessionC& session, tag_t part, const smartDataC& smart);

/* The frame of a planar object (datum plane, smart plane, transform, coordinate system,
   sketch): origin and rows X, Y, Z (Z the normal). False for other objects. */
bool planeFrameOfObject(const sessionC& session, tag_t object, vec3T& origin, mat3T& matrix);
/* The same, also for a planar face (Z its outward normal, origin its centroid). */
bool planeFrameOfAny(const sessionC& session, tag_t object, vec3T& origin, mat3T& matrix);

/* The local id of a live object of the part; throws NX_ERR_INVALID_ARGUMENT naming what when
   it belongs to another part. */
uint32_t localIdIn(const sessionC& session, tag_t part, tag_t object, const char* what);
/* The tag of the part's object with that local id, NULL_TAG when it is gone. */
tag_t tagOfLocal(const sessionC& session, tag_t part, uint32_t localId);

} // namespace nxstandin
