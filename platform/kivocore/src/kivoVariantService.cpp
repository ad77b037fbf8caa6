// The core library's variant service: variants live in a table keyed by handles that are never
// reused, so a destroyed or invented handle is recognised (and counted) instead of read. Also
// the registry of custom value types.

#include "internal/kivoVariantService.h"
#include "internal/kivoGuard.h"

#include "internal/kivoDataStreamService.h"
#include "internal/kivoObjectParts.h"
#include "internal/kivoStringService.h"
#include "kivocore/kivoServiceObjectT.h"
#include "kivocore/kivoTestControls.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Custom value types by id: ids count from 1001 in registration order.
class kivoCustomTypesC {
public:
    // Ids start above 0, so registerCustomType can use 0 as its failure answer.
    static constexpr uint32_t kFirstId = 1001;

    // Registering the same record again gives back its first id, so a type has one id however
    // often its owner registers it. Records are compared by address, not by content: two records
    // with the same callbacks become two types. The first record gets 1001, the next new one 1002.
    uint32_t add(mzComCustomTypeS* type) {
        std::lock_guard guard(m_lock);
        // Counted before the search, so repeated registrations raise this figure while the number
        // of types stays put.
        ++m_registrations;
        for (size_t i = 0; i < m_types.size(); ++i) {
            if (m_types[i] == type) {
                return kFirstId + uint32_t(i);
            }
        }
        m_types.push_back(type);
        // Computed after the push: with one record in the vector this is 1001 + 1 - 1 = 1001, the
        // same id the search above gives for index 0.
        const uint32_t id = kFirstId + uint32_t(m_types.size() - 1);
        // The id is also written back into the caller's record, where isCustomOf reads it. A
        // repeated registration returns earlier and leaves the record untouched.
        std::atomic_ref<uint32_t>(type->typeId).store(id, std::memory_order_release);
        return id;
    }

    const mzComCustomTypeS* find(uint32_t id) {
        std::lock_guard guard(m_lock);
        // The lower bound is tested first so that the unsigned subtraction is not made for ids
        // under 1001, where it would wrap. With two types registered, 1002 gives index 1 and 1003
        // is refused.
        if (id < kFirstId || id - kFirstId >= m_types.size()) {
            return nullptr;
        }
        return m_types[id - kFirstId];
    }

    void stats(uint64_t* registrations, uint64_t* types) {
        // One lock covers both figures, so they belong to the same moment.
        std::lock_guard guard(m_lock);
        *registrations = m_registrations;
        *types = m_types.size();
    }

private:
    std::mutex m_lock;
    // The index is the id minus kFirstId, so entries must not be removed or reordered: ids already
    // handed out would then name another type. The records belong to their registrants and are
    // only pointed to, so they have to outlive their use here.
    std::vector<mzComCustomTypeS*> m_types;
    uint64_t m_registrations = 0;
};

kivoCustomTypesC& customTypes() {
    // Allocated on first use and never deleted, so variants that go away during process shutdown
    // do not meet a destroyed registry.
    static kivoCustomTypesC* const instance = new kivoCustomTypesC;
    return *instance;
}

kivoSlotTableT<kivoValueC>& variants() {
    return kivoVariantTable();
}

// Runs an operation: counts the call and keeps every exception inside the service.
template <class F> uint32_t countedVariantCall(F&& operation) {
    // Counting comes before the operation, so calls that fail or throw are in the total too.
    kivoVariantCalls.count();
    return kivoGuard::guardedAnswer(std::forward<F>(operation));
}

// Puts value into the table under a new handle. The handle *out held before is overwritten, not
// destroyed, so a caller that still needs it has to destroy it first. A null out is refused before
// anything enters the table, which would otherwise keep a variant nobody can name.
bool madeVariant(kivoValueC value, mzVariantHandle* out) {
    if (out == nullptr) {
        return false;
    }
    *out = variants().add(std::move(value));
    return true;
}

