// Script modules: the records of the two module classes, the module and symbol-table tear-offs
// of vbsProxyModuleC, and bound members that perform one member of their target by any name.

#include "runtime/com/vbsProxyModuleC.h"

#include "runtime/com/internal/proxyObjectCPrivate.h"
#include "runtime/com/mzComBaseC.h"
#include "runtime/com/mzComEngine.h"
#include "runtime/com/mzComTearOffIfaceT.h"
#include "runtime/com/mzIDispatchC.h"

namespace {

// A member bound to its target: every call, whatever its name, performs the stored member.
class proxyTargetS final : public mzComBaseC, public mzIDispatch {
public:
    // An empty target is accepted here and shows only at the call, where invokeByName answers 1.
    proxyTargetS(const mzComStringC& member, const mzComPtrT<mzIDispatch>& target)
        : m_member(member), m_target(target) {}

    // The object has two bases, so the cast picks the mzIDispatch part, whose address the caller's
    // cell needs; all other identities go to mzComBaseC.
    uint32_t QueryInterface(const mzIIDS& iid, mzComCellS& out) override {
        if (iid == mzComIIDs::mzIDispatch) {
            mzComCellAssign(out, static_cast<mzIDispatch*>(this));
            return 0;
        }
        return mzComBaseC::QueryInterface(iid, out);
    }
    // AddRef and Release both forward to mzComBaseC, so references taken through the mzIDispatch
    // part count on the same object.
    uint32_t AddRef() override { return mzComBaseC::AddRef(); }
    uint32_t Release() override { return mzComBaseC::Release(); }
    // The caller's name is dropped and the stored one used, while flags, arguments, result and
    // error pass through. Bound to "width" and invoked as "x", it still performs "width" on the
    // target, and the flags decide between call, put and get.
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

// Carries the module interface for a vbsProxyModuleC that does not derive from it. The calls go
// through owner(), and since the three module operations are virtual there, a derived module's
// overrides are reached from here too.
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
    // The table is a second tear-off of the same module, obtained through the owner's virtual
    // QueryInterface. The query's own code is not passed on: the answer is 0 in every case.
    uint32_t symbolTable(mzComCellS& out) override {
        (void)owner()->QueryInterface(mzComIIDs::mzScriptSymbolTableI, out);
        return 0;
    }
    // The cell is emptied before the failure is answered, so the caller cannot go on with a
    // pointer left from earlier use.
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
    // Only the name decides the lookup; the two untyped pointers are ignored. The answer is the
    // module's own: 0 with a bound member in out, or 1.
    uint32_t findSymbol(const void* /*unused*/, const mzComStringC& name, const void* /*unused2*/,
                        mzComCellS& out) override {
        return owner()->findSymbol(name, out);
    }
    uint32_t reserved2() override { return 1; }
    uint32_t reserved3() override { return 1; }
    uint32_t reserved4() override { return 1; }
};

// Shared by both class records below; its one null row describes no method.
const proxyMethodEntry kNoMethods[] = {{nullptr, 0, 0, nullptr}};

// The engine class of a module's script object, and the option its code is compiled with.
constexpr const char* kScriptClass = "MZSCR.Script";
constexpr int32_t kCompileOption = 42;

} // namespace

// The record is built at the first call and keeps its address for the rest of the program, so
// callers may hold the pointer. The language makes this first initialisation happen once even when
// threads race for it.
const proxyClassInfo* cppProxyModuleC::staticClassInfo() {
    static const proxyClassInfo record =
        proxyClassRecord("cppProxyModuleC", proxyParents<proxyObjectC>(), kNoMethods);
    return &record;
}

// The parent is proxyObjectC, not cppProxyModuleC: the two module classes are siblings, and
// neither record inherits rows from the other.
const proxyClassInfo* vbsProxyModuleC::staticClassInfo() {
    static const proxyClassInfo record =
        proxyClassRecord("vbsProxyModuleC", proxyParents<proxyObjectC>(), kNoMethods);
    return &record;
}

// The module has no base of either interface type, so it cannot answer these two identities with a
// cast of itself and gives out forwarding objects instead.
uint32_t vbsProxyModuleC::QueryInterface(const mzIIDS& iid, mzComCellS& out) {
    if (iid == mzComIIDs::mzScriptModulI) {
        return mzComHandOutTearOff<moduleTargetC>(this, out);
    }
    if (iid == mzComIIDs::mzScriptSymbolTableI) {
        return mzComHandOutTearOff<tableTargetC>(this, out);
    }
    return proxyObjectC::QueryInterface(iid, out);
}

