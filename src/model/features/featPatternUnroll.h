// The unrolling of a feature pattern into real features: one copy of the base feature per layout
// point, each with its own sketch copy on a datum plane, made into an unroll context.
#pragma once

#include "model/features/featPatternUnrollContextC.h"
#include "model/features/m3dFeatGenC.h"

#include <cstdint>

/// Resets the context and fills it with the copies of the pattern's base feature, one per point
/// of the layout sketch, each placed by getInstanceMatrix. A point within 1e-6 (per coordinate)
/// of the base point's place in the layout sketch stands for the base feature itself and gets no
/// copy; the numbers in the names count the copies made. P is the pattern's NAME:
/// - "DRILLING": the drilling copied whole as P_DRILLING_n (n from 0) and moved; its alternate
///   sketch K (HISTORY child 0) renamed P_<K>_n and placed on the plane P_PLANE_n of its moved
///   frame (or a matching one), its alternate body (child 1) renamed P_<body>_n and built on K;
/// - "SWEEP": the sweep copied as P_SWEEP_k and moved, every sketch of its list copied as
///   P_SKETCH_k on the plane P_PLANE_k (k from 0, one per sketch copied; the sweep copy takes
///   the k of its first sketch) and the list rewritten to the copies;
/// - any other feature: its sketch copied as P_SKETCH_n on the plane "P Plane n" (n from 1), the
///   feature copied, moved and named <base NAME>_n (with "_2", "_3" … appended when another
///   feature has that name) and built on the sketch copy.
/// 1 when done (also for a pattern without points). 0 when the base feature is not found, a
/// sketch that a sweep names does not exist, or a drilling copy's alternate history lacks its
/// sketch or body: the pattern cannot stand in for itself then, and the context is left
/// partly filled, to be dropped.
int32_t unrollPattern(m3dFeatGenC& pattern, featPatternUnrollContextC& context);
