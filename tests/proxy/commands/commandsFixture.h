// The fixture of the NX commands' tests: the NX root's fixture with the NX document seam in
// use, a seed part to build from, a pool folder, the catalogue's command log emptied, and the
// plug-in's commands run as the catalogue runs them.
#pragma once

#include "rootFixture.h"

#include "proxies/cadCommandC.h"

#include "runtime/com/mzComVariantC.h"

#include <string>
#include <utility>
#include <vector>

#include "kivocat/Driver.h"
#include "kivocat/StoreControl.h"

namespace proxyTest {

class commandsFixtureC : public rootFixtureC {
protected:
    void SetUp() override;

    /// Writes text into the test's folder as name; its full path.
    std::string writeModel(const std::string& name, const std::string& text) const;
    /// The creation options of a part fileName built from the seed into the pool.
    std::string creationOptions(const std::string& fileName) const;
    /// Runs the plug-in's command name with the parameters, through the catalogue's manager.
    static kivocat::driver::commandRunS run(std::u16string_view name,
                                            const kivocat::driver::namedValuesT& parameters = {});
    /// The level of the "Proxy engine" creation warning with that text (-1 when there is none).
    int warningLevel(const std::string& text) const;
    /// The catalogue commands run since the fixture started, by name.
    std::vector<kivocat::testctl::commandLogEntryS> catalogueRuns(std::u16string_view name) const;

    size_t m_runsAtStart = 0;
    std::string m_pool;
    std::string m_seed;
};

/// What a command run from native code gave: its answer (-1 when it threw) and what it threw
/// as thrownBy tells it ("nothing" when it answered).
struct nativeRunS {
    int32_t m_answer = -1;
    std::string m_thrown;
};
using nativeParametersT = std::vector<std::pair<const char16_t*, mzComVariantC>>;
/// SetParameter of each parameter in order, then Execute.
nativeRunS runNative(const ProxyPtrT<KivoCadProxies::cadCommandC>& command,
                     const nativeParametersT& parameters);

/// "Number|Source|Description" of the exception object an "OnException" notification's
/// dictionary carries.
std::string exceptionOf(const kivocat::variantC& dictionary);

/// A result by name (the empty value when the run has none of that name).
kivocat::variantC resultOf(const kivocat::driver::commandRunS& run, std::u16string_view name);
/// The names of the run's results, in order.
std::vector<std::string> resultNames(const kivocat::driver::commandRunS& run);
/// A catalogue text as UTF-8.
std::string utf8(const std::u16string& text);

} // namespace proxyTest
