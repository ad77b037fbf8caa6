// The NX document over ordinary parts, components, family instances and an instance whose
// template is gone: names (also under Teamcenter), file names, validity, modified state, the
// root model definition with its warning, the model definition of a name, saving (a family
// instance is refused with -1 and one warning) and the refused attribute creation.

#include "proxy/model/Document.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/Session.h"
#include "NXOpen/TaggedObject.h"
#include "nxstandin/TestControl.h"
#include "uf_fam.h"
#include "uf_part.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "modelFixture.h"

namespace proxyTest {
namespace {

using KivoCadProxies::cadDocumentC;
using KivoCadProxies::cadModelDefinitionC;

// The parts and tags come from modelFixtureC. The tests here read m_component only after
// assemblyWith, and m_family, m_template and m_m80 only after makeFamily.
class nxDocument : public modelFixtureC {};

// Gives null when the object behind the tag is no part. The callers here use the result at once,
// so they must pass the tag of a loaded part, not that of a component.
NXOpen::BasePart* basePart(tag_t tag) {
    return dynamic_cast<NXOpen::BasePart*>(NXOpen::NXObjectManager::Get(tag));
}

// A missing root becomes the text "null", so a comparison fails with a readable message instead of
// dereferencing an empty pointer.
std::string rootName(const ProxyPtrT<cadDocumentC>& document) {
    const ProxyPtrT<cadModelDefinitionC> root = document->GetRootModelDefinition();
    return root ? utf8(root->GetName()) : "null";
}

TEST_F(nxDocument, answersForThePartBehindItsTag) {
    const tag_t block = blockPart("block");
    makeFamily();
    const tag_t assembly = assemblyWith("asm", file("block.prt"));
    // An instance whose template is gone: the template closed and its file removed.
    const tag_t orphan = [&] {
        tag_t part = NULL_TAG;
        tag_t instance = NULL_TAG;
        // Made while the template is still loaded; the template is taken away only after the table
        // below has run. EXPECT is used because ASSERT returns without a value, which a lambda
        // returning a tag does not allow.
        EXPECT_EQ(UF_PART_create_family_instance(m_family, 1, &part, &instance), 0);
        return part;
    }();
    struct caseS {
        const char* m_label;
        tag_t m_tag;
        std::string m_name;
        std::string m_file;
        std::string m_root;
    };
    // The component stands for block.prt but expects the names of asm, the part that holds it. M80
    // keeps its own name and file, and only its root differs.
    const caseS cases[] = {
        {"ordinary part", block, "block", file("block.prt"), "block"},
        {"component: its owning part", m_component, "asm", file("asm.prt"), "asm"},
        {"family instance: the template is its root", m_m80, "M80", file("M80.prt"), "M"},
    };
    for (const caseS& c : cases) {
        SCOPED_TRACE(c.m_label);
        const ProxyPtrT<cadDocumentC> document = documentOver(c.m_tag);
        EXPECT_TRUE(document->IsValid());
        EXPECT_EQ(utf8(document->GetName()), c.m_name);
        EXPECT_EQ(utf8(document->GetFileName()), c.m_file);
        EXPECT_FALSE(document->IsModified());
        EXPECT_EQ(rootName(document), c.m_root);
        EXPECT_EQ(document->GetModelDefinitions().count(), 1);
    }
    // No warning may exist up to here, so the single one counted below must come from the instance
    // without its template.
    EXPECT_TRUE(geometryWarnings().empty());

    // Both steps are needed: after them the template is neither loaded nor on disk.
    basePart(m_template)->Close(true, true);
    std::filesystem::remove(file("M.prt"));
    const ProxyPtrT<cadDocumentC> document = documentOver(orphan);
    EXPECT_EQ(utf8(document->GetName()), "M90");
    EXPECT_EQ(rootName(document), "M90") << "treated as a stand-alone part";
    // Asking for the name and then the root gives one warning in total. The size is asserted
    // because the next check reads the first element.
    ASSERT_EQ(geometryWarnings().size(), 1U);
    EXPECT_EQ(geometryWarnings()[0],
              (warningS{25, "Geometry engine; part: " + file("M90.prt"),
                        "Part family not found, treating available family instance as a stand "
                        "alone part."}));
    (void)assembly;
}

TEST_F(nxDocument, modifiedStateIsTheOwningPartsForAComponent) {
    const tag_t block = blockPart("block");
    // Only the assembly is changed afterwards. The component refers to the unchanged block.prt, so
    // a modified answer for it can come only from the part that owns it.
    const tag_t assembly = assemblyWith("asm", file("block.prt"));
    (void)nxstandin::testctl::makeObject(assembly, 70, 0, "changed");
    EXPECT_TRUE(documentOver(m_component)->IsModified()) << "the assembly changed";
    EXPECT_FALSE(documentOver(block)->IsModified());
    EXPECT_TRUE(documentOver(assembly)->IsModified());
}

TEST_F(nxDocument, namesFailWithoutAPartAndComeFromNxUnderTeamcenter) {
    const tag_t block = blockPart("block");
    const tag_t body = nxstandin::testctl::makeObject(block, 70, 0, "body");
    // The body is a living object, but it is neither a part nor a component. The document can
    // still be made over it; it reports itself invalid and its name getters throw.
    const ProxyPtrT<cadDocumentC> noPart = documentOver(body);
    EXPECT_FALSE(noPart->IsValid());
    EXPECT_EQ(thrownBy([&] { (void)noPart->GetName(); }),
              "Proxies|Couldn't retrieve name of model|-1");
    EXPECT_EQ(thrownBy([&] { (void)noPart->GetFileName(); }),
              "Proxies|Couldn't retrieve filename of model.|-1");

    // The switch is set through a free function and is not tied to the document, so the test has
    // to turn it off again at its end.
    nxstandin::testctl::setTeamcenterActive(true);
    const ProxyPtrT<cadDocumentC> document = documentOver(block);
    const std::string name = utf8(document->GetName());
    EXPECT_FALSE(name.empty());
    EXPECT_NE(name.back(), ' ');
    // Without Teamcenter the two getters differ, as with "block" and the path of block.prt; here
    // they give the same text.
    EXPECT_EQ(utf8(document->GetFileName()), name) << "both NX's part name";
    EXPECT_EQ(thrownBy([&] { (void)noPart->GetName(); }),
              "Proxies|Couldn't retrieve name of model|-1");
    nxstandin::testctl::setTeamcenterActive(false);
}

TEST_F(nxDocument, modelDefinitionByNameTakesTheLeafFirstThenNxsLookup) {
    const tag_t block = blockPart("block");
    makeFamily();
    const ProxyPtrT<cadDocumentC> document = documentOver(block);
    // The document is the one over block, yet it finds M, so the search is not limited to the
    // document's own part.
    EXPECT_EQ(utf8(document->GetModelDefinitionByName(mzComStringC(u"M"))->GetName()), "M");
    EXPECT_EQ(utf8(document->GetModelDefinitionByName(mzComStringC(u"M80.prt"))->GetName()), "M80")
        << "no leaf is called so: NX finds the file name";
    // A part M is loaded, so the failure for "m" shows that the lookup respects case.
    const std::string thrown =
        thrownBy([&] { (void)document->GetModelDefinitionByName(mzComStringC(u"m")); });
    const std::string start = "Proxies|Couldn't retrieve model definition with given name 'm'";
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. The rest is NX's own wording and is not pinned; the checks below only require that
    // some text stands between the prefix and the code.
    EXPECT_EQ(thrown.rfind(start, 0), 0U) << thrown;
    EXPECT_NE(thrown, start + ".|-1") << "NX's message in place of the full stop";
    EXPECT_GT(thrown.size(), (start + "|-1").size());
}

TEST_F(nxDocument, saveWritesOrdinaryPartsAndRefusesFamilyInstances) {
    const tag_t block = blockPart("block");
    makeFamily();
    (void)nxstandin::testctl::makeObject(block, 70, 0, "changed");
    const ProxyPtrT<cadDocumentC> document = documentOver(block);
    // The document must be modified beforehand, or the unmodified state after Save would prove
    // nothing.
    ASSERT_TRUE(document->IsModified());
    EXPECT_EQ(document->Save(), 0);
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(document->SaveAs(mzComStringC::fromUtf8(file("copy.prt").c_str())), 0);
    EXPECT_TRUE(std::filesystem::exists(file("copy.prt")));
    for (const char* blank : {"", "  ", "\t"}) {
        EXPECT_EQ(thrownBy([&] { (void)document->SaveAs(mzComStringC(blank)); }),
                  "Proxies|SaveAs: the file name '" + std::string(blank) + "' is blank|-1")
            << "no file of blanks";
    }

    // Taken before the refused calls, so the comparison at the end covers both Save calls and
    // SaveAs.
    const auto written = std::filesystem::last_write_time(file("M80.prt"));
    const ProxyPtrT<cadDocumentC> member = documentOver(m_m80);
    EXPECT_EQ(member->Save(), KivoCadProxies::UGNX::kFamilyInstanceSaveRefused);
    // The first call is compared with the named constant and this one with the literal, which ties
    // the constant to the value -1 that callers see.
    EXPECT_EQ(member->Save(), -1);
    ASSERT_EQ(geometryWarnings().size(), 2U) << "one warning per refusal";
    EXPECT_EQ(geometryWarnings()[0], (warningS{25, "Geometry engine; part: " + file("M80.prt"),
                                               "Cannot save a family instance."}));
    EXPECT_EQ(member->SaveAs(mzComStringC::fromUtf8(file("M80copy.prt").c_str())), -1);
    EXPECT_FALSE(std::filesystem::exists(file("M80copy.prt")));
    EXPECT_EQ(std::filesystem::last_write_time(file("M80.prt")), written) << "nothing written";

    // The component refers to a family instance, but Save acts on famasm, which owns it. A refusal
    // here would mean that the wrong part was chosen.
    const tag_t assembly = assemblyWith("famasm", file("M80.prt"));
    EXPECT_EQ(documentOver(m_component)->Save(), 0) << "a component saves its owning part";
    (void)assembly;
}

TEST_F(nxDocument, auxiliaryFileNamesAreTheTemplatesMembersInTheWorkAssembly) {
    const tag_t block = blockPart("block");
    makeFamily();
    const tag_t assembly = assemblyWith("asm", file("M80.prt"));
    const tag_t member = m_component;
    (void)assemblyWith("other", file("block.prt"));
    // Set after both assemblies exist, because the answer depends on the work part. With asm as
    // work part, M80 is found below it, while the component of the other assembly must not appear.
    NXOpen::Session::GetSession()->Parts()->SetWork(basePart(assembly));
    const mzComVariantArrayC names = documentOver(m_template)->GetAuxiliaryFileNames();
    ASSERT_EQ(names.count(), 1) << "the member below the work part's root";
    mzComStringC name;
    // The conversion reports success as 0. It is asserted because the name is read right after.
    ASSERT_EQ(names[0].toString(&name), 0U);
    EXPECT_EQ(utf8(name), file("M80.prt"));
    EXPECT_EQ(documentOver(block)->GetAuxiliaryFileNames().count(), 0) << "no template";
    (void)member;
}

TEST_F(nxDocument, attributesCannotBeAdded) {
    const ProxyPtrT<cadDocumentC> document = documentOver(blockPart("block"));
    // The short overload answers "Not Implemented!" and the one with the dispatch argument
    // "Invalid Operation", so the two must not be folded into one error.
    EXPECT_EQ(
        thrownBy([&] { (void)document->AddAttribute(mzComStringC(u"A"), 1, 1, mzComVariantC(1)); }),
        "Proxies|Not Implemented!|-1");
    EXPECT_EQ(thrownBy([&] {
                  (void)document->AddAttribute(mzComStringC(u"A"), 1, 1, mzComVariantC(1),
                                               mzIDispatchC());
              }),
              "Proxies|Invalid Operation|-1");
}

} // namespace
} // namespace proxyTest