// Runs use on the value of a live variant, under the variant's lock: use only reads or swaps
// values (what a swapped-out value releases is released after the lock).
template <class F> bool withVariant(mzVariantHandle variant, F&& use) {
    return variants().with(variant, std::forward<F>(use));
}

// The setters' common path. The new value is complete before the lock is taken, and the handle
// stays the same, so everyone holding it sees the new value.
bool replaced(mzVariantHandle variant, kivoValueC value) {
    return withVariant(variant, [&](kivoValueC& held) {
        // Swapping leaves the old value in the parameter, which is destroyed after with has
        // returned. Setting an int over an object thus runs the object's Release outside the
        // variant's lock, where it can end objects that use variants themselves.
        held.swap(value);
        return true;
    });
}

bool readText(const mzStringHandle* text, std::u16string* out) {
    return text != nullptr && kivoReadText(*text, out);
}

// A null pointer fails, but a cell holding handle 0 is a valid empty array, because kivoReadArray
// reads it as one.
bool readElements(const mzVariantArrayHandle* array, std::vector<kivoValueC>* out) {
    return array != nullptr && kivoReadArray(*array, out);
}

// The common path of reads that answer with a plain value. The answer is built in a local and
// copied to *out only when read succeeds, so a refused conversion leaves the caller's cell as it
// was. A null out is turned away before the lock is taken.
template <class T, class Read> bool readInto(mzVariantHandle variant, T* out, Read&& read) {
    return out != nullptr && withVariant(variant, [&](const kivoValueC& value) {
               T answer{};
               if (!read(value, &answer)) {
                   return false;
               }
               *out = answer;
               return true;
           });
}

// A strict read: the value must be of kind, and then reads as the converting read does.
template <class T, class Read>
bool readStrict(mzVariantHandle variant, mzVariantKindE kind, T* out, Read&& read) {
    return readInto(variant, out, [&](const kivoValueC& value, T* answer) {
        // The kind is tested first, so no conversion is tried on another kind: a string "5" gives
        // 5 through toInt but fails getInt, and so does a bool.
        return value.kind() == kind && read(value, answer);
    });
}

// With strict only a string variant answers; without it, whatever toText can convert does, so an
// int 42 gives "42". The text is copied under the lock and handed to the string service after it,
// so the two are not nested.
bool textInto(mzVariantHandle variant, mzStringHandle* out, bool strict) {
    std::u16string text;
    return out != nullptr &&
           withVariant(variant,
                       [&](const kivoValueC& value) {
                           return (!strict || value.kind() == mzVariantKindE::String) &&
                                  value.toText(&text);
                       }) &&
           kivoPutText(std::move(text), out);
}

// The answer rule of array out cells: a new array for a cell holding 0, else replaced.
bool putArray(std::vector<kivoValueC> elements, mzVariantArrayHandle* out) {
    // The cell is read without a null test, so the caller must have checked out, as arrayInto
    // does.
    if (*out == 0) {
        kivoArrayS array;
        array.m_elements = std::move(elements);
        *out = kivoArrayTable().add(std::move(array));
        return true;
    }
    return kivoArrayTable().with(*out, [&](kivoArrayS& array) {
        // The array's former elements move into the parameter and are destroyed after the array's
        // lock is released, as in replaced.
        array.m_elements.swap(elements);
        return true;
    });
}

// There is no conversion to an array: a variant of another kind fails and leaves the caller's cell
// alone. The copied elements become the content of an array separate from the variant, so later
// changes to one do not show in the other.
bool arrayInto(mzVariantHandle variant, mzVariantArrayHandle* out) {
    std::vector<kivoValueC> elements;
    return out != nullptr &&
           withVariant(variant,
                       [&](const kivoValueC& value) {
                           if (value.kind() != mzVariantKindE::Array) {
                               return false;
                           }
                           // This copies each element, so nested arrays are copied in depth and
                           // object elements gain a reference of their own.
                           elements = value.elements();
                           return true;
                       }) &&
           putArray(std::move(elements), out);
}

