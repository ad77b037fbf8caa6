// mzComDispatchBaseC: the base of component objects of this module that can be called by name,
// an aggregatable component object with an mzIDispatch part whose call is left to the derived
// class.
#pragma once

#include "runtime/com/mzComBaseC.h"
#include "runtime/com/mzComPtrT.h"
#include "runtime/com/mzIIDS.h"

#include "kivocore/mzIDispatch.h"

#include <cstdint>

/// A component object (mzComBaseC: counting, aggregation, final release) that also offers
/// mzIDispatch as a second interface part. The part's root operations are the object's own;
/// "mzIDispatch" is answered by the part even when the object is aggregated, every other
/// identity by the base rule. Derived classes implement invokeByName. Heap only; any thread may
/// count references.
class mzComDispatchBaseC : public mzComBaseC, public mzIDispatch {
public:
    mzComDispatchBaseC() = default;

    /// Empties out; "mzIDispatch" gives the dispatch part; else the base rule of mzComBaseC.
    uint32_t QueryInterface(const mzIIDS& iid, mzComCellS& out) override;
    uint32_t AddRef() override { return mzComBaseC::AddRef(); }
    uint32_t Release() override { return mzComBaseC::Release(); }

    /// The dispatch part (no reference added).
    mzIDispatch* dispatchPart() { return this; }

protected:
    ~mzComDispatchBaseC() override = default;
};
