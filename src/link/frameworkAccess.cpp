// Reaching the engine's application framework.

#include "link/frameworkAccess.h"

#include "runtime/com/mzComEngine.h"

namespace KivoCadComm {

// Gets the remote engine first and then its framework, resetting whichever failed, so that
// hasEngine and isValid together tell which step was missing; query needs both steps done.
frameworkAccessC::frameworkAccessC() {
    if (mzComGetEngineRemote(m_engine) != 0 || !m_engine.isValid()) {
        m_engine.reset();
        return;
    }
    if (m_engine->getFramework(&m_framework) != 0) {
        m_framework.reset();
    }
}

uint32_t frameworkAccessC::query(const mzIIDS& iid, mzComCellS& out) const {
    mzComCellReset(out);
    if (!isValid()) {
        return 1;
    }
    return m_framework->QueryInterface(iid, out);
}

} // namespace KivoCadComm
