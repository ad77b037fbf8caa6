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
/// then put, then get rows) as bound members. It holds one script object of the engine, made
/// on first need, in which native code may run script code against the module's members.
///
/// Threads: the script object is made and read under the owner lock.
class vbsProxyModuleC : public proxyObjectC {
public:
    static const proxyClassInfo* staticClassInfo();
    const proxyClassInfo* classInfo() const override { return staticClassInfo(); }

    uint32_t QueryInterface(const mzIIDS& iid, mzComCellS& out) override;

    /// Makes the module's script object, an engine object of class "MZSCR.Script", and stores
    /// it; the two values of the script engine are not used here (a derived engine module may
    /// use them). 0 when stored, 1 when the engine made none (nothing is stored).
    virtual uint32_t moduleOperation1(void* first, void* second);
    /// Not offered by this module: 1.
    virtual uint32_t moduleOperation2(void* first, void* second);
    virtual uint32_t moduleOperation3(void* first, void* second);

    /// The bound member of name into out (mzIDispatch) and 0; 1 when the module's class has no
    /// row of that name for a call, a put or a get.
    uint32_t findSymbol(const mzComStringC& name, mzComCellS& out);

    /// When the module has no script object yet, makes one through moduleOperation1 (first,
    /// second). 0 when the module has one, else 1.
    uint32_t ensureScriptObject(void* first, void* second);
    /// The script object, or an empty pointer before ensureScriptObject made one.
    mzComPtrT<mzIUnknown> scriptObject();

    /// Runs source in the script object (made first when needed, with first and second): it
    /// is compiled with the option list {42}, its unit 0 gets the module's symbol table, loads
    /// and binds the code and runs with second. 0 when compiling, binding and the run succeeded,
    /// else 1. For native
    /// callers only: neither the module interface nor a call by name reaches it, so no script
    /// or remote client can have source text run.
    uint32_t runModuleCode(const char* source, void* first, void* second);

private:
    mzComPtrT<mzIUnknown> m_scriptObject;
};
