// Tests of the typed calls by name: arguments packed in order (an empty object as an object
// value that holds no object), results read strictly with the conversion error on a mismatch,
// and the value-returning forms.

#include "link/metaTreeDump.h"
#include "link/typedCalls.h"

#include "linkFixture.h"

#include "kivocat/ScriptObject.h"
#include "model/meta/metaObjectC.h"
#include "runtime/com/proxyAutoTypeCastExceptionC.h"
#include "testSupport.h"

#include <filesystem>

namespace {

using namespace linkTest;
using namespace KivoCadComm;
using kivocat::callS;
using kivocat::variantC;

// The tests call a small script object, the probe, by method name through m_target, which is the
// same object seen as a dispatch interface. Each of its methods answers one kind of value, so a
// test picks the method for the kind it wants to meet and the type of its result cell for the kind
// it asks for. A failed call shows in a nonzero status and in the last exception text, which
// lastErrorText reads, or in the error cell the caller passes. The value-returning forms have no
// status and give an empty value instead.
class typedCalls : public linkFixtureC {
protected:
    void SetUp() override {
        linkFixtureC::SetUp();
        m_object = kivocat::objectRefC::adopt(new kivocat::scriptObjectC(u"probe"));
        m_object->method(u"Nothing", [](callS&) { return variantC(); });
        m_object->method(u"Five", [](callS&) { return variantC(5); });
        m_object->method(u"Yes", [](callS&) { return variantC::ofBool(true); });
        m_object->method(u"Text", [](callS&) { return variantC(u"t"); });
        // The lambda holds the fixture's pointer and not a counted reference, so the probe does
        // not keep itself alive through its own method table.
        m_object->method(u"Self", [this](callS&) { return variantC(m_object.get()); });
        m_object->method(u"Args", [](callS& c) {
            // Each argument is rendered and closed with a semicolon, so the one returned text
            // shows the count, order and kind of what arrived.
            std::u16string text;
            for (const variantC& a : c.args) {
                text += a.render() + u";";
            }
            return variantC(text);
        });
        m_target = mzIDispatchC(static_cast<mzIDispatch*>(m_object.get()));
    }
    void TearDown() override {
        // Both references to the probe are dropped before the base class tears down what it set
        // up.
        m_target.reset();
        m_object = kivocat::objectRefC();
        linkFixtureC::TearDown();
    }
    kivocat::objectRefC m_object;
    mzIDispatchC m_target;
};

std::string lastErrorText() {
    mzComStringC text;
    (void)mzIDispatchC::lastExceptionText(&text);
    // The status of the read is dropped, so callers judge by the text alone.
    return text.toUtf8();
}

TEST_F(typedCalls, anIntegerCallWhoseMethodAnswersNothingFailsWithTheConversionError) {
    // A marker value: finding 77 afterwards proves that a failed conversion does not write to the
    // caller's result.
    int32_t out = 77;
    EXPECT_NE(invoke(m_target, mzComStringC(u"Nothing"), kDispatchMethod, &out), 0);
    EXPECT_EQ(out, 77);
    // Each level of the error chain is preceded by a line break, hence the one at the very start.
    EXPECT_EQ(lastErrorText(), "\nTypeconversion\nError convert return value in method 'Nothing'");
}

TEST_F(typedCalls, resultsAreReadStrictlyAsTheKindAskedFor) {
    int32_t number = 0;
    EXPECT_EQ(invoke(m_target, mzComStringC(u"Five"), kDispatchMethod, &number), 0);
    EXPECT_EQ(number, 5);
    EXPECT_NE(invoke(m_target, mzComStringC(u"Text"), kDispatchMethod, &number), 0);
    bool flag = false;
    EXPECT_EQ(invoke(m_target, mzComStringC(u"Yes"), kDispatchMethod, &flag), 0);
    EXPECT_TRUE(flag);
    mzComStringC text;
    // Strictness holds in both directions: the text "t" is no integer above, and the integer 5 is
    // not turned into the text "5" here.
    EXPECT_NE(invoke(m_target, mzComStringC(u"Five"), kDispatchMethod, &text), 0);
    EXPECT_EQ(invoke(m_target, mzComStringC(u"Text"), kDispatchMethod, &text), 0);
    EXPECT_EQ(text.toUtf8(), "t");
    mzIDispatchC object;
    EXPECT_NE(invokeReturningObject(m_target, mzComStringC(u"Text"), kDispatchMethod, &object,
                                    mzComStringC(u"x")),
              0);
    EXPECT_EQ(invokeReturningObject(m_target, mzComStringC(u"Self"), kDispatchMethod, &object,
                                    mzComStringC(u"x")),
              0);
    EXPECT_TRUE(object.isValid());
    mzComVariantC value;
    // The same method fails for an integer result; a variant result takes any answer, so even the
    // empty one counts as success.
    EXPECT_EQ(invoke(m_target, mzComStringC(u"Nothing"), kDispatchMethod, &value), 0)
        << "a value result is handed out unconverted";
    EXPECT_TRUE(value.isEmpty());
}

TEST_F(typedCalls, argumentsArePackedInOrderAndAnEmptyObjectStaysAnObjectValue) {
    mzComStringC text;
    ASSERT_EQ(invoke(m_target, mzComStringC(u"Args"), kDispatchMethod, &text, mzComStringC(u"a"),
                     int32_t(3), true, 2.5, mzIDispatchC(), "b"),
              0);
    const std::string args = text.toUtf8();
    // The expectation goes through the same rendering as the probe's answer, so it fixes kinds and
    // values but not their spelling. A true is expected to look like the integer 1, and the empty
    // object like an object value with a null pointer.
    const std::string expected = rendered(variantC(u"a")) + ";" + rendered(variantC(3)) + ";" +
                                 rendered(variantC(1)) + ";" + rendered(variantC(2.5)) + ";" +
                                 rendered(variantC(static_cast<mzIUnknown*>(nullptr))) + ";" +
                                 rendered(variantC(u"b")) + ";";
    EXPECT_EQ(args, expected);
}

TEST_F(typedCalls, theTwoPlacementFormsAreInstancesOfTheOneTemplate) {
    bool flag = false;
    // The first template argument is the result type and the rest are the argument types. The
    // extra parentheses keep the commas between them from splitting the macro's arguments.
    EXPECT_EQ((invoke<bool, mzComStringC>(m_target, mzComStringC(u"Yes"), kDispatchMethod, &flag,
                                          mzComStringC(u"x"))),
              0);
    EXPECT_TRUE(flag);
    int32_t number = 0;
    EXPECT_EQ((invoke<int32_t, mzComStringC, mzComVariantC>(m_target, mzComStringC(u"Five"),
                                                            kDispatchMethod, &number,
                                                            mzComStringC(u"x"), mzComVariantC(1))),
              0);
    EXPECT_EQ(number, 5);
}

TEST_F(typedCalls, theCallersErrorCellReceivesTheErrorOfTheArrayForm) {
    mzComPtrT<mzIException> error;
    int32_t number = 0;
    EXPECT_NE(invokeWithArguments(m_target, mzComStringC(u"Nothing"), kDispatchMethod, &number,
                                  mzComVariantArrayC(), &error),
              0);
    EXPECT_TRUE(error.isValid());
    // The error cell still holds the conversion error of the first call. The chain read below has
    // only the levels of this call, so a new failure replaces the old content.
    EXPECT_NE(invokeWithArguments(mzIDispatchC(), mzComStringC(u"Five"), kDispatchMethod, &number,
                                  mzComVariantArrayC(), &error),
              0);
    mzComStringC text;
    EXPECT_TRUE(exceptionChainText(error, &text, mzComStringC(u"|")));
    // The separator is put before each level, so two levels give two bars and the text starts with
    // one.
    EXPECT_EQ(text.toUtf8(), "|Invoke|Call on NULL object");
}

TEST_F(typedCalls, valueReturningCallsGiveTheEmptyValueOnFailure) {
    // The cell starts filled so that the empty values below prove a failed call does not hand back
    // what the cell held before.
    mzComVariantC result("stale");
    EXPECT_EQ(invokeNoArgs(m_target, result, "Five").valueText().toUtf8(), "5");
    EXPECT_TRUE(invokeNoArgs(m_target, result, "Missing").isEmpty());
    EXPECT_TRUE(invokeItem(mzIDispatchC(), result, 0).isEmpty());
    EXPECT_NE(lastErrorText(), "");
}

TEST_F(typedCalls, withoutACharacterSetFactoryTheTextIsLeftAsItWas) {
    mzComStringC out;
    // The status is 0 although nothing was converted, so a caller cannot tell from it that the
    // text kept its old character set.
    EXPECT_EQ(convertString("UTF-8", mzComStringC(u"Grüße"), "ISO-8859-1", &out), 0);
    EXPECT_EQ(out.toUtf8(), "Grüße");
}

TEST_F(typedCalls, scriptArgumentsConvertStrictlyOrThrowTheTypeCastError) {
    // The object goes in as a plain mzIUnknown, and argumentToDispatch has to come back with the
    // very same pointer.
    const proxyAutoTypeCastC objectArgument{mzComVariantC(mzComPtrT<mzIUnknown>(m_target))};
    EXPECT_EQ(argumentToDispatch(objectArgument).get(), m_target.get());
    const proxyAutoTypeCastC textArgument{mzComVariantC("x")};
    EXPECT_THROW((void)argumentToDispatch(textArgument), proxyAutoTypeCastExceptionC);
    EXPECT_THROW((void)argumentToDispatch(mzComVariantC(mzComPtrT<mzIUnknown>())),
                 proxyAutoTypeCastExceptionC)
        << "an object value holding no object is no object";
    EXPECT_EQ(argumentToInt(mzComVariantC(int32_t(4)), false), 4);
    // A text is refused even when its characters form a number; nothing is parsed.
    EXPECT_THROW((void)argumentToInt(mzComVariantC("4"), false), proxyAutoTypeCastExceptionC);
    EXPECT_EQ(argumentAsVariant(textArgument).valueText().toUtf8(), "x");
}

TEST_F(typedCalls, theFixedNameReadsOfCollections) {
    // Methods can be added after m_target was made, because both handles lead to one object. Keys
    // answers the probe itself, as only the validity of the result is checked.
    m_object->method(u"Count", [](callS&) { return variantC(2); });
    m_object->method(u"Keys", [this](callS&) { return variantC(m_object.get()); });
    EXPECT_EQ(invokeCount(m_target), 2);
    EXPECT_TRUE(invokeKeys(m_target).isValid());
    // A call on no object gives 0, which a caller cannot tell from an empty collection.
    EXPECT_EQ(invokeCount(mzIDispatchC()), 0);
}

TEST(metaTreeDump, eachDumpIsAFileOfItsOwnAndTheGuardRemovesIt) {
    const metaObjectC node = metaObjectC::createKeyNode(mzComStringC(u"DOCUMENT"), 1);
    const tempFileGuardC first(dumpMetaTree(node.getNodeHandle()));
    // The first guard is still alive here, so both files exist together and the names have to
    // differ.
    const tempFileGuardC second(dumpMetaTree(node.getNodeHandle()));
    const std::filesystem::path firstPath(first.path().toUtf8());
    ASSERT_FALSE(first.path().isEmpty());
    EXPECT_NE(first.path().toUtf8(), second.path().toUtf8()) << "never a fixed name";
    EXPECT_EQ(firstPath.extension(), ".kv3");
    EXPECT_EQ(firstPath.filename().string().rfind("dumpmeta", 0), 0U);
    EXPECT_NE(testSupport::readFileBytes(firstPath).find("DOCUMENT"), std::string::npos);
    // Declared outside the block so that the path outlives the guard and can be checked after the
    // guard's destructor has run.
    std::filesystem::path removed;
    {
        const tempFileGuardC guard(dumpMetaTree(node.getNodeHandle()));
        removed = std::filesystem::path(guard.path().toUtf8());
        // Without this check the last expectation would also pass for a file that was never
        // written.
        EXPECT_TRUE(std::filesystem::exists(removed));
    }
    EXPECT_FALSE(std::filesystem::exists(removed));
}

} // namespace

