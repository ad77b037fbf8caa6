// The component shell of the platform's service objects (the core library's services and
// objects, the tree service): one object each, alive for the whole process, answering its own
// identity, "mzIUnknown" and the parts it has.
#pragma once

#include <atomic>
#include <cstring>

#include "kivocore/mzIIDS.h"
#include "kivocore/mzIUnknown.h"

// Base of a service object that implements interface I, whose identity is the name given at
// construction; a service that offers further identities of this object (the interfaces I
// derives from) overrides offers, an object with parts for further interfaces overrides
// partFor. The count only reports; the object is never deleted (it outlives every caller).
// Any thread may call the three operations.
template <class I> class kivoServiceObjectT : public I {
public:
    // Empties out, then answers the part that partFor gives with one reference, or 1.
    uint32_t QueryInterface(const mzIIDS& iid, mzComCellS& out) override {
        if (out.pointer != nullptr) {
            out.pointer->Release();
            out.pointer = nullptr;
        }
        mzIUnknown* part = partFor(iid);
        if (part == nullptr) {
            return 1;
        }
        part->AddRef();
        out.pointer = part;
        return 0;
    }
    uint32_t AddRef() override { return ++m_count; }
    uint32_t Release() override { return m_count > 1 ? --m_count : 1; }

protected:
    explicit kivoServiceObjectT(const char* identity) : m_identity(identity) {}
    ~kivoServiceObjectT() = default;

    // True when QueryInterface answers iid with this object: its own identity and "mzIUnknown".
    virtual bool offers(const mzIIDS& iid) const {
        return isName(iid, m_identity) || isName(iid, mzIIDS("mzIUnknown"));
    }
    // What QueryInterface answers iid with: this object when it offers iid, else nothing.
    virtual mzIUnknown* partFor(const mzIIDS& iid) { return offers(iid) ? this : nullptr; }
    static bool isName(const mzIIDS& asked, const mzIIDS& name) {
        return asked.length == 0 && std::strncmp(asked.name, name.name, sizeof asked.name) == 0;
    }

private:
    const mzIIDS m_identity;
    std::atomic<uint32_t> m_count{1};
};
