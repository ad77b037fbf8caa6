// The link tests' fixture.

#include "linkFixture.h"

#include "link/frameworkAccess.h"
#include "link/linkState.h"
#include "link/menuObjectCache.h"
#include "link/mzIComAppMessageIfaceExt.h"

#include "runtime/com/mzComEngine.h"
#include "runtime/com/mzIIDS.h"

#include "kivocore/kivoTestControls.h"

namespace linkTest {

// Provides application objects that keep what is shown to them, and brings the engine, the
// framework, the catalogue and the link's process-wide values up before a test and down after it.
// SetUp installs the catalogue before it starts the engine. registerApplication then puts one
// object into the framework and into the link's holders, and moves the log mark past its own
// lines. TearDown goes the other way: it withdraws the object, empties the holders, stops the
// engine and resets the test controls.
uint32_t recordingApplicationC::getCadName(mzComStringC& out) {
    out = mzComStringC(u"TestCad");
    return 0;
}

uint32_t recordingApplicationC::getCadVersion(mzComStringC& out) {
    out = mzComStringC(u"1");
    return 0;
}

uint32_t recordingApplicationC::showWindowMessage(const mzComStringC& text) {
    m_messages.push_back(text.toUtf8());
    return 0;
}

namespace {

class extendedApplicationC final : public recordingApplicationC,
                                   public KivoCadComm::mzIComAppMessageIfaceExt {
public:
    explicit extendedApplicationC(std::vector<std::string>* shown) : m_shown(shown) {}
    uint32_t QueryInterface(const mzIIDS& iid, mzComCellS& out) override {
        if (equalsName(iid, "mzIComAppMessageIfaceExt")) {
            // The cast selects the base that carries the requested interface; a pointer to the
            // other base would give the caller the wrong method table.
            mzComCellAssign(out, static_cast<KivoCadComm::mzIComAppMessageIfaceExt*>(this));
            return 0;
        }
        return recordingApplicationC::QueryInterface(iid, out);
    }
    // Both counting calls go to the first base, so a reference taken through either interface
    // lands in one count.
    uint32_t AddRef() override { return recordingApplicationC::AddRef(); }
    uint32_t Release() override { return recordingApplicationC::Release(); }
    uint32_t reserved1() override { return 1; }
    uint32_t reserved2() override { return 1; }
    uint32_t showException(const mzComPtrT<mzIException>& error,
                           const mzComStringC& text) override {
        mzComTextC source;
        if (error.isValid()) {
            (void)error->source(source);
        }
        // An error whose source is src, shown with an empty text, is recorded as "src|".
        m_shown->push_back(mzComTextToLatin1(source) + "|" + text.toUtf8());
        return 0;
    }

private:
    // Not owned: the vector must still exist whenever showException runs.
    std::vector<std::string>* m_shown;
};

} // namespace

recordingApplicationC* newExtendedApplication(std::vector<std::string>* shownErrors) {
    return new extendedApplicationC(shownErrors);
}

void linkFixtureC::SetUp() {
    ASSERT_EQ(kivocat::testctl::install({VORMNX_CATALOGUE_DATA, "", u"vormnx"}), "");
    ASSERT_EQ(mzComStartEngine(0), 0U);
    // Set only after the start succeeded, because googletest runs TearDown even when an assertion
    // ended SetUp early.
    m_started = true;
    kivocat::journal().clear();
}

void linkFixtureC::TearDown() {
    // Null when no application was registered, or when a test cleared it because the framework no
    // longer has the object to let go of.
    if (m_app != nullptr) {
        const KivoCadComm::frameworkAccessC access;
        if (access.isValid()) {
            (void)access.framework()->setApplicationObject(m_appDispatch.get(), 128);
        }
    }
    // These are process-wide values reached by reference, so what stays set here would be seen by
    // the next test.
    KivoCadComm::linkApplicationRegistered() = false;
    KivoCadComm::linkApplicationObject().reset();
    KivoCadComm::linkApplicationName().clear();
    KivoCadComm::menuObjectCache().reset();
    m_appDispatch.reset();
    m_app = nullptr;
    if (m_started) {
        (void)mzComStopEngine();
    }
    kivoCoreTestAccess::symbolAs<kivoTestFrameworkResetFn>("kivoTestFrameworkReset")();
    kivocat::testctl::reset();
}

void linkFixtureC::registerApplication(recordingApplicationC* app) {
    m_app = app;
    m_appDispatch = mzIDispatchC(static_cast<proxyObjectC*>(app));
    const KivoCadComm::frameworkAccessC access;
    // A failed assertion leaves this function alone; the calling test runs on with the link's
    // values not set.
    ASSERT_TRUE(access.isValid());
    ASSERT_EQ(access.framework()->setApplicationObject(m_appDispatch.get(), 0), 0U);
    KivoCadComm::linkApplicationObject() = m_appDispatch;
    KivoCadComm::linkApplicationName() = "vormnx";
    KivoCadComm::linkApplicationRegistered() = true;
    markLog();
}

namespace {

std::vector<std::string> capturedTexts(const kivoCoreTestAccess::logCaptureC& log, size_t mark,
                                       int64_t level) {
    std::vector<std::string> texts;
    const std::vector<kivoCoreTestAccess::logLineS> lines = log.lines();
    // With mark 3 and five captured lines, indexes 3 and 4 are examined; a mark at the end gives
    // an empty result.
    for (size_t i = mark; i < lines.size(); ++i) {
        if ((level < 0 || lines[i].m_level == level) && lines[i].m_channel == "quentar.codetrack") {
            texts.push_back(lines[i].m_text);
        }
    }
    return texts;
}

} // namespace

std::vector<std::string> linkFixtureC::linesAt(uint32_t level) const {
    // The unsigned level widens to int64_t without becoming negative, so it cannot be taken for
    // the value that admits every level.
    return capturedTexts(m_log, m_mark, level);
}

std::vector<std::string> linkFixtureC::linesSinceMark() const {
    return capturedTexts(m_log, m_mark, -1);
}

std::vector<std::string> linkFixtureC::callsOf(const char16_t* label, const char16_t* member) {
    return kivocat::journal().linesOfMember(label, member);
}

std::string rendered(const kivocat::variantC& value) {
    return kivocat::toUtf8(value.render());
}

} // namespace linkTest
