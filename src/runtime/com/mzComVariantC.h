// mzComVariantC, the value that every argument and result of a call by name travels as: one
// handle of the core library's variant service, each operation one or two calls of it; and the
// registration of custom value types.
#pragma once

#include "runtime/com/mzComPtrT.h"
#include "runtime/com/mzComStringC.h"
#include "runtime/com/mzIIDS.h"

#include "kivocore/mzIDispatch.h"
#include "kivocore/mzIVariantService.h"

#include <cstdint>
#include <type_traits>

class mzComVariantArrayC;
class proxyObjectC;

template <> struct mzIIDSTraitT<mzIVariantService> {
    static constexpr mzIIDS iid{"mzIVariantService"};
};

/// The variant service of the process, bound on first use (any thread, once). It has no local
/// replacement: when the core library lacks the getter, "Error Load Service:getVariantService"
/// is shown once and the answer is null; every operation below then fails as on a variant
/// without handle.
mzIVariantService* getVariantService();

/// A value of one of the variant service's kinds (mzVariantKindE): nothing, a boolean, a 32- or
/// 64-bit integer, a double, a text, an array of variants, an object or a custom value. Owns
/// exactly one handle (0 after clear or a move: the empty variant). Copying copies the value.
/// One thread at a time.
///
/// Reads return the service's code, 0 when the out argument was written; a variant without
/// handle answers every read with 1 without calling the service, and leaves the out argument as
/// it was. Strict reads (get*) succeed only for that kind; converting reads (to*) convert as
/// the service does. Setters and assignments make the handle anew when there is none.
class mzComVariantC {
public:
    // ---- construction and assignment ------------------------------------------------------
    mzComVariantC();
    mzComVariantC(const mzComVariantC& other);
    mzComVariantC(mzComVariantC&& other) noexcept;
    mzComVariantC(int32_t value);
    mzComVariantC(double value);
    mzComVariantC(bool value);
    mzComVariantC(int64_t value);
    mzComVariantC(const mzComStringC& value);
    /// 8-bit text (Latin-1, as the system's literals) and UTF-16 text, up to the terminating 0.
    mzComVariantC(const char* text);
    mzComVariantC(const char16_t* text);
    mzComVariantC(const mzComVariantArrayC& value);
    /// An object variant holding the object (none when the pointer is empty).
    mzComVariantC(const mzComPtrT<mzIUnknown>& object);
    /// An object variant holding the object's mzIUnknown (none when the pointer is empty).
    mzComVariantC(const mzComPtrT<mzIDispatch>& object);
    /// An object variant holding the script object's mzIUnknown (its outer object when it is
    /// aggregated; none for null).
    mzComVariantC(proxyObjectC* object);
    /// Other pointers would turn into a boolean.
    template <class T>
    requires(!std::is_same_v<std::remove_cv_t<T>, char> &&
             !std::is_same_v<std::remove_cv_t<T>, char16_t> &&
             !std::is_convertible_v<T*, proxyObjectC*>) mzComVariantC(T*)
    = delete;
    ~mzComVariantC();

    mzComVariantC& operator=(const mzComVariantC& other);
    mzComVariantC& operator=(mzComVariantC&& other) noexcept;
    mzComVariantC& operator=(int32_t value) { return setInt(value); }
    mzComVariantC& operator=(double value) { return setDouble(value); }
    mzComVariantC& operator=(bool value) { return setBool(value); }
    mzComVariantC& operator=(int64_t value) { return setInt64(value); }
    mzComVariantC& operator=(const mzComStringC& value) { return setString(value); }
    mzComVariantC& operator=(const char* text);
    mzComVariantC& operator=(const char16_t* text);
    mzComVariantC& operator=(const mzComVariantArrayC& value) { return setArray(value); }
    /// The object asked for mzIUnknown first (none when the pointer is empty or refuses).
    template <class I> mzComVariantC& operator=(const mzComPtrT<I>& object) {
        return setObject(mzComPtrT<mzIUnknown>(object));
    }

