// The state behind "iface.xchgservice": the hooks tests registered and the runs of hooks.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "kivocat/TestControl.h"

namespace kivocat::internal {

struct hookStateS {
    std::map<std::u16string, testctl::hookHandlerT> m_handlers;
    std::map<std::u16string, errorS> m_failures;
    std::vector<testctl::hookRunS> m_runs;
    bool m_seamlessOpen = false;
};
hookStateS& hookState();

objectRefC makeExchangeService();

} // namespace kivocat::internal
