// Stubs of the model-object interfaces with arguments that convert in their own way (truncated
// axis numbers, points that are none, call-by-name handles, attribute lists and dictionaries),
// and errors of the implementation or of an argument's wrap reaching the script intact.

#include "proxies/cadModelDefinitionC.h"
#include "proxies/cadModelRepresentationC.h"

#include <gtest/gtest.h>

#include <string>

#include "modelTestObjects.h"
#include "proxyTestObjects.h"
#include "scriptDouble.h"

namespace proxiesTest {
namespace {

using testSupport::scriptDoubleC;
using modelStubs = proxiesFixtureC;

// Calls native test objects through their stubs with arguments that need special conversion, and
// checks what the native side received. The test objects record their arguments and calls, so a
// test can tell a refused call from one that ran with a default value. Unfit arguments fall into
// two groups: points, matrices and some handles turn into zero or empty values and the call goes
// on, while others stop the call with an error. The last tests follow errors from the native
// method back to the script and to a direct caller of the stub.
TEST_F(modelStubs, axisNumbersAreTruncatedTowardZero) {
    const ProxyPtrT<testRepresentationC> representation(new testRepresentationC);
    struct caseS {
        mzComVariantC m_axis;
        int32_t m_passed;
    };
    // The table declares the axis as a double but the method receives an int32_t, so the stub has
    // to convert it. -1.5 tells truncation from rounding down, which would give -2, and the text
    // "1.7" first becomes a number and then 1.
    for (const caseS& c : {caseS{2.9, 2}, caseS{-1.5, -1}, caseS{3, 3}, caseS{u"1.7", 1}}) {
        // No case expects -99, so a stub that never reached the method would be noticed.
        representation->m_axisNr = -99;
        const callS call = callByName(representation->getScriptObject(), "CreateCsysOffsetPlane",
                                      arrayOf({"P", mzComVariantC(), c.m_axis, 5.0}));
        EXPECT_EQ(call.m_status, 0U) << describe(call.m_error);
        EXPECT_EQ(representation->m_axisNr, c.m_passed) << utf8(c.m_axis.valueText());
    }
    representation->m_axisNr = -99;
    // 1e300 is outside the range of int32_t and must be refused, not wrapped or clamped.
    // Parameters are counted from 1 in the message, so the axis is number 3.
    const callS tooLarge = callByName(representation->getScriptObject(), "CreateCsysOffsetPlane",
                                      arrayOf({"P", mzComVariantC(), 1e300, 5.0}));
    EXPECT_NE(tooLarge.m_status, 0U);
    EXPECT_NE(describe(tooLarge.m_error).find("type mismatch on parameter 3"), std::string::npos)
        << describe(tooLarge.m_error);
    EXPECT_EQ(representation->m_axisNr, -99) << "not called";
}

TEST_F(modelStubs, pointsAndHandlesThatAreNoneStillCallTheOperation) {
    const ProxyPtrT<testRepresentationC> representation(new testRepresentationC);
    // Neither the text nor the 4 is a point. Both are read as (0, 0, 0) and the axis is still
    // requested.
    const callS axis = callByName(representation->getScriptObject(), "CreateAbsoluteAxis",
                                  arrayOf({"AX", "a point", 4}));
    EXPECT_EQ(axis.m_status, 0U) << describe(axis.m_error);
    EXPECT_EQ(representation->m_calls, "CreateAbsoluteAxis(AX)");
    EXPECT_EQ(representation->m_point, vec3d());
    EXPECT_TRUE(axis.m_result.isEmpty()) << "no axis made: an empty value";

    const callS plane =
        callByName(representation->getScriptObject(), "CreateAbsolutePlane", arrayOf({"PL", 7}));
    EXPECT_EQ(plane.m_status, 0U) << describe(plane.m_error);
    EXPECT_EQ(representation->m_position, mat4x4d()) << "no matrix: the zero matrix";

    scriptDoubleC parameters;
    // Pairs each value with whether the method should see a dictionary: an empty value means none,
    // an object means one.
    for (const auto& [value, had] :
         {std::pair{mzComVariantC(), false},
          std::pair{kcp::dispatchToVariant(mzIDispatchC(parameters.object())), true}}) {
        const callS exported = callByName(representation->getScriptObject(), "ExportToFile",
                                          arrayOf({"out.stl", "stl", value}));
        EXPECT_EQ(exported.m_status, 0U) << describe(exported.m_error);
        EXPECT_EQ(representation->m_hadParameters, had) << utf8(value.typeName());
        EXPECT_FALSE(mzIDispatchC::lastException().isValid())
            << "a dictionary's answer to the type question leaves no error behind";
    }
}

// Where a dictionary or a file name belongs, a value of another kind is the argument's type
// mismatch and the operation is not called: no export with a text or a document for its
// parameters, no file named "7" for SaveAs(7) or ExportToFile(7, ...).
TEST_F(modelStubs, exportParametersAreADictionaryAndAFileNameIsAText) {
    const ProxyPtrT<testRepresentationC> representation(new testRepresentationC);
    const ProxyPtrT<testDocumentC> native(new testDocumentC);
    scriptDoubleC document;
    document.reply(u"GetObjectType", u"cadDocumentC");
    // A text, a number, a script object that calls itself a document, and the script object of a
    // real native document. The last two show that being an object is not enough to count as a
    // dictionary.
    const mzComVariantC refused[] = {mzComVariantC(u"x"), mzComVariantC(5),
                                     kcp::dispatchToVariant(mzIDispatchC(document.object())),
                                     kcp::dispatchToVariant(native->getScriptObject())};
    for (const mzComVariantC& value : refused) {
        SCOPED_TRACE(utf8(value.typeName()));
        // Cleared in each round, so the empty log at the end speaks for this value alone.
        representation->m_calls.clear();
        const callS exported = callByName(representation->getScriptObject(), "ExportToFile",
                                          arrayOf({"out.stl", "stl", value}));
        EXPECT_NE(exported.m_status, 0U);
        EXPECT_NE(describe(exported.m_error).find("type mismatch on parameter 3"),
                  std::string::npos)
            << describe(exported.m_error);
        EXPECT_EQ(representation->m_calls, "") << "not exported";
    }

    const callS saved = callByName(native->getScriptObject(), "SaveAs", arrayOf({"out.prt"}));
    EXPECT_EQ(saved.m_status, 0U) << describe(saved.m_error);
    EXPECT_EQ(saved.m_result.valueText(), mzComVariantC(7).valueText()) << "called with the name";
    // File names are stricter than other texts: GetModelDefinitionByName accepts 12 as "12", but
    // here a number is refused even though it could be converted. An empty value is refused too.
    for (const mzComVariantC& value : {mzComVariantC(7), mzComVariantC(7.5), mzComVariantC()}) {
        SCOPED_TRACE(utf8(value.typeName()));
        const callS number = callByName(native->getScriptObject(), "SaveAs", arrayOf({value}));
        EXPECT_NE(number.m_status, 0U) << "no file is named after a number";
        EXPECT_NE(describe(number.m_error).find("type mismatch on parameter 1"), std::string::npos)
            << describe(number.m_error);
        representation->m_calls.clear();
        // Empty export parameters are accepted, as the test before this one shows, so only the
        // file name can be the cause of the refusal.
        const callS exported = callByName(representation->getScriptObject(), "ExportToFile",
                                          arrayOf({value, "stl", mzComVariantC()}));
        EXPECT_NE(exported.m_status, 0U) << "no export is named after a number";
        EXPECT_NE(describe(exported.m_error).find("type mismatch on parameter 1"),
                  std::string::npos)
            << describe(exported.m_error);
        EXPECT_EQ(representation->m_calls, "") << "not exported";
    }
}

TEST_F(modelStubs, listResultsReachTheScriptWithEmptyValuesForNullEntries) {
    const ProxyPtrT<testRepresentationC> representation(new testRepresentationC);
    // The method returns this object as the first and third entries, with a null between them.
    representation->m_made = ProxyPtrT<kcp::cadObjectC>(new testVertexC);
    const callS call = callByName(representation->getScriptObject(), "CreateCsysOffsetMetaFeatures",
                                  arrayOf({mzComVariantC(), mzComVariantC()}));
    ASSERT_EQ(call.m_status, 0U) << describe(call.m_error);
    mzComVariantArrayC array;
    // The array is indexed below, so both this check and the count must stop the test when they
    // fail.
    ASSERT_EQ(call.m_result.getArray(&array), 0U);
    ASSERT_EQ(array.count(), 3);
    EXPECT_EQ(kcp::variantToObject(array[0]).get(), representation->m_made.get());
    // The null entry keeps its place; dropping it would move the third entry to index 1.
    EXPECT_TRUE(array[1].isEmpty());
    EXPECT_EQ(kcp::variantToObject(array[2]).get(), representation->m_made.get());
}

TEST_F(modelStubs, familyMembersTakeAttributeListsAndDictionaries) {
    const ProxyPtrT<testModelDefinitionC> definition(new testModelDefinitionC);
    const ProxyPtrT<nativeAttributeC> attribute(new nativeAttributeC);
    scriptDoubleC dictionary;
    // The 5 stands where a dictionary belongs. It is accepted here and read as none, whereas
    // ExportToFile refuses a 5 for its parameters.
    const callS empty = callByName(definition->getScriptObject(), "AddFamilyTableRepresentation",
                                   arrayOf({"B80", arrayOf({}), 5}));
    EXPECT_EQ(empty.m_status, 0U) << describe(empty.m_error);
    EXPECT_EQ(definition->m_member, "B80");
    EXPECT_EQ(definition->m_attributes.count(), 0U);
    EXPECT_FALSE(definition->m_hadDictionary) << "a value without object: the empty dictionary";

    const callS two =
        callByName(definition->getScriptObject(), "AddFamilyTableRepresentation",
                   arrayOf({"B90", arrayOf({kcp::objectToVariant(attribute), mzComVariantC()}),
                            kcp::dispatchToVariant(mzIDispatchC(dictionary.object()))}));
    EXPECT_EQ(two.m_status, 0U) << describe(two.m_error);
    ASSERT_EQ(definition->m_attributes.count(), 2U);
    // The list must hold the original native attribute, not a new wrapper around its script
    // object.
    EXPECT_EQ(definition->m_attributes.at(0).get(), attribute.get());
    EXPECT_FALSE(definition->m_attributes.at(1)) << "an empty element: a null entry in place";
    EXPECT_TRUE(definition->m_hadDictionary);

    scriptDoubleC plainObject;
    // The object answers with a model object's type, which is not an attribute, so the list cannot
    // take it.
    plainObject.reply(u"GetObjectType", u"cadObjectC");
    // Still holds "B90" from the call before; cleared so that an empty name proves the method was
    // not reached.
    definition->m_member.clear();
    const callS refused =
        callByName(definition->getScriptObject(), "AddFamilyTableRepresentation",
                   arrayOf({"B99",
                            arrayOf({kcp::objectToVariant(attribute),
                                     kcp::dispatchToVariant(mzIDispatchC(plainObject.object()))}),
                            5}));
    EXPECT_NE(refused.m_status, 0U);
    // The bad element is the second one, so list elements are counted from 0, unlike parameters.
    // The 5 after the list plays no part in the error.
    EXPECT_EQ(describe(refused.m_error),
              "Proxies|Unknown Dispatch Type in 'AddFamilyTableRepresentation', element 1");
    EXPECT_EQ(definition->m_member, "") << "not called";
}

TEST_F(modelStubs, errorsOfTheOperationAndOfArgumentWrapsReachTheScriptIntact) {
    const ProxyPtrT<testRepresentationC> representation(new testRepresentationC);
    // The name "fail" makes the test object raise its own error, whose source and description must
    // arrive unchanged.
    const callS failed =
        callByName(representation->getScriptObject(), "GetFeatureByName", arrayOf({"fail"}));
    EXPECT_NE(failed.m_status, 0U);
    EXPECT_EQ(describe(failed.m_error), "FeatureSource|no such feature");

    scriptDoubleC document;
    document.reply(u"GetObjectType", u"cadDocumentC");
    // The object says it is a document where a coordinate system is expected. The error arises
    // while the argument is being wrapped, and its text names no parameter.
    const callS wrongCsys =
        callByName(representation->getScriptObject(), "CreateCsysOffsetPlane",
                   arrayOf({"P", kcp::dispatchToVariant(mzIDispatchC(document.object())), 1, 2.0}));
    EXPECT_NE(wrongCsys.m_status, 0U);
    EXPECT_EQ(describe(wrongCsys.m_error), "Proxies|Unknown Dispatch Type");
}

TEST_F(modelStubs, stubsRaiseTheExecuteErrorWithTheErrorsCode) {
    const ProxyPtrT<testRepresentationC> representation(new testRepresentationC);
    const proxyMethodEntry* row = kcp::cadModelRepresentationC::methodTable();
    // The walk stops only at a match, so the name has to be in this class's own table.
    while (std::string(row->m_name) != "GetFeatureByName") {
        ++row;
    }
    proxyAutoParaListC arguments(arrayOf({"fail"}));
    proxyAutoTypeCastC result;
    proxySignature signature = nullptr;
    try {
        // Calling the stub directly leaves out the script layer, so the error arrives as a C++
        // exception and not as a status.
        row->m_stub(static_cast<proxyObjectC*>(representation.get()), arguments, result, &signature,
                    false);
        // Without this line the test would pass when nothing is thrown.
        ADD_FAILURE() << "the stub returned";
    } catch (const proxyExecuteExceptionC& error) {
        // The code is not part of the text compared in the test above, so it is checked here.
        EXPECT_EQ(error.code(), 7);
        EXPECT_EQ(utf8(error.source()), "FeatureSource");
        EXPECT_EQ(utf8(error.description()), "no such feature");
    }
}

} // namespace
} // namespace proxiesTest
