// cadScriptingRootC, the root of a CAD instance's scripting model (a CAD instance is represented by
// its root): its 36 operations with the five service getters it gives itself, its class record
// with the 36 script methods, the construction that loads the catalogue's script package once per
// process, and the conversions of script objects into roots.
#pragma once

#include "proxies/proxyInterfaceT.h"
#include "proxies/proxyList.h"
#include "proxies/scriptWrap.h"

#include "runtime/com/DictionaryObj.h"
#include "runtime/com/mzComStringC.h"
#include "runtime/com/mzComVariantArrayC.h"
#include "runtime/com/mzIDispatchC.h"
#include "runtime/com/proxyObjectC.h"

#include <cstdint>

namespace KivoCadProxies {

class cadAttributeUtilsC;
class cadCommandManagerC;
class cadConstantFactoryC;
class cadDialogManagerC;
class cadDocumentC;
class cadEventManagerC;
class cadExportManagerC;
class cadModelDefinitionC;
class cadModelRepresentationC;
class cadObjectFactoryC;
class cadOptionManagerC;
class cadSelectionManagerC;
class cadWindowC;

/// The scripting root interface. Abstract, no state of its own; reference counted like every
/// script object, bound to its creator thread. Operations are declared in slot order; the
/// script methods' table order differs (cadScriptingRootC.cpp).
class cadScriptingRootC : public proxyInterfaceT<cadScriptingRootC, proxyObjectC> {
public:
    /// Creates and releases a "qtrtools.matrix4x4" object, and on the first construction of the
    /// process that finds "qtrtools.scriptmanager" loads the package "package.cadproxy.core"
    /// through its "mzScriptMgrExtI" (arguments 0, the name, an empty text, two outputs let go
    /// unread). Without a script manager no load is made, the process stays unloaded (a later
    /// root tries again) and one line is written at 40000; a load that reports failure writes
    /// one line at 40000 and is not tried again.
    cadScriptingRootC();

    static const proxyClassInfo* staticClassInfo();

    /// The script object behind the interface (the object itself for a native one).
    virtual mzIDispatchC getScriptObject() = 0;

    // The five service getters: each call makes a new object with one reference, bound to the
    // catalogue's running object ("iface.cadconstantfactory", "iface.cadobjectfactory",
    // "iface.cadattributeutils", "iface.cadassistdlgmgr", "iface.cadexportmanager"), or to
    // nothing when it does not run (its first call then fails with "Call on NULL object").
    virtual ProxyPtrT<cadConstantFactoryC> GetConstantFactory();
    virtual ProxyPtrT<cadObjectFactoryC> GetObjectFactory();
    virtual ProxyPtrT<cadAttributeUtilsC> GetAttributeUtils();
    virtual ProxyPtrT<cadDialogManagerC> GetDialogManager();
    virtual ProxyPtrT<cadExportManagerC> GetExportManager();

    virtual ProxyPtrT<cadSelectionManagerC> GetSelectionManager() = 0;
    virtual ProxyPtrT<cadOptionManagerC> GetOptionManager() = 0;
    virtual ProxyPtrT<cadCommandManagerC> GetCommandManager() = 0;
    virtual ProxyPtrT<cadEventManagerC> GetEventManager() = 0;
    /// composeCadUniqueIdentifier in every implementation.
    virtual mzComStringC GetCadUniqueIdentifier() = 0;
    virtual int32_t GetCadProcessId() = 0;
    virtual mzComStringC GetCadName() = 0;
    virtual int32_t GetCadState() = 0;
    virtual int32_t Configure(mzIDispatchC configuration) = 0;
    virtual bool HasFileExtension(int32_t modelType) = 0;
    virtual mzComStringC GetFileExtension(int32_t modelType) = 0;
    virtual mzComStringC GetFileExtensions(int32_t modelType) = 0;
    virtual bool HasActiveDocument() = 0;
    virtual mzComStringC GetActiveDocumentName() = 0;
    virtual ProxyPtrT<cadDocumentC> GetActiveDocument() = 0;
    virtual bool IsDocumentExisting(mzComStringC fileName) = 0;
    virtual bool IsDocumentOpened(mzComStringC fileName) = 0;
    virtual proxyListT<cadDocumentC> GetDocuments() = 0;
    virtual ProxyPtrT<cadDocumentC> GetDocumentByName(mzComStringC documentName) = 0;
    virtual ProxyPtrT<cadDocumentC> OpenDocument(mzComStringC fileName,
                                                 KivoComApi::DictionaryObj options) = 0;
    virtual ProxyPtrT<cadDocumentC> OpenDocument(mzComStringC fileName) = 0;
    virtual int32_t CloseDocument(ProxyPtrT<cadDocumentC> document) = 0;
    virtual int32_t CloseAllDocuments() = 0;
    virtual ProxyPtrT<cadWindowC> GetActiveWindow() = 0;
    virtual mzComVariantArrayC GetWindows() = 0;
    virtual ProxyPtrT<cadDocumentC> GetDocumentByWindow(ProxyPtrT<cadWindowC> window) = 0;
    virtual ProxyPtrT<cadWindowC> GetWindowByDocument(ProxyPtrT<cadDocumentC> document) = 0;
    virtual ProxyPtrT<cadWindowC> CreateDocumentWindow(
        ProxyPtrT<cadDocumentC> document, ProxyPtrT<cadModelDefinitionC> modelDefinition,
        ProxyPtrT<cadModelRepresentationC> modelRepresentation, mzIDispatchC options) = 0;
    virtual mzComVariantArrayC GetRunningProcesses() = 0;
    virtual int32_t Terminate() = 0;
    virtual mzComStringC CreateRepresentationName(mzComStringC baseName,
                                                  mzComStringC firstQualifier,
                                                  mzComStringC secondQualifier) = 0;
};

/// The one body of GetCadUniqueIdentifier: root's GetCadProcessId (asked first), then its
/// GetCadName; the name, "_", the id in decimal. What either call throws passes unchanged.
mzComStringC composeCadUniqueIdentifier(cadScriptingRootC& root);

/// True once the package load was made in this process.
bool isCorePackageLoaded();
/// For tests: sets the process's package flag (false: the next root loads again).
void setCorePackageLoaded(bool loaded);

/// The catalogue's running object name as a script object (asked for mzIDispatch); empty when it
/// does not run.
mzIDispatchC getRunningScriptObject(const mzComStringC& name);

/// The root of a script object: null for an empty one, this module's native root itself (one
/// reference added), else a new cadScriptingRootVBST; no type is asked and nothing is thrown.
ProxyPtrT<cadScriptingRootC> wrapScriptingRoot(const mzIDispatchC& script);
template <>
ProxyPtrT<cadScriptingRootC> wrapScriptObject<cadScriptingRootC>(const mzIDispatchC& script);
/// variantToDispatch, then wrapScriptingRoot.
ProxyPtrT<cadScriptingRootC> variantToScriptingRoot(const mzComVariantC& variant);
/// The native root behind object (the native test for cadScriptingRootC), else null; never a
/// wrapper.
ProxyPtrT<cadScriptingRootC> toNativeScriptingRoot(const ProxyPtrT<proxyObjectC>& object);

} // namespace KivoCadProxies
