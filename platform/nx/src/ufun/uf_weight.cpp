// C interface: weight records given to parts or established from their solid bodies.
#include "uf_weight.h"

#include "assembly/assemblyIndexC.h"
#include "assembly/assemblyTree.h"
#include "geom/topologyQueries.h"
#include "records/recordStore.h"
#include "records/recordedObjects.h"
#include "session/entryGuard.h"

#include <cmath>
#include <cstdlib>

using namespace nxstandin;

namespace {

// Keeps, measures and converts weight records. A record asserted by the caller stays in a per-part
// map in its own units; an established one is measured from solid bodies in kg and mm and, when an
// update is asked for, stored as a recorded object on the holding part. A query prefers the
// asserted record, then the cached one, and converts the answer to the requested units. Parts and
// components are first resolved to a common target, so both share the measuring and caching code.
constexpr double kPound = 0.45359237; // kg
const char* const kWeightModel = "weightCache";

struct weightUnitsC {
    double length; // mm per unit
    double mass;   // kg per unit
};

// Doubles as the check of a units code: some callers ignore the result and rely on the failure for
// an unknown code.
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
    // Each factor turns a number in the old units into one in the new. From kg-mm to g-cm, l is 1
    // / 10 = 0.1 and m is 1 / 0.001 = 1000.
    double l = from.length / to.length;
    double m = from.mass / to.mass;
    UF_WEIGHT_properties_t result = record;
    result.units = units;
    // Density is mass per cubed length, so the length factor divides. With l = 0.1 and m = 1000
    // the factor is 1000 / 0.001 = 1,000,000, and 0.00000785 kg/mm3 becomes 7.85 g/cm3.
    result.density *= m / (l * l * l);
    result.volume *= l * l * l;
    result.area *= l * l;
    result.mass *= m;
    // The centre is a plain length, while moments and products are mass times length squared: from
    // kg-mm to g-cm they grow by 1000 * 0.01 = 10.
    for (int i = 0; i < 3; ++i) {
        result.center_of_mass[i] *= l;
        result.moments_of_inertia[i] *= m * l * l;
        result.products_of_inertia[i] *= m * l * l;
    }
    return result;
}

// The solid bodies of the part, or of the component's part as seen through the component.
std::vector<bodyRefC> solidBodies(const sessionC& session, tag_t part, tag_t component) {
    std::vector<bodyRefC> bodies;
    // NULL_TAG both starts the walk and, when nextObject returns it, ends it.
    for (tag_t at = NULL_TAG;;) {
        at = session.nextObject(part, at, [](const objectRecordC& record) {
            return record.type == UF_solid_type && record.subtype == UF_solid_body_subtype;
        });
        if (at == NULL_TAG) {
            break;
        }
        // The walk continues from the part's own tag in at; only the lookup below uses the
        // occurrence. Overwriting at with the occurrence would break the next step.
        const tag_t seen =
            component != NULL_TAG ? session.extension->occurrenceOf(session, component, at) : at;
        bodyRefC body = bodyRef(session, seen);
        // Type and subtype do not settle it: a body that is not solid is dropped here, so a part
        // with only such bodies yields an empty list.
        if (body.body->isSolid()) {
            bodies.push_back(std::move(body));
        }
    }
    return bodies;
}

