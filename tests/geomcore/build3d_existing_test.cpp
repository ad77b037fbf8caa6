// Tests of the 3D build driver with a part that is already there: loaded under the display name,
// loaded under the file name, or the work part lying at pool / file name (compared exactly); such
// a part is displayed instead of built and AppAfterCreate still runs. A hook that moves the part
// makes the driver close it and load it from the new place. The documents carry a keyword no
// command takes, so the driver runs alone.

#include "geomcore/build3d.h"

#include "buildercommon/readCreationOptions.h"

#include "model/m3d/mUGDocumentC.h"

#include "proxies/cadExceptionC.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/Session.h"
#include "nxstandin/TestControl.h"
#include "uf_part.h"

#include <filesystem>

#include "build3dFixture.h"
#include "metaTestSupport.h"

namespace {

using namespace build3dTest;
using KivoCadProxies::cadExceptionC;
namespace testctl = kivocat::testctl;

using metaTestSupport::text;

tag_t displayPart() {
    return UF_PART_ask_display_part();
}

std::string fullPath(tag_t part) {
    char name[3469] = {};
    (void)UF_PART_ask_part_name(part, name);
    return name;
}

class build3dExisting : public build3dTestC {
protected:
    void SetUp() override {
        build3dTestC::SetUp();
        testctl::onHook(u"After", [](const testctl::hookCallS&) { return kivocat::variantC(1); });
        m_shown = newSavedPart("shown.prt");
        m_other = newSavedPart("other.prt"); // now the display and work part
    }

    // build3d on the document; the answer, or -1 when it threw.
    int32_t build(const std::string& settings) {
        m_tree = parsedTree(driverOnlyDocument(settings + setting("AppAfterCreate", "After")));
        localData3dC ctrl(m_options);
        return build3d(m_tree.getNodeHandle(), &ctrl);
    }
    // The hook "Move" sets the document's pool path to the folder, as a hook that moves the part.
    static void movePoolOnHook(const std::string& folder) {
        testctl::onHook(u"Move", [folder](const testctl::hookCallS& call) {
            metaObjectC document(static_cast<metaTreePtrT>(call.node), 0);
            readCreationOptions(document)
                .getSettings()
                .getSetting(text("poolPath"), 1)
                .setValue(text(folder));
            return kivocat::variantC(1);
        });
    }
    bool afterCreateRan() const {
        const std::vector<testctl::hookRunS> runs = testctl::hooksRun();
        return !runs.empty() && runs.back().code == u"After";
    }

