// Native symbolic threads: one circular edge of a built feature and the values of a thread
// annotation turned into NX's symbolic-thread record.
#pragma once

#include "model/doc/mDocumentCreationOptionsC.h"
#include "model/meta/geometryValues.h"

#include "runtime/com/mzComStringC.h"

#include "uf_defs.h"

#include <cstdint>

/// The answer of buildNativeThread when the edge has no cylindrical face.
inline constexpr int32_t kNoCylinderFace = -1;

/// The start face made for a thread whose edge has no planar face: the level-75 warning
/// "Planar face for thread not found, creating datum plane." and a datum plane through the
/// point with that normal on the options' "plane" layer; its tag, 0 when none was made.
tag_t threadStartPlane(const vectorC3d<double>& startPoint, const vectorC3d<double>& head,
                       mDocumentCreationOptionsC& options);

/// Creates the symbolic thread on the cylindrical face next to edge (or next to the other
/// circular edge of the face beyond; of an edge between two cylinders, as of a hole drilled
/// into a shaft, the first NX lists), starting at the planar face there whose
/// normal is parallel to head; without one a datum plane through startPoint with normal head is
/// made on the "plane" layer (level-75 warning) and deleted again when NX refuses the thread. A
/// cylinder as wide as threadDia (within 1e-8) counts as featDia wide. Answers 0 with
/// ugThread set, kNoCylinderFace, or NX's code. Traced as "buildNativeThread(edge, head,
/// threadLength, threadDia, featDia, isInnerThread, threadPitch, threadType, threadDirection,
/// startPoint, myOptions, ugThread)".
int32_t buildNativeThread(tag_t edge, vectorC3d<double> head, double& threadLength,
                          double& threadDia, double& featDia, int32_t& isInnerThread,
                          mzComStringC threadPitch, mzComStringC threadType,
                          int32_t threadDirection, vectorC3d<double> startPoint,
                          mDocumentCreationOptionsC myOptions, unsigned int& ugThread);
