// Tests of the catalogue's building block: member tables (names without case, entries by
// argument count and by argument kind, the flags rules), its errors, the journal lines, and
// the scripting controls.

#include "catalogueFixture.h"

#include <stdexcept>

namespace {

using namespace catalogueTest;
using kivocat::callS;
using kivocat::errorS;
using kivocat::variantC;
namespace testctl = kivocat::testctl;

class scriptObjectTest : public catalogueFixtureC {
protected:
    // An object "x" with the shapes the catalogue's objects have.
    kivocat::objectRefC makeX() {
        // The handlers give answers that reveal which entry ran: the two Export entries return
        // their own argument count, and Add returns the count it really received.
        kivocat::objectRefC x = kivocat::makeObject(u"x");
        x->method(
            u"Add", [](callS& c) { return variantC(int32_t(c.args.size())); }, 2);
        // There is one entry for one argument, and the handler itself chooses by kind. An I4 is a
        // position, and all other kinds count as a key, even a bool.
        x->method(
            u"Item",
            [](callS& c) {
                return c.args[0].kind() == kivocat::kindE::I4 ? variantC(u"by position")
                                                              : variantC(u"by key");
            },
            1);
        // The same name is registered twice with different counts. The second registration adds an
        // entry and does not replace the first.
        x->method(
            u"Export", [](callS&) { return variantC(int32_t(3)); }, 3);
        x->method(
            u"Export", [](callS&) { return variantC(int32_t(2)); }, 2);
        x->method(
            u"Count", [](callS&) { return variantC(int32_t(7)); }, 0);
        x->getter(
            u"Width", [](callS&) { return variantC(int32_t(5)); }, 0);
        x->value(u"Name", u"initial");
        // No argument count is given here. The explicit return type is needed because a body that
        // just throws would be deduced as void.
        x->method(u"Throws", [](callS&) -> variantC { throw std::runtime_error("handler broke"); });
        return x;
    }
};

TEST_F(scriptObjectTest, membersAreFoundWithoutCaseAndByCountAndKind) {
    const kivocat::objectRefC x = makeX();
    // The flags use the dispatch values 1 for a method call, 2 for a property read and 4 for a
    // property write. The expected text holds either an answer or an error, depending on how the
    // call ends.
    struct caseS {
        const char* label;
        const char16_t* member;
        uint32_t flags;
        std::vector<variantC> args;
        std::string expected; // rendered answer or error text
    };
    // The rows show the flag rules: a method may be read as a property and a getter called as a
    // method, but a method cannot be written. Export with one argument fails on its count, not as
    // an unknown member, because the name exists.
    const std::vector<caseS> cases = {
        {"add", u"add", 1, {1, 2}, "<i4 2>"},
        {"Add", u"Add", 1, {1, 2}, "<i4 2>"},
        {"ADD", u"ADD", 1, {1, 2}, "<i4 2>"},
        {"Item by position", u"Item", 1, {int32_t(0)}, "\"by position\""},
        {"Item by key", u"item", 1, {text(u"k")}, "\"by key\""},
        {"Export of 3", u"Export", 1, {1, 2, 3}, "<i4 3>"},
        {"Export of 2", u"export", 1, {1, 2}, "<i4 2>"},
        {"Export of 1",
         u"Export",
         1,
         {1},
         "1 catalogue: wrong number of arguments for 'Export' of 'x'"},
        {"method read as property", u"Count", 2, {}, "<i4 7>"},
        {"getter called as method", u"Width", 1, {}, "<i4 5>"},
        {"getter read", u"Width", 2, {}, "<i4 5>"},
        {"stored value read", u"Name", 2, {}, "\"initial\""},
        {"put of a method",
         u"Count",
         4,
         {1},
         "1 catalogue: 'Count' of 'x' cannot be called with flags 4"},
        {"unknown member", u"Foo", 1, {}, "1 catalogue: unknown member 'Foo' of 'x'"},
        {"throwing handler", u"Throws", 1, {}, "1 catalogue: handler broke"},
    };
    for (const caseS& c : cases) {
        const testctl::callResultS result = testctl::invoke(variantC(x), c.member, c.flags, c.args);
        // The status picks the reading of the expected text. A call that succeeds where an error
        // was expected is still caught, because its rendered answer differs from the error text.
        if (result.status == 0) {
            EXPECT_EQ(rendered(result.result), c.expected) << c.label;
            EXPECT_FALSE(result.error) << c.label;
        } else {
            // Wrong counts, refused flags, unknown names and exceptions thrown by a handler all
            // end in status 1, and the details are in the error text.
            EXPECT_EQ(result.status, 1U) << c.label;
            EXPECT_EQ(errorText(result), c.expected) << c.label;
        }
    }
}

TEST_F(scriptObjectTest, aStoredValueIsWrittenByPutAndAQuietMissingNameAnswersFour) {
    const kivocat::objectRefC x = makeX();
    // The value is created as "Name", written as "name" and read as "NAME", and all three reach
    // the same slot.
    EXPECT_EQ(testctl::put(variantC(x), u"name", text(u"changed")).status, 0U);
    EXPECT_EQ(rendered(testctl::get(variantC(x), u"NAME").result), "\"changed\"");
    // The quiet flag is added to the call flags, not used in their place. It turns the missing
    // member from status 1 with an error object into status 4 without one.
    const testctl::callResultS quiet =
        testctl::invoke(variantC(x), u"Foo", kDispatchMethod | kDispatchQuietMissing);
    EXPECT_EQ(quiet.status, 4U);
    EXPECT_FALSE(quiet.error) << "no error object for a quiet miss";
}

TEST_F(scriptObjectTest, unknownMembersOfRunningObjectsFailWithTheirLabel) {
    const testctl::callResultS result = testctl::call(running("iface.configservice"), u"Foo");
    EXPECT_EQ(result.status, 1U);
    // The error is dereferenced from here on, so its absence has to stop the test.
    ASSERT_TRUE(result.error);
    EXPECT_EQ(result.error->code, 1);
    EXPECT_EQ(kivocat::toUtf8(result.error->source), "catalogue");
    EXPECT_EQ(kivocat::toUtf8(result.error->description),
              "unknown member 'Foo' of 'iface.configservice'");
}

TEST_F(scriptObjectTest, journalLinesRenderCallsAnswersAndFailures) {
    // Lines written before this point are left out, so the comparison below does not depend on
    // what the setup journaled.
    const uint64_t mark = kivocat::journal().mark();
    const variantC service = running("iface.configservice");
    // Reading an option before Open fails, and the same call after Open gives an empty value. The
    // pair puts a failure and a success of one member into the journal.
    const variantC config = testctl::call(service, u"GetConfig").result;
    (void)testctl::call(config, u"GetGlobalOption", {text(u"UI"), text(u"Key")});
    (void)testctl::call(config, u"Open");
    (void)testctl::call(config, u"GetGlobalOption", {text(u"UI"), text(u"Key")});
    const kivocat::objectRefC x = makeX();
    (void)testctl::invoke(variantC(x), u"Add", kDispatchMethod | kDispatchAsync, {1, 2.5});
    (void)testctl::call(variantC(x), u"Item", {variantC::ofBool(true)});
    // An answer follows "->" and a failure "!!", and the async flag shows as a word before the
    // arrow. The bool passed to Item lands in "by key" because its kind is not I4.
    EXPECT_EQ(kivocat::journal().linesSince(mark),
              (std::vector<std::string>{
                  "iface.configservice.GetConfig() -> <obj config#1>",
                  "config#1.GetGlobalOption(\"UI\", \"Key\") !! 1 catalogue: configuration not "
                  "opened",
                  "config#1.Open() -> <empty>",
                  "config#1.GetGlobalOption(\"UI\", \"Key\") -> <empty>",
                  "x.Add(<i4 1>, <r8 2.5>) async -> <i4 2>",
                  "x.Item(<bool 1>) -> \"by key\"",
              }));
}

TEST_F(scriptObjectTest, scriptedAnswersComeInTurnAndInjectedFailuresWearOff) {
    const kivocat::objectRefC x = makeX();
    // Scripted under "count" and called as "Count". Three calls against two values give 1, 2 and 2
    // again.
    testctl::answerSequence(u"x", u"count", {variantC(int32_t(1)), variantC(int32_t(2))});
    std::vector<std::string> answers;
    for (int i = 0; i < 3; ++i) {
        answers.push_back(rendered(testctl::call(variantC(x), u"Count").result));
    }
    EXPECT_EQ(answers, (std::vector<std::string>{"<i4 1>", "<i4 2>", "<i4 2>"}))
        << "the last value repeats";

    // The failure is injected for two calls. The third one reaches the getter again and gives its
    // normal 5.
    testctl::failNext(u"x", u"Width", testctl::injected(u"Width"), 2);
    std::vector<std::string> outcomes;
    for (int i = 0; i < 3; ++i) {
        const testctl::callResultS r = testctl::get(variantC(x), u"Width");
        outcomes.push_back(r.status == 0 ? rendered(r.result) : errorText(r));
    }
    EXPECT_EQ(outcomes,
              (std::vector<std::string>{"1 catalogue: injected failure in 'Width'",
                                        "1 catalogue: injected failure in 'Width'", "<i4 5>"}));

    // A scripted answer also covers a stored value: the read gives "scripted" instead of the
    // "initial" that the object holds.
    testctl::answer(u"x", u"Name", text(u"scripted"));
    EXPECT_EQ(rendered(testctl::get(variantC(x), u"Name").result), "\"scripted\"");
    // With one argument Export would normally be refused for its count. The scripted handler takes
    // the call before that check and answers 100 + 1 = 101.
    testctl::answerWith(u"x", u"Export",
                        [](callS& c) { return variantC(int32_t(100 + int32_t(c.args.size()))); });
    EXPECT_EQ(rendered(testctl::call(variantC(x), u"Export", {1}).result), "<i4 101>")
        << "a handler replaces the default, for any count";
    // The pending error keeps its own code and source, so the caller sees "7 test: pending" and
    // not the usual "1 catalogue". It strikes the next call and is then used up.
    x->setPendingError({7, u"test", u"pending"});
    EXPECT_EQ(errorText(testctl::call(variantC(x), u"Add", {1, 2})), "7 test: pending");
    EXPECT_EQ(testctl::call(variantC(x), u"Add", {1, 2}).status, 0U) << "pending once";
}

TEST_F(scriptObjectTest, scriptingByClassReachesObjectsMadeLater) {
    // Scripted before any dictionary exists. The answer belongs to the class name and not to one
    // object, so the empty dictionary made next reports 42.
    testctl::answer(u"scripting.dictionary", u"Count", variantC(int32_t(42)));
    const variantC dictionary = created("scripting.dictionary");
    EXPECT_EQ(rendered(testctl::get(dictionary, u"Count").result), "<i4 42>");
}

TEST_F(scriptObjectTest, anAbsentRunningObjectIsNotFoundUntilPresentAgain) {
    // Hides just the named object: the context service is still found while the configuration
    // service is not.
    testctl::absent(u"iface.configservice");
    EXPECT_NE(testctl::getObject("iface.configservice").status, 0U);
    EXPECT_EQ(testctl::getObject("iface.contextservice").status, 0U);
    testctl::present(u"iface.configservice");
    EXPECT_EQ(testctl::getObject("iface.configservice").status, 0U);
}

TEST_F(scriptObjectTest, objectsLiveAsLongAsTheyAreHeld) {
    const int before = testctl::liveCount();
    {
        const kivocat::objectRefC x = makeX();
        // A second holder of the same object. The live count rises by one and not by two, since it
        // counts objects and not references.
        const variantC copy(x);
        EXPECT_EQ(testctl::liveCount(), before + 1);
    }
    // Both holders went out of scope at the brace, and with the last of them the object itself.
    EXPECT_EQ(testctl::liveCount(), before);
}

} // namespace
