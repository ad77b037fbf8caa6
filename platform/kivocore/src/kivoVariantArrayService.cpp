// The core library's variant-array service: arrays of variant values by handle, in the table
// that the variant service shares for its array values.

#include "internal/kivoGuard.h"
#include "internal/kivoVariantService.h"

#include "kivocore/kivoServiceObjectT.h"

#include <utility>
#include <vector>

namespace {

// Every method of the service runs through here. The count comes before the operation, so calls
// that fail are counted too.
template <class F> uint32_t countedArrayCall(F&& operation) {
    kivoCountArrayCall();
    return kivoGuard::guardedAnswer(std::forward<F>(operation));
}

// Runs use on a live array under the array's lock: use only reads, copies or swaps values
// (what a swapped-out value releases is released after the lock).
template <class F> bool withArray(mzVariantArrayHandle array, F&& use) {
    return kivoArrayTable().with(array, std::forward<F>(use));
}

// The null test comes before the table is touched; otherwise an array would be added whose handle
// nobody receives.
bool madeArray(std::vector<kivoValueC> elements, mzVariantArrayHandle* out) {
    if (out == nullptr) {
        return false;
    }
    kivoArrayS array;
    array.m_elements = std::move(elements);
    *out = kivoArrayTable().add(std::move(array));
    return true;
}

// The position just behind the last element is no index, so setElement cannot make an array grow;
// append and resize do that.
bool isIndex(const kivoArrayS& array, int32_t index) {
    return index >= 0 && size_t(index) < array.m_elements.size();
}

// The methods share one pattern: test the arguments, copy incoming values into locals, then change
// the array in a short step under its lock. Old values are moved into locals declared outside that
// step, since releasing a value may run other code, which must not happen while the lock is held.
class kivoVariantArrayServiceC final : public kivoServiceObjectT<mzIVariantArrayService> {
public:
    kivoVariantArrayServiceC() : kivoServiceObjectT("mzIVariantArrayService") {}

