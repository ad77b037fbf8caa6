// Symbolic threads: a feature that records a thread on a cylindrical face, starting at a planar
// face or datum plane, without changing the body (NX draws it; the stand-in keeps the record).
#pragma once

#include "geom/geomPayloads.h"
#include "session/sessionC.h"

#include <string>
#include <vector>

namespace nxstandin {

struct threadInputC {
    tag_t cylinderFace = NULL_TAG;
    tag_t startFace = NULL_TAG; // a planar face or a datum plane
    vec3T axis{};
    int includeInstances = 0;
    int rotation = 1;
    int lengthFlag = 0;
    int tapered = 0;
    int starts = 1;
    std::string length, form, method, callout, majorDiameter, minorDiameter, tappedDiameter, pitch,
        angle;
    int internal = 0;
};

struct threadRecordC {
    tag_t feature = NULL_TAG;
    tag_t cylinderFace = NULL_TAG; // NULL_TAG when the face is gone
    tag_t startFace = NULL_TAG;
    threadInputC values;
    int layer = 0;
};

/* Checks the input (a cylindrical face, a planar face or datum plane to start at, an axis,
   numbers where numbers belong; otherwise NX_ERR_THREAD_INPUT) and makes the
   "SYMBOLIC_THREAD" feature in the face's part. Answers the feature's tag. */
tag_t createThread(sessionC& session, const threadInputC& input);

/* The symbolic threads of the part in feature-list order. */
std::vector<threadRecordC> threadsOf(const sessionC& session, tag_t part);

} // namespace nxstandin
