// The scale and transform of a model object's one point, its "POINT3D" child: the slot bodies
// that face, edge and point annotations, custom-dimension reference points and pattern base
// features share.
#pragma once

#include "model/meta/geometryValues.h"
#include "model/meta/metaObjectC.h"

#include <cstdint>

/// Multiplies every number of the façade's "POINT3D" child (appended when missing) by the factor,
/// whatever their count; 1. Nothing for an empty façade.
int32_t scalePoint3dChild(metaObjectC& facade, double factor);
/// Maps the façade's "POINT3D" child (appended when missing; (0, 0, 0) unless it holds exactly 3
/// numbers) as a point, translation included, and writes the 3 values back; 1. Nothing for an
/// empty façade.
int32_t transformPoint3dChild(metaObjectC& facade, const matrixC4x4<double>& matrix);
