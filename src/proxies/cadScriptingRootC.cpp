// cadScriptingRootC: the construction with its one package load per process, the five service
// getters, the composed CAD identifier, the adapter stubs and the method table, and the wraps of
// script objects as roots.

#include "proxies/cadScriptingRootC.h"

#include "proxies/cadAttributeUtilsVBSC.h"
#include "proxies/cadCommandManagerC.h"
#include "proxies/cadConstantFactoryVBSC.h"
#include "proxies/cadDialogManagerVBST.h"
#include "proxies/cadDocumentC.h"
#include "proxies/cadEventManagerC.h"
#include "proxies/cadExportManagerVBST.h"
#include "proxies/cadModelDefinitionC.h"
#include "proxies/cadModelRepresentationC.h"
#include "proxies/cadObjectFactoryVBSC.h"
#include "proxies/cadOptionManagerC.h"
#include "proxies/cadScriptingRootVBST.h"
#include "proxies/cadSelectionManagerC.h"
#include "proxies/cadWindowC.h"
#include "proxies/internal/mzScriptMgrExtI.h"

#include "runtime/com/mzComEngine.h"
#include "runtime/com/mzLogChannel.h"

#include <atomic>

namespace KivoCadProxies {

namespace {

// Gives a CAD root its shared behaviour: loading the core script package, making the service
// objects, and exposing the operations to scripts by name. Constructing a root checks a
// process-wide flag and, while it is unset, tries the load through the catalogue's script manager.
// Script calls enter through the method table, either straight to a virtual member or through a
// small stub that converts variants or selects an overload. The functions at the end go the other
// way and turn script objects and variants into roots.
const char* const kCorePackage = "package.cadproxy.core";

// Set once the package load was made in this process (never by a construction that found no
// script manager). Two first constructions at once may both load: the catalogue loads a package
// again without harm, so no lock is taken.
std::atomic<int32_t> g_corePackageLoaded{0};

// Loads the package through the catalogue's script manager; false when there is none.
bool loadCorePackage() {
    mzComCellS cell;
    // Both tests are needed before the cast below: the creation must report 0 and must also have
    // delivered a pointer. The cell is reset on this path too, so nothing it may hold is left
    // behind.
    if (mzComCreateObject("qtrtools.scriptmanager", mzIIDS("mzScriptMgrExtI"), cell) != 0 ||
        cell.pointer == nullptr) {
        (void)mzComCellReset(cell);
        MZ_LOG_ERROR(mzComStringC("Loading ") + kCorePackage +
                     " FAILED: no qtrtools.scriptmanager");
        // False keeps the process flag at 0, which is what makes the next root try again.
        return false;
    }
    auto* manager = static_cast<mzScriptMgrExtI*>(cell.pointer);
    // The load call requires two output cells. Their contents are not used, but they are still
    // reset afterwards so that whatever they received is released.
    mzComCellS first;
    mzComCellS second;
    const uint32_t status =
        manager->loadPackage(0, mzComStringC(kCorePackage), mzComStringC(), first, second);
    (void)mzComCellReset(first);
    (void)mzComCellReset(second);
    (void)mzComCellReset(cell);
    // The status was copied out before the cells were reset. From here on manager must not be
    // used, because the reference that kept it alive was in cell.
    if (status != 0) {
        MZ_LOG_ERROR(mzComStringC("Loading ") + kCorePackage + " FAILED");
    }
    // True means that a load was attempted, not that it succeeded. With a status of 5, for
    // example, one error is logged, the constructor still sets the flag to 1, and later roots skip
    // the load.
    return true;
}

// ---- adapter stubs ---------------------------------------------------------------------------
// The service rows hand the script the catalogue's own object: the one the new service object
// is bound to (the service object itself is let go with the call).

mzComVariantC constantFactoryRow(cadScriptingRootC& self) {
    // The qualified name switches off virtual dispatch, so a script gets the service made by the
    // base class even if a derived root overrides the getter. The returned pointer is a temporary
    // that lives to the end of the expression, long enough for the conversion to read the object
    // behind it. The next two stubs follow the same pattern.
    return objectToVariant(self.cadScriptingRootC::GetConstantFactory());
}
mzComVariantC objectFactoryRow(cadScriptingRootC& self) {
    return objectToVariant(self.cadScriptingRootC::GetObjectFactory());
}
mzComVariantC attributeUtilsRow(cadScriptingRootC& self) {
    return objectToVariant(self.cadScriptingRootC::GetAttributeUtils());
}
int32_t configureRow(cadScriptingRootC& self, const mzComVariantC& configuration) {
    // This call stays virtual, so the concrete root does the work. Only the argument changes form,
    // from the script's variant to the object it carries.
    return self.Configure(variantToDispatch(configuration));
}
// OpenDocument is overloaded, so its bare member address would be ambiguous in the table. This
// stub and the next each select one overload, and both are listed under the same script name with
// different argument counts.
ProxyPtrT<cadDocumentC> openDocumentRow(cadScriptingRootC& self, const mzComStringC& fileName) {
    return self.OpenDocument(fileName);
}
ProxyPtrT<cadDocumentC> openDocumentWithOptionsRow(cadScriptingRootC& self,
                                                   const mzComStringC& fileName,
                                                   const mzComVariantC& options) {
    // The options take two steps, from variant to object and from object to the dictionary type
    // the overload expects.
    return self.OpenDocument(fileName, KivoComApi::DictionaryObj(variantToDispatch(options)));
}
ProxyPtrT<cadWindowC> createDocumentWindowRow(cadScriptingRootC& self,
                                              ProxyPtrT<cadDocumentC> document,
                                              ProxyPtrT<cadModelDefinitionC> modelDefinition,
                                              ProxyPtrT<cadModelRepresentationC> representation,
                                              const mzComVariantC& options) {
    // Only the options need converting; the document, model definition and representation already
    // arrive as typed pointers.
    return self.CreateDocumentWindow(document, modelDefinition, representation,
                                     variantToDispatch(options));
}

} // namespace

// Runs as the base part of every concrete root, including a wrapper newly built around a script
// object, so wrapping a script can also trigger the package load.
cadScriptingRootC::cadScriptingRootC() {
    // Made and let go on every construction; nothing else is done with it.
    const mzIDispatchC matrix = mzIDispatchC::createObject("qtrtools.matrix4x4");
    // The flag is tested first, so once it is 1 the script manager is no longer created. It is
    // stored only after the load returns, which means isCorePackageLoaded still answers false
    // while the first load is running.
    if (g_corePackageLoaded.load() == 0 && loadCorePackage()) {
        g_corePackageLoaded.store(1);
    }
}

// Rows that name a member directly dispatch virtually to the concrete root. Stubs stand where the
// script's view differs: the three services handed out as variants, the arguments that arrive as
// variants, and the overloaded OpenDocument.
const proxyClassInfo* cadScriptingRootC::staticClassInfo() {
    using rootT = cadScriptingRootC;
    // clang-format off
    static const proxyMethodEntry kMethods[] = {
        proxyMethod<&constantFactoryRow>                ("GetConstantFactory"),
        proxyMethod<&objectFactoryRow>                  ("GetObjectFactory"),
        proxyMethod<&attributeUtilsRow>                 ("GetAttributeUtils"),
        proxyMethod<&rootT::GetSelectionManager>        ("GetSelectionManager"),
        proxyMethod<&rootT::GetOptionManager>           ("GetOptionManager"),
        proxyMethod<&rootT::GetCommandManager>          ("GetCommandManager"),
        proxyMethod<&rootT::GetEventManager>            ("GetEventManager"),
        proxyMethod<&rootT::GetDialogManager>           ("GetDialogManager"),
        proxyMethod<&rootT::GetExportManager>           ("GetExportManager"),
        proxyMethod<&rootT::GetCadUniqueIdentifier>     ("GetCadUniqueIdentifier"),
        proxyMethod<&rootT::GetCadProcessId>            ("GetCadProcessId"),
        proxyMethod<&rootT::GetCadName>                 ("GetCadName"),
        proxyMethod<&rootT::GetCadState>                ("GetCadState"),
        proxyMethod<&configureRow>                      ("Configure"),
        proxyMethod<&rootT::HasFileExtension>           ("HasFileExtension"),
        proxyMethod<&rootT::GetFileExtension>           ("GetFileExtension"),
        proxyMethod<&rootT::GetFileExtensions>          ("GetFileExtensions"),
        proxyMethod<&rootT::HasActiveDocument>          ("HasActiveDocument"),
        proxyMethod<&rootT::GetActiveDocumentName>      ("GetActiveDocumentName"),
        proxyMethod<&rootT::GetActiveDocument>          ("GetActiveDocument"),
        proxyMethod<&rootT::IsDocumentExisting>         ("IsDocumentExisting"),
        proxyMethod<&rootT::IsDocumentOpened>           ("IsDocumentOpened"),
        proxyMethod<&openDocumentRow>                   ("OpenDocument"),
        proxyMethod<&openDocumentWithOptionsRow>        ("OpenDocument"),
        proxyMethod<&rootT::CloseDocument>              ("CloseDocument"),
        proxyMethod<&rootT::CloseAllDocuments>          ("CloseAllDocuments"),
        proxyMethod<&rootT::GetDocuments>               ("GetDocuments"),
        proxyMethod<&rootT::GetDocumentByName>          ("GetDocumentByName"),
        proxyMethod<&rootT::GetActiveWindow>            ("GetActiveWindow"),
        proxyMethod<&rootT::GetWindows>                 ("GetWindows"),
        proxyMethod<&rootT::GetWindowByDocument>        ("GetWindowByDocument"),
        proxyMethod<&rootT::GetDocumentByWindow>        ("GetDocumentByWindow"),
        proxyMethod<&createDocumentWindowRow>           ("CreateDocumentWindow"),
        proxyMethod<&rootT::CreateRepresentationName>   ("CreateRepresentationName"),
        proxyMethod<&rootT::GetRunningProcesses>        ("GetRunningProcesses"),
        proxyMethod<&rootT::Terminate>                  ("Terminate"),
        proxyMethodEnd(),
    };
    // clang-format on
    static const proxyClassInfo record =
        proxyClassRecord("cadScriptingRootC", proxyParents<proxyObjectC>(), kMethods);
    return &record;
}

// The factory is made without arguments, as are the object factory and the attribute utilities,
// whereas the dialog and export managers below are handed their script object here.
ProxyPtrT<cadConstantFactoryC> cadScriptingRootC::GetConstantFactory() {
    return ProxyPtrT<cadConstantFactoryC>(new cadConstantFactoryVBSC);
}

ProxyPtrT<cadObjectFactoryC> cadScriptingRootC::GetObjectFactory() {
    return ProxyPtrT<cadObjectFactoryC>(new cadObjectFactoryVBSC);
}

ProxyPtrT<cadAttributeUtilsC> cadScriptingRootC::GetAttributeUtils() {
    return ProxyPtrT<cadAttributeUtilsC>(new cadAttributeUtilsVBSC);
}

ProxyPtrT<cadDialogManagerC> cadScriptingRootC::GetDialogManager() {
    // The running object is looked up on each call, so a dialog manager that starts later is found
    // by the next call. The result is a service object even when the lookup comes back empty.
    return ProxyPtrT<cadDialogManagerC>(new cadDialogManagerVBST<cadDialogManagerC>(
        getRunningScriptObject(mzComStringC(u"iface.cadassistdlgmgr"))));
}

ProxyPtrT<cadExportManagerC> cadScriptingRootC::GetExportManager() {
    return ProxyPtrT<cadExportManagerC>(new cadExportManagerVBST<cadExportManagerC>(
        getRunningScriptObject(mzComStringC(u"iface.cadexportmanager"))));
}

mzComStringC composeCadUniqueIdentifier(cadScriptingRootC& root) {
    // Held in a local to fix the order of the two calls; inside one expression the compiler could
    // choose the order. An id of 4120 and the name "Demo" give "Demo_4120".
    const int32_t processId = root.GetCadProcessId();
    return root.GetCadName() + "_" + mzComStringC::number(processId);
}

// Also true after a load that reported failure, since the flag records the attempt.
bool isCorePackageLoaded() {
    return g_corePackageLoaded.load() != 0;
}

void setCorePackageLoaded(bool loaded) {
    g_corePackageLoaded.store(loaded ? 1 : 0);
}

mzIDispatchC getRunningScriptObject(const mzComStringC& name) {
    // The UTF-8 copy is a temporary that lasts until this full expression ends, so its character
    // pointer stays valid during the lookup. Splitting the line and keeping only the pointer would
    // leave it dangling.
    return mzIDispatchC::getObject(name.toUtf8().c_str(), 0);
}

ProxyPtrT<cadScriptingRootC> wrapScriptingRoot(const mzIDispatchC& script) {
    return wrapAsWrapper<cadScriptingRootC, cadScriptingRootVBST<cadScriptingRootC>>(script);
}

template <>
ProxyPtrT<cadScriptingRootC> wrapScriptObject<cadScriptingRootC>(const mzIDispatchC& script) {
    // Delegating keeps generic code that wraps by type and direct callers of wrapScriptingRoot on
    // one path with the same result.
    return wrapScriptingRoot(script);
}

ProxyPtrT<cadScriptingRootC> variantToScriptingRoot(const mzComVariantC& variant) {
    return wrapScriptingRoot(variantToDispatch(variant));
}

ProxyPtrT<cadScriptingRootC> toNativeScriptingRoot(const ProxyPtrT<proxyObjectC>& object) {
    // A null pointer is answered here, so the native test below is made only with a real object.
    if (!object) {
        return ProxyPtrT<cadScriptingRootC>();
    }
    return ProxyPtrT<cadScriptingRootC>(nativeProxy<cadScriptingRootC>(mzIDispatchC(object.get())));
}

} // namespace KivoCadProxies
