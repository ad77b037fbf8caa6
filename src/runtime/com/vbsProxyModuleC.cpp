// Script modules: the records of the two module classes, the module and symbol-table tear-offs
// of vbsProxyModuleC, and bound members that perform one member of their target by any name.

#include "runtime/com/vbsProxyModuleC.h"

#include "runtime/com/internal/proxyObjectCPrivate.h"
#include "runtime/com/mzComBaseC.h"
#include "runtime/com/mzComTearOffIfaceT.h"
#include "runtime/com/mzIDispatchC.h"

namespace {

// A member bound to its target: every call, whatever its name, performs the stored member.
class proxyTargetS final : public mzComBaseC, public mzIDispatch {
public:
    proxyTargetS(const mzComStringC& member, const mzComPtrT<mzIDispatch>& target)
        : m_member(member), m_target(target) {}

    uint32_t QueryInterface(const mzIIDS& iid, mzComCellS& out) override {
        if (iid == mzComIIDs::mzIDispatch) {
            mzComCellAssign(out, static_cast<mzIDispatch*>(this));
            return 0;
        }
        return mzComBaseC::QueryInterface(iid, out);
    }
    uint32_t AddRef() override { return mzComBaseC::AddRef(); }
    uint32_t Release() override { return mzComBaseC::Release(); }
    uint32_t invokeByName(const mzComStringC& /*name*/, uint32_t flags,
                          const mzComVariantArrayC& arguments, mzComVariantC& result,
                          mzComCellS& error) override {
        return m_target.isValid()
                   ? m_target->invokeByName(m_member, flags, arguments, result, error)
                   : 1;
    }

private:
    mzComStringC m_member;
    mzComPtrT<mzIDispatch> m_target;
};

class moduleTargetC final : public mzComTearOffIfaceT<mzScriptModulI, vbsProxyModuleC> {
public:
    using mzComTearOffIfaceT::mzComTearOffIfaceT;

    uint32_t invokeByName(const mzComStringC& name, uint32_t flags,
                          const mzComVariantArrayC& arguments, mzComVariantC& result,
                          mzComCellS& error) override {
        return owner()->invokeByName(name, flags, arguments, result, error);
    }
    uint32_t moduleOperation1(void* first, void* second) override {
        return owner()->moduleOperation1(first, second);
    }
    uint32_t moduleOperation2(void* first, void* second) override {
        return owner()->moduleOperation2(first, second);
    }
    uint32_t moduleOperation3(void* first, void* second) override {
        return owner()->moduleOperation3(first, second);
    }
    uint32_t symbolTable(mzComCellS& out) override {
        (void)owner()->QueryInterface(mzComIIDs::mzScriptSymbolTableI, out);
        return 0;
    }
    uint32_t emptiedOperation(mzComCellS& out) override {
        mzComCellReset(out);
        return 1;
    }
    uint32_t reserved1() override { return 1; }
    uint32_t reserved2() override { return 1; }
    uint32_t reserved3() override { return 1; }
    uint32_t reserved4() override { return 1; }
};

class tableTargetC final : public mzComTearOffIfaceT<mzScriptSymbolTableI, vbsProxyModuleC> {
public:
    using mzComTearOffIfaceT::mzComTearOffIfaceT;

    uint32_t reserved1() override { return 1; }
    uint32_t findSymbol(const void* /*unused*/, const mzComStringC& name, const void* /*unused2*/,
                        mzComCellS& out) override {
        return owner()->findSymbol(name, out);
    }
    uint32_t reserved2() override { return 1; }
    uint32_t reserved3() override { return 1; }
    uint32_t reserved4() override { return 1; }
};

const proxyMethodEntry kNoMethods[] = {{nullptr, 0, 0, nullptr}};

} // namespace

const proxyClassInfo* cppProxyModuleC::staticClassInfo() {
    static const proxyClassInfo record =
        proxyClassRecord("cppProxyModuleC", proxyParents<proxyObjectC>(), kNoMethods);
    return &record;
}

const proxyClassInfo* vbsProxyModuleC::staticClassInfo() {
    static const proxyClassInfo record =
        proxyClassRecord("vbsProxyModuleC", proxyParents<proxyObjectC>(), kNoMethods);
    return &record;
}

uint32_t vbsProxyModuleC::QueryInterface(const mzIIDS& iid, mzComCellS& out) {
    if (iid == mzComIIDs::mzScriptModulI) {
        return mzComHandOutTearOff<moduleTargetC>(this, out);
    }
    if (iid == mzComIIDs::mzScriptSymbolTableI) {
        return mzComHandOutTearOff<tableTargetC>(this, out);
    }
    return proxyObjectC::QueryInterface(iid, out);
}

uint32_t vbsProxyModuleC::moduleOperation1(void* /*first*/, void* /*second*/) {
    return 1;
}

uint32_t vbsProxyModuleC::moduleOperation2(void* /*first*/, void* /*second*/) {
    return 1;
}

uint32_t vbsProxyModuleC::moduleOperation3(void* /*first*/, void* /*second*/) {
    return 1;
}

uint32_t vbsProxyModuleC::findSymbol(const mzComStringC& name, mzComCellS& out) {
    const proxyMemberNameC member(name);
    proxyObjectCPrivate& self = privatePart();
    const proxyClassInfo* record = classInfo();
    if (!self.hasRow(record, member, kProxyCall) && !self.hasRow(record, member, kProxyPut) &&
        !self.hasRow(record, member, kProxyGet)) {
        return 1;
    }
    mzComPtrT<mzIDispatch> target;
    (void)outerObject()->QueryInterface(mzComIIDs::mzIDispatch, target);
    auto* bound = new proxyTargetS(name, target);
    mzComCellAssign(out, static_cast<mzIDispatch*>(bound));
    return 0;
}
