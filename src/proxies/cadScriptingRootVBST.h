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

#include <utility>

namespace KivoCadProxies {

/// The root's operations called on a script object by name: every one but the five service
/// getters and GetCadUniqueIdentifier calls the script method of its own name with method
/// flags, objects as their script objects (the empty value for null) and dispatch objects as
/// object values. Integers, booleans, texts and arrays are read strictly, objects through their
/// typed wraps (an empty answer gives null); a failure throws by the failure rule of script
/// calls. What the script-backed root and the root adapter share. Runs on the calling thread.
class scriptRootCallsC {
public:
    // The handle is moved in and nothing is called on it here, so construction makes no script
    // call; the script is first reached when an operation runs. The constructor is explicit, so a
    // dispatch handle never turns into this class by accident.
    explicit scriptRootCallsC(mzIDispatchC script) : m_script(std::move(script)) {}

    // The reference points into this object and is good only while it lives; a caller that needs
    // the handle for longer copies it.
    const mzIDispatchC& script() const { return m_script; }
    ProxyPtrT<cadSelectionManagerC> GetSelectionManager() const {
        // Object results take two steps: object() makes the call and reduces the answer to a
        // dispatch handle, then wrapScriptObject puts the typed proxy around it. Nothing is
        // cached, so each call asks the script anew.
        return wrapScriptObject<cadSelectionManagerC>(object("GetSelectionManager"));
    }
    ProxyPtrT<cadOptionManagerC> GetOptionManager() const {
        return wrapScriptObject<cadOptionManagerC>(object("GetOptionManager"));
    }
    ProxyPtrT<cadCommandManagerC> GetCommandManager() const {
        return wrapScriptObject<cadCommandManagerC>(object("GetCommandManager"));
    }
    ProxyPtrT<cadEventManagerC> GetEventManager() const {
        return wrapScriptObject<cadEventManagerC>(object("GetEventManager"));
    }
    // The template argument of forwardCall fixes the type the answer is read as, and the text is
    // the script method's name. The compiler cannot check that name, so renaming the C++ method
    // must leave the text alone.
    int32_t GetCadProcessId() const { return forwardCall<int32_t>(m_script, "GetCadProcessId"); }
    mzComStringC GetCadName() const { return forwardCall<mzComStringC>(m_script, "GetCadName"); }
    int32_t GetCadState() const { return forwardCall<int32_t>(m_script, "GetCadState"); }
    int32_t Configure(mzIDispatchC configuration) const {
        // The configuration already is a dispatch handle, so it goes in as it stands; only proxies
        // need objectToVariant.
        return forwardCall<int32_t>(m_script, "Configure", configuration);
    }
    bool HasFileExtension(int32_t modelType) const {
        // The model type is passed on without a range check; which values count is up to the
        // script.
        return forwardCall<bool>(m_script, "HasFileExtension", modelType);
    }
    mzComStringC GetFileExtension(int32_t modelType) const {
        return forwardCall<mzComStringC>(m_script, "GetFileExtension", modelType);
    }
    mzComStringC GetFileExtensions(int32_t modelType) const {
        // This is a script call of its own, with no fallback to GetFileExtension such as the
        // default hook of cadScriptingRootImplT has. A script object must therefore offer both
        // methods.
        return forwardCall<mzComStringC>(m_script, "GetFileExtensions", modelType);
    }
    bool HasActiveDocument() const { return forwardCall<bool>(m_script, "HasActiveDocument"); }
    mzComStringC GetActiveDocumentName() const {
        return forwardCall<mzComStringC>(m_script, "GetActiveDocumentName");
    }
    ProxyPtrT<cadDocumentC> GetActiveDocument() const {
        // This does not ask HasActiveDocument first. The two are separate script calls whose
        // answers can differ in time, so callers test this result for null.
        return wrapScriptObject<cadDocumentC>(object("GetActiveDocument"));
    }
    bool IsDocumentExisting(mzComStringC fileName) const {
        return forwardCall<bool>(m_script, "IsDocumentExisting", fileName);
    }
    bool IsDocumentOpened(mzComStringC fileName) const {
        return forwardCall<bool>(m_script, "IsDocumentOpened", fileName);
    }
    /// The answer must be an array; an element that holds no object is a null entry.
    proxyListT<cadDocumentC> GetDocuments() const {
        // The array is read first, so a wrong answer type fails before any element is converted.
        // The lambda ignores the index because an element's conversion depends on its value alone.
        // For example, an answer of document, empty, document gives a list whose second entry is
        // null, which callers must allow for.
        return arrayToProxyList<cadDocumentC>(
            forwardCall<mzComVariantArrayC>(m_script, "GetDocuments"),
            [](const mzComVariantC& element, int32_t) { return variantToDocument(element); });
    }
    ProxyPtrT<cadDocumentC> GetDocumentByName(mzComStringC documentName) const {
        return wrapScriptObject<cadDocumentC>(object("GetDocumentByName", documentName));
    }
    ProxyPtrT<cadDocumentC> OpenDocument(mzComStringC fileName,
                                         KivoComApi::DictionaryObj options) const {
        // The script receives the dictionary's dispatch object, not the C++ wrapper. Both
        // overloads call the same script method name and differ only in the number of arguments,
        // two here and one below.
        return wrapScriptObject<cadDocumentC>(object("OpenDocument", fileName, options.dispatch()));
    }
    ProxyPtrT<cadDocumentC> OpenDocument(mzComStringC fileName) const {
        // No empty dictionary is filled in for the missing options, so the script sees a call with
        // a single argument.
        return wrapScriptObject<cadDocumentC>(object("OpenDocument", fileName));
    }
    int32_t CloseDocument(ProxyPtrT<cadDocumentC> document) const {
        // A null document does not stop the call: the script still gets one argument, the empty
        // value, and its integer is returned unchanged.
        return forwardCall<int32_t>(m_script, "CloseDocument", objectToVariant(document));
    }
    int32_t CloseAllDocuments() const {
        return forwardCall<int32_t>(m_script, "CloseAllDocuments");
    }
    ProxyPtrT<cadWindowC> GetActiveWindow() const {
        return wrapScriptObject<cadWindowC>(object("GetActiveWindow"));
    }
    mzComVariantArrayC GetWindows() const {
        // Unlike GetDocuments, the elements stay plain variants and are not wrapped as cadWindowC;
        // the caller converts them.
        return forwardCall<mzComVariantArrayC>(m_script, "GetWindows");
    }
    ProxyPtrT<cadDocumentC> GetDocumentByWindow(ProxyPtrT<cadWindowC> window) const {
        // Conversion runs both ways: the window proxy goes out as its script object, and the
        // answer comes back as a new typed wrap.
        return wrapScriptObject<cadDocumentC>(
            object("GetDocumentByWindow", objectToVariant(window)));
    }
    ProxyPtrT<cadWindowC> GetWindowByDocument(ProxyPtrT<cadDocumentC> document) const {
        return wrapScriptObject<cadWindowC>(
            object("GetWindowByDocument", objectToVariant(document)));
    }
    ProxyPtrT<cadWindowC> CreateDocumentWindow(ProxyPtrT<cadDocumentC> document,
                                               ProxyPtrT<cadModelDefinitionC> modelDefinition,
                                               ProxyPtrT<cadModelRepresentationC> representation,
                                               mzIDispatchC options) const {
        // The arguments are positional, so their order is part of the contract with the script. A
        // null proxy keeps its place: with only a document and options, four arguments are still
        // sent, the second and third empty.
        return wrapScriptObject<cadWindowC>(
            object("CreateDocumentWindow", objectToVariant(document),
                   objectToVariant(modelDefinition), objectToVariant(representation), options));
    }
    mzComVariantArrayC GetRunningProcesses() const {
        return forwardCall<mzComVariantArrayC>(m_script, "GetRunningProcesses");
    }
    int32_t Terminate() const { return forwardCall<int32_t>(m_script, "Terminate"); }
    mzComStringC CreateRepresentationName(mzComStringC baseName, mzComStringC firstQualifier,
                                          mzComStringC secondQualifier) const {
        // The script decides the format; composeRepresentationName is not consulted. That function
        // makes "A[y](x)" from "A", "x" and "y", while here the result is whatever the script
        // answers for the same three texts in the same order.
        return forwardCall<mzComStringC>(m_script, "CreateRepresentationName", baseName,
                                         firstQualifier, secondQualifier);
    }

private:
    // The script object of name's answer (empty for an answer that holds none).
    template <class... A> mzIDispatchC object(const char* name, const A&... args) const {
        // The answer is read as an untyped variant, so an empty one can pass through here and end
        // as a null proxy in the callers instead of failing as a wrong type.
        return variantToDispatch(forwardCall<mzComVariantC>(m_script, name, args...));
    }

