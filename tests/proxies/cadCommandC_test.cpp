// Commands and command managers in both directions: script commands of the catalogue through
// the wrapper (the Execute chain and its answer), native commands and managers called by name,
// and the catalogue's command manager through its wrapper.

#include "proxies/cadCommandManagerVBST.h"
#include "proxies/cadCommandVBST.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kivocat/Journal.h"
#include "kivocat/TestControl.h"
#include "proxyTestObjects.h"

namespace proxiesTest {
namespace {

using KivoCadProxies::cadCommandManagerVBST;
using KivoCadProxies::cadCommandVBST;

using commands = proxiesFixtureC;

// Puts the typed command interface over a script object, so that a test can call it as native code
// does and then look in the journal for what the script was asked.
ProxyPtrT<cadCommandC> scriptCommand(const mzIDispatchC& script) {
    return ProxyPtrT<cadCommandC>(new cadCommandVBST<cadCommandC>(script));
}

// Each call makes a new wrapper around the object the catalogue gives for this name. Tests that
// need one manager throughout keep the returned pointer.
ProxyPtrT<cadCommandManagerC> catalogueCommandManager() {
    return ProxyPtrT<cadCommandManagerC>(new cadCommandManagerVBST<cadCommandManagerC>(
        mzIDispatchC::getObject("iface.cadcommandmanager", 0)));
}

// The members the journal shows for the object, in order.
std::vector<std::string> membersCalled(const mzIDispatchC& object) {
    // Cuts the object's label and the argument list off each journal line. For a label "cmd", the
    // line "cmd.SetParameter(...)" has a prefix of 4 characters and its bracket at position 16, so
    // 12 characters remain: "SetParameter".
    std::vector<std::string> members;
    const std::string prefix = labelOf(object) + ".";
    for (const std::string& line : callsOf(object)) {
        members.push_back(line.substr(prefix.size(), line.find('(') - prefix.size()));
    }
    return members;
}

TEST_F(commands, executeRunsTheChainAndAnswersExecutesValue) {
    const mzIDispatchC store = built(u"iface.cadcommandbase");
    // Answers are set by the object's own label, so they apply to this command and not to every
    // object of the same class.
    const std::u16string label = kivocat::fromUtf8(labelOf(store));
    kivocat::testctl::answer(label, u"Execute", kivocat::variantC(int32_t(7)));
    // The two answers differ so that the source of the result shows: ClearParameters runs last and
    // gives 1, but the caller must get the 7 from Execute.
    kivocat::testctl::answer(label, u"ClearParameters", kivocat::variantC(int32_t(1)));
    EXPECT_EQ(scriptCommand(store)->Execute(), 7);
    EXPECT_EQ(membersCalled(store),
              (std::vector<std::string>{"ClearResults", "Execute", "ClearParameters"}));
}

// An error in Execute ends the chain at once, so ClearParameters is not called and the script's
// own error reaches the caller with its source and text.
TEST_F(commands, failingExecuteSkipsClearParametersAndThrowsTheScriptsError) {
    const mzIDispatchC store = built(u"iface.cadcommandbase");
    const std::u16string label = kivocat::fromUtf8(labelOf(store));
    kivocat::testctl::failNext(label, u"Execute", {3, u"Script", u"cannot run"});
    // Stays empty if nothing is thrown, so the comparison below also fails when the error is
    // missing.
    std::string thrown;
    try {
        (void)scriptCommand(store)->Execute();
    } catch (const mzComPtrT<mzIException>& error) {
        thrown = describe(error);
    }
    EXPECT_EQ(thrown, "Script|cannot run");
    EXPECT_EQ(membersCalled(store), (std::vector<std::string>{"ClearResults", "Execute"}));
}

TEST_F(commands, nativeCommandRowsAreFoundByNameAndCount) {
    const ProxyPtrT<nativeCommandC> command(new nativeCommandC);
    const mzIDispatchC dispatch = command->getScriptObject();
    // A number where an options object is expected is not refused: the call succeeds, and the
    // command receives an empty object, recorded as "MergeOptions(empty)".
    const callS merge = callByName(dispatch, "mergeoptions", arrayOf({mzComVariantC(3)}));
    EXPECT_EQ(merge.m_status, 0U) << describe(merge.m_error);
    EXPECT_EQ(utf8(merge.m_result.valueText()), "16");
    const callS withObject = callByName(dispatch, "MergeOptions",
                                        arrayOf({KivoCadProxies::dispatchToVariant(dispatch)}));
    EXPECT_EQ(withObject.m_status, 0U);
    EXPECT_EQ(command->m_calls,
              (std::vector<std::string>{"MergeOptions(empty)", "MergeOptions(object)"}));
    // The name exists, but not with one argument. Since name and count are looked up together, the
    // caller gets the same "is not member" error as for an unknown name.
    const callS oneArgument = callByName(dispatch, "SetParameter", arrayOf({"Name"}));
    EXPECT_EQ(oneArgument.m_status, 4U);
    EXPECT_NE(describe(oneArgument.m_error).find("is not member of object 'cadCommandC'"),
              std::string::npos);
    const callS clone = callByName(dispatch, "Clone", arrayOf({}));
    // Comparing the pointers shows that a returned command goes out as its own script object and
    // not inside a new wrapper.
    EXPECT_EQ(KivoCadProxies::variantToDispatch(clone.m_result).get(), dispatch.get());
}

// A command that is not found is no error in either direction. Native callers get a null pointer
// and must test it; script callers get status 0 with an empty value.
TEST_F(commands, unknownCommandIsNullThroughTheWrapperAndEmptyThroughTheStub) {
    const ProxyPtrT<nativeRootC> root(new nativeRootC);
    EXPECT_FALSE(catalogueCommandManager()->GetCommand(root, mzComStringC(u"NoSuchCommand")));
    const ProxyPtrT<nativeCommandManagerC> native(new nativeCommandManagerC);
    const callS call =
        callByName(native->getScriptObject(), "GetCommand",
                   arrayOf({KivoCadProxies::objectToVariant(root), mzComVariantC(u"X")}));
    EXPECT_EQ(call.m_status, 0U) << describe(call.m_error);
    EXPECT_TRUE(call.m_result.isEmpty());
    const callS names = callByName(native->getScriptObject(), "GetRegisteredCommandNames",
                                   arrayOf({KivoCadProxies::objectToVariant(root)}));
    mzComVariantArrayC array;
    ASSERT_EQ(names.m_result.getArray(&array), 0U);
    // The names come back as "B", "A", so the order is the manager's and nothing on the way sorts
    // them.
    EXPECT_EQ(textsOf(KivoCadProxies::arrayToTextList(array)),
              (std::vector<std::string>{"B", "A"}));
}

TEST_F(commands, scriptCommandPassedToANativeManagerIsWrapped) {
    const ProxyPtrT<nativeRootC> root(new nativeRootC);
    const ProxyPtrT<nativeCommandManagerC> native(new nativeCommandManagerC);
    const mzIDispatchC store = built(u"iface.cadcommandbase");
    const callS call = callByName(
        native->getScriptObject(), "RegisterCommand",
        arrayOf({KivoCadProxies::objectToVariant(root), KivoCadProxies::dispatchToVariant(store)}));
    EXPECT_EQ(call.m_status, 0U) << describe(call.m_error);
    // The root is a native object and arrives as the same pointer, while the script command needs
    // a wrapper. That wrapper must still lead back to the script object it was made from.
    EXPECT_EQ(native->m_root.get(), root.get());
    ASSERT_TRUE(native->m_command);
    EXPECT_EQ(native->m_command->getScriptObject().get(), store.get());
    // The other rows that take the root (and a command) convert them the same way.
    const ProxyPtrT<nativeCommandC> command(new nativeCommandC);
    // The registration above left the root in this field. Without clearing it, the check after the
    // next call would pass even if that call never converted its root.
    native->m_root = ProxyPtrT<cadScriptingRootC>();
    const callS unregister = callByName(
        native->getScriptObject(), "unregistercommand",
        arrayOf({KivoCadProxies::objectToVariant(root), KivoCadProxies::objectToVariant(command)}));
    EXPECT_EQ(unregister.m_status, 0U) << describe(unregister.m_error);
    EXPECT_EQ(utf8(unregister.m_result.valueText()), "2");
    EXPECT_EQ(native->m_root.get(), root.get());
    // A native command is passed through as it is, unlike the script command above.
    EXPECT_EQ(native->m_command.get(), command.get());
    native->m_root = ProxyPtrT<cadScriptingRootC>();
    const callS has = callByName(native->getScriptObject(), "HasCommand",
                                 arrayOf({KivoCadProxies::objectToVariant(root), "Known"}));
    EXPECT_EQ(has.m_status, 0U) << describe(has.m_error);
    EXPECT_EQ(utf8(has.m_result.valueText()), "true");
    EXPECT_EQ(native->m_root.get(), root.get());
    // An empty value is accepted as a null root. The field held the real root until now, so
    // finding it null afterwards proves that this call reached the manager and stored the null.
    const callS emptyRoot =
        callByName(native->getScriptObject(), "HasCommand", arrayOf({mzComVariantC(), "Other"}));
    EXPECT_EQ(utf8(emptyRoot.m_result.valueText()), "false");
    EXPECT_FALSE(native->m_root);
}

// The catalogue's manager holds native commands next to its own. Following one native command from
// registration to removal shows that the name is matched without regard to case, that the same
// native pointer comes back, and that removal takes it out of the lookup again.
TEST_F(commands, catalogueManagerKeepsNativeCommandsAndItsOwn) {
    const ProxyPtrT<nativeRootC> root(new nativeRootC);
    const ProxyPtrT<nativeCommandC> native(new nativeCommandC(u"GetCadEnvironment"));
    const ProxyPtrT<cadCommandManagerC> manager = catalogueCommandManager();
    EXPECT_EQ(manager->RegisterCommand(root, native), 1);
    EXPECT_TRUE(manager->HasCommand(root, mzComStringC(u"getcadenvironment")));
    EXPECT_EQ(manager->GetCommand(root, mzComStringC(u"GetCadEnvironment")).get(), native.get());
    const std::vector<std::string> names = textsOf(manager->GetRegisteredCommandNames(root));
    ASSERT_FALSE(names.empty());
    // The command registered here is listed ahead of the catalogue's own, which are still present
    // in the same list.
    EXPECT_EQ(names.front(), "GetCadEnvironment");
    EXPECT_NE(std::find(names.begin(), names.end(), "RegisterCadInstance"), names.end());
    // A catalogue command runs and sets its results.
    const ProxyPtrT<cadCommandC> handler =
        manager->GetCommand(root, mzComStringC(u"GetExportHandler"));
    ASSERT_TRUE(handler);
    // Both parameters have to be set before Execute, which uses them to set the result.
    // CommandName is read afterwards, so running the command must not clear its results at the
    // end.
    EXPECT_EQ(handler->SetParameter(mzComStringC(u"Format"), mzComVariantC(u"META3DV2")), 1);
    EXPECT_EQ(handler->SetParameter(mzComStringC(u"SubFormat"), mzComVariantC(u"positive")), 1);
    EXPECT_EQ(handler->Execute(), 1);
    EXPECT_EQ(utf8(handler->GetResult(mzComStringC(u"CommandName")).valueText()), "LoadKV3");
    EXPECT_EQ(manager->UnregisterCommand(root, native), 1);
    EXPECT_FALSE(manager->HasCommand(root, mzComStringC(u"GetCadEnvironment")));
}

TEST_F(commands, registeredNamesKeepOrderAndUnreadableElementsBecomeEmpty) {
    // Each element is converted by itself: the integer 5 becomes the text "5", and the nested
    // list, which has no text form, becomes an empty text. Nothing is dropped, so four elements
    // give four names and later positions do not shift.
    kivocat::testctl::answer(
        u"iface.cadcommandmanager", u"GetRegisteredCommandNames",
        kivocat::variantC(std::vector<kivocat::variantC>{
            kivocat::variantC(u"Zeta"), kivocat::variantC(std::vector<kivocat::variantC>{}),
            kivocat::variantC(int32_t(5)), kivocat::variantC(u"Alpha")}));
    const ProxyPtrT<nativeRootC> root(new nativeRootC);
    EXPECT_EQ(textsOf(catalogueCommandManager()->GetRegisteredCommandNames(root)),
              (std::vector<std::string>{"Zeta", "", "5", "Alpha"}));
}

} // namespace
} // namespace proxiesTest
