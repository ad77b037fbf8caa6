// The strategy base as the place-manager dialog sees it through its 19 script methods: the
// description split, the error mapping of a non-zero status (GetInternalName reporting as
// GetName), Execute's status not passed on but its exception mapped and a silent failure given
// a text, the options dictionary, the preselections and the stub helpers' array conversion.

#include "placement/xchg/cadPlacementStrategyC.h"

#include "link/typedCalls.h"

#include "runtime/com/mzComVariantArrayC.h"
#include "runtime/com/proxyAutoTypeCastC.h"
#include "runtime/com/proxyAutoTypeCastExceptionC.h"

#include <stdexcept>
#include <string>

#include "catalogueFixture.h"
#include "kivocat/TestControl.h"

namespace placementTest {
namespace {

using KivoCadXchg::cadPlacementC;
using KivoCadXchg::cadPlacementStrategyC;

// A strategy whose answers and statuses the test sets.
class scriptedStrategyC : public cadPlacementStrategyC {
public:
    // With m_writeName false the out-value stays untouched while the status still reports success,
    // which is how a strategy that forgets its name looks to the caller.
    uint32_t GetName(mzComStringC& out) override {
        if (m_writeName) {
            out = mzComStringC("Scripted");
        }
        return m_status;
    }
    // One text feeds two script methods: the part before the first line feed is the description
    // and the rest is the user interaction. There is therefore no override for the latter here.
    uint32_t GetDescription(mzComStringC& out) override {
        out = m_description;
        return m_status;
    }
    uint32_t GetIconName(mzComStringC& out) override {
        out = mzComStringC("icon");
        return m_status;
    }
    uint32_t GetDoExecuteImmediate(int32_t& out) override {
        out = 1;
        return m_status;
    }
    // The answer is true even when m_status is 1, so the error test shows that a non-zero status
    // wins over a value already written.
    uint32_t Supports(cadPlacementC&, bool& out) override {
        out = true;
        return m_status;
    }
    uint32_t PrepareExecute(bool& out) override {
        out = true;
        return m_status;
    }
    // Execute has its own status and text, apart from m_status, because its failures reach the
    // script in another way. The exception is thrown before errors is touched, so that case
    // carries no text from the strategy.
    uint32_t Execute(cadPlacementC&, mzComStringC& errors) override {
        if (m_throwInExecute) {
            throw std::runtime_error("placement broke");
        }
        errors += m_executeErrors;
        return m_executeStatus;
    }
    uint32_t EndExecute() override { return m_status; }

