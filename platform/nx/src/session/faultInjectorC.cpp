// Injected failures, consumed in the order they were set.
#include "session/faultInjectorC.h"

namespace nxstandin {

void faultInjectorC::failNext(std::string callName, int code, int count, int skip) {
    if (count <= 0) {
        return;
    }
    m_pending.push_back({std::move(callName), code, count, skip < 0 ? 0 : skip});
}

int faultInjectorC::take(const char* callName) {
    for (auto it = m_pending.begin(); it != m_pending.end(); ++it) {
        if (it->callName != callName) {
            continue;
        }
        if (it->skip > 0) {
            --it->skip;
            return 0;
        }
        int code = it->code;
        if (--it->count == 0) {
            m_pending.erase(it);
        }
        return code;
    }
    return 0;
}

} // namespace nxstandin
