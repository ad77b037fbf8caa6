// C interface: mass properties of bodies and body densities, in the unit systems of the C
// interface (pound-inch, pound-foot, gram-centimetre, kilogram-metre, kilogram-millimetre).
#include "uf_modl_topo.h"

#include "geom/bodyDataC.h"
#include "geom/geomObjects.h"
#include "geom/topologyQueries.h"
#include "session/entryGuard.h"

#include <algorithm>
#include <cmath>

using namespace nxstandin;

namespace {

constexpr double kPound = 0.45359237; // kg

struct unitSystemC {
    double length; // millimetres per unit
    double mass;   // kilograms per unit
};

// Mass-property units 1..5; densities use 1..4 (mass per length cubed of the same pair).
unitSystemC unitSystem(int units, bool density) {
    switch (units) {
    case UF_MODL_pounds_inches:
        return {25.4, kPound};
    case UF_MODL_pounds_feet:
        return {304.8, kPound};
    case UF_MODL_grams_centimeters:
        return {10.0, 0.001};
    case UF_MODL_kilograms_meters:
        return {1000.0, 1.0};
    case UF_MODL_kilograms_millimeters:
        if (!density) {
            return {1.0, 1.0};
        }
        break;
    default:
        break;
    }
    fail(NX_ERR_INVALID_UNITS, "units " + std::to_string(units));
}

// kg/mm^3 per density unit.
double densityFactor(const unitSystemC& system) {
    return system.mass / std::pow(system.length, 3);
}

// The error estimates of the measure in the requested units: [0] area, [1] volume, [2] mass,
// [3] radius of gyration, [4..6] centre of mass; the other slots 0.
void putStatistics(const massPropertiesC& props, const unitSystemC& system, const double* massProps,
                   double* statistics) {
    std::fill(statistics, statistics + 13, 0.0);
    const double l = system.length;
    const double relative = props.volume > 0 ? props.volumeError / props.volume : 0.0;
    statistics[0] = props.areaError / (l * l);
    statistics[1] = props.volumeError / (l * l * l);
    statistics[2] = massProps[2] * relative;
    const double radius =
        massProps[2] > 0 ? std::sqrt((massProps[12] + massProps[13] + massProps[14]) / massProps[2])
                         : 0.0;
    statistics[3] = radius * relative;
    for (size_t i = 0; i < 3; ++i) {
        statistics[4 + i] = std::abs(massProps[3 + i]) * relative;
    }
}

} // namespace

extern "C" {

int UF_MODL_ask_mass_props_3d(tag_t* objects, int num_objects, int type, int units, double density,
                              int accuracy, double* acc_value, double* mass_props,
                              double* statistics) {
    // The accuracy and its values are the caller's request: the integration is exact for the
    // analytic faces a model has, so they are read by nothing and left as they were given.
    (void)accuracy;
    (void)acc_value;
    return ufCall("UF_MODL_ask_mass_props_3d", [&](sessionC& session) {
        required(objects, "objects");
        required(mass_props, "mass_props");
        if (num_objects < 1) {
            fail(NX_ERR_INVALID_ARGUMENT, "no objects");
        }
        if (type != 1) {
            fail(NX_ERR_INVALID_ARGUMENT, "only solid bodies (type 1) are measured");
        }
        unitSystemC system = unitSystem(units, false);
        std::vector<measuredBodyC> bodies;
        for (int i = 0; i < num_objects; ++i) {
            bodyRefC body = bodyRef(session, objects[i]);
            if (!body.body->isSolid()) {
                fail(NX_ERR_NOT_A_SOLID, "tag " + std::to_string(objects[i]));
            }
            double kgPerMm3 = density > 0 ? density * densityFactor(system) : body.body->density;
            bodies.push_back({body.body->shape, kgPerMm3, millimetresPerUnit(session, objects[i])});
        }
        massPropertiesC props = massPropertiesOf(bodies, statistics != nullptr);
        double l = system.length;
        double m = system.mass;
        std::fill(mass_props, mass_props + 47, 0.0);
        mass_props[0] = props.area / (l * l);
        mass_props[1] = props.volume / (l * l * l);
        mass_props[2] = props.mass / m;
        for (size_t i = 0; i < 3; ++i) {
            mass_props[3 + i] = props.center[i] / l;
            mass_props[12 + i] = props.inertia[i][i] / (m * l * l);
        }
        mass_props[19] = props.inertia[1][2] / (m * l * l);
        mass_props[20] = props.inertia[0][2] / (m * l * l);
        mass_props[21] = props.inertia[0][1] / (m * l * l);
        mass_props[46] = props.volume > 0 ? mass_props[2] / mass_props[1] : 0.0;
        if (statistics) {
            putStatistics(props, system, mass_props, statistics);
        }
        return 0;
    });
}

int UF_MODL_set_body_density(tag_t body, int units, double density) {
    return ufCall("UF_MODL_set_body_density", [&](sessionC& session) {
        if (!(density > 0.0)) {
            fail(NX_ERR_INVALID_ARGUMENT, "density " + std::to_string(density));
        }
        double kgPerMm3 = density * densityFactor(unitSystem(units, true));
        changePayload<bodyDataC>(session, body, "a body",
                                 [&](bodyDataC& data) { data.density = kgPerMm3; });
        return 0;
    });
}

int UF_MODL_ask_body_density(tag_t body, int units, double* density) {
    return ufCall("UF_MODL_ask_body_density", [&](sessionC& session) {
        required(density, "density");
        double factor = densityFactor(unitSystem(units, true));
        *density = bodyRef(session, body).body->density / factor;
        return 0;
    });
}

int UF_MODL_ask_default_density(int units, double* density) {
    return ufCall("UF_MODL_ask_default_density", [&](sessionC&) {
        required(density, "density");
        *density = kDefaultDensity / densityFactor(unitSystem(units, true));
        return 0;
    });
}

} // extern "C"