    tag_t m_shown = NULL_TAG;
    tag_t m_other = NULL_TAG;
    nxCreation3dS m_options = nxCreation3dS::createForLocal();
    metaObjectC m_tree;
};

// A file name without the part extension is looked for with ".prt", as the PART command names
// it: "shown" is shown.prt, "shown.stl" would be shown.stl.prt, which no part bears. A part not
// found is not built either (no command takes the document), and AppAfterCreate still runs.
TEST_F(build3dExisting, aLoadedPartIsDisplayedInsteadOfBuilt) {
    struct caseS {
        const char* label;
        std::string settings;
        bool shown;
    };
    const caseS cases[] = {
        {"by display name, trailing blanks cut", setting("DisplayName", "shown \t"), true},
        {"by file name, folder dropped and the blanks after it cut",
         setting("FileName", "/elsewhere/shown.prt  "), true},
        {"by file name without the extension", setting("FileName", "/elsewhere/shown"), true},
        {"by file name with another extension", setting("FileName", "/elsewhere/shown.stl"), false},
    };
    for (const caseS& c : cases) {
        (void)UF_PART_set_display_part(m_other);
        kivocat::journal().clear();
        m_options = nxCreation3dS::createForLocal();
        ASSERT_EQ(build(c.settings), 1) << c.label;
        EXPECT_EQ(displayPart(), c.shown ? m_shown : m_other) << c.label;
        EXPECT_EQ(m_options.out.lastPartFileName.toUtf8(), c.shown ? fullPath(m_shown) : "")
            << c.label;
        EXPECT_EQ(mUGDocumentC(m_tree.getNodeHandle(), 0).getPartTag(), c.shown ? m_shown : 0U)
            << c.label;
        EXPECT_TRUE(afterCreateRan()) << c.label;
    }
}

TEST_F(build3dExisting, theWorkPartCountsWhenItLiesAtThePoolPathExactly) {
    struct caseS {
        const char* label;
        std::string pool;
        bool shown;
    };
    std::string upper = folder();
    for (char& c : upper) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    const caseS cases[] = {{"the pool", folder(), true}, {"the pool in upper case", upper, false}};
    for (const caseS& c : cases) {
        (void)UF_PART_set_display_part(m_shown);
        // Neither lookup by name finds it: only the path comparison decides.
        nxstandin::testctl::failNext("UF_PART_find_tag_of_display_name", 1);
        nxstandin::testctl::failNext("UF_PART_ask_part_tag", 1);
        m_options = nxCreation3dS::createForLocal();
        ASSERT_EQ(build(setting("FileName", "shown.prt") + setting("poolPath", c.pool)), 1)
            << c.label;
        EXPECT_EQ(m_options.out.lastPartFileName.toUtf8(), c.shown ? fullPath(m_shown) : "")
            << c.label;
        EXPECT_EQ(mUGDocumentC(m_tree.getNodeHandle(), 0).getPartTag(), c.shown ? m_shown : 0U)
            << c.label;
    }
}

TEST_F(build3dExisting, aHookThatMovesThePartMakesTheDriverReloadItFromTheNewPlace) {
    const std::filesystem::path moved = m_folder->file("moved");
    std::filesystem::create_directory(moved);
    std::filesystem::copy_file(file("shown.prt"), moved / "shown.prt");
    movePoolOnHook(moved.string());
    m_tree = parsedTree(
        driverOnlyDocument(setting("DisplayName", "shown") + setting("FileName", "shown.prt") +
                           setting("poolPath", folder()) + setting("AppAfterCreate", "Move")));
    localData3dC ctrl(m_options);
    ASSERT_EQ(build3d(m_tree.getNodeHandle(), &ctrl), 1);
    const std::string expected = (moved / "shown.prt").string();
    EXPECT_EQ(m_options.out.lastPartFileName.toUtf8(), expected);
    const tag_t reloaded = mUGDocumentC(m_tree.getNodeHandle(), 0).getPartTag();
    EXPECT_NE(reloaded, NULL_TAG);
    EXPECT_NE(reloaded, m_shown) << "the old part was closed";
    EXPECT_EQ(fullPath(reloaded), expected);
    EXPECT_EQ(UF_PART_ask_part_tag(file("shown.prt").c_str()), NULL_TAG);
}

TEST_F(build3dExisting, aMovedPartMissingAtTheNewPlaceFailsWithNxsStatus) {
    const std::string empty = (m_folder->file("empty")).string();
    std::filesystem::create_directory(empty);
    movePoolOnHook(empty);
    m_tree = parsedTree(driverOnlyDocument(setting("DisplayName", "shown") +
                                           setting("FileName", "shown.prt") +
                                           setting("AppAfterCreate", "Move")));
    localData3dC ctrl(m_options);
    try {
        (void)build3d(m_tree.getNodeHandle(), &ctrl);
        ADD_FAILURE() << "no failure";
    } catch (const cadExceptionC& error) {
        EXPECT_EQ(error.getCode(), 1020001);
        EXPECT_EQ(error.getSource().toUtf8(), "NXOpen");
        EXPECT_EQ(m_options.out.errorText.toUtf8(), error.getDescription().toUtf8())
            << "the load's own reason, not the generic export text";
    }
}

} // namespace
