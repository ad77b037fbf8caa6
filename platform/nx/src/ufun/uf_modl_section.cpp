// C interface: sections made of curves or edges, as rule records that the caller fills and a
// section object that keeps copies of the objects they name.
#include "uf_modl_feat.h"

#include "geom/geomObjects.h"
#include "geom/geomPayloads.h"
#include "session/entryGuard.h"

#include <algorithm>

using namespace nxstandin;

namespace {

bool isSectionRuleType(int type) {
    return type == UF_SC_CURVE_DUMB_CURVES || type == UF_SC_EDGE_DUMB_EDGES;
}

// The section's rule as the part keeps it: local ids of the work part's objects.
ruleC ruleOf(const sessionC& session, tag_t part, int type, const UF_SC_input_data_t& input) {
    if (!isSectionRuleType(type) || input.input_type != type) {
        fail(NX_ERR_INVALID_ARGUMENT, "rule type " + std::to_string(type));
    }
    ruleC rule;
    rule.kind = type == UF_SC_CURVE_DUMB_CURVES ? ruleC::kindE::CurveDumb : ruleC::kindE::EdgeDumb;
    for (tag_t object : arrayArgument(input.objects, input.num_objects, "objects")) {
        rule.ids.push_back(localIdIn(session, part, object, "an object of a section rule"));
    }
    return rule;
}

} // namespace

extern "C" {

int UF_MODL_initialize_section_data(UF_SC_section_data_t* section_data) {
    return ufCall("UF_MODL_initialize_section_data", [&](sessionC&) {
        *required(section_data, "section_data") = UF_SC_section_data_t{};
        return 0;
    });
}

int UF_MODL_init_sc_input_data(int type, UF_SC_input_data_t* input_data) {
    return ufCall("UF_MODL_init_sc_input_data", [&](sessionC&) {
        required(input_data, "input_data");
        if (!isSectionRuleType(type)) {
            fail(NX_ERR_INVALID_ARGUMENT, "rule type " + std::to_string(type));
        }
        *input_data = UF_SC_input_data_t{type, 0, nullptr};
        return 0;
    });
}

int UF_MODL_create_section(tag_t seed, int num_section_data,
                           const UF_SC_section_data_t* section_data, tag_t start_connector,
                           const double help_point[3], const double direction[3],
                           logical chain_within_feature, tag_t* section) {
    (void)start_connector;
    (void)help_point;
    (void)direction;
    (void)chain_within_feature;
    return ufCall("UF_MODL_create_section", [&](sessionC& session) {
        required(section, "section");
        tag_t part = session.workPartOrFail();
        localIdIn(session, part, seed, "the seed of a section");
        auto data = std::make_shared<ruleSetDataC>(false);
        for (const UF_SC_section_data_t& set :
             arrayArgument(section_data, num_section_data, "section_data")) {
            std::vector<int> types = arrayArgument(set.rule_types, set.num_rules, "rule_types");
            std::vector<UF_SC_input_data_t> rules =
                arrayArgument(set.rules, set.num_rules, "rules");
            for (size_t i = 0; i < rules.size(); ++i) {
                data->rules.push_back(ruleOf(session, part, types[i], rules[i]));
            }
            data->chainingTolerance = set.chaining_tolerance;
            data->distanceTolerance = set.distance_tolerance;
        }
        if (std::all_of(data->rules.begin(), data->rules.end(),
                        [](const ruleC& rule) { return rule.ids.empty(); })) {
            fail(NX_ERR_SECTION_EMPTY, "the rules name no object");
        }
        objectRecordC record;
        record.type = UF_section_type;
        record.payload = data;
        *section = session.addObject(part, std::move(record));
        return 0;
    });
}

int UF_MODL_free_section_data(UF_SC_section_data_t* section_data) {
    return ufCall("UF_MODL_free_section_data", [&](sessionC& session) {
        required(section_data, "section_data");
        // Every block is checked before any is freed: a foreign or freed one changes nothing.
        const auto ours = [&](const void* block, size_t bytes) {
            if (block && session.memory.blockSize(block) < std::max<size_t>(bytes, 1)) {
                fail(NX_ERR_WRONG_OBJECT_TYPE, "section data that NX did not allocate or freed");
            }
        };
        const int rules = section_data->rules ? std::max(section_data->num_rules, 0) : 0;
        ours(section_data->rule_types, 0);
        ours(section_data->rules, sizeof(UF_SC_input_data_t) * static_cast<size_t>(rules));
        for (int i = 0; i < rules; ++i) {
            ours(section_data->rules[i].objects, 0);
        }
        for (int i = 0; i < rules; ++i) {
            session.memory.release(section_data->rules[i].objects);
        }
        session.memory.release(section_data->rule_types);
        session.memory.release(section_data->rules);
        return 0;
    });
}

} // extern "C"