// An object value gives its object; with presenting, a custom value gives a new object
// presenting it (the strict read only: the converting read, which walks default members, sees
// a custom value as the value it is).
bool objectInto(mzVariantHandle variant, mzComCellS* out, bool presenting) {
    // Under the variant's lock only a reference is taken (or a custom value copied): handing
    // out releases what the cell held, which may end objects that destroy variants.
    mzIUnknown* object = nullptr;
    std::optional<kivoValueC> custom;
    // fits separates "no answer" from "a null object": an object variant may hold null, and
    // reading it succeeds and puts null into the cell.
    const bool fits = out != nullptr && withVariant(variant, [&](const kivoValueC& value) {
                          if (presenting && value.kind() == mzVariantKindE::Custom) {
                              custom.emplace(value);
                              return true;
                          }
                          if (value.kind() != mzVariantKindE::Object) {
                              return false;
                          }
                          object = value.object();
                          if (object != nullptr) {
                              // The reference has to be taken under the lock. Once it is released,
                              // another thread may replace the variant's value and drop what may
                              // be the last reference to the object.
                              object->AddRef();
                          }
                          return true;
                      });
    // Nothing has been taken at this point when the read failed, and the cell still holds what it
    // held.
    if (!fits) {
        return false;
    }
    if (custom.has_value()) {
        object = kivoNewCustomPresenter(*custom); // the one reference the cell takes
    }
    // The reference taken above passes to the cell, so there is no further AddRef. The cell gets
    // its new pointer before the old one is released: code run by that Release already finds the
    // cell in its final state.
    mzIUnknown* old = std::exchange(out->pointer, object);
    if (old != nullptr) {
        old->Release();
    }
    return true;
}

// For yes-or-no questions: a "no" is a successful call with false in *out. The call fails only
// when out is null or the variant cannot be read. The test is a plain function pointer, so the
// lambdas passed in must not capture.
bool flagInto(mzVariantHandle variant, bool* out, bool (*test)(const kivoValueC&)) {
    return readInto(variant, out, [&](const kivoValueC& value, bool* answer) {
        *answer = test(value);
        return true;
    });
}

// Unlike textInto this refuses no kind, since each of the text forms has some answer for each
// kind, if only an empty text. The form is a member function of kivoValueC, and its result is
// handed out after the lock.
bool textFormInto(mzVariantHandle variant, mzStringHandle* out,
                  std::u16string (kivoValueC::*form)() const) {
    std::u16string text;
    return out != nullptr &&
           withVariant(variant,
                       [&](const kivoValueC& value) {
                           text = (value.*form)();
                           return true;
                       }) &&
           kivoPutText(std::move(text), out);
}

// The service object declares no fields: its state lives in the variant table, the array table and
// the type registry, so one instance serves all callers. The reserved entries are overrides that
// answer like a failed operation; their calls still count. Methods follow one pattern: check the
// arguments, build or copy values, and hold a variant's lock only for the read or swap itself.
class kivoVariantServiceC final : public kivoServiceObjectT<mzIVariantService> {
public:
    kivoVariantServiceC() : kivoServiceObjectT("mzIVariantService") {}

