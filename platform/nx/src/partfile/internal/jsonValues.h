// Reading and writing the plain values of payload codecs: points and matrices as arrays of
// numbers, local ids and texts as arrays, enumerations by name. Every reader names the file
// and key of a wrong value.
#pragma once

#include "geom/geomPayloads.h"
#include "partfile/recordCodecs.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace nxstandin {

// Converts small values to JSON and back for the payload codecs: the writing half builds plain
// arrays, and the reading half checks the shape of a value before converting it. Readers fetch
// through jsonReaderC and report a mismatch under the path joined here. That path must start from
// a non-empty holder, because the dot is added regardless: "geometry[3].data" and "id" give
// "geometry[3].data.id".
inline std::string keyPath(const std::string& where, const char* key) {
    return where + "." + key;
}

inline jsonT triple(const vec3T& v) {
    return jsonT::array({v[0], v[1], v[2]});
}

inline jsonT nine(const mat3T& m) {
    jsonT values = jsonT::array();
    for (double value : m) {
        values.push_back(value);
    }
    return values;
}

// The size is checked before the copy, so list[i] stays inside the array: numbers<3> takes [0, 0,
// 5] and refuses both [0, 0] and [0, 0, 5, 1].
template <size_t N>
std::array<double, N> numbers(const jsonT& data, const char* key, const jsonReaderC& reader,
                              const std::string& where) {
    const jsonT& list = reader.member(data, key, where);
    if (!list.is_array() || list.size() != N) {
        reader.bad(keyPath(where, key), "is not an array of " + std::to_string(N) + " numbers");
    }
    std::array<double, N> out{};
    for (size_t i = 0; i < N; ++i) {
        if (!list[i].is_number()) {
            reader.bad(keyPath(where, key), "holds something that is not a number");
        }
        out[i] = list[i].get<double>();
    }
    return out;
}

inline uint32_t localId(const jsonT& data, const char* key, const jsonReaderC& reader,
                        const std::string& where) {
    int id = reader.integer(data, key, where);
    // Zero passes here, while readRecord wants at least 1 for a record's own id. The sign is
    // tested before the cast, which would turn -1 into 4294967295.
    if (id < 0) {
        reader.bad(keyPath(where, key), "is not a local id");
    }
    return static_cast<uint32_t>(id);
}

inline jsonT idList(const std::vector<uint32_t>& ids) {
    jsonT list = jsonT::array();
    for (uint32_t id : ids) {
        list.push_back(id);
    }
    return list;
}

inline std::vector<uint32_t> ids(const jsonT& data, const char* key, const jsonReaderC& reader,
                                 const std::string& where) {
    const jsonT& list = reader.member(data, key, where);
    if (!list.is_array()) {
        reader.bad(keyPath(where, key), "is not an array");
    }
    std::vector<uint32_t> out;
    for (const jsonT& id : list) {
        // The parser keeps 7 as unsigned, -7 as signed and 7.0 as floating point, so this one test
        // refuses negative and fractional ids.
        if (!id.is_number_unsigned()) {
            reader.bad(keyPath(where, key), "holds something that is not a local id");
        }
        out.push_back(id.get<uint32_t>());
    }
    return out;
}

inline jsonT textList(const std::vector<std::string>& texts) {
    jsonT list = jsonT::array();
    for (const std::string& text : texts) {
        list.push_back(text);
    }
    return list;
}

inline std::vector<std::string> texts(const jsonT& data, const char* key, const jsonReaderC& reader,
                                      const std::string& where) {
    const jsonT& list = reader.member(data, key, where);
    if (!list.is_array()) {
        reader.bad(keyPath(where, key), "is not an array");
    }
    std::vector<std::string> out;
    for (const jsonT& text : list) {
        if (!text.is_string()) {
            reader.bad(keyPath(where, key), "holds something that is not a text");
        }
        out.push_back(text.get<std::string>());
    }
    return out;
}

// The position of the name becomes the enumerator, so the names must stand in the enumeration's
// order, starting at value 0 without gaps. The comparison is exact, including case.
template <class E, size_t N>
E enumOf(const char* const (&names)[N], const jsonT& data, const char* key,
         const jsonReaderC& reader, const std::string& where) {
    std::string name = reader.text(data, key, where);
    for (size_t i = 0; i < N; ++i) {
        if (name == names[i]) {
            return static_cast<E>(i);
        }
    }
    reader.bad(keyPath(where, key), "'" + name + "' is not known");
}

} // namespace nxstandin