// A catalogue dictionary read by key: numbers and texts come back as stored; a key it does not
// hold, a key of another case and a call on no collection give the empty value.
TEST_F(typedCalls, getCollectionItemReadsTheValueUnderTheKey) {
    const mzIDispatchC dictionary = mzIDispatchC::createObject("scripting.dictionary");
    ASSERT_TRUE(dictionary.isValid());
    // A variant takes whatever Add answers, even nothing; an integer result would fail with the
    // conversion error if Add gave no value.
    mzComVariantC ignored;
    ASSERT_EQ(invoke(dictionary, mzComStringC(u"Add"), kDispatchMethod, &ignored,
                     mzComStringC(u"LEN"), 80.0),
              0);
    ASSERT_EQ(invoke(dictionary, mzComStringC(u"Add"), kDispatchMethod, &ignored,
                     mzComStringC(u"QTR_MAT"), mzComStringC(u"S235")),
              0);
    double length = 0;
    EXPECT_EQ(getCollectionItem(dictionary, mzComStringC(u"LEN")).getDouble(&length), 0u);
    EXPECT_EQ(length, 80.0);
    EXPECT_EQ(getCollectionItem(dictionary, mzComStringC(u"QTR_MAT")).valueText().toUtf8(), "S235");
    EXPECT_TRUE(getCollectionItem(dictionary, mzComStringC(u"none")).isEmpty());
    EXPECT_TRUE(getCollectionItem(dictionary, mzComStringC(u"len")).isEmpty())
        << "keys compare exactly unless the dictionary is told otherwise";
    EXPECT_TRUE(getCollectionItem(mzIDispatchC(), mzComStringC(u"LEN")).isEmpty());
    EXPECT_NE(lastErrorText(), "");
}
