// The PART command tests' fixture (see partCommandFixture.h).
#include "partCommandFixture.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/PartLoadStatus.h"
#include "NXOpen/Session.h"
#include "nxstandin/TestControl.h"

#include <gtest/gtest.h>

namespace partCommandTest {

namespace testctl = kivocat::testctl;

// The hooks go right behind the opening bracket of the first CREAOPTSETS, ahead of the settings
// already there. Later blocks are left alone, and a text without such a block comes back
// unchanged.
std::string withEveryHook(std::string text) {
    std::string hooks;
    for (const char* key : kHookKeys) {
        hooks += build3dTest::setting(key, key);
    }
    const std::string settings = "CREAOPTSETS(";
    const size_t at = text.find(settings);
    return at == std::string::npos ? text : text.insert(at + settings.size(), hooks);
}

void expectPoint(const NXOpen::Point3d& p, double x, double y, double z, const std::string& what) {
    EXPECT_NEAR(p.X, x, 1e-9) << what;
    EXPECT_NEAR(p.Y, y, 1e-9) << what;
    EXPECT_NEAR(p.Z, z, 1e-9) << what;
}

void partCommandTestC::SetUp() {
    // The base fixture has to come first, as the handlers and the seed part below need the session
    // it sets up.
    build3dTestC::SetUp();
    for (const char* key : kHookKeys) {
        const std::string code(key);
        // The keys are plain ASCII, so widening them character by character gives the right UTF-16
        // code. Each handler answers 1, which lets the build go on.
        testctl::onHook(std::u16string(code.begin(), code.end()),
                        [](const testctl::hookCallS&) { return kivocat::variantC(1); });
    }
    m_pool = file("pool");
    m_seed = file("seed.prt");
    NXOpen::PartCollection* parts = NXOpen::Session::GetSession()->Parts();
    NXOpen::BasePart* seedPart = parts->NewBase(m_seed, NXOpen::BasePart::UnitsMillimeters);
    (void)nxstandin::testctl::makeBlock(seedPart->Tag(), 40.0, 20.0, 10.0);
    // The seed must be on disk, because the settings name it by its file as the template.
    NXOpen::PartSaveStatus* status = seedPart->Save(false, false);
    if (status != nullptr) {
        status->Dispose();
    }
    // With the seed closed again, each test starts with no part loaded, and the seed is reached
    // through its file.
    parts->CloseAll(true);
}

std::string partCommandTestC::partSettings(const std::string& fileName) const {
    std::string settings =
        build3dTest::setting("FileName", fileName) + build3dTest::setting("TemplateName", m_seed);
    for (const char* key : kHookKeys) {
        settings += build3dTest::setting(key, key);
    }
    return settings;
}

// The identity KIVO-4711 is fixed, and a test reads it back from the saved part. The options stand
// beside the CREAOPTSETS block inside CREAOPTS, while the content follows outside it.
std::string partCommandTestC::partText(const std::string& settings, const std::string& content,
                                       const std::string& options) {
    return "PART(NAME(\"block\") MIDENT(\"KIVO-4711\") CREAOPTS(CREAOPTSETS(" + settings + ") " +
           options + ") " + content + ")";
}

std::vector<std::string> partCommandTestC::hooksRun(size_t mark) {
    std::vector<std::string> codes;
    const std::vector<testctl::hookRunS> runs = testctl::hooksRun();
    // The mark is a count taken earlier: with a mark of 7 the first seven runs are skipped. A mark
    // equal to the present count gives an empty list.
    for (size_t i = mark; i < runs.size(); ++i) {
        codes.emplace_back(runs[i].code.begin(), runs[i].code.end());
    }
    return codes;
}

} // namespace partCommandTest