    // ---- creation ----
    uint32_t create(mzVariantHandle* out) override {
        // The new variant is Empty, which is a kind of its own and not the same as handle 0.
        return countedVariantCall([&] { return madeVariant(kivoValueC(), out); });
    }
    // The new variant has its own text, elements or custom value, but an object is shared: both
    // variants then hold a reference to the same one.
    uint32_t copy(mzVariantHandle source, mzVariantHandle* out) override {
        return countedVariantCall([&] {
            kivoValueC value;
            return kivoReadVariant(source, &value) && madeVariant(std::move(value), out);
        });
    }
    uint32_t fromBool(bool value, mzVariantHandle* out) override {
        return countedVariantCall([&] { return madeVariant(kivoValueC::ofBool(value), out); });
    }
    uint32_t reservedFrom6(const void*, mzVariantHandle*) override {
        return countedVariantCall(no);
    }
    uint32_t fromArray(const mzVariantArrayHandle* array, mzVariantHandle* out) override {
        // As in readElements, a cell holding 0 makes a variant with an empty array, while a null
        // pointer makes none.
        return countedVariantCall([&] {
            std::vector<kivoValueC> elements;
            return readElements(array, &elements) &&
                   madeVariant(kivoValueC::ofArray(std::move(elements)), out);
        });
    }
    uint32_t fromDouble(const double* value, mzVariantHandle* out) override {
        return countedVariantCall(
            [&] { return value != nullptr && madeVariant(kivoValueC::ofDouble(*value), out); });
    }
    uint32_t reserved9() override { return countedVariantCall(no); }
    uint32_t fromInt(const int32_t* value, mzVariantHandle* out) override {
        return countedVariantCall(
            [&] { return value != nullptr && madeVariant(kivoValueC::ofInt(*value), out); });
    }
    uint32_t fromObject(mzIUnknown* object, mzVariantHandle* out) override {
        // A null object is accepted and gives a variant of kind Object holding null, not an Empty
        // one.
        return countedVariantCall([&] { return madeVariant(kivoValueC::ofObject(object), out); });
    }
    uint32_t fromString(const mzStringHandle* text, mzVariantHandle* out) override {
        return countedVariantCall([&] {
            std::u16string units;
            return readText(text, &units) && madeVariant(kivoValueC::ofText(std::move(units)), out);
        });
    }
    uint32_t reserved13() override { return countedVariantCall(no); }
    uint32_t reserved14() override { return countedVariantCall(no); }

    // ---- setters ----
    uint32_t setBool(mzVariantHandle variant, bool value) override {
        return countedVariantCall([&] { return replaced(variant, kivoValueC::ofBool(value)); });
    }
    uint32_t reservedSet16(mzVariantHandle, const void*) override { return countedVariantCall(no); }
    // The source is copied and its lock released before the target is locked, so the two locks are
    // never held together. Assigning a variant to itself therefore works, and two threads
    // assigning a to b and b to a cannot block each other. When the source cannot be read, the
    // target keeps its value.
    uint32_t assign(mzVariantHandle target, mzVariantHandle source) override {
        return countedVariantCall([&] {
            kivoValueC value;
            return kivoReadVariant(source, &value) && replaced(target, std::move(value));
        });
    }
    uint32_t setArray(mzVariantHandle variant, const mzVariantArrayHandle* array) override {
        return countedVariantCall([&] {
            std::vector<kivoValueC> elements;
            // If the array cannot be read the variant is left unchanged, because replaced runs
            // only after a full copy exists.
            return readElements(array, &elements) &&
                   replaced(variant, kivoValueC::ofArray(std::move(elements)));
        });
    }
    uint32_t setDouble(mzVariantHandle variant, double value) override {
        return countedVariantCall([&] { return replaced(variant, kivoValueC::ofDouble(value)); });
    }
    uint32_t setInt(mzVariantHandle variant, int32_t value) override {
        return countedVariantCall([&] { return replaced(variant, kivoValueC::ofInt(value)); });
    }
    uint32_t setString(mzVariantHandle variant, const mzStringHandle* text) override {
        return countedVariantCall([&] {
            std::u16string units;
            return readText(text, &units) &&
                   replaced(variant, kivoValueC::ofText(std::move(units)));
        });
    }
    uint32_t setObject(mzVariantHandle variant, mzIUnknown* object) override {
        return countedVariantCall([&] { return replaced(variant, kivoValueC::ofObject(object)); });
    }
    uint32_t reserved23() override { return countedVariantCall(no); }
    uint32_t reserved24() override { return countedVariantCall(no); }
    // Takes the cell rather than the handle so that it can be zeroed. Destroying through the same
    // cell twice succeeds the second time, as the cell then holds 0. Destroying through another
    // copy of a handle that is already gone fails.
    uint32_t destroy(mzVariantHandle* cell) override {
        return countedVariantCall([&] {
            if (cell == nullptr) {
                return false;
            }
            // Zero counts as known without asking the table. The cell is cleared even when remove
            // refuses the handle, so a stale handle does not stay with the caller.
            const bool known = *cell == 0 || variants().remove(*cell);
            *cell = 0;
            return known;
        });
    }
    uint32_t setEmpty(mzVariantHandle variant) override {
        // The variant stays live under its handle and only loses its value; destroy is what ends
        // the handle.
        return countedVariantCall([&] { return replaced(variant, kivoValueC()); });
    }

