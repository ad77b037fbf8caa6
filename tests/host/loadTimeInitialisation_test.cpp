// Tests of the plug-in as a loadable module: what loading it does (NX's variables copied into
// the environment, the core library bound by the first text or the local replacements used,
// the observers it makes and the order the server walks them in, texts translated in the
// module's domain) and what unloading it does (the clean-up list in its order).

#include "loadConstructors.h"
#include "loadedPluginC.h"
#include "testPluginRecords.h"

#include "kivoCoreTestAccess.h"
#include "testSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using namespace loadTimeTest;

// The marker "(unset)" keeps a missing variable apart from one set to an empty text, and spares
// the std::string a null pointer.
std::string environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "(unset)";
}

std::string productFolderText() {
    return productFolder().string();
}

// A folder with the plug-in and a start.env beside it that names the build's product folder.
class withProductFolderC {
public:
    // Writes start.env at construction, so it is there before a test loads the plug-in. Tests
    // declare this object ahead of their loadedPluginC, which makes the folder outlive the plug-in
    // object.
    withProductFolderC() {
        m_folder.writeStartEnv("[environs]\nQUENTAR=" + productFolderText() + "\n");
    }
    const pluginFolderC& folder() const { return m_folder; }

private:
    pluginFolderC m_folder;
};

class loadTimeInitialisation : public ::testing::Test {
protected:
    // GoogleTest makes a new fixture for each test, so this member is constructed before the
    // locals of the test body and destroyed after them.
    productEnvironmentC m_environment;
};

