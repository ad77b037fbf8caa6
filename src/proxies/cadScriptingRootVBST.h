// cadScriptingRootVBST<I>: the scripting root that stands for a script object of the catalogue.
#pragma once

#include "proxies/cadCommandManagerC.h"
#include "proxies/cadDocumentC.h"
#include "proxies/cadEventManagerC.h"
#include "proxies/cadModelDefinitionC.h"
#include "proxies/cadModelRepresentationC.h"
#include "proxies/cadOptionManagerC.h"
#include "proxies/cadScriptingRootC.h"
#include "proxies/cadSelectionManagerC.h"
#include "proxies/cadWindowC.h"

namespace KivoCadProxies {

/// Holds its script object from construction to destruction (its construction is a root's: it
/// may load the catalogue's package). The five service getters are the interface's own and
/// GetCadUniqueIdentifier is composed; every other operation calls the script method of its
/// own name with method flags, objects as their script objects (the empty value for null) and
/// dispatch objects as object values. Integers, booleans, texts and arrays are read strictly,
/// objects through their typed wraps (an empty answer gives null); a failure throws by the
/// failure rule of script calls. Runs on the calling thread.
template <class I> class cadScriptingRootVBST : public I {
public:
    explicit cadScriptingRootVBST(const mzIDispatchC& script) : m_script(script) {}

    mzIDispatchC getScriptObject() override { return m_script; }
    ProxyPtrT<cadSelectionManagerC> GetSelectionManager() override {
        return wrapScriptObject<cadSelectionManagerC>(object("GetSelectionManager"));
    }
    ProxyPtrT<cadOptionManagerC> GetOptionManager() override {
        return wrapScriptObject<cadOptionManagerC>(object("GetOptionManager"));
    }
    ProxyPtrT<cadCommandManagerC> GetCommandManager() override {
        return wrapScriptObject<cadCommandManagerC>(object("GetCommandManager"));
    }
    ProxyPtrT<cadEventManagerC> GetEventManager() override {
        return wrapScriptObject<cadEventManagerC>(object("GetEventManager"));
    }
    mzComStringC GetCadUniqueIdentifier() override { return composeCadUniqueIdentifier(*this); }
    int32_t GetCadProcessId() override { return forwardCall<int32_t>(m_script, "GetCadProcessId"); }
    mzComStringC GetCadName() override { return forwardCall<mzComStringC>(m_script, "GetCadName"); }
    int32_t GetCadState() override { return forwardCall<int32_t>(m_script, "GetCadState"); }
    int32_t Configure(mzIDispatchC configuration) override {
        return forwardCall<int32_t>(m_script, "Configure", configuration);
    }
    bool HasFileExtension(int32_t modelType) override {
        return forwardCall<bool>(m_script, "HasFileExtension", modelType);
    }
    mzComStringC GetFileExtension(int32_t modelType) override {
        return forwardCall<mzComStringC>(m_script, "GetFileExtension", modelType);
    }
    mzComStringC GetFileExtensions(int32_t modelType) override {
        return forwardCall<mzComStringC>(m_script, "GetFileExtensions", modelType);
    }
    bool HasActiveDocument() override { return forwardCall<bool>(m_script, "HasActiveDocument"); }
    mzComStringC GetActiveDocumentName() override {
        return forwardCall<mzComStringC>(m_script, "GetActiveDocumentName");
    }
    ProxyPtrT<cadDocumentC> GetActiveDocument() override {
        return wrapScriptObject<cadDocumentC>(object("GetActiveDocument"));
    }
    bool IsDocumentExisting(mzComStringC fileName) override {
        return forwardCall<bool>(m_script, "IsDocumentExisting", fileName);
    }
    bool IsDocumentOpened(mzComStringC fileName) override {
        return forwardCall<bool>(m_script, "IsDocumentOpened", fileName);
    }
    /// The answer must be an array; an element that holds no object is a null entry.
    proxyListT<cadDocumentC> GetDocuments() override {
        return arrayToProxyList<cadDocumentC>(
            forwardCall<mzComVariantArrayC>(m_script, "GetDocuments"),
            [](const mzComVariantC& element, int32_t) { return variantToDocument(element); });
    }
    ProxyPtrT<cadDocumentC> GetDocumentByName(mzComStringC documentName) override {
        return wrapScriptObject<cadDocumentC>(object("GetDocumentByName", documentName));
    }
    ProxyPtrT<cadDocumentC> OpenDocument(mzComStringC fileName,
                                         KivoComApi::DictionaryObj options) override {
        return wrapScriptObject<cadDocumentC>(object("OpenDocument", fileName, options.dispatch()));
    }
    ProxyPtrT<cadDocumentC> OpenDocument(mzComStringC fileName) override {
        return wrapScriptObject<cadDocumentC>(object("OpenDocument", fileName));
    }
    int32_t CloseDocument(ProxyPtrT<cadDocumentC> document) override {
        return forwardCall<int32_t>(m_script, "CloseDocument", objectToVariant(document));
    }
    int32_t CloseAllDocuments() override {
        return forwardCall<int32_t>(m_script, "CloseAllDocuments");
    }
    ProxyPtrT<cadWindowC> GetActiveWindow() override {
        return wrapScriptObject<cadWindowC>(object("GetActiveWindow"));
    }
    mzComVariantArrayC GetWindows() override {
        return forwardCall<mzComVariantArrayC>(m_script, "GetWindows");
    }
    ProxyPtrT<cadDocumentC> GetDocumentByWindow(ProxyPtrT<cadWindowC> window) override {
        return wrapScriptObject<cadDocumentC>(
            object("GetDocumentByWindow", objectToVariant(window)));
    }
    ProxyPtrT<cadWindowC> GetWindowByDocument(ProxyPtrT<cadDocumentC> document) override {
        return wrapScriptObject<cadWindowC>(
            object("GetWindowByDocument", objectToVariant(document)));
    }
    ProxyPtrT<cadWindowC> CreateDocumentWindow(ProxyPtrT<cadDocumentC> document,
                                               ProxyPtrT<cadModelDefinitionC> modelDefinition,
                                               ProxyPtrT<cadModelRepresentationC> representation,
                                               mzIDispatchC options) override {
        return wrapScriptObject<cadWindowC>(
            object("CreateDocumentWindow", objectToVariant(document),
                   objectToVariant(modelDefinition), objectToVariant(representation), options));
    }
    mzComVariantArrayC GetRunningProcesses() override {
        return forwardCall<mzComVariantArrayC>(m_script, "GetRunningProcesses");
    }
    int32_t Terminate() override { return forwardCall<int32_t>(m_script, "Terminate"); }
    mzComStringC CreateRepresentationName(mzComStringC baseName, mzComStringC firstQualifier,
                                          mzComStringC secondQualifier) override {
        return forwardCall<mzComStringC>(m_script, "CreateRepresentationName", baseName,
                                         firstQualifier, secondQualifier);
    }

protected:
    // The script object of name's answer (empty for an answer that holds none).
    template <class... A> mzIDispatchC object(const char* name, const A&... args) {
        return variantToDispatch(forwardCall<mzComVariantC>(m_script, name, args...));
    }

    mzIDispatchC m_script;
};

} // namespace KivoCadProxies
