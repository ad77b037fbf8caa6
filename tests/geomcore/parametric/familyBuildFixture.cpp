// The part-family builder tests' fixture (see familyBuildFixture.h).
#include "familyBuildFixture.h"

#include "geomcore/parametric/buildnxparam.h"

#include "runtime/com/mzComEngine.h"

#include "NXOpen/PartCollection.h"
#include "NXOpen/PartLoadStatus.h"
#include "NXOpen/Session.h"
#include "NXOpen/TaggedObject.h"
#include "kivocat/TestControl.h"
#include "uf.h"
#include "uf_fam.h"
#include "uf_part.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "familyQueries.h"

namespace familyBuildTest {

namespace testctl = kivocat::testctl;

namespace {

// The names serve twice: answerHooks registers a handler under each, and creationOptions writes
// each as a setting. A name added here is covered in both places.
const char* const kSaveHooks[] = {"DocBeforeSave", "DocOnSave", "DocAfterSave"};

} // namespace

// The base fixture comes first, as the file paths and the session are used right after it. The
// seed part is the template creationOptions falls back to.
void familyBuildTestC::SetUp() {
    build3dTestC::SetUp();
    m_pool = file("pool");
    m_seed = file("seed_mm.prt");
    std::filesystem::create_directories(m_pool);
    answerHooks();
    NXOpen::PartCollection* parts = NXOpen::Session::GetSession()->Parts();
    NXOpen::BasePart* seed = parts->NewBase(m_seed, NXOpen::BasePart::UnitsMillimeters);
    NXOpen::PartSaveStatus* status = seed->Save(false, false);
    if (status != nullptr) {
        status->Dispose();
    }
    // The seed was saved before this, so it now exists only as a file and a test starts with no
    // part loaded.
    parts->CloseAll(true);
}

// The handlers write into m_hooks through this, so they must not be called once the fixture is
// gone. Each keeps its own copy of the name and answers 1.
void familyBuildTestC::answerHooks() {
    for (const char* key : kSaveHooks) {
        const std::string code(key);
        testctl::onHook(kivocat::fromUtf8(code), [this, code](const testctl::hookCallS& call) {
            m_hooks.push_back({code, kivocat::toUtf8(call.sysobj.render())});
            return kivocat::variantC(1);
        });
    }
}

// The root is revoked while m_root still holds it, and the references are dropped before the base
// fixture ends the session. A cookie of 0 means registerRoot was not used.
void familyBuildTestC::TearDown() {
    if (m_rootCookie != 0) {
        (void)revokeRunningObject(m_rootCookie);
    }
    m_tree = metaObjectC();
    m_root = kivocat::objectRefC();
    m_document = kivocat::objectRefC();
    build3dTestC::TearDown();
}

// An empty templateName stands for the seed part.
std::string familyBuildTestC::creationOptions(const std::string& fileName,
                                              const std::string& templateName) const {
    std::string settings =
        build3dTest::setting("poolpath", m_pool) + build3dTest::setting("FileName", fileName) +
        build3dTest::setting("TemplateName", templateName.empty() ? m_seed : templateName);
    for (const char* key : kSaveHooks) {
        // The setting's value is the hook's own name, the same text its handler is registered
        // under.
        settings += build3dTest::setting(key, key);
    }
    return "CREAOPTS(CREAOPTSETS(" + settings + "))";
}

std::string familyBuildTestC::pinDocument(const std::string& preferences) const {
    return parametricTest::pinFamilyDocument(preferences, creationOptions());
}

// The tree is kept in a member, so it lives on after the call until TearDown. A failed ASSERT
// leaves only this method, not the test that called it.
void familyBuildTestC::create(const std::string& text) {
    m_tree = build3dTest::parsedTree(text);
    ASSERT_NE(m_tree.hasNode(), 0);
    EXPECT_EQ(nxParametricDocument::Create(m_ctrl, m_tree), 0);
}

// Gives null when no part of that name is loaded; it does not open one.
NXOpen::Part* familyBuildTestC::loadedPart(const std::string& name) {
    tag_t tag = UF_PART_ask_part_tag(name.c_str());
    return tag != NULL_TAG ? dynamic_cast<NXOpen::Part*>(NXOpen::NXObjectManager::Get(tag))
                           : nullptr;
}

std::unique_ptr<NXOpen::PartFamily::TemplateManager>
familyBuildTestC::managerOf(NXOpen::Part* part) {
    // The manager is owned by the caller and deleted with the pointer.
    return std::unique_ptr<NXOpen::PartFamily::TemplateManager>(
        part->NewPartFamilyTemplateManager());
}

tag_t familyBuildTestC::memberPart(NXOpen::Part* templatePart, int row) {
    int count = 0;
    tag_t* families = nullptr;
    EXPECT_EQ(UF_PART_ask_families(templatePart->Tag(), &count, &families), 0);
    if (count < 1) {
        return NULL_TAG;
    }
    // The first family's tag is copied before the array is freed. Further families are ignored.
    const tag_t family = families[0];
    UF_free(families);
    tag_t member = NULL_TAG;
    tag_t instance = NULL_TAG;
    // The instance tag is required by the call but not used; if the call fails, the row is
    // reported and the test goes on.
    EXPECT_EQ(UF_PART_create_family_instance(family, row, &member, &instance), 0) << row;
    return member;
}

void familyBuildTestC::registerRoot() {
    m_document = kivocat::makeObject(u"pindoc");
    m_root = kivocat::makeObject(u"ugnxroot");
    // The handler returns m_document for whatever name is asked and notes the name, so a test can
    // check what was looked up.
    m_root->method(
        u"GetDocumentByName",
        [this](kivocat::callS& call) {
            m_documentsAsked.push_back(kivocat::toUtf8(call.textArg(0)));
            return kivocat::variantC(static_cast<mzIDispatch*>(m_document.get()));
        },
        1);
    // The cookie is kept for TearDown, which needs it to revoke the object.
    ASSERT_EQ(registerRunningObject(static_cast<mzIDispatch*>(m_root.get()), "iface.ugnx", 0,
                                    &m_rootCookie),
              0U);
}

} // namespace familyBuildTest
