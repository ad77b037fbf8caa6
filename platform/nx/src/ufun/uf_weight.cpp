// C interface: weight records given to parts.
#include "uf_weight.h"

#include "records/recordStore.h"
#include "session/entryGuard.h"

using namespace nxstandin;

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

} // extern "C"
