// "PlaceDocument": a drawing built with the shown drawing switched to state 2; a part refused
// outside the assemblies application and as a negative (the place-manager dialog closed), placed
// through the plug-in's own placement, or its failure told with the placement's reason; the
// clear refusal of a missing meta document or document.

#include "proxy/commands/PlaceDocumentCommand.h"

#include "proxy/model/Document.h"

#include "placement/nxPlacementManager.h"

#include "placement/native/nativePlacement.h"
#include "placement/placementLoadStep.h"

#include "link/resourceText.h"

#include "proxies/proxyConversions.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/Drawings/DrawingSheet.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/Session.h"
#include "NXOpen/TaggedObject.h"
#include "nxstandin/Script.h"
#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"
#include "uf.h"
#include "uf_draw.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commandsFixture.h"
#include "kivocat/Driver.h"
#include "kivocat/StoreControl.h"
#include "kivocat/TestControl.h"

namespace proxyTest {
namespace {

const std::string kDrawing =
    "DRAWING(NAME(\"D\") CREAOPTS(CREAOPTSETS(CREAOPTSET(KEY(\"FILENAME\") VAL(\"plan.drw\")))) "
    "DRAWINGPREFS(DESIGNUNITBASE(1)) DRAWINGITEMS(FIGURE(NAME(\"F\") FIGURITEMS(LINE(POINT(0 0) "
    "POINT(1 0))) INSERTPOINT(POINT(0 0) ROTATION(0)))))";
const std::string kPart = "PART(NAME(\"bolt\") ITEMS())";
// Differs from kPart, apart from the name, just by MTYP(NEG). That entry alone brings the refusal
// while the assemblies application is active.
const std::string kNegative = "PART(NAME(\"cutter\") MTYP(NEG) ITEMS())";

// Wraps a scripted object as a dispatch variant, the form in which a command receives its object
// parameters.
mzComVariantC scriptVariant(const kivocat::objectRefC& object) {
    return mzComVariantC(mzIDispatchC(static_cast<mzIDispatch*>(object.get())));
}

class placeDocument : public commandsFixtureC {
protected:
    void SetUp() override {
        commandsFixtureC::SetUp();
        // The placement layer registers NX's own placement as the module's load step does.
        KivoCadXchg::makePlacementLoadObjects();
    }
    // The dialog hook goes first, because a test may have installed a lambda that refers to its
    // own local variables. The placement manager is torn down before the trees are released, and
    // the base fixture comes last, mirroring SetUp.
    void TearDown() override {
        setPlaceDialogShow(nullptr);
        nxPlacementManager::Teardown();
        for (uint64_t node : m_trees) {
            kivocat::testctl::releaseTree(node);
        }
        commandsFixtureC::TearDown();
    }
    // A catalogue meta object over the tree of the neutral text.
    kivocat::objectRefC metaOf(const std::string& text) {
        // A node of 0 means that the text gave no tree; the text is printed with the failure.
        const uint64_t node = kivocat::testctl::treeFromText(kivocat::fromUtf8(text));
        EXPECT_NE(node, 0U) << text;
        m_trees.push_back(node);
        return kivocat::driver::metaDocument(node);
    }
    // Runs the command directly rather than by its registered name, so the thrown text and the
    // answer can be compared as they are. MetaDocument comes first and the additional parameters
    // follow. The local reference keeps the meta object alive until the run has ended.
    nativeRunS place(const std::string& text, const nativeParametersT& more = {}) {
        const kivocat::objectRefC meta = metaOf(text);
        nativeParametersT parameters = {{u"MetaDocument", scriptVariant(meta)}};
        parameters.insert(parameters.end(), more.begin(), more.end());
        return runNative(
            KivoCadProxies::UGNX::newCommand<KivoCadProxies::UGNX::PlaceDocumentCommand>(),
            parameters);
    }
    // A saved part, displayed, with a drawing sheet opened and shown in that state.
    tag_t partShowing(const std::string& name, int state) {
        // Callers choose the state opposite to the one they expect afterwards, so that the final
        // check proves a switch and not a leftover.
        const tag_t tag = savedPart(name);
        auto* part = dynamic_cast<NXOpen::Part*>(NXOpen::NXObjectManager::Get(tag));
        delete NXOpen::Session::GetSession()->Parts()->SetDisplay(part, false, false);
        part->DraftingDrawingSheets()->InsertSheet(NXOpen::NXString("SHT1"), 0, 1, 1, 1, 1)->Open();
        EXPECT_EQ(UF_DRAW_set_display_state(state), 0);
        return tag;
    }
    static mzComVariantC documentOf(tag_t part) {
        return KivoCadProxies::objectToVariant(KivoCadProxies::UGNX::newDocument(part));
    }

