// KivoCadProxies::UGNX::ScriptingRoot, the NX scripting root over the root template: the CAD
// name, the file extensions, the NX form of the representation name, the documents (NX parts)
// with their opening, importing and closing, the option manager and the end of the session; and
// the catalogue's constant tables that every construction fetches for the NX model objects.
// Documents cross the seam of nxDocumentSeam.h: while it is empty, every hook that hands out or
// takes a document fails "Not built: " + its operation before it touches NX. GetOptionManager
// hands out the process-wide manager of OptionManager.h, empty until it has been created.
#pragma once

#include "proxies/cadScriptingRootImplT.h"

#include <cstdint>
#include <string_view>

namespace KivoCadProxies::UGNX {

/// The five constant tables of the catalogue, in the order they are fetched.
enum class rootConstantTableE {
    AttributeClass,
    AttributeType,
    ModelType,
    RepresentationType,
    FeatureStatus
};

/// The NX root. Abstract: the interactive-session root derives from it and gives the window,
/// selection, event, command-manager, CAD-state and running-process hooks. Reference counted;
/// bound to the thread that made it. Its hooks act on NX's session.
class ScriptingRoot : public cadScriptingRootImplT<cadScriptingRootC> {
public:
    /// "ScriptingRoot" gives the root itself; other identities go to cadScriptingRootC's.
    uint32_t QueryInterface(const mzIIDS& iid, mzComCellS& out) override;
    /// The NX form: base + "|" + second + "|<" + first + ">" with both qualifiers, base + "<" +
    /// first + ">" with the first only, base + "|" + second + "|" with the second only, the base
    /// alone with neither.
    mzComStringC CreateRepresentationName(mzComStringC baseName, mzComStringC firstQualifier,
                                          mzComStringC secondQualifier) override;

    /// The value fetched for name in table at the last construction of a root; 0 before the
    /// first one and for a name the table does not have. Any thread after construction.
    static int32_t constant(rootConstantTableE table, std::string_view name);

protected:
    /// Fetches the 48 constants through a new cadConstantFactoryVBSC, table by table in their
    /// order, and stores them (ScriptingRoot.cpp).
    ScriptingRoot();

    // The CAD side (ScriptingRoot.cpp).
    ProxyPtrT<cadOptionManagerC> onGetOptionManager() override;
    mzComStringC onGetCadName() override;
    bool onHasFileExtension(int32_t modelType) override;
    mzComStringC onGetFileExtension(int32_t modelType) override;

    // Documents, closing and the end of the session (ScriptingRoot_documents.cpp).
    bool onHasActiveDocument() override;
    mzComStringC onGetActiveDocumentName() override;
    ProxyPtrT<cadDocumentC> onGetActiveDocument() override;
    bool onIsDocumentExisting(mzComStringC fileName) override;
    bool onIsDocumentOpened(mzComStringC fileName) override;
    proxyListT<cadDocumentC> onGetDocuments() override;
    ProxyPtrT<cadDocumentC> onGetDocumentByName(mzComStringC documentName) override;
    ProxyPtrT<cadDocumentC> onOpenDocument(mzComStringC fileName) override;
    int32_t onCloseDocument(ProxyPtrT<cadDocumentC> document) override;
    int32_t onCloseAllDocuments() override;
    int32_t onTerminate() override;

    // Opening with options: neutral model files, imports and parts (ScriptingRoot_open.cpp).
    ProxyPtrT<cadDocumentC> onOpenDocument(mzComStringC fileName,
                                           KivoComApi::DictionaryObj options) override;
};

} // namespace KivoCadProxies::UGNX
