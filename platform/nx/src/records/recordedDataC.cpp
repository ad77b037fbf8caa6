// Recorded payloads and their part-file form.
#include "records/recordedDataC.h"

namespace nxstandin {

std::vector<std::string> recordedDataC::all(const std::string& key) const {
    std::vector<std::string> found;
    for (const auto& [name, value] : values) {
        if (name == key) {
            found.push_back(value);
        }
    }
    return found;
}

void writeRecorded(const objectPayloadC& payload, jsonT& data) {
    const auto& recorded = static_cast<const recordedDataC&>(payload);
    data["model"] = recorded.model;
    jsonT values = jsonT::array();
    for (const auto& [key, value] : recorded.values) {
        values.push_back(jsonT::array({key, value}));
    }
    data["values"] = values;
}

std::shared_ptr<const objectPayloadC> readRecorded(const jsonT& data, const jsonReaderC& reader,
                                                   const std::string& where) {
    auto recorded = std::make_shared<recordedDataC>();
    recorded->model = reader.text(data, "model", where);
    const jsonT& values = reader.member(data, "values", where);
    if (!values.is_array()) {
        reader.bad(where + ".values", "is not an array");
    }
    for (const jsonT& pair : values) {
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
            reader.bad(where + ".values", "holds an entry that is not a pair of texts");
        }
        recorded->values.emplace_back(pair[0].get<std::string>(), pair[1].get<std::string>());
    }
    return recorded;
}

} // namespace nxstandin
