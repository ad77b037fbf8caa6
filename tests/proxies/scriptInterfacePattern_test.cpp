// The pattern of script interfaces on the test interface cadProbeC: rows found by name without
// case, own rows before the parents', by argument count and kind in the two conversion passes,
// the type-mismatch error, arguments taken only as native objects, the companion accessors,
// stubs asked without an object, and registration at server start;
// and the tables of the interfaces of this folder against their row counts.

#include "proxies/cadAttributeC.h"
#include "proxies/cadAttributeUtilsC.h"
#include "proxies/cadCommandC.h"
#include "proxies/cadCommandManagerC.h"
#include "proxies/cadConstantFactoryC.h"
#include "proxies/cadDialogC.h"
#include "proxies/cadDialogCallbackC.h"
#include "proxies/cadDialogManagerC.h"
#include "proxies/cadEventC.h"
#include "proxies/cadEventManagerC.h"
#include "proxies/cadExportHistoryEntryC.h"
#include "proxies/cadExportManagerC.h"
#include "proxies/cadManagerC.h"
#include "proxies/cadObjectC.h"
#include "proxies/cadObjectFactoryC.h"
#include "proxies/cadWindowC.h"

#include "runtime/com/proxyAutoParaListC.h"
#include "runtime/com/proxyAutoRegisterT.h"
#include "runtime/com/proxyFactoryC.h"

#include <gtest/gtest.h>

#include <string>

#include "kivocat/ScriptObject.h"
#include "proxyTestObjects.h"