    // ---- converting reads ----
    uint32_t toBool(mzVariantHandle variant, bool* out) override {
        return countedVariantCall(
            [&] { return readInto(variant, out, &read<bool, &kivoValueC::toBool>); });
    }
    uint32_t toInt(mzVariantHandle variant, int32_t* out) override {
        return countedVariantCall(
            [&] { return readInto(variant, out, &read<int32_t, &kivoValueC::toInt>); });
    }
    uint32_t toDouble(mzVariantHandle variant, double* out) override {
        return countedVariantCall(
            [&] { return readInto(variant, out, &read<double, &kivoValueC::toDouble>); });
    }
    uint32_t toString(mzVariantHandle variant, mzStringHandle* out) override {
        return countedVariantCall([&] { return textInto(variant, out, false); });
    }
    uint32_t toArray(mzVariantHandle variant, mzVariantArrayHandle* out) override {
        return countedVariantCall([&] { return arrayInto(variant, out); });
    }
    uint32_t reservedTo32(mzVariantHandle, void**) override { return countedVariantCall(no); }
    uint32_t reserved33() override { return countedVariantCall(no); }
    uint32_t reserved34() override { return countedVariantCall(no); }
    uint32_t toObject(mzVariantHandle variant, mzComCellS* out) override {
        // Without presenting, a custom value is refused here, whereas getObject wraps it.
        return countedVariantCall([&] { return objectInto(variant, out, false); });
    }

    // ---- strict reads ----
    uint32_t getBool(mzVariantHandle variant, bool* out) override {
        return countedVariantCall([&] {
            return readStrict(variant, mzVariantKindE::Bool, out, &read<bool, &kivoValueC::toBool>);
        });
    }
    uint32_t getInt(mzVariantHandle variant, int32_t* out) override {
        return countedVariantCall([&] {
            // An integer (what most arguments are) is read without the variant's lock.
            int32_t answer = 0;
            // The lambda writes to a local, and *out is set only after peek has reported success,
            // so a failed attempt leaves nothing in the caller's cell.
            if (out != nullptr && variants().peek(variant, [&](const kivoValueC& value) {
                    return value.kind() == mzVariantKindE::Int && value.toInt(&answer);
                })) {
                *out = answer;
                return true;
            }
            // A failed peek is not yet the answer: the locked read decides. A variant of another
            // kind goes through both attempts before it is refused.
            return readStrict(variant, mzVariantKindE::Int, out,
                              &read<int32_t, &kivoValueC::toInt>);
        });
    }
    uint32_t getDouble(mzVariantHandle variant, double* out) override {
        return countedVariantCall([&] {
            return readStrict(variant, mzVariantKindE::Double, out,
                              &read<double, &kivoValueC::toDouble>);
        });
    }
    uint32_t getString(mzVariantHandle variant, mzStringHandle* out) override {
        return countedVariantCall([&] { return textInto(variant, out, true); });
    }
    uint32_t getArray(mzVariantHandle variant, mzVariantArrayHandle* out) override {
        // An array variant holds nothing but an array, so both reads take exactly that.
        return countedVariantCall([&] { return arrayInto(variant, out); });
    }
    uint32_t reservedGet41(mzVariantHandle, void**) override { return countedVariantCall(no); }
    uint32_t reserved42() override { return countedVariantCall(no); }
    uint32_t reserved43() override { return countedVariantCall(no); }
    uint32_t getObject(mzVariantHandle variant, mzComCellS* out) override {
        return countedVariantCall([&] { return objectInto(variant, out, true); });
    }

