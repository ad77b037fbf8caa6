// Layer categories: the payload of a category object (its name is the record's name).
#pragma once

#include "session/objectRecordC.h"

#include <bitset>
#include <string>

namespace nxstandin {

class categoryDataC : public objectPayloadC {
public:
    const char* kind() const override { return "category"; }

    std::string description;
    std::bitset<256> layers; // bit 0 is layer 1
};

} // namespace nxstandin