// The plug-in's own code runs at load only through its load entry, so the order of the load is
// the entry's, never the order in which the linker placed the units (the toolchain's own
// entries, such as frame_dummy or a sanitizer's module constructor, do not touch the product).
TEST(loadConstructors, thePluginRunsOnlyItsLoadEntryWhenLoaded) {
    // The library is read as a file here and not loaded, so the test needs neither the fixture nor
    // a product folder.
    const std::vector<std::string> constructors = loadConstructors(VORMNX_PLUGIN);
    // An empty list means that the file could not be read or has no usable symbols. Stopping here
    // reports that, instead of a misleading count of 0 load entries at the end.
    ASSERT_FALSE(constructors.empty()) << "cannot read " << VORMNX_PLUGIN;
    int entries = 0;
    for (const std::string& name : constructors) {
        // A search with rfind from position 0 can match at the start of the name and nowhere else,
        // so the result is 0 for "_GLOBAL__sub_I_x.cpp" and npos for "frame_dummy". The prefix is
        // the one GCC gives to the function that runs a unit's static initialisers.
        EXPECT_NE(name.rfind("_GLOBAL__sub_I_", 0), 0U)
            << name << ": a static initialiser; make it constant data or a step of the load";
        // The name is searched for as a part, because the symbol table holds mangled names:
        // "_ZL10loadModulev" counts as well as "loadModule".
        entries += name.find("loadModule") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(entries, 1) << "the one load entry";
}

TEST_F(loadTimeInitialisation, copiesNxVariablesIntoTheEnvironmentFirst) {
    struct caseS {
        const char* label;
        const char* inherited; // the process's value before the load, or null
        const char* nx;        // NX's own value, or null
        const char* expected;
    };
    const caseS cases[] = {
        {"NX replaces an inherited value", "/inherited/quentar", "/from/nx", "/from/nx"},
        {"NX sets a missing value", nullptr, "/from/nx", "/from/nx"},
        {"a value NX does not define stays", "/inherited/quentar", nullptr, "/inherited/quentar"},
    };
    for (const caseS& c : cases) {
        // A null pointer must not reach the std::string constructor, so a case without an
        // inherited value passes nullopt instead.
        testSupport::scopedEnvironmentC inherited(
            "QUENTAR", c.inherited ? std::optional<std::string>(c.inherited) : std::nullopt);
        // The optional stays empty in the third case, so no NX variable is made for it. It is
        // declared before the plug-in and therefore lives until the plug-in object of this round
        // is gone.
        std::optional<nxVariableC> nx;
        if (c.nx != nullptr) {
            nx.emplace("QUENTAR", c.nx);
        }
        pluginFolderC folder;
        // The copy is a step of the load, so both values must be in place before this line, and
        // every case needs a load of its own.
        loadedPluginC plugin(folder.plugin());
        // A failed ASSERT leaves the whole test function, so the remaining cases are not tried;
        // the label tells which case stopped it.
        ASSERT_TRUE(plugin.isLoaded()) << c.label << ": " << plugin.error();
        EXPECT_EQ(environmentValue("QUENTAR"), c.expected) << c.label;
        const std::string account = plugin.describe()["QUENTAR"];
        // The account goes on after the value with its source, as in "/nx/QUENTAR (from NX)", so
        // the check looks at the start of the text alone.
        EXPECT_EQ(account.rfind(c.expected, 0), 0U) << c.label << ": " << account;
        EXPECT_TRUE(plugin.unload()) << c.label;
    }
}

TEST_F(loadTimeInitialisation, copiesAllFiveProductVariablesFromNx) {
    const char* const names[] = {"QUENTAR", "QUENTAR_SETUP", "QUENTAR_DATA", "QUENTAR_SITESETUP",
                                 "QUENTAR_USER"};
    // The vector owns the variables to the end of the test. It stands before the plug-in, so they
    // are destroyed after it.
    std::vector<std::unique_ptr<nxVariableC>> variables;
    for (const char* name : names) {
        variables.push_back(std::make_unique<nxVariableC>(name, std::string("/nx/") + name));
    }
    pluginFolderC folder;
    loadedPluginC plugin(folder.plugin());
    ASSERT_TRUE(plugin.isLoaded()) << plugin.error();
    // Each value contains the name of its own variable, so a value copied to the wrong name would
    // be noticed.
    for (const char* name : names) {
        EXPECT_EQ(environmentValue(name), std::string("/nx/") + name) << name;
    }
    // The whole text is compared here, which also checks the source that the account reports.
    EXPECT_EQ(plugin.describe()["QUENTAR"], "/nx/QUENTAR (from NX)");
}

TEST_F(loadTimeInitialisation, loadsWithoutQuentarSilentlyOnTheLocalStringService) {
    pluginFolderC folder;
    // The capture has to begin before the load. It is finished directly after it, so that what is
    // compared is the output of the load and not that of the later calls.
    stderrCaptureC errors;
    loadedPluginC plugin(folder.plugin());
    EXPECT_EQ(errors.finish(), "") << "no message while loading";
    ASSERT_TRUE(plugin.isLoaded()) << plugin.error();
    // The account is kept as a non-const map because operator[] may insert. A row that is not
    // there reads as an empty text and fails its comparison, with no exception.
    std::map<std::string, std::string> account = plugin.describe();
    EXPECT_EQ(account["QUENTAR"], "not set");
    EXPECT_NE(account["core library"].find("the local replacements are used"), std::string::npos)
        << account["core library"];
    EXPECT_EQ(account["tree service"], "not bound");
    // The template argument is the function's type, and it must match the exported function, since
    // a looked-up address carries no type to check against. The pointer is tested before the call
    // because a null one would crash the test program.
    auto* textsWork = plugin.symbol<bool()>("vormnxTestTextsWork");
    ASSERT_NE(textsWork, nullptr);
    EXPECT_TRUE(textsWork()) << "texts work on the local string service";
    // Functions looked up in the plug-in must not be called from here on, as their code goes with
    // the library.
    EXPECT_TRUE(plugin.unload());
}

TEST_F(loadTimeInitialisation, bindsTheCoreLibraryOfStartEnvWithTheFirstText) {
    // The counter is compared as a difference, so calls made earlier in the same process do not
    // matter. It has to be read before the plug-in is constructed, because the expected call
    // happens during the load.
    const uint64_t before = kivoCoreTestAccess::getterCalls("getStringService");
    withProductFolderC product;
    loadedPluginC plugin(product.folder().plugin());
    ASSERT_TRUE(plugin.isLoaded()) << plugin.error();
    EXPECT_EQ(kivoCoreTestAccess::getterCalls("getStringService"), before + 1)
        << "bound once, while the library loaded";
    // One call of describe() serves the three comparisons, so they look at the same state.
    std::map<std::string, std::string> account = plugin.describe();
    EXPECT_EQ(account["QUENTAR"], productFolderText() + " (from start.env " +
                                      product.folder().startEnv().string() + ")");
    // Both libraries are expected below the product folder named in start.env, which shows that
    // the path was taken from that file and not from the environment.
    const std::string bin = productFolderText() + "/bin/x86/64/";
    EXPECT_EQ(account["core library"], bin + "KivoCore.so");
    EXPECT_EQ(account["tree service"], bin + "KivoMetaApi.so");
    EXPECT_TRUE(plugin.unload());
}

// The observers the load makes, in the order the start walk calls them.
std::vector<std::pair<int32_t, std::string>> startOrder(const loadedPluginC& plugin) {
    // Stays empty when the hook is not found, so a comparison with the expected order fails and
    // nothing is called through a null pointer.
    std::vector<std::pair<int32_t, std::string>> order;
    using visitFn = void(void*, int32_t, const char*);
    auto* startOrderOf = plugin.symbol<void(visitFn*, void*)>("vormnxTestStartOrder");
    if (startOrderOf != nullptr) {
        // The lambda captures nothing, because just such a lambda converts to the plain function
        // pointer the hook takes. The vector travels as the context pointer instead.
        startOrderOf(
            [](void* context, int32_t priority, const char* name) {
                // The cast must name the exact type of order, whose address is passed as context
                // below. The name is copied into a std::string here, so the list does not depend
                // on the plug-in's memory afterwards.
                static_cast<std::vector<std::pair<int32_t, std::string>>*>(context)->emplace_back(
                    priority, name);
            },
            &order);
    }
    return order;
}

TEST_F(loadTimeInitialisation, registersEveryModelClassAtLoad) {
    pluginFolderC folder;
    loadedPluginC plugin(folder.plugin());
    ASSERT_TRUE(plugin.isLoaded()) << plugin.error();
    auto* rows = plugin.symbol<uint32_t()>("vormnxTestRegisteredRows");
    auto* findsModelClass =
        plugin.symbol<bool(const char*, const char*)>("vormnxTestFindsModelClass");
    ASSERT_NE(rows, nullptr);
    ASSERT_NE(findsModelClass, nullptr);
    // The count is taken before the lookups below, so it shows what the load alone registered. It
    // is exact: a model class added or removed changes this number.
    EXPECT_EQ(rows(), 101U) << "the rows of every model library, before any lookup";
    struct caseS {
        const char* family;
        const char* keyword;
        bool found;
    };
    // "LINE" is found in mBaseShape2dC but not in m2dDimBaseC, which shows that a keyword is
    // looked up within its family and not among all the rows.
    const caseS cases[] = {
        {"m3dDocumentC", "ASSEMBLY", true},
        {"m3dGeomOpBaseC", "SKETCH", true},
        {"mBaseShape2dC", "LINE", true},
        {"metaObjectCustomStorageC", "MOCRC", true},
        {"m3dParamEntityC", "PFEAETVECV2DESC", true},
        {"m2dDimBaseC", "LINE", false},
    };
    for (const caseS& c : cases) {
        EXPECT_EQ(findsModelClass(c.family, c.keyword), c.found) << c.family << " " << c.keyword;
    }
}

TEST_F(loadTimeInitialisation, startsObserversByPriorityAndStopsThemInReverse) {
    withProductFolderC product;
    // The log level and the capture are set up before the plug-in is loaded, so that they are
    // active during both walks. They are also destroyed after the plug-in object.
    kivoCoreTestAccess::logLevelGuardC level("quentar.codetrack", 5000);
    kivoCoreTestAccess::logCaptureC capture;
    loadedPluginC plugin(product.folder().plugin());
    ASSERT_TRUE(plugin.isLoaded()) << plugin.error();
    // clang-format off
    std::vector<std::pair<int32_t, std::string>> expected = {
        {10000, "(anonymous namespace)::testClassModuleC"},   // the test plug-in's class module
        {100,   "mzComAutoResource"},                          // the system's messages
        {100,   "mzComAutoResource"},                          // the module's own domain
        {90,    "mzComAutoTranslator"},
        {90,    "mzComAutoTranslator"},
        {80,    "proxyAutoRegisterT<KivoCadComm::cadApplicationProxyC>"}, // the catalogue link
        {80,    "proxyAutoRegisterT<vbsProxyModuleC>"},                // the base runtime
        {80,    "proxyAutoRegisterT<cppProxyModuleC>"},
        {80,    "proxyAutoRegisterT<KivoCadXchg::ownerTargetC>"},      // the exchange unit
        {80,    "proxyAutoRegisterT<KivoCadXchg::cadMeasureProxyC>"},  // the measuring object
        {80,    "proxyAutoRegisterT<KivoCadXchg::cadPlacementManager2C>"},
        {80,    "proxyAutoRegisterT<KivoCadXchg::cadPlacementStrategyC>"},
        {80,    "proxyAutoRegisterT<KivoCadProxies::cadAttributeC>"},  // the scripting interface
        {80,    "proxyAutoRegisterT<KivoCadProxies::cadAttributeUtilsC>"},
        {80,    "proxyAutoRegisterT<KivoCadProxies::cadCommandC>"},
        {80,    "proxyAutoRegisterT<KivoCadProxies::cadCommandManagerC>"},
        {80,    "proxyAutoRegisterT<KivoCadProxies::cadConstantFactoryC>"},
        {80,    "proxyAutoRegisterT<KivoCadProxies::cadDialogC>"},
        {80,    "proxyAutoRegisterT<KivoCadProxies::cadDialogCallbackC>"},
        {80,    "proxyAutoRegisterT<KivoCadProxies::cadDialogManagerC>"},
        {80,    "proxyAutoRegisterT<KivoCadProxies::cadDistanceAnalysisC>"},
        {80,    "proxyAutoRegisterT<KivoCadProxies::cadDocumentC>"},
        {80,    "proxyAutoRegisterT<KivoCadProxies::cadEdgeC>"},
        {80,    "proxyAutoRegisterT<KivoCadProxies::cadUnknownEdgeC>"},
        {80,    "proxyAutoRegisterT<KivoCadProxies::cadLineEdgeC>"},
        {80,    "proxyAutoRegisterT<KivoCadProxies::cadArcEdgeC>"},
        {80,    "proxyAutoRegisterT<KivoCadProxies::cadEventC>"},
        {80,    "proxyAutoRegisterT<KivoCadProxies::cadEventManagerC>"},
        {80,    "proxyAutoRegisterT<KivoCadProxies::cadExportHistoryEntryC>"},
        {80,    "proxyAutoRegisterT<KivoCadProxies::cadExportManagerC>"},
        {80,    "proxyAutoRegisterT<KivoCadProxies::cadFaceC>"},
        {80,    "proxyAutoRegisterT<KivoCadProxies::cadUnknownFaceC>"},
        {80,    "proxyAutoRegisterT<KivoCadProxies::cadPlaneFaceC>"},
        {80,    "proxyAutoRegisterT<KivoCadProxies::cadCylinderFaceC>"},
        {80,    "proxyAutoRegisterT<KivoCadProxies::cadConeFaceC>"},
        {80,    "proxyAutoRegisterT<KivoCadProxies::cadFeatureDefinitionC>"},
        {80,    "proxyAutoRegisterT<KivoCadProxies::cadCsysFeatureDefinitionC>"},
        {80,    "proxyAutoRegisterT<KivoCadProxies::cadPlaneFeatureDefinitionC>"},
        {80,    "proxyAutoRegisterT<KivoCadProxies::cadAxisFeatureDefinitionC>"},
        {80,    "proxyAutoRegisterT<KivoCadProxies::cadComponentFeatureDefinitionC>"},
        {80,    "proxyAutoRegisterT<KivoCadProxies::cadImportFeatureDefinitionC>"},
        {80,    "proxyAutoRegisterT<KivoCadProxies::cadFeatureDefinitionGeometryC>"},
        {80,    "proxyAutoRegisterT<KivoCadProxies::cadGeometryC>"},
        {80,    "proxyAutoRegisterT<KivoCadProxies::cadGeometryItemC>"},
        {80,    "proxyAutoRegisterT<KivoCadProxies::cadManagerC>"},
        {80,    "proxyAutoRegisterT<KivoCadProxies::cadModelDefinitionC>"},
        {80,    "proxyAutoRegisterT<KivoCadProxies::cadModelRepresentationC>"},
        {80,    "proxyAutoRegisterT<KivoCadProxies::cadModelRepresentationGeometryC>"},
        {80,    "proxyAutoRegisterT<KivoCadProxies::cadNativeCheckinC>"},
        {80,    "proxyAutoRegisterT<KivoCadProxies::cadObjectC>"},
        {80,    "proxyAutoRegisterT<KivoCadProxies::cadObjectBuilderC>"},
        {80,    "proxyAutoRegisterT<KivoCadProxies::cadObjectFactoryC>"},
        {80,    "proxyAutoRegisterT<KivoCadProxies::cadOptionCallbackC>"},
        {80,    "proxyAutoRegisterT<KivoCadProxies::cadOptionManagerC>"},
        {80,    "proxyAutoRegisterT<KivoCadProxies::cadOptionsProviderC>"},
        {80,    "proxyAutoRegisterT<KivoCadProxies::cadProxyInfoC>"},
        {80,    "proxyAutoRegisterT<KivoCadProxies::cadScriptingRootC>"},
        {80,    "proxyAutoRegisterT<KivoCadProxies::cadSelectionC>"},
        {80,    "proxyAutoRegisterT<KivoCadProxies::cadSelectionContextC>"},
        {80,    "proxyAutoRegisterT<KivoCadProxies::cadSelectionContextFinishedC>"},
        {80,    "proxyAutoRegisterT<KivoCadProxies::cadSelectionFilterC>"},
        {80,    "proxyAutoRegisterT<KivoCadProxies::cadSelectionFilterCallbackC>"},
        {80,    "proxyAutoRegisterT<KivoCadProxies::cadSelectionManagerC>"},
        {80,    "proxyAutoRegisterT<KivoCadProxies::cadSelectionQueryC>"},
        {80,    "proxyAutoRegisterT<KivoCadProxies::cadSelectionQueryCallbackC>"},
        {80,    "proxyAutoRegisterT<KivoCadProxies::cadSelectionQueryFinishedC>"},
        {80,    "proxyAutoRegisterT<KivoCadProxies::cadSelectionWorkflowC>"},
        {80,    "proxyAutoRegisterT<KivoCadProxies::cadStartInfoC>"},
        {80,    "proxyAutoRegisterT<KivoCadProxies::cadVertexC>"},
        {80,    "proxyAutoRegisterT<KivoCadProxies::cadWindowC>"},
        {80,    "proxyAutoRegisterT<KivoCadProxies::cadApplicationWindowC>"},
        {80,    "proxyAutoRegisterT<KivoCadProxies::cadDocumentWindowC>"},
        {80,    "proxyAutoRegisterT<KivoCadProxies::UGNX::Command>"},  // the NX layer
        {80,    "proxyAutoRegisterT<KivoCadProxies::UGNX::ModelRepresentation>"},
        {80,    "proxyAutoRegisterT<KivoCadProxies::UGNX::OptionManager>"},
        {80,    "proxyAutoRegisterT<KivoCadProxies::UGNX::AxisFeatureDefinition>"},
        {80,    "proxyAutoRegisterT<KivoCadProxies::UGNX::ComponentFeatureDefinition>"},
        {80,    "proxyAutoRegisterT<KivoCadProxies::UGNX::CsysFeatureDefinition>"},
        {80,    "proxyAutoRegisterT<KivoCadProxies::UGNX::PlaneFeatureDefinition>"},
        {80,    "proxyAutoRegisterT<KivoCadProxies::UGNX::UnknownFeatureDefinition>"},
        {80,    "proxyAutoRegisterT<KivoCadProxies::UGNX::Selection>"},
        {80,    "proxyAutoRegisterT<KivoCadProxies::UGNX::SelectionManager>"},
        {80,    "proxyAutoRegisterT<KivoCadProxies::UGNX::SelectionCallback>"},
        {80,    "proxyAutoRegisterT<KivoCadProxies::UGNX::Window>"},
        {80,    "proxyAutoRegisterT<KivoCadProxies::UGNX::ModelSavedEventC>"},
        {80,    "proxyAutoRegisterT<UGNXBaseProxyC>"},                 // the application NX layer
        {80,    "proxyAutoRegisterT<prxNxManagerC>"},                  // the Teamcenter object
        {80,    "proxyAutoRegisterT<myAppProxy>"},                     // the application object
        {80,    "proxyAutoRegisterT<threadProbeC>"},           // the test plug-in's own class
        {0,     "KivoCadComm::mzComApiPtrT<mzIDispatchC>"},    // the link's application object
        {0,     "KivoCadComm::KivoCadCommCleanupC"},
        {0,     "KivoCadComm::mzComApiPtrT<mzIDispatchC>"},    // the link's menu object cache
        {0,     "(anonymous namespace)::clearLastErrorC"},
        {0,     "KivoCadComm::mzComApiPtrT<mzIDispatchC>"},    // the host's menu interface,
        {0,     "KivoCadComm::mzComApiPtrT<mzIDispatchC>"},    // catalogue window application
        {0,     "KivoCadComm::mzComApiPtrT<mzIDispatchC>"},    // and docked window
        {-5000, "metaObjectInterfaceHlpGlbC"},
    };
    // clang-format on
    EXPECT_EQ(startOrder(plugin), expected);

    // The steps below depend on their order: start, fill the holders, stop, and then look at the
    // traces and at the list of observers again.
    auto* start = plugin.symbol<uint32_t()>("vormnxTestStartServer");
    auto* stop = plugin.symbol<uint32_t()>("vormnxTestStopServer");
    auto* knowsClass = plugin.symbol<bool(const char*)>("vormnxTestKnowsScriptClass");
    auto* fillHolders = plugin.symbol<uint32_t()>("vormnxTestFillGlobalHolders");
    auto* heldHolders = plugin.symbol<uint32_t()>("vormnxTestHeldGlobalHolders");
    // The pointers are checked together because a missing hook makes the whole sequence pointless.
    ASSERT_TRUE(start && stop && knowsClass && fillHolders && heldHolders);
    // Registrations are counted as differences, as the counts may hold those of earlier starts.
    // The two domains match the two mzComAutoResource rows of the expected list, and each must add
    // exactly one.
    const uint32_t domainsBefore = kivoCoreTestAccess::domainRegistrations(u"vormnx1926_64");
    const uint32_t systemBefore = kivoCoreTestAccess::domainRegistrations(u"RurEvoZurido_md");
    ASSERT_EQ(start(), 0U);
    EXPECT_TRUE(kivoCoreTestAccess::engineStats().running);
    EXPECT_EQ(kivoCoreTestAccess::domainRegistrations(u"vormnx1926_64"), domainsBefore + 1);
    EXPECT_EQ(kivoCoreTestAccess::domainRegistrations(u"RurEvoZurido_md"), systemBefore + 1);
    // The names are the bare class names: the registrar of KivoCadProxies::UGNX::Command is found
    // as "Command", without its namespaces.
    for (const char* name :
         {"cadApplicationProxyC", "vbsProxyModuleC", "cppProxyModuleC", "cadCommandManagerC",
          "cadEventC", "ModelRepresentation", "AxisFeatureDefinition", "ComponentFeatureDefinition",
          "Command", "ModelSavedEventC", "Selection", "SelectionCallback", "SelectionManager",
          "Window"}) {
        EXPECT_TRUE(knowsClass(name)) << name << ": its registrar registered it at the start";
    }
    // The holders are the five mzComApiPtrT rows of priority 0. They must be filled between start
    // and stop; with empty holders, the later count of 0 would prove nothing about the stop walk.
    EXPECT_EQ(fillHolders(), 5U) << "the five global holders hold what they are given";
    EXPECT_EQ(stop(), 0U);
    EXPECT_FALSE(kivoCoreTestAccess::engineStats().running);
    EXPECT_EQ(heldHolders(), 0U) << "the stop walk emptied every global holder";
    // Asked after the stop on purpose: the stop walk empties the holders but does not take back
    // the class registrations.
    EXPECT_TRUE(knowsClass("cadApplicationProxyC")) << "class records stay registered";
    // What the walks traced of the observers that trace: the class module, the link's observer
    // and the objects the five holders let go (numbered in the order the load made them).
    // clang-format off
    const std::vector<std::string> walks = {
        "test class module start",
        "Enter Frame KivoCadComm Server Init", "Leave Frame KivoCadComm Server Init",
        "released holder 5", "released holder 4", "released holder 3", "released holder 2",
        "Enter Frame KivoCadComm Server Done", "Leave Frame KivoCadComm Server Done",
        "released holder 1",
        "test class module stop",
    };
    // clang-format on
    std::vector<std::string> traced;
    // Filters the captured texts down to those with one of the three marks and keeps their order.
    // The whole text is stored, so an expected entry must match the complete message.
    for (const std::string& text : capture.texts()) {
        for (const char* mark : {"KivoCadComm", "released holder", "test class module"}) {
            if (text.find(mark) != std::string::npos) {
                traced.push_back(text);
                // Leaves the loop over the marks, so a text that contains two of them is still
                // listed once.
                break;
            }
        }
    }
    // The first holder was made before KivoCadCommCleanupC and the other four after it. In
    // reverse, the "Server Done" frame therefore falls between the release of holder 2 and that of
    // holder 1.
    EXPECT_EQ(traced, walks) << "the stop walk calls the observers in the start's exact reverse";
    // The first registrar made the proxy factory, whose own observer joined the resources.
    expected.insert(expected.begin() + 3, {100, "proxyFactoryCPrivate"});
    // The new row was put at index 3, behind the class module of priority 10000 and the two
    // resources of priority 100. It comes last among the rows of 100 because observers of equal
    // priority are walked in the order in which they were made.
    EXPECT_EQ(startOrder(plugin), expected) << "a stop keeps every observer";
    EXPECT_TRUE(plugin.unload());
}

// Calls the module's translateString through the test hook.
std::string translated(const loadedPluginC& plugin, const char* text) {
    // The text comes back through a buffer of the caller, so no std::string is passed between the
    // test and the module.
    auto* translate = plugin.symbol<void(const char*, char*, uint32_t)>("vormnxTestTranslate");
    // Filled with zeros, so a missing hook gives an empty text, which differs from both a
    // translation and an unchanged text.
    char out[128] = {};
    if (translate != nullptr) {
        translate(text, out, sizeof(out));
    }
    return out;
}

TEST_F(loadTimeInitialisation, translatesTheModulesTextsInItsRegisteredDomain) {
    withProductFolderC product;
    loadedPluginC plugin(product.folder().plugin());
    ASSERT_TRUE(plugin.isLoaded()) << plugin.error();
    struct caseS {
        const char16_t* domain; // where the catalogue has the translation
        const char* expected;
    };
    // The same translation is placed in a different domain in each case. It is expected back for
    // the registered domain alone; in the two other cases the module must return the text it was
    // given.
    const caseS cases[] = {
        {u"vormnx1926_64", "Teil nicht gefunden"},
        {u"libvormnx_testplugin", "Msg_placement_025"}, // the library's file name is no domain
        {u"libvormnx", "Msg_placement_025"},
    };
    for (const caseS& c : cases) {
        // The entry is a local of the loop body, so it belongs to one case and the next round
        // starts with an entry of its own.
        kivoCoreTestAccess::translationEntryC entry(c.domain, u"Msg_placement_025",
                                                    u"Teil nicht gefunden");
        // The failure message narrows the domain name from char16_t to char one unit at a time,
        // which loses nothing because the names are ASCII.
        EXPECT_EQ(translated(plugin, "Msg_placement_025"), c.expected)
            << std::string(c.domain, c.domain + std::char_traits<char16_t>::length(c.domain));
    }
    EXPECT_EQ(translated(plugin, "untranslated"), "untranslated");
    EXPECT_TRUE(plugin.unload());
}

// The host's road through the plug-in: load it, read a model with a reference and a checksum
// record, save it and read it again, unload it.
TEST_F(loadTimeInitialisation, roundTripsReferencesAndChecksumsThroughTheLoadedPlugin) {
    withProductFolderC product;
    loadedPluginC plugin(product.folder().plugin());
    ASSERT_TRUE(plugin.isLoaded()) << plugin.error();
    auto* roundTrip =
        plugin.symbol<void(const char*, const char*, vormnxTestRoundTripS*)>("vormnxTestRoundTrip");
    ASSERT_NE(roundTrip, nullptr);
    // The result is written beside the plug-in in the test's own folder, so the model in the host
    // data keeps its contents.
    const std::filesystem::path saved = product.folder().file("saved.kv3");
    // Starts out zeroed, so a hook that returns without filling it is caught by the check of
    // loaded.
    vormnxTestRoundTripS result{};
    roundTrip(VORMNX_HOST_DATA "/partWithReference.kv3", saved.c_str(), &result);
    // Without a loaded model the other fields have nothing to say, so the test stops here.
    ASSERT_EQ(result.loaded, 1);
    EXPECT_STREQ(result.targetLoaded, "SKETCH(NAME(\"sk2\"))")
        << "the stored position became the node";
    EXPECT_EQ(result.saved, 1);
    // The second reading is compared with the first and not with the literal again, so this check
    // is about the save alone.
    EXPECT_STREQ(result.targetReloaded, result.targetLoaded) << "the reference survives the save";
    EXPECT_NE(result.checksumValue, 0) << "the save refreshed the checksum";
    EXPECT_EQ(result.checksumHolds, 1) << "and it holds for the part read back";
    // Looks at the bytes of the saved file itself, so the reference record is confirmed without
    // relying on the plug-in's own reader.
    EXPECT_NE(testSupport::readFileBytes(saved).find("MOREF"), std::string::npos);
    EXPECT_TRUE(plugin.unload());
}

// A creator thread of the test's own: it makes the plug-in's script object and pumps the
// engine until the end of its life, as NX's main thread would.
class creatorThreadC {
public:
    // Returns after the new thread has stored its id and the result of the creation, so a test can
    // read id() and created() at once and call the object from another thread.
    explicit creatorThreadC(const loadedPluginC& plugin)
        : m_threadId(plugin.symbol<uint32_t()>("vormnxTestThreadId")),
          m_create(plugin.symbol<uint32_t(const char*)>("vormnxTestCreateScriptObject")),
          m_pump(plugin.symbol<uint32_t(uint32_t)>("vormnxTestPumpEngine")) {
        // With a missing function no thread is started: isRunning() stays false and created()
        // keeps its initial 1, so a test notices either way.
        if (m_threadId == nullptr || m_create == nullptr || m_pump == nullptr) {
            return;
        }
        m_thread = std::thread([this] {
            // The id and the result are stored before m_ready is set. The constructor waits for
            // that flag, so it cannot return while one of them still has its initial value.
            m_id = m_threadId();
            m_created = m_create("test.threadprobe");
            m_ready = true;
            // The thread goes on pumping because a call made on another thread has to be run on
            // this one. It looks at the flag again after each round of the pump.
            while (!m_stop) {
                (void)m_pump(5);
            }
        });
        while (!m_ready) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~creatorThreadC() {
        // The flag must be set before the join, or the loop would go on and the join would not
        // return. The thread runs code of the plug-in, so this destructor has to finish before the
        // library is unloaded.
        m_stop = true;
        // A creator that never started a thread has nothing to join, and join() on such a
        // std::thread would throw.
        if (m_thread.joinable()) {
            m_thread.join();
        }
    }
    // The thread's lambda holds the address of this object, so the object must stay where it is;
    // with the copy operations deleted it cannot be moved either.
    creatorThreadC(const creatorThreadC&) = delete;
    creatorThreadC& operator=(const creatorThreadC&) = delete;

    bool isRunning() const { return m_thread.joinable(); }
    uint32_t id() const { return m_id; }
    uint32_t created() const { return m_created; }

private:
    // These three point into the loaded library and are valid while it stays loaded.
    uint32_t (*m_threadId)();
    uint32_t (*m_create)(const char*);
    uint32_t (*m_pump)(uint32_t);
    // Started in the constructor's body and not in the initialiser list: the atomics declared
    // below are initialised after this member, and the thread uses them at once.
    std::thread m_thread;
    std::atomic<bool> m_ready{false};
    std::atomic<bool> m_stop{false};
    std::atomic<uint32_t> m_id{0};
    // Begins at 1 because 0 is the result of a successful creation, so an object that was never
    // created cannot pass for one.
    std::atomic<uint32_t> m_created{1};
};

// The host's road through a script class of the plug-in: load, start the server (the class's
// registrar registers it), create it on a pumping creator thread by its alias, call it from a
// worker, stop, unload.
TEST_F(loadTimeInitialisation, aWorkerCallToAPluginScriptObjectRunsOnItsCreatorThread) {
    withProductFolderC product;
    loadedPluginC plugin(product.folder().plugin());
    ASSERT_TRUE(plugin.isLoaded()) << plugin.error();
    auto* start = plugin.symbol<uint32_t()>("vormnxTestStartServer");
    auto* stop = plugin.symbol<uint32_t()>("vormnxTestStopServer");
    auto* threadId = plugin.symbol<uint32_t()>("vormnxTestThreadId");
    auto* call = plugin.symbol<int32_t(const char*, int32_t*)>("vormnxTestCallScriptObject");
    auto* drop = plugin.symbol<void()>("vormnxTestDropScriptObject");
    ASSERT_TRUE(start && stop && threadId && call && drop);
    // The start comes before the creation because it is the start walk that registers the class,
    // and an unregistered alias could not be created.
    ASSERT_EQ(start(), 0U);
    {
        // The creator lives in a block of its own, so its thread has ended before the server is
        // stopped and the library unloaded.
        creatorThreadC creator(plugin);
        ASSERT_TRUE(creator.isRunning());
        ASSERT_EQ(creator.created(), 0U) << "the engine creates the class by its alias";
        int32_t where = 0;
        // The worker writes where through the reference capture, and the test reads it after the
        // join. EXPECT is used inside because a failing ASSERT would leave the lambda and not the
        // test.
        std::thread worker([&] {
            EXPECT_EQ(call("Where", &where), 0);
            EXPECT_NE(threadId(), creator.id()) << "the worker is another thread";
        });
        worker.join();
        // The script call returns the thread id as a signed number; the cast brings back the same
        // 32 bits for the comparison.
        EXPECT_EQ(static_cast<uint32_t>(where), creator.id()) << "the call ran on the creator";
        int32_t ignored = 0;
        // This call comes from the test's main thread, which is not the creator either, so the
        // error too has to travel back between threads.
        EXPECT_EQ(call("Missing", &ignored), 4) << "a missing member, also across threads";
        // The object is dropped while its creator still pumps, before the end of the block stops
        // that thread.
        drop();
    }
    EXPECT_EQ(stop(), 0U);
    EXPECT_TRUE(plugin.unload());
}

// The per-thread record of the component library's initialisation, in the loaded module: one
// initialisation per thread however often it is asked, undone at the thread's end only when it
// succeeded.
TEST_F(loadTimeInitialisation, comInitRecordUndoesOnlyASuccessfulInitialisation) {
    pluginFolderC folder;
    loadedPluginC plugin(folder.plugin());
    ASSERT_TRUE(plugin.isLoaded()) << plugin.error();
    auto* onThread =
        plugin.symbol<void(int32_t, int32_t, vormnxTestComInitS*)>("vormnxTestComInitOnThread");
    ASSERT_NE(onThread, nullptr);
    struct caseS {
        const char* label;
        // In the third case the thread has initialised itself first, which makes two
        // initialisations with the record's own. The record keeps the answer 1, and no call is
        // undone for it. In the second case three requests still count as one initialisation, and
        // -1 in the last case stands for no record.
        int32_t initialiseFirst;
        int32_t fills;
        vormnxTestComInitS expected;
    };
    // clang-format off
    const caseS cases[] = {
        {"a first initialisation is undone at the end", 0, 1, {1, 1, 0}},
        {"asked again, the thread keeps its record",    0, 3, {1, 1, 0}},
        {"an initialised thread's answer 1 is kept",    1, 1, {2, 0, 1}},
        {"a thread that never asks has no record",      0, 0, {0, 0, -1}},
    };
    // clang-format on
    for (const caseS& c : cases) {
        // A new zeroed result for each case keeps the numbers of the one before out of the
        // comparison.
        vormnxTestComInitS got{};
        onThread(c.initialiseFirst, c.fills, &got);
        // The fields are compared one by one so that a failure shows which of the numbers is
        // wrong.
        EXPECT_EQ(got.initialisations, c.expected.initialisations) << c.label;
        EXPECT_EQ(got.uninitialisations, c.expected.uninitialisations) << c.label;
        EXPECT_EQ(got.recordResult, c.expected.recordResult) << c.label;
    }
    EXPECT_TRUE(plugin.unload());
}

// The base log as text (it is UTF-16LE; its lines are ASCII here), one entry per line.
std::vector<std::string> baseLogLines(const std::filesystem::path& file) {
    const std::string bytes = testSupport::readFileBytes(file);
    std::string text;
    // Takes the low byte of each two-byte unit: the bytes 41 00 0A 00 become "A" and a line feed.
    // The condition i + 1 < size leaves out a single byte at the end, and an empty file gives no
    // lines.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        text.push_back(bytes[i]);
    }
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The singletons the base log shows destroyed, in order: priority and type name.
std::vector<std::pair<int32_t, std::string>>
destroyedSingletons(const std::vector<std::string>& lines) {
    std::vector<std::pair<int32_t, std::string>> destroyed;
    const std::string marker = "] SINGLETON DESTROYING ";
    // The log's order is kept, because the caller checks the order of destruction by it.
    for (const std::string& line : lines) {
        const size_t at = line.find(marker);
        if (at == std::string::npos) {
            continue;
        }
        // The marker begins with the bracket that closes the priority, so the nearest "[" before
        // it opens the number. For "[-5000] SINGLETON DESTROYING class x [", at is 6 and open is
        // 0, and the five characters from position 1 are "-5000".
        const size_t open = line.rfind('[', at);
        const int32_t priority = std::stoi(line.substr(open + 1, at - open - 1));
        const size_t nameStart = at + marker.size();
        const size_t nameEnd = line.find(" [", nameStart);
        // The name ends before the next " [", so spaces within a type name, as in "class
        // modulesGlobal", are kept. Without that bracket the rest of the line is taken.
        destroyed.emplace_back(priority, line.substr(nameStart, nameEnd - nameStart));
    }
    return destroyed;
}

TEST_F(loadTimeInitialisation, unloadingRunsTheCleanUpListInPriorityOrder) {
    withProductFolderC product;
    const std::filesystem::path log = product.folder().file("base.log");
    // Set before the load, so the variable is already there when the library's code first runs. It
    // is declared outside the block below and therefore stays set through the unload.
    testSupport::scopedEnvironmentC baselog("ENABLE_BASELOG", log.string());
    {
        // The block ends the plug-in's life before the log is read, since the destructions of
        // interest are written during the unload.
        loadedPluginC plugin(product.folder().plugin());
        ASSERT_TRUE(plugin.isLoaded()) << plugin.error();
        auto* start = plugin.symbol<uint32_t()>("vormnxTestStartServer");
        auto* stop = plugin.symbol<uint32_t()>("vormnxTestStopServer");
        ASSERT_EQ(start(), 0U);
        auto* findsModelClass = plugin.symbol<bool(const char*, const char*)>(
            "vormnxTestFindsModelClass"); // the lookup makes helpers with per-thread slots
        ASSERT_NE(findsModelClass, nullptr);
        // The lookup is made for its side effect as much as for its answer: it uses parts of the
        // plug-in whose singletons the clean-up then has to destroy.
        EXPECT_TRUE(findsModelClass("metaObjectCustomStorageC", "MOREF"));
        {
            // This inner block joins the creator thread before the stop and the unload, while the
            // library's code is still there to run.
            creatorThreadC creator(plugin); // a script object and its class's method map
            ASSERT_EQ(creator.created(), 0U);
            int32_t where = 0;
            auto* call =
                plugin.symbol<int32_t(const char*, int32_t*)>("vormnxTestCallScriptObject");
            EXPECT_EQ(call("Where", &where), 0);
            plugin.symbol<void()>("vormnxTestDropScriptObject")();
        }
        ASSERT_EQ(stop(), 0U);
        ASSERT_TRUE(plugin.unload());
    }
    const std::vector<std::pair<int32_t, std::string>> destroyed =
        destroyedSingletons(baseLogLines(log));
    // With an empty list the loop below would compare nothing and pass, so a log without any
    // destruction must fail here.
    ASSERT_FALSE(destroyed.empty());
    // Compares neighbours, starting at 1 so that i - 1 exists. Priorities must not rise from one
    // entry to the next, but equal ones are allowed.
    for (size_t i = 1; i < destroyed.size(); ++i) {
        EXPECT_GE(destroyed[i - 1].first, destroyed[i].first)
            << destroyed[i - 1].second << " before " << destroyed[i].second;
    }
    // The entries of priority 0 go into a set, so their order among themselves is left open. The
    // others stay in a list and are compared together with their order.
    std::set<std::string> priorityZero;
    std::vector<std::pair<int32_t, std::string>> others;
    for (const auto& entry : destroyed) {
        if (entry.first == 0) {
            priorityZero.insert(entry.second);
        } else {
            others.push_back(entry);
        }
    }
    // The module registry and the per-thread last exception of dispatch calls.
    EXPECT_EQ(priorityZero,
              (std::set<std::string>{"class modulesGlobal",
                                     "class mzThreadLocalStorageMgrT<mzComPtrT<mzIException> >"}));
    // clang-format off
    const std::vector<std::pair<int32_t, std::string>> expected = {
        {-5000,    "class metaObjectInterfaceHlpGlbC"},
        {-18000,   "class proxyFactoryC"},
        {-50000,   "class proxyObjectCPrivateCache"},
        {-100000,  "class KivoStartupLoader"},
        {-1000001, "class mzSysTables"},
        {INT32_MIN, "class mzTlsGlobal"},
    };
    // clang-format on
    EXPECT_EQ(others, expected);
}

} // namespace
