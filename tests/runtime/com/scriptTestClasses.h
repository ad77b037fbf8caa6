// Script classes for the tests of script-visible objects, each declared as later classes are:
// a class derived from proxyObjectC (or another script class), its record built from a method
// table of one row per method, and a registrar. They record what their methods were called
// with and on which thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "runtime/com/mzComStringC.h"
#include "runtime/com/mzComVariantArrayC.h"
#include "runtime/com/mzComVariantC.h"
#include "runtime/com/mzIDispatchC.h"
#include "runtime/com/proxyAutoParaListC.h"
#include "runtime/com/proxyAutoTypeCastC.h"
#include "runtime/com/proxyObjectC.h"

namespace scriptTestClasses {

/// Class "cadObjectC": a name, overloads by count ("AddAttribute" with 4 and 5 arguments) and
/// by type ("Pick" with an int or a text, "Convert" with an int or an array; each answers the
/// type it took), a row taking the whole list, one taking an argument unconverted, and methods
/// that fail in each way a method can.
class cadObjectTestC : public proxyObjectC {
public:
    static const proxyClassInfo* staticClassInfo();
    const proxyClassInfo* classInfo() const override { return staticClassInfo(); }

    mzComStringC name() { return m_name; }
    void setName(const mzComStringC& name) { m_name = name; }
    int32_t addAttribute4(const mzComStringC&, const mzComStringC&, const mzComStringC&, int32_t);
    int32_t addAttribute5(const mzComStringC&, const mzComStringC&, const mzComStringC&, int32_t,
                          int32_t);
    mzComStringC pickInt(int32_t) { return mzComStringC("int"); }
    mzComStringC pickText(const mzComStringC&) { return mzComStringC("string"); }
    mzComStringC pickArray(const mzComVariantArrayC&) { return mzComStringC("array"); }
    int32_t sum(proxyAutoParaListC& arguments);
    mzComStringC kindOf(proxyAutoTypeCastC& argument) { return argument.m_value.typeName(); }
    double scale(int32_t factor, double value) { return factor * value; }
    /// Throws proxyExecuteExceptionC("DSP Exception", "Scripting", code).
    int32_t fail(int32_t code);
    /// Throws proxyExecuteComExceptionC of a new error ("Inner", "given error").
    int32_t failWithError(int32_t code);
    /// Throws a standard exception.
    int32_t failOther();
    /// Throws a counted error pointer ("Thrown", "error pointer").
    int32_t failWithPointer();
    /// Throw a component call error without and with error information.
    int32_t failWithComMessage(const mzComStringC& message);
    int32_t failWithComError(const mzComStringC& message, const mzComStringC& description,
                             const mzComStringC& source);
    /// The thread the call runs on.
    int32_t threadId();

    /// The thread of the last call of threadId (0 before).
    std::atomic<uint32_t> m_lastThread{0};

private:
    mzComStringC m_name{"object"};
};

/// Class "cadPartC" with parent "cadObjectC": its own "GetName" (answering "part") comes
/// before the parent's; "Mass" is its own property.
class cadPartTestC : public cadObjectTestC {
public:
    static const proxyClassInfo* staticClassInfo();
    const proxyClassInfo* classInfo() const override { return staticClassInfo(); }

    mzComStringC partName() { return mzComStringC("part"); }
    double mass() { return 2.5; }
};

/// Class "threadTestC": "Where" (the thread it runs on), "Anywhere" (a row that runs on any
/// thread without the lock; it answers whether the owner lock was free), "Notify" (a row whose
/// marshalled calls do not wait; it counts its calls).
class threadTestC : public proxyObjectC {
public:
    static const proxyClassInfo* staticClassInfo();
    const proxyClassInfo* classInfo() const override { return staticClassInfo(); }

    int32_t where();
    int32_t anywhere();
    void notify(int32_t value);

    std::atomic<uint32_t> m_whereThread{0};
    std::atomic<uint32_t> m_anywhereThread{0};
    std::atomic<int32_t> m_notified{0};
};

/// Class "valueHolderC": a default member (call, get, put) holding one value; called with one
/// argument it answers "called with " and the argument's text.
class valueHolderTestC : public proxyObjectC {
public:
    static const proxyClassInfo* staticClassInfo();
    const proxyClassInfo* classInfo() const override { return staticClassInfo(); }

    mzComVariantC value() { return m_value; }
    void setValue(const mzComVariantC& value) { m_value = value; }
    mzComStringC calledWith(const mzComStringC& argument);

    mzComVariantC m_value{0};
};

/// Class "containerC": "Child" (a property get answering its holder), "Item" (a method taking a
/// key and answering the holder of that key; two keys "a" and "b").
class containerTestC : public proxyObjectC {
public:
    containerTestC();
    static const proxyClassInfo* staticClassInfo();
    const proxyClassInfo* classInfo() const override { return staticClassInfo(); }

    mzIDispatchC child() { return m_child; }
    mzIDispatchC item(const mzComStringC& key);

    mzIDispatchC m_child;
    mzIDispatchC m_itemA;
    mzIDispatchC m_itemB;
};

/// Classes with aliases for creation by the class factory: "singleTestC" (alias "Test.Single",
/// a single instance) and "creatableTestC" (alias "Test.Creatable"). Each counts its
/// creations.
class singleTestC : public proxyObjectC {
public:
    singleTestC() { ++s_created; }
    static const proxyClassInfo* staticClassInfo();
    const proxyClassInfo* classInfo() const override { return staticClassInfo(); }
    static std::atomic<int32_t> s_created;
};

class creatableTestC : public proxyObjectC {
public:
    creatableTestC() { ++s_created; }
    static const proxyClassInfo* staticClassInfo();
    const proxyClassInfo* classInfo() const override { return staticClassInfo(); }
    static std::atomic<int32_t> s_created;
};

/// A single instance (alias "Test.FlakySingle") whose creator yields nothing while
/// s_refusals is above 0, counting each refusal down.
class flakySingleTestC : public proxyObjectC {
public:
    static const proxyClassInfo* staticClassInfo();
    const proxyClassInfo* classInfo() const override { return staticClassInfo(); }
    static std::atomic<int32_t> s_refusals;
};

/// A post-call hook that counts its runs and deletions into the test's counters and succeeds
/// or fails as told.
class countingHookC : public proxyAutoPostCallHookC {
public:
    countingHookC(bool succeeds, int32_t& runs, int32_t& deletions)
        : m_succeeds(succeeds), m_runs(runs), m_deletions(deletions) {}
    ~countingHookC() override { ++m_deletions; }
    bool finish() override {
        ++m_runs;
        return m_succeeds;
    }

private:
    bool m_succeeds;
    int32_t& m_runs;
    int32_t& m_deletions;
};

/// Registers every class above with the proxy factory.
void registerAll();

/// A script object of class T held by a counted pointer for the length of a test.
template <class T> class heldC {
public:
    heldC() : m_object(new T), m_pointer(m_object) {}
    T& operator*() const { return *m_object; }
    T* operator->() const { return m_object; }

private:
    T* m_object;
    mzIDispatchC m_pointer;
};

/// What a call by name gave.
struct callS {
    uint32_t m_code;
    mzComVariantC m_result;
    mzComPtrT<mzIException> m_error;
};

/// object's invokeByName(name, flags, arguments) with a fresh result and error cell.
callS callByName(proxyObjectC& object, const char* name, uint32_t flags,
                 const mzComVariantArrayC& arguments);

} // namespace scriptTestClasses
