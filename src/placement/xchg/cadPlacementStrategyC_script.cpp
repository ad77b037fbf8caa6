// The strategy's 19 script methods: each row converts the arguments, calls the strategy's
// operation and turns a non-zero status into the script error "Error in <method>" with the
// method as source and code 1. "Execute" passes no status on: its answer is the errors text.

#include "placement/xchg/cadPlacementStrategyC.h"

#include "link/resourceText.h"
#include "link/typedCalls.h"

#include "runtime/com/proxyExecuteExceptionC.h"
#include "runtime/com/proxyMethodStubT.h"

namespace KivoCadXchg {

namespace {

using strategyT = cadPlacementStrategyC;

[[noreturn]] void failMethod(const char* method) {
    throwExecuteError(mzComStringC("Error in ") + method, mzComStringC(method), 1);
}

void check(uint32_t status, const char* method) {
    if (status != 0) {
        failMethod(method);
    }
}

// A text operation's answer; the text starts empty, so a strategy that writes none answers "".
template <uint32_t (strategyT::*Operation)(mzComStringC&)>
mzComStringC textOf(strategyT& strategy, const char* errorMethod) {
    mzComStringC out;
    check((strategy.*Operation)(out), errorMethod);
    return out;
}

mzComStringC scriptGetInternalName(strategyT& s) {
    // The catalogue has always seen this method's failure reported as GetName's.
    return textOf<&strategyT::GetInternalName>(s, "GetName");
}

mzComStringC scriptGetName(strategyT& s) {
    return textOf<&strategyT::GetName>(s, "GetName");
}

mzComStringC scriptGetIconName(strategyT& s) {
    return textOf<&strategyT::GetIconName>(s, "GetIconName");
}

mzComStringC scriptGetIconPreviewName(strategyT& s) {
    return textOf<&strategyT::GetIconPreviewName>(s, "GetIconPreviewName");
}

// The description is the text before the first line feed, the user interaction the text after.
mzComStringC scriptGetDescription(strategyT& s) {
    const mzComStringC text = textOf<&strategyT::GetDescription>(s, "GetDescription");
    const int32_t lineFeed = text.indexOf(mzComStringC("\n"));
    return lineFeed < 0 ? text : text.left(lineFeed);
}

mzComStringC scriptGetUserInteraction(strategyT& s) {
    const mzComStringC text = textOf<&strategyT::GetDescription>(s, "GetDescription");
    const int32_t lineFeed = text.indexOf(mzComStringC("\n"));
    return lineFeed < 0 ? mzComStringC() : text.mid(lineFeed + 1);
}

int32_t scriptGetDoExecuteImmediate(strategyT& s) {
    int32_t out = 0;
    check(s.GetDoExecuteImmediate(out), "GetDoExecuteImmediate");
    return out;
}

int32_t scriptGetCanExecuteRepeated(strategyT& s) {
    int32_t out = 0;
    check(s.GetCanExecuteRepeated(out), "GetCanExecuteRepeated");
    return out;
}

int32_t scriptSupports(strategyT& s, mzIDispatchC placementObject) {
    cadPlacementC placement(placementObject);
    bool out = false;
    check(s.Supports(placement, out), "Supports");
    return out ? 1 : 0;
}

// The text the dialog gets for a failed execution that wrote no error: the translation of the
// generic placement error with the strategy's name in its "%1" (or appended in parentheses).
mzComStringC genericExecuteError(strategyT& s) {
    mzComStringC name;
    try {
        (void)s.GetName(name);
    } catch (...) {
        name = mzComStringC(); // the text goes out without the name
    }
    const mzComStringC text = KivoCadComm::translateResourceText(mzComStringC("Msg_placement_014"));
    if (text.indexOf(mzComStringC("%1")) >= 0) {
        return text.arg(name);
    }
    return name.isEmpty() ? text : text + " (" + name + ")";
}

mzComStringC scriptExecute(strategyT& s, mzIDispatchC placementObject) {
    cadPlacementC placement(placementObject);
    mzComStringC errors;
    uint32_t status = 0;
    try {
        status = s.Execute(placement, errors);
    } catch (...) {
        failMethod("Execute");
    }
    // A failure without a text would read as success in the dialog, so it gets the generic
    // placement error instead of the empty text (see the folder's README).
    if (status != 0 && errors.isEmpty()) {
        errors = genericExecuteError(s);
    }
    return errors;
}

int32_t scriptEndExecute(strategyT& s) {
    check(s.EndExecute(), "EndExecute");
    return 1;
}

int32_t scriptPrepareExecute(strategyT& s) {
    bool out = false;
    check(s.PrepareExecute(out), "PrepareExecute");
    return out ? 1 : 0;
}

// The option rows examine no status.
int32_t scriptHasOption(strategyT& s, mzComStringC name) {
    bool out = false;
    (void)s.HasOption(name, out);
    return out ? 1 : 0;
}

int32_t scriptClearOptions(strategyT& s) {
    (void)s.ClearOptions();
    return 1;
}

mzComVariantC scriptGetOption(strategyT& s, mzComStringC name) {
    mzComVariantC out;
    (void)s.GetOption(name, out);
    return out;
}

int32_t scriptSetOption(strategyT& s, mzComStringC name, mzComVariantC value) {
    (void)s.SetOption(name, value);
    return 1;
}

int32_t scriptHasPreselections(strategyT& s) {
    return s.getPreselectionCount();
}

strategyT& strategyOf(void* object) {
    return *static_cast<strategyT*>(static_cast<proxyObjectC*>(object));
}

// A new array with a copy of every preselection, in order.
void getPreselectionsStub(void* object, proxyAutoParaListC& /*arguments*/,
                          proxyAutoTypeCastC& result, proxySignature* signature, bool /*relaxed*/) {
    *signature = proxySignatureOf<mzComVariantArrayC>();
    if (object == nullptr) {
        return;
    }
    const mzComVariantArrayC& held = strategyOf(object).preselections();
    mzComVariantArrayC copy;
    for (int32_t i = 0; i < held.count(); ++i) {
        (void)copy.append(held[i]);
    }
    KivoCadComm::setArrayResult(result, copy);
}

// Anything but an array raises the type-cast error and keeps the old preselections.
void setPreselectionsStub(void* object, proxyAutoParaListC& arguments, proxyAutoTypeCastC& result,
                          proxySignature* signature, bool relaxed) {
    *signature = proxySignatureOf<int32_t, mzComVariantArrayC>();
    if (object == nullptr) {
        return;
    }
    strategyOf(object).setPreselections(KivoCadComm::argumentAsArray(arguments.at(0), !relaxed));
    result.m_value.setInt(1);
}

} // namespace

const proxyClassInfo* cadPlacementStrategyC::staticClassInfo() {
    // clang-format off
    static const proxyMethodEntry kMethods[] = {
        proxyMethod<&scriptGetInternalName>       ("GetInternalName"),
        proxyMethod<&scriptGetName>               ("GetName"),
        proxyMethod<&scriptGetIconName>           ("GetIconName"),
        proxyMethod<&scriptGetIconPreviewName>    ("GetIconPreviewName"),
        proxyMethod<&scriptGetDescription>        ("GetDescription"),
        proxyMethod<&scriptGetUserInteraction>    ("GetUserInteraction"),
        proxyMethod<&scriptGetDoExecuteImmediate> ("GetDoExecuteImmediate"),
        proxyMethod<&scriptGetCanExecuteRepeated> ("GetCanExecuteRepeated"),
        proxyMethod<&scriptSupports>              ("Supports"),
        proxyMethod<&scriptExecute>               ("Execute"),
        proxyMethod<&scriptEndExecute>            ("EndExecute"),
        proxyMethod<&scriptPrepareExecute>        ("PrepareExecute"),
        proxyMethod<&scriptHasOption>             ("HasOption"),
        proxyMethod<&scriptClearOptions>          ("ClearOptions"),
        proxyMethod<&scriptGetOption>             ("GetOption"),
        proxyMethod<&scriptSetOption>             ("SetOption"),
        proxyMethod<&scriptHasPreselections>      ("HasPreselections"),
        {"GetPreselections", kProxyCall, 0, &getPreselectionsStub},
        {"SetPreselections", kProxyCall, 1, &setPreselectionsStub},
        proxyMethodEnd(),
    };
    // clang-format on
    static const proxyClassInfo record =
        proxyClassRecord("cadPlacementStrategyC", proxyParents<proxyObjectC>(), kMethods);
    return &record;
}

} // namespace KivoCadXchg
