// cadScriptingRootImplT<I>, the implementation template of the scripting root that the NX roots
// and the root adapter derive from: public thunks that call the protected hooks "on" + operation
// through the shared invokers and the template's own invokers, its own bodies (the object itself
// as its script object, the composed CAD identifier, the process id read from the catalogue's
// process tool, the representation name), the default hooks and the end-of-server check.
#pragma once

#include "proxies/cadCommandManagerC.h"
#include "proxies/cadDocumentC.h"
#include "proxies/cadEventManagerC.h"
#include "proxies/cadExceptionC.h"
#include "proxies/cadModelDefinitionC.h"
#include "proxies/cadModelRepresentationC.h"
#include "proxies/cadOptionManagerC.h"
#include "proxies/cadScriptingRootC.h"
#include "proxies/cadSelectionManagerC.h"
#include "proxies/cadWindowC.h"
#include "proxies/endOfServerCheckC.h"
#include "proxies/proxyInvokers.h"

#include <cstdint>
#include <utility>

namespace KivoCadProxies {

/// Writes "Not built: " + operation at 40000 and throws cadExceptionC {-1, "Proxies", that
/// text}: the hook of a root operation whose NX side is missing (the NX root while its document
/// seam is empty; the invokers hand it to the script as its execute error).
[[noreturn]] void throwRootOperationNotBuilt(const char* operation);

/// The template's GetCadProcessId: creates the catalogue's "qtrtools.process" (each call anew)
/// and reads its property "CurrentPID" strictly as an integer (a failed read is recorded as the
/// thread's conversion error, not raised). When the tool cannot be made or the value is no
/// integer, the process's own id, with one line at 10000 saying so.
int32_t catalogueProcessId();

/// The template's CreateRepresentationName: base + "[" + second + "](" + first + ")" with both
/// qualifiers, base + "(" + first + ")" with the first only, base + "[" + second + "]" with the
/// second only, the base alone with neither.
mzComStringC composeRepresentationName(const mzComStringC& baseName,
                                       const mzComStringC& firstQualifier,
                                       const mzComStringC& secondQualifier);

// ---- the template's own invokers: the invoker rule (invokeHook) for the hook shapes of the
// root that the shared invokers do not cover -----------------------------------------------------

template <class T>
int32_t invokeHookDispatchArgReturningValue(T& object, int32_t (T::*hook)(mzIDispatchC),
                                            mzIDispatchC argument) {
    return invokeMemberHook(object, hook, std::move(argument));
}
template <class T>
bool invokeHookIntArgReturningBool(T& object, bool (T::*hook)(int32_t), int32_t argument) {
    return invokeMemberHook(object, hook, argument);
}
template <class T>
mzComStringC invokeHookIntArgReturningString(T& object, mzComStringC (T::*hook)(int32_t),
                                             int32_t argument) {
    return invokeMemberHook(object, hook, argument);
}
template <class T, class X>
proxyListT<X> invokeHookReturningList(T& object, proxyListT<X> (T::*hook)()) {
    return invokeMemberHook(object, hook);
}
template <class T, class X>
ProxyPtrT<X> invokeHookStringAndDictionaryArgsReturningObject(
    T& object, ProxyPtrT<X> (T::*hook)(mzComStringC, KivoComApi::DictionaryObj), mzComStringC text,
    KivoComApi::DictionaryObj dictionary) {
    return invokeMemberHook(object, hook, std::move(text), std::move(dictionary));
}
template <class T, class A>
int32_t invokeHookObjectArgReturningValue(T& object, int32_t (T::*hook)(ProxyPtrT<A>),
                                          ProxyPtrT<A> argument) {
    return invokeMemberHook(object, hook, std::move(argument));
}
template <class T, class X, class A>
ProxyPtrT<X> invokeHookObjectArgReturningObject(T& object, ProxyPtrT<X> (T::*hook)(ProxyPtrT<A>),
                                                ProxyPtrT<A> argument) {
    return invokeMemberHook(object, hook, std::move(argument));
}
template <class T>
ProxyPtrT<cadWindowC> invokeCreateDocumentWindowHook(
    T& object,
    ProxyPtrT<cadWindowC> (T::*hook)(ProxyPtrT<cadDocumentC>, ProxyPtrT<cadModelDefinitionC>,
                                     ProxyPtrT<cadModelRepresentationC>, mzIDispatchC),
    ProxyPtrT<cadDocumentC> document, ProxyPtrT<cadModelDefinitionC> modelDefinition,
    ProxyPtrT<cadModelRepresentationC> modelRepresentation, mzIDispatchC options) {
    return invokeMemberHook(object, hook, std::move(document), std::move(modelDefinition),
                            std::move(modelRepresentation), std::move(options));
}

/// Derives from I (cadScriptingRootC) and from the end-of-server check of the root template.
/// The service getters are cadScriptingRootC's; every other operation but GetCadUniqueIdentifier,
/// GetCadProcessId and CreateRepresentationName runs its hook through an invoker, so a hook's
/// cadExceptionC reaches the caller as proxyExecuteExceptionC with its code, source and
/// description. A derived class gives the pure hooks. No state; the threads of I.
template <class I> class cadScriptingRootImplT : public I, public endOfServerCheckC {
public:
    cadScriptingRootImplT() : endOfServerCheckC(observingTemplateE::ScriptingRoot) {}

    mzIDispatchC getScriptObject() override { return mzIDispatchC(this); }

    ProxyPtrT<cadSelectionManagerC> GetSelectionManager() override {
        return invokeHookReturningObject(*this, &cadScriptingRootImplT::onGetSelectionManager);
    }
    ProxyPtrT<cadOptionManagerC> GetOptionManager() override {
        return invokeHookReturningObject(*this, &cadScriptingRootImplT::onGetOptionManager);
    }
    ProxyPtrT<cadCommandManagerC> GetCommandManager() override {
        return invokeHookReturningObject(*this, &cadScriptingRootImplT::onGetCommandManager);
    }
    ProxyPtrT<cadEventManagerC> GetEventManager() override {
        return invokeHookReturningObject(*this, &cadScriptingRootImplT::onGetEventManager);
    }
    mzComStringC GetCadUniqueIdentifier() override { return composeCadUniqueIdentifier(*this); }
    int32_t GetCadProcessId() override { return catalogueProcessId(); }
    mzComStringC GetCadName() override {
        return invokeHookReturningString(*this, &cadScriptingRootImplT::onGetCadName);
    }
    int32_t GetCadState() override {
        return invokeHookReturningValue(*this, &cadScriptingRootImplT::onGetCadState);
    }
    int32_t Configure(mzIDispatchC configuration) override {
        return invokeHookDispatchArgReturningValue(*this, &cadScriptingRootImplT::onConfigure,
                                                   std::move(configuration));
    }
    bool HasFileExtension(int32_t modelType) override {
        return invokeHookIntArgReturningBool(*this, &cadScriptingRootImplT::onHasFileExtension,
                                             modelType);
    }
    mzComStringC GetFileExtension(int32_t modelType) override {
        return invokeHookIntArgReturningString(*this, &cadScriptingRootImplT::onGetFileExtension,
                                               modelType);
    }
    mzComStringC GetFileExtensions(int32_t modelType) override {
        return invokeHookIntArgReturningString(*this, &cadScriptingRootImplT::onGetFileExtensions,
                                               modelType);
    }
    bool HasActiveDocument() override {
        return invokeHookPlain(*this, &cadScriptingRootImplT::onHasActiveDocument);
    }
    mzComStringC GetActiveDocumentName() override {
        return invokeHookReturningString(*this, &cadScriptingRootImplT::onGetActiveDocumentName);
    }
    ProxyPtrT<cadDocumentC> GetActiveDocument() override {
        return invokeHookReturningObject(*this, &cadScriptingRootImplT::onGetActiveDocument);
    }
    bool IsDocumentExisting(mzComStringC fileName) override {
        return invokeBoolHookWithString(*this, &cadScriptingRootImplT::onIsDocumentExisting,
                                        std::move(fileName));
    }
    bool IsDocumentOpened(mzComStringC fileName) override {
        return invokeBoolHookWithString(*this, &cadScriptingRootImplT::onIsDocumentOpened,
                                        std::move(fileName));
    }
    proxyListT<cadDocumentC> GetDocuments() override {
        return invokeHookReturningList(*this, &cadScriptingRootImplT::onGetDocuments);
    }
    ProxyPtrT<cadDocumentC> GetDocumentByName(mzComStringC documentName) override {
        return invokeHookStringArgReturningObject(
            *this, &cadScriptingRootImplT::onGetDocumentByName, std::move(documentName));
    }
    ProxyPtrT<cadDocumentC> OpenDocument(mzComStringC fileName,
                                         KivoComApi::DictionaryObj options) override {
        using hookT = ProxyPtrT<cadDocumentC> (cadScriptingRootImplT::*)(mzComStringC,
                                                                         KivoComApi::DictionaryObj);
        return invokeHookStringAndDictionaryArgsReturningObject(
            *this, static_cast<hookT>(&cadScriptingRootImplT::onOpenDocument), std::move(fileName),
            std::move(options));
    }
    ProxyPtrT<cadDocumentC> OpenDocument(mzComStringC fileName) override {
        using hookT = ProxyPtrT<cadDocumentC> (cadScriptingRootImplT::*)(mzComStringC);
        return invokeHookStringArgReturningObject(
            *this, static_cast<hookT>(&cadScriptingRootImplT::onOpenDocument), std::move(fileName));
    }
    int32_t CloseDocument(ProxyPtrT<cadDocumentC> document) override {
        return invokeHookObjectArgReturningValue(*this, &cadScriptingRootImplT::onCloseDocument,
                                                 std::move(document));
    }
    int32_t CloseAllDocuments() override {
        return invokeHookReturningValue(*this, &cadScriptingRootImplT::onCloseAllDocuments);
    }
    ProxyPtrT<cadWindowC> GetActiveWindow() override {
        return invokeHookReturningObject(*this, &cadScriptingRootImplT::onGetActiveWindow);
    }
    mzComVariantArrayC GetWindows() override {
        return invokeHookReturningVariantArray(*this, &cadScriptingRootImplT::onGetWindows);
    }
    ProxyPtrT<cadDocumentC> GetDocumentByWindow(ProxyPtrT<cadWindowC> window) override {
        return invokeHookObjectArgReturningObject(
            *this, &cadScriptingRootImplT::onGetDocumentByWindow, std::move(window));
    }
    ProxyPtrT<cadWindowC> GetWindowByDocument(ProxyPtrT<cadDocumentC> document) override {
        return invokeHookObjectArgReturningObject(
            *this, &cadScriptingRootImplT::onGetWindowByDocument, std::move(document));
    }
    ProxyPtrT<cadWindowC> CreateDocumentWindow(
        ProxyPtrT<cadDocumentC> document, ProxyPtrT<cadModelDefinitionC> modelDefinition,
        ProxyPtrT<cadModelRepresentationC> modelRepresentation, mzIDispatchC options) override {
        return invokeCreateDocumentWindowHook(*this, &cadScriptingRootImplT::onCreateDocumentWindow,
                                              std::move(document), std::move(modelDefinition),
                                              std::move(modelRepresentation), std::move(options));
    }
    mzComVariantArrayC GetRunningProcesses() override {
        return invokeHookReturningVariantArray(*this,
                                               &cadScriptingRootImplT::onGetRunningProcesses);
    }
    int32_t Terminate() override {
        return invokeHookReturningValue(*this, &cadScriptingRootImplT::onTerminate);
    }
    mzComStringC CreateRepresentationName(mzComStringC baseName, mzComStringC firstQualifier,
                                          mzComStringC secondQualifier) override {
        return composeRepresentationName(baseName, firstQualifier, secondQualifier);
    }

protected:
    // The 28 hooks, in this order; each has the arguments and result of its operation.
    virtual ProxyPtrT<cadSelectionManagerC> onGetSelectionManager() = 0;
    virtual ProxyPtrT<cadOptionManagerC> onGetOptionManager() = 0;
    virtual ProxyPtrT<cadCommandManagerC> onGetCommandManager() = 0;
    virtual ProxyPtrT<cadEventManagerC> onGetEventManager() = 0;
    virtual mzComStringC onGetCadName() = 0;
    virtual int32_t onGetCadState() = 0;
    /// Lets go of the object and answers 1.
    virtual int32_t onConfigure(mzIDispatchC configuration) {
        configuration.reset();
        return 1;
    }
    virtual bool onHasFileExtension(int32_t modelType) = 0;
    virtual mzComStringC onGetFileExtension(int32_t modelType) = 0;
    /// onGetFileExtension's answer for the same model type.
    virtual mzComStringC onGetFileExtensions(int32_t modelType) {
        return onGetFileExtension(modelType);
    }
    virtual bool onHasActiveDocument() = 0;
    virtual mzComStringC onGetActiveDocumentName() = 0;
    virtual ProxyPtrT<cadDocumentC> onGetActiveDocument() = 0;
    virtual bool onIsDocumentExisting(mzComStringC fileName) = 0;
    virtual bool onIsDocumentOpened(mzComStringC fileName) = 0;
    /// Throws overrideMe().
    virtual proxyListT<cadDocumentC> onGetDocuments() { throw overrideMe(); }
    virtual ProxyPtrT<cadDocumentC> onGetDocumentByName(mzComStringC documentName) = 0;
    virtual ProxyPtrT<cadDocumentC> onOpenDocument(mzComStringC fileName,
                                                   KivoComApi::DictionaryObj options) = 0;
    virtual ProxyPtrT<cadDocumentC> onOpenDocument(mzComStringC fileName) = 0;
    virtual int32_t onCloseDocument(ProxyPtrT<cadDocumentC> document) = 0;
    virtual int32_t onCloseAllDocuments() = 0;
    virtual ProxyPtrT<cadWindowC> onGetActiveWindow() = 0;
    virtual mzComVariantArrayC onGetWindows() = 0;
    virtual ProxyPtrT<cadDocumentC> onGetDocumentByWindow(ProxyPtrT<cadWindowC> window) = 0;
    virtual ProxyPtrT<cadWindowC> onGetWindowByDocument(ProxyPtrT<cadDocumentC> document) = 0;
    /// Throws overrideMe().
    virtual ProxyPtrT<cadWindowC> onCreateDocumentWindow(ProxyPtrT<cadDocumentC>,
                                                         ProxyPtrT<cadModelDefinitionC>,
                                                         ProxyPtrT<cadModelRepresentationC>,
                                                         mzIDispatchC) {
        throw overrideMe();
    }
    virtual mzComVariantArrayC onGetRunningProcesses() = 0;
    /// Throws overrideMe().
    virtual int32_t onTerminate() { throw overrideMe(); }

    /// The error of the template's default hooks: {-1, "CadScriptingRootImplT", "Override me
    /// in a derived class!"}.
    static cadExceptionC overrideMe() {
        return cadExceptionC(-1, mzComStringC(u"CadScriptingRootImplT"),
                             mzComStringC(u"Override me in a derived class!"));
    }
};

} // namespace KivoCadProxies
