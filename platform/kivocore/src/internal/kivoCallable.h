// The engine's objects that are called by name (the script symbol reference, the test object):
// a counted heap base answering a list of identities, the reading of a call's name and
// arguments, the writing of its result, and error objects for failed calls.
#pragma once

#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "internal/kivoObjectParts.h"
#include "internal/kivoVariantValue.h"
#include "kivocore/mzIDispatch.h"

// How many such objects are alive (for the engine's test stats).
uint32_t kivoLiveCallableObjects();
void kivoCountCallableObject(int32_t delta);

// A heap object implementing interface I: it answers "mzIUnknown" and each of the identities it
// was made with by itself, and deletes itself when the last reference goes. Made with one
// reference for its creator. Counts change atomically on any thread.
template <class I> class kivoHeapObjectT : public I {
public:
    kivoHeapObjectT(const kivoHeapObjectT&) = delete;
    kivoHeapObjectT& operator=(const kivoHeapObjectT&) = delete;

    uint32_t QueryInterface(const mzIIDS& iid, mzComCellS& out) override {
        kivoHandOut(out, nullptr);
        if (!answers(iid)) {
            return 1;
        }
        kivoHandOut(out, this);
        return 0;
    }
    uint32_t AddRef() override { return ++m_count; }
    uint32_t Release() override {
        const uint32_t count = --m_count;
        if (count == 0) {
            delete this;
        }
        return count;
    }

protected:
    explicit kivoHeapObjectT(std::initializer_list<const char*> identities)
        : m_identities(identities) {}
    virtual ~kivoHeapObjectT() = default;

private:
    bool answers(const mzIIDS& iid) const {
        if (kivoIsIdentity(iid, "mzIUnknown")) {
            return true;
        }
        for (const char* identity : m_identities) {
            if (kivoIsIdentity(iid, identity)) {
                return true;
            }
        }
        return false;
    }

    std::vector<const char*> m_identities;
    std::atomic<uint32_t> m_count{1};
};

// An engine object called by name (I is an mzIDispatch), counted among the live ones.
template <class I> class kivoCallableT : public kivoHeapObjectT<I> {
protected:
    explicit kivoCallableT(std::initializer_list<const char*> identities)
        : kivoHeapObjectT<I>(identities) {
        kivoCountCallableObject(1);
    }
    ~kivoCallableT() override { kivoCountCallableObject(-1); }
};

// The units of a call's name.
std::u16string kivoCallName(const mzComStringC& name);
// True when the name equals member, ignoring the case of a-z.
bool kivoIsMember(const std::u16string& name, const char16_t* member);
// Copies of a call's arguments (none when the array cannot be read).
std::vector<kivoValueC> kivoCallArguments(const mzComVariantArrayC& arguments);
// Stores value as the call's result; false when the result cannot be written.
bool kivoSetCallResult(mzComVariantC& result, kivoValueC value);
// Puts a new error object (source, description, code) into the call's error cell and returns
// code, the call's result.
uint32_t kivoCallFailed(mzComCellS& error, std::u16string source, std::u16string description,
                        int32_t code);
