// The engine's application framework, reached anew for every use: the remote engine first,
// then its framework; both are let go when the use ends.
#pragma once

#include "runtime/com/mzComPtrT.h"

#include "kivocore/mzIComEngine.h"

namespace KivoCadComm {

/// Reaches the framework when made; holds engine and framework for its extent only.
class frameworkAccessC {
public:
    frameworkAccessC();
    frameworkAccessC(const frameworkAccessC&) = delete;
    frameworkAccessC& operator=(const frameworkAccessC&) = delete;

    /// True when the engine and its framework were given.
    bool isValid() const { return m_framework.pointer != nullptr; }
    /// Whether there was no remote engine (as opposed to an engine without framework).
    bool hasEngine() const { return m_engine.isValid(); }
    mzIComFramework* framework() const {
        return static_cast<mzIComFramework*>(m_framework.pointer);
    }
    /// The framework asked for the interface of that identity into out (emptied first); 0 when
    /// it answered.
    uint32_t query(const mzIIDS& iid, mzComCellS& out) const;

private:
    mzComPtrT<mzIComEngine> m_engine;
    mzComPtrT<mzIUnknown> m_framework;
};

} // namespace KivoCadComm
