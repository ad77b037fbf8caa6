// The command protocol: the order of the command base's calls around the hook, what observers
// are told on completion and on failure, the errors the caller sees, and Clone.

#include "proxy/OnlineCommandManager.h"
#include "proxy/commands/Command.h"
#include "proxy/commands/DisplayDocumentCommand.h"
#include "proxy/commands/GetCadEnvironmentCommand.h"
#include "proxy/commands/LoadKV3Command.h"
#include "proxy/commands/PlaceDocumentCommand.h"
#include "proxy/commands/ReplaceComponentCommand.h"

#include "runtime/com/proxyExecuteExceptionC.h"

#include "NXOpen/NXException.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "commandsFixture.h"
#include "kivocat/Journal.h"
#include "kivocat/StoreControl.h"
#include "kivocat/TestControl.h"
#include "rootFixture.h"

namespace proxyTest {
namespace {

using KivoCadProxies::cadCommandC;
using KivoCadProxies::cadExceptionC;

class probeCommandC : public KivoCadProxies::UGNX::Command {
public:
    probeCommandC() : Command(u"Probe", {u"Input"}, {u"Output"}) {}

    std::function<uint32_t()> m_run = [] { return 7U; };

protected:
    ProxyPtrT<cadCommandC> onClone() override {
        return KivoCadProxies::UGNX::newCommand<probeCommandC>();
    }
    uint32_t onExecute() override {
        kivocat::journal().note(u"hook", u"runs");
        return m_run();
    }
};

// The protocol's calls since mark, without their objects' labels: "Member(arguments)" and the
// hook's note "hook".
std::vector<std::string> protocolSince(uint64_t mark) {
    static const std::vector<std::string> kMembers = {
        "ClearResults", "RemoveAll", "NotifyObserver", "ClearParameters",
        "Add",          "Number=",   "Source=",        "Description="};
    std::vector<std::string> calls;
    for (const std::string& line : kivocat::journal().linesSince(mark)) {
        if (line.rfind("hook:", 0) == 0) {
            calls.emplace_back("hook");
            continue;
        }
        const size_t dot = line.find('.', line.find('#'));
        std::string call = line.substr(dot + 1, line.find(" -> ") - dot - 1);
        // Object arguments without their counters: "<obj scripting.dictionary>".
        for (size_t hash = call.find('#'); hash != std::string::npos; hash = call.find('#')) {
            call.erase(hash, call.find('>', hash) - hash);
        }
        for (const std::string& member : kMembers) {
            if (call.rfind(member, 0) == 0) {
                calls.push_back(call);
            }
        }
    }
    return calls;
}

const std::vector<std::string> kRunStart = {
    "ClearResults()", "RemoveAll()", "NotifyObserver(\"OnBegin\", <obj scripting.dictionary>)",
    "hook"};
const std::vector<std::string> kFailureEnd = {
    "RemoveAll()", "Add(\"Exception\", <obj qtrtools.exception>)",
    "NotifyObserver(\"OnException\", <obj scripting.dictionary>)"};

std::vector<std::string> joined(std::vector<std::string> first,
                                const std::vector<std::string>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

class commandProtocol : public rootFixtureC {
protected:
    void SetUp() override {
        rootFixtureC::SetUp();
        m_command = ProxyPtrT<probeCommandC>(new probeCommandC);
        kivocat::testctl::observeCommands([this](kivocat::callS& c) {
            if (c.args[0].text() == u"OnException") {
                m_exceptions.push_back(exceptionOf(c.args[1]));
            }
            return kivocat::variantC(int32_t(1));
        });
    }
    void TearDown() override {
        kivocat::testctl::observeCommands({});
        m_command.release();
        rootFixtureC::TearDown();
    }

    ProxyPtrT<probeCommandC> m_command;
    std::vector<std::string> m_exceptions;
};

TEST_F(commandProtocol, aRunNotifiesAroundTheHookAndClearsItsParameters) {
    (void)m_command->SetParameter(mzComStringC(u"Input"), mzComVariantC(3));
    const uint64_t mark = kivocat::journal().mark();
    EXPECT_EQ(m_command->Execute(), 7);
    EXPECT_EQ(protocolSince(mark),
              joined(kRunStart, {"ClearParameters()", "RemoveAll()", "Add(\"Success\", <i4 7>)",
                                 "NotifyObserver(\"OnComplete\", <obj scripting.dictionary>)"}));
    EXPECT_TRUE(m_exceptions.empty());
    EXPECT_TRUE(m_command->GetParameter(mzComStringC(u"Input")).isEmpty());
}

TEST_F(commandProtocol, aModelErrorIsReportedWithItsValuesAndReachesTheCallerWithCodeOne) {
    (void)m_command->SetParameter(mzComStringC(u"Input"), mzComVariantC(3));
    m_command->m_run = []() -> uint32_t {
        throw cadExceptionC(25, mzComStringC(u"Proxies"), mzComStringC(u"d"));
    };
    const uint64_t mark = kivocat::journal().mark();
    EXPECT_EQ(thrownBy([&] { (void)m_command->Execute(); }), "Proxies|d|1");
    EXPECT_EQ(protocolSince(mark), joined(kRunStart, kFailureEnd));
    EXPECT_EQ(m_exceptions, (std::vector<std::string>{"25|Proxies|d"}));
    int32_t kept = 0;
    (void)m_command->GetParameter(mzComStringC(u"Input")).getInt(&kept);
    EXPECT_EQ(kept, 3);
}

TEST_F(commandProtocol, anyOtherErrorIsReportedAndRethrownUnchanged) {
    struct otherErrorS {
        std::function<uint32_t()> run;
        const char* thrown;
        const char* reported;
    };
    const otherErrorS cases[] = {
        {[]() -> uint32_t { throw std::runtime_error("disk gone"); }, "other|disk gone",
         "-1|Proxies|disk gone"},
        {[]() -> uint32_t { throw NXOpen::NXException(3520016, "part is read-only"); },
         "other|nx|3520016|part is read-only", "3520016|NXOpen|part is read-only"},
        {[]() -> uint32_t { throw 5; }, "int", "-1||unhandled exception"},
        // A forwarded call of the hook that the command base refuses: the script's own error.
        {[this]() -> uint32_t {
             kivocat::testctl::failNext(u"iface.cadcommandbase", u"GetParameter",
                                        {7, u"Script", u"bad input"});
             (void)m_command->GetParameter(mzComStringC(u"Input"));
             return 1U;
         },
         "script|bad input", "7|Script|bad input"},
    };
    for (const otherErrorS& c : cases) {
        SCOPED_TRACE(c.thrown);
        m_exceptions.clear();
        m_command->m_run = c.run;
        const uint64_t mark = kivocat::journal().mark();
        std::string thrown;
        try {
            thrown = thrownBy([&] {
                try {
                    (void)m_command->Execute();
                } catch (const NXOpen::NXException& error) {
                    throw std::runtime_error("nx|" + std::to_string(error.ErrorCode()) + "|" +
                                             error.Message());
                }
            });
        } catch (int) {
            thrown = "int";
        }
        EXPECT_EQ(thrown, c.thrown);
        EXPECT_EQ(protocolSince(mark), joined(kRunStart, kFailureEnd));
        EXPECT_EQ(m_exceptions, (std::vector<std::string>{c.reported}));
    }
}

TEST_F(commandProtocol, aCloneHasTheNameAndDeclaredNamesButNoValues) {
    (void)m_command->SetParameter(mzComStringC(u"Input"), mzComVariantC(3));
    const ProxyPtrT<cadCommandC> clone = m_command->Clone();
    ASSERT_TRUE(clone);
    EXPECT_NE(clone.get(), static_cast<cadCommandC*>(m_command.get()));
    EXPECT_EQ(utf8(clone->GetName()), "Probe");
    EXPECT_TRUE(clone->HasParameter(mzComStringC(u"Input")));
    EXPECT_TRUE(clone->HasResult(mzComStringC(u"Output")));
    EXPECT_TRUE(clone->GetParameter(mzComStringC(u"Input")).isEmpty());
}

// The texts of a list of names, in order.
std::vector<std::string> namesOf(const mzComVariantArrayC& names) {
    std::vector<std::string> texts;
    for (int32_t i = 0; i < names.count(); ++i) {
        mzComStringC text;
        (void)names[i].getString(&text);
        texts.push_back(utf8(text));
    }
    return texts;
}

bool answersIdentity(mzIDispatch& object, const char* identity) {
    mzComCellS cell;
    const bool same = object.QueryInterface(mzIIDS(identity), cell) == 0 && cell.pointer == &object;
    mzComCellReset(cell);
    return same;
}

TEST_F(commandProtocol, eachNxCommandDeclaresItsNamesAndItsCloneIsOfItsOwnClass) {
    using namespace KivoCadProxies::UGNX;
    struct declaredS {
        ProxyPtrT<cadCommandC> (*make)();
        std::string name;
        std::vector<std::string> parameters;
        std::vector<std::string> results;
    };
    const std::vector<std::string> cadNames = {"CadDocument",
                                               "CadDocumentFileName",
                                               "CadModelDefinition",
                                               "CadModelDefinitionName",
                                               "CadModelRepresentation",
                                               "CadModelRepresentationName"};
    std::vector<std::string> displayParameters = cadNames;
    displayParameters.emplace_back("NewWindow");
    std::vector<std::string> placeParameters = {"MetaDocument"};
    placeParameters.insert(placeParameters.end(), cadNames.begin(), cadNames.end());
    std::vector<std::string> loadResults = placeParameters;
    const declaredS commands[] = {
        {&newCommand<LoadKV3Command>, "LoadKV3", {"FileName"}, loadResults},
        {&newCommand<DisplayDocumentCommand>, "DisplayDocument", displayParameters, {}},
        {&newCommand<GetCadEnvironmentCommand>, "GetCadEnvironment", {}, {"Environment"}},
        {&newCommand<PlaceDocumentCommand>, "PlaceDocument", placeParameters, {}},
        {&newCommand<ReplaceComponentCommand>,
         "ReplaceComponents",
         {"MetaDocument", "Components", "Replacement", "ReplacementFileName",
          "ReplacementModelDefinition", "ReplacementModelDefinitionName",
          "ReplacementModelRepresentation", "ReplacementModelRepresentationName"},
         {"Errors"}},
    };
    for (const declaredS& c : commands) {
        SCOPED_TRACE(c.name);
        const ProxyPtrT<cadCommandC> command = c.make();
        const ProxyPtrT<cadCommandC> clone = command->Clone();
        ASSERT_TRUE(clone);
        EXPECT_NE(clone.get(), command.get());
        const cadCommandC& original = *command;
        const cadCommandC& cloned = *clone;
        EXPECT_EQ(typeid(cloned), typeid(original));
        for (const ProxyPtrT<cadCommandC>& made : {command, clone}) {
            EXPECT_EQ(utf8(made->GetName()), c.name);
            EXPECT_EQ(namesOf(made->GetParameterNames()), c.parameters);
            EXPECT_EQ(namesOf(made->GetResultNames()), c.results);
        }
        EXPECT_STREQ(command->classInfo()->m_className, "Command");
        EXPECT_STREQ(command->classInfo()->m_parents[0]->m_className, "cadCommandC");
        EXPECT_TRUE(answersIdentity(*command, "Command"));
        EXPECT_TRUE(answersIdentity(*command, "cadCommandC"));
    }
}

TEST_F(commandProtocol, theCommandManagerIsSeenAsTheCommandManagerInterface) {
    const ProxyPtrT<KivoCadProxies::UGNX::OnlineCommandManager> manager =
        KivoCadProxies::UGNX::onlineCommandManagerInstance();
    ASSERT_TRUE(manager);
    EXPECT_STREQ(manager->classInfo()->m_className, "cadCommandManagerC");
    EXPECT_TRUE(answersIdentity(*manager, "CommandManager"));
    EXPECT_TRUE(answersIdentity(*manager, "cadCommandManagerC"));
    EXPECT_FALSE(answersIdentity(*manager, "cadCommandC"));
}

} // namespace
} // namespace proxyTest
