// The test script classes (see scriptTestClasses.h): their methods, method tables, records
// and registrars.

#include "scriptTestClasses.h"

#include <stdexcept>

#include "os/osThread.h"
#include "runtime/com/mzComErrorC.h"
#include "runtime/com/mzComExceptionC.h"
#include "runtime/com/proxyAutoRegisterT.h"
#include "runtime/com/proxyExecuteExceptionC.h"
#include "runtime/com/proxyFactoryC.h"
#include "runtime/com/proxyMethodStubT.h"

namespace scriptTestClasses {

// ---- cadObjectC --------------------------------------------------------------------------------

int32_t cadObjectTestC::addAttribute4(const mzComStringC&, const mzComStringC&, const mzComStringC&,
                                      int32_t) {
    // The answer is the number of arguments of the row, so a test can tell which "AddAttribute"
    // overload ran.
    return 4;
}

int32_t cadObjectTestC::addAttribute5(const mzComStringC&, const mzComStringC&, const mzComStringC&,
                                      int32_t, int32_t) {
    return 5;
}

int32_t cadObjectTestC::sum(proxyAutoParaListC& arguments) {
    // An empty list gives 0, as the loop does not run.
    int32_t total = 0;
    for (int32_t i = 0; i < arguments.count(); ++i) {
        total += variantArgToInt(arguments.at(i), false);
    }
    return total;
}

int32_t cadObjectTestC::fail(int32_t code) {
    // This call leaves by an exception, which is why no return follows.
    throwExecuteError(mzComStringC("DSP Exception"), mzComStringC("Scripting"), code);
}

int32_t cadObjectTestC::failWithError(int32_t code) {
    mzComPtrT<mzIException> error;
    // The error object is built first and then travels inside the exception together with the
    // code, unlike fail, which passes plain texts.
    makeException(error, u"Inner", u"given error");
    throwExecuteComError(error, code);
}

int32_t cadObjectTestC::failOther() {
    // Deliberately a type outside the script error classes, for the path that handles exceptions
    // of foreign types.
    throw std::runtime_error("not a script error");
}

int32_t cadObjectTestC::failWithPointer() {
    mzComPtrT<mzIException> error;
    makeException(error, u"Thrown", u"error pointer");
    // Thrown by value: the exception holds its own counted pointer, so the error object outlives
    // the local variable during unwinding.
    throw error;
}

int32_t cadObjectTestC::failWithComMessage(const mzComStringC& message) {
    throw mzComErrorC(message);
}

int32_t cadObjectTestC::failWithComError(const mzComStringC& message,
                                         const mzComStringC& description,
                                         const mzComStringC& source) {
    throw mzComErrorC(message, description, source);
}

int32_t cadObjectTestC::threadId() {
    // The id is kept unsigned in m_lastThread for the test to compare, while the caller gets the
    // same value as a signed int, which is negative for ids above 2147483647.
    m_lastThread = osCurrentThreadId();
    return static_cast<int32_t>(m_lastThread.load());
}

// The table and the record are function statics: they are built once, on the first call, even when
// threads race, and each call answers the same address. The order of rows with the same name
// matters, since the first one that fits wins within a pass. "Pick" needs its int row before its
// text row for the tests to show that strict matching goes first.
const proxyClassInfo* cadObjectTestC::staticClassInfo() {
    using C = cadObjectTestC;
    // clang-format off
    static const proxyMethodEntry kMethods[] = {
        proxyMethod<&C::name>          ("GetName",         kProxyCall | kProxyGet),
        proxyMethod<&C::setName>       ("Name",            kProxyPut),
        proxyMethod<&C::addAttribute4> ("AddAttribute"),
        proxyMethod<&C::addAttribute5> ("AddAttribute"),
        proxyMethod<&C::pickInt>       ("Pick"),
        proxyMethod<&C::pickText>      ("Pick"),
        proxyMethod<&C::pickInt>       ("Convert"),
        proxyMethod<&C::pickArray>     ("Convert"),
        proxyMethod<&C::sum>           ("Sum"),
        proxyMethod<&C::kindOf>        ("KindOf"),
        proxyMethod<&C::scale>         ("Scale"),
        proxyMethod<&C::fail>          ("Fail"),
        proxyMethod<&C::failWithError> ("FailWithError"),
        proxyMethod<&C::failOther>     ("FailOther"),
        proxyMethod<&C::failWithPointer>("FailWithPointer"),
        proxyMethod<&C::failWithComMessage>("FailWithComMessage"),
        proxyMethod<&C::failWithComError>("FailWithComError"),
        proxyMethod<&C::threadId>      ("ThreadId"),
        proxyMethodEnd(),
    };
    // clang-format on
    static const proxyClassInfo record =
        proxyClassRecord("cadObjectC", proxyParents<proxyObjectC>(), kMethods);
    return &record;
}

// ---- cadPartC ----------------------------------------------------------------------------------

const proxyClassInfo* cadPartTestC::staticClassInfo() {
    using C = cadPartTestC;
    // clang-format off
    static const proxyMethodEntry kMethods[] = {
        proxyMethod<&C::partName> ("GetName", kProxyCall | kProxyGet),
        proxyMethod<&C::mass>     ("Mass",    kProxyGet),
        proxyMethodEnd(),
    };
    // clang-format on
    static const proxyClassInfo record =
        proxyClassRecord("cadPartC", proxyParents<cadObjectTestC>(), kMethods);
    // Naming cadObjectTestC as the parent is what makes rows such as "Pick" reachable on a part.
    // The C++ base class alone does not put them in this table.
    return &record;
}

// ---- threadTestC -------------------------------------------------------------------------------

int32_t threadTestC::where() {
    // Kept apart from m_anywhereThread, so a test can call both methods on one object and compare
    // where each of them ran.
    m_whereThread = osCurrentThreadId();
    return static_cast<int32_t>(m_whereThread.load());
}

int32_t threadTestC::anywhere() {
    // Records and answers the thread as where does. The difference lies in the row, whose
    // kProxyAnyThread flag also makes threadAffinity answer 0 for the whole object.
    m_anywhereThread = osCurrentThreadId();
    return static_cast<int32_t>(m_anywhereThread.load());
}

void threadTestC::notify(int32_t value) {
    // Adds the values and not the number of calls: notifying 3 and then 4 leaves 7.
    m_notified += value;
}

const proxyClassInfo* threadTestC::staticClassInfo() {
    using C = threadTestC;
    // clang-format off
    static const proxyMethodEntry kMethods[] = {
        proxyMethod<&C::where>    ("Where"),
        proxyMethod<&C::anywhere> ("Anywhere", kProxyCall | kProxyAnyThread),
        proxyMethod<&C::notify>   ("Notify",   kProxyCall | kProxyNoWait),
        proxyMethodEnd(),
    };
    // clang-format on
    static const proxyClassInfo record =
        proxyClassRecord("threadTestC", proxyParents<proxyObjectC>(), kMethods);
    return &record;
}

// ---- valueHolderC and containerC ---------------------------------------------------------------

mzComStringC valueHolderTestC::calledWith(const mzComStringC& argument) {
    return mzComStringC("called with ") + argument;
}

// The three rows share one name, so kind and argument count decide between them. A get, or a call
// without arguments, reaches value, a put reaches setValue, and a call with one argument reaches
// calledWith.
const proxyClassInfo* valueHolderTestC::staticClassInfo() {
    using C = valueHolderTestC;
    // clang-format off
    static const proxyMethodEntry kMethods[] = {
        proxyMethod<&C::value>      ("", kProxyCall | kProxyGet),
        proxyMethod<&C::setValue>   ("", kProxyPut),
        proxyMethod<&C::calledWith> ("", kProxyCall),
        proxyMethodEnd(),
    };
    // clang-format on
    static const proxyClassInfo record =
        proxyClassRecord("valueHolderC", proxyParents<proxyObjectC>(), kMethods);
    return &record;
}

// Three separate holders, so a test can tell by identity or by value which one was answered. The
// counted members keep them alive as long as the container.
containerTestC::containerTestC()
    : m_child(new valueHolderTestC), m_itemA(new valueHolderTestC), m_itemB(new valueHolderTestC) {}

mzIDispatchC containerTestC::item(const mzComStringC& key) {
    if (key == mzComStringC("a")) {
        return m_itemA;
    }
    if (key == mzComStringC("b")) {
        return m_itemB;
    }
    // Reached for any key other than the two above. The caller gets error code 1 and no item.
    throwExecuteError(mzComStringC("no such item"), mzComStringC("containerC"), 1);
}

const proxyClassInfo* containerTestC::staticClassInfo() {
    using C = containerTestC;
    // clang-format off
    static const proxyMethodEntry kMethods[] = {
        proxyMethod<&C::child> ("Child", kProxyGet),
        proxyMethod<&C::item>  ("Item"),
        proxyMethodEnd(),
    };
    // clang-format on
    static const proxyClassInfo record =
        proxyClassRecord("containerC", proxyParents<proxyObjectC>(), kMethods);
    return &record;
}

// ---- classes with aliases ----------------------------------------------------------------------

std::atomic<int32_t> singleTestC::s_created{0};
// Raised by the constructor and not lowered on destruction, so it counts creations and not living
// objects. It runs on for the whole process, so compare it with a value taken earlier.
std::atomic<int32_t> creatableTestC::s_created{0};

const proxyClassInfo* singleTestC::staticClassInfo() {
    // The class adds no methods, but its table still needs the end row.
    static const proxyMethodEntry kMethods[] = {proxyMethodEnd()};
    static const proxyClassInfo record =
        proxyClassRecord("singleTestC", proxyParents<proxyObjectC>(), kMethods, "Test.Single",
                         kProxySingleInstance, &proxyCreatorOf<singleTestC>);
    return &record;
}

// Differs from singleTestC in passing no flags, so the factory is not told to keep a single
// instance.
const proxyClassInfo* creatableTestC::staticClassInfo() {
    static const proxyMethodEntry kMethods[] = {proxyMethodEnd()};
    static const proxyClassInfo record =
        proxyClassRecord("creatableTestC", proxyParents<proxyObjectC>(), kMethods, "Test.Creatable",
                         0, &proxyCreatorOf<creatableTestC>);
    return &record;
}

std::atomic<int32_t> flakySingleTestC::s_refusals{0};

namespace {

// Creator used in place of proxyCreatorOf. With s_refusals set to 2, the first two calls answer
// null and bring it to 0, and the third creates the object.
proxyObjectC* createFlakySingle() {
    if (flakySingleTestC::s_refusals > 0) {
        --flakySingleTestC::s_refusals;
        return nullptr;
    }
    return new flakySingleTestC;
}

} // namespace

const proxyClassInfo* flakySingleTestC::staticClassInfo() {
    static const proxyMethodEntry kMethods[] = {proxyMethodEnd()};
    static const proxyClassInfo record =
        proxyClassRecord("flakySingleTestC", proxyParents<proxyObjectC>(), kMethods,
                         "Test.FlakySingle", kProxySingleInstance, &createFlakySingle);
    return &record;
}

// Registered when a test starts the server (and at once when one runs already).
const proxyAutoRegisterT<cadPartTestC> g_cadPartRegistrar;
// These objects register during static initialisation, so a test need not name the classes itself.
const proxyAutoRegisterT<singleTestC> g_singleRegistrar;
const proxyAutoRegisterT<creatableTestC> g_creatableRegistrar;
const proxyAutoRegisterT<flakySingleTestC> g_flakySingleRegistrar;

// Adds the classes without a registrar, such as cadObjectTestC and threadTestC. Some listed
// classes have a registrar too, so the factory may be given the same record twice. A new test
// class must be added to this list by hand. Call it only once instance() yields a factory, because
// the pointer is used directly.
void registerAll() {
    proxyFactoryC* factory = proxyFactoryC::instance();
    for (const proxyClassInfo* record :
         {cadObjectTestC::staticClassInfo(), cadPartTestC::staticClassInfo(),
          threadTestC::staticClassInfo(), valueHolderTestC::staticClassInfo(),
          containerTestC::staticClassInfo(), singleTestC::staticClassInfo(),
          creatableTestC::staticClassInfo()}) {
        factory->registerClass(record);
    }
}

callS callByName(proxyObjectC& object, const char* name, uint32_t flags,
                 const mzComVariantArrayC& arguments) {
    // Each call starts with an empty result and error cell, so nothing from an earlier call can
    // show up in a check.
    callS call{0, mzComVariantC(), {}};
    // The code is the return value, while the result and the error are filled in through
    // references.
    call.m_code =
        object.invokeByName(mzComStringC(name), flags, arguments, call.m_result, call.m_error);
    return call;
}

} // namespace scriptTestClasses
