// Preferences of a part: modelling settings (curve optimisation, distance tolerance).
#pragma once

#include "../uf_defs.h"

namespace NXOpen {

namespace Preferences {

class PartModeling {
public:
    explicit PartModeling(tag_t part) : m_part(part) {}
    bool OptimizeCurve() const;
    void SetOptimizeCurve(bool optimize);
    double DistanceToleranceData() const;
    /* Must be positive. */
    void SetDistanceToleranceData(double tolerance);

private:
    tag_t m_part;
};

class PartPreferences {
public:
    explicit PartPreferences(tag_t part) : m_modeling(part) {}
    PartModeling* Modeling() { return &m_modeling; }

private:
    PartModeling m_modeling;
};

} // namespace Preferences
} // namespace NXOpen