// The weight of the bodies in kg-mm, held by NX (cache state 2).
UF_WEIGHT_properties_t measured(const sessionC& session, const std::vector<bodyRefC>& solids,
                                double accuracy) {
    std::vector<measuredBodyC> bodies;
    for (const bodyRefC& body : solids) {
        // The scale goes in with the shape and density, so that the sums can be labelled kg and mm
        // whatever length unit the part uses.
        bodies.push_back(
            {body.body->shape, body.body->density, millimetresPerUnit(session, body.tag)});
    }
    massPropertiesC props = massPropertiesOf(bodies);
    UF_WEIGHT_properties_t record{};
    record.units = UF_WEIGHT_units_kmm;
    record.cache_state = UF_WEIGHT_asserted;
    record.accuracy = accuracy;
    record.volume = props.volume;
    record.area = props.area;
    record.mass = props.mass;
    // The mean density over all bodies, not that of any one: 0.001 kg in 100 mm3 plus 0.001 kg in
    // 300 mm3 gives 0.002 / 400 = 0.000005. Without the test, a zero volume would divide by zero.
    record.density = props.volume > 0 ? props.mass / props.volume : 0.0;
    for (size_t i = 0; i < 3; ++i) {
        record.center_of_mass[i] = props.center[i];
        record.moments_of_inertia[i] = props.inertia[i][i];
    }
    // The products are ordered YZ, XZ, XY: each index names the axis that is left out of the pair.
    record.products_of_inertia[0] = props.inertia[1][2];
    record.products_of_inertia[1] = props.inertia[0][2];
    record.products_of_inertia[2] = props.inertia[0][1];
    record.density_state = record.volume_state = record.mass_state = record.area_state =
        record.cofm_state = record.moments_state = record.products_state = UF_WEIGHT_derived;
    return record;
}

// The record as the values of the part's weight-cache object, and back.
recordedValuesT valuesOf(const UF_WEIGHT_properties_t& record) {
    // The units are not among the values. recordOf labels whatever it reads as kg and mm, so only
    // a record in those units may be passed in.
    recordedValuesT values{{"accuracy", recordedReal(record.accuracy)},
                           {"density", recordedReal(record.density)},
                           {"volume", recordedReal(record.volume)},
                           {"mass", recordedReal(record.mass)},
                           {"area", recordedReal(record.area)}};
    // The three numbers of a vector share one key and carry no axis, so the order of appending X,
    // Y, Z is what recordOf depends on.
    for (int i = 0; i < 3; ++i) {
        values.emplace_back("cofm", recordedReal(record.center_of_mass[i]));
        values.emplace_back("moments", recordedReal(record.moments_of_inertia[i]));
        values.emplace_back("products", recordedReal(record.products_of_inertia[i]));
    }
    return values;
}

UF_WEIGHT_properties_t recordOf(const recordedDataC& data) {
    // strtod gives 0 for text that holds no number, so such a value reads as 0 instead of failing
    // the query.
    auto real = [](const std::string& text) { return std::strtod(text.c_str(), nullptr); };
    UF_WEIGHT_properties_t record{};
    record.units = UF_WEIGHT_units_kmm;
    record.cache_state = UF_WEIGHT_asserted;
    record.accuracy = real(lastValue(data, "accuracy"));
    record.density = real(lastValue(data, "density"));
    record.volume = real(lastValue(data, "volume"));
    record.mass = real(lastValue(data, "mass"));
    record.area = real(lastValue(data, "area"));
    std::vector<std::string> cofm = data.all("cofm");
    std::vector<std::string> moments = data.all("moments");
    std::vector<std::string> products = data.all("products");
    // Stops at the shortest of the three lists; axes beyond it keep the zeros of the freshly
    // initialised record.
    for (size_t i = 0; i < 3 && i < cofm.size() && i < moments.size() && i < products.size(); ++i) {
        record.center_of_mass[i] = real(cofm[i]);
        record.moments_of_inertia[i] = real(moments[i]);
        record.products_of_inertia[i] = real(products[i]);
    }
    record.density_state = record.volume_state = record.mass_state = record.area_state =
        record.cofm_state = record.moments_state = record.products_state = UF_WEIGHT_derived;
    return record;
}

// What a weight query is about: a part, or a component (part occurrence) whose record its
// instance's part keeps under the instance's local id.
struct weightTargetC {
    tag_t part = NULL_TAG;      // the part whose bodies are weighed
    tag_t component = NULL_TAG; // the component they are seen through, or none
    tag_t holder = NULL_TAG;    // the part that keeps the record
    std::string key;            // "" for the part's own record
};

