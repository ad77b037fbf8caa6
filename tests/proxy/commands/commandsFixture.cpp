// The NX commands' fixture (see commandsFixture.h).
#include "commandsFixture.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/Session.h"
#include "nxstandin/TestControl.h"

#include <filesystem>
#include <fstream>

namespace proxyTest {

namespace {

std::string creationSetting(const std::string& key, const std::string& value) {
    return "CREAOPTSET(KEY(\"" + key + "\") VAL(\"" + value + "\")) ";
}

} // namespace

void commandsFixtureC::SetUp() {
    rootFixtureC::SetUp();
    (void)KivoCadProxies::UGNX::installDocumentSeam(KivoCadProxies::UGNX::builtDocumentSeam());
    m_pool = file("pool");
    std::filesystem::create_directories(m_pool);
    m_seed = file("seed.prt");
    NXOpen::PartCollection* parts = NXOpen::Session::GetSession()->Parts();
    NXOpen::BasePart* seed = parts->NewBase(m_seed, NXOpen::BasePart::UnitsMillimeters);
    (void)nxstandin::testctl::makeBlock(seed->Tag(), 40.0, 20.0, 10.0);
    NXOpen::PartSaveStatus* status = seed->Save(false, false);
    if (status != nullptr) {
        status->Dispose();
    }
    parts->CloseAll(true);
    m_runsAtStart = kivocat::testctl::commandLog().size();
}

std::string commandsFixtureC::writeModel(const std::string& name, const std::string& text) const {
    const std::string path = file(name);
    std::ofstream(path) << text;
    return path;
}

std::string commandsFixtureC::creationOptions(const std::string& fileName) const {
    return "CREAOPTS(CREAOPTSETS(" + creationSetting("POOLPATH", m_pool) +
           creationSetting("FILENAME", fileName) + creationSetting("TEMPLATENAME", m_seed) + "))";
}

kivocat::driver::commandRunS
commandsFixtureC::run(std::u16string_view name, const kivocat::driver::namedValuesT& parameters) {
    return kivocat::driver::runCommand(name, parameters);
}

int commandsFixtureC::warningLevel(const std::string& text) const {
    const std::vector<std::string> lines = linesAt(5000);
    for (size_t i = 0; i + 2 < lines.size(); ++i) {
        if (lines[i] == "Creation Warning: " + text && lines[i + 2] == "Source=Proxy engine") {
            return std::stoi(lines[i + 1].substr(7));
        }
    }
    return -1;
}

std::vector<kivocat::testctl::commandLogEntryS>
commandsFixtureC::catalogueRuns(std::u16string_view name) const {
    std::vector<kivocat::testctl::commandLogEntryS> runs;
    const std::vector<kivocat::testctl::commandLogEntryS> log = kivocat::testctl::commandLog();
    for (size_t i = m_runsAtStart; i < log.size(); ++i) {
        if (log[i].name == name) {
            runs.push_back(log[i]);
        }
    }
    return runs;
}

nativeRunS runNative(const ProxyPtrT<KivoCadProxies::cadCommandC>& command,
                     const nativeParametersT& parameters) {
    for (const auto& [name, value] : parameters) {
        (void)command->SetParameter(mzComStringC(name), value);
    }
    nativeRunS run;
    run.m_thrown = thrownBy([&] { run.m_answer = command->Execute(); });
    return run;
}

std::string exceptionOf(const kivocat::variantC& dictionary) {
    const kivocat::variantC exception =
        kivocat::testctl::call(dictionary, u"Item", {kivocat::variantC(u"Exception")}).result;
    const auto property = [&](const char16_t* name) {
        const kivocat::variantC value = kivocat::testctl::get(exception, name).result;
        return value.kind() == kivocat::kindE::I4 ? std::to_string(value.i4())
                                                  : kivocat::toUtf8(value.text());
    };
    return property(u"Number") + "|" + property(u"Source") + "|" + property(u"Description");
}

kivocat::variantC resultOf(const kivocat::driver::commandRunS& run, std::u16string_view name) {
    for (const auto& [resultName, value] : run.results) {
        if (resultName == name) {
            return value;
        }
    }
    return kivocat::variantC();
}

std::vector<std::string> resultNames(const kivocat::driver::commandRunS& run) {
    std::vector<std::string> names;
    for (const auto& entry : run.results) {
        names.push_back(utf8(entry.first));
    }
    return names;
}

std::string utf8(const std::u16string& text) {
    return kivocat::toUtf8(text);
}

} // namespace proxyTest
