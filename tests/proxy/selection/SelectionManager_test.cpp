// The NX selection manager over the catalogue's selection manager base: the registry operations
// and result texts forwarded by name, new selections and callbacks, the preselections read
// from NX's global selection list (which reading and releasing leave as they are), clearing
// them, the refused preselection edits, the process-wide instance, and a representation's
// component search making its selections with the NX selection.

#include "proxy/selection/SelectionManager.h"

#include "proxy/model/ModelRepresentation.h"
#include "proxy/model/componentSearch.h"
#include "proxy/selection/Selection.h"
#include "proxy/selection/SelectionCallback.h"

#include "proxies/cadSelectionContextC.h"
#include "proxies/cadSelectionFilterC.h"
#include "proxies/cadSelectionQueryC.h"
#include "proxies/proxyConversions.h"

#include "NXOpen/Assemblies/Component.h"
#include "NXOpen/Assemblies/ComponentAssembly.h"
#include "NXOpen/BasePart.h"
#include "NXOpen/TaggedObject.h"
#include "uf.h"
#include "uf_ui.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "kivocat/Journal.h"
#include "kivocat/TestControl.h"
#include "nxstandin/Script.h"
#include "nxstandin/TestControl.h"
#include "proxyTestObjects.h"
#include "selectionFixture.h"

namespace selectionTest {
namespace {

using KivoCadProxies::cadModelRepresentationC;
using KivoCadProxies::cadSelectionC;
using KivoCadProxies::cadSelectionManagerC;
using KivoCadProxies::UGNX::Selection;
using KivoCadProxies::UGNX::SelectionManager;

// Asks NX directly instead of the manager, so the tests can tell what the manager's calls did to
// the real list.
std::vector<tag_t> globalSelection() {
    int count = 0;
    tag_t* tags = nullptr;
    (void)UF_UI_ask_global_sel_object_list(&count, &tags);
    // The tags are copied before the array is freed, as UF hands its memory over to the caller. A
    // null array gives an empty range whatever the count says.
    std::vector<tag_t> list(tags, tags + (tags != nullptr ? count : 0));
    UF_free(tags);
    return list;
}

// The manager under test is the process-wide instance, so each test must leave none behind. A test
// that checks how the instance is made must not use manager(), which would keep a reference to it
// in the fixture.
class selectionManagerNX : public selectionFixtureC {
protected:
    void TearDown() override {
        // The fixture's own reference goes first and Teardown then drops the shared one, so the
        // manager is gone before the base fixture tears down.
        m_manager.release();
        SelectionManager::Teardown();
        selectionFixtureC::TearDown();
    }
    cadSelectionManagerC& manager() {
        // Fetched on first use; InitInstance hands back an instance that already exists instead of
        // building a second one.
        if (!m_manager) {
            m_manager = SelectionManager::InitInstance();
        }
        return *m_manager;
    }
    // The journal's lines of the manager's base object, without the label.
    std::vector<std::string> baseCalls(uint64_t mark) {
        // The dot ends the label, so only calls on exactly this object match, and it is cut off
        // together with the label. A manager of another class makes the reference cast throw,
        // which fails the test at once.
        const std::string label =
            proxiesTest::labelOf(dynamic_cast<SelectionManager&>(manager()).baseObject()) + ".";
        std::vector<std::string> calls;
        for (const std::string& line : kivocat::journal().linesSince(mark)) {
            if (line.rfind(label, 0) == 0) {
                calls.push_back(line.substr(label.size()));
            }
        }
        return calls;
    }
    // The NX tags behind the objects of an array of selections.
    static std::vector<tag_t> objectsOf(const mzComVariantArrayC& selections) {
        std::vector<tag_t> tags;
        for (int32_t i = 0; i < selections.count(); ++i) {
            const ProxyPtrT<cadSelectionC> selection =
                KivoCadProxies::variantToSelection(selections[i]);
            // A failed check does not stop the loop; the entry then shows up as NULL_TAG at its
            // own index, so the comparison in the test still lines up.
            EXPECT_TRUE(selection && selection->IsValid()) << i;
            tags.push_back(selection ? tagBehind(selection->GetObject()) : NULL_TAG);
        }
        return tags;
    }

