// The native test objects, the test interface's record, the fixture and the views.

#include "proxyTestObjects.h"

#include "proxies/proxiesLoadStep.h"

#include "runtime/com/mzComEngine.h"
#include "runtime/com/proxyMethodStubT.h"

#include "kivocat/Journal.h"
#include "kivocat/TestControl.h"

#ifndef VORMNX_CATALOGUE_DATA
#error "VORMNX_CATALOGUE_DATA names the catalogue's data folder"
#endif

namespace proxiesTest {

// Both statics are built on the first call and the same record is returned from then on. The table
// must be declared before the record that refers to it. Row order matters: the int row of "Take"
// has to stay ahead of the text row, and the table must end with proxyMethodEnd().
const proxyClassInfo* cadProbeC::staticClassInfo() {
    // clang-format off
    static const proxyMethodEntry kMethods[] = {
        proxyMethod<&cadProbeC::probeName>("GetName"),
        proxyMethod<&cadProbeC::join2>    ("Join"),
        proxyMethod<&cadProbeC::join3>    ("Join"),
        proxyMethod<&cadProbeC::takeInt>  ("Take"),
        proxyMethod<&cadProbeC::takeText> ("Take"),
        proxyMethod<&cadProbeC::twice>    ("Twice"),
        proxyMethod<&cadProbeC::fail>     ("Fail"),
        proxyMethod<&cadProbeC::nameOf>   ("NameOf"),
        proxyMethodEnd(),
    };
    // clang-format on
    static const proxyClassInfo record =
        proxyClassRecord("cadProbeC", proxyParents<cadAttributeC>(), kMethods);
    return &record;
}

// The argument picks the outcome: 0 to 3 each throw a cadExceptionC built in a different way, with
// a text alone, a number and two texts, an empty text, or the number 0. Any other value is
// returned unchanged, so fail(7) gives 7. The throws happen inside the function passed to
// invokeHook, so that its handling of exceptions is what the caller meets.
int32_t cadProbeC::fail(int32_t which) {
    return KivoCadProxies::invokeHook([which]() -> int32_t {
        switch (which) {
        case 0:
            throw cadExceptionC(mzComStringC(u"x"));
        case 1:
            throw cadExceptionC(5, mzComStringC(u"S"), mzComStringC(u"d"));
        case 2:
            throw cadExceptionC(mzComStringC(u""));
        case 3:
            throw cadExceptionC(0, mzComStringC(u"Zero"), mzComStringC(u"no code"));
        default:
            return which;
        }
    });
}

int32_t nativeCommandC::SetName(mzComStringC name) {
    // The recorded call names only the operation; the text that was passed is read back through
    // GetName.
    m_name = name;
    return note("SetName");
}

int32_t nativeCommandC::MergeOptions(mzIDispatchC options) {
    // Does not go through note(), because the entry tells a valid options object from an empty one
    // and the answer is 16 instead of note's 1.
    m_calls.push_back(options.isValid() ? "MergeOptions(object)" : "MergeOptions(empty)");
    return 16;
}

int32_t nativeCommandManagerC::RegisterCommand(ProxyPtrT<cadScriptingRootC> root,
                                               ProxyPtrT<cadCommandC> command) {
    m_root = root;
    m_command = command;
    // UnregisterCommand stores the same two members but answers 2, so the returned number shows
    // which of them ran.
    return 1;
}

textListT nativeCommandManagerC::GetRegisteredCommandNames(ProxyPtrT<cadScriptingRootC>) {
    textListT names;
    // Deliberately not in alphabetical order: a caller that sorted the names would be noticed.
    names.append(mzComStringC(u"B"));
    names.append(mzComStringC(u"A"));
    return names;
}

namespace {

class silentFailureC final : public mzIDispatch {
public:
    // Answers for two interface identities, both with this same object. For others it returns 1
    // and leaves out as it was.
    uint32_t QueryInterface(const mzIIDS& iid, mzComCellS& out) override {
        if (!(iid == mzComIIDs::mzIUnknown) && !(iid == mzComIIDs::mzIDispatch)) {
            return 1;
        }
        mzComCellAssign(out, this);
        return 0;
    }
    uint32_t AddRef() override { return ++m_count; }
    uint32_t Release() override {
        // Kept in a local because the object, and m_count with it, no longer exists after the
        // delete.
        const uint32_t left = --m_count;
        if (left == 0) {
            delete this;
        }
        return left;
    }
    uint32_t invokeByName(const mzComStringC&, uint32_t, const mzComVariantArrayC&, mzComVariantC&,
                          mzComCellS&) override {
        // Reports failure while leaving the result and the error cell untouched, which is the case
        // callers must handle without an error object.
        return 1;
    }

private:
    // Starts at 0, so the first handle to take the object brings it to 1. The counter is not
    // atomic and suits use from one thread.
    uint32_t m_count = 0;
};

} // namespace

mzIDispatchC newSilentFailure() {
    return mzIDispatchC(static_cast<mzIDispatch*>(new silentFailureC));
}

callS callByName(const mzIDispatchC& object, const char* name,
                 const mzComVariantArrayC& arguments) {
    callS call;
    mzComCellS error;
    call.m_status =
        object->invokeByName(mzComStringC(name), kDispatchMethod, arguments, call.m_result, error);
    // The error has to be taken out of the cell before the cell is reset. After a failure that
    // left no error, m_error is simply not valid.
    call.m_error = mzComPtrT<mzIException>(static_cast<mzIException*>(error.pointer));
    mzComCellReset(error);
    return call;
}

mzComVariantArrayC arrayOf(std::initializer_list<mzComVariantC> values) {
    // An empty list of values gives an empty array, the form in which callers pass no arguments.
    mzComVariantArrayC array;
    for (const mzComVariantC& value : values) {
        (void)array.append(value);
    }
    return array;
}

std::string describe(const mzComPtrT<mzIException>& error) {
    // No error gives "", whereas an error with two empty texts gives "|", so the two cases stay
    // apart. A source "S" with description "d" gives "S|d".
    if (!error.isValid()) {
        return "";
    }
    mzComTextC source;
    mzComTextC description;
    (void)error->source(source);
    (void)error->description(description);
    return mzComTextToLatin1(source) + "|" + mzComTextToLatin1(description);
}

std::vector<std::string> textsOf(const textListT& list) {
    std::vector<std::string> texts;
    for (uint64_t i = 0; i < list.count(); ++i) {
        texts.push_back(list.at(i).toUtf8());
    }
    return texts;
}

std::string utf8(const mzComStringC& text) {
    return text.toUtf8();
}

mzIDispatchC dispatchOf(const kivocat::objectRefC& object) {
    return mzIDispatchC(static_cast<mzIDispatch*>(object.get()));
}

mzIDispatchC built(const char16_t* builder) {
    const mzIDispatchC factory = mzIDispatchC::getObject("iface.cadobjectfactory", 0);
    mzIDispatchC made;
    // A non-fatal check, since gtest's fatal ones need a function returning void. After a failure
    // the test goes on with whatever made holds.
    EXPECT_EQ(KivoCadComm::invoke(factory, mzComStringC(u"Build"), kDispatchMethod, &made,
                                  mzComStringC(builder)),
              0);
    return made;
}

std::string labelOf(const mzIDispatchC& object) {
    const auto label = kivocat::scriptObjectC::labelOf(object.get());
    // An object without a label gives an empty string instead of failing.
    return label ? kivocat::toUtf8(*label) : std::string();
}

std::vector<std::string> callsOf(const mzIDispatchC& object) {
    return kivocat::journal().linesOf(kivocat::fromUtf8(labelOf(object)));
}

void proxiesFixtureC::SetUp() {
    // The order matters: the load objects exist before the engine starts, and the catalogue is
    // installed before it too. The journal is cleared last, so that lines written during the start
    // do not appear in callsOf.
    KivoCadProxies::makeProxiesLoadObjects();
    // install answers an error text, empty on success. A failure leaves SetUp at once, with
    // m_started still false.
    ASSERT_EQ(kivocat::testctl::install({VORMNX_CATALOGUE_DATA, "", u"vormnx"}), "");
    ASSERT_EQ(mzComStartEngine(0), 0U);
    m_started = true;
    kivocat::journal().clear();
}

void proxiesFixtureC::TearDown() {
    // gtest runs TearDown even after a fatal failure in SetUp, so the engine is stopped only if it
    // did start. The catalogue is reset after that, in the reverse order of SetUp.
    if (m_started) {
        (void)mzComStopEngine();
    }
    kivocat::testctl::reset();
}

std::vector<std::string> proxiesFixtureC::linesAt(int32_t level) const {
    std::vector<std::string> texts;
    for (const kivoCoreTestAccess::logLineS& line : m_log.lines()) {
        // Matches the level exactly, not from it upwards: linesAt(5000) leaves out a line of level
        // 5001. Lines of other channels are passed over.
        if (static_cast<int64_t>(line.m_level) == level && line.m_channel == "quentar.codetrack") {
            texts.push_back(line.m_text);
        }
    }
    return texts;
}

} // namespace proxiesTest
