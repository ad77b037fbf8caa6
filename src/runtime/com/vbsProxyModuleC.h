// Script modules of native script objects: cppProxyModuleC and vbsProxyModuleC, whose module
// and symbol-table interfaces are tear-offs, and the bound members their symbol lookups hand out.
#pragma once

#include "runtime/com/proxyObjectC.h"

#include "kivocore/mzIScriptModule.h"

#include <cstdint>

/// A module object of native classes (record "cppProxyModuleC", no members of its own).
class cppProxyModuleC : public proxyObjectC {
public:
    static const proxyClassInfo* staticClassInfo();
    const proxyClassInfo* classInfo() const override { return staticClassInfo(); }
};

/// A script module (record "vbsProxyModuleC"): asked for "mzScriptModulI" or
/// "mzScriptSymbolTableI" it hands out a new tear-off each time; every other identity is
/// answered as by proxyObjectC. Its symbol table finds the members of its class records (call,
/// then put, then get rows) as bound members. The three module operations belong to the script
/// engine that derives from it; here they do nothing and answer 1.
class vbsProxyModuleC : public proxyObjectC {
public:
    static const proxyClassInfo* staticClassInfo();
    const proxyClassInfo* classInfo() const override { return staticClassInfo(); }

    uint32_t QueryInterface(const mzIIDS& iid, mzComCellS& out) override;

    virtual uint32_t moduleOperation1(void* first, void* second);
    virtual uint32_t moduleOperation2(void* first, void* second);
    virtual uint32_t moduleOperation3(void* first, void* second);

    /// The bound member of name into out (mzIDispatch) and 0; 1 when the module's class has no
    /// row of that name for a call, a put or a get.
    uint32_t findSymbol(const mzComStringC& name, mzComCellS& out);
};