    ProxyPtrT<cadSelectionManagerC> m_manager;
};

TEST_F(selectionManagerNX, theRegistryAndTheResultTextsAreForwardedByName) {
    cadSelectionManagerC& m = manager();
    // These three are made before the mark, so their creation is not among the recorded calls, and
    // the register and unregister calls get real objects.
    const auto context = m.CreateSelectionContext();
    const auto query = m.CreateSelectionQuery();
    const auto filter = m.CreateSelectionFilter();
    const mzComStringC name(u"none");
    // From here on the order of the calls matters: the list below is compared whole, so a missing,
    // additional or swapped call on the base object fails the test.
    const uint64_t mark = kivocat::journal().mark();
    (void)m.Reset();
    (void)m.CreateSelectionContext();
    (void)m.RegisterSelectionContext(context);
    (void)m.UnregisterSelectionContext(context);
    (void)m.HasSelectionContext(name);
    (void)m.GetSelectionContext(name);
    (void)m.CreateSelectionQuery();
    (void)m.RegisterSelectionQuery(query);
    (void)m.UnregisterSelectionQuery(query);
    (void)m.HasSelectionQuery(name);
    (void)m.GetSelectionQuery(name);
    (void)m.CreateSelectionFilter();
    (void)m.RegisterSelectionFilter(filter);
    (void)m.UnregisterSelectionFilter(filter);
    (void)m.HasSelectionFilter(name);
    (void)m.GetSelectionFilter(name);
    // These three reads are part of the recorded calls too and supply the last three names of the
    // expected list.
    EXPECT_EQ(m.ResultSucceeded().toUtf8(), "succeeded");
    EXPECT_EQ(m.ResultAborted().toUtf8(), "aborted");
    EXPECT_EQ(m.ResultFailed().toUtf8(), "failed");
    std::vector<std::string> members;
    for (const std::string& call : baseCalls(mark)) {
        // Cuts the arguments off, so "Reset()" becomes "Reset". A line without a bracket stays
        // whole, because find then gives npos and substr takes everything.
        members.push_back(call.substr(0, call.find('(')));
    }
    const std::vector<std::string> expected = {"Reset",
                                               "CreateSelectionContext",
                                               "RegisterSelectionContext",
                                               "UnregisterSelectionContext",
                                               "HasSelectionContext",
                                               "GetSelectionContext",
                                               "CreateSelectionQuery",
                                               "RegisterSelectionQuery",
                                               "UnregisterSelectionQuery",
                                               "HasSelectionQuery",
                                               "GetSelectionQuery",
                                               "CreateSelectionFilter",
                                               "RegisterSelectionFilter",
                                               "UnregisterSelectionFilter",
                                               "HasSelectionFilter",
                                               "GetSelectionFilter",
                                               "resultSucceeded",
                                               "resultAborted",
                                               "resultFailed"};
    EXPECT_EQ(members, expected);
}

TEST_F(selectionManagerNX, selectionsAndCallbacksAreNewEachTime) {
    // Both selections stay alive until the comparison, so different addresses do mean different
    // objects.
    const ProxyPtrT<cadSelectionC> first = manager().CreateSelection();
    const ProxyPtrT<cadSelectionC> second = manager().CreateSelection();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.get(), second.get());
    EXPECT_FALSE(first->IsValid());
    // A single slash is the path of a selection that lies directly below the root, and also that
    // of one without any context.
    EXPECT_EQ(first->GetComponentPath().toUtf8(), "/");
    const auto face = manager().GetSelectionQueryCallback(mzComStringC(u"face"));
    const auto edge = manager().GetSelectionQueryCallback(mzComStringC(u"edge"));
    // The base class declares only a general callback type, so the cast proves that the NX one was
    // made.
    EXPECT_NE(dynamic_cast<KivoCadProxies::UGNX::SelectionCallback*>(face.get()), nullptr);
    EXPECT_NE(face.get(), edge.get());
}

TEST_F(selectionManagerNX, preselectionsFollowNXsListAndLeaveItAsItIs) {
    makeThreeLevels();
    // A point has no object a selection could give, so it sits in the middle of the list to show
    // that it is skipped and the order of the others is kept.
    const tag_t point = nxstandin::testctl::makeObject(m_part, UF_point_type, 0, "P");
    const std::vector<tag_t> selected = {m_body, m_face, point, m_a};
    nxstandin::script::globalSelection(selected);
    {
        // The array lives only in this block, so its selections are released before NX's list is
        // read again below.
        const mzComVariantArrayC preselections = manager().GetPreselections();
        EXPECT_EQ(objectsOf(preselections), (std::vector<tag_t>{m_body, m_face, m_a}));
    }
    // The point is still in the list: the manager leaves it out of its answer but does not
    // deselect it.
    EXPECT_EQ(globalSelection(), selected) << "releasing the selections keeps NX's list";
    // The result is 1 both with and without something to clear, so it does not tell whether
    // anything was selected.
    EXPECT_EQ(manager().ClearPreselections(), 1);
    EXPECT_TRUE(globalSelection().empty());
    EXPECT_EQ(manager().ClearPreselections(), 1) << "also with nothing selected";
    EXPECT_EQ(manager().GetPreselections().count(), 0);
}

// A selection made directly from a component assembly is not valid, so the manager has to put the
// assembly's root component in its place before it makes the selection.
TEST_F(selectionManagerNX, aComponentAssemblyIsPreselectedAsItsRootComponent) {
    makeThreeLevels();
    auto* assembly =
        dynamic_cast<NXOpen::BasePart*>(NXOpen::NXObjectManager::Get(m_asm))->ComponentAssembly();
    nxstandin::script::globalSelection({assembly->Tag()});
    EXPECT_EQ(objectsOf(manager().GetPreselections()),
              (std::vector<tag_t>{assembly->RootComponent()->Tag()}));
}

TEST_F(selectionManagerNX, preselectionsCannotBeEdited) {
    const ProxyPtrT<cadSelectionC> selection = manager().CreateSelection();
    // The refusal is an error and not a result of 0, so a caller cannot take the edit for done.
    EXPECT_EQ(thrownBy([&] { (void)manager().AddPreselection(selection); }),
              "Proxies|Unsupported function|-1");
    EXPECT_EQ(thrownBy([&] { (void)manager().RemovePreselection(selection); }),
              "Proxies|Unsupported function|-1");
}

TEST_F(selectionManagerNX, oneProcessWideManagerIsMadeOnceAndTornDown) {
    SelectionManager::Teardown(); // the one the start-up made
    EXPECT_FALSE(SelectionManager::Instance());
    // Set after the teardown, so only builds caused by the two InitInstance calls are counted.
    const uint64_t mark = kivocat::journal().mark();
    const ProxyPtrT<cadSelectionManagerC> first = SelectionManager::InitInstance();
    const ProxyPtrT<cadSelectionManagerC> second = SelectionManager::InitInstance();
    ASSERT_TRUE(first);
    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ(SelectionManager::Instance().get(), first.get());
    int builds = 0;
    for (const std::string& line : kivocat::journal().linesSince(mark)) {
        // The comparison is a bool and adds 1 for each line that records a build of the base
        // object; two InitInstance calls must add up to one.
        builds += line.find("Build(\"iface.cadselectionmanagerbase\")") != std::string::npos;
    }
    EXPECT_EQ(builds, 1);
    EXPECT_STREQ(first->classInfo()->m_className, "SelectionManager");
    // The local pointers still hold the manager here, so this checks that the shared pointer is
    // emptied even while others keep the object alive.
    SelectionManager::Teardown();
    EXPECT_FALSE(SelectionManager::Instance());
}

TEST_F(selectionManagerNX, aFailingBuildStoresNothing) {
    SelectionManager::Teardown(); // the one the start-up made
    // Two failures are told apart. A build that answers with an empty value still gives a manager,
    // which throws on its first forwarded call; a build that fails with an error makes
    // InitInstance itself throw.
    kivocat::testctl::answer(u"iface.cadobjectfactory", u"Build", kivocat::variantC());
    const ProxyPtrT<cadSelectionManagerC> empty = SelectionManager::InitInstance();
    EXPECT_NE(thrownBy([&] { (void)empty->Reset(); }), "nothing") << "no base object";
    // Without this the next InitInstance could return the existing manager and never reach the
    // failing build.
    SelectionManager::Teardown();
    kivocat::testctl::failNext(u"iface.cadobjectfactory", u"Build",
                               kivocat::testctl::injected(u"Build"));
    EXPECT_NE(thrownBy([] { (void)SelectionManager::InitInstance(); }), "nothing");
    // After the error no half-made instance may remain, or later callers would get it instead of a
    // new attempt.
    EXPECT_FALSE(SelectionManager::Instance());
}

// Matches the signature that installSelectionMaker expects. The selection is made empty, and the
// search fills it.
ProxyPtrT<cadSelectionC> makeNXSelection(KivoCadProxies::cadScriptingRootC*) {
    return ProxyPtrT<cadSelectionC>(new Selection);
}

TEST_F(selectionManagerNX, theComponentSearchMakesValidNXSelections) {
    makeThreeLevels();
    // Opened alone, as a user opens an assembly: the parts below it occur first in its tree
    // (a representation lists the components of its part's first occurrence).
    reopenAssemblyAlone();
    // The maker is shared by the whole process, so the earlier one is kept and put back once the
    // search is done.
    const auto previous = KivoCadProxies::UGNX::installSelectionMaker(&makeNXSelection);
    const ProxyPtrT<cadModelRepresentationC> assembly(
        new KivoCadProxies::UGNX::ModelRepresentation(m_asm, -1));
    // What is searched for is the part itself: the prototype of component C is the part it is an
    // occurrence of, and that part's tag makes the representation.
    const ProxyPtrT<cadModelRepresentationC> wanted(new KivoCadProxies::UGNX::ModelRepresentation(
        dynamic_cast<NXOpen::BasePart*>(
            dynamic_cast<NXOpen::NXObject*>(NXOpen::NXObjectManager::Get(m_c))->Prototype())
            ->Tag(),
        -1));
    const mzComVariantArrayC found =
        KivoCadProxies::UGNX::searchComponents(*assembly, {}, wanted, -1);
    (void)KivoCadProxies::UGNX::installSelectionMaker(previous);
    // The answer is the occurrence in the assembly and not the tag of the wanted part, and its
    // selection has already resolved, as objectsOf checks with IsValid.
    EXPECT_EQ(objectsOf(found), (std::vector<tag_t>{m_c}));
}

} // namespace
} // namespace selectionTest
