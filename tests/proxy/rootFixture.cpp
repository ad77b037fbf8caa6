// The NX root tests' fixture (see rootFixture.h).
#include "rootFixture.h"

#include "proxies/proxiesLoadStep.h"

#include "runtime/com/mzComEngine.h"
#include "runtime/com/proxyExecuteExceptionC.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/Session.h"
#include "NXOpen/TaggedObject.h"
#include "nxstandin/TestControl.h"
#include "os/osWindow.h"

#include "kivocat/Journal.h"
#include "kivocat/TestControl.h"

namespace proxyTest {

namespace {

// Puts a test document into the program's document seam and brings the engine, the NX session and
// the root up and down around each test. The seam is a pair of functions, one making a document
// from a part tag and one reading the tag back. Documents keep just the tag and look the part up
// again on each question, so they notice when it has been closed. SetUp remembers the seam it
// replaces and TearDown puts it back. The free functions at the end turn errors and loaded parts
// into values that tests can compare.
NXOpen::BasePart* partOfTag(tag_t tag) {
    return dynamic_cast<NXOpen::BasePart*>(NXOpen::NXObjectManager::Get(tag));
}

ProxyPtrT<cadDocumentC> newSeamDocument(tag_t part) {
    return ProxyPtrT<cadDocumentC>(new seamDocumentC(part));
}

// An empty pointer and a document of another class both fail the cast and give NULL_TAG.
tag_t seamPartOf(const ProxyPtrT<cadDocumentC>& document) {
    const auto* native = dynamic_cast<const seamDocumentC*>(document.get());
    return native != nullptr ? native->m_part : NULL_TAG;
}

} // namespace

// Two independent conditions: a test can clear m_valid to make a document invalid while its part
// is still loaded.
bool seamDocumentC::IsValid() {
    return m_valid && NXOpen::NXObjectManager::Get(m_part) != nullptr;
}

mzComStringC seamDocumentC::GetName() {
    const NXOpen::BasePart* part = partOfTag(m_part);
    return part != nullptr ? mzComStringC::fromUtf8(part->Leaf().GetText()) : mzComStringC();
}

// Without a part this falls back to a fixed file name, whereas GetName falls back to an empty
// text.
mzComStringC seamDocumentC::GetFileName() {
    const NXOpen::BasePart* part = partOfTag(m_part);
    return part != nullptr ? mzComStringC::fromUtf8(part->FullPath().GetText())
                           : mzComStringC(u"object.prt");
}

// Filled by position: the function that makes a document first, the one that reads its part
// second.
KivoCadProxies::UGNX::documentSeamS testSeam() {
    return {&newSeamDocument, &seamPartOf};
}

void rootFixtureC::SetUp() {
    KivoCadProxies::makeProxiesLoadObjects();
    ASSERT_EQ(kivocat::testctl::install({VORMNX_CATALOGUE_DATA, "", u"vormnx"}), "");
    ASSERT_EQ(mzComStartEngine(0), 0U);
    // Set once the engine is known to run. A failed assertion above leaves SetUp early, yet
    // TearDown still runs and must then not stop an engine that never started.
    m_started = true;
    nxstandin::testctl::resetSession();
    osResetWindows();
    m_folder = std::make_unique<testSupport::tempFolderC>();
    // The seam is in place before the root is made, and the one it replaces is kept for TearDown.
    m_previousSeam = KivoCadProxies::UGNX::installDocumentSeam(testSeam());
    m_root = OnlineScriptingRoot::InitInstance();
    ASSERT_TRUE(m_root);
    // Cleared last, so that entries written during set-up don't count as the test's own.
    kivocat::journal().clear();
}

void rootFixtureC::TearDown() {
    (void)KivoCadProxies::UGNX::installDocumentSeam(m_previousSeam);
    // The fixture gives up its own reference before the root is torn down.
    m_root.release();
    OnlineScriptingRoot::Teardown();
    // The session is reset while the folder object still exists, so the parts go before the folder
    // that holds their files.
    nxstandin::testctl::resetSession();
    m_folder.reset();
    if (m_started) {
        (void)mzComStopEngine();
    }
    kivocat::testctl::reset();
}

// The replaced seam is dropped on purpose: m_previousSeam must keep the one from before the test,
// which TearDown restores.
void rootFixtureC::emptySeam() {
    (void)KivoCadProxies::UGNX::installDocumentSeam({});
}

tag_t rootFixtureC::savedPart(const std::string& name) {
    NXOpen::BasePart* part = NXOpen::Session::GetSession()->Parts()->NewBase(
        file(name), NXOpen::BasePart::UnitsMillimeters);
    NXOpen::PartSaveStatus* status = part->Save(false, false);
    // The save status is an NX object that the caller has to dispose of; the call may also give
    // none.
    if (status != nullptr) {
        status->Dispose();
    }
    return part->Tag();
}

std::vector<std::string> rootFixtureC::linesAt(int32_t level) const {
    std::vector<std::string> texts;
    for (const kivoCoreTestAccess::logLineS& line : m_log.lines()) {
        // The channel must match as well as the level, so lines logged by other channels at the
        // same level are left out.
        if (static_cast<int64_t>(line.m_level) == level && line.m_channel == "quentar.codetrack") {
            texts.push_back(line.m_text);
        }
    }
    return texts;
}

// A plain substring search that heeds case. An empty part matches as soon as one line exists at
// that level.
bool rootFixtureC::loggedAt(int32_t level, const std::string& part) const {
    for (const std::string& text : linesAt(level)) {
        if (text.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

std::string utf8(const mzComStringC& text) {
    return text.toUtf8();
}

// A proxy error becomes, for example, "Proxies|No Active Document Set|-1". Script errors arrive as
// a thrown interface pointer and need their own handler. An exception of a type not listed here
// passes through to the caller.
std::string thrownBy(const std::function<void()>& call) {
    try {
        call();
    } catch (const proxyExecuteExceptionC& error) {
        return utf8(error.source()) + "|" + utf8(error.description()) + "|" +
               std::to_string(error.code());
    } catch (const std::exception& error) {
        return std::string("other|") + error.what();
    } catch (const mzComPtrT<mzIException>& error) {
        std::u16string text;
        (void)error->description(text);
        return "script|" + utf8(mzComStringC(text.c_str()));
    }
    return "nothing";
}

// Asks the seam installed at the moment, not testSeam, so after emptySeam the answer is NULL_TAG
// for every document.
tag_t partOf(const ProxyPtrT<cadDocumentC>& document) {
    const KivoCadProxies::UGNX::documentSeamS seam = KivoCadProxies::UGNX::documentSeam();
    return seam.m_partOf != nullptr ? seam.m_partOf(document) : NULL_TAG;
}

NXOpen::PartCollection* sessionParts() {
    return NXOpen::Session::GetSession()->Parts();
}

// Tests compare the whole vector, so with several parts loaded the order counts too.
std::vector<tag_t> loadedParts() {
    std::vector<tag_t> tags;
    for (const NXOpen::BasePart* part : *sessionParts()) {
        tags.push_back(part->Tag());
    }
    return tags;
}

} // namespace proxyTest
