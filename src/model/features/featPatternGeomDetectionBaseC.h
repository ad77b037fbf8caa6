// featPatternGeomDetectionBaseC, the common part of the detectors of a pattern's layout: the
// pattern's points collected in the 2D frame of its layout sketch, the base point first when
// asked for.
#pragma once

#include "model/meta/geometryValues.h"
#include "model/meta/pageMemC.h"

#include <cstdint>

class m3dFeatGenC;

/// The points of a pattern, read once at construction: with includesBasePoint the base feature's
/// reference point in the layout sketch's frame, ((P − O)·X, (P − O)·Y) for the sketch's rows X,
/// Y and origin O, then every child of FPSKETCHPOINTS in order (whatever its tag; (0, 0) unless
/// it holds two numbers), except those within 1e-6 per coordinate of the base point (of (0, 0)
/// without it). The readers append FPSKETCH, FPSKETCHPOINTS, FPBASEFEAT and POINT3D when
/// missing. A plain value of one thread.
class featPatternGeomDetectionBaseC {
public:
    featPatternGeomDetectionBaseC(m3dFeatGenC& pattern, int32_t includesBasePoint);
    featPatternGeomDetectionBaseC(const featPatternGeomDetectionBaseC&) = default;
    featPatternGeomDetectionBaseC& operator=(const featPatternGeomDetectionBaseC&) = default;
    virtual ~featPatternGeomDetectionBaseC() = default;

    /// Puts the results to their values before any detection; the base version does nothing.
    virtual void reset() {}
    /// Whether the points form the detector's layout; sets its results.
    virtual bool detect() = 0;

    const pageMemC<vec2d>& points() const { return m_points; }
    int32_t hasRotationCentre() const { return m_hasRotationCentre; }
    int32_t includesBasePoint() const { return m_includesBasePoint; }

protected:
    pageMemC<vec2d> m_points;
    int32_t m_hasRotationCentre = 0;
    int32_t m_includesBasePoint = 0;
};

/// Sorts the list ascending.
void sortIndicesAscending(pageMemC<int32_t>& indices);
/// Whether entry i equals i for every i (an empty list is complete).
bool isContiguousFromZero(const pageMemC<int32_t>& indices);