    // ---- tests and text forms ----
    uint32_t isNumeric(mzVariantHandle variant, bool* out) override {
        return countedVariantCall([&] {
            return flagInto(variant, out, [](const kivoValueC& v) { return v.isNumeric(); });
        });
    }
    uint32_t reservedTest46(mzVariantHandle, bool*) override { return countedVariantCall(no); }
    uint32_t reservedTest47(mzVariantHandle, bool*) override { return countedVariantCall(no); }
    uint32_t reservedTest48(mzVariantHandle, bool*) override { return countedVariantCall(no); }
    uint32_t reservedTest49(mzVariantHandle, bool*) override { return countedVariantCall(no); }
    uint32_t isArray(mzVariantHandle variant, bool* out) override {
        return countedVariantCall([&] {
            return flagInto(variant, out,
                            [](const kivoValueC& v) { return v.kind() == mzVariantKindE::Array; });
        });
    }
    uint32_t kind(mzVariantHandle variant, int32_t* out) override {
        return countedVariantCall([&] {
            return readInto(variant, out, [](const kivoValueC& v, int32_t* answer) {
                *answer = static_cast<int32_t>(v.kind());
                return true;
            });
        });
    }
    // The kinds are compared as numbers, so a kind number that no variant has gives a successful
    // false rather than a failure.
    uint32_t isKind(mzVariantHandle variant, int32_t kind, bool* out) override {
        return countedVariantCall([&] {
            return readInto(variant, out, [&](const kivoValueC& v, bool* answer) {
                *answer = static_cast<int32_t>(v.kind()) == kind;
                return true;
            });
        });
    }
    uint32_t equals(mzVariantHandle variant, mzVariantHandle other, uint8_t flag,
                    bool* out) override {
        // As in assign, the second variant is copied before the first is locked, so comparing a
        // variant with itself does not lock it twice. Any nonzero flag makes text comparison
        // ignore case, including texts inside arrays.
        return countedVariantCall([&] {
            kivoValueC second;
            return kivoReadVariant(other, &second) &&
                   readInto(variant, out, [&](const kivoValueC& v, bool* answer) {
                       *answer = v.equals(second, flag != 0);
                       return true;
                   });
        });
    }
    uint32_t reservedText54(mzVariantHandle, mzStringHandle*) override {
        return countedVariantCall(no);
    }
    uint32_t valueText(mzVariantHandle variant, mzStringHandle* out) override {
        return countedVariantCall(
            [&] { return textFormInto(variant, out, &kivoValueC::valueText); });
    }
    uint32_t reserved56() override { return countedVariantCall(no); }
    uint32_t typeName(mzVariantHandle variant, mzStringHandle* out) override {
        return countedVariantCall(
            [&] { return textFormInto(variant, out, &kivoValueC::typeName); });
    }
    uint32_t displayText(mzVariantHandle variant, mzStringHandle* out) override {
        return countedVariantCall(
            [&] { return textFormInto(variant, out, &kivoValueC::displayText); });
    }
    uint32_t reserved59() override { return countedVariantCall(no); }
    uint32_t reserved60() override { return countedVariantCall(no); }
    uint32_t reserved61() override { return countedVariantCall(no); }

