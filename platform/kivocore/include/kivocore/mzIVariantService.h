// The variant and variant-array services of the core library: values of several kinds
// (nothing, booleans, integers, doubles, texts, arrays of variants, objects, registered custom
// types) as handles, and the record that registers a custom value type, in this fixed
// interface order.
#pragma once

#include <cstdint>

#include "kivocore/mzIDataStreamService.h"
#include "kivocore/mzIStringService.h"
#include "kivocore/mzIUnknown.h"

/// A variant of the variant service, 0 for none (a null handle reads as the empty variant in
/// the plug-in; the service itself refuses it).
typedef uint64_t mzVariantHandle;
/// An array of variants of the variant-array service, 0 for none.
typedef uint64_t mzVariantArrayHandle;

/// The plug-in's access to the remoting engine, passed with every custom-type operation so that
/// the service can reach the engine (0 with the engine in out).
typedef uint32_t (*mzComEngineAccessorFn)(mzComCellS& out);

/// The record of a custom value type: static in the module that owns the type, shared with the
/// variant service for the life of the process. Values are heap objects made and freed by the
/// record's functions; the service never looks inside them.
struct mzComCustomTypeS {
    /// 0 until registered; then the id the service assigned, written by the service (as an
    /// atomic store, so that a reader may test it without a lock).
    uint32_t typeId;
    /// Size of one value in bytes.
    uint32_t valueSize;
    /// Writes the type's name into *out: a new text when *out is 0, else into that text.
    void (*typeName)(mzStringHandle* out);
    /// A new heap value: a copy of value, or the type's default value when value is null.
    void* (*create)(const void* value);
    /// target := source.
    void (*copy)(const void* source, void* target);
    /// Deletes a heap value made by create.
    void (*destroy)(void* value);
    /// Reads value from the stream; returns the stream's good state afterwards.
    bool (*read)(void* value, mzDataStreamHandle stream);
    /// Writes value to the stream; returns true.
    bool (*write)(const void* value, mzDataStreamHandle stream);
};

/// Kind codes answered by kind (0 is the empty variant).
enum class mzVariantKindE : int32_t {
    Empty = 0,
    Bool = 1,
    Int = 2,
    Int64 = 3,
    Double = 4,
    String = 5,
    Array = 6,
    Object = 7,
    Custom = 8,
};

/// The variant service, identity "mzIVariantService" (positions 3 to 75). Every operation
/// returns 0 on success and answers through its last argument; on failure the answer cell keeps
/// what the caller put in. A handle out cell receives a new variant the caller owns. Text and
/// array out cells follow the value rule: a cell holding 0 receives a new text or array, a cell
/// holding a handle has its text or array replaced. Object out cells follow the interface-cell
/// rule. One variant must not be used by two threads at once; different variants may.
///
/// Strict reads (get*) succeed only for a variant of exactly that kind. Converting reads (to*)
/// convert between the numeric kinds (a boolean is 0 or 1; a double becomes the nearest integer
/// when that fits) and between numbers and texts (a text converts when it is, blanks around
/// aside, wholly a number, or "true"/"false" for booleans); the empty variant converts to
/// nothing. isNumeric holds for booleans, integers and doubles. Variants are equal when both
/// are numbers of equal value, texts of equal units (flag 1: ignoring the case of a-z), arrays
/// of equal elements, the same object, custom values of one type with equal bytes, or both
/// empty.
struct mzIVariantService : mzIUnknown {
    // Creation (3-14).
    virtual uint32_t create(mzVariantHandle* out) = 0;
    virtual uint32_t copy(mzVariantHandle source, mzVariantHandle* out) = 0;
    virtual uint32_t fromBool(bool value, mzVariantHandle* out) = 0;
    virtual uint32_t reservedFrom6(const void* value, mzVariantHandle* out) = 0;
    virtual uint32_t fromArray(const mzVariantArrayHandle* array, mzVariantHandle* out) = 0;
    virtual uint32_t fromDouble(const double* value, mzVariantHandle* out) = 0;
    virtual uint32_t reserved9() = 0;
    virtual uint32_t fromInt(const int32_t* value, mzVariantHandle* out) = 0;
    /// The variant keeps one reference to object (null: an object variant holding none).
    virtual uint32_t fromObject(mzIUnknown* object, mzVariantHandle* out) = 0;
    virtual uint32_t fromString(const mzStringHandle* text, mzVariantHandle* out) = 0;
    virtual uint32_t reserved13() = 0;
    virtual uint32_t reserved14() = 0;