// The engine object is made before this function takes the lock, which then covers only the store.
// ensureScriptObject calls in with the lock already held, so the owner lock must be one the same
// thread can take twice. A direct second call replaces the stored object.
uint32_t vbsProxyModuleC::moduleOperation1(void* /*first*/, void* /*second*/) {
    mzComPtrT<mzIUnknown> made;
    // A success code with an empty pointer counts as failure too, and m_scriptObject then keeps
    // what it held.
    if (mzComCreateObject(kScriptClass, mzComIIDs::mzIUnknown, made) != 0 || !made.isValid()) {
        return 1;
    }
    const proxyLockGuard guard(this);
    m_scriptObject = made;
    return 0;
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
    // One row of any of the three kinds is enough: a name with only a put row still gets a bound
    // member. Nothing is invoked here; the kind matters when the bound member is called.
    if (!self.hasRow(record, member, kProxyCall) && !self.hasRow(record, member, kProxyPut) &&
        !self.hasRow(record, member, kProxyGet)) {
        return 1;
    }
    // Calls are bound to the outer object's dispatch interface rather than to this object
    // directly, so they enter where a caller of the whole object would.
    mzComPtrT<mzIDispatch> target;
    (void)outerObject()->QueryInterface(mzComIIDs::mzIDispatch, target);
    auto* bound = new proxyTargetS(name, target);
    mzComCellAssign(out, static_cast<mzIDispatch*>(bound));
    return 0;
}

// The lock spans both the test and the making, so two threads cannot each find the object missing
// and make one. The code of moduleOperation1 is not used; the stored pointer alone decides the
// answer.
uint32_t vbsProxyModuleC::ensureScriptObject(void* first, void* second) {
    const proxyLockGuard guard(this);
    if (!m_scriptObject.isValid()) {
        (void)moduleOperation1(first, second);
    }
    return m_scriptObject.isValid() ? 0 : 1;
}

// The pointer is copied under the lock and returned by value, so a later replacement of the member
// does not change what the caller holds.
mzComPtrT<mzIUnknown> vbsProxyModuleC::scriptObject() {
    const proxyLockGuard guard(this);
    return m_scriptObject;
}

// A null source is refused before any script object is made. The owner lock is held only inside
// ensureScriptObject and scriptObject, not across compile and run, so a long script does not block
// other threads that need it.
uint32_t vbsProxyModuleC::runModuleCode(const char* source, void* first, void* second) {
    if (source == nullptr || ensureScriptObject(first, second) != 0) {
        return 1;
    }
    const mzComPtrT<mzScriptCodeBagI> bag(scriptObject());
    if (!bag.isValid()) {
        return 1;
    }
    mzComVariantArrayC options;
    (void)options.append(mzComVariantC(kCompileOption));
    // compile fills all three values: code goes on to load and entry to bind, while handle is not
    // needed afterwards.
    uint64_t handle = 0;
    uint64_t code = 0;
    uint64_t entry = 0;
    if (bag->compile(&handle, source, options, &code, &entry) != 0) {
        return 1;
    }
    // Cells are plain holders that this function resets by hand, so each exit after this point
    // must first reset the cell it has filled.
    mzComCellS listCell;
    if (bag->units(listCell) != 0 || listCell.pointer == nullptr) {
        mzComCellReset(listCell);
        return 1;
    }
    auto* list = static_cast<mzScriptUnitListI*>(listCell.pointer);
    mzComCellS unitCell;
    // The answer is kept in found so that the list can be released in one place, before success
    // and failure part ways.
    const uint32_t found = list->unit(0, unitCell);
    mzComCellReset(listCell);
    if (found != 0 || unitCell.pointer == nullptr) {
        mzComCellReset(unitCell);
        return 1;
    }
    auto* unit = static_cast<mzScriptUnitI*>(unitCell.pointer);
    // The unit gets the table before load and bind, so the module's members can be looked up
    // through findSymbol by the time the code needs them.
    mzComPtrT<mzScriptSymbolTableI> table;
    (void)outerObject()->QueryInterface(mzComIIDs::mzScriptSymbolTableI, table);
    (void)unit->setSymbolTable(table.get());
    (void)unit->load(code);
    // A run that fails is reported as a failure, not as success.
    const uint32_t result = unit->bind(1, entry) == 0 && unit->run(second) == 0 ? 0 : 1;
    // The unit is released only after the run has ended, with its outcome already kept in result.
    mzComCellReset(unitCell);
    return result;
}
