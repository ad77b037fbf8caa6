// Measurements of a part: mass properties of bodies.
#pragma once

#include "../uf_defs.h"

#include <vector>

namespace NXOpen {

class Body;
class Unit;

// Volume, area and mass of a set of bodies, measured when made. Free it with Dispose.
class MeasureBodies {
public:
    MeasureBodies(double volume, double area, double mass)
        : m_volume(volume), m_area(area), m_mass(mass) {}
    MeasureBodies(const MeasureBodies&) = delete;
    MeasureBodies& operator=(const MeasureBodies&) = delete;

    double Volume() const { return m_volume; }
    double Area() const { return m_area; }
    double Mass() const { return m_mass; }
    void Dispose() { delete this; }

private:
    ~MeasureBodies() = default;
    double m_volume;
    double m_area;
    double m_mass;
};

class MeasureManager {
public:
    explicit MeasureManager(tag_t part) : m_part(part) {}
    /* Volume, area and mass in the part's own units (mm^3, mm^2, kg in a millimetre part;
       in^3, in^2, lbm in an inch part), each quantity in the unit units name for it instead
       ("CubicMilliMeter", "CubicCentiMeter", "CubicMeter", "CubicInch", "SquareMilliMeter",
       "SquareCentiMeter", "SquareMeter", "SquareInch", "KiloGram", "Gram", "PoundMass"; length
       units are accepted and change nothing; another name throws NX_ERR_UNKNOWN_UNIT). Each
       body is measured at its true size (its own part's unit) with its own density. */
    MeasureBodies* NewMassProperties(const std::vector<Unit*>& units, double accuracy,
                                     const std::vector<Body*>& bodies);

private:
    tag_t m_part;
};

} // namespace NXOpen
