// C interface: weight records given to parts or established from their solid bodies.
#include "uf_weight.h"

#include "geom/topologyQueries.h"
#include "records/recordStore.h"
#include "records/recordedObjects.h"
#include "session/entryGuard.h"

#include <cmath>
#include <cstdlib>

using namespace nxstandin;

namespace {

constexpr double kPound = 0.45359237; // kg
const char* const kWeightModel = "weightCache";

struct weightUnitsC {
    double length; // mm per unit
    double mass;   // kg per unit
};

weightUnitsC weightUnits(int units) {
    switch (units) {
    case UF_WEIGHT_units_li:
        return {25.4, kPound};
    case UF_WEIGHT_units_gc:
        return {10.0, 0.001};
    case UF_WEIGHT_units_kmm:
        return {1.0, 1.0};
    default:
        fail(NX_ERR_INVALID_UNITS, "weight units " + std::to_string(units));
    }
}

// The record in other units (the stored one stays as it is).
UF_WEIGHT_properties_t converted(const UF_WEIGHT_properties_t& record, int units) {
    weightUnitsC from = weightUnits(record.units);
    weightUnitsC to = weightUnits(units);
    double l = from.length / to.length;
    double m = from.mass / to.mass;
    UF_WEIGHT_properties_t result = record;
    result.units = units;
    result.density *= m / (l * l * l);
    result.volume *= l * l * l;
    result.area *= l * l;
    result.mass *= m;
    for (int i = 0; i < 3; ++i) {
        result.center_of_mass[i] *= l;
        result.moments_of_inertia[i] *= m * l * l;
        result.products_of_inertia[i] *= m * l * l;
    }
    return result;
}

// The weight of the part's solid bodies in kg-mm.
UF_WEIGHT_properties_t measured(const sessionC& session, tag_t part, double accuracy) {
    std::vector<std::pair<TopoDS_Shape, double>> bodies;
    for (tag_t at = NULL_TAG;;) {
        at = session.nextObject(part, at, [](const objectRecordC& record) {
            return record.type == UF_solid_type && record.subtype == UF_solid_body_subtype;
        });
        if (at == NULL_TAG) {
            break;
        }
        bodyRefC body = bodyRef(session, at);
        if (body.body->isSolid()) {
            bodies.emplace_back(body.body->shape, body.body->density);
        }
    }
    massPropertiesC props = massPropertiesOf(bodies);
    UF_WEIGHT_properties_t record{};
    record.units = UF_WEIGHT_units_kmm;
    record.cache_state = UF_WEIGHT_cached;
    record.accuracy = accuracy;
    record.volume = props.volume;
    record.area = props.area;
    record.mass = props.mass;
    record.density = props.volume > 0 ? props.mass / props.volume : 0.0;
    for (size_t i = 0; i < 3; ++i) {
        record.center_of_mass[i] = props.center[i];
        record.moments_of_inertia[i] = props.inertia[i][i];
    }
    record.products_of_inertia[0] = props.inertia[1][2];
    record.products_of_inertia[1] = props.inertia[0][2];
    record.products_of_inertia[2] = props.inertia[0][1];
    record.density_state = record.volume_state = record.mass_state = record.area_state =
        record.cofm_state = record.moments_state = record.products_state = UF_WEIGHT_derived;
    return record;
}

// The record as the values of the part's weight-cache object, and back.
recordedValuesT valuesOf(const UF_WEIGHT_properties_t& record) {
    recordedValuesT values{{"accuracy", recordedReal(record.accuracy)},
                           {"density", recordedReal(record.density)},
                           {"volume", recordedReal(record.volume)},
                           {"mass", recordedReal(record.mass)},
                           {"area", recordedReal(record.area)}};
    for (int i = 0; i < 3; ++i) {
        values.emplace_back("cofm", recordedReal(record.center_of_mass[i]));
        values.emplace_back("moments", recordedReal(record.moments_of_inertia[i]));
        values.emplace_back("products", recordedReal(record.products_of_inertia[i]));
    }
    return values;
}

UF_WEIGHT_properties_t recordOf(const recordedDataC& data) {
    auto real = [](const std::string& text) { return std::strtod(text.c_str(), nullptr); };
    UF_WEIGHT_properties_t record{};
    record.units = UF_WEIGHT_units_kmm;
    record.cache_state = UF_WEIGHT_cached;
    record.accuracy = real(lastValue(data, "accuracy"));
    record.density = real(lastValue(data, "density"));
    record.volume = real(lastValue(data, "volume"));
    record.mass = real(lastValue(data, "mass"));
    record.area = real(lastValue(data, "area"));
    std::vector<std::string> cofm = data.all("cofm");
    std::vector<std::string> moments = data.all("moments");
    std::vector<std::string> products = data.all("products");
    for (size_t i = 0; i < 3 && i < cofm.size() && i < moments.size() && i < products.size(); ++i) {
        record.center_of_mass[i] = real(cofm[i]);
        record.moments_of_inertia[i] = real(moments[i]);
        record.products_of_inertia[i] = real(products[i]);
    }
    record.density_state = record.volume_state = record.mass_state = record.area_state =
        record.cofm_state = record.moments_state = record.products_state = UF_WEIGHT_derived;
    return record;
}

} // namespace

