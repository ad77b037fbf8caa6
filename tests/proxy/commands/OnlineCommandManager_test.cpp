// The online command manager: the five NX commands it registers with the session's root, in
// order; one set for the life of the instance; released with it, so a new instance registers a
// fresh set. And GetCadEnvironment as the catalogue runs it, row by row (APP, PART, DRAW, ASM
// for a part and an assembly, ASMREADONLY for a catalogue part).

#include "proxy/OnlineCommandManager.h"

#include "buildercommon/ugPartAttrC.h"
#include "model/meta/metaObjStrC.h"
#include "vormlib/ugattributes.h"

#include "NXOpen/Assemblies/ComponentAssembly.h"
#include "NXOpen/BasePart.h"
#include "NXOpen/Drawings/DrawingSheet.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/PartLoadStatus.h"
#include "NXOpen/Session.h"
#include "NXOpen/TaggedObject.h"
#include "nxstandin/TestControl.h"
#include "uf.h"
#include "uf_draw.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commandsFixture.h"
#include "kivocat/Journal.h"

namespace proxyTest {
namespace {

using KivoCadProxies::UGNX::onlineCommandManagerInstance;
using KivoCadProxies::UGNX::releaseOnlineCommandManager;

// The entries stand in registration order, because the names are compared element by element as a
// whole vector. The size serves twice more: as the number of names read from the root and as the
// expected count of register and unregister calls. A command added to the manager therefore needs
// its entry here, at its own position.
const std::vector<std::string> kNxCommands = {"LoadKV3", "DisplayDocument", "GetCadEnvironment",
                                              "ReplaceComponents", "PlaceDocument"};

class commandManagers : public commandsFixtureC {
protected:
    // The part displayed, with a drawing sheet opened and the display state set (none for 0).
    static void showDrawing(tag_t part, int state) {
        auto* shown = dynamic_cast<NXOpen::Part*>(NXOpen::NXObjectManager::Get(part));
        // SetDisplay hands back a load status that the caller owns, so it is deleted at once.
        delete NXOpen::Session::GetSession()->Parts()->SetDisplay(shown, false, false);
        // Returning here leaves the part displayed without any sheet, which is what the rows with
        // state 0 need.
        if (state == 0) {
            return;
        }
        // The sheet is inserted and opened before the display state is set, so that there is a
        // drawing to switch to.
        shown->DraftingDrawingSheets()
            ->InsertSheet(NXOpen::NXString("SHT1"), 0, 1, 1, 1, 1)
            ->Open();
        // A failing ASSERT leaves just this helper, not the test that called it; the test goes on
        // with the state unset but is still marked as failed.
        ASSERT_EQ(UF_DRAW_set_display_state(state), 0);
    }
    // The registered names of the root: the plug-in's first, then the catalogue's own.
    std::vector<std::string> nxCommandNames() const {
        // Asking for the instance creates it and registers its commands if none exists, so this
        // helper can itself cause registrations.
        const ProxyPtrT<KivoCadProxies::cadCommandManagerC> manager =
            onlineCommandManagerInstance();
        std::vector<std::string> names;
        const KivoCadProxies::textListT all = manager->GetRegisteredCommandNames(
            ProxyPtrT<KivoCadProxies::cadScriptingRootC>(m_root.get()));
        // Reading stops after five names, so whatever the catalogue lists behind them has no
        // influence. If the root knows fewer, the vector comes out shorter and the comparison
        // fails.
        for (uint64_t i = 0; i < all.count() && names.size() < kNxCommands.size(); ++i) {
            names.push_back(utf8(all.at(i)));
        }
        return names;
    }
    // An assembly part of that name with one component of the part file, saved.
    tag_t assemblyOf(const std::string& name, const std::string& partFile) {
        auto* assembly =
            dynamic_cast<NXOpen::Part*>(NXOpen::Session::GetSession()->Parts()->NewBase(
                file(name), NXOpen::BasePart::UnitsMillimeters));
        // AddComponent fills this pointer with a status object that the caller has to delete.
        NXOpen::PartLoadStatus* status = nullptr;
        (void)assembly->ComponentAssembly()->AddComponent(
            NXOpen::NXString(partFile), NXOpen::NXString(""), NXOpen::NXString(""), {},
            NXOpen::Matrix3x3{}, -1, &status);
        delete status;
        // Save may return no status; only an existing one is disposed of.
        if (NXOpen::PartSaveStatus* saved = assembly->Save(false, false)) {
            saved->Dispose();
        }
        return assembly->Tag();
    }
    // Counts the journal's lines for one member of the command manager interface. The journal
    // accumulates, so a test clears it first to count its own calls alone.
    static size_t callsOf(const char16_t* member) {
        return kivocat::journal().linesOfMember(u"iface.cadcommandmanager", member).size();
    }
};

TEST_F(commandManagers, theOnlineManagerRegistersTheFiveCommandsOnceWithTheRoot) {
    // An instance that already exists would register nothing on the next request. It is released
    // first, and the journal cleared afterwards, so that the unregister calls stay out of the
    // record.
    releaseOnlineCommandManager();
    kivocat::journal().clear();
    const ProxyPtrT<KivoCadProxies::UGNX::OnlineCommandManager> first =
        onlineCommandManagerInstance();
    EXPECT_EQ(callsOf(u"RegisterCommand"), kNxCommands.size());
    EXPECT_EQ(nxCommandNames(), kNxCommands);
    // The second request returns the same pointer, and the count below stays at five: nothing is
    // registered twice.
    EXPECT_EQ(onlineCommandManagerInstance().get(), first.get());
    EXPECT_EQ(callsOf(u"RegisterCommand"), kNxCommands.size());
    const ProxyPtrT<KivoCadProxies::cadCommandManagerC> fromRoot = m_root->GetCommandManager();
    EXPECT_EQ(fromRoot.get(), static_cast<KivoCadProxies::cadCommandManagerC*>(first.get()));
}

TEST_F(commandManagers, releaseUnregistersTheSetAndTheNextInstanceRegistersAFreshOne) {
    // Here the journal is cleared before the release, since the unregister calls are what is
    // counted.
    kivocat::journal().clear();
    releaseOnlineCommandManager();
    EXPECT_EQ(callsOf(u"UnregisterCommand"), kNxCommands.size());
    // This lookup must not create an instance, or the check for null could not hold after the
    // release.
    EXPECT_TRUE(KivoCadProxies::UGNX::existingOnlineCommandManager().get() == nullptr);
    (void)onlineCommandManagerInstance();
    EXPECT_EQ(nxCommandNames(), kNxCommands);
    // Running a command by its name shows that the new registration can be executed, not merely
    // listed.
    const kivocat::driver::commandRunS environment = run(u"GetCadEnvironment");
    EXPECT_EQ(environment.execute.status, 0U);
}

TEST_F(commandManagers, theEnvironmentFollowsTheSession) {
    enum class shownE { none, part, partWithIdentity, assembly };
    struct environmentCaseS {
        const char* label;
        shownE shown;
        int module;
        int drawingState; // 0: no drawing sheet
        const char* environment;
    };
    // Neighbouring rows differ in one condition to show which one wins. With a drawing shown,
    // UF_APP_MODELING gives PART but UF_APP_ASSEMBLIES gives DRAW, so the module is decisive
    // before the drawing. With assemblies active and no drawing, the identity alone turns ASM into
    // ASMREADONLY.
    const environmentCaseS cases[] = {
        {"no part", shownE::none, UF_APP_ASSEMBLIES, 0, "APP"},
        {"assemblies not active", shownE::part, UF_APP_MODELING, 0, "PART"},
        {"assemblies not active, a drawing shown", shownE::part, UF_APP_MODELING,
         UF_DRAW_DRAWING_VIEW, "PART"},
        {"a drawing shown", shownE::part, UF_APP_ASSEMBLIES, UF_DRAW_DRAWING_VIEW, "DRAW"},
        {"a part", shownE::part, UF_APP_ASSEMBLIES, 0, "ASM"},
        {"a catalogue part (MIdent)", shownE::partWithIdentity, UF_APP_ASSEMBLIES, 0,
         "ASMREADONLY"},
        {"an assembly", shownE::assembly, UF_APP_ASSEMBLIES, 0, "ASM"},
    };
    for (const environmentCaseS& c : cases) {
        SCOPED_TRACE(c.label);
        // Without the reset, a part displayed by an earlier row would still be there for the next
        // one.
        nxstandin::testctl::resetSession();
        nxstandin::testctl::setApplicationModule(c.module);
        // The label makes the file name unique, so no row saves over another row's part.
        const std::string name = std::string("shown ") + c.label + ".prt";
        if (c.shown == shownE::assembly) {
            (void)savedPart("piece.prt");
            showDrawing(assemblyOf(name, file("piece.prt")), c.drawingState);
        } else if (c.shown != shownE::none) {
            const tag_t part = savedPart(name);
            if (c.shown == shownE::partWithIdentity) {
                // The identity is a single child MIDENT whose first value is set. It is attached
                // before the command runs, as the command reads the state of the session at that
                // moment.
                ugPartAttrC identity(1);
                metaObjStrC(identity.childByName("MIDENT"), 0).setString(mzComStringC(u"CAT-7"));
                setKivoAttr(part, identity);
            }
            showDrawing(part, c.drawingState);
        }
        const kivocat::driver::commandRunS environment = run(u"GetCadEnvironment");
        // The results are read only after a successful status, so a failed run ends the test here.
        ASSERT_EQ(environment.execute.status, 0U);
        EXPECT_EQ(environment.execute.result.i4(), 1);
        EXPECT_EQ(utf8(resultOf(environment, u"Environment").text()), c.environment);
    }
}

} // namespace
} // namespace proxyTest
