// A script class built into the test plug-in: created through the engine by its alias, it
// answers the thread its calls run on, so a host can see where a call from a worker went.
#pragma once

#include "runtime/com/proxyObjectC.h"

#include <cstdint>

/// Class "threadProbeC", alias "Test.ThreadProbe": "Where" answers the id of the thread the
/// call runs on. Bound to its creator thread like every script object; registered with the
/// proxy factory by a registrar the test plug-in makes while it loads.
class threadProbeC : public proxyObjectC {
public:
    static const proxyClassInfo* staticClassInfo();
    const proxyClassInfo* classInfo() const override { return staticClassInfo(); }

    int32_t where();
};