    // ---- custom value types ----
    uint32_t isCustomOf(mzVariantHandle variant, uint32_t typeId, mzComEngineAccessorFn engine,
                        bool* out) override {
        return countedVariantCall([&] {
            // The engine accessor is only tested for null, not called. A variant that is not
            // custom, or is of another type, is a successful false; the kind test must come first,
            // since only custom values have a type record to read the id from.
            return engine != nullptr && readInto(variant, out, [&](const kivoValueC& v, bool* a) {
                       *a = v.kind() == mzVariantKindE::Custom && v.customType()->typeId == typeId;
                       return true;
                   });
        });
    }
    uint32_t isCustom(mzVariantHandle variant, bool* out) override {
        return countedVariantCall([&] {
            return flagInto(variant, out,
                            [](const kivoValueC& v) { return v.kind() == mzVariantKindE::Custom; });
        });
    }
    uint32_t getCustom(mzVariantHandle variant, uint32_t typeId, mzComEngineAccessorFn engine,
                       void* value) override {
        return countedVariantCall([&] {
            // An id that was not registered gives null here and fails below before the variant is
            // touched.
            const mzComCustomTypeS* type = customTypes().find(typeId);
            // The type's copy runs on a copy of the value, outside the variant's lock.
            std::optional<kivoValueC> copy;
            const bool fits =
                engine != nullptr && type != nullptr && value != nullptr &&
                withVariant(variant, [&](const kivoValueC& v) {
                    // Types are the same when they are the same registered record, so the caller's
                    // value memory is never filled by the copy function of a different type.
                    if (v.kind() != mzVariantKindE::Custom || v.customType() != type) {
                        return false;
                    }
                    copy.emplace(v);
                    return true;
                });
            // The order matters: without fits the optional may be empty and must not be
            // dereferenced. Copying a custom value calls the type's create, and when that returns
            // null the copy turns Empty, which is caught here as a failure.
            if (!fits || copy->kind() != mzVariantKindE::Custom) {
                return false;
            }
            // The source comes first, the destination second. The caller's memory must have room
            // for a value of this type; nothing here can check that.
            type->copy(copy->customValue(), value);
            return true;
        });
    }
    uint32_t reservedCustom65(mzVariantHandle, uint32_t, mzComEngineAccessorFn, void*) override {
        return countedVariantCall(no);
    }
    uint32_t setCustom(mzVariantHandle variant, uint32_t typeId, mzComEngineAccessorFn engine,
                       const void* value) override {
        return countedVariantCall([&] {
            const mzComCustomTypeS* type = customTypes().find(typeId);
            if (engine == nullptr || type == nullptr) {
                return false;
            }
            // ofCustom calls the type's create before the variant is locked. It answers Empty for
            // a null value or a failed create, and the kind test below turns that into a failed
            // call instead of emptying the variant.
            kivoValueC custom = kivoValueC::ofCustom(type, value);
            return custom.kind() == mzVariantKindE::Custom && replaced(variant, std::move(custom));
        });
    }
    // Answers with an id rather than success or failure, so it does not go through
    // countedVariantCall: it counts itself and turns running out of memory into 0. The accessor is
    // required but not called.
    uint32_t registerCustomType(mzComEngineAccessorFn engine, mzComCustomTypeS* type) override {
        kivoVariantCalls.count();
        // All four callbacks are required because the value code later calls them without testing:
        // create and destroy for each stored copy, copy in getCustom and typeName in the text
        // forms.
        if (engine == nullptr || type == nullptr || type->create == nullptr ||
            type->copy == nullptr || type->destroy == nullptr || type->typeName == nullptr) {
            return 0;
        }
        try {
            return customTypes().add(type);
        } catch (const std::bad_alloc&) {
            return 0;
        }
    }
    uint32_t reservedCustom68(uint32_t, uint64_t) override { return countedVariantCall(no); }
    uint32_t reserved69() override { return countedVariantCall(no); }
    uint32_t reserved70() override { return countedVariantCall(no); }
    uint32_t reserved71() override { return countedVariantCall(no); }