    // Nodes made by metaOf; they are kept until TearDown because the meta objects are built over
    // them.
    std::vector<uint64_t> m_trees;
};

TEST_F(placeDocument, aDrawingIsBuiltWithTheShownDrawingInFront) {
    const tag_t part = partShowing("sheet.prt", UF_DRAW_MODEL_VIEW);
    nxstandin::script::screenPosition(1, {0, 0, 0});
    // No CadDocument is passed and the run still succeeds: a drawing needs the meta document
    // alone, whereas a part without a document is refused.
    const nativeRunS run = place(kDrawing);
    EXPECT_EQ(run.m_thrown, "nothing");
    EXPECT_EQ(run.m_answer, 1);
    // The sheet was set to UF_DRAW_MODEL_VIEW above, so this value can only come from the run.
    EXPECT_EQ(nxstandin::inspect::drafting(part).displayState, UF_DRAW_DRAWING_VIEW);
}

TEST_F(placeDocument, partsAreRefusedOutsideAssembliesAndAsNegatives) {
    struct refusedS {
        const char* label;
        int module;
        // A reference is enough here, since the texts are constants of the namespace and outlive
        // the table.
        const std::string& text;
        std::string warning;
        int level;
    };
    // Each row fails for one reason only: the first has an ordinary part in the wrong application,
    // the second a negative part in the right one. The expected levels differ as well, 90 against
    // 25, so the two warnings cannot be mistaken for each other.
    const refusedS cases[] = {
        {"outside the assemblies application", UF_APP_MODELING, kPart,
         "No placement possible outside of assembly mode.", 90},
        {"a negative part", UF_APP_ASSEMBLIES, kNegative,
         "Negativbauteile k\xC3\xB6nnen nicht direkt exportiert werden.", 25},
    };
    for (const refusedS& c : cases) {
        SCOPED_TRACE(c.label);
        nxstandin::testctl::setApplicationModule(c.module);
        // The part starts in the drawing view, so the model view expected below shows that the
        // display is switched even though the placement is refused.
        const tag_t part = partShowing(std::string(c.label) + ".prt", UF_DRAW_DRAWING_VIEW);
        (void)nxPlacementManager::InitInstance();
        // The dialog is opened with the ordinary part in both rows; what is refused is the text
        // given to place.
        kivocat::driver::openPlacement({{u"MetaDocument", metaOf(kPart)}});
        // The later check on the open state means something only if the dialog was open before the
        // run, hence the ASSERT.
        ASSERT_TRUE(kivocat::testctl::placeManagerState().open);
        const nativeRunS run = place(c.text, {{u"CadDocument", documentOf(part)}});
        EXPECT_EQ(run.m_thrown, "nothing");
        // A refusal is no exception: the answer is 0, nothing is thrown, and the reason is told as
        // a warning.
        EXPECT_EQ(run.m_answer, 0);
        EXPECT_EQ(warningLevel(c.warning), c.level);
        EXPECT_EQ(nxstandin::inspect::drafting(part).displayState, UF_DRAW_MODEL_VIEW);
        // Outside assemblies nothing is asked of the dialog; a negative closes it.
        EXPECT_EQ(kivocat::testctl::placeManagerState().open, c.module != UF_APP_ASSEMBLIES);
        // Ends the manager so that the next row can initialise a new one. If the ASSERT above
        // leaves the loop early, the fixture's TearDown does this instead.
        nxPlacementManager::Teardown();
    }
}

TEST_F(placeDocument, aPartIsPlacedOrItsFailureToldWithTheReason) {
    nxstandin::testctl::setApplicationModule(UF_APP_ASSEMBLIES);
    (void)savedPart("assembly.prt");
    const tag_t bolt = savedPart("bolt.prt");
    const std::string boltFile = file("bolt.prt");

    (void)nxPlacementManager::InitInstance();
    std::vector<std::string> shown;
    // Stands in for the NX dialog and records the part name it is given; returning 0 lets the
    // placement go on. It captures a local vector by reference, so it must be replaced or cleared
    // before that vector goes out of use.
    setPlaceDialogShow([&](const mzComStringC& partName, const mzComStringC&, bool) {
        shown.push_back(utf8(partName));
        return 0;
    });
    const nativeRunS placed = place(kPart, {{u"CadDocument", documentOf(bolt)}});
    EXPECT_EQ(placed.m_thrown, "nothing");
    EXPECT_EQ(placed.m_answer, 1);
    // Comparing the whole vector checks two things: the dialog was shown exactly once, and with
    // the full path of the document's part.
    EXPECT_EQ(shown, std::vector<std::string>{boltFile});

    // The same call with the same part now gets -1 from the dialog, so the different outcome is
    // due to the dialog alone.
    setPlaceDialogShow([](const mzComStringC&, const mzComStringC&, bool) { return -1; });
    const nativeRunS failed = place(kPart, {{u"CadDocument", documentOf(bolt)}});
    // The first half is looked up through the resource text, so the expectation follows the active
    // translation; the second half is fixed and names the part file.
    const std::string reason =
        utf8(KivoCadComm::translateResourceText(mzComStringC("Msg_placement_016"))) +
        " The NX placement dialog could not be shown for '" + boltFile + "'.";
    // The thrown text has three fields separated by bars: the source, the message with the quoted
    // file in front of the reason, and a number.
    EXPECT_EQ(failed.m_thrown, "Platzierung|'" + boltFile + "': " + reason + "|1");
    // The reason reaches the caller through the exception; unlike the refusals, it is not expected
    // as a warning with a level.
    EXPECT_EQ(warningLevel(reason), 0);
}

TEST_F(placeDocument, aMissingMetaDocumentOrDocumentIsRefusedByName) {
    nxstandin::testctl::setApplicationModule(UF_APP_ASSEMBLIES);
    const nativeRunS empty = runNative(
        KivoCadProxies::UGNX::newCommand<KivoCadProxies::UGNX::PlaceDocumentCommand>(), {});
    EXPECT_EQ(empty.m_thrown,
              "NX|PlaceDocument: the parameter 'MetaDocument' holds no catalogue meta object|1");
    // A valid object of another kind must give the same message as an absent parameter, so the
    // check is on what the object is and not merely on its presence.
    const kivocat::objectRefC notMeta = kivocat::makeObject(kivocat::nextLabel(u"test.other"));
    const nativeRunS other =
        runNative(KivoCadProxies::UGNX::newCommand<KivoCadProxies::UGNX::PlaceDocumentCommand>(),
                  {{u"MetaDocument", scriptVariant(notMeta)}});
    EXPECT_EQ(other.m_thrown, empty.m_thrown);
    // The meta document is valid here, so the run gets past that check and the message names the
    // second parameter.
    const nativeRunS noDocument = place(kPart);
    EXPECT_EQ(noDocument.m_thrown,
              "NX|PlaceDocument: the parameter 'CadDocument' holds no document|1");
}

} // namespace
} // namespace proxyTest