namespace proxiesTest {
namespace {

using KivoCadProxies::cadAttributeUtilsC;
using KivoCadProxies::cadConstantFactoryC;
using KivoCadProxies::cadDialogC;
using KivoCadProxies::cadDialogCallbackC;
using KivoCadProxies::cadDialogManagerC;
using KivoCadProxies::cadExportHistoryEntryC;
using KivoCadProxies::cadExportManagerC;
using KivoCadProxies::cadObjectC;

using scriptInterfacePattern = proxiesFixtureC;

// Each overload of the probe answers with a different text, so the text of the result shows which
// row was chosen, and the status alone would not. All cases share one probe, and each is expected
// to succeed with status 0.
TEST_F(scriptInterfacePattern, callsReachTheirRowsByNameCountAndKind) {
    const mzIDispatchC probe(new cadProbeC);
    struct caseS {
        const char* m_label;
        const char* m_name;
        mzComVariantArrayC m_arguments;
        const char* m_answer;
    };
    // Take and Twice show the two passes. Take has a text row and an int row, so "12" stays a text
    // and 12 goes to the int row, both settled without conversion. Twice is reached with the text
    // "12" only by converting it, and the answer 24 proves that the row received the number 12.
    const caseS cases[] = {
        {"a name in other letter case", "jOIN", arrayOf({"a", 1}), "2 arguments"},
        {"the own row before the parent's", "GetName", arrayOf({}), "own row"},
        {"a parent row through the parent record", "getattributeclass", arrayOf({}), "2"},
        {"a grandparent row", "IsValid", arrayOf({}), "true"},
        {"three arguments choose the row of three", "Join", arrayOf({"a", 1, 2}), "3 arguments"},
        {"the first pass refuses a text for the int row", "Take", arrayOf({"12"}), "text"},
        {"the first pass takes a number for the int row", "Take", arrayOf({12}), "int"},
        {"the second pass converts a text into an int", "Twice", arrayOf({"12"}), "24"},
    };
    for (const caseS& c : cases) {
        const callS call = callByName(probe, c.m_name, c.m_arguments);
        EXPECT_EQ(call.m_status, 0U) << c.m_label << ": " << describe(call.m_error);
        EXPECT_EQ(utf8(call.m_result.valueText()), c.m_answer) << c.m_label;
    }
}

// A refusal must give both a status other than 0 and a description that names the parameter at
// fault, counted from 1: for Join("a", "x") the first argument fits and the second does not, so
// the message speaks of parameter 2.
TEST_F(scriptInterfacePattern, failedCallsNameWhatDidNotFit) {
    const mzIDispatchC probe(new cadProbeC);
    struct caseS {
        const char* m_label;
        const char* m_name;
        mzComVariantArrayC m_arguments;
        const char* m_description; // the start of the error's description
    };
    const caseS cases[] = {
        {"a text no pass turns into an int", "Join", arrayOf({"a", "x"}),
         "type mismatch on parameter 2"},
        {"every candidate of the name refuses", "Twice", arrayOf({"x"}),
         "type mismatch on parameter 1"},
        {"no row takes four arguments", "Join", arrayOf({"a", 1, 2, 3}), ""},
    };
    for (const caseS& c : cases) {
        const callS call = callByName(probe, c.m_name, c.m_arguments);
        EXPECT_NE(call.m_status, 0U) << c.m_label;
        const std::string error = describe(call.m_error);
        // The description is what follows the first bar. Without a bar, find gives npos, adding 1
        // wraps it to 0, and the whole text is kept, so substr cannot throw here.
        const std::string description = error.substr(error.find('|') + 1);
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // test for a prefix. The rest of the message may change without breaking the case.
        EXPECT_EQ(description.rfind(c.m_description, 0), 0U) << c.m_label << ": " << error;
    }
    // A wrong argument count is reported as a missing member, not as a type mismatch. The phrase
    // is looked for anywhere in the text, because here it need not stand at the start of the
    // description.
    EXPECT_NE(describe(callByName(probe, "Join", arrayOf({"a", 1, 2, 3})).m_error)
                  .find("is not member of object 'cadProbeC'"),
              std::string::npos);
}

TEST_F(scriptInterfacePattern, nativeOnlyArgumentsTakeOnlyNativeObjectsOfTheirInterface) {
    const ProxyPtrT<cadProbeC> probe(new cadProbeC);
    const ProxyPtrT<nativeAttributeC> attribute(new nativeAttributeC);
    const ProxyPtrT<nativeCommandC> command(new nativeCommandC);
    // This script object answers GetName just as a native attribute would, so its refusal below
    // must come from its not being native and not from a missing method.
    const kivocat::objectRefC script = kivocat::makeObject(kivocat::nextLabel(u"test.script"));
    script->method(
        u"GetName", [](kivocat::callS&) { return kivocat::variantC(u"script"); },
        kivocat::kAnyCount);
    struct caseS {
        const char* m_label;
        mzComVariantC m_argument;
        bool m_taken;
    };
    const caseS cases[] = {
        {"a native model object", KivoCadProxies::objectToVariant(attribute), true},
        {"a script object with the same methods",
         KivoCadProxies::dispatchToVariant(dispatchOf(script)), false},
        {"a native object of another interface", KivoCadProxies::objectToVariant(command), false},
        {"an empty value", mzComVariantC(), false},
        {"a number", mzComVariantC(7), false},
    };
    for (const caseS& c : cases) {
        // The probe is shared by all cases and remembers the object it was given. Without this
        // reset the attribute taken in the first case would still be there when the refused cases
        // check that nothing was taken.
        probe->m_taken = ProxyPtrT<cadObjectC>();
        const callS call = callByName(probe->getScriptObject(), "NameOf", arrayOf({c.m_argument}));
        if (c.m_taken) {
            EXPECT_EQ(call.m_status, 0U) << c.m_label << ": " << describe(call.m_error);
            EXPECT_EQ(utf8(call.m_result.valueText()), "native attribute") << c.m_label;
            // Comparing the pointers shows that the method received the very object that was
            // passed; a wrapper around it could answer the same name but would have another
            // address.
            EXPECT_EQ(probe->m_taken.get(), attribute.get()) << c.m_label;
        } else {
            EXPECT_EQ(call.m_status, 1U) << c.m_label;
            // Both sides are positions in the same text: the phrase must begin right after the
            // bar. With "S|type mismatch on parameter 1" the bar is at 1 and both sides are 2. If
            // both searches fail, the left side is npos and the right side wraps to 0, so an
            // unrelated text does not pass.
            EXPECT_EQ(describe(call.m_error).find("type mismatch on parameter 1"),
                      describe(call.m_error).find('|') + 1)
                << c.m_label << ": " << describe(call.m_error);
            EXPECT_FALSE(probe->m_taken) << c.m_label;
        }
    }
    // The refusal has to be decided from the object alone. A recorded call would mean that the
    // script was asked something, such as its name or type, before it was turned down.
    EXPECT_TRUE(callsOf(dispatchOf(script)).empty()) << "a refused script object is not called";
}

TEST_F(scriptInterfacePattern, nativeOnlyArgumentIsReplacedByTheObjectItself) {
    const ProxyPtrT<nativeAttributeC> attribute(new nativeAttributeC);
    // The row is picked by its position in the probe's own table, so a row added before it shifts
    // the index. The name check on the next line stops the test before a wrong stub is run with
    // these arguments.
    const proxyMethodEntry* row = cadProbeC::methodTable() + 7;
    ASSERT_STREQ(row->m_name, "NameOf");
    proxyAutoParaListC arguments(arrayOf({KivoCadProxies::objectToVariant(attribute)}));
    proxyAutoTypeCastC holder;
    proxySignature signature = nullptr;
    const ProxyPtrT<cadProbeC> probe(new cadProbeC);
    // Calling the stub directly, past the lookup by name, leaves the argument list in the test's
    // hands, so that what the stub did to the entry can be read afterwards. The same call fills
    // the signature, the result holder and the probe's m_taken.
    row->m_stub(static_cast<proxyObjectC*>(probe.get()), arguments, holder, &signature, false);
    EXPECT_EQ(utf8(proxySignatureText(signature, mzComStringC(u"NameOf"))),
              "string NameOf(cadObjectC**)");
    mzComPtrT<mzIUnknown> held;
    ASSERT_EQ(arguments.entry(0).m_value.getObject(&held), 0U);
    // The entry no longer has to hold the value that was passed in: it must now give the
    // attribute's own script object. Both sides are brought to mzIUnknown first, so that pointers
    // of the same interface are compared.
    EXPECT_EQ(held.get(), mzComPtrT<mzIUnknown>(attribute->getScriptObject()).get());
    EXPECT_EQ(probe->m_taken.get(), attribute.get());
    EXPECT_EQ(utf8(holder.m_value.valueText()), "native attribute");
}

TEST_F(scriptInterfacePattern, companionAccessorsAnswerTheInterfacesOwnParts) {
    EXPECT_STREQ(cadCommandC::interfaceId().name, "cadCommandC");
    EXPECT_EQ(cadCommandC::interfaceId().length, 0U);
    // The same address is expected, not just equal content: the accessor hands out the table of
    // the class record and no copy of it.
    EXPECT_EQ(cadCommandC::methodTable(), cadCommandC::staticClassInfo()->m_methods);
    EXPECT_STREQ(cadCommandManagerC::methodTable()->m_name, "RegisterCommand");
    EXPECT_STREQ(cadAttributeC::methodTable()->m_name,
                 cadAttributeC::staticClassInfo()->m_methods->m_name);
    // The holder starts with a number so that the kind checks below mean something: storing the
    // boolean has to change the kind as well as the value. The expected kinds are taken from
    // sample values, not from written constants.
    proxyAutoTypeCastC holder(mzComVariantC(3));
    cadEventC::storeBoolResult(holder, true);
    EXPECT_EQ(holder.m_value.kind(), mzComVariantC(true).kind()) << "a boolean, not a number";
    EXPECT_NE(holder.m_value.kind(), mzComVariantC(3).kind());
    EXPECT_EQ(utf8(holder.m_value.valueText()), "true");
}

TEST_F(scriptInterfacePattern, stubWithoutObjectOnlyReportsItsSignature) {
    // Like the probe's row above, this one is found by a fixed offset, and the name check guards
    // it against a change in the order of the table.
    const proxyMethodEntry* row = cadCommandC::staticClassInfo()->m_methods + 8; // SetParameter
    ASSERT_STREQ(row->m_name, "SetParameter");
    proxyAutoParaListC noArguments;
    proxyAutoTypeCastC holder(mzComVariantC(u"before"));
    proxySignature signature = nullptr;
    // With a null object the stub may fill in the signature and nothing else. The holder's text
    // "before" and a last read index of -1 show that neither the result nor an argument was
    // touched, although the argument list is empty and the method declares two parameters.
    row->m_stub(nullptr, noArguments, holder, &signature, false);
    EXPECT_EQ(utf8(proxySignatureText(signature, mzComStringC(u"SetParameter"))),
              "int SetParameter(string,mzComVariantC*)");
    EXPECT_EQ(utf8(holder.m_value.valueText()), "before");
    EXPECT_EQ(noArguments.lastRead(), -1);
}

TEST_F(scriptInterfacePattern, registrarMadeWhileTheServerRunsRegistersAtOnce) {
    // The class must be absent first, or finding it afterwards would not show that the registrar
    // put it there. Registering cadProbeC earlier in the same process would stop the test here.
    ASSERT_FALSE(proxyFactoryC::instance()->hasClass(mzComStringC(u"cadProbeC")));
    // Nothing reads this variable again; constructing it is what registers the class, so it must
    // not be removed as unused.
    const proxyAutoRegisterT<cadProbeC> registrar;
    EXPECT_TRUE(proxyFactoryC::instance()->hasClass(mzComStringC(u"cadProbeC")));
    EXPECT_TRUE(proxyFactoryC::instance()->hasClass(mzComStringC(u"cadCommandManagerC")))
        << "the load step's registrars run at server start";
}

TEST_F(scriptInterfacePattern, interfacesAnswerTheirIdentityAndTheirRecords) {
    struct interfaceTableS {
        const proxyClassInfo* m_record;
        const char* m_name;
        const char* m_parent;
        int m_rows;
    };
    // Row counts cover only the rows an interface adds itself: cadAttributeC counts 5, and the 10
    // of its parent cadObjectC are listed under that name. Adding or removing a method of an
    // interface means changing its number here.
    const interfaceTableS tables[] = {
        {cadObjectC::staticClassInfo(), "cadObjectC", "proxyObjectC", 10},
        {cadAttributeC::staticClassInfo(), "cadAttributeC", "cadObjectC", 5},
        {cadAttributeUtilsC::staticClassInfo(), "cadAttributeUtilsC", "proxyObjectC", 13},
        {cadCommandC::staticClassInfo(), "cadCommandC", "proxyObjectC", 16},
        {cadCommandManagerC::staticClassInfo(), "cadCommandManagerC", "proxyObjectC", 5},
        {cadConstantFactoryC::staticClassInfo(), "cadConstantFactoryC", "proxyObjectC", 10},
        {cadDialogManagerC::staticClassInfo(), "cadDialogManagerC", "proxyObjectC", 5},
        {cadDialogC::staticClassInfo(), "cadDialogC", "proxyObjectC", 12},
        {cadDialogCallbackC::staticClassInfo(), "cadDialogCallbackC", "proxyObjectC", 1},
        {cadEventC::staticClassInfo(), "cadEventC", "proxyObjectC", 6},
        {cadExportHistoryEntryC::staticClassInfo(), "cadExportHistoryEntryC", "proxyObjectC", 6},
        {cadExportManagerC::staticClassInfo(), "cadExportManagerC", "proxyObjectC", 14},
        {KivoCadProxies::cadManagerC::staticClassInfo(), "cadManagerC", "proxyObjectC", 27},
        {cadEventManagerC::staticClassInfo(), "cadEventManagerC", "proxyObjectC", 10},
        {cadScriptingRootC::staticClassInfo(), "cadScriptingRootC", "proxyObjectC", 36},
        {KivoCadProxies::cadObjectFactoryC::staticClassInfo(), "cadObjectFactoryC", "proxyObjectC",
         9},
        {KivoCadProxies::cadObjectBuilderC::staticClassInfo(), "cadObjectBuilderC", "proxyObjectC",
         1},
        {KivoCadProxies::cadWindowC::staticClassInfo(), "cadWindowC", "proxyObjectC", 9},
    };
    for (const interfaceTableS& t : tables) {
        EXPECT_STREQ(t.m_record->m_className, t.m_name);
        // This check has to end the test on failure, because the next line reads through the
        // pointer. The null expected in the second place shows that each interface has exactly one
        // direct parent.
        ASSERT_NE(t.m_record->m_parents[0], nullptr) << t.m_name;
        EXPECT_STREQ(t.m_record->m_parents[0]->m_className, t.m_parent) << t.m_name;
        EXPECT_EQ(t.m_record->m_parents[1], nullptr) << t.m_name;
        int rows = 0;
        // The table carries no length, so the walk relies on its end row, which is not counted. A
        // table without one would be read past its end.
        for (const proxyMethodEntry* row = t.m_record->m_methods; !isEndRow(*row); ++row) {
            EXPECT_EQ(row->m_kind, kProxyCall) << t.m_name << " " << row->m_name;
            ++rows;
        }
        EXPECT_EQ(rows, t.m_rows) << t.m_name;
    }
    // The identity answers the object itself, without regard to case.
    const mzIDispatchC command(new nativeCommandC);
    mzComCellS cell;
    // The object is registered nowhere for this: it recognises its own interface name, here in
    // capitals, and the cell must then point to the object itself. The name of another interface
    // must be refused, which the last check reads as any status other than 0.
    EXPECT_EQ(command->QueryInterface(mzIIDS("CADCOMMANDC"), cell), 0U);
    EXPECT_EQ(cell.pointer, static_cast<mzIUnknown*>(command.get()));
    mzComCellReset(cell);
    EXPECT_NE(command->QueryInterface(mzIIDS("cadEventC"), cell), 0U);
}

} // namespace
} // namespace proxiesTest
