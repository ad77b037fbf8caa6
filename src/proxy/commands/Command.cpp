// The NX command base: construction, class record and identities, parameter and result access.

#include "proxy/commands/Command.h"

#include "runtime/com/proxyAutoRegisterT.h"
#include "runtime/com/proxyMethodStubT.h"

namespace KivoCadProxies::UGNX {

// Gives concrete commands their name, declared parameter and result names, script class record and
// access to values by name. Both constructors end in the span form, which declares the names
// before a derived constructor's body runs. This one only views the lists during the call, and the
// spans are not stored.
Command::Command(const char16_t* name, std::initializer_list<const char16_t*> parameters,
                 std::initializer_list<const char16_t*> results)
    : Command(name, std::span<const char16_t* const>(parameters.begin(), parameters.size()),
              std::span<const char16_t* const>(results.begin(), results.size())) {}

Command::Command(const char16_t* name, std::span<const char16_t* const> parameters,
                 std::span<const char16_t* const> results) {
    (void)SetName(mzComStringC(name));
    for (const char16_t* parameterName : parameters) {
        (void)AddParameterName(mzComStringC(parameterName));
    }
    for (const char16_t* resultName : results) {
        (void)AddResultName(mzComStringC(resultName));
    }
}

const proxyClassInfo* Command::staticClassInfo() {
    // Holds just the end marker, as the class adds no methods; static, like the record built from
    // it, so the returned pointer stays valid.
    static const proxyMethodEntry kMethods[] = {
        proxyMethodEnd(),
    };
    static const proxyClassInfo record =
        proxyClassRecord("Command", proxyParents<cadCommandC>(), kMethods);
    return &record;
}

uint32_t Command::QueryInterface(const mzIIDS& iid, mzComCellS& out) {
    if (iid == proxyClassIdentity<Command>()) {
        mzComCellAssign(out, static_cast<mzIDispatch*>(this));
        return 0;
    }
    // Identities other than the class's own are left to the base.
    return cadCommandImplT::QueryInterface(iid, out);
}

mzComVariantC Command::parameter(const char16_t* name) {
    return GetParameter(mzComStringC(name));
}

mzComStringC Command::textParameter(const char16_t* name) {
    // Starts empty and the read's status is dropped, so a value without text and an empty text
    // look alike to the caller.
    mzComStringC text;
    (void)parameter(name).getString(&text);
    return text;
}

void Command::setResult(const char16_t* name, const mzComVariantC& value) {
    (void)SetResult(mzComStringC(name), value);
}

void makeCommandLoadObjects() {
    // A function-local static, so repeated calls register the class once.
    static const proxyAutoRegisterT<Command> registrar;
    (void)registrar;
}

} // namespace KivoCadProxies::UGNX
