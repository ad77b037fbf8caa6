// The NX root's documents with the NX document in its seam: the document of a name (leaf name
// with case first, then NX's search, else NX's message), no active document without a work
// part, new objects over one tag, the refusals of CloseDocument and a component's document.

#include "proxy/ScriptingRoot.h"
#include "proxy/model/Document.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/TaggedObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kivocat/ScriptObject.h"
#include "modelFixture.h"

namespace proxyTest {
namespace {

using KivoCadProxies::cadDocumentC;
using KivoCadProxies::UGNX::documentTag;

// Drives the root's lookup, listing and closing of documents with part files saved in the test's
// own folder. Parts are made first and stay loaded; the root then hands out documents, which are
// matched to parts through documentTag, since the objects themselves differ from call to call. The
// closing tests compare the list of loaded parts after each call, so a refusal that still closed
// something would show.
class rootNxDocuments : public modelFixtureC {};

TEST_F(rootNxDocuments, documentByNamePrefersTheLeafNameAndComparesWithCase) {
    // Two leaf names that differ in case alone, so a lookup that ignored case could return the
    // wrong part.
    const tag_t lower = savedPart("bolt.prt");
    const tag_t upper = savedPart("BOLT.prt");
    EXPECT_EQ(documentTag(m_root->GetDocumentByName(mzComStringC(u"BOLT"))), upper);
    EXPECT_EQ(documentTag(m_root->GetDocumentByName(mzComStringC(u"bolt"))), lower);
    // "Bolt" matches neither part. The check passes for whatever error is thrown, as thrownBy
    // answers "nothing" just when the call returns normally.
    EXPECT_NE(thrownBy([&] { (void)m_root->GetDocumentByName(mzComStringC(u"Bolt")); }), "nothing");
    // "x.prt" is the file name of the first part and the leaf name of the second, whose last
    // extension is ".x". The lookup must choose the leaf name.
    const tag_t fileNamed = savedPart("x.prt");
    const tag_t leafNamed = savedPart("x.prt.x");
    EXPECT_EQ(documentTag(m_root->GetDocumentByName(mzComStringC(u"x.prt"))), leafNamed);
    EXPECT_NE(fileNamed, leafNamed);
    EXPECT_EQ(utf8(m_root->GetDocumentByName(mzComStringC(u"bolt"))->GetName()), "bolt");
}

TEST_F(rootNxDocuments, withoutAWorkPartOrAPartOfTheNameTheRootSaysSo) {
    // Has to run before the part is saved below, while the session has no work part. The two calls
    // differ: the document comes back empty, but asking for its name throws.
    EXPECT_FALSE(m_root->GetActiveDocument()) << "no work part";
    EXPECT_EQ(thrownBy([&] { (void)m_root->GetActiveDocumentName(); }),
              "Proxies|No Active Document Set|-1");
    (void)savedPart("bolt.prt");
    const std::string thrown =
        thrownBy([&] { (void)m_root->GetDocumentByName(mzComStringC(u"y")); });
    // A match at position 0 means the text starts this way. The rest is NX's own wording, which
    // the test leaves open.
    EXPECT_EQ(thrown.rfind("Proxies|Opening Document \"y\" FAILED. ", 0), 0U) << thrown;
    // The comparison text is the same frame with no message inside, so a longer result means
    // something stands between "FAILED. " and the code.
    EXPECT_GT(thrown.size(), std::string("Proxies|Opening Document \"y\" FAILED. |-1").size())
        << "NX's message follows: " << thrown;
}

TEST_F(rootNxDocuments, eachAnswerIsANewDocumentOverTheTag) {
    // No further call is needed to make this the active document: the newly saved part is already
    // the work part.
    const tag_t part = savedPart("active.prt");
    const ProxyPtrT<cadDocumentC> first = m_root->GetActiveDocument();
    const ProxyPtrT<cadDocumentC> second = m_root->GetActiveDocument();
    ASSERT_TRUE(first && second);
    // Two objects for one part, so code that asks whether two documents are the same must compare
    // tags, not addresses.
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(documentTag(first), part);
    EXPECT_EQ(documentTag(second), part);
    EXPECT_EQ(utf8(m_root->GetActiveDocumentName()), "active");
    const KivoCadProxies::proxyListT<cadDocumentC> all = m_root->GetDocuments();
    ASSERT_EQ(all.count(), 1U);
    EXPECT_EQ(utf8(all.at(0)->GetFileName()), file("active.prt"));
}

TEST_F(rootNxDocuments, closeDocumentRefusesWhatItCannotClose) {
    // Stays loaded through all the refusals, so that the "nothing closed" check has a part to
    // lose.
    const tag_t kept = savedPart("kept.prt");
    const tag_t closed = savedPart("closed.prt");
    // The document is taken before its part is closed on the next line, which leaves a proxy over
    // a tag whose part is gone.
    const ProxyPtrT<cadDocumentC> stale = documentOver(closed);
    dynamic_cast<NXOpen::BasePart*>(NXOpen::NXObjectManager::Get(closed))->Close(true, true);
    // A script object that names its type as "cadDocumentC" and is passed through
    // variantToDocument. Its file name, other.prt, has to turn up in the refusal.
    kivocat::objectRefC script = kivocat::makeObject(kivocat::nextLabel(u"test.document"));
    script->method(
        u"GetObjectType", [](kivocat::callS&) { return kivocat::variantC(u"cadDocumentC"); }, 0);
    script->method(
        u"GetFileName", [](kivocat::callS&) { return kivocat::variantC(u"other.prt"); }, 0);
    struct caseS {
        const char* m_label;
        ProxyPtrT<cadDocumentC> m_document;
        std::string m_thrown;
    };
    const caseS cases[] = {
        {"empty", {}, "Proxies|Closing Document FAILED. Cannot handle NULL reference|-1"},
        {"script document",
         KivoCadProxies::variantToDocument(
             mzComVariantC(mzIDispatchC(static_cast<mzIDispatch*>(script.get())))),
         "Proxies|Closing Document FAILED: other.prt Given document proxy doesn't match the "
         "CAD-system.|-1"},
        {"a closed part", stale,
         "Proxies|Closing Document FAILED. Given document is still referenced or has been "
         "deleted elsewhere.|-1"},
    };
    for (const caseS& c : cases) {
        EXPECT_EQ(thrownBy([&] { (void)m_root->CloseDocument(c.m_document); }), c.m_thrown)
            << c.m_label;
        EXPECT_EQ(loadedParts(), std::vector<tag_t>{kept}) << c.m_label << ": nothing closed";
    }
    // Closing still works after the three refusals, and it takes the last part out of the session.
    EXPECT_EQ(m_root->CloseDocument(documentOver(kept)), 1);
    EXPECT_TRUE(loadedParts().empty());
}

// A component's document closes the part the component shows; once that part is gone there is
// nothing to close, and the refusal names the assembly's file.
TEST_F(rootNxDocuments, aComponentsDocumentClosesItsPartOnlyWhileItIsLoaded) {
    const tag_t block = blockPart("block");
    const tag_t assembly = assemblyWith("asm", file("block.prt"));
    EXPECT_EQ(m_root->CloseDocument(documentOver(m_component)), 1);
    EXPECT_EQ(loadedParts(), std::vector<tag_t>{assembly});
    // The component outlives the part it showed, so a new document can still be made over the same
    // tag. The refusal comes from CloseDocument.
    EXPECT_EQ(thrownBy([&] { (void)m_root->CloseDocument(documentOver(m_component)); }),
              "Proxies|Closing Document FAILED: " + file("asm.prt") + "|-1");
    EXPECT_EQ(loadedParts(), std::vector<tag_t>{assembly}) << "nothing closed";
    (void)block;
}

} // namespace
} // namespace proxyTest