    uint32_t create(mzVariantArrayHandle* out) override {
        return countedArrayCall([&] { return madeArray({}, out); });
    }
    // The new array receives copies of the elements only; the source's m_setting is not carried
    // over.
    uint32_t copy(mzVariantArrayHandle source, mzVariantArrayHandle* out) override {
        return countedArrayCall([&] {
            std::vector<kivoValueC> elements;
            return source != 0 && kivoReadArray(source, &elements) &&
                   madeArray(std::move(elements), out);
        });
    }
    uint32_t destroy(mzVariantArrayHandle* cell) override {
        return countedArrayCall([&] {
            if (cell == nullptr) {
                return false;
            }
            // A zero handle counts as already destroyed and succeeds. The cell is cleared even
            // when the handle is unknown, so a second destroy through the same cell succeeds.
            const bool known = *cell == 0 || kivoArrayTable().remove(*cell);
            *cell = 0;
            return known;
        });
    }
    // The source is copied in full before the target is locked, so assigning an array to itself
    // works. If the source cannot be read, the target keeps its elements. The target also keeps
    // its own m_setting.
    uint32_t assign(mzVariantArrayHandle target, mzVariantArrayHandle source) override {
        return countedArrayCall([&] {
            std::vector<kivoValueC> elements;
            return source != 0 && kivoReadArray(source, &elements) &&
                   withArray(target, [&](kivoArrayS& array) {
                       // After the swap the local vector holds the target's old elements and
                       // releases them when the operation ends, outside the lock.
                       array.m_elements.swap(elements);
                       return true;
                   });
        });
    }
    uint32_t resize(mzVariantArrayHandle array, int32_t count) override {
        return countedArrayCall([&] {
            std::vector<kivoValueC> cut; // the elements beyond count, released after the lock
            return count >= 0 && withArray(array, [&](kivoArrayS& held) {
                       std::vector<kivoValueC>& elements = held.m_elements;
                       // Going from 5 elements to 2 moves elements 2 to 4 into cut, so the resize
                       // below destroys only emptied values under the lock. When the array grows,
                       // cut stays empty and resize adds default values.
                       if (size_t(count) < elements.size()) {
                           cut.assign(std::make_move_iterator(elements.begin() + count),
                                      std::make_move_iterator(elements.end()));
                       }
                       elements.resize(size_t(count));
                       return true;
                   });
        });
    }
    uint32_t getElement(mzVariantArrayHandle array, int32_t index, mzVariantHandle* cell) override {
        return countedArrayCall([&] {
            if (cell == nullptr) {
                return false;
            }
            // The element is copied straight into the variant that answers it.
            const auto copyInto = [&](kivoValueC& element) {
                // The index is tested under the same lock as the copy; a test made earlier could
                // be outdated by a resize from another thread.
                return withArray(array, [&](const kivoArrayS& held) {
                    if (!isIndex(held, index)) {
                        return false;
                    }
                    element = held.m_elements[size_t(index)];
                    return true;
                });
            };
            // The cell is written only after a variant was made, so index 3 in an array of 3
            // elements fails and the caller's old handle survives.
            const mzVariantHandle made = kivoVariantTable().make(copyInto);
            if (made == 0) {
                return false; // a failed read leaves the cell
            }
            *cell = made;
            return true;
        });
    }
    uint32_t setElement(mzVariantArrayHandle array, int32_t index,
                        mzVariantHandle variant) override {
        return countedArrayCall([&] {
            kivoValueC value;
            // The variant is read before the array is locked. The swap then leaves the old element
            // in value, which is released after the lock.
            return kivoReadVariant(variant, &value) && withArray(array, [&](kivoArrayS& held) {
                       if (!isIndex(held, index)) {
                           return false;
                       }
                       held.m_elements[size_t(index)].swap(value);
                       return true;
                   });
        });
    }
    uint32_t count(mzVariantArrayHandle array, int32_t* out) override {
        return countedArrayCall([&] {
            // The null test stands first, so a missing out fails before the array is looked up.
            return out != nullptr && withArray(array, [&](const kivoArrayS& held) {
                       *out = int32_t(held.m_elements.size());
                       return true;
                   });
        });
    }
    // Takes the address of a variant handle, where setElement takes the handle itself; a null
    // address fails. The array gets its own kivoValueC, read from the variant before the lock.
    uint32_t append(mzVariantArrayHandle array, const mzVariantHandle* variant) override {
        return countedArrayCall([&] {
            kivoValueC value;
            return variant != nullptr && kivoReadVariant(*variant, &value) &&
                   withArray(array, [&](kivoArrayS& held) {
                       held.m_elements.push_back(std::move(value));
                       return true;
                   });
        });
    }
    // The reserved entries ignore their arguments and run the operation that answers false, but
    // they still count as calls.
    uint32_t reserved12(mzVariantArrayHandle, uint64_t) override { return countedArrayCall(no); }
    uint32_t reserved13() override { return countedArrayCall(no); }
    uint32_t reserved14() override { return countedArrayCall(no); }
    uint32_t reserved15() override { return countedArrayCall(no); }
    uint32_t reservedSubArray(mzVariantArrayHandle, int32_t, int32_t,
                              mzVariantArrayHandle*) override {
        return countedArrayCall(no);
    }
    // Empties the array but keeps its handle alive: count then gives 0 and append works again,
    // whereas destroy removes the handle from the table. m_setting stays as it is.
    uint32_t release(mzVariantArrayHandle array) override {
        return countedArrayCall([&] {
            std::vector<kivoValueC> released; // released after the lock
            return withArray(array, [&](kivoArrayS& held) {
                held.m_elements.swap(released);
                return true;
            });
        });
    }
    uint32_t reserved18(mzVariantArrayHandle, int32_t, uint64_t) override {
        return countedArrayCall(no);
    }
    // Stores the value as given, without a range check; assign, resize and release leave it alone.
    uint32_t setSetting(mzVariantArrayHandle array, int32_t value) override {
        return countedArrayCall([&] {
            return withArray(array, [&](kivoArrayS& held) {
                held.m_setting = value;
                return true;
            });
        });
    }

private:
    static bool no() { return false; }
};

} // namespace

mzIVariantArrayService* kivoVariantArrayService() {
    // Made on the first call and never deleted, so each call returns the same pointer and it stays
    // valid until the process ends.
    static kivoVariantArrayServiceC* const service = new kivoVariantArrayServiceC;
    return service;
}