    // Returned by every override except Execute, so setting it once makes all of them fail
    // together.
    uint32_t m_status = 0;
    bool m_writeName = true;
    mzComStringC m_description;
    mzComStringC m_executeErrors;
    uint32_t m_executeStatus = 0;
    bool m_throwInExecute = false;
};

// Source, description and code are filled only when status is not 0; after a success they keep
// their empty values.
struct scriptCallS {
    uint32_t status = 0;
    mzComVariantC result;
    std::string source;
    std::string description;
    int32_t code = 0;
};

std::string text16(const std::u16string& value) {
    return kivocat::toUtf8(value);
}

// Goes through the dispatch by method name, as a script does, so the argument matching and the
// error mapping are part of what is tested. Calling the override directly would skip both.
scriptCallS callScript(cadPlacementStrategyC& strategy, const char* name,
                       const mzComVariantArrayC& arguments = {}) {
    scriptCallS call;
    // A dispatch is made from the proxyObjectC base, so the cast selects that part of the
    // strategy. The dispatch lives only for this one call.
    const mzIDispatchC object(static_cast<proxyObjectC*>(&strategy));
    call.status = static_cast<uint32_t>(
        mzIDispatchC::invokeByName(object, mzComStringC(name), 1, arguments, call.result));
    if (call.status != 0) {
        // Read straight after the failed call, so that the exception belongs to it and not to a
        // later one.
        const mzComPtrT<mzIException> error = mzIDispatchC::lastException();
        std::u16string source;
        std::u16string description;
        // Without an exception object the texts stay empty and the code 0, so a test that expects
        // an error text fails cleanly instead of using a null pointer.
        if (error.isValid()) {
            (void)error->source(source);
            (void)error->description(description);
            (void)error->code(call.code);
        }
        call.source = text16(source);
        call.description = text16(description);
    }
    return call;
}

// Numbers are compared as text as well: a stored 5 reads "5" and a count of three reads "3". The
// status of the conversion is dropped, as the comparison shows any mismatch.
std::string textOf(const mzComVariantC& value) {
    mzComStringC out;
    (void)value.toString(&out);
    return utf8(out);
}

mzComVariantArrayC args(std::initializer_list<mzComVariantC> values) {
    mzComVariantArrayC array;
    for (const mzComVariantC& value : values) {
        (void)array.append(value);
    }
    return array;
}

using strategyScript = catalogueFixtureC;

TEST_F(strategyScript, theDescriptionSplitsAtTheFirstLineFeed) {
    struct caseS {
        const char* text;
        const char* description;
        const char* interaction;
    };
    // Only the first line feed splits: "A\nB\nC" gives "A" and "B\nC", with the second line feed
    // kept. A text without one is all description and leaves the interaction empty.
    const caseS cases[] = {
        {"only a description", "only a description", ""},
        {"Describe\nPick a face", "Describe", "Pick a face"},
        {"A\nB\nC", "A", "B\nC"},
    };
    // The counted pointer keeps the strategy alive between script calls, each of which makes and
    // drops a dispatch of its own.
    const mzComObjPtrT<scriptedStrategyC> strategy(new scriptedStrategyC);
    for (const caseS& c : cases) {
        strategy->m_description = mzComStringC(c.text);
        EXPECT_EQ(textOf(callScript(*strategy, "GetDescription").result), c.description) << c.text;
        EXPECT_EQ(textOf(callScript(*strategy, "GetUserInteraction").result), c.interaction)
            << c.text;
    }
}

TEST_F(strategyScript, aNonZeroStatusBecomesErrorInTheMethodWithCodeOne) {
    struct caseS {
        const char* method;
        mzComVariantArrayC arguments;
        // The method named in the error, which is not always the one called: GetUserInteraction is
        // answered from GetDescription and so reports that name, just as GetInternalName reports
        // GetName.
        const char* reportedAs;
    };
    const kivocat::objectRefC placementObject = kivocat::makeObject(u"placement");
    const mzComVariantC placement(dispatchOf(placementObject));
    const caseS cases[] = {
        {"GetInternalName", {}, "GetName"},
        {"GetName", {}, "GetName"},
        {"GetIconName", {}, "GetIconName"},
        {"GetDescription", {}, "GetDescription"},
        {"GetUserInteraction", {}, "GetDescription"},
        {"GetDoExecuteImmediate", {}, "GetDoExecuteImmediate"},
        {"Supports", args({placement}), "Supports"},
        {"PrepareExecute", {}, "PrepareExecute"},
        {"EndExecute", {}, "EndExecute"},
    };
    const mzComObjPtrT<scriptedStrategyC> strategy(new scriptedStrategyC);
    for (const caseS& c : cases) {
        // The same call has to succeed first. Only then does the failure below come from the
        // status and not from a wrong name or argument.
        strategy->m_status = 0;
        EXPECT_EQ(callScript(*strategy, c.method, c.arguments).status, 0U) << c.method;
        strategy->m_status = 1;
        const scriptCallS failed = callScript(*strategy, c.method, c.arguments);
        EXPECT_NE(failed.status, 0U) << c.method;
        EXPECT_EQ(failed.description, std::string("Error in ") + c.reportedAs) << c.method;
        EXPECT_EQ(failed.source, c.reportedAs) << c.method;
        EXPECT_EQ(failed.code, 1) << c.method;
    }
}

TEST_F(strategyScript, aNameLeftUnwrittenAnswersTheEmptyText) {
    const mzComObjPtrT<scriptedStrategyC> strategy(new scriptedStrategyC);
    strategy->m_writeName = false;
    const scriptCallS call = callScript(*strategy, "GetName");
    EXPECT_EQ(call.status, 0U);
    EXPECT_EQ(textOf(call.result), "");
}

// One strategy goes through the outcomes in turn, and each step keeps the settings of the step
// before unless it changes them. The order of the steps therefore matters.
TEST_F(strategyScript, executeAnswersItsErrorsAndNeverReadsAsSuccessWhenItFailed) {
    const kivocat::objectRefC placementObject = kivocat::makeObject(u"placement");
    const mzComVariantArrayC placement = args({mzComVariantC(dispatchOf(placementObject))});
    const mzComObjPtrT<scriptedStrategyC> strategy(new scriptedStrategyC);

    strategy->m_executeStatus = 1;
    strategy->m_executeErrors = mzComStringC("no target");
    scriptCallS call = callScript(*strategy, "Execute", placement);
    EXPECT_EQ(call.status, 0U) << "the status is not passed on";
    EXPECT_EQ(textOf(call.result), "no target");

    // Only the text is cleared; the status is still 1 from the step above. This is the silent
    // failure that must not reach the dialog as an empty text, since that would read as success.
    strategy->m_executeErrors = mzComStringC();
    call = callScript(*strategy, "Execute", placement);
    EXPECT_EQ(call.status, 0U);
    EXPECT_EQ(textOf(call.result), "[Msg_placement_014] (Scripted)")
        << "a failure without a text gets the generic error with the strategy's name";

    strategy->m_executeStatus = 0;
    call = callScript(*strategy, "Execute", placement);
    EXPECT_EQ(textOf(call.result), "") << "a success without a text stays empty";

    // Of these outcomes only the exception makes the script call itself fail. The description
    // names the method and leaves out the exception's own text, "placement broke".
    strategy->m_throwInExecute = true;
    call = callScript(*strategy, "Execute", placement);
    EXPECT_NE(call.status, 0U);
    EXPECT_EQ(call.description, "Error in Execute");
    EXPECT_EQ(call.source, "Execute");
    EXPECT_EQ(call.code, 1);

    call = callScript(*strategy, "Execute", args({mzComVariantC(int32_t{3})}));
    EXPECT_NE(call.status, 0U) << "a placement that is no object finds no row";
}

TEST_F(strategyScript, optionsGoThroughTheDictionary) {
    const mzComObjPtrT<scriptedStrategyC> strategy(new scriptedStrategyC);
    // The same key variant is used throughout, so the steps follow one option from missing through
    // set and replaced to cleared.
    const mzComVariantC name(mzComStringC("Depth"));
    EXPECT_EQ(textOf(callScript(*strategy, "HasOption", args({name})).result), "0");
    EXPECT_EQ(callScript(*strategy, "SetOption", args({name, mzComVariantC(int32_t{5})})).status,
              0U);
    EXPECT_EQ(textOf(callScript(*strategy, "HasOption", args({name})).result), "1");
    EXPECT_EQ(textOf(callScript(*strategy, "GetOption", args({name})).result), "5");
    (void)callScript(*strategy, "SetOption", args({name, mzComVariantC(int32_t{7})}));
    EXPECT_EQ(textOf(callScript(*strategy, "GetOption", args({name})).result), "7")
        << "a second SetOption replaces the value";
    EXPECT_EQ(textOf(callScript(*strategy, "ClearOptions").result), "1");
    EXPECT_EQ(textOf(callScript(*strategy, "HasOption", args({name})).result), "0");
    // The number of arguments is part of finding the method. A call without the value therefore
    // fails and does not store an empty option.
    EXPECT_NE(callScript(*strategy, "SetOption", args({name})).status, 0U)
        << "SetOption with one argument finds no row";
}

TEST_F(strategyScript, withoutADictionaryNoOptionExists) {
    // The dictionary is missing only while the strategy is constructed and is put back at once, so
    // later tests find it again. Since the option still cannot be stored afterwards, the strategy
    // must get its dictionary on construction and not look for it again.
    kivocat::testctl::absent(u"scripting.dictionary");
    const mzComObjPtrT<scriptedStrategyC> strategy(new scriptedStrategyC);
    kivocat::testctl::present(u"scripting.dictionary");
    const mzComVariantC name(mzComStringC("Depth"));
    (void)callScript(*strategy, "SetOption", args({name, mzComVariantC(int32_t{5})}));
    EXPECT_EQ(textOf(callScript(*strategy, "HasOption", args({name})).result), "0");
    const scriptCallS get = callScript(*strategy, "GetOption", args({name}));
    // Reading an option without a dictionary is no error: the call succeeds with an empty value,
    // so a script has to look at the value and not at the status.
    EXPECT_EQ(get.status, 0U);
    EXPECT_TRUE(get.result.isEmpty());
}

TEST_F(strategyScript, preselectionsAreCountedCopiedAndReplacedOnlyByAnArray) {
    const mzComObjPtrT<scriptedStrategyC> strategy(new scriptedStrategyC);
    EXPECT_EQ(textOf(callScript(*strategy, "HasPreselections").result), "0");
    mzComVariantArrayC got;
    // Even with no preselection the result is an array, with a count of 0, so a script can loop
    // over it without a special case.
    EXPECT_EQ(callScript(*strategy, "GetPreselections").result.getArray(&got), 0U);
    EXPECT_EQ(got.count(), 0);

    const kivocat::objectRefC a = kivocat::makeObject(u"selection");
    const kivocat::objectRefC b = kivocat::makeObject(u"selection");
    const kivocat::objectRefC c = kivocat::makeObject(u"selection");
    const mzComVariantArrayC three = args(
        {mzComVariantC(dispatchOf(a)), mzComVariantC(dispatchOf(b)), mzComVariantC(dispatchOf(c))});
    // The array becomes one variant inside args, so SetPreselections receives a single argument
    // that holds three objects and not three arguments.
    EXPECT_EQ(textOf(callScript(*strategy, "SetPreselections", args({three})).result), "1");
    EXPECT_EQ(textOf(callScript(*strategy, "HasPreselections").result), "3")
        << "the number of preselections, not a flag";
    ASSERT_EQ(callScript(*strategy, "GetPreselections").result.getArray(&got), 0U);
    EXPECT_EQ(got.count(), 3);
    // The C++ accessor has to show the same list that the script methods set, because a strategy
    // reads its preselections from this side.
    EXPECT_EQ(strategy->getPreselectionList().count(), 3U);

    const scriptCallS refused =
        callScript(*strategy, "SetPreselections", args({mzComVariantC(int32_t{4})}));
    EXPECT_NE(refused.status, 0U) << "a value that is no array is refused";
    // The count is still 3, so the value has to be checked before the old list is emptied;
    // clearing first would lose the preselections on a refused call.
    EXPECT_EQ(strategy->getPreselectionCount(), 3) << "and the old preselections stay";
}

TEST_F(strategyScript, argumentAsArrayRefusesANonArrayWithTheTypeCastError) {
    const proxyAutoTypeCastC number(mzComVariantC(int32_t{4}));
    EXPECT_THROW((void)KivoCadComm::argumentAsArray(number, true), proxyAutoTypeCastExceptionC);
    mzComVariantArrayC array;
    (void)array.append(mzComVariantC(int32_t{1}));
    // The braces matter: with round brackets this line would declare a function named held that
    // takes a parameter called array.
    const proxyAutoTypeCastC held{mzComVariantC(array)};
    EXPECT_EQ(KivoCadComm::argumentAsArray(held, true).count(), 1);

    proxyAutoTypeCastC result;
    // The contents move into the result: the stored array has one entry afterwards and the source
    // none. A caller that still needs its array has to copy it before this call.
    KivoCadComm::setArrayResult(result, array);
    mzComVariantArrayC stored;
    EXPECT_EQ(result.m_value.getArray(&stored), 0U);
    EXPECT_EQ(stored.count(), 1);
    EXPECT_EQ(array.count(), 0) << "the caller's array was handed over";
}

} // namespace
} // namespace placementTest
