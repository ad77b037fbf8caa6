// The load-time initialisation of the plug-in in its fixed order, and the account of what it
// found. Nothing else in the module runs when the library is loaded: registrations are rows
// taken in by the registry, observers and texts are made here.

#include "host/loadTimeInitialisation.h"

#include "host/comInitRecord.h"
#include "host/hostHolders.h"
#include "host/importNxVariable.h"
#include "host/myAppProxy.h"

#include "link/linkLoadStep.h"

#include "placement/placementLoadStep.h"

#include "proxies/proxiesLoadStep.h"
#include "proxy/OptionManager.h"
#include "proxy/commands/Command.h"
#include "proxy/events/ModelSavedEventC.h"
#include "proxy/features/featureLoadObjects.h"
#include "proxy/model/ModelRepresentation.h"
#include "proxy/selection/SelectionManager.h"
#include "proxy/window/Window.h"
#include "vormlib/vormlibLoadStep.h"

#include "model/meta/metaObjectInterfaceHlpGlbC.h"
#include "model/meta/metaTreeApi.h"

#include "runtime/base/KivoStartupLoader.h"
#include "runtime/base/modulesGlobal.h"
#include "runtime/base/mzCriticalSectionC.h"
#include "runtime/base/mzSysTables.h"
#include "runtime/base/runtimeNote.h"
#include "runtime/base/variableExpansion.h"
#include "runtime/com/mzComAutoResource.h"
#include "runtime/com/mzComPathC.h"
#include "runtime/com/mzComStringC.h"
#include "runtime/com/mzIDispatchC.h"
#include "runtime/com/mzLogChannel.h"
#include "runtime/com/proxyAutoRegisterT.h"
#include "runtime/com/stringFallbackImplC.h"
#include "runtime/com/vbsProxyModuleC.h"

#include <exception>

namespace {

constexpr int32_t kErrorLevel = 40000;

std::vector<std::string>& importedNames() {
    static std::vector<std::string> names;
    return names;
}

// The module's empty text: the first object of the load that needs the string service, so
// making it binds the service. Kept until the module is unloaded.
const mzComStringC& moduleEmptyText() {
    static const mzComStringC text;
    return text;
}

// The registrars of the runtime's script modules, in their order.
void makeRuntimeRegistrars() {
    static const proxyAutoRegisterT<vbsProxyModuleC> vbsModule;
    static const proxyAutoRegisterT<cppProxyModuleC> cppModule;
}

// The registrar of the application object's script class, after the NX layer's and the
// main unit's dispatch holders.
void makeHostRegistrars() {
    static const proxyAutoRegisterT<myAppProxy> application;
}

void importProductVariables() {
    importedNames().clear();
    for (const char* name : kProductVariables) {
        if (importNxVariable(nullptr, name)) {
            importedNames().emplace_back(name);
        }
    }
}

// The steps in their order: the host's variables, the catalogue link, the model classes, the
// base runtime, the exchange unit, the scripting interface, the plug-in's own main unit.
void runSteps() {
    importProductVariables();
    KivoCadComm::makeLinkLoadObjects();
    (void)metaObjectInterfaceHlpGlbC::instance();
    makeRuntimeRegistrars();
    (void)clearLastErrorObserver();
    (void)comInitSlot();
    KivoCadComm::makeExchangeLinkLoadObjects();
    KivoCadXchg::makePlacementLoadObjects();
    KivoCadProxies::makeProxiesLoadObjects();
    (void)rurEvoZuridoResource();
    (void)rurEvoZuridoTranslator();
    KivoCadProxies::UGNX::makeCommandLoadObjects();
    KivoCadProxies::UGNX::makeModelLoadObjects();
    KivoCadProxies::UGNX::makeOptionManagerLoadObjects();
    KivoCadProxies::UGNX::makeFeatureLoadObjects();
    KivoCadProxies::UGNX::makeSelectionLoadObjects();
    KivoCadProxies::UGNX::makeWindowLoadObjects();
    KivoCadProxies::UGNX::makeModelSavedEventLoadObjects();
    makeVormlibLoadObjects();
    (void)moduleEmptyText();
    makeHostHolders();
    makeHostRegistrars();
    (void)vormnxResource();
    (void)vormnxTranslator();
}

std::string utf8(const std::u16string& units) {
    return mzComStringC(units.c_str(), static_cast<int32_t>(units.size())).toUtf8();
}

// The file of the module that holds an interface's code (its table of operations).
std::u16string moduleOfInterface(const void* object) {
    return modulePathOfAddress(*static_cast<const void* const*>(object));
}

bool wasImported(const char* name) {
    for (const std::string& imported : importedNames()) {
        if (imported == name) {
            return true;
        }
    }
    return false;
}

// Where the value of QUENTAR comes from: the first source, in the order expansion asks them,
// that has it.
std::string quentarLine() {
    struct sourceS {
        int32_t bit;
        const char* name;
    };
    // clang-format off
    static const sourceS kSources[] = {
        {kVariableSourceOverride,        "the override table"},
        {kVariableSourceStartEnv,        "start.env"},
        {kVariableSourceSystem,          "the process environment"},
        {kVariableSourceUserRegistry,    "the user registry"},
        {kVariableSourceMachineRegistry, "the machine registry"},
        {kVariableSourcePredefined,      "the predefined variables"},
    };
    // clang-format on
    mzCriticalSectionGuardC guard(environmentLock());
    for (const sourceS& source : kSources) {
        std::u16string value;
        if (!resolveVariable(variableSources(source.bit), u"QUENTAR", &value)) {
            continue;
        }
        std::string from = source.name;
        if (source.bit == kVariableSourceStartEnv) {
            from += " " + utf8(mzSysTables::instance()->quentarSource());
        } else if (source.bit == kVariableSourceSystem && wasImported("QUENTAR")) {
            from = "NX";
        }
        return "QUENTAR: " + utf8(value) + " (from " + from + ")";
    }
    return "QUENTAR: not set";
}

} // namespace