// A part is its own holder. The empty key marks the part's own record, and UF_WEIGHT_ask_props
// tests for it before looking at asserted weights.
weightTargetC partTarget(const sessionC& session, tag_t part) {
    session.part(part);
    return {part, NULL_TAG, part, ""};
}

weightTargetC componentTarget(const sessionC& session, tag_t component) {
    const derivedObjectC* derived = assemblyIndex(session).find(component);
    // Being in the assembly index is not enough: the object must be of the component kind and
    // still alive.
    if (!derived || derived->kind != derivedObjectC::kindE::Component ||
        session.status(component) != UF_OBJ_ALIVE) {
        fail(NX_ERR_NOT_AN_OCCURRENCE, "tag " + std::to_string(component));
    }
    const tag_t part = prototypeOf(session, component);
    // The bodies to weigh belong to the prototype part, so a component whose part is not loaded
    // cannot be a target, not even for reading a cached record.
    if (part == NULL_TAG || !session.isLoadedPart(part)) {
        fail(NX_ERR_COMPONENT_NOT_LOADED, "tag " + std::to_string(component));
    }
    // A number turned into text is never empty, so a component's key cannot be mistaken for the ""
    // of the holder's own record.
    return {part, component, session.owningPart(derived->instance),
            std::to_string(session.tagEntry(derived->instance)->localId)};
}

weightTargetC targetOf(const sessionC& session, tag_t tag) {
    return session.isPartTag(tag) ? partTarget(session, tag) : componentTarget(session, tag);
}

// The target's cached records (at most one is kept).
std::vector<tag_t> cachedRecords(const sessionC& session, const weightTargetC& target) {
    std::vector<tag_t> found;
    for (tag_t tag : recordedObjects(session, target.holder, kWeightModel)) {
        // establish writes no "component" value for a part's own record, so this match relies on
        // an absent value reading as "", the part's key.
        if (lastValue(recordedOf(session, tag, kWeightModel), "component") == target.key) {
            found.push_back(tag);
        }
    }
    return found;
}

int establish(sessionC& session, const weightTargetC& target, double accuracy, bool update,
              int units, UF_WEIGHT_properties_t* properties, UF_WEIGHT_exceptions_t* exceptions) {
    required(properties, "properties");
    required(exceptions, "exceptions");
    // Called only for its check. Failing here, before anything is measured or deleted, leaves the
    // cached records as they were.
    weightUnits(units);
    std::vector<bodyRefC> bodies = solidBodies(session, target.part, target.component);
    if (bodies.empty()) {
        // One exception: the part (or component) itself, with the code.
        const tag_t object = target.component != NULL_TAG ? target.component : target.part;
        tag_t* objects = copyTagArray(session, {object});
        int* codes = nullptr;
        // The first array is not yet in the caller's hands, so if the second allocation throws it
        // has to be released here before the error goes on.
        try {
            codes = static_cast<int*>(session.allocate(sizeof(int)));
        } catch (...) {
            session.memory.release(objects);
            throw;
        }
        codes[0] = NX_ERR_WEIGHT_NO_SOLID;
        *exceptions = UF_WEIGHT_exceptions_t{1, objects, codes};
        // Returned rather than raised, after the exception list is filled. The properties stay
        // unwritten, and the caller gives the two arrays back through UF_WEIGHT_free_exceptions.
        return NX_ERR_WEIGHT_NO_SOLID;
    }
    UF_WEIGHT_properties_t record = measured(session, bodies, accuracy);
    // Without an update the measurement is only handed back and the cached record stays, even if
    // the bodies have changed since.
    if (update) {
        // Old records go before the new one is added, which keeps at most one per target. The loop
        // runs over a separate list of tags, so deleting does not disturb it.
        for (tag_t old : cachedRecords(session, target)) {
            session.deleteObject(old);
        }
        // The kg-mm record is stored, not the converted one; the requested units affect only the
        // caller's copy.
        recordedValuesT values = valuesOf(record);
        if (!target.key.empty()) {
            values.emplace_back("component", target.key);
        }
        addRecordedObject(session, target.holder, UF_no_c_type, kWeightModel, "",
                          std::move(values));
    }
    *properties = converted(record, units);
    return 0;
}

} // namespace

