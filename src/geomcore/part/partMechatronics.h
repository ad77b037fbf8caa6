// The part-level mechatronics objects a catalogue part carries in its classification: transport
// surfaces and collision bodies on its annotated faces, line (collision) sensors and distance
// sensors at its connection points, made in NX's work part.
#pragma once

#include "buildercommon/mUGPartC.h"

#include "model/doc/mDocClassifyInfoC.h"
#include "model/meta/geometryValues.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

namespace NXOpen {
class Body;
class Face;
class NXObject;
} // namespace NXOpen

/// In NX's work part, from the "qtr" scheme of the part's classification: for every entry of
/// class "QTR_FACE|2|1" (CLASSID or parent list, in order) and each face annotation of the
/// part's ANNOTATIONSETS / ANNOTATIONSETFACE that refers to it (an "ECLASSREF" payload with
/// CLASSNAME "qtr" and the entry's CLASSID and INSTID), the face at its POINT3D (rays along +X,
/// +Y, +Z, else the planar faces) gets a collision body named after the face and a transport
/// surface named QTR_ATTR_NAME; a face not found is passed over. When the part has connection
/// points: a line sensor per "QTR_CP|5|1|1" entry and a distance sensor per "QTR_CP|5|1|2" entry
/// at the connection point its QTR_3DID names ("PNT," + name; other texts are passed over), on
/// the part's first body. Both annotation nodes are appended empty when missing. NX's
/// exceptions end the call; objects committed before stay.
void createMCDPartObjects(mUGPartC document, mDocClassifyInfoC classification);

// The builders: each works on NX's work part, names its object with makeNXIdentifier of the
// trimmed name, destroys its builder on every exit and answers the committed object. NX's
// exceptions pass on.

/// A transport surface on the face moving at speed along direction (a direction at the origin).
NXOpen::NXObject* createTransportSurface(const mzComStringC& name, NXOpen::Face* face,
                                         const vec3d& direction, double speed);
/// A collision body of shape 4 (convex) on the face, highlighted on collision.
NXOpen::NXObject* createCollisionBody(const mzComStringC& name, NXOpen::Face* face);
/// A line sensor on the body at the matrix's origin, its orientation rows taken from the
/// matrix's axis rows by the selector (0: Z, X, Y; 1: Y, Z, X; 2: X, Y, Z). Shape 2 (a line)
/// for a diameter below the double epsilon; else shape 0 with width and height the diameter and
/// its centre moved by half the length along the sensor's X axis. Without a body, or with a
/// selector outside 0 to 2 (a level-50 warning), no sensor: nullptr.
NXOpen::NXObject* createCollisionSensor(const mzComStringC& name, NXOpen::Body* body,
                                        const mat4x4d& matrix, int32_t axisSelector, double length,
                                        double diameter);
/// A distance sensor at the matrix's origin looking along its Z axis, with the range and angle,
/// attached to the work part's first rigid body. Without a body: no sensor, nullptr.
NXOpen::NXObject* createDistanceSensor(const mzComStringC& name, NXOpen::Body* body,
                                       const mat4x4d& matrix, double range, double angle);
