// featureAxisS, one axis of a feature as the axis collections of parts and assemblies gather them:
// two points on the axis, its direction class, the number of the part it belongs to, the
// diameter of the body around it and the feature it comes from.
#pragma once

#include "model/meta/geometryValues.h"

#include "metatree/IMetaTreeApi.h"

#include <cstdint>

/// One axis. A plain value; a default record is the initial state that new pages of an axis list
/// hold: both points (0, 0, 0), kind 0, document number -1 (not stamped yet), diameter 0, no
/// feature. Features fill the points, the diameter and the feature; documents stamp the number
/// and the kind.
struct featureAxisS {
    /// How the axis runs against the third axis of a reference frame.
    static constexpr int32_t kNotClassified = 0;
    static constexpr int32_t kParallel = 1;
    static constexpr int32_t kPerpendicular = 2;

    vectorC3d<double> pointA;
    /// pointB - pointA is the axis direction.
    vectorC3d<double> pointB;
    int32_t kind = kNotClassified;
    /// The "DOCNR" of the part the axis belongs to; -1 until stamped.
    int32_t docNumber = -1;
    /// The diameter of the cylindrical or revolved body around the axis; 0 when not known.
    double diameter = 0.0;
    /// The feature node the axis comes from; 0 until set.
    metaTreePtrT feature = 0;
};

/// The name the axis lists of the assembly model's containers give the same record.
using axisRecord = featureAxisS;