    // Setters (15-26): each replaces the value.
    virtual uint32_t setBool(mzVariantHandle variant, bool value) = 0;
    virtual uint32_t reservedSet16(mzVariantHandle variant, const void* value) = 0;
    /// target := a copy of source's value.
    virtual uint32_t assign(mzVariantHandle target, mzVariantHandle source) = 0;
    virtual uint32_t setArray(mzVariantHandle variant, const mzVariantArrayHandle* array) = 0;
    virtual uint32_t setDouble(mzVariantHandle variant, double value) = 0;
    virtual uint32_t setInt(mzVariantHandle variant, int32_t value) = 0;
    virtual uint32_t setString(mzVariantHandle variant, const mzStringHandle* text) = 0;
    virtual uint32_t setObject(mzVariantHandle variant, mzIUnknown* object) = 0;
    virtual uint32_t reserved23() = 0;
    virtual uint32_t reserved24() = 0;
    /// Frees the variant in *cell and sets the cell to 0.
    virtual uint32_t destroy(mzVariantHandle* cell) = 0;
    /// Makes the variant empty in place.
    virtual uint32_t setEmpty(mzVariantHandle variant) = 0;

    // Converting reads (27-35).
    virtual uint32_t toBool(mzVariantHandle variant, bool* out) = 0;
    virtual uint32_t toInt(mzVariantHandle variant, int32_t* out) = 0;
    virtual uint32_t toDouble(mzVariantHandle variant, double* out) = 0;
    virtual uint32_t toString(mzVariantHandle variant, mzStringHandle* out) = 0;
    virtual uint32_t toArray(mzVariantHandle variant, mzVariantArrayHandle* out) = 0;
    virtual uint32_t reservedTo32(mzVariantHandle variant, void** out) = 0;
    virtual uint32_t reserved33() = 0;
    virtual uint32_t reserved34() = 0;
    /// The object of an object variant (out emptied when it holds none).
    virtual uint32_t toObject(mzVariantHandle variant, mzComCellS* out) = 0;

    // Strict reads (36-44).
    virtual uint32_t getBool(mzVariantHandle variant, bool* out) = 0;
    virtual uint32_t getInt(mzVariantHandle variant, int32_t* out) = 0;
    virtual uint32_t getDouble(mzVariantHandle variant, double* out) = 0;
    virtual uint32_t getString(mzVariantHandle variant, mzStringHandle* out) = 0;
    virtual uint32_t getArray(mzVariantHandle variant, mzVariantArrayHandle* out) = 0;
    virtual uint32_t reservedGet41(mzVariantHandle variant, void** out) = 0;
    virtual uint32_t reserved42() = 0;
    virtual uint32_t reserved43() = 0;
    /// The object of an object variant; for a custom value a new object presenting it, whose
    /// default member answers the value.
    virtual uint32_t getObject(mzVariantHandle variant, mzComCellS* out) = 0;

    // Tests and text forms (45-61).
    virtual uint32_t isNumeric(mzVariantHandle variant, bool* out) = 0;
    virtual uint32_t reservedTest46(mzVariantHandle variant, bool* out) = 0;
    virtual uint32_t reservedTest47(mzVariantHandle variant, bool* out) = 0;
    virtual uint32_t reservedTest48(mzVariantHandle variant, bool* out) = 0;
    virtual uint32_t reservedTest49(mzVariantHandle variant, bool* out) = 0;
    virtual uint32_t isArray(mzVariantHandle variant, bool* out) = 0;
    /// The mzVariantKindE code of the value.
    virtual uint32_t kind(mzVariantHandle variant, int32_t* out) = 0;
    virtual uint32_t isKind(mzVariantHandle variant, int32_t kind, bool* out) = 0;
    virtual uint32_t equals(mzVariantHandle variant, mzVariantHandle other, uint8_t flag,
                            bool* out) = 0;
    virtual uint32_t reservedText54(mzVariantHandle variant, mzStringHandle* out) = 0;
    /// The value as text: numbers and texts as toString gives them, "" for the empty
    /// variant, arrays as "{" elements joined by ", " "}", objects as "(object)", custom values
    /// as "<" type name ">".
    virtual uint32_t valueText(mzVariantHandle variant, mzStringHandle* out) = 0;
    virtual uint32_t reserved56() = 0;
    /// "empty", "bool", "int", "int64", "double", "string", "array", "object" or the name of
    /// the custom type.
    virtual uint32_t typeName(mzVariantHandle variant, mzStringHandle* out) = 0;
    /// valueText with texts in double quotes.
    virtual uint32_t displayText(mzVariantHandle variant, mzStringHandle* out) = 0;
    virtual uint32_t reserved59() = 0;
    virtual uint32_t reserved60() = 0;
    virtual uint32_t reserved61() = 0;

