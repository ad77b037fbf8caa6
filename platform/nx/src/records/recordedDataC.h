// The payload of objects the recording models keep as they were given (notes, groups ...):
// the model that made it and its values as texts, in the order they were given. Stored in the
// part file's "records" section.
#pragma once

#include "partfile/recordCodecs.h"
#include "session/objectRecordC.h"

#include <string>
#include <utility>
#include <vector>

namespace nxstandin {

class recordedDataC : public objectPayloadC {
public:
    const char* kind() const override { return "recorded"; }

    std::string model; // "note", "group" ...
    std::vector<std::pair<std::string, std::string>> values;

    /* Every value of that key, in order. */
    std::vector<std::string> all(const std::string& key) const;
};

void writeRecorded(const objectPayloadC& payload, jsonT& data);
std::shared_ptr<const objectPayloadC> readRecorded(const jsonT& data, const jsonReaderC& reader,
                                                   const std::string& where);

} // namespace nxstandin