extern "C" {

int UF_WEIGHT_assert_part_props(tag_t part, const UF_WEIGHT_properties_t* properties) {
    return ufCall("UF_WEIGHT_assert_part_props", [&](sessionC& session) {
        required(properties, "properties");
        session.part(part);
        if (properties->units < UF_WEIGHT_units_li || properties->units > UF_WEIGHT_units_kmm) {
            fail(NX_ERR_INVALID_UNITS, "weight units " + std::to_string(properties->units));
        }
        UF_WEIGHT_properties_t stored = *properties;
        stored.cache_state = UF_WEIGHT_asserted;
        recordsOf(session).assertedWeights[part] = stored;
        return 0;
    });
}

int UF_WEIGHT_ask_props(tag_t part, int units, UF_WEIGHT_properties_t* properties) {
    return ufCall("UF_WEIGHT_ask_props", [&](sessionC& session) {
        required(properties, "properties");
        session.part(part);
        weightUnits(units);
        const auto& asserted = recordsOf(session).assertedWeights;
        auto given = asserted.find(part);
        std::vector<tag_t> cached = recordedObjects(session, part, kWeightModel);
        UF_WEIGHT_properties_t answer{};
        answer.units = units;
        if (given != asserted.end()) {
            answer = converted(given->second, units);
        } else if (!cached.empty()) {
            answer = converted(recordOf(recordedOf(session, cached.back(), kWeightModel)), units);
        }
        *properties = answer;
        return 0;
    });
}

int UF_WEIGHT_establish_part_props(tag_t part, double accuracy, logical update, int units,
                                   UF_WEIGHT_properties_t* properties,
                                   UF_WEIGHT_exceptions_t* exceptions) {
    return ufCall("UF_WEIGHT_establish_part_props", [&](sessionC& session) {
        required(properties, "properties");
        required(exceptions, "exceptions");
        session.part(part);
        weightUnits(units);
        UF_WEIGHT_properties_t record = measured(session, part, accuracy);
        if (update) {
            for (tag_t old : recordedObjects(session, part, kWeightModel)) {
                session.deleteObject(old);
            }
            addRecordedObject(session, part, UF_no_c_type, kWeightModel, "", valuesOf(record));
        }
        *properties = converted(record, units);
        return 0;
    });
}

int UF_WEIGHT_init_exceptions(UF_WEIGHT_exceptions_t* exceptions) {
    return ufCall("UF_WEIGHT_init_exceptions", [&](sessionC&) {
        *required(exceptions, "exceptions") = UF_WEIGHT_exceptions_t{0, nullptr, nullptr};
        return 0;
    });
}

int UF_WEIGHT_free_exceptions(UF_WEIGHT_exceptions_t* exceptions) {
    return ufCall("UF_WEIGHT_free_exceptions", [&](sessionC& session) {
        required(exceptions, "exceptions");
        session.memory.release(exceptions->objects);
        session.memory.release(exceptions->codes);
        *exceptions = UF_WEIGHT_exceptions_t{0, nullptr, nullptr};
        return 0;
    });
}

} // extern "C"