    // Custom value types (62-71).
    virtual uint32_t isCustomOf(mzVariantHandle variant, uint32_t typeId,
                                mzComEngineAccessorFn engine, bool* out) = 0;
    virtual uint32_t isCustom(mzVariantHandle variant, bool* out) = 0;
    /// Copies the value into *value (through the type's copy) when the variant holds a value
    /// of that type.
    virtual uint32_t getCustom(mzVariantHandle variant, uint32_t typeId,
                               mzComEngineAccessorFn engine, void* value) = 0;
    virtual uint32_t reservedCustom65(mzVariantHandle variant, uint32_t typeId,
                                      mzComEngineAccessorFn engine, void* value) = 0;
    /// The variant now holds a copy of *value as a value of that registered type.
    virtual uint32_t setCustom(mzVariantHandle variant, uint32_t typeId,
                               mzComEngineAccessorFn engine, const void* value) = 0;
    /// Registers the record and writes its id into it; returns the id (0 for a record that
    /// cannot be registered). A record registered before keeps its id.
    virtual uint32_t registerCustomType(mzComEngineAccessorFn engine, mzComCustomTypeS* type) = 0;
    virtual uint32_t reservedCustom68(uint32_t first, uint64_t second) = 0;
    virtual uint32_t reserved69() = 0;
    virtual uint32_t reserved70() = 0;
    virtual uint32_t reserved71() = 0;

    // 64-bit integers (72-75).
    virtual uint32_t fromInt64(const int64_t* value, mzVariantHandle* out) = 0;
    virtual uint32_t setInt64(mzVariantHandle variant, int64_t value) = 0;
    virtual uint32_t toInt64(mzVariantHandle variant, int64_t* out) = 0;
    virtual uint32_t getInt64(mzVariantHandle variant, int64_t* out) = 0;

protected:
    ~mzIVariantService() = default;
};

/// The variant-array service, identity "mzIVariantArrayService" (positions 3 to 19). Conventions
/// as above; elements are variants held by value (reading one gives a new variant with a copy,
/// writing one stores a copy). Indexes and counts are 32-bit; a negative one fails.
struct mzIVariantArrayService : mzIUnknown {
    virtual uint32_t create(mzVariantArrayHandle* out) = 0;
    virtual uint32_t copy(mzVariantArrayHandle source, mzVariantArrayHandle* out) = 0;
    /// Frees the array in *cell and sets the cell to 0.
    virtual uint32_t destroy(mzVariantArrayHandle* cell) = 0;
    virtual uint32_t assign(mzVariantArrayHandle target, mzVariantArrayHandle source) = 0;
    /// Sets the number of elements; new elements are empty.
    virtual uint32_t resize(mzVariantArrayHandle array, int32_t count) = 0;
    /// Writes into *cell a new variant holding a copy of the element (the cell is overwritten).
    virtual uint32_t getElement(mzVariantArrayHandle array, int32_t index,
                                mzVariantHandle* cell) = 0;
    /// The element := a copy of the variant.
    virtual uint32_t setElement(mzVariantArrayHandle array, int32_t index,
                                mzVariantHandle variant) = 0;
    virtual uint32_t count(mzVariantArrayHandle array, int32_t* out) = 0;
    /// Appends a copy of the variant *variant.
    virtual uint32_t append(mzVariantArrayHandle array, const mzVariantHandle* variant) = 0;
    virtual uint32_t reserved12(mzVariantArrayHandle array, uint64_t value) = 0;
    virtual uint32_t reserved13() = 0;
    virtual uint32_t reserved14() = 0;
    virtual uint32_t reserved15() = 0;
    virtual uint32_t reservedSubArray(mzVariantArrayHandle array, int32_t first, int32_t count,
                                      mzVariantArrayHandle* out) = 0;
    /// Drops the elements of an array whose elements a caller has just taken over.
    virtual uint32_t release(mzVariantArrayHandle array) = 0;
    virtual uint32_t reserved18(mzVariantArrayHandle array, int32_t first, uint64_t second) = 0;
    /// Keeps a setting of the array; callers set 0 on an argument array once it is filled.
    virtual uint32_t setSetting(mzVariantArrayHandle array, int32_t value) = 0;

protected:
    ~mzIVariantArrayService() = default;
};

/// The exported getters: each stores one counted reference to its service in *cell.
typedef void (*getVariantServiceFn)(mzIVariantService** cell);
typedef void (*getVariantArrayServiceFn)(mzIVariantArrayService** cell);
