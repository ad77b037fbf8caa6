// How each kind of object payload is stored in the part file: the file section that holds
// its records and the functions that write and read its "data" member. A layer that adds a
// payload kind (features, bodies, components ...) adds one row to the table in
// recordCodecs.cpp.
#pragma once

#include "session/objectRecordC.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace nxstandin {

using jsonT = nlohmann::ordered_json;

// Reads JSON members, naming the file and the key path of anything wrong.
class jsonReaderC {
public:
    explicit jsonReaderC(std::string file) : m_file(std::move(file)) {}

    const jsonT& member(const jsonT& object, const char* key, const std::string& where) const;
    std::string text(const jsonT& object, const char* key, const std::string& where) const;
    int integer(const jsonT& object, const char* key, const std::string& where) const;
    double number(const jsonT& object, const char* key, const std::string& where) const;
    bool boolean(const jsonT& object, const char* key, const std::string& where) const;
    [[noreturn]] void bad(const std::string& where, const std::string& what) const;

private:
    std::string m_file;
};

struct recordCodecC {
    const char* kind;    // objectPayloadC::kind(); "" for records without payload
    const char* section; // top-level array of the file that holds these records
    void (*write)(const objectPayloadC& payload, jsonT& data);
    std::shared_ptr<const objectPayloadC> (*read)(const jsonT& data, const jsonReaderC& reader,
                                                  const std::string& where);
};

/* The codec of a payload kind, nullptr when none is registered. */
const recordCodecC* codecOfKind(const std::string& kind);
/* Every codec, in the order their sections appear in the file. */
const recordCodecC* codecsBegin();
const recordCodecC* codecsEnd();

} // namespace nxstandin
