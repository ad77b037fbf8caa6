// Tests of the object factory: the command store keeps its declared names through Clear and
// forwards its notifications to an attached observer, the event calls its subscribers' named
// methods while enabled, the event manager enables and disables its events, registered builders are
// asked to build, and an unknown builder fails.

#include "catalogueFixture.h"

#include "kivocat/StoreControl.h"

namespace {

using namespace catalogueTest;
using kivocat::callS;
using kivocat::variantC;
namespace testctl = kivocat::testctl;

// The helper below answers with the bare result of Build. A test that needs the status or the
// error of a Build calls the factory itself, as the unknown-builder test does.
class objectFactoryTest : public catalogueFixtureC {
protected:
    // Looks the factory up among the running objects at the time of the call, so no factory
    // reference is kept in the fixture between builds.
    variantC build(const char16_t* builder) {
        return testctl::call(running("iface.cadobjectfactory"), u"Build", {text(builder)}).result;
    }
};

TEST_F(objectFactoryTest, aCommandStoreKeepsItsDeclaredNamesThroughClear) {
    // Taken before the inner scope opens, so that the comparison after the scope covers the
    // command and all that was made with it.
    const int before = testctl::liveCount();
    {
        // The inner scope holds the sole local reference to the command. Its closing brace
        // releases it, which the live count check after the scope depends on.
        const variantC command = build(u"iface.cadcommandbase");
        (void)testctl::call(command, u"SetName", {text(u"LoadKV3")});
        (void)testctl::call(command, u"AddParameterName", {text(u"FileName")});
        (void)testctl::call(command, u"AddParameterName", {text(u"Mode")});
        // The parameter was declared as "FileName" and is written here as "filename", so a match
        // shows that parameter names are looked up without case. The next check reads it back
        // under a third spelling.
        EXPECT_EQ(
            rendered(testctl::call(command, u"SetParameter", {text(u"filename"), text(u"a.kv3")})
                         .result),
            "<i4 1>");
        EXPECT_EQ(rendered(testctl::call(command, u"GetParameter", {text(u"FILENAME")}).result),
                  "\"a.kv3\"");
        // "Other" was never declared, and asking for it is a plain "no" of kind bool, not an
        // error.
        EXPECT_EQ(rendered(testctl::call(command, u"HasParameter", {text(u"Other")}).result),
                  "<bool 0>");
        (void)testctl::call(command, u"SetResult", {text(u"Environment"), text(u"part")});
        (void)testctl::call(command, u"ClearParameters");
        (void)testctl::call(command, u"ClearResults");
        // Clearing drops the values but keeps the names, in the order they were added and in their
        // declared spelling: "FileName", not the "filename" that SetParameter used.
        EXPECT_EQ(renderedAll(testctl::call(command, u"GetParameterNames").result),
                  (std::vector<std::string>{"\"FileName\"", "\"Mode\""}));
        // A name whose value was cleared still answers successfully, with an empty value in place
        // of "a.kv3".
        EXPECT_EQ(rendered(testctl::call(command, u"GetParameter", {text(u"FileName")}).result),
                  "<empty>");
        // No call declared this result name. SetResult alone brought it into being, and it
        // outlives ClearResults just as the declared parameter names outlive ClearParameters.
        EXPECT_EQ(renderedAll(testctl::call(command, u"GetResultNames").result),
                  (std::vector<std::string>{"\"Environment\""}));
        // The command's own name is not among the things the two Clear calls reset.
        EXPECT_EQ(rendered(testctl::call(command, u"GetName").result), "\"LoadKV3\"");
    }
    // An equal count means that the command, its stored values and the returned name lists left no
    // object behind.
    EXPECT_EQ(testctl::liveCount(), before) << "live count 0 after release";
}

TEST_F(objectFactoryTest, aCommandStoresNotificationsReachTheAttachedObserver) {
    const variantC command = build(u"iface.cadcommandbase");
    // One dictionary serves all three notifications. Its "Success" entry is what the observer
    // reads back, to show that the object arrives in usable form.
    const variantC dictionary = created("scripting.dictionary");
    (void)testctl::call(dictionary, u"Add", {text(u"Success"), variantC(int32_t(1))});
    // Succeeds with 1 although nobody listens, and still counts as the first of the three journal
    // lines checked at the end.
    EXPECT_EQ(
        rendered(testctl::call(command, u"NotifyObserver", {text(u"OnBegin"), dictionary}).result),
        "<i4 1>")
        << "no observer: journaled only";
    // The observer writes into this vector through a reference, so it has to be declared before
    // the observer is attached and live through the notification.
    std::vector<std::string> seen;
    // The observer is called with the command as self, the notification name as first argument and
    // the dictionary as second. The three are joined into one line, so a single comparison covers
    // them all.
    testctl::observeCommands([&seen](callS& c) {
        seen.push_back(kivocat::toUtf8(c.self.label()) + " " + rendered(c.args[0]) + " " +
                       rendered(testctl::get(c.args[1], u"Item", {text(u"Success")}).result));
        return variantC();
    });
    (void)testctl::call(command, u"NotifyObserver", {text(u"OnComplete"), dictionary});
    // The label carries the instance number, "#1" for the first command built in this test, and
    // the name appears in quotes because rendered text values are quoted.
    EXPECT_EQ(seen, (std::vector<std::string>{"iface.cadcommandbase#1 \"OnComplete\" <i4 1>"}));
    // The return type is spelled out because the body has no return statement, from which the
    // compiler would deduce void.
    testctl::observeCommands([](callS& c) -> variantC { c.fail(u"observer refused"); });
    // The observer's refusal travels back through NotifyObserver to its caller, with code 1 and
    // the source "catalogue".
    EXPECT_EQ(
        errorText(testctl::call(command, u"NotifyObserver", {text(u"OnException"), dictionary})),
        "1 catalogue: observer refused");
    // OnBegin without an observer, OnComplete and the refused OnException each leave one line, so
    // a failing call is journaled like a successful one.
    EXPECT_EQ(kivocat::journal().linesOfMember(u"iface.cadcommandbase#1", u"NotifyObserver").size(),
              3U);
}

TEST_F(objectFactoryTest, eventsCallTheirSubscribersWhileEnabled) {
    const variantC event = build(u"iface.cadeventbase");
    // A plain object made by the test acts as subscriber. The event finds its method by the name
    // given with the subscription.
    const kivocat::objectRefC subscriber = kivocat::makeObject(u"subscriber");
    int calls = 0;
    // The handler captures the local counter by reference and is declared for one argument, the
    // dictionary that is passed to NotifySubscribers.
    subscriber->method(
        u"OnModelSaved",
        [&](callS& c) {
            ++calls;
            EXPECT_EQ(rendered(testctl::get(c.args[0], u"Item", {text(u"EventName")}).result),
                      "\"ModelSaved\"");
            return variantC();
        },
        1);
    const variantC dictionary = created("scripting.dictionary");
    (void)testctl::call(dictionary, u"Add", {text(u"EventName"), text(u"ModelSaved")});
    // The subscription names the method in lower case while the subscriber has it as
    // "OnModelSaved". The delivery below works only if the name is matched without case.
    EXPECT_EQ(
        testctl::call(event, u"AddSubscription", {variantC(subscriber), text(u"onmodelsaved")})
            .status,
        0U);
    // The answer is 1 with one subscriber called. The same call answers 0 further down, once the
    // event is disabled.
    EXPECT_EQ(rendered(testctl::call(event, u"NotifySubscribers", {dictionary}).result), "<i4 1>");
    EXPECT_EQ(calls, 1);

    // The manager is given the very event held here, so what it does by name can be observed
    // directly on that object.
    const variantC manager = build(u"iface.cadeventmanagerbase");
    (void)testctl::call(manager, u"RegisterEvent", {text(u"ModelSaved"), event});
    EXPECT_EQ(rendered(testctl::call(manager, u"GetCountEvents").result), "<i4 1>");
    (void)testctl::call(manager, u"DisableEvent", {text(u"modelsaved")});
    // The event was registered as "ModelSaved" and disabled as "modelsaved". The flag changes on
    // the registered object itself, not on a copy in the manager.
    EXPECT_EQ(rendered(testctl::call(event, u"IsEnabled").result), "<bool 0>");
    // Notifying a disabled event is no failure: it answers 0 and leaves the counter at 1.
    EXPECT_EQ(rendered(testctl::call(event, u"NotifySubscribers", {dictionary}).result), "<i4 0>");
    EXPECT_EQ(calls, 1) << "Disable stops delivery";
    (void)testctl::call(manager, u"EnableAllEvents");
    EXPECT_EQ(rendered(testctl::call(event, u"IsEnabled").result), "<bool 1>");
}

TEST_F(objectFactoryTest, registeredBuildersBuildAndUnknownOnesFail) {
    const variantC factory = running("iface.cadobjectfactory");
    // This builder answers Build with no arguments, although the factory's own Build takes the
    // builder name. The name selects the builder and is not handed on to it.
    const kivocat::objectRefC builder = kivocat::makeObject(u"builder");
    builder->method(
        u"Build", [](callS&) { return variantC(kivocat::makeObject(u"built")); }, 0);
    EXPECT_EQ(
        testctl::call(factory, u"RegisterBuilder", {text(u"my.builder"), variantC(builder)}).status,
        0U);
    // The rendered label "built" is that of the object the custom builder made, so the factory
    // passes the builder's result through to its caller.
    EXPECT_EQ(rendered(testctl::call(factory, u"Build", {text(u"my.builder")}).result),
              "<obj built>");
    // Looking at the last entry alone keeps the test independent of the builders that were there
    // before. A newly registered name goes to the end of the list.
    EXPECT_EQ(renderedAll(testctl::call(factory, u"GetBuilderNames").result).back(),
              "\"my.builder\"");
    // The failure quotes the requested name, which tells the caller which builder was missing.
    EXPECT_EQ(errorText(testctl::call(factory, u"Build", {text(u"no.such")})),
              "1 catalogue: unknown builder 'no.such'");
}

} // namespace
