// The catalogue fixture and the scripted catalogue objects.

#include "catalogueFixture.h"

#include "proxy/OnlineScriptingRoot.h"

#include "proxies/proxiesLoadStep.h"

#include "runtime/com/mzComEngine.h"

#include "kivocat/Driver.h"
#include "kivocat/Journal.h"
#include "kivocat/TestControl.h"

namespace placementTest {

// Brackets every test with a running catalogue and turns the catalogue's text, objects and logs
// into forms a test can compare. SetUp installs the catalogue before it starts the engine and
// creates the scripting root, and TearDown undoes these in reverse order. Between the two,
// makeRecorder and placementWith build catalogue objects for the code under test, while
// commandTranscript reads back the commands the catalogue logged.
std::string utf8(const mzComStringC& value) {
    return value.toUtf8();
}

// The length passed is in bytes, not characters, so "ü" counts as two.
mzComStringC text(const std::string& utf8Text) {
    return mzComStringC::fromUtf8(utf8Text.c_str(), static_cast<int32_t>(utf8Text.size()));
}

mzIDispatchC dispatchOf(const kivocat::objectRefC& object) {
    return mzIDispatchC(static_cast<mzIDispatch*>(object.get()));
}

// Release returns the count left after it, so the pair reads the count and leaves it unchanged.
uint32_t referencesOf(kivocat::scriptObjectC* object) {
    object->AddRef();
    return object->Release();
}

void makeRecorder(recorderS& recorder, const std::vector<std::u16string>& members) {
    recorder.object = kivocat::makeObject(kivocat::nextLabel(u"recorder"));
    for (const std::u16string& member : members) {
        // The handler holds the recorder by reference, so the recorder must outlive the object and
        // stay at its address; the name is copied because the loop variable is gone by then.
        recorder.object->method(member, [&recorder, member](kivocat::callS& c) {
            std::string call = kivocat::toUtf8(member) + "(";
            for (size_t i = 0; i < c.args.size(); ++i) {
                call += (i > 0 ? ", " : "") + kivocat::toUtf8(c.args[i].render());
            }
            // Recorded before the failing check, so a call that fails is listed too.
            recorder.calls.push_back(call + ")");
            if (recorder.failing) {
                c.fail(u"the placement object fails");
            }
            return recorder.answerOf ? recorder.answerOf(kivocat::toUtf8(member))
                                     : kivocat::variantC();
        });
    }
}

KivoCadXchg::cadPlacementC
placementWith(kivocat::objectRefC& holder,
              const std::vector<std::pair<const char*, mzComVariantC>>& values) {
    kivocat::driver::namedValuesT parameters;
    for (const auto& [name, value] : values) {
        (void)value;
        parameters.emplace_back(kivocat::fromUtf8(name), kivocat::variantC());
    }
    holder = kivocat::driver::makePlacement(u"placement", u"QTR_CP_PLACE_PA", parameters);
    const KivoCadXchg::cadPlacementC placement(dispatchOf(holder));
    for (const auto& [name, value] : values) {
        KivoCadXchg::cadPlacementParameterC parameter;
        // EXPECT rather than ASSERT, because ASSERT needs a function that returns void.
        EXPECT_EQ(placement.GetParameter(mzComStringC(name), &parameter), 0U) << name;
        EXPECT_EQ(parameter.SetValue(value), 0U) << name;
    }
    return placement;
}

std::vector<std::string> commandTranscript() {
    std::vector<std::string> lines;
    for (const kivocat::testctl::commandLogEntryS& entry : kivocat::testctl::commandLog()) {
        std::string line = kivocat::toUtf8(entry.name) + "(";
        for (size_t i = 0; i < entry.parameters.size(); ++i) {
            line += (i > 0 ? ", " : "") + kivocat::toUtf8(entry.parameters[i].first) + "=" +
                    kivocat::toUtf8(entry.parameters[i].second.render());
        }
        lines.push_back(line + ")");
    }
    return lines;
}

void catalogueFixtureC::SetUp() {
    KivoCadProxies::makeProxiesLoadObjects();
    ASSERT_EQ(kivocat::testctl::install({VORMNX_CATALOGUE_DATA, "", u"vormnx"}), "");
    ASSERT_EQ(mzComStartEngine(0), 0U);
    ASSERT_TRUE(KivoCadProxies::UGNX::OnlineScriptingRoot::InitInstance());
    // Cleared last, so that a test's journal starts without the entries of the start-up above.
    kivocat::journal().clear();
}

void catalogueFixtureC::TearDown() {
    KivoCadProxies::UGNX::OnlineScriptingRoot::Teardown();
    (void)mzComStopEngine();
    kivocat::testctl::reset();
}

} // namespace placementTest