void runLoadTimeInitialisation() {
    try {
        runSteps();
    } catch (const std::exception& error) {
        runtimeNote(kErrorLevel, u"Exception in load-time initialisation: " +
                                     mzComStringC::fromUtf8(error.what()).toStdWString());
    } catch (...) {
        runtimeNote(kErrorLevel, u"Exception in load-time initialisation");
    }
}

const std::vector<std::string>& importedNxVariables() {
    return importedNames();
}

std::vector<std::string> describeLoad() {
    std::vector<std::string> lines;
    lines.push_back("plug-in: " + utf8(ownModulePath()));
    lines.push_back(quentarLine());
    // The services that have local replacements are asked first, so that the count of those
    // standing in for a loaded library's missing getters is complete.
    std::u16string coreFile = moduleOfInterface(getStringService());
    (void)getPathService();
    (void)getLogService();
    KivoStartupLoader* loader = KivoStartupLoader::instance();
    const std::u16string loadedCore = loader->loadedPath(u"KivoCore");
    if (coreFile == ownModulePath() && loadedCore.empty()) {
        lines.push_back("core library: not found in " + utf8(loader->baseFolder()) +
                        "; the local replacements are used");
        lines.push_back("tree service: not bound");
        return lines;
    }
    coreFile = coreFile == ownModulePath() ? loadedCore : coreFile;
    const uint32_t replaced = loader->replacedServices(u"KivoCore");
    lines.push_back("core library: " + utf8(coreFile) +
                    (replaced > 0 ? " loaded, " + std::to_string(replaced) + " services replaced"
                                  : std::string()));
    IMetaTreeApi* treeService = getMetaTreeApi();
    lines.push_back(treeService != nullptr ? "tree service: " + utf8(moduleOfInterface(treeService))
                                           : std::string("tree service: not found"));
    return lines;
}
