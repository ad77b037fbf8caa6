// Error objects: this module's implementation `mzComExceptionC` of the core library's error
// interface `mzIException` (source, description, code and an inner, causing error), its
// identity, and the rendering of an error chain as text.
#pragma once

#include "runtime/com/mzComBaseC.h"
#include "runtime/com/mzComPtrT.h"
#include "runtime/com/mzComText.h"
#include "runtime/com/mzIIDS.h"

#include "kivocore/mzIException.h"
#include "kivocore/mzIUnknown.h"

#include <cstdint>

template <> struct mzIIDSTraitT<mzIException> {
    static constexpr const mzIIDS& iid = mzComIIDs::mzIException;
};

/// This module's error object: two texts, a code (1 unless given) and an inner error. Heap
/// only (malloc/free); reference counted; the texts and code never change after construction,
/// so any thread may read them. Chains it builds never contain a cycle.
class mzComExceptionC final : public defMZCOMWrapperNewT<mzComExceptionC, mzIException> {
public:
    /// Code 1; the inner error is held with a reference.
    mzComExceptionC(const mzComTextC& source, const mzComTextC& description,
                    const mzComPtrT<mzIException>& inner = {});
    mzComExceptionC(int32_t code, const mzComTextC& source, const mzComTextC& description,
                    const mzComPtrT<mzIException>& inner = {});

    uint32_t source(mzComTextC& out) override;
    uint32_t description(mzComTextC& out) override;
    uint32_t getInner(mzComCellS& out) override;
    /// With an inner error already set, passes the call on to it, so error lands at the end of
    /// the chain. A null error, one that is not an mzIException, and one whose chain shares an
    /// error with this chain (it would close a cycle) change nothing.
    uint32_t setInner(mzIUnknown* error) override;
    uint32_t code(int32_t& out) override;

private:
    ~mzComExceptionC() override = default;

    int32_t m_code;
    mzComTextC m_description;
    mzComTextC m_source;
    mzComPtrT<mzIException> m_inner;
};

/// Builds a new error object with code 1 and leaves one reference to it in out (out emptied
/// first). When no memory can be had, out stays empty.
void makeException(mzComCellS& out, const mzComTextC& source, const mzComTextC& description,
                   const mzComPtrT<mzIException>& inner = {});

/// The text of the chain from error inwards: separator, source, separator, description for
/// each error, outermost first; the empty text when error is empty.
mzComTextC mzComExceptionToString(const mzComPtrT<mzIException>& error,
                                  const mzComTextC& separator);
