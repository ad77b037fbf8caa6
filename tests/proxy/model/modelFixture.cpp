// The NX model objects' test fixture (see modelFixture.h).
#include "modelFixture.h"

#include "proxy/model/Document.h"
#include "proxy/model/ModelDefinition.h"
#include "proxy/model/ModelRepresentation.h"
#include "proxy/nxDocumentSeam.h"

#include "NXOpen/Assemblies/Component.h"
#include "NXOpen/Assemblies/ComponentAssembly.h"
#include "NXOpen/BasePart.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/PartLoadStatus.h"
#include "NXOpen/Session.h"
#include "NXOpen/TaggedObject.h"
#include "nxstandin/TestControl.h"
#include "uf.h"
#include "uf_fam.h"
#include "uf_part.h"

namespace proxyTest {

namespace {

// Saves and releases the status object, which may be null. The part itself stays loaded, so its
// tag can still be used afterwards.
void saveAndDispose(NXOpen::BasePart* part) {
    NXOpen::PartSaveStatus* status = part->Save(false, false);
    if (status != nullptr) {
        status->Dispose();
    }
}

} // namespace

void modelFixtureC::SetUp() {
    rootFixtureC::SetUp();
    (void)KivoCadProxies::UGNX::installDocumentSeam(KivoCadProxies::UGNX::builtDocumentSeam());
}

// The block is made before the save, so the file on disk holds it and the part is left unmodified.
// The returned tag is valid as long as the part stays loaded.
tag_t modelFixtureC::blockPart(const std::string& name) {
    NXOpen::BasePart* part = NXOpen::Session::GetSession()->Parts()->NewBase(
        file(name + ".prt"), NXOpen::BasePart::UnitsMillimeters);
    (void)nxstandin::testctl::makeBlock(part->Tag(), 100, 50, 20);
    saveAndDispose(part);
    return part->Tag();
}

// Results go into members because the ASSERT macros need a void function. A failed ASSERT leaves
// this method only; the calling test goes on unless it checks for fatal failures itself.
void modelFixtureC::makeFamily() {
    m_template = nxstandin::testctl::makeFamilyTemplate(file("M.prt"), {{"L", 9}},
                                                        {{"M80", "80"}, {"M90", "90"}});
    int count = 0;
    tag_t* families = nullptr;
    ASSERT_EQ(UF_PART_ask_families(m_template, &count, &families), 0);
    ASSERT_EQ(count, 1);
    // The tag is copied out before the array is released, since NX allocates the array and the
    // caller frees it with UF_free.
    m_family = families[0];
    UF_free(families);
    // Rows count from 0, so this makes the member of M80. M90 stays a row without a member part.
    ASSERT_EQ(UF_PART_create_family_instance(m_family, 0, &m_m80, &m_m80Instance), 0);
    ASSERT_NE(m_m80, NULL_TAG);
}

// m_component holds the component of the latest call; a second assembly in the same test
// overwrites it.
tag_t modelFixtureC::assemblyWith(const std::string& name, const std::string& partFile) {
    auto* assembly = dynamic_cast<NXOpen::Part*>(NXOpen::Session::GetSession()->Parts()->NewBase(
        file(name + ".prt"), NXOpen::BasePart::UnitsMillimeters));
    NXOpen::PartLoadStatus* status = nullptr;
    NXOpen::Assemblies::Component* component = assembly->ComponentAssembly()->AddComponent(
        NXOpen::NXString(partFile), NXOpen::NXString(""), NXOpen::NXString(""), {},
        NXOpen::Matrix3x3{}, -1, &status);
    delete status;
    m_component = component->Tag();
    saveAndDispose(assembly);
    return assembly->Tag();
}

// A warning is four trace lines in a row: the heading, the level, the source and the message. The
// heading and the level line are both matched, so another line with the same heading is passed
// over.
std::vector<warningS> modelFixtureC::warnings() const {
    std::vector<std::string> texts;
    for (const kivoCoreTestAccess::logLineS& line : m_log.lines()) {
        texts.push_back(line.m_text);
    }
    std::vector<warningS> found;
    // Stops while three more lines still follow, so a warning cut off at the end of the log is
    // left out and not read past the end.
    for (size_t i = 0; i + 3 < texts.size(); ++i) {
        if (texts[i].rfind("Creation Warning: ", 0) == 0 && texts[i + 1].rfind("Level =", 0) == 0) {
            // "Level =" is seven characters long, so the number starts at 7, and "Level =25" gives
            // 25. The source and message lines are cut at the same width.
            found.push_back({std::stoi(texts[i + 1].substr(7)), texts[i + 2].substr(7),
                             texts[i + 3].substr(7)});
            // Together with the loop's own step this moves on four lines, past the whole warning.
            i += 3;
        }
    }
    return found;
}

std::vector<warningS> modelFixtureC::geometryWarnings() const {
    std::vector<warningS> found;
    for (const warningS& w : warnings()) {
        // Both conditions must hold: a warning of level 25 from another source is dropped, and so
        // is one of the geometry engine at another level.
        if (w.m_level == 25 && w.m_source.rfind("Geometry engine; part: ", 0) == 0) {
            found.push_back(w);
        }
    }
    return found;
}

ProxyPtrT<KivoCadProxies::cadDocumentC> documentOver(tag_t tag) {
    return KivoCadProxies::UGNX::newDocument(tag);
}

ProxyPtrT<KivoCadProxies::cadModelDefinitionC> modelOver(tag_t tag) {
    return ProxyPtrT<KivoCadProxies::cadModelDefinitionC>(
        new KivoCadProxies::UGNX::ModelDefinition(tag));
}

// A row of -1, the default, stands for the part itself; a row from 0 up addresses a family member.
ProxyPtrT<KivoCadProxies::cadModelRepresentationC> representationOver(tag_t tag, int row) {
    return ProxyPtrT<KivoCadProxies::cadModelRepresentationC>(
        new KivoCadProxies::UGNX::ModelRepresentation(tag, row));
}

std::vector<ProxyPtrT<KivoCadProxies::cadModelRepresentationC>>
representationsOf(const mzComVariantArrayC& array) {
    std::vector<ProxyPtrT<KivoCadProxies::cadModelRepresentationC>> found;
    for (int32_t i = 0; i < array.count(); ++i) {
        found.push_back(KivoCadProxies::variantToModelRepresentation(array[i]));
    }
    return found;
}

// The cast gives null for an empty pointer and for a representation of another class; both answer
// NULL_TAG instead of failing.
tag_t tagOf(const ProxyPtrT<KivoCadProxies::cadModelRepresentationC>& representation) {
    auto* native = dynamic_cast<KivoCadProxies::UGNX::ModelRepresentation*>(representation.get());
    return native != nullptr ? native->strategy().tag() : NULL_TAG;
}

// Joins the flags bit by bit, so a repeated name changes nothing and an empty list gives 0.
int32_t typeFlags(std::initializer_list<const char*> names) {
    int32_t value = 0;
    for (const char* name : names) {
        value |= KivoCadProxies::UGNX::representationTypeFlag(name);
    }
    return value;
}

} // namespace proxyTest