extern "C" {

int UF_WEIGHT_assert_part_props(tag_t part, const UF_WEIGHT_properties_t* properties) {
    return ufCall("UF_WEIGHT_assert_part_props", [&](sessionC& session) {
        required(properties, "properties");
        session.part(part);
        // Refused now because the stored record keeps these units, and a later query has to
        // convert from them.
        if (properties->units < UF_WEIGHT_units_li || properties->units > UF_WEIGHT_units_kmm) {
            fail(NX_ERR_INVALID_UNITS, "weight units " + std::to_string(properties->units));
        }
        // The caller's cache state is overwritten in the copy, the numbers are kept as given, and
        // a repeated call for the same part replaces the earlier record.
        UF_WEIGHT_properties_t stored = *properties;
        stored.cache_state = UF_WEIGHT_asserted;
        recordsOf(session).assertedWeights[part] = stored;
        return 0;
    });
}

int UF_WEIGHT_ask_props(tag_t tag, int units, UF_WEIGHT_properties_t* properties) {
    return ufCall("UF_WEIGHT_ask_props", [&](sessionC& session) {
        required(properties, "properties");
        const weightTargetC target = targetOf(session, tag);
        // Needed although converted checks units too: when no record is found nothing is
        // converted, and a bad code would otherwise come back in the answer.
        weightUnits(units);
        const auto& asserted = recordsOf(session).assertedWeights;
        // Asserted weights are looked up for parts only. A component does not pick up the record
        // asserted for its prototype part.
        auto given = target.key.empty() ? asserted.find(tag) : asserted.end();
        std::vector<tag_t> cached = cachedRecords(session, target);
        // With neither kind of record the call still returns 0, and the answer is all zeros apart
        // from the units.
        UF_WEIGHT_properties_t answer{};
        answer.units = units;
        // The asserted record wins even when properties were established after it.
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
        // Resolves the tag as a part directly, without the choice targetOf makes between part and
        // component.
        return establish(session, partTarget(session, part), accuracy, update, units, properties,
                         exceptions);
    });
}

int UF_WEIGHT_establish_comp_props(tag_t occurrence, double accuracy, logical update, int units,
                                   UF_WEIGHT_properties_t* properties,
                                   UF_WEIGHT_exceptions_t* exceptions) {
    return ufCall("UF_WEIGHT_establish_comp_props", [&](sessionC& session) {
        return establish(session, componentTarget(session, occurrence), accuracy, update, units,
                         properties, exceptions);
    });
}

// establish leaves the structure alone on success, so clearing it beforehand means a later free
// finds null pointers rather than leftover values.
int UF_WEIGHT_init_exceptions(UF_WEIGHT_exceptions_t* exceptions) {
    return ufCall("UF_WEIGHT_init_exceptions", [&](sessionC&) {
        *required(exceptions, "exceptions") = UF_WEIGHT_exceptions_t{0, nullptr, nullptr};
        return 0;
    });
}

int UF_WEIGHT_free_exceptions(UF_WEIGHT_exceptions_t* exceptions) {
    return ufCall("UF_WEIGHT_free_exceptions", [&](sessionC& session) {
        required(exceptions, "exceptions");
        // Both arrays came from the session's memory and go back there; the structure is then
        // cleared so that it no longer points at released memory.
        session.memory.release(exceptions->objects);
        session.memory.release(exceptions->codes);
        *exceptions = UF_WEIGHT_exceptions_t{0, nullptr, nullptr};
        return 0;
    });
}

} // extern "C"