    // ---- 64-bit integers ----
    uint32_t fromInt64(const int64_t* value, mzVariantHandle* out) override {
        return countedVariantCall(
            [&] { return value != nullptr && madeVariant(kivoValueC::ofInt64(*value), out); });
    }
    uint32_t setInt64(mzVariantHandle variant, int64_t value) override {
        // The kind is Int64 even when the number would fit 32 bits, so getInt refuses this variant
        // while toInt can read it.
        return countedVariantCall([&] { return replaced(variant, kivoValueC::ofInt64(value)); });
    }
    uint32_t toInt64(mzVariantHandle variant, int64_t* out) override {
        return countedVariantCall(
            [&] { return readInto(variant, out, &read<int64_t, &kivoValueC::toInt64>); });
    }
    uint32_t getInt64(mzVariantHandle variant, int64_t* out) override {
        return countedVariantCall([&] {
            // A 32-bit Int variant is refused here although its value would fit; toInt64 accepts
            // it.
            return readStrict(variant, mzVariantKindE::Int64, out,
                              &read<int64_t, &kivoValueC::toInt64>);
        });
    }

private:
    // The operation of the reserved entries.
    static bool no() { return false; }
    // Turns a converting member function into a plain function of the shape readInto and
    // readStrict call. The member is a template argument, so each conversion gets its own function
    // without any state.
    template <class T, bool (kivoValueC::*Convert)(T*) const>
    static bool read(const kivoValueC& value, T* out) {
        return (value.*Convert)(out);
    }
};

} // namespace

mzIVariantService* kivoVariantService() {
    // Created on the first call and never deleted, so pointers to the service stay valid until the
    // process ends.
    static kivoVariantServiceC* const service = new kivoVariantServiceC;
    return service;
}

// Gives the caller a value of its own, so no lock is held while it is used. On failure *out keeps
// what it had.
bool kivoReadVariant(mzVariantHandle variant, kivoValueC* out) {
    // Copied under the lock, assigned after it (the assignment releases what out held).
    std::optional<kivoValueC> copy;
    if (!withVariant(variant, [&](const kivoValueC& value) {
            copy.emplace(value);
            return true;
        })) {
        return false;
    }
    *out = std::move(*copy);
    return true;
}

// The cell itself must not be null. A zero cell receives a new handle; otherwise the existing
// variant gets the value and the handle does not change.
bool kivoWriteVariant(mzVariantHandle* cell, kivoValueC value) {
    if (*cell == 0) {
        return madeVariant(std::move(value), cell);
    }
    return replaced(*cell, std::move(value));
}

bool kivoReadArray(mzVariantArrayHandle array, std::vector<kivoValueC>* out) {
    // Handle 0 stands for an array with no elements, so it succeeds without asking the table.
    if (array == 0) {
        out->clear();
        return true;
    }
    std::vector<kivoValueC> copy;
    if (!kivoArrayTable().with(array, [&](const kivoArrayS& held) {
            copy = held.m_elements;
            return true;
        })) {
        return false;
    }
    // Reached only after a full copy, so a failed read leaves *out alone. The former contents end
    // up in copy and are destroyed on return, after the array's lock.
    out->swap(copy);
    return true;
}

extern "C" __attribute__((visibility("default"))) void
kivoTestVariantStats(kivoVariantStatsS* out) {
    if (out == nullptr) {
        return;
    }
    *out = kivoVariantStatsS{};
    // The figures are read one after another under separate locks or counters, so they form one
    // consistent picture only while no other thread uses the service.
    out->variantCalls = kivoVariantCalls.total();
    out->arrayCalls = kivoVariantArrayCalls.total();
    out->liveVariants = kivoVariantTable().live();
    out->liveArrays = kivoArrayTable().live();
    out->misuses = kivoVariantTable().misuses() + kivoArrayTable().misuses();
    customTypes().stats(&out->typeRegistrations, &out->customTypes);
    // Misuses of streams arrive in a local, because out->misuses already holds the sum for
    // variants and arrays and would otherwise be overwritten.
    uint64_t streamMisuses = 0;
    kivoDataStreamStats(&out->liveBinaries, &out->liveStreams, &streamMisuses);
    out->misuses += streamMisuses;
}
