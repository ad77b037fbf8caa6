// The 3D build driver tests' fixture (see build3dFixture.h).
#include "build3dFixture.h"

#include "model/meta/metaTreeApi.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/PartLoadStatus.h"
#include "NXOpen/Session.h"
#include "metaTestSupport.h"
#include "nxstandin/TestControl.h"

#include <gtest/gtest.h>

#include <cctype>

namespace build3dTest {

namespace {

using metaTestSupport::text;

} // namespace

// The base fixture goes first because the application is registered on top of what it sets up. The
// NX session is reset before the folder is made, so a test starts with no parts left from an
// earlier one.
void build3dTestC::SetUp() {
    linkFixtureC::SetUp();
    registerApplication(new linkTest::recordingApplicationC);
    nxstandin::testctl::resetSession();
    m_folder = std::make_unique<testSupport::tempFolderC>();
    m_folderText = m_folder->path().string();
}

// The NX session is reset before the folder is dropped, so no part is still loaded from a file in
// it. The base fixture goes last, the reverse of SetUp.
void build3dTestC::TearDown() {
    nxstandin::testctl::resetSession();
    m_connection = kivocat::objectRefC();
    m_folder.reset();
    linkFixtureC::TearDown();
}

tag_t build3dTestC::newSavedPart(const std::string& name) {
    NXOpen::BasePart* part = NXOpen::Session::GetSession()->Parts()->NewBase(
        file(name), NXOpen::BasePart::UnitsMillimeters);
    NXOpen::PartSaveStatus* status = part->Save(false, false);
    // Save may hand back no status; one that is handed back has to be disposed of by the caller.
    if (status != nullptr) {
        status->Dispose();
    }
    return part->Tag();
}

mzIDispatchC build3dTestC::connection() {
    // Made on the first call and kept in the fixture, so later calls in a test wrap the same
    // object.
    if (!m_connection) {
        m_connection = kivocat::makeObject(u"connection");
        m_connection->method(u"ping", [](kivocat::callS&) { return kivocat::variantC(1); });
    }
    return mzIDispatchC(static_cast<mzIDispatch*>(m_connection.get()));
}

int build3dTestC::pings() const {
    // Counted from the recorded calls by object and method name, so both names must match those
    // used in connection().
    return static_cast<int>(callsOf(u"connection", u"ping").size());
}

metaObjectC parsedTree(const std::string& neutralText) {
    metaObjectC tree = metaObjectC::loadFromString(text(neutralText), 1, 0);
    // A parse failure is reported with the text and the reader's last error but does not stop the
    // test; the caller still gets the tree, then without a node.
    EXPECT_NE(tree.hasNode(), 0) << neutralText << "\n" << metaApi::lastError().message.toUtf8();
    return tree;
}

std::string setting(const std::string& key, const std::string& value) {
    // The catalogue writes keys in upper case; lookups upper-case the name they are given.
    std::string upper = key;
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char can hold.
    for (char& c : upper) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    // setting("poolPath", "/p") gives CREAOPTSET(KEY("POOLPATH") VAL("/p")) and a trailing blank,
    // so that calls can be joined with + into one list.
    return "CREAOPTSET(KEY(\"" + upper + "\") VAL(\"" + value + "\")) ";
}

std::string partDocument(const std::string& settings) {
    return "PART(NAME(\"bracket\") CREAOPTS(CREAOPTSETS(" + settings + ")))";
}

std::string driverOnlyDocument(const std::string& settings) {
    return "DRIVERTEST(CREAOPTS(CREAOPTSETS(" + settings + ")))";
}

} // namespace build3dTest