    mzComVariantC& setInt(int32_t value);
    mzComVariantC& setDouble(double value);
    mzComVariantC& setBool(bool value);
    mzComVariantC& setInt64(int64_t value);
    mzComVariantC& setString(const mzComStringC& value);
    mzComVariantC& setArray(const mzComVariantArrayC& value);
    mzComVariantC& setObject(const mzComPtrT<mzIUnknown>& object);

    /// Frees the handle: the variant is then empty and without handle.
    void clear();
    /// Makes a new empty variant in the handle cell, for a cell that holds no live handle.
    void reset();
    /// Empties the value in place (keeping the handle); nothing without handle.
    void setEmpty();

    mzVariantHandle handle() const { return m_handle; }
    /// A value that takes over a handle made by the variant service.
    static mzComVariantC adoptHandle(mzVariantHandle owned);
    /// Gives the handle up to the caller, who must destroy it; the value then holds none.
    mzVariantHandle detachHandle();

    // ---- reads ----------------------------------------------------------------------------
    uint32_t toBool(bool* out) const;
    uint32_t toInt(int32_t* out) const;
    uint32_t toInt64(int64_t* out) const;
    uint32_t toDouble(double* out) const;
    uint32_t toString(mzComStringC* out) const;
    uint32_t toArray(mzComVariantArrayC* out) const;
    uint32_t toObject(mzComPtrT<mzIUnknown>* out) const;
    uint32_t getBool(bool* out) const;
    uint32_t getInt(int32_t* out) const;
    uint32_t getInt64(int64_t* out) const;
    uint32_t getDouble(double* out) const;
    uint32_t getString(mzComStringC* out) const;
    uint32_t getArray(mzComVariantArrayC* out) const;
    uint32_t getObject(mzComPtrT<mzIUnknown>* out) const;
    /// The object (converting read) asked for I: 0 with it in out, else out emptied.
    template <class I> uint32_t getObject(mzComPtrT<I>* out) const {
        mzComPtrT<mzIUnknown> object;
        out->reset();
        if (toObject(&object) != 0 || !object.isValid()) {
            return 1;
        }
        return object->QueryInterface(mzIIDSOf<I>(), *out);
    }

    // ---- tests and text forms: a variant without handle is empty, of kind 0, no array and no
    // number, unequal to everything, and has empty texts ---------------------------------------
    bool isEmpty() const;
    int32_t kind() const;
    bool isArray() const;
    bool isNumeric() const;
    /// Value equality by the service's rule; flag 1 compares texts ignoring case.
    bool equals(const mzComVariantC& other, uint8_t flag) const;
    friend bool operator==(const mzComVariantC& a, const mzComVariantC& b) {
        return a.equals(b, 0);
    }
    friend bool operator!=(const mzComVariantC& a, const mzComVariantC& b) { return !(a == b); }
    /// The value as text (option values).
    mzComStringC valueText() const;
    /// The name of the held kind and the value as text, for call logs.
    mzComStringC typeName() const;
    mzComStringC displayText() const;

    // ---- custom value types ---------------------------------------------------------------
    /// A new variant holding a copy of *value as a value of the registered type.
    static mzComVariantC fromCustom(uint32_t typeId, const void* value);
    /// The variant then holds a copy of *value (a new handle when it had none); the service's
    /// code.
    uint32_t setCustom(uint32_t typeId, const void* value);
    /// Copies the held value into *value when the variant holds one of that type.
    uint32_t getCustom(uint32_t typeId, void* value) const;
    /// Registers the record with the variant service, which writes the id into it; returns the
    /// id (0 when it cannot be registered). Every call registers: use ensureCustomType.
    static uint32_t registerCustomType(mzComCustomTypeS* type);
    /// The record's id, registering the record first when its id is still 0. Racing first
    /// callers register the record once.
    static uint32_t ensureCustomType(mzComCustomTypeS* type);

private:
    struct adoptTag {};
    explicit mzComVariantC(adoptTag) {}

    mzVariantHandle m_handle = 0;
};

static_assert(sizeof(mzComVariantC) == 8, "a variant value is one variant-service handle");
static_assert(std::is_standard_layout_v<mzComVariantC>, "a reference to it is its handle");

/// The same on an existing variant: it then holds the pointer's mzIUnknown (none when empty).
void setVariantDispatch(mzComVariantC& variant, const mzComPtrT<mzIDispatch>& object);
