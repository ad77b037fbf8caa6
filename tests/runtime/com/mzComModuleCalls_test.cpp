// Tests of the module's one-line calls and conversions against the stand-in engine's test
// object: argument order, results that must be objects, the argument readers of both passes,
// script-call results and interface queries.

#include "runtime/com/mzComModuleCalls.h"

#include <gtest/gtest.h>

#include <string>

#include "comTestObjects.h"
#include "dispatchTestSupport.h"
#include "runtime/com/mzComEngine.h"
#include "runtime/com/proxyAutoTypeCastExceptionC.h"

namespace {

using dispatchTestSupport::holding;
using dispatchTestSupport::intOf;
using dispatchTestSupport::lastError;
using dispatchTestSupport::newTestObject;
using dispatchTestSupport::setOn;
using dispatchTestSupport::textOf;

// Drives the module's call helpers against a test object whose Echo method returns its arguments
// as an array, so the order and values that arrived can be read back from the result. Other tests
// follow a value through the conversions around a call: results that must be objects, arguments
// read strictly and then with conversion, and results stored into an entry. The rest ask objects
// for interfaces, both through helpers that return a holder and through forwarders that fill a
// cell and return a code. Many outputs are filled or reused beforehand, so that a helper which
// forgets to overwrite or clear them is noticed.
const mzComStringC kEcho("Echo");

// The texts of the elements of an echoed argument array, joined by "|".
std::string echoed(const mzComVariantC& result) {
    mzComVariantArrayC arguments;
    // A result without an array gets a text of its own, so it cannot pass for the empty string
    // that an array of no arguments gives.
    if (result.getArray(&arguments) != 0) {
        return "<no array>";
    }
    std::string joined;
    for (int32_t i = 0; i < arguments.count(); ++i) {
        joined += (i == 0 ? "" : "|") + textOf(arguments[i]);
    }
    return joined;
}

TEST(mzComModuleCalls, callsPassTheirArgumentsInOrder) {
    const mzIDispatchC object = newTestObject();
    // One result serves all the calls, so each echo has to replace the one before it.
    mzComVariantC result;
    EXPECT_EQ(invokeNoArgs(object, kEcho, kDispatchMethod, result), 0);
    EXPECT_EQ(echoed(result), "");
    EXPECT_EQ(invokeWithText(object, kEcho, kDispatchMethod, result, mzComStringC("a")), 0);
    EXPECT_EQ(echoed(result), "a");
    EXPECT_EQ(invokeWithTwoTexts(object, kEcho, kDispatchMethod, result, mzComStringC("a"),
                                 mzComStringC("b")),
              0);
    EXPECT_EQ(echoed(result), "a|b");
    EXPECT_EQ(invokeWithTextAndVariant(object, kEcho, kDispatchMethod, result, mzComStringC("a"),
                                       mzComVariantC(2.5)),
              0);
    EXPECT_EQ(echoed(result), "a|2.5");

    const mzIDispatchC other = newTestObject();
    // An object in the middle has no useful text to join, so this result is taken apart and
    // checked element by element.
    EXPECT_EQ(invokeWithTextObjectText(object, kEcho, kDispatchMethod, result, "x",
                                       mzComPtrT<mzIUnknown>(other), "y"),
              0);
    mzComVariantArrayC arguments;
    ASSERT_EQ(result.getArray(&arguments), 0U);
    // The assertion stops the test here on a wrong count, before the indexing below could go past
    // the end.
    ASSERT_EQ(arguments.count(), 3);
    EXPECT_EQ(textOf(arguments[0]), "x");
    EXPECT_TRUE(arguments[1] == holding(other));
    EXPECT_EQ(textOf(arguments[2]), "y");

    // Calling through an empty holder is reported as code 1 with an error text; the result variant
    // is not examined afterwards.
    EXPECT_EQ(invokeWithText(mzIDispatchC(), kEcho, kDispatchMethod, result, mzComStringC("a")), 1);
    EXPECT_EQ(lastError(), "Invoke|Call on NULL object|1");
}

TEST(mzComModuleCalls, resultThatIsNoObjectIsAConversionError) {
    const mzIDispatchC object = newTestObject();
    // The cell starts with a live object, so finding it empty later proves that the failed
    // conversion cleared it.
    mzComPtrT<mzIDispatch> out(object.get());
    // The property itself can be read, but its value is no object; the call therefore fails in the
    // conversion step, and the error text names the member that was asked.
    EXPECT_EQ(invokeNoArgsToDispatch(object, mzComStringC("Width"), kDispatchPropertyGet, &out), 1);
    EXPECT_FALSE(out.isValid());
    EXPECT_EQ(lastError(), "Typeconversion|Error convert return value in method 'Width'|1");

    const mzIDispatchC inner = newTestObject();
    setOn(object, "Value", holding(inner));
    EXPECT_EQ(invokeNoArgsToDispatch(object, mzComStringC("Value"), kDispatchPropertyGet, &out), 0);
    EXPECT_TRUE(out.isValid());
    // The conversion error from the earlier call must not still stand after a successful one.
    EXPECT_EQ(lastError(), "");

    // Code 4 comes from the call itself. Were it replaced by the conversion's code, the caller
    // would see 1 and could not tell the two failures apart.
    EXPECT_EQ(invokeNoArgsToDispatch(object, mzComStringC("Nothing"), kDispatchMethod, &out), 4)
        << "a failed call keeps its own code";

    mzComPtrT<mzIException> mine;
    // With no arguments Echo still returns an array, which is no object, so the conversion fails.
    // The error is read from the caller's own cell this time, not through lastError.
    EXPECT_EQ(invokeToDispatch(object, kEcho, kDispatchMethod, mzComVariantArrayC(), &out, &mine),
              1);
    EXPECT_EQ(dispatchTestSupport::describe(mine),
              "Typeconversion|Error convert return value in method 'Echo'|1");
    // The return value runs against the usual sense: true reports failure, so a caller must not
    // read it as "converted".
    EXPECT_TRUE(variantObjectToDispatch(mzComVariantC(1), &out)) << "true: no object";
    EXPECT_FALSE(variantObjectToDispatch(holding(inner), &out));
}

// Strict reads (the first pass of method resolution) take only a value of the parameter's own
// kind; converting reads (the second pass) take what the variant service converts.
TEST(mzComModuleCalls, argumentReadersAreStrictThenConverting) {
    const mzIDispatchC withDefault = newTestObject();
    setOn(withDefault, "", "from default");
    // A row has no separate number for the strict integer read: m_strictInt only says whether that
    // read succeeds, and its value is then compared with m_convertedInt.
    struct caseS {
        const char* m_label;
        mzComVariantC m_value;
        const char* m_strictText;    // nullptr: the read throws
        const char* m_convertedText; // nullptr: the read throws
        bool m_strictInt;
        int32_t m_convertedInt; // -1: the read throws
    };
    // clang-format off
    const caseS cases[] = {
        {"int 5",    mzComVariantC(5),      nullptr,        "5",            true,  5},
        {"text 5",   mzComVariantC("5"),    "5",            "5",            false, 5},
        {"text abc", mzComVariantC("abc"),  "abc",          "abc",          false, -1},
        {"double",   mzComVariantC(2.0),    nullptr,        "2",            true,  2},
        {"bool",     mzComVariantC(true),   nullptr,        "true",         true,  1},
        {"empty",    mzComVariantC(),       nullptr,        nullptr,        false, -1},
        {"object",   holding(withDefault),  "from default", "from default", false, -1},
    };
    // clang-format on
    for (const caseS& c : cases) {
        proxyAutoTypeCastC argument;
        argument.m_value = c.m_value;
        // Both passes read the same argument, so the strict read must leave the value fit for the
        // converting read that follows.
        for (const bool strict : {true, false}) {
            const char* text = strict ? c.m_strictText : c.m_convertedText;
            mzComStringC out;
            if (text == nullptr) {
                EXPECT_THROW((void)variantArgToString(argument, &out, strict),
                             proxyAutoTypeCastExceptionC)
                    << c.m_label << " strict " << strict;
            } else {
                EXPECT_EQ(variantArgToString(argument, &out, strict).toUtf8(), text)
                    << c.m_label << " strict " << strict;
                // The text is handed back twice, as the return value and through the output
                // string, and the two must agree.
                EXPECT_EQ(out.toUtf8(), text) << c.m_label;
            }
        }
        // Strictness is looser for numbers than for text: 2.0 reads as 2 and true as 1 even in the
        // strict pass, while the text "5" is refused there and gives 5 only when converting.
        if (c.m_strictInt) {
            EXPECT_EQ(variantArgToInt(argument, true), c.m_convertedInt) << c.m_label;
        } else {
            EXPECT_THROW((void)variantArgToInt(argument, true), proxyAutoTypeCastExceptionC)
                << c.m_label;
        }
        // A negative number can mark the throwing rows because the numbers expected in this table
        // are all positive.
        if (c.m_convertedInt >= 0) {
            EXPECT_EQ(variantArgToInt(argument, false), c.m_convertedInt) << c.m_label;
        } else {
            EXPECT_THROW((void)variantArgToInt(argument, false), proxyAutoTypeCastExceptionC)
                << c.m_label;
        }
    }
}

TEST(mzComModuleCalls, resultsGoIntoTheEntrysValue) {
    // The same entry takes every result in turn, so each setter must replace both the kind and the
    // value left by the previous one.
    proxyAutoTypeCastC entry;
    EXPECT_TRUE(entry.m_value.isEmpty());
    setResultInt(entry, 12);
    EXPECT_EQ(intOf(entry.m_value), 12);
    setResultString(entry, mzComStringC("t"));
    EXPECT_EQ(textOf(entry.m_value), "t");
    const mzIDispatchC object = newTestObject();
    setResultDispatch(entry, object);
    EXPECT_TRUE(entry.isObject());
    EXPECT_TRUE(entry.m_value == holding(object));
    setResultDispatch(entry, mzIDispatchC());
    EXPECT_FALSE(entry.isObject());
    // Storing an empty holder leaves a value of kind Object that holds no object. Code that looks
    // at the kind alone would take it for a usable object, which is why isObject is checked as
    // well.
    EXPECT_EQ(entry.m_value.kind(), static_cast<int32_t>(mzVariantKindE::Object));
}

TEST(mzComModuleCalls, interfaceQueriesOfAnEmptyHolderAreEmpty) {
    const mzComPtrT<mzIUnknown> nothing;
    EXPECT_FALSE(queryUnknown(nothing).isValid());
    EXPECT_FALSE(queryDispatch(nothing).isValid());
    EXPECT_FALSE(queryServiceFramework(nothing).isValid());
    EXPECT_FALSE(queryAppMessageIface(nothing).isValid());
    EXPECT_FALSE(queryAppMessageIfaceExt(nothing).isValid());
    EXPECT_FALSE(queryInterfaceAs(nothing, mzComIIDs::mzIComAppMessageIface).isValid());
    mzComPtrT<mzIUnknown> out;
    // The forwarders take a raw pointer and answer null with code 1, whereas the queries above
    // show the same refusal as an empty holder.
    EXPECT_EQ(queryInterfaceInto(nullptr, mzComIIDs::mzIDispatch, out), 1U);
    EXPECT_EQ(queryDispatchInto(nullptr, out), 1U);
    EXPECT_FALSE(out.isValid());
    // The cast must hand back the very address it was given, with no adjustment.
    EXPECT_EQ(identityCast(&out), static_cast<void*>(&out));
}

// Each named query and forwarder asks for its own identity: an object that offers exactly that
// one answers it and refuses the others; the forwarders give the object's own codes. (The typed
// queries of mzIDispatch and mzIComServiceFramework are asked only of objects that are one.)
TEST(mzComModuleCalls, eachQueryAsksForItsOwnIdentity) {
    using queryFn = mzComPtrT<mzIUnknown> (*)(const mzComCellS&);
    using forwardFn = uint32_t (*)(mzIUnknown*, mzComCellS&);
    // A row pairs an identity with the two helpers that ask for it. The typed queries return
    // another holder type and do not fit queryFn, so they are left null here and tried after the
    // loops.
    struct queryS {
        const char* m_identity;
        queryFn m_query; // null: a typed query
        forwardFn m_forward;
    };
    // clang-format off
    const queryS queries[] = {
        {"mzIDispatch",              nullptr,                  &queryDispatchInto},
        {"mzIComAppMessageIface",    &queryAppMessageIface,    &queryAppMessageIfaceInto},
        {"mzIComAppMessageIfaceExt", &queryAppMessageIfaceExt, &queryAppMessageIfaceExtInto},
        {"mzIComServiceFramework",   nullptr,                  &queryServiceFrameworkInto},
    };
    // clang-format on
    lifeCountsS counts;
    for (const queryS& offered : queries) {
        // This object answers to the identity of the outer row, so of the four forwarders asked in
        // the inner loop just one may succeed.
        const mzComPtrT<mzIUnknown> object(new countedObjectC(counts, offered.m_identity));
        for (const queryS& asked : queries) {
            // Rows are compared by address, which works because both loops run over the same array
            // by reference.
            const bool same = &asked == &offered;
            if (asked.m_query != nullptr) {
                EXPECT_EQ(asked.m_query(object).isValid(), same)
                    << offered.m_identity << " asked " << asked.m_identity;
            }
            // A fresh cell for each forwarder keeps an earlier success from being mistaken for
            // this one's answer.
            mzComPtrT<mzIUnknown> out;
            EXPECT_EQ(asked.m_forward(object.get(), out) == 0, same)
                << offered.m_identity << " forwarded " << asked.m_identity;
            EXPECT_EQ(out.isValid(), same) << asked.m_identity;
        }
        // The basic identity is answered whichever interface the object offers, so it stands
        // outside the table of exclusive matches.
        EXPECT_TRUE(queryUnknown(object).isValid()) << offered.m_identity;
        mzComPtrT<mzIUnknown> out;
        EXPECT_EQ(queryUnknownInto(object.get(), out), 0U) << offered.m_identity;
    }
    // Each object's holder ended with its turn of the loop, so a reference left behind by any
    // query would keep the count above zero.
    EXPECT_EQ(counts.m_alive, 0) << "no query keeps a reference";

    const mzIDispatchC dispatch = newTestObject();
    // The pointer comparison shows that the query leads to the same object, not merely to some
    // valid one.
    EXPECT_EQ(queryDispatch(dispatch).get(), dispatch.get());
    EXPECT_FALSE(queryServiceFramework(dispatch).isValid());
    mzComPtrT<mzIComEngine> engine;
    ASSERT_EQ(mzComGetEngineRemote(engine), 0U);
    mzComPtrT<mzIUnknown> framework;
    // The framework comes from the engine because the typed query needs an object that really is
    // one; the dispatch query on it must then fail, mirroring the pair above.
    ASSERT_EQ(engine->getFramework(&framework), 0U);
    EXPECT_TRUE(queryServiceFramework(framework).isValid());
    EXPECT_FALSE(queryDispatch(framework).isValid());
}

TEST(mzComModuleCalls, charsetFactoryOfAnUnknownClassIsTheEnginesRefusal) {
    mzComPtrT<mzIUnknown> out;
    // Only a nonzero code is required, since the refusal is the engine's own and its exact value
    // is not fixed here.
    EXPECT_NE(createCharsetFactory("no.such.charsets", &out), 0U);
    EXPECT_FALSE(out.isValid());
}

} // namespace
