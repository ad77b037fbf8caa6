// The PMI builders: point-to-point dimensions of a custom-dimension set and the coordinate note
// that carries a face's text, both made in NX's current work part. The part and the assembly
// commands call them with the work layer for "dimensions" already chosen.
#pragma once

#include "model/m3d/m3dAnnotationSetCustomDimC.h"
#include "model/meta/geometryValues.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// Per custom dimension of the set (every child), at most three NX PMI dimensions in the work
/// part, one per pair of opposite standard views it is shown in: VIEWNR -1 to 1 top/bottom, 2 and
/// 3 right/left, 4 and 5 front/back (views without VIEWNR are skipped). The k-th view uses the
/// reference points 2k and 2k+1; the first view of a pair defines its dimension, every view of
/// the pair adds the pair's two NX views. A dimension seen from the side exchanges vertical and
/// horizontal. Answers the number of custom dimensions in the set, whether or not dimensions were
/// made for them. Throws errorC "Unsupported view number: <n>" and "'<type>': Dimension type is
/// not implemented."; NX Open exceptions pass through. What was made before a failure stays in
/// the part. Traced as "createAnnotationsForWorkPart(dimSet)". NX's thread.
int32_t createAnnotationsForWorkPart(m3dAnnotationSetCustomDimC dimSet);

/// A PMI coordinate note titled and labelled faceText on the face, in the work part: its origin
/// argPoint + argNormal × half the diagonal of the face's body box (the normal not normalised),
/// its leader on the face at argPoint, shown in every view of the part. Answers 0 for face tag 0
/// (nothing made), else 1. An NX Open failure while the note is built throws errorC "Unable to
/// create face annotation '<faceText>': " + NX's message; the builder is destroyed on every way
/// out. Traced as "create3DTextAttribute(targetFaceTag, faceText, argPoint, argNormal)". NX's
/// thread.
int32_t create3DTextAttribute(uint32_t targetFaceTag, const mzComStringC& faceText,
                              const vectorC3d<double>& argPoint,
                              const vectorC3d<double>& argNormal);