    // Set by the constructor and only read afterwards, which lets every operation be const
    // although the script itself may change state.
    mzIDispatchC m_script;
};

/// Holds its script object from construction to destruction (its construction is a root's: it
/// may load the catalogue's package). The five service getters are the interface's own and
/// GetCadUniqueIdentifier is composed; every other operation is scriptRootCallsC's.
template <class I> class cadScriptingRootVBST : public I {
public:
    explicit cadScriptingRootVBST(const mzIDispatchC& script) : m_calls(script) {}

    // Returns the handle given at construction, whereas cadScriptingRootImplT answers with itself.
    // A script that gets this root back thus sees the original script object, not a wrapper around
    // it.
    mzIDispatchC getScriptObject() override { return m_calls.script(); }
    ProxyPtrT<cadSelectionManagerC> GetSelectionManager() override {
        return m_calls.GetSelectionManager();
    }
    ProxyPtrT<cadOptionManagerC> GetOptionManager() override { return m_calls.GetOptionManager(); }
    ProxyPtrT<cadCommandManagerC> GetCommandManager() override {
        return m_calls.GetCommandManager();
    }
    ProxyPtrT<cadEventManagerC> GetEventManager() override { return m_calls.GetEventManager(); }
    // scriptRootCallsC has no counterpart for this operation. The composer is handed this root
    // itself, so any virtual operation it calls there runs the overrides of this class or of a
    // class derived from it.
    mzComStringC GetCadUniqueIdentifier() override { return composeCadUniqueIdentifier(*this); }
    // The script's own answer, not the catalogue lookup of cadScriptingRootImplT. Here and in the
    // other forwarders there is no hook or invoker in between, so an exception from m_calls leaves
    // this class unchanged.
    int32_t GetCadProcessId() override { return m_calls.GetCadProcessId(); }
    mzComStringC GetCadName() override { return m_calls.GetCadName(); }
    int32_t GetCadState() override { return m_calls.GetCadState(); }
    int32_t Configure(mzIDispatchC configuration) override {
        return m_calls.Configure(configuration);
    }
    bool HasFileExtension(int32_t modelType) override {
        return m_calls.HasFileExtension(modelType);
    }
    mzComStringC GetFileExtension(int32_t modelType) override {
        return m_calls.GetFileExtension(modelType);
    }
    mzComStringC GetFileExtensions(int32_t modelType) override {
        return m_calls.GetFileExtensions(modelType);
    }
    bool HasActiveDocument() override { return m_calls.HasActiveDocument(); }
    mzComStringC GetActiveDocumentName() override { return m_calls.GetActiveDocumentName(); }
    ProxyPtrT<cadDocumentC> GetActiveDocument() override { return m_calls.GetActiveDocument(); }
    bool IsDocumentExisting(mzComStringC fileName) override {
        return m_calls.IsDocumentExisting(fileName);
    }
    bool IsDocumentOpened(mzComStringC fileName) override {
        return m_calls.IsDocumentOpened(fileName);
    }
    proxyListT<cadDocumentC> GetDocuments() override { return m_calls.GetDocuments(); }
    ProxyPtrT<cadDocumentC> GetDocumentByName(mzComStringC documentName) override {
        return m_calls.GetDocumentByName(documentName);
    }
    ProxyPtrT<cadDocumentC> OpenDocument(mzComStringC fileName,
                                         KivoComApi::DictionaryObj options) override {
        // Both overloads are overridden together; with only one of them declared here, the name
        // would hide the other for callers that use this class type directly.
        return m_calls.OpenDocument(fileName, options);
    }
    ProxyPtrT<cadDocumentC> OpenDocument(mzComStringC fileName) override {
        return m_calls.OpenDocument(fileName);
    }
    int32_t CloseDocument(ProxyPtrT<cadDocumentC> document) override {
        return m_calls.CloseDocument(document);
    }
    int32_t CloseAllDocuments() override { return m_calls.CloseAllDocuments(); }
    ProxyPtrT<cadWindowC> GetActiveWindow() override { return m_calls.GetActiveWindow(); }
    mzComVariantArrayC GetWindows() override { return m_calls.GetWindows(); }
    ProxyPtrT<cadDocumentC> GetDocumentByWindow(ProxyPtrT<cadWindowC> window) override {
        return m_calls.GetDocumentByWindow(window);
    }
    ProxyPtrT<cadWindowC> GetWindowByDocument(ProxyPtrT<cadDocumentC> document) override {
        return m_calls.GetWindowByDocument(document);
    }
    ProxyPtrT<cadWindowC> CreateDocumentWindow(ProxyPtrT<cadDocumentC> document,
                                               ProxyPtrT<cadModelDefinitionC> modelDefinition,
                                               ProxyPtrT<cadModelRepresentationC> representation,
                                               mzIDispatchC options) override {
        return m_calls.CreateDocumentWindow(document, modelDefinition, representation, options);
    }
    mzComVariantArrayC GetRunningProcesses() override { return m_calls.GetRunningProcesses(); }
    // Forwarded like the rest, while the default hook of cadScriptingRootImplT throws for this
    // operation.
    int32_t Terminate() override { return m_calls.Terminate(); }
    mzComStringC CreateRepresentationName(mzComStringC baseName, mzComStringC firstQualifier,
                                          mzComStringC secondQualifier) override {
        return m_calls.CreateRepresentationName(baseName, firstQualifier, secondQualifier);
    }

protected:
    // Protected so that derived classes can call the script directly. A call through m_calls
    // bypasses virtual dispatch, so it skips an override made in the derived class.
    scriptRootCallsC m_calls;
};

} // namespace KivoCadProxies
