// The named scalar children of runtime-class records (NAME, VALUE, DEFVALUE, ...): reads and
// writes through the value façades, creating the child empty when it is missing.
#pragma once

#include "model/meta/metaObjStrC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

namespace rcFields {

inline constexpr char kName[] = "NAME";
inline constexpr char kValue[] = "VALUE";
inline constexpr char kExpression[] = "EXPR";
inline constexpr char kDefaultValue[] = "DEFVALUE";
inline constexpr char kClassName[] = "CLNM";
inline constexpr char kType[] = "TYPE";
inline constexpr char kSubType[] = "SUBTYPE";

/// The text of the record's child with the key; "" with found 0 when it holds none (and on a
/// record without node, where nothing is created).
inline mzComStringC readText(metaObjectC& record, const char* key, int32_t* found = nullptr) {
    return metaObjStrC(record.childByName(key), 0).getString(found);
}

inline double readDouble(metaObjectC& record, const char* key, int32_t* found = nullptr) {
    return metaObjDoubleC(record.childByName(key), 0).getDouble(found);
}

inline void writeText(metaObjectC& record, const char* key, const mzComStringC& text) {
    metaObjStrC(record.childByName(key), 0).setString(text);
}

inline void writeDouble(metaObjectC& record, const char* key, double value) {
    metaObjDoubleC(record.childByName(key), 0).setDouble(value);
}

/// The record's NAME.
inline mzComStringC nameOf(metaObjectC& record) {
    return readText(record, kName);
}

} // namespace rcFields
