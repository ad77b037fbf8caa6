// The NX root's documents with the seam filled by the test document: the active document and
// its name, the document of a name (leaf name with case first, then NX's search), the list, the
// existing and loaded tests, the plain open, the refusals of CloseDocument, closing all, the end
// of the session with its close message; and, with the seam empty, hooks that fail before they
// touch NX.

#include "proxy/ScriptingRoot.h"

#include "proxies/cadScriptingRootC.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/Session.h"
#include "nxstandin/TestControl.h"
#include "os/osWindow.h"
#include "uf_ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kivocat/ScriptObject.h"
#include "rootFixture.h"

namespace proxyTest {
namespace {

class rootDocuments : public rootFixtureC {};

TEST_F(rootDocuments, activeDocumentIsANewObjectOverTheWorkPart) {
    // With no work part the three methods differ: the test answers false, the document comes back
    // empty, and the name throws.
    EXPECT_FALSE(m_root->HasActiveDocument());
    EXPECT_FALSE(m_root->GetActiveDocument()) << "no work part";
    EXPECT_EQ(thrownBy([&] { (void)m_root->GetActiveDocumentName(); }),
              "Proxies|No Active Document Set|-1");
    // Saving a part through the fixture also makes it the work part, so nothing more is needed for
    // an active document.
    const tag_t part = savedPart("active.prt");
    EXPECT_TRUE(m_root->HasActiveDocument());
    const ProxyPtrT<cadDocumentC> first = m_root->GetActiveDocument();
    const ProxyPtrT<cadDocumentC> second = m_root->GetActiveDocument();
    ASSERT_TRUE(first && second);
    // Two calls give two objects over one part, so callers have to compare parts and not pointers.
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(partOf(first), part);
    EXPECT_EQ(partOf(second), part);
    EXPECT_EQ(utf8(m_root->GetActiveDocumentName()), "active") << "the part's leaf name";
}

TEST_F(rootDocuments, documentByNamePrefersTheLeafNameAndComparesWithCase) {
    // Both parts are loaded together and their leaf names differ in case alone, so a comparison
    // without case could return the wrong one.
    const tag_t lower = savedPart("bolt.prt");
    const tag_t upper = savedPart("BOLT.prt");
    EXPECT_EQ(partOf(m_root->GetDocumentByName(mzComStringC(u"BOLT"))), upper);
    EXPECT_EQ(partOf(m_root->GetDocumentByName(mzComStringC(u"bolt"))), lower);
    // No leaf name matches a full path: NX's search by name finds the part.
    EXPECT_EQ(partOf(m_root->GetDocumentByName(mzComStringC::fromUtf8(file("bolt.prt").c_str()))),
              lower);
    // Neither leaf name equals "Bolt" and NX's search does not supply one of them either, so the
    // call has to throw.
    EXPECT_NE(thrownBy([&] { (void)m_root->GetDocumentByName(mzComStringC(u"Bolt")); }), "nothing")
        << "leaf names compare with case";

    // "x.prt" is the file name of one part and the leaf name of another: the leaf name wins.
    const tag_t fileNamed = savedPart("x.prt");
    // The leaf name drops the last extension only: "x.prt.x" has the leaf name "x.prt", while the
    // part saved as "x.prt" has the leaf name "x".
    const tag_t leafNamed = savedPart("x.prt.x");
    EXPECT_EQ(partOf(m_root->GetDocumentByName(mzComStringC(u"x.prt"))), leafNamed);
    // Makes sure that the two tags differ, as the check above would otherwise prove nothing.
    EXPECT_NE(fileNamed, leafNamed);

    const std::string thrown =
        thrownBy([&] { (void)m_root->GetDocumentByName(mzComStringC(u"y")); });
    // A search from position 0 that answers 0 is a test for the prefix; the rest of the text comes
    // from NX and is not fixed here.
    EXPECT_EQ(thrown.rfind("Proxies|Opening Document \"y\" FAILED. ", 0), 0U) << thrown;
    // Compares with the length of the same message without any NX text, so at least one character
    // must stand between "FAILED. " and the code.
    EXPECT_GT(thrown.size(), std::string("Proxies|Opening Document \"y\" FAILED. |-1").size())
        << "NX's message follows: " << thrown;
}

TEST_F(rootDocuments, documentsAreNewObjectsOfThePartsInTheirOrder) {
    // A session without parts gives an empty list and no error.
    EXPECT_EQ(m_root->GetDocuments().count(), 0U);
    const tag_t a = savedPart("a.prt");
    const tag_t b = savedPart("b.prt");
    const KivoCadProxies::proxyListT<cadDocumentC> documents = m_root->GetDocuments();
    ASSERT_EQ(documents.count(), 2U);
    EXPECT_EQ(partOf(documents.at(0)), a);
    EXPECT_EQ(partOf(documents.at(1)), b);
}

TEST_F(rootDocuments, existingAndLoadedPartsAndThePlainOpen) {
    const tag_t part = savedPart("kept.prt");
    // Leaves the part on disk but out of the session, which is the state in which
    // IsDocumentExisting and IsDocumentOpened must disagree.
    sessionParts()->CloseAll(true);
    const mzComStringC name = mzComStringC::fromUtf8(file("kept.prt").c_str());
    EXPECT_TRUE(m_root->IsDocumentExisting(name));
    EXPECT_FALSE(m_root->IsDocumentExisting(mzComStringC::fromUtf8(file("none.prt").c_str())));
    EXPECT_FALSE(m_root->IsDocumentOpened(name));
    const ProxyPtrT<cadDocumentC> opened = m_root->OpenDocument(name);
    ASSERT_TRUE(opened);
    // Checks only that there is a part behind the document, not that it has the tag from before
    // the close.
    EXPECT_NE(partOf(opened), NULL_TAG);
    EXPECT_TRUE(m_root->IsDocumentOpened(name));
    (void)part;
    const std::string missing = file("none.prt");
    EXPECT_EQ(
        thrownBy([&] { (void)m_root->OpenDocument(mzComStringC::fromUtf8(missing.c_str())); }),
        "Proxies|Opening Document \"" + missing + "\" FAILED!\n|-1");
}

// A catalogue object standing for a document of another CAD system.
kivocat::objectRefC scriptDocument() {
    kivocat::objectRefC document = kivocat::makeObject(kivocat::nextLabel(u"test.document"));
    // It reports the type name of a document, so the refusal below has to come from where the
    // object belongs and not from its type.
    document->method(
        u"GetObjectType", [](kivocat::callS&) { return kivocat::variantC(u"cadDocumentC"); }, 0);
    // This name turns up in the refusal of CloseDocument.
    document->method(
        u"GetFileName", [](kivocat::callS&) { return kivocat::variantC(u"other.prt"); }, 0);
    return document;
}

TEST_F(rootDocuments, closeDocumentRefusesWhatItCannotClose) {
    const tag_t part = savedPart("kept.prt");
    const tag_t body = nxstandin::testctl::makeObject(part, 70, 0, "body");
    // The part behind this document is loaded and could be closed; the cleared flag alone must
    // lead to the refusal.
    const ProxyPtrT<seamDocumentC> invalid(new seamDocumentC(part));
    invalid->m_valid = false;
    const kivocat::objectRefC script = scriptDocument();
    struct caseS {
        const char* m_label;
        ProxyPtrT<cadDocumentC> m_document;
        std::string m_thrown;
    };
    // Each row stops at a different check and has its own message. The last one holds the tag of a
    // body instead of a part, so only the file name its document reports follows the colon.
    const caseS cases[] = {
        {"empty", {}, "Proxies|Closing Document FAILED. Cannot handle NULL reference|-1"},
        {"script document",
         KivoCadProxies::variantToDocument(
             mzComVariantC(mzIDispatchC(static_cast<mzIDispatch*>(script.get())))),
         "Proxies|Closing Document FAILED: other.prt Given document proxy doesn't match the "
         "CAD-system.|-1"},
        {"invalid", ProxyPtrT<cadDocumentC>(invalid.get()),
         "Proxies|Closing Document FAILED. Given document is still referenced or has been "
         "deleted elsewhere.|-1"},
        {"no part", ProxyPtrT<cadDocumentC>(new seamDocumentC(body)),
         "Proxies|Closing Document FAILED: object.prt|-1"},
    };
    for (const caseS& c : cases) {
        EXPECT_EQ(thrownBy([&] { (void)m_root->CloseDocument(c.m_document); }), c.m_thrown)
            << c.m_label;
        // Checked after each row, because the invalid document points at this very part and a
        // close before the check would take it away.
        EXPECT_EQ(loadedParts(), std::vector<tag_t>{part}) << c.m_label << ": nothing closed";
    }
}

TEST_F(rootDocuments, closeDocumentClosesThePartAndLeavesTheApplication) {
    const tag_t kept = savedPart("kept.prt");
    const tag_t closed = savedPart("closed.prt");
    // Adding an object after the save leaves the part modified, so a close that respects unsaved
    // changes would keep it.
    nxstandin::testctl::makeObject(closed, 70, 0, "modified");
    EXPECT_EQ(m_root->CloseDocument(ProxyPtrT<cadDocumentC>(new seamDocumentC(closed))), 1);
    EXPECT_EQ(loadedParts(), std::vector<tag_t>{kept}) << "modified, closed all the same";
    // The application is left even though kept.prt is still loaded.
    EXPECT_EQ(std::string(NXOpen::Session::GetSession()->ApplicationName().GetText()),
              "UG_APP_NOPART");

    // Set again so that the second close has something to leave; otherwise batch mode could not be
    // told from the first case.
    nxstandin::testctl::setApplicationName("UG_APP_MODELING");
    nxstandin::testctl::setBatch(true);
    EXPECT_EQ(m_root->CloseDocument(ProxyPtrT<cadDocumentC>(new seamDocumentC(kept))), 1);
    // Batch mode affects the application only; the last part is closed as usual.
    EXPECT_TRUE(loadedParts().empty());
    EXPECT_EQ(std::string(NXOpen::Session::GetSession()->ApplicationName().GetText()),
              "UG_APP_MODELING")
        << "batch mode keeps the application";
    nxstandin::testctl::setBatch(false);
}

TEST_F(rootDocuments, closeAllAndTerminate) {
    EXPECT_EQ(m_root->CloseAllDocuments(), 1) << "nothing to close";
    (void)savedPart("a.prt");
    (void)savedPart("b.prt");
    EXPECT_EQ(m_root->CloseAllDocuments(), 1);
    EXPECT_TRUE(loadedParts().empty());

    (void)savedPart("c.prt");
    // Closing all documents has posted nothing, so the one message found below comes from
    // Terminate.
    EXPECT_TRUE(osPostedMessages().empty());
    EXPECT_EQ(m_root->Terminate(), 1);
    EXPECT_TRUE(loadedParts().empty());
    const std::vector<osPostedMessageS> posted = osPostedMessages();
    ASSERT_EQ(posted.size(), 1U);
    // The close message goes to NX's main window and is posted, so Terminate returns before it is
    // handled.
    EXPECT_EQ(posted[0].window, reinterpret_cast<osWindowHandle>(UF_UI_get_default_parent()));
    EXPECT_EQ(posted[0].message, kOsMessageClose);
    EXPECT_EQ(posted[0].wParam, 0U);
    EXPECT_EQ(posted[0].lParam, 0);
    EXPECT_TRUE(loggedAt(10000, "Terminate"));
}

TEST_F(rootDocuments, emptySeamFailsBeforeTouchingNx) {
    const tag_t part = savedPart("kept.prt");
    // kept.prt is now a file that could be opened and work.prt becomes a loaded part that could be
    // found or closed, so each hook would have something to act on.
    sessionParts()->CloseAll(true);
    const tag_t work = savedPart("work.prt");
    emptySeam();
    EXPECT_EQ(thrownBy([&] { (void)m_root->GetActiveDocument(); }),
              "Proxies|Not built: GetActiveDocument|-1");
    EXPECT_TRUE(loggedAt(40000, "Not built: GetActiveDocument"));
    EXPECT_EQ(thrownBy([&] { (void)m_root->GetDocuments(); }),
              "Proxies|Not built: GetDocuments|-1");
    EXPECT_EQ(thrownBy([&] { (void)m_root->GetDocumentByName(mzComStringC(u"work.prt")); }),
              "Proxies|Not built: GetDocumentByName|-1");
    EXPECT_EQ(thrownBy([&] {
                  (void)m_root->OpenDocument(mzComStringC::fromUtf8(file("kept.prt").c_str()));
              }),
              "Proxies|Not built: OpenDocument|-1");
    // An empty document would normally be refused as a NULL reference; this message shows that the
    // seam is checked first.
    EXPECT_EQ(thrownBy([&] { (void)m_root->CloseDocument({}); }),
              "Proxies|Not built: CloseDocument|-1");
    // kept.prt would appear here if OpenDocument had reached NX, and work.prt would be missing
    // after a close.
    EXPECT_EQ(loadedParts(), std::vector<tag_t>{work}) << "nothing opened or closed";
    (void)part;
}

} // namespace
} // namespace proxyTest
