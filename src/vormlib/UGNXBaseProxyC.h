// UGNXBaseProxyC, the NX layer of the application object the plug-in registers with the
// catalogue: the CAD system's name and version, and the Teamcenter object offered by name.
#pragma once

#include "link/cadApplicationProxyC.h"

#include "runtime/com/mzComStringC.h"
#include "runtime/com/mzIDispatchC.h"
#include "runtime/com/proxyClassInfo.h"

#include <cstdint>

/// A script class ("UGNXBaseProxyC", parent cadApplicationProxyC, no script methods of its
/// own) that the host's application class derives from; everything it does not override is the
/// base's. Heap only, reference counted; made once by the host, calls come on the thread the
/// catalogue's remoting engine chooses.
class UGNXBaseProxyC : public KivoCadComm::cadApplicationProxyC {
public:
    UGNXBaseProxyC();
    ~UGNXBaseProxyC() override;
    UGNXBaseProxyC(const UGNXBaseProxyC&) = delete;
    UGNXBaseProxyC& operator=(const UGNXBaseProxyC&) = delete;

    static const proxyClassInfo* staticClassInfo();
    const proxyClassInfo* classInfo() const override { return staticClassInfo(); }

    /// "iface.teamcenter" (any case): out := a new Teamcenter object (empty when it cannot be
    /// made), 0. Any other name: the base's answer.
    uint32_t getObject(const mzComStringC& name, mzIDispatchC& out) override;
    /// "UGNX", 0.
    uint32_t getCadName(mzComStringC& out) override;
    /// "1926", 0.
    uint32_t getCadVersion(mzComStringC& out) override;
};
