// The plug-in's data receivers: component objects that collect what a core-library service
// exports (8-bit bytes or 16-bit text units) into a standard string.
#pragma once

#include "runtime/com/mzComBaseC.h"
#include "runtime/com/mzIIDS.h"

#include "kivocore/mzIByteReceiver.h"

#include <cstdint>
#include <string>

/// A receiver of interface I collecting units of type Char. Created on the heap for one
/// export and used by the thread that created it.
template <class I, class Char> class mzComReceiverImplT : public mzComBaseC, public I {
public:
    /// Empties out first; answers I's identity with the receiver interface, everything else as
    /// mzComBaseC does.
    uint32_t QueryInterface(const mzIIDS& iid, mzComCellS& out) override {
        mzComCellReset(out);
        if (iid == mzIIDSOf<I>()) {
            mzComCellAssign(out, static_cast<I*>(this));
            return 0;
        }
        return mzComBaseC::QueryInterface(iid, out);
    }
    uint32_t AddRef() override { return mzComBaseC::AddRef(); }
    uint32_t Release() override { return mzComBaseC::Release(); }

    /// Appends length units from data; 0. A negative length, or null data with a positive
    /// length, appends nothing and returns 1.
    uint32_t append(const Char* data, int32_t length) override {
        if (length < 0 || (data == nullptr && length > 0)) {
            return 1;
        }
        if (length == 0) {
            return 0;
        }
        m_data.append(data, static_cast<size_t>(length));
        return 0;
    }

    /// A copy of what was collected.
    std::basic_string<Char> data() const { return m_data; }

private:
    std::basic_string<Char> m_data;
};

/// Collects 8-bit data.
using mzIByteReceiverImpl = mzComReceiverImplT<mzIByteReceiver, char>;
/// Collects 16-bit text units.
using mzIWCharReceiverImpl = mzComReceiverImplT<mzIWCharReceiver, char16_t>;
